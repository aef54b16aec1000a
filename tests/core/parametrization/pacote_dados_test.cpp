// Writing and reading the XML data packet of the parametrization table.
#include <gtest/gtest.h>

#include "parametrization/arquivo_parametrizacao.h"
#include "parametrization/catalogo.h"
#include "parametrization/escritor_pacote.h"
#include "parametrization/leitor_pacote.h"
#include "support/pasta_temporaria.h"

namespace trelmo {
namespace {

std::filesystem::path Fixture(const char* nome) {
  const char* pasta = std::getenv("TRELMO_FIXTURES");
  return std::filesystem::path(pasta != nullptr ? pasta : "tests/fixtures") / "parametrization" / nome;
}

// FIELDS of a reduced packet: required CAMPO, DESCRICAO and TIPO strings with widths, optional
// integer COLUNA, optional PADRAO of width 25, and required ORDEM and MANDATORIO. POSINI and the
// other columns are left out.
constexpr const char* kCampos =
    "<METADATA><FIELDS>"
    "<FIELD attrname=\"CAMPO\" fieldtype=\"string\" required=\"true\" WIDTH=\"25\"/>"
    "<FIELD attrname=\"DESCRICAO\" fieldtype=\"string\" required=\"true\" WIDTH=\"35\"/>"
    "<FIELD attrname=\"TIPO\" fieldtype=\"string\" required=\"true\" WIDTH=\"15\"/>"
    "<FIELD attrname=\"COLUNA\" fieldtype=\"i4\"/>"
    "<FIELD attrname=\"PADRAO\" fieldtype=\"string\" WIDTH=\"25\"/>"
    "<FIELD attrname=\"ORDEM\" fieldtype=\"i4\" required=\"true\"/>"
    "<FIELD attrname=\"MANDATORIO\" fieldtype=\"string\" required=\"true\" WIDTH=\"1\"/>"
    "</FIELDS>";

// A packet of the columns above with the given PARAMS and rows.
std::string Pacote(const std::string& params, const std::string& linhas,
                   const std::string& declaracao = "<?xml version=\"1.0\" standalone=\"yes\"?>") {
  // kCampos opens METADATA, so it is closed here after PARAMS.
  return declaracao + "<DATAPACKET Version=\"2.0\">" + kCampos + params + "</METADATA><ROWDATA>" + linhas +
         "</ROWDATA></DATAPACKET>";
}

// Fills every required attribute. extra goes inside the tag as it is, so it must start with a
// blank.
std::string Row(const std::string& campo, int ordem, const std::string& extra = "") {
  return "<ROW CAMPO=\"" + campo + "\" DESCRICAO=\"d\" TIPO=\"Texto(5)\" ORDEM=\"" + std::to_string(ordem) +
         "\" MANDATORIO=\"N\"" + extra + "/>";
}

// One entry per row as ordem:campo=padrao, with @coluna only when COLUNA is set; for example
// "1:a=new@4;".
std::string Resumo(const TabelaParametrizacao& tabela) {
  std::string texto;
  for (const auto& linha : tabela.Linhas()) {
    texto += std::to_string(linha.ordem) + ":" + linha.campo + "=" + linha.padrao +
             (linha.coluna ? "@" + std::to_string(*linha.coluna) : "") + ";";
  }
  return texto;
}

TEST(EscritorPacote, EscapesExactlyTheListedCharacters) {
  // Each of these nine characters becomes an entity. CR, LF, TAB and backslash use three-digit
  // decimal references.
  EXPECT_EQ(EscapaValor("<>&'\"\r\n\t\\"), "&lt;&gt;&amp;&apos;&quot;&#013;&#010;&#009;&#092;");
  // Every other byte, including high bytes and control characters, is copied unchanged.
  EXPECT_EQ(EscapaValor("N\xE3o =|/;#?\x80\x01 "), "N\xE3o =|/;#?\x80\x01 ");
}

TEST(EscritorPacote, TempXmlOfTheCatalogueIsByteExact) {
  PastaTemporaria pasta;
  // MontaCDS returns an empty table but already writes an empty packet to Temp.xml. CarregaCDS
  // then fills the table with the catalogue and rewrites Temp.xml, which must match the fixture
  // byte for byte.
  TabelaParametrizacao tabela = MontaCDS(pasta.caminho());
  EXPECT_TRUE(tabela.Vazia());
  EXPECT_EQ(LeArquivo(pasta.caminho() / "Temp.xml"), EscrevePacoteDados(TabelaParametrizacao{}));
  CarregaCDS(tabela, pasta.caminho());
  EXPECT_EQ(tabela, TabelaDoCatalogo());
  const std::string esperado = LeArquivo(Fixture("temp_esperado.xml"));
  ASSERT_FALSE(esperado.empty());
  EXPECT_EQ(LeArquivo(pasta.caminho() / "Temp.xml"), esperado);
}

TEST(EscritorPacote, AWrittenTableReadsBackTheSameAndWritesTheSameBytes) {
  TabelaParametrizacao tabela = TabelaDoCatalogo();
  // The 11-byte pattern is repeated 91 times to 1001 bytes, then cut to exactly 1000.
  const std::string condicao = [] {
    std::string texto;
    while (texto.size() < 1000) texto += "=|A&B|\"C\"\\;";
    return texto.substr(0, 1000);
  }();
  tabela.Altera(3, Coluna::Condicao, condicao);
  tabela.Altera(3, Coluna::Padrao, "a\"b&c\\d'<e>");
  tabela.Altera(4, Coluna::Padrao, "x\ty\r\nz");
  tabela.Altera(5, Coluna::Formato, "dd/mm/aaaa|S");
  tabela.Altera(6, Coluna::Registro, "Header");
  tabela.Altera(6, Coluna::Coluna, "12");
  // Negative and zero integers are kept as values of POSINI and TAMANHO.
  tabela.Altera(6, Coluna::PosIni, "-1");
  tabela.Altera(6, Coluna::Tamanho, "0");
  tabela.Altera(7, Coluna::Padrao, "\x80\x81\xFF");
  const std::string bytes = EscrevePacoteDados(tabela);
  // The escaped value appears inside the attribute, while an untouched catalogue PADRAO keeps its
  // raw high byte.
  EXPECT_NE(bytes.find("PADRAO=\"a&quot;b&amp;c&#092;d&apos;&lt;e&gt;\""), std::string::npos);
  EXPECT_NE(bytes.find("PADRAO=\"N\xE3o\""), std::string::npos);
  const TabelaParametrizacao lida = TabelaDoPacote(LePacoteDados(bytes));
  EXPECT_EQ(lida, tabela);
  EXPECT_EQ(lida[3].condicao.size(), 1000u);
  // Writing what was read reproduces the same bytes, so nothing is lost or reordered between
  // writing and reading.
  EXPECT_EQ(EscrevePacoteDados(lida), bytes);
}

TEST(LeitorPacote, ReadsWhatOtherWritersLeave) {
  struct Caso {
    const char* nome;
    std::string bytes;
    std::string resumo;
  };
  const Caso casos[] = {
      {"undeclared Windows-1252 bytes", Pacote("<PARAMS/>", Row("a", 1, " PADRAO=\"N\xE3o \x80\"")),
       "1:a=N\xE3o \x80;"},
      {"declared utf-8", Pacote("<PARAMS/>", Row("a", 1, " PADRAO=\"N\xC3\xA3o \xE2\x82\xAC\""),
                                "<?xml version=\"1.0\" encoding=\"utf-8\"?>"),
       "1:a=N\xE3o \x80;"},
      {"declared UTF-8 with a byte-order mark", "\xEF\xBB\xBF" + Pacote("<PARAMS/>", Row("a", 1, " PADRAO=\"\xC3\xA9\"")),
       "1:a=\xE9;"},
      {"declared ISO-8859-1", Pacote("<PARAMS/>", Row("a", 1, " PADRAO=\"\xE3\""),
                                     "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"),
       "1:a=\xE3;"},
      {"declared windows-1252", Pacote("<PARAMS/>", Row("a", 1, " PADRAO=\"\x80\xE3\""),
                                       "<?xml version='1.0' encoding='Windows-1252'?>"),
       "1:a=\x80\xE3;"},
      {"no declaration at all", Pacote("<PARAMS/>", Row("a", 1, " PADRAO=\"\xE7\""), ""), "1:a=\xE7;"},
      {"rows in any order", Pacote("<PARAMS/>", Row("c", 30) + Row("a", 1) + Row("b", 2)), "1:a=;2:b=;30:c=;"},
      {"escaped CR LF TAB and backslash",
       Pacote("<PARAMS/>", Row("a", 1, " PADRAO=\"x&#013;&#010;&#009;y&#092;&#xD;&#x9;z\"")), "1:a=x\r\n\ty\\\r\tz;"},
      {"unescaped backslash", Pacote("<PARAMS/>", Row("a", 1, " PADRAO=\"C:\\dir\\\"")), "1:a=C:\\dir\\;"},
      {"literal line breaks in a value are blanks", Pacote("<PARAMS/>", Row("a", 1, " PADRAO=\"x\ny\tz\"")),
       "1:a=x y z;"},
      {"attributes of unknown columns ignored", Pacote("<PARAMS/>", Row("a", 1, " POSINI=\"3\" XYZ=\"1\"")), "1:a=;"},
      {"indented, with comments", "<?xml version=\"1.0\"?>\r\n<!-- x -->\r\n<DATAPACKET Version=\"2.0\">\r\n  " +
                                      std::string(kCampos) + "\r\n  <PARAMS/></METADATA>\r\n  <ROWDATA>\r\n    " +
                                      Row("a", 1, " COLUNA=\"0\"") + "\r\n  </ROWDATA>\r\n</DATAPACKET>\r\n",
       "1:a=;"},
      {"empty table", Pacote("<PARAMS/>", ""), ""},
      {"trailing blanks trimmed", Pacote("<PARAMS/>", Row("a  ", 1, " PADRAO=\"x  \"")), "1:a=x;"},
  };
  // A thrown exception becomes a failure naming the case, so the remaining cases still run.
  for (const auto& caso : casos) {
    try {
      EXPECT_EQ(Resumo(TabelaDoPacote(LePacoteDados(caso.bytes))), caso.resumo) << caso.nome;
    } catch (const std::exception& erro) {
      ADD_FAILURE() << caso.nome << ": " << erro.what();
    }
  }
}

TEST(LeitorPacote, FieldsDecideWhichColumnsAreRead) {
  // POSINI absent from FIELDS: its attribute in a row does not count.
  const PacoteDados pacote = LePacoteDados(Pacote("<PARAMS/>", Row("a", 1, " POSINI=\"3\"")));
  EXPECT_FALSE(pacote.TemCampo("POSINI"));
  EXPECT_TRUE(pacote.TemCampo("PADRAO"));
  // campos keeps FIELDS order: index 0 is CAMPO, which is required, and index 3 is COLUNA, which
  // is not.
  EXPECT_EQ(pacote.campos.size(), 7u);
  EXPECT_TRUE(pacote.campos[0].obrigatorio);
  EXPECT_FALSE(pacote.campos[3].obrigatorio);
  EXPECT_EQ(TabelaDoPacote(pacote)[0].posIni, std::nullopt);
}

TEST(LeitorPacote, TheChangeLogLeavesEveryRowWithItsLatestValues) {
  struct Caso {
    const char* nome;
    std::string params;
    std::string linhas;
    std::string resumo;
  };
  // In these cases RowState 1 marks an original, 8 its modification, 2 a deletion and 4 an
  // insertion. CHANGE_LOG reads as triples of row position, the position it replaces (0 for none)
  // and state; in "4 2 8 3 1 8", row 4 modifies row 2 and row 3 modifies row 1. A modified row
  // carrying only PADRAO keeps the original's COLUNA. When the log is missing, not numeric or at
  // odds with RowState, the states decide.
  const Caso casos[] = {
      {"full modified row after its original",
       "<PARAMS CHANGE_LOG=\"2 1 8\"/>",
       Row("a", 1, " PADRAO=\"old\" RowState=\"1\"") + Row("a", 1, " PADRAO=\"new\" RowState=\"8\""), "1:a=new;"},
      {"modified row carrying only what changed",
       "<PARAMS CHANGE_LOG=\"3 1 8\"/>",
       Row("a", 1, " PADRAO=\"old\" COLUNA=\"4\" RowState=\"1\"") + Row("b", 2) +
           "<ROW RowState=\"8\" PADRAO=\"new\"/>",
       "1:a=new@4;2:b=;"},
      {"modified to empty in a full row", "<PARAMS CHANGE_LOG=\"2 1 8\"/>",
       Row("a", 1, " PADRAO=\"old\" RowState=\"1\"") + Row("a", 1, " RowState=\"8\""), "1:a=;"},
      {"deleted and inserted rows", "<PARAMS CHANGE_LOG=\"1 1 2 3 0 4\"/>",
       Row("a", 1, " RowState=\"2\"") + Row("b", 2) + Row("c", 3, " RowState=\"4\""), "2:b=;3:c=;"},
      {"states without a change log", "<PARAMS/>",
       Row("a", 1, " PADRAO=\"old\" RowState=\"1\"") + Row("x", 9, " RowState=\"2\"") +
           Row("a", 1, " PADRAO=\"new\" RowState=\"8\""),
       "1:a=new;"},
      {"a log that disagrees with the states",  // pairs 3 with 2, which was deleted
       "<PARAMS CHANGE_LOG=\"3 2 8 0 0 8\"/>",
       Row("a", 1, " PADRAO=\"old\" RowState=\"1\"") + Row("x", 9, " RowState=\"2\"") +
           Row("a", 1, " PADRAO=\"new\" RowState=\"8\""),
       "1:a=new;"},
      {"only the log carries the states", "<PARAMS CHANGE_LOG=\"2 1 8 3 3 2\"/>",
       Row("a", 1, " PADRAO=\"old\"") + Row("a", 1, " PADRAO=\"new\"") + Row("x", 9), "1:a=new;"},
      {"a log that is not numbers is no hint", "<PARAMS CHANGE_LOG=\"a b c\"/>",
       Row("a", 1, " PADRAO=\"old\" RowState=\"1\"") + Row("a", 1, " PADRAO=\"new\" RowState=\"8\""), "1:a=new;"},
      {"the log pairs the right original", "<PARAMS CHANGE_LOG=\"4 2 8 3 1 8\"/>",
       Row("a", 1, " PADRAO=\"a0\" RowState=\"1\"") + Row("b", 2, " PADRAO=\"b0\" RowState=\"1\"") +
           "<ROW RowState=\"8\" PADRAO=\"a1\"/><ROW RowState=\"8\" PADRAO=\"b1\"/>",
       "1:a=a1;2:b=b1;"},
  };
  for (const auto& caso : casos) {
    try {
      EXPECT_EQ(Resumo(TabelaDoPacote(LePacoteDados(Pacote(caso.params, caso.linhas)))), caso.resumo) << caso.nome;
    } catch (const std::exception& erro) {
      ADD_FAILURE() << caso.nome << ": " << erro.what();
    }
  }
}

TEST(LeitorPacote, WhatIsNotADataPacketFailsWithAClearText) {
  struct Caso {
    const char* nome;
    std::string bytes;
    const char* trecho;
  };
  // Each case must raise runtime_error containing the fragment. Any DOCTYPE is refused, whether it
  // declares entities or refers to an external file. An undefined entity is reported as not a data
  // packet. A PADRAO of 26 bytes exceeds WIDTH 25 and is reported with its field name. A repeated
  // ORDEM breaks the IDX_ORDEM index.
  const Caso casos[] = {
      {"empty file", "", "pacote de dados"},
      {"plain text", "CAMPO;PADRAO\r\n", "pacote de dados"},
      {"other root", "<?xml version=\"1.0\"?><root/>", "root"},
      {"no FIELDS", "<DATAPACKET Version=\"2.0\"><ROWDATA/></DATAPACKET>", "FIELDS"},
      {"truncated", Pacote("<PARAMS/>", Row("a", 1)).substr(0, 300), "linha 1"},
      {"document type with entities",
       "<?xml version=\"1.0\"?><!DOCTYPE d [<!ENTITY a \"aaaa\"><!ENTITY b \"&a;&a;&a;\">]>"
       "<DATAPACKET/>",
       "DOCTYPE"},
      {"external entity", "<!DOCTYPE d SYSTEM \"/etc/passwd\"><DATAPACKET/>", "DOCTYPE"},
      {"undefined entity", Pacote("<PARAMS/>", Row("a", 1, " PADRAO=\"&x;\"")), "pacote de dados"},
      {"unknown encoding", Pacote("<PARAMS/>", "", "<?xml version=\"1.0\" encoding=\"ebcdic-x\"?>"), "pacote"},
      {"bad RowState", Pacote("<PARAMS/>", Row("a", 1, " RowState=\"x\"")), "RowState"},
      {"value longer than its column", Pacote("<PARAMS/>", Row("a", 1, " PADRAO=\"" + std::string(26, 'p') + "\"")),
       "Campo a: "},
      {"COLUNA not an integer", Pacote("<PARAMS/>", Row("a", 1, " COLUNA=\"1.5\"")), "COLUNA"},
      {"missing ORDEM", Pacote("<PARAMS/>", "<ROW CAMPO=\"a\" DESCRICAO=\"d\" TIPO=\"t\" MANDATORIO=\"N\"/>"), "ORDEM"},
      {"missing CAMPO", Pacote("<PARAMS/>", "<ROW DESCRICAO=\"d\" TIPO=\"t\" ORDEM=\"1\" MANDATORIO=\"N\"/>"),
       "Linha 1: "},
      {"repeated ORDEM", Pacote("<PARAMS/>", Row("a", 1) + Row("b", 1)), "IDX_ORDEM"},
  };
  // Reading and building the table both run inside the try, since some faults, such as the
  // repeated ORDEM, may only surface when the table is built.
  for (const auto& caso : casos) {
    try {
      TabelaDoPacote(LePacoteDados(caso.bytes));
      ADD_FAILURE() << caso.nome << ": accepted";
    } catch (const std::runtime_error& erro) {
      EXPECT_NE(std::string(erro.what()).find(caso.trecho), std::string::npos) << caso.nome << ": " << erro.what();
    }
  }
}

}  // namespace
}  // namespace trelmo
