/*
 * Table and randomized tests for the number parsing and printing of text/numeros.h. The printers
 * write a comma before decimals, FormataContagem and FormataValor group thousands with points, and
 * every printer writes non-finite values as words. Several tests tie two functions together:
 * FormataGeral's output must be read back by LeReal, EmDuasCasas must agree with ArredondaDecimal
 * plus FormataDuasCasas, and DigitosProprios must agree with Arredonda.
 */
#include "text/numeros.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace trelmo {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// LeInteiro accepts an optional sign followed by digits only, with nothing around them. A value
// outside the int32 range gives nullopt rather than wrapping.
TEST(LeInteiro, ReadsSignedDecimalDigitsWithin32Bits) {
  struct Caso {
    std::string texto;
    std::optional<std::int32_t> esperado;
  };
  const std::vector<Caso> casos = {
      {"0", 0},
      {"42", 42},
      {"+7", 7},
      {"-42", -42},
      {"007", 7},
      {"-0", 0},
      {"2147483647", 2147483647},
      {"-2147483648", std::numeric_limits<std::int32_t>::min()},
      {"+2147483647", 2147483647},
      // just past the 32-bit limits
      {"2147483648", std::nullopt},
      {"-2147483649", std::nullopt},
      {"99999999999999999999999", std::nullopt},
      // only a sign and digits, nothing around them
      {"", std::nullopt},
      {"+", std::nullopt},
      {"-", std::nullopt},
      {" 1", std::nullopt},
      {"1 ", std::nullopt},
      {"+-1", std::nullopt},
      {"0x1A", std::nullopt},
      {"1A", std::nullopt},
      {"1,0", std::nullopt},
      {"1.000", std::nullopt},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE("texto: \"" + caso.texto + "\"");
    EXPECT_EQ(LeInteiro(caso.texto), caso.esperado);
    // IsInteger must hold exactly when LeInteiro yields a value.
    EXPECT_EQ(IsInteger(caso.texto), caso.esperado.has_value());
  }
}

// DigitosSemZeros strips leading zeros, keeping one for zero. It refuses empty text, any non-digit
// and more significant digits than the limit, e.g. ten digits against a limit of 9.
TEST(DigitosSemZeros, DigitsAsTheirNumberPrintsThemWithinALimit) {
  struct Caso {
    std::string texto;
    std::size_t significativos;
    std::optional<std::string> esperado;
  };
  const std::vector<Caso> casos = {
      {"0012", 9, "12"},
      {"0", 9, "0"},
      {"000", 9, "0"},
      {"123456789", 9, "123456789"},
      {"00000000000123456789", 9, "123456789"},
      {"1234567890", 9, std::nullopt},
      {"1234567890", 15, "1234567890"},
      {"", 9, std::nullopt},
      {"-12", 9, std::nullopt},
      {"1 2", 9, std::nullopt},
      {"12a", 9, std::nullopt},
  };
  for (const Caso& caso : casos) {
    const std::optional<std::string_view> digitos = DigitosSemZeros(caso.texto, caso.significativos);
    // The result is a view into caso.texto, copied to a string for the comparison.
    EXPECT_EQ(digitos ? std::optional<std::string>(*digitos) : std::nullopt, caso.esperado) << caso.texto;
  }
}

// LeReal allows blanks around the number, a comma, empty integer or decimal parts and an e or E
// exponent with a sign. A value below the smallest double reads as zero.
TEST(LeReal, ReadsDecimalCommaAndExponent) {
  struct Caso {
    std::string texto;
    double esperado;
  };
  const std::vector<Caso> casos = {
      {"42", 42},
      {"42,", 42},
      {",5", 0.5},
      {"-1,25", -1.25},
      {"+3", 3},
      {"0,1", 0.1},  // the nearest double, exactly as the compiler reads 0.1
      {"1234,56", 1234.56},
      {"  7,5  ", 7.5},
      {"1E3", 1000},
      {"1,5e-2", 0.015},
      {"2e+2", 200},
      {"-,5E1", -5},
      {"1,7976931348623157E308", std::numeric_limits<double>::max()},
      {"1e-400", 0},  // below the smallest double: zero
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE("texto: \"" + caso.texto + "\"");
    const auto lido = LeReal(caso.texto);
    ASSERT_TRUE(lido.has_value());
    EXPECT_EQ(*lido, caso.esperado);
  }
}

// Overflow is refused, unlike underflow: "1e400" gives nullopt.
TEST(LeReal, RefusesAnythingOutsideTheFormat) {
  const std::vector<std::string> textos = {
      "",          "   ",   ",",     "-",     "+,",   "1.234,56", "1.5",   "1,2,3",
      "1e",        "1e+",   "e5",    ",e5",   "1 000", "--1",     "1,5 x", "abc",
      "0x10",      "\t1",   "1e400", "-1e400", "1e99999999999999999999",
  };
  for (const auto& texto : textos) {
    SCOPED_TRACE("texto: \"" + texto + "\"");
    EXPECT_EQ(LeReal(texto), std::nullopt);
  }
}

// IsFloat is stricter than LeReal: no blanks and no exponent.
TEST(IsFloat, AcceptsOnlyTextsWithoutBlanksOrLetters) {
  struct Caso {
    std::string texto;
    bool esperado;
  };
  const std::vector<Caso> casos = {
      {"1,5", true},       {"-3", true},     {",5", true},    {"42,", true},
      {"", false},         {" 1", false},    {"1 ", false},   {"1E3", false},
      {"1,5e2", false},    {"1.234,56", false}, {",", false}, {"abc", false},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE("texto: \"" + caso.texto + "\"");
    EXPECT_EQ(IsFloat(caso.texto), caso.esperado);
  }
}

struct CasoFormato {
  double numero;
  std::string esperado;
};

// The trace prints each number through FormataGeral with a point, so a failure names its case.
void ConfereFormato(std::string (*formata)(double), const std::vector<CasoFormato>& casos) {
  for (const auto& caso : casos) {
    SCOPED_TRACE("numero: " + FormataGeral(caso.numero, '.'));
    EXPECT_EQ(formata(caso.numero), caso.esperado);
  }
}

// Rounding is half away from zero to a whole number. -0.4 becomes zero and prints with no minus
// sign.
TEST(FormataContagem, GroupsThousandsAndRoundsToWholeNumber) {
  ConfereFormato(FormataContagem, {
                                      {12345, "12.345"},
                                      {0, "0"},
                                      {999, "999"},
                                      {1000, "1.000"},
                                      {1234567, "1.234.567"},
                                      {-1234567, "-1.234.567"},
                                      {2.5, "3"},
                                      {-2.5, "-3"},
                                      {2.4999, "2"},
                                      {-0.4, "0"},
                                      {999999.5, "1.000.000"},
                                      {1e15, "1.000.000.000.000.000"},
                                  });
}

// Two decimals are rounded on the written decimal: 1.005 gives 1,01. 999.995 carries into a new
// thousands group.
TEST(FormataValor, GroupsThousandsWithTwoDecimals) {
  ConfereFormato(FormataValor, {
                                   {1234.5, "1.234,50"},
                                   {0, "0,00"},
                                   {-0.0, "0,00"},
                                   {0.5, "0,50"},
                                   {-1234567.891, "-1.234.567,89"},
                                   {1.005, "1,01"},
                                   {0.125, "0,13"},
                                   {999.995, "1.000,00"},
                                   {-0.001, "0,00"},
                                   {0.005, "0,01"},
                                   {0.0049, "0,00"},
                                   {1e-300, "0,00"},
                               });
}

// The integer part is padded to at least two digits and never grouped. The carry of 99.999 grows
// it to three.
TEST(FormataDuasCasas, PadsToTwoIntegerDigitsWithoutGrouping) {
  ConfereFormato(FormataDuasCasas, {
                                       {5, "05,00"},
                                       {1234.5, "1234,50"},
                                       {0.256, "00,26"},
                                       {-5, "-05,00"},
                                       {0, "00,00"},
                                       {99.999, "100,00"},
                                   });
}

// -0.001 rounds to zero and loses its sign, while -0.005 rounds to 0,01 and keeps it.
TEST(FormataDuasCasas, RoundsHalfAwayFromZeroOnTheWrittenDecimal) {
  // Each of these is stored slightly below the written value; rounding the
  // binary double would print the lower neighbour.
  ConfereFormato(FormataDuasCasas, {
                                       {1.005, "01,01"},
                                       {0.125, "00,13"},
                                       {2.675, "02,68"},
                                       {-2.675, "-02,68"},
                                       {-0.125, "-00,13"},
                                       {-0.001, "00,00"},
                                       {-0.005, "-00,01"},
                                   });
}

TEST(EmDuasCasas, HoldsExactlyForTextsThatRoundToThemselves) {
  // Random texts of digits, signs and commas, and the printer's own
  // outputs: EmDuasCasas holds exactly when the text is what FormataDuasCasas
  // prints of its rounding.
  std::mt19937 sorteio(21);
  // The seeds include padded and unpadded forms, a negative zero, an extra leading zero, a long
  // integer part, a third decimal and the empty text.
  std::vector<std::string> textos = {"05,00", "-05,00", "00,00", "-00,00", "5,00", "012,00", "123456789012,34",
                                     "1234567890123,45", "-0,01", "00,001", ""};
  // '0' is listed twice, so zeros are drawn twice as often as other digits.
  const std::string alfabeto = "0012345-,";
  for (int i = 0; i < 20000; ++i) {
    std::string texto;
    const std::size_t tamanho = 1 + sorteio() % 8;
    for (std::size_t k = 0; k < tamanho; ++k) texto += alfabeto[sorteio() % alfabeto.size()];
    textos.push_back(texto);
    // Hundredths from -10000,00 to 9999,99 printed by FormataDuasCasas, so texts that should hold
    // are plentiful.
    textos.push_back(FormataDuasCasas(static_cast<double>(static_cast<int>(sorteio() % 2000000) - 1000000) / 100));
  }
  int emDuasCasas = 0;
  for (const std::string& texto : textos) {
    const std::optional<Arredondado> numero = ArredondaDecimal(texto, 2);
    // A text holds only if it parses and its two-decimal rounding prints back as the same text.
    const bool esperado = numero && FormataDuasCasas(*numero) == texto;
    EXPECT_EQ(EmDuasCasas(texto), esperado) << texto;
    emDuasCasas += esperado ? 1 : 0;
  }
  // More than half of the roughly 40000 texts must hold, which the printer outputs alone can
  // supply.
  EXPECT_GT(emDuasCasas, 20000);
}

TEST(DigitosProprios, ViewsTheDigitsArredondaDecimalCopiesForPlainTexts) {
  // Plain texts of at most `casas` decimals and 15 significant digits are
  // read without copying, with the digits of the number's own rounding (its
  // decimals completed with zeros); every other text is left to the
  // rounding.
  std::mt19937 sorteio(33);
  std::vector<std::string> textos = {"0",
                                     "-0",
                                     "+0,0",
                                     "-0,00",
                                     "007",
                                     ",5",
                                     "5,",
                                     ",",
                                     "-",
                                     "",
                                     "123456789012345",
                                     "1234567890123456",
                                     "000000000000001234,5",
                                     " 1",
                                     "1e2"};
  // The sign, comma, e and blank in the alphabet make many texts ones that DigitosProprios
  // declines.
  const std::string alfabeto = "00123456789-+,e ";
  for (int i = 0; i < 20000; ++i) {
    std::string texto;
    const std::size_t tamanho = 1 + sorteio() % 18;
    for (std::size_t k = 0; k < tamanho; ++k) texto += alfabeto[sorteio() % alfabeto.size()];
    textos.push_back(texto);
  }
  int proprios = 0;
  for (const std::string& texto : textos) {
    for (const int casas : {0, 2, 3}) {
      DigitosDecimais digitos;
      // Only texts that DigitosProprios accepts are checked; the others are left to the rounding.
      if (!DigitosProprios(texto, casas, digitos)) continue;
      ++proprios;
      const std::optional<double> lido = LeFloat(texto);
      ASSERT_TRUE(lido) << texto;
      const std::optional<Arredondado> numero = Arredonda(*lido, casas);
      EXPECT_EQ(digitos.negativo, numero->negativo) << texto;
      EXPECT_EQ(digitos.inteiro, numero->inteiro) << texto;
      std::string fracao(digitos.fracao);
      // DigitosProprios accepts at most casas decimals, so the padding count is never negative.
      // "5," at two decimals pads "" to "00".
      fracao.append(static_cast<std::size_t>(casas) - fracao.size(), '0');
      EXPECT_EQ(fracao, numero->fracao) << texto;
      if (casas == 2) {
        std::string impresso;
        // This overload writes into a string and takes the digits without a rounding.
        FormataDuasCasas(digitos, impresso);
        EXPECT_EQ(impresso, FormataDuasCasas(*numero)) << texto;
      }
    }
  }
  // Across the three casas, more than 5000 acceptances show that the fast path was reached.
  EXPECT_GT(proprios, 5000);
  DigitosDecimais digitos;
  EXPECT_FALSE(DigitosProprios("1,234", 2, digitos));  // more decimals than asked: rounded elsewhere
  // Sixteen significant digits exceed the fifteen this path takes.
  EXPECT_FALSE(DigitosProprios("1234567890123456", 2, digitos));
}

// FormataZeros rounds half away from zero to a whole number and pads with zeros to the width. The
// minus sign is outside the width, and a width smaller than the digit count cuts nothing.
TEST(FormataZeros, FillsWithZerosToTheWidth) {
  struct Caso {
    double numero;
    int largura;
    std::string esperado;
  };
  const std::vector<Caso> casos = {
      {7, 2, "07"},    {2021, 2, "2021"}, {6.5, 2, "07"},   {-7, 3, "-007"},
      {0, 0, "0"},     {0, 3, "000"},     {-0.4, 2, "00"},  {12345, 0, "12345"},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE("numero: " + FormataGeral(caso.numero, '.') +
                 ", largura: " + std::to_string(caso.largura));
    EXPECT_EQ(FormataZeros(caso.numero, caso.largura), caso.esperado);
  }
}

// Each printer gives NAN, INF and -INF whatever its width or format.
TEST(Formatadores, PrintNonFiniteValuesAsWords) {
  struct Caso {
    double numero;
    std::string esperado;
  };
  const std::vector<Caso> casos = {{kNaN, "NAN"}, {kInf, "INF"}, {-kInf, "-INF"}};
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.esperado);
    EXPECT_EQ(FormataContagem(caso.numero), caso.esperado);
    EXPECT_EQ(FormataValor(caso.numero), caso.esperado);
    EXPECT_EQ(FormataDuasCasas(caso.numero), caso.esperado);
    EXPECT_EQ(FormataZeros(caso.numero, 4), caso.esperado);
    EXPECT_EQ(FormataGeral(caso.numero), caso.esperado);
  }
}

// From 0.0001 up to just below 1E15 the number is printed in fixed notation with 15 significant
// digits, trailing zeros dropped. So 1/3 shows fifteen threes and 0.1 + 0.2 shows 0,3.
TEST(FormataGeral, UsesFixedNotationBetween0_0001And1E15) {
  ConfereFormato([](double x) { return FormataGeral(x); },
                 {
                     {0, "0"},
                     {-0.0, "0"},
                     {1, "1"},
                     {-0.5, "-0,5"},
                     {1234.5, "1234,5"},
                     {0.0001, "0,0001"},
                     {-0.00012, "-0,00012"},
                     {999999999999999, "999999999999999"},
                     {100, "100"},
                     {0.1 + 0.2, "0,3"},
                     {1.0 / 3.0, "0,333333333333333"},
                     {2.0 / 3.0, "0,666666666666667"},
                 });
}

// The exponent is written after E with no plus sign or leading zeros. The 15-digit rounding comes
// first, which is why 999999999999999.9 prints as 1E15.
TEST(FormataGeral, UsesScientificNotationOutsideThatRange) {
  ConfereFormato([](double x) { return FormataGeral(x); },
                 {
                     {1e20, "1E20"},
                     {1.5e20, "1,5E20"},
                     {-1.5e20, "-1,5E20"},
                     {1e15, "1E15"},
                     {0.00001, "1E-5"},
                     {-0.000015, "-1,5E-5"},
                     {123456789012345678.0, "1,23456789012346E17"},
                     // rounds to 15 digits first, then reaches 1E15
                     {999999999999999.9, "1E15"},
                     {1e-300, "1E-300"},
                     {std::numeric_limits<double>::max(), "1,79769313486232E308"},
                 });
}

TEST(FormataGeral, PrintsTheSeparatorItIsGiven) {
  EXPECT_EQ(FormataGeral(1234.5, '.'), "1234.5");
  EXPECT_EQ(FormataGeral(1.5e20, '.'), "1.5E20");
  EXPECT_EQ(FormataGeral(-0.0001, '.'), "-0.0001");
}

// Each value here must come back exactly from its 15-digit text.
TEST(FormataGeral, PrintsWhatLeRealReadsBack) {
  const std::vector<double> numeros = {0.1, 1234.5, -0.0001, 1.5e20, 1e-5, -987654321.125, 1e15};
  for (const double numero : numeros) {
    const std::string texto = FormataGeral(numero);
    SCOPED_TRACE("texto: " + texto);
    EXPECT_EQ(LeReal(texto), numero);
  }
}

// The significant digits of FormataGeral against the C library's 15-digit
// rounding, on whole numbers, money-like values and arbitrary doubles (the
// printer takes different roads for them).
std::string DigitosSignificativos(const std::string& texto) {
  // Only the digits before any exponent are kept, with leading and trailing zeros removed. So
  // "1,5E20" and "1.50000000000000e+20" both give "15".
  std::string digitos;
  for (const char c : texto.substr(0, texto.find_first_of("Ee"))) {
    if (c >= '0' && c <= '9') digitos += c;
  }
  digitos.erase(0, std::min(digitos.find_first_not_of('0'), digitos.size()));
  digitos.erase(digitos.find_last_not_of('0') + 1);
  return digitos;
}

TEST(FormataGeral, SignificantDigitsAreTheFifteenDigitRounding) {
  std::mt19937_64 aleatorio(20261212);
  std::uniform_int_distribution<std::uint64_t> bits;
  std::uniform_int_distribution<long long> inteiros(-100'000'000'000'000LL, 100'000'000'000'000LL);
  std::uniform_int_distribution<int> casas(0, 6);
  for (int i = 0; i < 300'000; ++i) {
    double numero = 0;
    // Raw bit patterns reach any double, including subnormals. Whole numbers over a power of ten
    // give money-like values, and quotients by 7e9 give long expansions.
    switch (i % 3) {
      case 0: numero = std::bit_cast<double>(bits(aleatorio)); break;
      case 1: numero = static_cast<double>(inteiros(aleatorio)) / std::pow(10.0, casas(aleatorio)); break;
      default: numero = static_cast<double>(inteiros(aleatorio)) / 7e9; break;
    }
    // Non-finite values and zero have their own tests.
    if (!std::isfinite(numero) || numero == 0) continue;
    char referencia[48];
    // %.14e prints one digit before the point and 14 after, 15 significant digits in all.
    std::snprintf(referencia, sizeof referencia, "%.14e", numero);
    const std::string texto = FormataGeral(numero);
    ASSERT_EQ(DigitosSignificativos(texto), DigitosSignificativos(referencia)) << referencia << " -> " << texto;
    ASSERT_EQ(texto.front() == '-', numero < 0) << texto;
    const std::optional<double> lido = LeReal(texto);
    ASSERT_TRUE(lido.has_value()) << texto;
    // Rounding to 15 significant digits moves a value by at most half a unit in the fifteenth
    // digit, so the read-back lies within 1e-14 of the original, relative to its size.
    ASSERT_LE(std::fabs(*lido - numero), 1e-14 * std::fabs(numero)) << referencia << " -> " << texto;
  }
}

}  // namespace
}  // namespace trelmo
