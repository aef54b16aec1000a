// Workbooks written by independent programs, read through the preview grid
// that trelmo-cli and the main window use.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "core/xls/montador_xls.h"
#include "core/xlsx/livro_teste.h"
#include "input/abre_planilha.h"
#include "input/xlsx/grade_xlsx.h"
#include "input/xlsx/leitor_xlsx.h"
#include "support/pasta_temporaria.h"

namespace trelmo::xlsx {
namespace {

std::filesystem::path Fixture(const std::string& nome) {
  const char* pasta = std::getenv("TRELMO_FIXTURES");
  // Without TRELMO_FIXTURES the path is relative, so it resolves only when the tests run from the
  // directory holding tests/fixtures.
  return std::filesystem::path(pasta ? pasta : "tests/fixtures") / "xlsx" / nome;
}

// The whole extent is read cell by cell, so empty cells inside it come back as empty strings and
// trailing blanks count in the comparison.
std::vector<std::vector<std::string>> LeGrade(const std::filesystem::path& arquivo) {
  const auto grade = AbrePrimeiraPlanilha(arquivo);
  std::vector<std::vector<std::string>> linhas;
  for (int l = 0; l < grade->Linhas(); ++l) {
    std::vector<std::string> linha;
    for (int c = 0; c < grade->Colunas(); ++c) linha.push_back(grade->TextoCelula(l, c));
    linhas.push_back(linha);
  }
  return linhas;
}

using Grade = std::vector<std::vector<std::string>>;

// What every writer was given: the same cells, as the reader must show them.
const std::vector<std::string> kVazia(6, "");

TEST(FixturesXlsx, EveryWriterReadsAsTheCellsWereWritten) {
  // Each shared row has six entries, the grid width these workbooks give, and the CR LF inside the
  // second title must come through unchanged.
  const std::vector<std::string> titulos = {"Texto", "ol\xE1\r\nmundo", "\x80 ?", "", "", ""};
  // The _1904 files expect these same texts, so the reader must apply each workbook's own date
  // system before formatting.
  const std::vector<std::string> datas = {"2021-01-01", "12:00:00", "36:0:0", "2021-01-01 06:00:00", "0.15", ""};
  const std::vector<std::string> lacuna = {"", "ap\xF3s lacuna", "", "", "", "42"};
  struct Caso {
    const char* arquivo;
    Grade esperado;
  };
  // The LibreOffice file is expected five columns wide with its own layout, so its rows are
  // spelled out instead of reusing the shared ones.
  const std::vector<Caso> casos = {
      // openpyxl keeps no cached value of a formula: its cell is empty.
      {"openpyxl.xlsx", {titulos, {"1234.5", "1", "0", "", "", ""}, datas, kVazia, lacuna}},
      {"openpyxl_1904.xlsx", {titulos, {"1234.5", "1", "0", "", "", ""}, datas, kVazia, lacuna}},
      // The tab of rId2 comes first, but worksheet 0 is still rId1.
      {"abas_reordenadas.xlsx", {titulos, {"1234.5", "1", "0", "", "", ""}, datas, kVazia, lacuna}},
      // gnumeric computes the formula and writes inline strings, date1904="1".
      {"gnumeric_1904.xlsx", {titulos, {"1234.5", "1", "0", "2", "", ""}, datas, kVazia, lacuna}},
      // SheetJS: shared strings used twice, date1904="true", an error cell.
      {"npm_xlsx.xlsx",
       {{"Texto", "ol\xE1\r\nmundo", "Texto", "", "", ""}, {"1234.5", "1", "0", "2", "", ""}, datas, kVazia, lacuna}},
      // LibreOffice: rich-text runs, a #DIV/0! formula, date1904="true".
      {"libreoffice_1904.xlsx",
       {{"negrito", "ol\xE1\r\nmundo", "1", "", "5"},
        {"2021-01-01", "36:0:0", "", "", "1234.5"},
        {"", "", "", "", ""},
        {"", "", "", "", ""},
        {"", "ap\xF3s lacuna", "", "", ""}}},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.arquivo);
    EXPECT_EQ(LeGrade(Fixture(caso.arquivo)), caso.esperado);
  }
}

// Written part by part by gera_celulas_fora_de_lugar.py: every cell lands in
// the column its reference names; rows and columns reach only cells with text.
TEST(FixturesXlsx, CellsLandWhereTheirReferencesPoint) {
  // Row 1 holds T plus each letter from A to M, and rows 2 to 10 hold n * 100 plus the column
  // index, so C5 is 502.
  const std::string colunas = "ABCDEFGHIJKLM";
  Grade repetidas;
  std::vector<std::string> titulos;
  for (const char c : colunas) titulos.push_back(std::string("T") + c);
  repetidas.push_back(titulos);
  for (int n = 2; n <= 10; ++n) {
    std::vector<std::string> linha;
    for (int i = 0; i < 13; ++i) linha.push_back(std::to_string(n * 100 + i));
    repetidas.push_back(linha);
  }
  repetidas[8][5] = "9999";  // F9 named again in the second element of row 9
  repetidas[9][1] = "1111";  // B10 named twice: the later value
  std::vector<std::string> zero(13, "");
  zero[0] = "zero";
  zero[12] = "fim";
  repetidas.push_back(zero);  // the row numbered 0 follows row 10
  struct Caso {
    const char* arquivo;
    Grade esperado;
  };
  // The second file must come out two by two, so formatting that reaches column XFD does not widen
  // the grid.
  const std::vector<Caso> casos = {
      {"linhas_repetidas.xlsx", repetidas},
      {"formato_ate_xfd.xlsx", {{"Nome", "Valor"}, {"Ana", "10"}}},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.arquivo);
    EXPECT_EQ(LeGrade(Fixture(caso.arquivo)), caso.esperado);
  }
}

class GradeXlsxTest : public ::testing::Test {
 protected:
  std::filesystem::path Grava(const std::string& nome, const std::string& bytes) {
    const auto arquivo = temp_.caminho() / nome;
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before its path is returned.
    std::ofstream(arquivo, std::ios::binary) << bytes;
    return arquivo;
  }
  PastaTemporaria temp_;
};

TEST_F(GradeXlsxTest, ASheetWithoutCellsIsEmptyWhateverRowsItNames) {
  // No rows, numbered empty rows, and rows with no number holding an unknown element must each
  // give zero rows; every case overwrites vazia.xlsx.
  for (const std::string linhas : {"", "<row r=\"1\"/><row r=\"3\"/>", "<row/><row><x/></row>"}) {
    SCOPED_TRACE(linhas);
    const auto grade = AbrePrimeiraPlanilha(Grava("vazia.xlsx", teste::MontaLivro(teste::LivroSimples(linhas))));
    EXPECT_EQ(grade->Linhas(), 0);
  }
}

TEST_F(GradeXlsxTest, ExtensionInAnyCaseAndFailuresWithTheirText) {
  const std::string bytes = teste::MontaLivro(teste::LivroSimples("<row><c><v>1</v></c></row>"));
  // The mixed-case extension still opens as .xlsx.
  EXPECT_EQ(LeGrade(Grava("caixa.XlSx", bytes)), (Grade{{"1"}}));
  try {
    AbrePrimeiraPlanilha(Grava("texto.xlsx", "isto n\xE3o \xE9 um zip de verdade, s\xF3 texto."));
    // FAIL ends the test if plain text opens; otherwise the message must mention ZIP.
    FAIL() << "leu um arquivo que n\xE3o \xE9 ZIP";
  } catch (const std::runtime_error& falha) {
    EXPECT_NE(std::string(falha.what()).find("ZIP"), std::string::npos) << falha.what();
  }
  // A missing path also throws runtime_error, here through AbreGradeXlsx itself.
  EXPECT_THROW(AbreGradeXlsx(Fixture("nao_existe.xlsx")), std::runtime_error);
}

// A workbook saved with a password is a compound file holding the encrypted
// package; any other compound file is no .xlsx.
TEST_F(GradeXlsxTest, APasswordProtectedWorkbookSaysSo) {
  const auto Bytes = [](const xls::teste::Bytes& b) { return std::string(b.begin(), b.end()); };
  // At 200 bytes info falls under Composto's 4096-byte split and goes to the mini stream, while
  // the 5000-byte package takes regular sectors, so both layouts are exercised.
  const xls::teste::Bytes info(200, 4);
  const xls::teste::Bytes pacote(5000, 7);
  struct Caso {
    const char* descricao;
    std::string bytes;
    std::string falha;
  };
  const std::vector<Caso> casos = {
      {"encrypted package", Bytes(xls::teste::Composto({{u"EncryptionInfo", info}, {u"EncryptedPackage", pacote}})),
       "O arquivo est\xE1 protegido por senha."},
      {"an .xls renamed", Bytes(xls::teste::Composto({{u"Workbook", pacote}})),
       "O arquivo n\xE3o \xE9 um arquivo .xlsx v\xE1lido (arquivo ZIP ileg\xEDvel)."},
  };
  // A file with EncryptionInfo and EncryptedPackage gets the password message, while one with only
  // a Workbook stream gets the unreadable-ZIP message, matched in full.
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.descricao);
    try {
      AbrePrimeiraPlanilha(Grava("senha.xlsx", caso.bytes));
      // ADD_FAILURE, unlike FAIL, lets the loop go on to the next case.
      ADD_FAILURE() << "no failure";
    } catch (const std::runtime_error& falha) {
      EXPECT_EQ(std::string(falha.what()), caso.falha);
    }
  }
}

// Rows of one cell each, numbered from 1, with their number as value.
std::string LinhasNumeradas(int quantidade) {
  // LinhasNumeradas(2) gives rows r="1" and r="2", holding A1 = 1 and A2 = 2.
  std::string linhas;
  for (int i = 1; i <= quantidade; ++i) {
    linhas += "<row r=\"" + std::to_string(i) + "\"><c r=\"A" + std::to_string(i) + "\"><v>" + std::to_string(i) +
              "</v></c></row>";
  }
  return linhas;
}

TEST_F(GradeXlsxTest, ProgressOfTheOpenGrowsToTheSizeOfTheWorksheetPart) {
  struct Caso {
    const char* descricao;
    int linhas;
    std::string depois;  // what follows sheetData, never read
    std::size_t minimoChamadas;
  };
  const std::vector<Caso> casos = {
      {"one small piece", 3, "<pageMargins/>", 1},
      {"many pieces", 8000, "<pageMargins/>", 3},
      {"layout after the cells", 10, "<mergeCells>" + std::string(200000, ' ') + "</mergeCells>", 1},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.descricao);
    teste::LivroTeste livro = teste::LivroSimples(LinhasNumeradas(caso.linhas));
    // The worksheet is rebuilt with content after sheetData, so the part is larger than its cells,
    // and progress must still end at its full size.
    livro.planilhas.front().xml = teste::Worksheet(LinhasNumeradas(caso.linhas), caso.depois);
    // Totals are compared with the byte size of the worksheet XML string.
    const std::uint64_t tamanhoParte = livro.planilhas.front().xml.size();
    std::vector<std::pair<std::uint64_t, std::uint64_t>> chamadas;
    Acompanhamento acompanhamento;
    acompanhamento.progresso = [&](std::uint64_t feito, std::uint64_t total) { chamadas.emplace_back(feito, total); };
    const auto grade = AbrePrimeiraPlanilha(Grava("progresso.xlsx", teste::MontaLivro(livro)), acompanhamento);
    // A part with 8000 rows must be reported in at least three steps, while a small part needs
    // only one.
    ASSERT_GE(chamadas.size(), caso.minimoChamadas);
    // Every call carries the same total, and feito never goes down.
    for (std::size_t i = 0; i < chamadas.size(); ++i) {
      EXPECT_EQ(chamadas[i].second, tamanhoParte) << i;
      if (i > 0) {
        EXPECT_GE(chamadas[i].first, chamadas[i - 1].first) << i;
      }
    }
    // The last report reaches the part size even when the 200000-byte tail is skipped.
    EXPECT_EQ(chamadas.back().first, tamanhoParte);
    EXPECT_EQ(grade->Linhas(), caso.linhas);
    EXPECT_EQ(grade->TextoCelula(caso.linhas - 1, 0), std::to_string(caso.linhas));
  }
}

TEST_F(GradeXlsxTest, AnInterruptedOpenStopsWithLeituraInterrompida) {
  teste::LivroTeste livro = teste::LivroSimples(LinhasNumeradas(8000));
  livro.compartilhados = teste::Compartilhados({"<t>um</t>"});
  const auto arquivo = Grava("interrompida.xlsx", teste::MontaLivro(livro));
  // Asked to stop at the first check (the shared strings), or after some of the worksheet.
  for (const int perguntasAtePedir : {1, 2, 3}) {
    SCOPED_TRACE(perguntasAtePedir);
    int perguntas = 0;
    std::uint64_t ultimoFeito = 0;
    Acompanhamento acompanhamento;
    acompanhamento.progresso = [&](std::uint64_t feito, std::uint64_t) { ultimoFeito = feito; };
    // The callback answers true on call number perguntasAtePedir; an exact count of calls shows
    // the reader stops at the first true.
    acompanhamento.interrompido = [&] { return ++perguntas >= perguntasAtePedir; };
    EXPECT_THROW(AbrePrimeiraPlanilha(arquivo, acompanhamento), LeituraInterrompida);
    EXPECT_EQ(perguntas, perguntasAtePedir);
    // Progress stays below the part size, so the sheet was not read to its end.
    EXPECT_LT(ultimoFeito, livro.planilhas.front().xml.size());
  }
  Acompanhamento nunca;
  nunca.interrompido = [] { return false; };
  // With interrompido always false the whole sheet is read, row 8000 included.
  EXPECT_EQ(AbrePrimeiraPlanilha(arquivo, nunca)->TextoCelula(7999, 0), "8000");
}

TEST_F(GradeXlsxTest, TheGridKeepsItsOwnDefaultFormatsAndLeavesTheGlobalOnesAlone) {
  // Opening must print the plain number 2 and leave these globals as they were set.
  XlsxDateFormat = "yyyy";
  XlsxTimeFormat = "hh";
  const auto arquivo = Grava("formatos.xlsx", teste::MontaLivro(teste::LivroSimples(LinhasNumeradas(2))));
  EXPECT_EQ(AbrePrimeiraPlanilha(arquivo)->TextoCelula(1, 0), "2");
  EXPECT_EQ(XlsxDateFormat, "yyyy");
  EXPECT_EQ(XlsxTimeFormat, "hh");

  // A reader built with explicit formats keeps them, while the default constructor takes the
  // current globals, here yyyy and hh.
  TLeitorXlsx proprio("dd/mm/yy", "h:mm");
  proprio.Importa(arquivo);
  EXPECT_EQ(proprio.Planilha(0).FormatoData(), "dd/mm/yy");
  EXPECT_EQ(proprio.Planilha(0).FormatoHora(), "h:mm");
  TLeitorXlsx global;
  global.Importa(arquivo);
  EXPECT_EQ(global.Planilha(0).FormatoData(), "yyyy");
  EXPECT_EQ(global.Planilha(0).FormatoHora(), "hh");
  // An empty date or time format is rejected at construction.
  EXPECT_THROW(TLeitorXlsx("", "h:mm"), std::runtime_error);
  EXPECT_THROW(TLeitorXlsx("dd/mm/yy", ""), std::runtime_error);
}

}  // namespace
}  // namespace trelmo::xlsx
