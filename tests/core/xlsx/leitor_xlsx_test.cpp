/*
 * Tests for TLeitorXlsx, which imports an .xlsx workbook from memory and exposes worksheet 0 as
 * rows of cell texts. Each test describes a workbook with the LivroTeste helpers, and the
 * fixture's Importa zips it with MontaLivro and imports it. The test then checks worksheet order,
 * cell positions, text conversion, counts or the failure text. The fixture owns both the zipped
 * bytes and the reader, so a reference returned by Importa lasts only until the next Importa call.
 * The global default formats are reset before every test, because construction throws while either
 * one is empty.
 */
#include "input/xlsx/leitor_xlsx.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/xlsx/livro_teste.h"

namespace trelmo::xlsx {
namespace {

using namespace teste;

// Fixture that holds the bytes of the last workbook and the reader that imported them; calling
// Importa again replaces both.
class LeitorXlsxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Some tests change these globals; resetting them here gives every test the same defaults and
    // lets TLeitorXlsx be constructed at all.
    XlsxDateFormat = "dd/mmm/yyyy";
    XlsxTimeFormat = "hh:mm:ss";
  }

  // Imports the workbook; the bytes stay alive with the fixture.
  TLeitorXlsx& Importa(const LivroTeste& livro) {
    bytes_ = MontaLivro(livro);
    // A fresh reader for each call, so no worksheets or rows carry over from an earlier import; a
    // reference obtained from a previous call dangles after this line.
    leitor_ = std::make_unique<TLeitorXlsx>();
    leitor_->Importa(FonteDeMemoria(bytes_.data(), bytes_.size()));
    return *leitor_;
  }

  // Returns the text of the std::runtime_error thrown while importing, or an empty string when the
  // import succeeds; other exception types are not caught and fail the test.
  std::string FalhaDe(const LivroTeste& livro) {
    try {
      Importa(livro);
    } catch (const std::runtime_error& falha) {
      return falha.what();
    }
    return "";
  }

  // Every row of worksheet 0 as its cell texts joined by "|".
  std::vector<std::string> Linhas() const {
    std::vector<std::string> linhas;
    const TXlsxWorkSheet& planilha = leitor_->Planilha(0);
    // Needs a prior Importa. Each row is joined over its own Quantidade(), so rows can differ in
    // width and a row with no cells becomes "": rows 1 and 3 with text give {"x", "", "y"}.
    for (int i = 0; i < planilha.Linhas(); ++i) {
      std::string linha;
      for (int j = 0; j < planilha.Linha(i).Quantidade(); ++j) {
        if (j > 0) linha += '|';
        linha += planilha.TextoCelula(i, j);
      }
      linhas.push_back(linha);
    }
    return linhas;
  }

  std::string bytes_;
  std::unique_ptr<TLeitorXlsx> leitor_;
};

TEST_F(LeitorXlsxTest, WorksheetZeroIsTheLowestRelationshipIdNumber) {
  struct Caso {
    const char* descricao;
    std::vector<std::string> ids;  // in the order of the tabs and relationships
    std::string primeira;          // the tab name expected as worksheet 0
  };
  // A numeric value is taken from the digits of each Id, and the lowest value wins. Ties go to the
  // earlier tab: in the last case "b" counts 0+1 = 1 and "rId1" also counts 1, so "b" stays
  // worksheet 0.
  const std::vector<Caso> casos = {
      {"tabs reordered, rId2 first", {"rId2", "rId1"}, "F-rId1"},
      {"numbers, not text: rId10 after rId9", {"rId10", "rId9"}, "F-rId9"},
      {"digits anywhere in the Id", {"sheet7", "x3y"}, "F-x3y"},
      {"Ids without digits count their position plus one", {"b", "a", "rId1"}, "F-b"},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.descricao);
    LivroTeste livro;
    for (std::size_t i = 0; i < caso.ids.size(); ++i) {
      const std::string& id = caso.ids[i];
      // The only cell of each worksheet holds its Id, and its tab name is "F-" plus the Id. So the
      // cell text of worksheet 0 must equal its name without the two-character prefix.
      livro.planilhas.push_back({id, "F-" + id, "worksheets/s" + std::to_string(i) + ".xml",
                                 Worksheet("<row r=\"1\"><c t=\"inlineStr\"><is><t>" + id + "</t></is></c></row>")});
    }
    TLeitorXlsx& leitor = Importa(livro);
    ASSERT_EQ(leitor.QuantidadePlanilhas(), static_cast<int>(caso.ids.size()));
    EXPECT_EQ(leitor.Planilha(0).Nome(), caso.primeira);
    // GetValueXLSX takes the column first, then the row.
    EXPECT_EQ(GetValueXLSX(0, 0, leitor), caso.primeira.substr(2));
    // Only worksheet 0 is read.
    EXPECT_EQ(leitor.Planilha(1).Linhas(), 0);
  }
}

TEST_F(LeitorXlsxTest, TargetsWithAndWithoutALeadingSlashOrBackslash) {
  // A relative Target is resolved under xl/, and a leading slash or backslash makes it start at
  // the package root. MontaLivro stores the part under the same rule, so all three must find the
  // value.
  for (const std::string alvo : {"worksheets/sheet1.xml", "/xl/worksheets/sheet1.xml", "\\xl\\sheet1.xml"}) {
    SCOPED_TRACE(alvo);
    LivroTeste livro;
    livro.planilhas.push_back({"rId1", "P", alvo, Worksheet("<row><c><v>5</v></c></row>")});
    EXPECT_EQ(GetValueXLSX(0, 0, Importa(livro)), "5");
  }
}

TEST_F(LeitorXlsxTest, RowsAndCellsArePlacedByTheirNumbersAndLetters) {
  struct Caso {
    const char* descricao;
    std::string linhas;
    std::vector<std::string> esperado;
  };
  // Row r and cell letters set positions, counted from 1. ZZ is 26*26+26 = 702, so its text lands
  // after 701 earlier columns. A cell without r goes one past the previous cell, not the widest:
  // E1, B1, then a bare cell gives column C. A row named twice merges into its first slot. Four
  // letters exceed the last column, XFD, and the cell is dropped.
  const std::vector<Caso> casos = {
      {"rows 1, 2 and 5", "<row r=\"1\"><c><v>1</v></c></row><row r=\"2\"><c><v>2</v></c></row>"
                          "<row r=\"5\"><c><v>5</v></c></row>",
       {"1", "2", "", "", "5"}},
      {"cells A1 and D1", "<row r=\"1\"><c r=\"A1\"><v>1</v></c><c r=\"D1\"><v>4</v></c></row>", {"1|||4"}},
      {"rows and cells without numbers are appended",
       "<row><c><v>1</v></c><c><v>2</v></c></row><row><c r=\"C2\"><v>3</v></c><c><v>4</v></c></row>",
       {"1|2", "||3|4"}},
      {"a reference of four letters is beyond the sheet and left out",
       "<row><c r=\"C1\"><v>3</v></c><c r=\"ABCD1\"><v>9</v></c><c r=\"D1\"><v>4</v></c></row>", {"||3|4"}},
      {"a column already passed lands in its column", "<row><c r=\"C1\"><v>3</v></c><c r=\"A1\"><v>1</v></c></row>",
       {"1||3"}},
      {"a cell without a reference follows the previous cell, not the widest",
       "<row><c r=\"E1\"><v>5</v></c><c r=\"B1\"><v>2</v></c><c><v>3</v></c></row>", {"|2|3||5"}},
      {"a row named again: its cells join, the later text of a cell wins",
       "<row r=\"1\"><c r=\"A1\"><v>1</v></c><c r=\"C1\"><v>3</v></c></row><row r=\"2\"/>"
       "<row r=\"1\"><c r=\"A1\"><v>7</v></c><c r=\"B1\"><v>2</v></c></row>",
       {"7|2|3"}},
      {"a row named again after later rows",
       "<row r=\"1\"><c r=\"B1\"><v>1</v></c></row><row r=\"3\"><c r=\"A3\"><v>3</v></c></row>"
       "<row r=\"1\"><c r=\"A1\"><v>0</v></c><c r=\"D1\"><v>4</v></c></row>",
       {"0|1||4", "", "3"}},
      {"a cell named twice in one row: the later text wins, the rest keep their columns",
       "<row r=\"1\"><c r=\"A1\"><v>1</v></c><c r=\"B1\"><v>2</v></c><c r=\"B1\"><v>9</v></c>"
       "<c r=\"C1\"><v>3</v></c></row>",
       {"1|9|3"}},
      {"a later cell without text leaves the earlier text",
       "<row r=\"1\"><c r=\"A1\"><v>1</v></c><c r=\"A1\" s=\"1\"/><c r=\"B1\"><v>2</v></c></row>", {"1|2"}},
      {"a row 0 follows the previous row, the rows after keep their places",
       "<row r=\"1\"><c r=\"A1\"><v>1</v></c></row><row r=\"0\"><c r=\"B0\"><v>2</v></c></row>"
       "<row r=\"3\"><c r=\"A3\"><v>3</v></c><c r=\"B3\"><v>4</v></c></row>",
       {"1", "|2", "3|4"}},
      {"a row 0 first is row 1", "<row r=\"0\"><c r=\"A0\"><v>1</v></c><c r=\"B0\"><v>2</v></c></row>", {"1|2"}},
      {"an error value at the end is no cell", "<row><c><v>1</v></c><c t=\"e\"><v>#N/A</v></c></row>", {"1"}},
      {"cells and rows without text take no room",
       "<row r=\"1\"><c r=\"A1\"><v>1</v></c><c r=\"XFD1\" s=\"1\"/></row><row r=\"2\"><c r=\"B2\"><v>2</v></c></row>"
       "<row r=\"1048576\"><c r=\"A1048576\" s=\"1\"/><c r=\"XFD1048576\" t=\"inlineStr\"><is><t></t></is></c></row>",
       {"1", "|2"}},
      {"a lone far cell", "<row><c r=\"B1\"><v>2</v></c><c r=\"ZZ1\"><v>702</v></c></row>",
       {"|2" + std::string(699, '|') + "|702"}},
      {"cells outside rows and after sheetData are not read",
       "<c><v>0</v></c><row><c><v>1</v></c></row></sheetData><sheetData><row><c><v>2</v></c></row>", {"1"}},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.descricao);
    // Each case replaces the reader, so rows from the previous case cannot leak into this one.
    Importa(LivroSimples(caso.linhas));
    EXPECT_EQ(Linhas(), caso.esperado);
  }
}

TEST_F(LeitorXlsxTest, RowsAndColumnsCountOnlyCellsWithText) {
  struct Caso {
    const char* descricao;
    std::string linhas;
    int linhasEsperadas;
    int colunasEsperadas;
  };
  // Counts stop at the last cell that has text. AD is column 30, so a lone AD40 gives 40 rows and
  // 30 columns. Styled cells and empty strings out to XFD1048576 add nothing.
  const std::vector<Caso> casos = {
      {"styled cells up to XFD1048576", "<row r=\"1\"><c r=\"A1\"><v>1</v></c><c r=\"XFD1\" s=\"1\"/></row>"
                                        "<row r=\"2\"><c r=\"C2\"><v>2</v></c></row>"
                                        "<row r=\"1048576\"><c r=\"XFD1048576\" s=\"1\"/></row>", 2, 3},
      {"an empty inline string and an empty shared string",
       "<row r=\"1\"><c r=\"B1\"><v>1</v></c><c r=\"Z1\" t=\"inlineStr\"><is><t></t></is></c></row>"
       "<row r=\"9\"><c r=\"A9\" t=\"s\"><v>0</v></c></row>", 1, 2},
      {"only styled cells", "<row r=\"5\"><c r=\"E5\" s=\"1\"/></row>", 0, 0},
      {"a far cell with text", "<row r=\"40\"><c r=\"AD40\"><v>1</v></c></row>", 40, 30},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.descricao);
    LivroTeste livro = LivroSimples(caso.linhas);
    // Shared string 0 is empty, so a cell pointing at index 0 counts as having no text.
    livro.compartilhados = Compartilhados({"<t></t>"});
    Importa(livro);
    EXPECT_EQ(leitor_->Planilha(0).Linhas(), caso.linhasEsperadas);
    EXPECT_EQ(leitor_->Planilha(0).Colunas(), caso.colunasEsperadas);
  }
}

TEST_F(LeitorXlsxTest, TextOfEveryKindOfCell) {
  // Styles: 0 General, 1 dd/mm/yyyy, 2 h:mm, 3 [h]:mm:ss, 4 dd/mm/yyyy hh:mm,
  // 5 0%, 6 system short date, 7 mm:ss, 8 text.
  const std::string estilos = Estilos({0, 164, 20, 46, 165, 9, 14, 45, 49});
  struct Caso {
    const char* descricao;
    std::string celula;
    std::string esperado;
  };
  // The style index picks a cellXfs entry. Custom 164/165 and built-in 14, 20 and 46 give dates or
  // times. 9, 45 and 49 stay numbers, and so does an index past the nine entries. 44197 is
  // 2021-01-01, .25 of a day adds 06:00:00, and 1.5 days as elapsed hours is 36. A zero date
  // prints all zeros.
  const std::vector<Caso> casos = {
      {"number with a point", "<c><v>1234.5</v></c>", "1234.5"},
      {"number written with a comma", "<c><v>1234,5</v></c>", "1234.5"},
      {"fifteen significant digits", "<c><v>0.30000000000000004</v></c>", "0.3"},
      {"percent keeps its fraction", "<c s=\"5\"><v>0.15</v></c>", "0.15"},
      {"mm:ss is a number", "<c s=\"7\"><v>0.5</v></c>", "0.5"},
      {"text format is a number", "<c s=\"8\"><v>12</v></c>", "12"},
      {"style beyond the list", "<c s=\"40\"><v>44197</v></c>", "44197"},
      {"date", "<c s=\"1\"><v>44197</v></c>", "2021-01-01"},
      {"system short date", "<c s=\"6\"><v>44197</v></c>", "2021-01-01"},
      {"time", "<c s=\"2\"><v>0.5</v></c>", "12:00:00"},
      {"elapsed hours", "<c s=\"3\"><v>1.5</v></c>", "36:0:0"},
      {"zero date and time", "<c s=\"4\"><v>0</v></c>", "0000-00-00 00:00:00"},
      {"date and time", "<c s=\"4\"><v>44197.25</v></c>", "2021-01-01 06:00:00"},
      {"truth true", "<c t=\"b\"><v>1</v></c>", "1"},
      {"truth false", "<c t=\"b\"><v>0</v></c>", "0"},
      {"error value", "<c t=\"e\"><v>#DIV/0!</v></c>", ""},
      {"error value without t", "<c><v>#N/A</v></c>", ""},
      {"no value", "<c s=\"1\"/>", ""},
      {"formula keeps its cached value", "<c><f>1+1</f><v>2</v></c>", "2"},
      {"formula text result", "<c t=\"str\"><f>A1&amp;\"x\"</f><v>ab\ncd</v></c>", "ab\r\ncd"},
      {"inline string with a lone LF", "<c t=\"inlineStr\"><is><t>linha1\nlinha2</t></is></c>", "linha1\r\nlinha2"},
      {"inline string with escapes", "<c t=\"inlineStr\"><is><t>a_x0009_b_x00E7_</t></is></c>", "a\tb\xE7"},
      {"inline rich text runs", "<c t=\"inlineStr\"><is><r><t>ne</t></r><r><rPr/><t>gr</t></r><rPh><t>X</t></rPh><r><t>ito</t></r></is></c>",
       "negrito"},
      {"inline t wins over runs", "<c t=\"inlineStr\"><is><t>a</t><r><t>b</t></r></is></c>", "a"},
      {"inline string falls back to v", "<c t=\"inlineStr\"><v>v</v></c>", "v"},
      {"inline string with no text", "<c t=\"inlineStr\"><is/></c>", ""},
      {"non-Latin text", "<c t=\"inlineStr\"><is><t>\xE2\x82\xAC \xE4\xB8\xAD\xF0\x9F\x98\x80</t></is></c>", "\x80 ??"},
      {"shared string", "<c t=\"s\"><v>1</v></c>", "segunda"},
      {"shared string out of range", "<c t=\"s\"><v>9</v></c>", ""},
      {"shared string without index", "<c t=\"s\"/>", ""},
      {"shared string with a bad index", "<c t=\"s\"><v>x</v></c>", ""},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.descricao);
    LivroTeste livro = LivroSimples("<row r=\"1\">" + caso.celula + "</row>");
    livro.estilos = estilos;
    // Shared-string indexes start at 0, so index 1 is "segunda" and index 9 lies beyond the two
    // entries.
    livro.compartilhados = Compartilhados({"<t>primeira</t>", "<t>segunda</t>"});
    TLeitorXlsx& leitor = Importa(livro);
    EXPECT_EQ(GetValueXLSX(0, 0, leitor), caso.esperado);
    // A cell without text is no cell.
    EXPECT_EQ(leitor.Planilha(0).Linha(0).Quantidade(), caso.esperado.empty() ? 0 : 1);
  }
}

TEST_F(LeitorXlsxTest, SharedStringsJoinRunsAndDecodeLikeInlineStrings) {
  LivroTeste livro = LivroSimples(
      "<row><c t=\"s\"><v>0</v></c><c t=\"s\"><v>1</v></c><c t=\"s\"><v>2</v></c><c t=\"s\"><v>0</v></c>"
      "<c t=\"s\"><v>3</v></c></row>");
  // The first entry joins its runs and skips the rPh text. The second decodes _x000D_ to CR and
  // widens the lone LF to CRLF. The empty <t/> yields an empty cell, and index 0 is used twice.
  livro.compartilhados = Compartilhados({"<r><t>ol</t></r><r><rPr><b/></rPr><t xml:space=\"preserve\">\xC3\xA1 </t></r>"
                                         "<rPh sb=\"0\" eb=\"1\"><t>FONETICA</t></rPh>",
                                         "<t>a\nb_x000D_</t>", "<t/>", "<t>x &amp; &lt;y&gt;</t>"});
  Importa(livro);
  EXPECT_EQ(Linhas(), std::vector<std::string>{"ol\xE1 |a\r\nb\r||ol\xE1 |x & <y>"});
}

TEST_F(LeitorXlsxTest, The1904SystemShiftsDateCellsOnly) {
  struct Caso {
    std::string workbookPr;
    std::string data;
  };
  const std::vector<Caso> casos = {
      {"", "2021-01-01"},
      {"date1904=\"0\"", "2021-01-01"},
      {"date1904=\"false\"", "2021-01-01"},
      {"date1904=\"1\"", "2025-01-02"},
      {"date1904=\"true\"", "2025-01-02"},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.workbookPr);
    // Only the first cell carries a date style. The unstyled 44197 stays a number, and the time
    // and elapsed cells ignore the date system. With date1904 on, 44197 + 1462 days is 2025-01-02.
    LivroTeste livro = LivroSimples(
        "<row><c s=\"1\"><v>44197</v></c><c><v>44197</v></c><c s=\"2\"><v>0.5</v></c><c s=\"3\"><v>1.5</v></c></row>");
    livro.estilos = Estilos({0, 164, 20, 46});
    livro.workbookPr = caso.workbookPr;
    Importa(livro);
    // Elapsed hours are a duration: the 1904 system does not add its 1462 days to them.
    EXPECT_EQ(Linhas(), std::vector<std::string>{caso.data + "|44197|12:00:00|36:0:0"});
  }
}

TEST_F(LeitorXlsxTest, MissingPartsGiveEmptyCellsOrAnEmptySheet) {
  // No shared-strings part: shared-string cells are empty, the rest is read.
  Importa(LivroSimples("<row><c t=\"s\"><v>0</v></c><c><v>2</v></c></row>"));
  EXPECT_EQ(Linhas(), std::vector<std::string>{"|2"});

  // No worksheet part: worksheet 0 is empty.
  LivroTeste semParte;
  // An empty xml makes MontaLivro list the relationship and the tab but leave the part out of the
  // zip.
  semParte.planilhas.push_back({"rId1", "Vazia", "worksheets/sheet1.xml", ""});
  TLeitorXlsx& leitor = Importa(semParte);
  ASSERT_EQ(leitor.QuantidadePlanilhas(), 1);
  EXPECT_EQ(leitor.Planilha(0).Nome(), "Vazia");
  EXPECT_EQ(leitor.Planilha(0).Linhas(), 0);

  // No worksheet at all.
  TLeitorXlsx& nenhuma = Importa(LivroTeste{});
  EXPECT_EQ(nenhuma.QuantidadePlanilhas(), 0);
  EXPECT_EQ(GetValueXLSX(0, 0, nenhuma), "");
}

TEST_F(LeitorXlsxTest, GetValueXlsxBeyondTheRowOrTheSheetIsEmpty) {
  TLeitorXlsx& leitor = Importa(LivroSimples("<row><c><v>1</v></c><c><v>2</v></c><c><v>3</v></c></row>"));
  // Column 2 of row 0 is the third cell. Column 7, row 9 and column -1 lie outside the data and
  // read as empty.
  EXPECT_EQ(GetValueXLSX(2, 0, leitor), "3");
  EXPECT_EQ(GetValueXLSX(7, 0, leitor), "");
  EXPECT_EQ(GetValueXLSX(0, 9, leitor), "");
  EXPECT_EQ(GetValueXLSX(-1, 0, leitor), "");
  // A row beyond the end reads as an empty row and adds none.
  const TXlsxWorkSheet& planilha = leitor.Planilha(0);
  EXPECT_EQ(planilha.Linha(4).Quantidade(), 0);
  EXPECT_EQ(planilha.Linhas(), 1);
  EXPECT_EQ(GetValueXLSX(0, 0, leitor), "1");
}

TEST_F(LeitorXlsxTest, NamesVisibilityAndDefaultFormatsOfTheWorksheets) {
  LivroTeste livro;
  // The name is decoded twice: the XML entity &amp; becomes "&" and the _x0021_ escape becomes
  // "!".
  livro.planilhas.push_back({"rId1", "Dados &amp; Notas_x0021_", "worksheets/sheet1.xml", Worksheet("")});
  // The quote closes the name attribute in the generated sheet element, so this tab carries
  // state="hidden". The first tab has no state and reports "visible".
  livro.planilhas.push_back({"rId2", "Oculta\" state=\"hidden", "worksheets/sheet2.xml", Worksheet("")});
  // Set before Importa creates the reader; the worksheets report it, while the time format keeps
  // the fixture's default.
  XlsxDateFormat = "dd/mm/yy";
  TLeitorXlsx& leitor = Importa(livro);
  EXPECT_EQ(leitor.Planilha(0).Nome(), "Dados & Notas!");
  EXPECT_EQ(leitor.Planilha(0).Estado(), "visible");
  EXPECT_EQ(leitor.Planilha(1).Nome(), "Oculta");
  EXPECT_EQ(leitor.Planilha(1).Estado(), "hidden");
  EXPECT_EQ(leitor.Planilha(0).FormatoData(), "dd/mm/yy");
  EXPECT_EQ(leitor.Planilha(0).FormatoHora(), "hh:mm:ss");
}

TEST_F(LeitorXlsxTest, CreationFailsWhileADefaultFormatIsEmpty) {
  XlsxDateFormat.clear();
  // Each EXPECT_THROW constructs a temporary reader; only the empty global differs between the
  // checks.
  EXPECT_THROW(TLeitorXlsx(), std::runtime_error);
  XlsxDateFormat = "dd/mmm/yyyy";
  XlsxTimeFormat.clear();
  EXPECT_THROW(TLeitorXlsx(), std::runtime_error);
  XlsxTimeFormat = "hh:mm:ss";
  EXPECT_NO_THROW(TLeitorXlsx());
}

TEST_F(LeitorXlsxTest, BrokenWorkbooksFailWithTheirOwnText) {
  // Nested entities: c expands to 8 b, each b to 7 a, each a to 10 characters, so 10*7*8 = 560
  // characters. The import must still fail with text naming an entity.
  const std::string bomba =
      "<?xml version=\"1.0\"?><!DOCTYPE worksheet [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;\">"
      "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;\">]><worksheet xmlns=\"" + kNsPlanilha +
      "\"><sheetData><row><c t=\"inlineStr\"><is><t>&c;</t></is></c></row></sheetData></worksheet>";
  // An entity declared as SYSTEM, pointing at a local file, must also make the import fail with
  // text naming an entity.
  const std::string externa = "<?xml version=\"1.0\"?><!DOCTYPE worksheet [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"
                              "<worksheet xmlns=\"" + kNsPlanilha +
                              "\"><sheetData><row><c t=\"inlineStr\"><is><t>&x;</t></is></c></row></sheetData></worksheet>";
  struct Caso {
    const char* descricao;
    LivroTeste livro;
    std::vector<std::string> trechos;
  };
  std::vector<Caso> casos;
  casos.push_back({"malformed worksheet", LivroSimples("<row><c><v>1</c></row>"),
                   {"xl/worksheets/sheet1.xml", "mismatched tag", "linha 1"}});
  LivroTeste comBomba;
  comBomba.planilhas.push_back({"rId1", "P", "worksheets/sheet1.xml", bomba});
  casos.push_back({"entity expansion", comBomba, {"entidade"}});
  LivroTeste comExterna;
  comExterna.planilhas.push_back({"rId1", "P", "worksheets/sheet1.xml", externa});
  casos.push_back({"external entity", comExterna, {"entidade"}});
  LivroTeste semWorkbook = LivroSimples("");
  semWorkbook.workbook = "<?xml version=\"1.0\"?><other xmlns=\"" + kNsPlanilha + "\"/>";
  casos.push_back({"no workbook element", semWorkbook, {"workbook"}});
  LivroTeste outroNamespace = LivroSimples("");
  outroNamespace.workbook = "<?xml version=\"1.0\"?><workbook xmlns=\"urn:outro\"/>";
  casos.push_back({"workbook element of another namespace", outroNamespace, {"workbook"}});
  LivroTeste workbookVazio = LivroSimples("");
  workbookVazio.workbook = " ";
  casos.push_back({"empty workbook part", workbookVazio, {"xl/workbook.xml", "no element found"}});
  LivroTeste estilosQuebrados = LivroSimples("");
  estilosQuebrados.estilos = "<styleSheet><cellXfs>";
  casos.push_back({"malformed styles", estilosQuebrados, {"xl/styles.xml"}});
  LivroTeste compartilhadosQuebrados = LivroSimples("");
  compartilhadosQuebrados.compartilhados = "<sst><si><t>a</si></sst>";
  casos.push_back({"malformed shared strings", compartilhadosQuebrados, {"xl/sharedStrings.xml"}});
  // 1048576 is the last row a worksheet may hold; one past it must fail with text mentioning the
  // limits.
  casos.push_back({"row beyond the last row of Excel", LivroSimples("<row r=\"1048577\"/>"), {"limites"}});

  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.descricao);
    const std::string falha = FalhaDe(caso.livro);
    ASSERT_FALSE(falha.empty());
    // Every fragment must appear in the failure text; the full text is printed when one is
    // missing.
    for (const auto& trecho : caso.trechos) EXPECT_NE(falha.find(trecho), std::string::npos) << falha;
  }
}

TEST_F(LeitorXlsxTest, LayoutAfterSheetDataIsNotRead) {
  // Broken XML after sheetData does not matter: the reading ends there.
  LivroTeste livro;
  // The content after sheetData is malformed XML, yet the import succeeds and row 1 is read.
  livro.planilhas.push_back({"rId1", "P", "worksheets/sheet1.xml",
                             Worksheet("<row><c><v>1</v></c></row>", "<mergeCells><oops></mergeCells>")});
  Importa(livro);
  EXPECT_EQ(Linhas(), std::vector<std::string>{"1"});
}

TEST_F(LeitorXlsxTest, ReadsPrefixedAndStrictWorkbooks) {
  LivroTeste livro;
  livro.planilhas.push_back(
      {"rId1", "P", "worksheets/sheet1.xml",
       "<x:worksheet xmlns:x=\"http://purl.oclc.org/ooxml/spreadsheetml/main\"><x:sheetData><x:row r=\"2\">"
       "<x:c r=\"B2\" t=\"inlineStr\"><x:is><x:t>estrito</x:t></x:is></x:c></x:row></x:sheetData></x:worksheet>"});
  // Strict namespaces with an x prefix: the workbook element, date1904 and the r:id relationship
  // must all be recognised under them.
  livro.workbook = "<x:workbook xmlns:x=\"http://purl.oclc.org/ooxml/spreadsheetml/main\" "
                   "xmlns:r=\"http://purl.oclc.org/ooxml/officeDocument/relationships\"><x:workbookPr date1904=\"1\"/>"
                   "<x:sheets><x:sheet name=\"Estrita\" sheetId=\"1\" r:id=\"rId1\"/></x:sheets></x:workbook>";
  TLeitorXlsx& leitor = Importa(livro);
  EXPECT_TRUE(leitor.Data1904());
  EXPECT_EQ(leitor.Planilha(0).Nome(), "Estrita");
  // The only cell is B2, so the first row is empty and the second starts with an empty column A.
  EXPECT_EQ(Linhas(), (std::vector<std::string>{"", "|estrito"}));
}

TEST_F(LeitorXlsxTest, ProgressReachesTheSizeOfTheWorksheetPart) {
  std::string linhas;
  // 5000 rows make the worksheet part large enough to report progress more than once.
  for (int i = 1; i <= 5000; ++i) linhas += "<row r=\"" + std::to_string(i) + "\"><c><v>" + std::to_string(i) + "</v></c></row>";
  const std::string worksheet = Worksheet(linhas);
  const std::string bytes = MontaLivro(LivroSimples(linhas));
  TLeitorXlsx leitor;
  std::vector<ProgressoXlsx> chamadas;
  // The callback receives the reader that is importing and a ProgressoXlsx with bytes read and
  // total.
  leitor.SetProgresso([&](const TLeitorXlsx& quem, const ProgressoXlsx& progresso) {
    EXPECT_EQ(&quem, &leitor);
    chamadas.push_back(progresso);
  });
  leitor.Importa(FonteDeMemoria(bytes.data(), bytes.size()));
  ASSERT_GE(chamadas.size(), 2u);
  // Each call must report strictly more bytes read than the call before it.
  for (std::size_t i = 1; i < chamadas.size(); ++i) EXPECT_GT(chamadas[i].lidos, chamadas[i - 1].lidos);
  // Progress is measured over the uncompressed worksheet part alone, so the last call reports
  // exactly its size, not the size of the zip.
  EXPECT_EQ(chamadas.back().lidos, worksheet.size());
  EXPECT_EQ(chamadas.back().total, worksheet.size());
  EXPECT_EQ(GetValueXLSX(0, 4999, leitor), "5000");
}

}  // namespace
}  // namespace trelmo::xlsx
