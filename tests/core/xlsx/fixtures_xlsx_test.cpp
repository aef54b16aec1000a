// Workbooks written by independent programs, read through the preview grid
// that trelmo-cli and the main window use.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/xlsx/livro_teste.h"
#include "input/abre_planilha.h"
#include "input/xlsx/grade_xlsx.h"
#include "support/pasta_temporaria.h"

namespace trelmo::xlsx {
namespace {

std::filesystem::path Fixture(const std::string& nome) {
  const char* pasta = std::getenv("TRELMO_FIXTURES");
  return std::filesystem::path(pasta ? pasta : "tests/fixtures") / "xlsx" / nome;
}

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
  const std::vector<std::string> titulos = {"Texto", "ol\xE1\r\nmundo", "\x80 ?", "", "", ""};
  const std::vector<std::string> datas = {"2021-01-01", "12:00:00", "36:0:0", "2021-01-01 06:00:00", "0.15", ""};
  const std::vector<std::string> lacuna = {"", "ap\xF3s lacuna", "", "", "", "42"};
  struct Caso {
    const char* arquivo;
    Grade esperado;
  };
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

class GradeXlsxTest : public ::testing::Test {
 protected:
  std::filesystem::path Grava(const std::string& nome, const std::string& bytes) {
    const auto arquivo = temp_.caminho() / nome;
    std::ofstream(arquivo, std::ios::binary) << bytes;
    return arquivo;
  }
  PastaTemporaria temp_;
};

TEST_F(GradeXlsxTest, ASheetWithoutCellsIsEmptyWhateverRowsItNames) {
  for (const std::string linhas : {"", "<row r=\"1\"/><row r=\"3\"/>", "<row/><row><x/></row>"}) {
    SCOPED_TRACE(linhas);
    const auto grade = AbrePrimeiraPlanilha(Grava("vazia.xlsx", teste::MontaLivro(teste::LivroSimples(linhas))));
    EXPECT_EQ(grade->Linhas(), 0);
  }
}

TEST_F(GradeXlsxTest, ExtensionInAnyCaseAndFailuresWithTheirText) {
  const std::string bytes = teste::MontaLivro(teste::LivroSimples("<row><c><v>1</v></c></row>"));
  EXPECT_EQ(LeGrade(Grava("caixa.XlSx", bytes)), (Grade{{"1"}}));
  try {
    AbrePrimeiraPlanilha(Grava("texto.xlsx", "isto n\xE3o \xE9 um zip de verdade, s\xF3 texto."));
    FAIL() << "leu um arquivo que n\xE3o \xE9 ZIP";
  } catch (const std::runtime_error& falha) {
    EXPECT_NE(std::string(falha.what()).find("ZIP"), std::string::npos) << falha.what();
  }
  EXPECT_THROW(AbreGradeXlsx(Fixture("nao_existe.xlsx")), std::runtime_error);
}

}  // namespace
}  // namespace trelmo::xlsx
