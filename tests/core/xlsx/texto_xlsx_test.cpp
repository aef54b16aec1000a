/*
 * Table-driven tests of the xlsx text helpers. Each test walks a list of input and expected pairs
 * through one function, and names the input on failure. The functions covered turn cell XML text
 * into single-byte text with CR LF breaks, read numbers, map reference letters to column indexes,
 * write numbers in the general format, classify format codes, and write date-time values.
 */
#include "input/xlsx/texto_xlsx.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "input/xlsx/formatos_xlsx.h"

namespace trelmo::xlsx {
namespace {

// Every expected output is single-byte text. A character with no single-byte code becomes exactly
// one question mark, and that includes a character above U+FFFF and a surrogate pair written as
// two escapes.
TEST(TextoDeXml, LineBreaksEscapesAndUnmappableCharacters) {
  struct Caso {
    std::string utf8;
    std::string esperado;
  };
  // An escape is decoded only in its full form: underscore, x, four hex digits of either case, and
  // a closing underscore. Anything short of that, such as _x0041, _xZZ41_ or a bare _x, is copied
  // unchanged.
  const std::vector<Caso> casos = {
      {"a\nb", "a\r\nb"},            // a lone LF
      {"a\rb", "a\r\nb"},            // a lone CR
      {"a\r\nb", "a\r\nb"},          // CR LF stays one break
      {"a\n\nb", "a\r\n\r\nb"},
      {"_x0041_", "A"},
      {"x_x000D__x000A_y", "x\r\ny"},  // escaped controls are not line breaks to fold
      {"_x005F_x0041_", "_x0041_"},    // an escaped underscore starts no escape
      {"_x00e9_", "\xE9"},             // lower-case hex digits
      {"_x0041", "_x0041"},            // unfinished escape stays as it is
      {"_xZZ41_", "_xZZ41_"},
      {"_x", "_x"},
      {"ol\xC3\xA1", "ol\xE1"},        // UTF-8 into Windows-1252
      {"\xE2\x82\xAC", "\x80"},        // the euro sign
      {"\xE4\xB8\xAD\xE6\x96\x87", "??"},  // one "?" per character
      {"\xF0\x9F\x98\x80!", "?!"},     // a character above U+FFFF is one character
      {"_xD83D__xDE00_!", "?!"},       // so is a surrogate pair of escapes
      {"_xD83D_x", "?x"},              // a lone surrogate
      {"_x20AC_", "\x80"},
  };
  for (const auto& caso : casos) {
    // Adds the input to any failure message, so the failing row can be found among the cases.
    SCOPED_TRACE(caso.utf8);
    EXPECT_EQ(TextoDeXml(caso.utf8), caso.esperado);
  }
}

// The decimal separator may be either a point or a comma. Surrounding blanks and a leading plus
// are accepted. Error codes, empty text, inf, nan, an overflowing 1e999, hex, a second point and
// TRUE all give nullopt instead of a value.
TEST(LeNumeroXlsx, ReadsDecimalPointOrCommaAndRefusesErrorValues) {
  struct Caso {
    std::string texto;
    std::optional<double> esperado;
  };
  const std::vector<Caso> casos = {
      {"1234.5", 1234.5}, {"1234,5", 1234.5}, {"-0.25", -0.25}, {"1E3", 1000.0}, {"2.5e-3", 0.0025},
      {" 7 ", 7.0},       {"+3", 3.0},        {"#N/A", std::nullopt},            {"#DIV/0!", std::nullopt},
      {"", std::nullopt}, {"inf", std::nullopt}, {"nan", std::nullopt},          {"1e999", std::nullopt},
      {"0x10", std::nullopt}, {"1.2.3", std::nullopt}, {"TRUE", std::nullopt},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.texto);
    EXPECT_EQ(LeNumeroXlsx(caso.texto), caso.esperado);
  }
}

// Columns are zero-based. Each letter's 1-based value is added to 26 times the running total, and
// one is taken off at the end: XFD is 24*676 + 6*26 + 4 - 1 = 16383. Only letters before a digit
// or colon count. Case and $ signs don't matter, and no letters or more than three give nullopt.
TEST(ColunaDaReferencia, LettersInBase26UpToThreeLetters) {
  struct Caso {
    std::string referencia;
    std::optional<int> esperado;
  };
  const std::vector<Caso> casos = {
      {"A1", 0},    {"D1", 3},          {"Z9", 25},          {"AA1", 26},          {"AZ3", 51},
      {"XFD1", 16383},                   {"ZZZ1", 18277},     {"c3", 2},            {"B2:D4", 1},
      {"$C$7", 2},  {"12", std::nullopt}, {"", std::nullopt}, {"ABCD1", std::nullopt}, {":A1", std::nullopt},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.referencia);
    EXPECT_EQ(ColunaDaReferencia(caso.referencia), caso.esperado);
  }
}

// At most fifteen significant digits are kept, so 0.1 + 0.2 prints as 0.3 and 1/3 as fifteen
// threes. Negative zero prints as 0. From 1e15 upward, and at 1e-5, the result uses an E exponent
// with no plus sign and no padded zeros.
TEST(AcrescentaNumeroGeral, FifteenDigitsWithADecimalPoint) {
  struct Caso {
    double numero;
    std::string esperado;
  };
  const std::vector<Caso> casos = {
      {1234.5, "1234.5"}, {0, "0"}, {-0.0, "0"}, {42, "42"}, {-7, "-7"}, {0.1 + 0.2, "0.3"},
      {0.15, "0.15"}, {123456789012345.0, "123456789012345"}, {1e15, "1E15"}, {0.00001, "1E-5"},
      {1.0 / 3, "0.333333333333333"}, {-1234567.125, "-1234567.125"},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.esperado);
    // The string starts non-empty to show the number is appended after existing text, not written
    // over it.
    std::string texto = "x";
    AcrescentaNumeroGeral(caso.numero, texto);
    EXPECT_EQ(texto, "x" + caso.esperado);
  }
}

// Only the section before the first semicolon decides the kind. A date-time needs real date or
// time parts: mm:ss, yyyy or dd on their own stay Numero. A [$-409] locale prefix or upper-case
// letters still give DataHora. A quoted currency or a [$EUR] tag gives Moeda.
TEST(TipoDoFormato, KindOfCellOfAFormatCode) {
  struct Caso {
    std::string codigo;
    TipoNumero esperado;
  };
  const std::vector<Caso> casos = {
      {"", TipoNumero::Numero},
      {"General", TipoNumero::Numero},
      {"@", TipoNumero::Numero},
      {"0.00", TipoNumero::Numero},
      {"dd/mm/yyyy", TipoNumero::DataHora},
      {"d-mmm-yy", TipoNumero::DataHora},
      {"mmm-yy", TipoNumero::DataHora},
      {"h:mm", TipoNumero::DataHora},
      {"[h]:mm:ss", TipoNumero::DataHora},
      {"h:mm AM/PM", TipoNumero::DataHora},
      {"[$-409]dd/mm/yyyy", TipoNumero::DataHora},
      {"YYYY-MM-DD", TipoNumero::DataHora},
      {"mm:ss", TipoNumero::Numero},
      {"mmss.0", TipoNumero::Numero},
      {"yyyy", TipoNumero::Numero},
      {"dd", TipoNumero::Numero},
      {"0%", TipoNumero::Percentual},
      {"0.00%;-0.00%", TipoNumero::Percentual},
      {"# ?/?", TipoNumero::Fracao},
      {"0.00E+00", TipoNumero::Cientifico},
      {"#,##0.00 \"R$\"", TipoNumero::Moeda},
      {"#,##0 [$EUR]", TipoNumero::Moeda},
      {"#,##0 ;[Red](#,##0)", TipoNumero::Numero},  // only the first section counts
      {"0;dd/mm/yyyy", TipoNumero::Numero},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.codigo);
    EXPECT_EQ(TipoDoFormato(caso.codigo), caso.esperado);
  }
}

// The output order is fixed whatever the code's own order: dates as year-month-day, times as
// hh:mm:ss, a space between them. Day 1 is 1899-12-31, so 44197 is 2021-01-01. The fraction is the
// time of day, so 0.75 gives 18:00:00 even with AM/PM. Elapsed [h] codes turn whole days into
// hours without padding, so 1.5 gives 36:0:0, yet zero prints padded.
TEST(AcrescentaDataHora, DateTimeTextsOfFormatCodesAndValues) {
  struct Caso {
    std::string codigo;
    double valor;
    std::string esperado;
  };
  const std::vector<Caso> casos = {
      {"dd/mm/yyyy", 44197, "2021-01-01"},
      {"dd/mm/yyyy", 44197.75, "2021-01-01"},
      {"dd/mm/yyyy", 0, "0000-00-00"},
      {"h:mm", 0.5, "12:00:00"},
      {"h:mm:ss", 0.000011574074, "00:00:01"},
      {"hh:mm", 0, "00:00:00"},
      {"[h]:mm:ss", 1.5, "36:0:0"},
      {"[h]:mm:ss", 0.5 + 1.0 / 1440 * 5 + 7.0 / 86400, "12:5:7"},
      {"[h]:mm", 2.25, "54:0:0"},
      {"[h]:mm:ss", 0, "00:00:00"},
      {"dd/mm/yyyy hh:mm", 0, "0000-00-00 00:00:00"},
      {"dd/mm/yyyy hh:mm", 44197.5, "2021-01-01 12:00:00"},
      {"yyyy-mm-dd\\ hh:mm:ss", 1, "1899-12-31 00:00:00"},
      {"[$-F800]dddd, mmmm dd, yyyy", 44197, "2021-01-01"},
      {"mmm-yy", 44197, "2021-01-01"},
      {"h:mm AM/PM", 0.75, "18:00:00"},
      {"dd/mm/yyyy;@", 45000, "2023-03-15"},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.codigo + " " + std::to_string(caso.valor));
    // The code must first classify as a date-time. FormaDoFormato then decides whether a date, a
    // time, both, or elapsed hours are written.
    ASSERT_EQ(TipoDoFormato(caso.codigo), TipoNumero::DataHora);
    std::string texto;
    AcrescentaDataHora(caso.valor, FormaDoFormato(caso.codigo), texto);
    EXPECT_EQ(texto, caso.esperado);
  }
}

// Built-in format numbers map to codes the classifiers accept: 14 a date, 22 date and time, 21 a
// time, 46 elapsed hours, 45 a plain number, 13 a fraction. Numbers with no built-in code, like 5
// and 164, give nothing.
TEST(CodigoEmbutido, SystemDateCodesAreDatesAndElapsedTimeCountsDays) {
  ASSERT_TRUE(CodigoEmbutido(14));
  EXPECT_EQ(FormaDoFormato(*CodigoEmbutido(14)), FormaDataHora::Data);
  EXPECT_EQ(FormaDoFormato(*CodigoEmbutido(22)), FormaDataHora::DataEHora);
  EXPECT_EQ(FormaDoFormato(*CodigoEmbutido(46)), FormaDataHora::HorasCorridas);
  EXPECT_EQ(FormaDoFormato(*CodigoEmbutido(21)), FormaDataHora::Hora);
  EXPECT_EQ(TipoDoFormato(*CodigoEmbutido(45)), TipoNumero::Numero);
  EXPECT_EQ(TipoDoFormato(*CodigoEmbutido(13)), TipoNumero::Fracao);
  EXPECT_FALSE(CodigoEmbutido(5));
  EXPECT_FALSE(CodigoEmbutido(164));
}

}  // namespace
}  // namespace trelmo::xlsx
