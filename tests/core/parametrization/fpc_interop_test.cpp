// Interoperability with Free Pascal's TBufDataset, written apart from Trelmo:
// its data packets read here, and Trelmo's read back by it.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "parametrization/arquivo_parametrizacao.h"
#include "parametrization/catalogo.h"
#include "parametrization/escritor_pacote.h"
#include "support/pasta_temporaria.h"

namespace trelmo {
namespace {

// The fixture folder comes from TRELMO_FIXTURES when set. Otherwise it is the relative
// tests/fixtures, which then depends on the working directory.
std::filesystem::path Fixture(const std::string& nome) {
  const char* pasta = std::getenv("TRELMO_FIXTURES");
  return std::filesystem::path(pasta != nullptr ? pasta : "tests/fixtures") / "parametrization" / nome;
}

// The table as the Pascal program prints it: per row, NAME=hex of the bytes.
std::string Despejo(const TabelaParametrizacao& tabela) {
  std::string texto;
  for (const auto& linha : tabela.Linhas()) {
    // Columns follow kColunasParametrizacao order, separated by '|', with one text line per table
    // row.
    for (std::size_t i = 0; i < kColunasParametrizacao.size(); ++i) {
      if (i > 0) texto += '|';
      texto += kColunasParametrizacao[i].nome;
      texto += '=';
      // Reading each byte as unsigned char keeps bytes above 0x7F from sign-extending, so %02X
      // prints exactly two digits per byte.
      for (const unsigned char c : TextoDaColuna(linha, kColunasParametrizacao[i].coluna)) {
        char hexa[3];
        std::snprintf(hexa, sizeof hexa, "%02X", c);
        texto += hexa;
      }
    }
    texto += '\n';
  }
  return texto;
}

TEST(FpcInterop, PacketsWrittenByTBufDatasetReadAsTBufDatasetReadsThem) {
  // Each packet written by TBufDataset must dump exactly like the .lido_fpc.txt the Pascal program
  // printed from the same file.
  for (const std::string nome : {"fpc_simples", "fpc_uma_alteracao"}) {
    const TabelaParametrizacao tabela = CarregaTabela(Fixture(nome + ".xml"));
    const std::string esperado = LeArquivo(Fixture(nome + ".lido_fpc.txt"));
    // Stops a missing or unreadable expected file from letting an empty dump pass.
    ASSERT_FALSE(esperado.empty()) << nome;
    EXPECT_EQ(Despejo(tabela), esperado) << nome;
  }
  const TabelaParametrizacao simples = CarregaTabela(Fixture("fpc_simples.xml"));
  ASSERT_EQ(simples.Tamanho(), 5u);
  EXPECT_EQ(simples[1].descricao, "S\xE9rie do Documento");
  // Quotes, ampersand, backslash and CR LF TAB inside CONDICAO come through the reading unchanged.
  EXPECT_EQ(simples[3].condicao, "=|A<B|\"x\"&'y';=|C:\\dir|\r\n\tfim");
  EXPECT_EQ(simples[4].padrao, "N\xE3o");
}

TEST(FpcInterop, RepeatedEditsInsertsAndDeletesOfTheChangeLogGiveTheLatestRows) {
  // Steps of the Pascal program after the plain table: COLUNA of 1 set to 5;
  // FORMATO and then PADRAO of 3 changed; 2 deleted; 14 inserted and then
  // edited; 46 inserted and deleted; PADRAO of 17 cleared.
  const TabelaParametrizacao tabela = CarregaTabela(Fixture("fpc_alteracoes.xml"));
  // The rows left are the final state after the change log. The deleted row is gone and the row
  // inserted then deleted never appears.
  std::vector<std::string> campos;
  for (const auto& linha : tabela.Linhas()) campos.push_back(linha.campo);
  EXPECT_EQ(campos, (std::vector<std::string>{"mvtmp_codcliente", "mvtmp_numero", "mvtmp_ramo", "mvtmp_filial",
                                              "mvtmp_urbano"}));
  ASSERT_EQ(tabela.Tamanho(), 5u);
  EXPECT_EQ(tabela[0].coluna, 5);
  EXPECT_EQ(tabela[0].tamanho, 14);
  EXPECT_EQ(tabela[1].formato, "9-Digitos");
  EXPECT_EQ(tabela[1].padrao, "77");
  EXPECT_EQ(tabela[2].padrao, "21-TN");
  EXPECT_EQ(tabela[3].padrao, "0");
  EXPECT_EQ(tabela[4].padrao, "");
}

class FpcLeitor : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test is skipped, not failed, when fpc is absent. Otherwise the Pascal fixture is
    // compiled into the temporary folder, and its log is shown if compiling fails.
    if (std::system("command -v fpc >/dev/null 2>&1") != 0) {
      GTEST_SKIP() << "fpc (Free Pascal) is not installed: Trelmo's files are not read back by TBufDataset here";
    }
    // -FE puts the executable in the temporary folder, where LidoPeloFpc runs it as pacotes_fpc.
    const std::string comando = "fpc -O1 -FE'" + pasta_.caminho().string() + "' '" +
                                Fixture("pacotes_fpc.pas").string() + "' >'" +
                                (pasta_.caminho() / "fpc.log").string() + "' 2>&1";
    ASSERT_EQ(std::system(comando.c_str()), 0) << LeArquivo(pasta_.caminho() / "fpc.log");
  }

  // What TBufDataset reads from `bytes`, relabelled as ISO-8859-1 (its XML
  // reader refuses undeclared bytes that are not UTF-8).
  std::string LidoPeloFpc(std::string bytes) {
    const std::string declaracao = "<?xml version=\"1.0\" standalone=\"yes\"?>";
    // Only Trelmo's exact declaration is swapped. The EXPECT flags a changed declaration, since
    // replace would otherwise overwrite other bytes.
    EXPECT_TRUE(bytes.starts_with(declaracao));
    bytes.replace(0, declaracao.size(), "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" standalone=\"yes\"?>");
    const auto arquivo = pasta_.caminho() / "trelmo.xml";
    // Binary mode writes the bytes unchanged.
    std::ofstream(arquivo, std::ios::binary) << bytes;
    const auto saida = pasta_.caminho() / "lido.txt";
    const std::string comando = "'" + (pasta_.caminho() / "pacotes_fpc").string() + "' le '" + arquivo.string() +
                                "' >'" + saida.string() + "' 2>&1";
    EXPECT_EQ(std::system(comando.c_str()), 0) << LeArquivo(saida);
    return LeArquivo(saida);
  }

  PastaTemporaria pasta_;
};

TEST_F(FpcLeitor, TBufDatasetReadsTrelmoFilesWithTheSameValues) {
  TabelaParametrizacao tabela = TabelaDoCatalogo();
  // Round trip: what TBufDataset reads from Trelmo's packet must dump exactly like the table
  // itself.
  EXPECT_EQ(LidoPeloFpc(EscrevePacoteDados(tabela)), Despejo(tabela));

  // A long CONDICAO full of markup characters, a negative POSINI, an empty-row REGISTRO and a
  // FORMATO with high bytes test escaping, length and encoding in one packet.
  tabela.Altera(3, Coluna::Condicao, "=|A<B|\"x\"&'y';=|C:\\dir|\r\n\tfim" + std::string(960, '#'));
  tabela.Altera(3, Coluna::Padrao, "a\"b&c\\d");
  tabela.Altera(0, Coluna::Coluna, "3");
  tabela.Altera(0, Coluna::PosIni, "-2");
  tabela.Altera(0, Coluna::Tamanho, "14");
  tabela.Altera(2, Coluna::Registro, "Detalhe");
  tabela.Altera(5, Coluna::Formato, "dd/mm/aaaa|S\xE7\xE3o");
  EXPECT_EQ(LidoPeloFpc(EscrevePacoteDados(tabela)), Despejo(tabela));
}

}  // namespace
}  // namespace trelmo
