// Workbooks written by independent programs (LibreOffice, gnumeric,
// python3-xlwt, SheetJS) read with the texts they hold. The fixtures and the
// script that made them are in tests/fixtures/xls.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "input/xls/livro_xls.h"
#include "input/xls/texto_celula_xls.h"

namespace trelmo::xls {
namespace {

// TRELMO_FIXTURES, when set, names the fixtures root. Otherwise the path is relative to the
// working directory, so the tests must then run from the project root.
std::filesystem::path Fixture(const std::string& nome) {
  const char* pasta = std::getenv("TRELMO_FIXTURES");
  return std::filesystem::path(pasta ? pasta : "tests/fixtures") / "xls" / nome;
}

// Zero-based row and column of a cell, with the text TextoDoValor must give for it.
struct Celula {
  int linha;
  int coluna;
  std::string texto;
};

// The workbook's file name, the row and column counts sheet 0 must report, and the cells to check.
struct Caso {
  std::string arquivo;
  int linhas;
  int colunas;
  std::vector<Celula> celulas;
};

// Row 0 to 4 of the sample of tests/fixtures/xls/amostra.fods.
std::vector<Celula> Amostra(const std::string& descricao, const std::string& acao, const std::string& abcdef,
                            const std::string& hora) {
  // The texts show the reader's output rules: decimal comma, dd/mm/yyyy dates, True/False and
  // error texts. Cells (5,0) and (11,3) are empty, and "fim" at (11,4) is what makes the sheet 12
  // rows by 5 columns.
  return {
      {0, 0, descricao}, {0, 1, acao}, {0, 2, "linha1\r\nlinha2"}, {0, 3, "tab\te \\ barra"}, {0, 4, ""},
      {1, 0, "1234,5"}, {1, 1, "-0,001"}, {1, 2, "42"}, {1, 3, "1,23456789012346E17"}, {1, 4, "0,1"},
      {2, 0, "25"}, {2, 1, "01/01/2021"}, {2, 2, "01/01/2021 13:45:30"}, {2, 3, hora}, {2, 4, "0,25"},
      {3, 0, "True"}, {3, 1, "False"}, {3, 2, "#DIV/0!"}, {3, 3, "#N/A"},
      {4, 0, abcdef}, {4, 1, "6"}, {4, 2, "308,625"},
      {5, 0, ""}, {11, 3, ""}, {11, 4, "fim"},
  };
}

std::vector<Celula> AmostraXlwt(const std::string& hora) {
  // "1E20" and the bare serial 44197 are how this writer's cells read back, unlike the LibreOffice
  // and gnumeric files.
  return {
      {0, 0, "Descri\xE7\xE3o"}, {0, 1, "A\xE7\xE3o \x80 \xFC"}, {0, 2, "linha1\r\nlinha2"},
      {1, 0, "1234,5"}, {1, 1, "-0,001"}, {1, 2, "42"}, {1, 3, "1E20"},
      {2, 0, "25"}, {2, 1, "01/01/2021"}, {2, 2, "01/01/2021 13:45:30"}, {2, 3, hora}, {2, 4, "44197"},
      {3, 0, "True"}, {3, 1, "False"}, {3, 2, "#DIV/0!"}, {3, 3, "#N/A"},
      {4, 0, std::string(8300, 'a') + [] {
         std::string s;
         for (int i = 0; i < 10; ++i) s += "\xE7\xE3o\x80";
         return s;
       }()},
      {11, 4, "fim"},
  };
}

// comFormatos says whether date, time and percent cells keep their number format. acentos says
// whether non-ASCII letters survive or come back as '_'.
std::vector<Celula> AmostraSheetJs(bool comFormatos, bool acentos) {
  return {
      {0, 0, acentos ? "Descri\xE7\xE3o" : "Descri__o"},  // the BIFF2-BIFF5 writer puts "_" for non-ASCII
      {0, 1, acentos ? "A\xE7\xE3o \xFC" : "A__o _"},
      {0, 2, "linha1\r\nlinha2"},
      {1, 0, "1234,5"}, {1, 1, "-0,001"}, {1, 2, "42"}, {1, 3, "65535"},
      // Its BIFF2-BIFF4 writer keeps no number formats.
      {2, 0, comFormatos ? "25" : "0,25"},
      {2, 1, comFormatos ? "01/01/2021" : "44197"},
      {2, 2, comFormatos ? "01/01/2021 13:45:30" : "44197,5732638889"},
      {2, 3, comFormatos ? "08:30:00" : "0,354166666666667"},
      {3, 0, "True"}, {3, 1, "False"}, {3, 2, "#DIV/0!"}, {3, 3, "#N/A"},
      {4, 0, acentos ? "abcd\xE9" "f" : "abcd_f"}, {4, 1, "6"},
      {11, 4, "fim"},
  };
}

TEST(FixturesXls, EveryWriterReadsWithTheRightTexts) {
  // Code-page bytes, since that is the form every text in the core takes.
  const std::string acentos = "Descri\xE7\xE3o";
  const std::string acao = "A\xE7\xE3o \x80 \xFC";
  // The "abcd\xE9" "f" split stops f from joining the hex escape. The BIFF7 gnumeric file reads
  // back without accents, and the 1904 files show the time cell with its 1904 date.
  const Caso casos[] = {
      {"lo97_amostra.xls", 12, 5, Amostra(acentos, acao, "abcd\xE9" "f", "08:30:00")},
      {"lo97_1904.xls", 12, 5, Amostra(acentos, acao, "abcd\xE9" "f", "01/01/1904 08:30:00")},
      {"gnumeric_biff8.xls", 12, 5, Amostra(acentos, acao, "abcd\xE9" "f", "08:30:00")},
      {"gnumeric_biff7.xls", 12, 5, Amostra("Descricao", "Acao", "abcdef", "08:30:00")},
      {"xlwt.xls", 12, 5, AmostraXlwt("08:30:00")},
      {"xlwt_1904.xls", 12, 5, AmostraXlwt("01/01/1904 08:30:00")},
      {"sheetjs_biff2.xls", 12, 5, AmostraSheetJs(false, false)},
      {"sheetjs_biff3.xls", 12, 5, AmostraSheetJs(false, false)},
      {"sheetjs_biff4.xls", 12, 5, AmostraSheetJs(false, false)},
      {"sheetjs_biff5.xls", 12, 5, AmostraSheetJs(true, false)},
      {"sheetjs_biff8.xls", 12, 5, AmostraSheetJs(true, true)},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.arquivo);
    auto livro = LeLivroXls(Fixture(caso.arquivo));
    // Only sheet 0 is checked here; later sheets are covered by the next test.
    const auto& celulas = livro.Planilha(0).celulas;
    EXPECT_EQ(celulas.Linhas(), caso.linhas);
    EXPECT_EQ(celulas.Colunas(), caso.colunas);
    for (const auto& celula : caso.celulas) {
      // Valor of any listed position, including empty ones, must give the expected text, and an
      // empty cell reads as "".
      EXPECT_EQ(TextoDoValor(livro, celulas.Valor(celula.linha, celula.coluna)), celula.texto)
          << "row " << celula.linha << " column " << celula.coluna;
    }
  }
}

TEST(FixturesXls, LaterSheetsKeepTheirNamesAndCells) {
  for (const char* arquivo : {"lo97_amostra.xls", "gnumeric_biff8.xls", "xlwt.xls"}) {
    SCOPED_TRACE(arquivo);
    auto livro = LeLivroXls(Fixture(arquivo));
    // ASSERT so Planilha(1) is never called on a workbook with a single sheet.
    ASSERT_GE(livro.Planilhas().size(), 2u);
    EXPECT_EQ(livro.Planilha(0).nome, "Dados");
    EXPECT_EQ(livro.Planilha(1).nome, "Segunda");
    EXPECT_EQ(TextoDoValor(livro, livro.Planilha(1).celulas.Valor(0, 0)), "outra planilha");
  }
}

TEST(FixturesXls, PasswordProtectedWorkbookOfLibreOffice) {
  try {
    LeLivroXls(Fixture("lo97_senha.xls"));
    // FAIL() returns from the test, so it runs only when LeLivroXls did not throw.
    FAIL() << "no failure";
  } catch (const std::runtime_error& falha) {
    // The message must match exactly.
    EXPECT_STREQ(falha.what(), "Could not read the password protected file");
  }
}

}  // namespace
}  // namespace trelmo::xls
