// Saved names of a kind: listing, saving, choosing.
#include "parametrization/nomes_parametrizacao.h"

#include <gtest/gtest.h>

#include "parametrization/arquivo_parametrizacao.h"
#include "parametrization/catalogo.h"
#include "parametrization/escritor_pacote.h"
#include "support/pasta_temporaria.h"

namespace trelmo {
namespace {

class Nomes : public ::testing::Test {
 protected:
  // Each test starts from a program folder prepared by MontaCDS and CarregaCDS, which write
  // Temp.xml there. The table they return is not kept.
  void SetUp() override {
    TabelaParametrizacao tabela = MontaCDS(programa());
    CarregaCDS(tabela, programa());
  }
  const std::filesystem::path& programa() const { return pasta_.caminho(); }
  // Creates any missing parent folders and a one-byte file, since only names matter for listing.
  void Cria(const std::string& relativo) {
    std::filesystem::create_directories((programa() / relativo).parent_path());
    std::ofstream(programa() / relativo) << "x";
  }
  PastaTemporaria pasta_;
};

TEST_F(Nomes, ListsTheXmlFilesOfTheKindFolderWithoutTheirExtension) {
  // Only regular files ending in lower-case .xml count. Zeta.XML, the folder pasta.xml, a bare xml
  // and the temporary file are left out. dupla.xml.xml lists as dupla. Sorting ignores case, so
  // "cliente a" precedes "Cliente B". The kind "Header/Detalhe" is looked up in folder
  // Header_Detalhe.
  for (const char* arquivo : {"Layouts/Header_Detalhe/Cliente B.xml", "Layouts/Header_Detalhe/cliente a.xml",
                              "Layouts/Header_Detalhe/Zeta.XML", "Layouts/Header_Detalhe/dupla.xml.xml",
                              "Layouts/Header_Detalhe/notas.txt", "Layouts/Header_Detalhe/xml",
                              "Layouts/Header_Detalhe/~a.xml.1.tmp", "Layouts/Simples/Outro tipo.xml"}) {
    Cria(arquivo);
  }
  std::filesystem::create_directory(programa() / "Layouts/Header_Detalhe/pasta.xml");
  EXPECT_EQ(ListaNomes(programa(), "Header/Detalhe"),
            (std::vector<std::string>{"cliente a", "Cliente B", "dupla"}));
  EXPECT_EQ(ListaNomes(programa(), "Simples"), (std::vector<std::string>{"Outro tipo"}));
}

TEST_F(Nomes, AMissingFolderIsNamedInTheMessage) {
  const struct {
    const char* tipo;
    std::filesystem::path pasta;
  } casos[] = {
      {"Simples", programa() / "Layouts"},
      {"Planilha Excel", programa() / "Layouts" / "Planilha_Excel"},
  };
  for (const auto& caso : casos) {
    // Layouts is created only for the second case. So the message names Layouts in the first case
    // and Planilha_Excel in the second, the outermost folder that is absent.
    if (caso.pasta.filename() != "Layouts") std::filesystem::create_directories(caso.pasta.parent_path());
    try {
      ListaNomes(programa(), caso.tipo);
      ADD_FAILURE() << caso.tipo;
    } catch (const FalhaParaMostrar& erro) {
      EXPECT_EQ(std::string(erro.what()), "N\xE3o foi encontrada a pasta '" + caso.pasta.string() + "'.");
    }
  }
}

TEST_F(Nomes, SavingUnderANameWritesTheFileAndGivesBackWhatWasWritten) {
  TabelaParametrizacao tabela = TabelaDoCatalogo();
  tabela.Altera(3, Coluna::Padrao, "a\"b&c\\");
  tabela.Altera(9, Coluna::Condicao, std::string(1000, 'c'));
  // The kind's blanks become underscores in the folder name, and the returned table equals the one
  // passed in.
  const TabelaParametrizacao salva = SalvaComNome(tabela, programa(), "Texto com separador", "Cliente A");
  const auto arquivo = programa() / "Layouts" / "Texto_com_separador" / "Cliente A.xml";
  ASSERT_TRUE(std::filesystem::exists(arquivo));
  EXPECT_EQ(salva, tabela);
  EXPECT_EQ(ListaNomes(programa(), "Texto com separador"), (std::vector<std::string>{"Cliente A"}));
  const std::string primeira = LeArquivo(arquivo);
  // Saving the returned table again must give identical bytes, and loading by name must leave the
  // file untouched.
  SalvaComNome(salva, programa(), "Texto com separador", "Cliente A");
  EXPECT_EQ(LeArquivo(arquivo), primeira) << "saving twice gives the same file";
  EXPECT_EQ(CarregaPorNome(programa(), "Texto com separador", "Cliente A"), tabela);
  EXPECT_EQ(LeArquivo(arquivo), primeira);

  // Empty, blank-only and names with path separators are refused with NomeInvalido, and nothing is
  // saved under Simples.
  for (const char* invalido : {"", "   ", "../fora", "a\\b"}) {
    try {
      SalvaComNome(tabela, programa(), "Simples", invalido);
      ADD_FAILURE() << invalido;
    } catch (const NomeInvalido& erro) {
      EXPECT_EQ(std::string(erro.what()), "Digite um nome v\xE1lido.");
    }
  }
  EXPECT_TRUE(ListaNomes(programa(), "Simples").empty());
}

TEST_F(Nomes, ChoosingANameUpgradesAndLoadsItAndTheEmptyNameGivesTheCatalogue) {
  TabelaParametrizacao antiga = TabelaDoCatalogo();
  antiga.Altera(0, Coluna::Coluna, "8");
  // An older file is imitated by removing the POSINI field declaration from a freshly written
  // packet.
  std::string bytes = EscrevePacoteDados(antiga);
  const std::string posIni = "<FIELD attrname=\"POSINI\" fieldtype=\"i4\"/>";
  bytes.erase(bytes.find(posIni), posIni.size());
  std::filesystem::create_directories(programa() / "Layouts/Planilha_Excel");
  std::ofstream(programa() / "Layouts/Planilha_Excel/Velho.xml", std::ios::binary) << bytes;

  const TabelaParametrizacao carregada = CarregaPorNome(programa(), "Planilha Excel", "Velho");
  // Loading it gives the table with POSINI absent. It also rewrites the file in the current
  // format, as the byte comparison that follows shows.
  EXPECT_EQ(carregada, antiga);
  EXPECT_EQ(LeArquivo(programa() / "Layouts/Planilha_Excel/Velho.xml"), EscrevePacoteDados(antiga));

  // An empty or blank name gives the catalogue and writes it to Temp.xml in the program folder.
  EXPECT_EQ(CarregaPorNome(programa(), "Planilha Excel", ""), TabelaDoCatalogo());
  EXPECT_EQ(CarregaPorNome(programa(), "Planilha Excel", "  "), TabelaDoCatalogo());
  EXPECT_EQ(LeArquivo(programa() / "Temp.xml"), EscrevePacoteDados(TabelaDoCatalogo()));

  Cria("Layouts/Planilha_Excel/Maiusculo.XML");
  // Names are taken without extension and only a lower-case .xml file matches, so none of these
  // three is found.
  for (const char* ausente : {"Apagado", "Maiusculo.XML", "Maiusculo"}) {
    try {
      CarregaPorNome(programa(), "Planilha Excel", ausente);
      ADD_FAILURE() << ausente;
    } catch (const FalhaParaMostrar& erro) {
      EXPECT_EQ(std::string(erro.what()), "Arquivo n\xE3o encontrado.");
    }
  }
}

TEST(NomesCaracteres, OnlyLettersDigitsAndTheBlankAreTyped) {
  std::string aceitos;
  // Every byte value except NUL is tried. Only ASCII letters, digits and the blank may come out,
  // in byte order.
  for (int c = 1; c < 256; ++c) {
    if (CaractereAceitoNoNome(static_cast<char>(c))) aceitos += static_cast<char>(c);
  }
  EXPECT_EQ(aceitos, " 0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
}

}  // namespace
}  // namespace trelmo
