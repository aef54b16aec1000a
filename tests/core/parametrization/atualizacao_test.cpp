// Upgrading a saved parametrization file to the current catalogue.
#include "parametrization/atualizacao.h"

#include <gtest/gtest.h>

#include "parametrization/arquivo_parametrizacao.h"
#include "parametrization/catalogo.h"
#include "parametrization/escritor_pacote.h"
#include "support/pasta_temporaria.h"

namespace trelmo {
namespace {

class Atualizacao : public ::testing::Test {
 protected:
  // Makes Temp.xml hold the catalogue; every test passes that path as ValidaXML's second argument.
  void SetUp() override {
    TabelaParametrizacao tabela = MontaCDS(pasta_.caminho());
    CarregaCDS(tabela, pasta_.caminho());
  }

  // Writes the bytes in binary mode, so they reach the file exactly, with no line-ending
  // translation.
  std::filesystem::path Salvo(const std::string& bytes) {
    const auto arquivo = pasta_.caminho() / "Cliente A.xml";
    std::ofstream(arquivo, std::ios::binary) << bytes;
    return arquivo;
  }

  // ValidaXML rewrites the saved file in place, and reading it back shows the result.
  TabelaParametrizacao Atualiza(const std::string& bytes) {
    const auto arquivo = Salvo(bytes);
    ValidaXML(arquivo, pasta_.caminho() / "Temp.xml");
    return CarregaTabela(arquivo);
  }

  PastaTemporaria pasta_;
};

// An older file: no POSINI in FIELDS, labels of another time, a field the
// catalogue no longer has, field names in other case, rows out of order.
constexpr const char* kAntigo =
    "<?xml version=\"1.0\" standalone=\"yes\"?>  <DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
    "<FIELD attrname=\"CAMPO\" fieldtype=\"string\" required=\"true\" WIDTH=\"25\"/>"
    "<FIELD attrname=\"DESCRICAO\" fieldtype=\"string\" required=\"true\" WIDTH=\"35\"/>"
    "<FIELD attrname=\"TIPO\" fieldtype=\"string\" required=\"true\" WIDTH=\"15\"/>"
    "<FIELD attrname=\"REGISTRO\" fieldtype=\"string\" WIDTH=\"7\"/>"
    "<FIELD attrname=\"COLUNA\" fieldtype=\"i4\"/>"
    "<FIELD attrname=\"TAMANHO\" fieldtype=\"i4\"/>"
    "<FIELD attrname=\"PADRAO\" fieldtype=\"string\" WIDTH=\"25\"/>"
    "<FIELD attrname=\"FORMATO\" fieldtype=\"string\" WIDTH=\"255\"/>"
    "<FIELD attrname=\"CONDICAO\" fieldtype=\"string\" WIDTH=\"1000\"/>"
    "<FIELD attrname=\"ORDEM\" fieldtype=\"i4\" required=\"true\"/>"
    "<FIELD attrname=\"MANDATORIO\" fieldtype=\"string\" required=\"true\" WIDTH=\"1\"/>"
    "</FIELDS><PARAMS/></METADATA><ROWDATA>"
    "<ROW CAMPO=\"mvtmp_ramo\" DESCRICAO=\"Ramo antigo\" TIPO=\"Texto(9)\" COLUNA=\"10\" TAMANHO=\"2\" "
    "PADRAO=\"21-TN\" CONDICAO=\"=|A|B\" POSINI=\"7\" ORDEM=\"99\" MANDATORIO=\"N\"/>"
    "<ROW CAMPO=\"MVTMP_Codcliente\" DESCRICAO=\"CNPJ\" TIPO=\"Inteiro\" REGISTRO=\"Header\" COLUNA=\"1\" "
    "TAMANHO=\"14\" ORDEM=\"1\" MANDATORIO=\"S\"/>"
    "<ROW CAMPO=\"mvtmp_descontinuado\" DESCRICAO=\"x\" TIPO=\"Inteiro\" COLUNA=\"3\" ORDEM=\"52\" "
    "MANDATORIO=\"N\"/>"
    "<ROW CAMPO=\"mvtmp_urbano\" DESCRICAO=\"Urbano\" TIPO=\"Texto(1)\" ORDEM=\"17\" MANDATORIO=\"N\"/>"
    "<ROW CAMPO=\"mvtmp_numero\" DESCRICAO=\"N\" TIPO=\"Inteiro\" FORMATO=\"9-Digitos\" ORDEM=\"3\" "
    "MANDATORIO=\"S\"/>"
    "</ROWDATA></DATAPACKET>\r\n";

TEST_F(Atualizacao, BringsAnOlderFileToTheCurrentCatalogueKeepingTheMapping) {
  const TabelaParametrizacao tabela = Atualiza(kAntigo);
  const TabelaParametrizacao catalogo = TabelaDoCatalogo();
  // The upgraded table has the catalogue's 51 rows in catalogue order. Saved rows are matched by
  // name regardless of case, so MVTMP_Codcliente lands on row 0.
  ASSERT_EQ(tabela.Tamanho(), 51u);
  for (std::size_t i = 0; i < 51; ++i) {
    // Catalogue columns always come from the catalogue.
    EXPECT_EQ(tabela[i].campo, catalogo[i].campo);
    EXPECT_EQ(tabela[i].descricao, catalogo[i].descricao);
    EXPECT_EQ(tabela[i].tipo, catalogo[i].tipo);
    EXPECT_EQ(tabela[i].mandatorio, catalogo[i].mandatorio);
    EXPECT_EQ(tabela[i].posIni, std::nullopt) << "the file had no POSINI";
  }
  const auto& codcliente = tabela[0];
  EXPECT_EQ(codcliente.registro, "Header");
  EXPECT_EQ(codcliente.coluna, 1);
  EXPECT_EQ(codcliente.tamanho, 14);
  // Mapping columns come from the file: ramo keeps COLUNA 10, its PADRAO and its CONDICAO. Its
  // saved ORDEM of 99 is not kept, and the row ends with 4.
  const auto& ramo = tabela[3];
  EXPECT_EQ(ramo.coluna, 10);
  EXPECT_EQ(ramo.padrao, "21-TN");
  EXPECT_EQ(ramo.condicao, "=|A|B");
  EXPECT_EQ(ramo.ordem, 4);
  EXPECT_EQ(tabela[2].formato, "9-Digitos");
  EXPECT_EQ(tabela[16].padrao, "") << "an empty saved PADRAO stays empty";
  // Fields the file did not have keep the catalogue's starting values.
  EXPECT_EQ(tabela[13].padrao, "0");
  EXPECT_EQ(tabela[27].padrao, "Sim");
  // A saved row the catalogue lacks is dropped.
  EXPECT_EQ(tabela.Localiza("mvtmp_descontinuado"), -1);

  const std::string reescrito = LeArquivo(pasta_.caminho() / "Cliente A.xml");
  // The rewrite declares POSINI and matches the writer's output byte for byte.
  EXPECT_NE(reescrito.find("<FIELD attrname=\"POSINI\" fieldtype=\"i4\"/>"), std::string::npos);
  EXPECT_EQ(reescrito, EscrevePacoteDados(tabela));
}

// A file laid out by another writer is rewritten into this writer's exact bytes, and a second pass
// leaves those bytes alone.
TEST_F(Atualizacao, RewritesTheFileEvenWhenNothingChangesAndTwiceGivesTheSameBytes) {
  TabelaParametrizacao tabela = TabelaDoCatalogo();
  tabela.Altera(8, Coluna::Coluna, "40");
  tabela.Altera(8, Coluna::Formato, "9|2|N");
  // Same rows laid out as another writer would: indented, declared UTF-8.
  std::string outro = EscrevePacoteDados(tabela);
  // Everything before <DATAPACKET is replaced by a UTF-8 declaration ending in a plain LF.
  outro.replace(0, outro.find("<DATAPACKET"), "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n");
  std::string utf8;
  // Each byte from 0x80 up becomes two bytes, the UTF-8 form of code points 0x80 to 0xFF; byte
  // 0xE1, for example, becomes C3 A1.
  for (const unsigned char c : outro) {
    if (c < 0x80) {
      utf8 += static_cast<char>(c);
    } else {
      utf8 += static_cast<char>(0xC0 | (c >> 6));
      utf8 += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  const auto arquivo = Salvo(utf8);
  ValidaXML(arquivo, pasta_.caminho() / "Temp.xml");
  const std::string primeira = LeArquivo(arquivo);
  // ValidaXML must decode the UTF-8 and write the writer's own encoding for the two to be equal.
  EXPECT_EQ(primeira, EscrevePacoteDados(tabela));
  ValidaXML(arquivo, pasta_.caminho() / "Temp.xml");
  EXPECT_EQ(LeArquivo(arquivo), primeira);
}

TEST_F(Atualizacao, AFailureLeavesTheSavedFileByteForByteUnchanged) {
  struct Caso {
    const char* nome;
    std::string bytes;
    const char* trecho;
  };
  std::string longo = kAntigo;
  // Twenty-six x's exceed the declared PADRAO WIDTH of 25.
  longo.replace(longo.find("PADRAO=\"21-TN\""), 14, "PADRAO=\"" + std::string(26, 'x') + "\"");
  std::string naoInteiro = kAntigo;
  // Letters in COLUNA, which FIELDS declares as i4.
  naoInteiro.replace(naoInteiro.find("COLUNA=\"10\""), 11, "COLUNA=\"dez\"");
  // Each case names a fragment the error message must contain: text that is not a data packet, the
  // old file cut at 900 bytes, and the two altered copies.
  const Caso casos[] = {
      {"not a data packet", "CAMPO;COLUNA\r\nmvtmp_ramo;10\r\n", "pacote de dados"},
      {"half-written file", std::string(kAntigo).substr(0, 900), "pacote de dados"},
      {"value longer than its column", longo, "Campo mvtmp_ramo: "},
      {"integer column with letters", naoInteiro, "COLUNA"},
  };
  for (const auto& caso : casos) {
    const auto arquivo = Salvo(caso.bytes);
    try {
      ValidaXML(arquivo, pasta_.caminho() / "Temp.xml");
      ADD_FAILURE() << caso.nome << ": accepted";
    } catch (const std::runtime_error& erro) {
      EXPECT_NE(std::string(erro.what()).find(caso.trecho), std::string::npos) << caso.nome << ": " << erro.what();
    }
    // After any failure, the saved file keeps its exact bytes.
    EXPECT_EQ(LeArquivo(arquivo), caso.bytes) << caso.nome;
  }
  std::size_t arquivos = 0;
  for ([[maybe_unused]] const auto& item : std::filesystem::directory_iterator(pasta_.caminho())) ++arquivos;
  // Only Temp.xml and the saved file remain, so a failed rewrite leaves no temporary file.
  EXPECT_EQ(arquivos, 2u) << "no temporary file is left behind";
  // A missing saved file raises runtime_error.
  EXPECT_THROW(ValidaXML(pasta_.caminho() / "ausente.xml", pasta_.caminho() / "Temp.xml"), std::runtime_error);
}

}  // namespace
}  // namespace trelmo
