/*
 * Randomized tests of reading and rounding decimal text, each checking a function against a
 * reference built here. LeReal is checked against std::from_chars on the point form. Arredonda is
 * checked against rounding done on the written decimal digits, and FormataZerosInteiro against
 * FormataZeros on the same whole number. ArredondaDecimal is checked against Arredonda of what
 * LeFloat reads, and FormataGeral against printf's %.15g. Fixed seeds make each run draw the same
 * texts, so a failure reproduces, and every assertion prints the text that failed.
 */
#include <gtest/gtest.h>

#include <limits>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>

#include "text/numeros.h"

namespace trelmo {
namespace {

// The reading of the point form by std::from_chars, the reference for every
// decimal text LeReal accepts.
double LidoPorFromChars(std::string texto) {
  // from_chars reads only a point, so each comma becomes one; LeReal's decimal comma maps to it
  // one for one.
  for (char& c : texto) {
    if (c == ',') c = '.';
  }
  const char* inicio = texto.data();
  // from_chars refuses a leading '+', so it is stepped over. A '-' stays for from_chars to read,
  // so "-0,0" gives negative zero.
  if (*inicio == '+') ++inicio;
  double valor = 0;
  // The returned status is not checked; on a failed read from_chars leaves valor at 0.
  std::from_chars(inicio, texto.data() + texto.size(), valor);
  return valor;
}

TEST(LeRealLeitura, DecimalTextsReadToTheNearestDoubleAsFromCharsDoes) {
  std::mt19937_64 gerador(7);
  // ate(n) draws from 0 to n inclusive, e.g. ate(3) gives 0, 1, 2 or 3.
  const auto ate = [&](int maior) { return static_cast<int>(gerador() % static_cast<unsigned>(maior + 1)); };
  for (int i = 0; i < 200000; ++i) {
    std::string texto;
    // Values 0 and 3 add no sign, 1 adds a minus, 2 a plus.
    const int sinal = ate(3);
    if (sinal == 1) texto += '-';
    if (sinal == 2) texto += '+';
    // One text in four gets 0 to 4 leading zeros, which must not change the value read.
    const int zeros = ate(3) == 0 ? ate(4) : 0;
    texto.append(static_cast<std::size_t>(zeros), '0');
    // Up to 17 integer digits and 18 decimals go past what a double holds, so the rounding to the
    // nearest double is exercised.
    const int inteiros = ate(17);
    for (int d = 0; d < inteiros; ++d) texto += static_cast<char>('0' + ate(9));
    const int fracao = ate(3) == 0 ? 0 : ate(18);
    // With no integer digits a comma and at least one decimal are forced, so a text is never empty
    // or a bare sign; "-" becomes e.g. "-,7".
    if (fracao > 0 || inteiros == 0) {
      texto += ',';
      for (int d = 0; d < std::max(fracao, 1); ++d) texto += static_cast<char>('0' + ate(9));
    }
    const std::optional<double> lido = LeReal(texto);
    ASSERT_TRUE(lido.has_value()) << texto;
    const double esperado = LidoPorFromChars(texto);
    // Exact equality: LeReal must give the same double as from_chars, not one within a tolerance.
    ASSERT_EQ(*lido, esperado) << texto;
    // == treats 0 and -0 as equal, so the sign bit is compared on its own.
    ASSERT_EQ(std::signbit(*lido), std::signbit(esperado)) << texto;
  }
}

}  // namespace
}  // namespace trelmo

namespace trelmo {
namespace {

// The rounding of a decimal text to `casas` decimals, half away from zero,
// done on its digits: the result Arredonda must give for a number that was
// written with those digits.
Arredondado ArredondaTexto(bool negativo, std::string inteiro, std::string fracao, int casas) {
  // Only the first dropped decimal decides. If it is 5 or more the kept digits go up by one, and
  // comparing digits rather than a signed value makes this half away from zero. Short fractions
  // are padded with zeros to casas.
  const auto n = static_cast<std::size_t>(casas);
  bool sobe = false;
  if (fracao.size() > n) {
    sobe = fracao[n] >= '5';
    fracao.resize(n);
  }
  fracao.resize(n, '0');
  std::string digitos = inteiro + fracao;
  if (sobe) {
    // The carry turns trailing nines to zeros and bumps the first other digit. If all are nines a
    // 1 is prepended: "9,96" at one decimal gives "99", then "00", then "100", read as "10,0".
    std::size_t i = digitos.size();
    while (i > 0 && digitos[i - 1] == '9') digitos[--i] = '0';
    if (i > 0) {
      ++digitos[i - 1];
    } else {
      digitos.insert(0, "1");
    }
  }
  Arredondado resultado;
  // The last n digits are the decimals; the rest is the integer part, one digit longer if the
  // carry prepended a 1.
  resultado.fracao = digitos.substr(digitos.size() - n);
  resultado.inteiro = digitos.substr(0, digitos.size() - n);
  // The npos from an all-zero part is clamped to its size, so the part empties and then becomes
  // "0".
  resultado.inteiro.erase(0, std::min(resultado.inteiro.find_first_not_of('0'), resultado.inteiro.size()));
  if (resultado.inteiro.empty()) resultado.inteiro = "0";
  // A result of only zeros is not negative: "-0,004" at two decimals gives 0,00 with no sign.
  resultado.negativo = negativo && digitos.find_first_not_of('0') != std::string::npos;
  return resultado;
}

TEST(ArredondaLeitura, NumbersWrittenWithFewDecimalsRoundOnTheirWrittenDigits) {
  std::mt19937_64 gerador(11);
  for (int i = 0; i < 200000; ++i) {
    // At most 11 integer digits and 4 decimals keep a text within 15 significant digits. Arredonda
    // is expected to recover those digits from the double.
    const std::uint64_t inteiro = gerador() % (gerador() % 2 == 0 ? 100000000000ULL : 1000ULL);
    const int decimais = static_cast<int>(gerador() % 5);
    std::string fracao;
    for (int d = 0; d < decimais; ++d) fracao += static_cast<char>('0' + gerador() % 10);
    const bool negativo = gerador() % 3 == 0;
    const std::string texto = (negativo ? "-" : "") + std::to_string(inteiro) + (decimais > 0 ? "," + fracao : "");
    // Arredonda sees only the double, while the expectation comes from the written digits. It must
    // therefore round the decimal that was written, not the binary value beside it.
    const double numero = *LeReal(texto);
    // Going up to 5 decimals passes the 4 written ones, where padding with zeros is expected.
    for (int casas = 0; casas <= 5; ++casas) {
      const Arredondado obtido = Arredonda(numero, casas);
      const Arredondado esperado = ArredondaTexto(negativo, std::to_string(inteiro), fracao, casas);
      ASSERT_EQ(obtido.inteiro, esperado.inteiro) << texto << " " << casas;
      ASSERT_EQ(obtido.fracao, esperado.fracao) << texto << " " << casas;
      ASSERT_EQ(obtido.negativo, esperado.negativo) << texto << " " << casas;
    }
  }
}

}  // namespace
}  // namespace trelmo

namespace trelmo {
namespace {

// A third of the numbers lie in [-100, 100], where the width matters. The rest have up to 15
// digits, which a double holds exactly, so both printers see the same number. Widths run from -2
// to 17.
TEST(FormataZerosInteiro, PrintsWholeNumbersAsFormataZerosDoes) {
  std::mt19937_64 gerador(5);
  for (int i = 0; i < 100000; ++i) {
    const long long limite = i % 3 == 0 ? 100 : 999999999999999LL;
    // The draw from 0 to 2*limite is shifted down by limite, giving [-limite, limite].
    const long long numero = static_cast<long long>(gerador() % static_cast<unsigned long long>(2 * limite + 1)) - limite;
    const int largura = static_cast<int>(gerador() % 20) - 2;
    ASSERT_EQ(FormataZerosInteiro(numero, largura), FormataZeros(static_cast<double>(numero), largura))
        << numero << " " << largura;
  }
  // The most negative long long has no positive counterpart, and its 19 digits exceed the width.
  EXPECT_EQ(FormataZerosInteiro(std::numeric_limits<long long>::min(), 2), "-9223372036854775808");
  // The minus sign is not counted in the width.
  EXPECT_EQ(FormataZerosInteiro(-5, 2), "-05");
  EXPECT_EQ(FormataZerosInteiro(0, 0), "0");
  // whole numbers through the double printer keep its other cases
  EXPECT_EQ(FormataZeros(-0.0, 2), "00");
  // A fraction is rounded half away from zero before padding: 2.5 gives 3.
  EXPECT_EQ(FormataZeros(2.5, 2), "03");
  EXPECT_EQ(FormataZeros(1e15, 2), "1000000000000000");
}

}  // namespace
}  // namespace trelmo

namespace trelmo {
namespace {

// Random texts around the plain decimal form: signs, leading zeros, empty
// integer or decimal parts, long digit runs, and now and then a blank,
// letter, exponent, point or second comma that LeFloat refuses.
std::string TextoDecimalAleatorio(std::mt19937_64& gerador) {
  // Same draw as above: 0 to n inclusive.
  const auto ate = [&](int maior) { return static_cast<int>(gerador() % static_cast<unsigned>(maior + 1)); };
  std::string texto;
  // Values 0, 3 and 4 add no sign, so most texts are unsigned.
  const int sinal = ate(4);
  if (sinal == 1) texto += '-';
  if (sinal == 2) texto += '+';
  if (ate(3) == 0) texto.append(static_cast<std::size_t>(ate(4)), '0');
  // One text in four has 0 to 2 integer digits, to reach empty integer parts.
  const int inteiros = ate(3) == 0 ? ate(2) : ate(17);
  // A third of the digits are zero, building runs of zeros.
  for (int d = 0; d < inteiros; ++d) texto += static_cast<char>('0' + (ate(2) == 0 ? 0 : ate(9)));
  if (ate(2) != 0) {
    texto += ',';
    // Decimals are mostly 0 to 2, sometimes up to 6. A nine is drawn one time in five so that
    // rounding often carries, e.g. "0,995".
    const int fracao = ate(3) == 0 ? ate(6) : ate(2);
    for (int d = 0; d < fracao; ++d) texto += static_cast<char>('0' + (ate(4) == 0 ? 9 : ate(9)));
  }
  // About one non-empty text in sixteen gets one odd character, placed anywhere from the start to
  // the end.
  if (ate(15) == 0 && !texto.empty()) {
    static constexpr char kEstranhos[] = {' ', 'A', 'e', '.', ',', '-', '\xA0'};
    texto.insert(static_cast<std::size_t>(ate(static_cast<int>(texto.size()))), 1,
                 kEstranhos[ate(static_cast<int>(sizeof kEstranhos) - 1)]);
  }
  // About one text in 41 ends in an exponent, which LeFloat refuses.
  if (ate(40) == 0) texto += "E" + std::to_string(ate(3));
  return texto;
}

TEST(ArredondaDecimal, RoundsAsArredondaDoesOnTheNumberLeFloatReads) {
  std::mt19937_64 gerador(1812);
  for (int i = 0; i < 300000; ++i) {
    const std::string texto = TextoDecimalAleatorio(gerador);
    const auto numero = LeFloat(texto);
    for (int casas = 0; casas <= 5; ++casas) {
      const auto obtido = ArredondaDecimal(texto, casas);
      ASSERT_EQ(obtido.has_value(), numero.has_value()) << "[" << texto << "]";
      // After a refusal there is nothing more to compare, so the remaining casas are skipped.
      if (!numero) break;
      const Arredondado esperado = Arredonda(*numero, casas);
      ASSERT_EQ(obtido->inteiro, esperado.inteiro) << texto << " " << casas;
      ASSERT_EQ(obtido->fracao, esperado.fracao) << texto << " " << casas;
      ASSERT_EQ(obtido->negativo, esperado.negativo) << texto << " " << casas;
      if (casas == 2) {
        // At two decimals, FormataDuasCasas of the rounding must print the same as
        // FormataDuasCasas of the double.
        ASSERT_EQ(FormataDuasCasas(*obtido), FormataDuasCasas(*numero)) << texto;
      }
    }
  }
}

TEST(FormataGeralInteiro, PrintsWholeNumbersAsPrintfReadsThemTo15Digits) {
  std::mt19937_64 gerador(1815);
  for (int i = 0; i < 200000; ++i) {
    // limite is a power of two from 2 to 2^50, spreading magnitudes over many digit counts. The
    // cap at fifteen nines keeps %.15g in plain notation.
    const std::uint64_t limite = std::uint64_t{1} << (gerador() % 50 + 1);
    const std::uint64_t magnitude = std::min<std::uint64_t>(gerador() % limite, 999999999999999ULL);
    const double numero = gerador() % 2 == 0 ? static_cast<double>(magnitude) : -static_cast<double>(magnitude);
    char esperado[40];
    std::snprintf(esperado, sizeof esperado, "%.15g", numero);
    // A zero magnitude on the negative branch gives -0.0, which %.15g prints as "-0", so "0" is
    // expected instead.
    ASSERT_EQ(FormataGeral(numero), numero == 0 ? "0" : esperado) << esperado;
  }
  EXPECT_EQ(FormataGeral(-0.0), "0");
  EXPECT_EQ(FormataGeral(999999999999999.0), "999999999999999");
  // 1e15 is the first whole number printed in exponent form.
  EXPECT_EQ(FormataGeral(1e15), "1E15");
  EXPECT_EQ(FormataGeral(-123456789012345.0), "-123456789012345");
}

// The fixed cases show leading zeros dropped, a negative rounding to zero losing its sign, and
// empty parts filled with zeros. They also show a leading '+' accepted and "-1,005" rounding on
// its written digits to 1,01.
TEST(ArredondaDecimal, KeepsWrittenDigitsAndRefusesWhatLeFloatRefuses) {
  struct Caso {
    const char* texto;
    bool negativo;
    const char* inteiro;
    const char* fracao;
  };
  const Caso casos[] = {
      {"0012,5", false, "12", "50"},  {"-0,00", false, "0", "00"}, {",5", false, "0", "50"},
      {"7,", false, "7", "00"},       {"+3,07", false, "3", "07"}, {"-1,005", true, "1", "01"},
      {"123456789012345", false, "123456789012345", "00"},
  };
  for (const Caso& caso : casos) {
    const auto obtido = ArredondaDecimal(caso.texto, 2);
    ASSERT_TRUE(obtido.has_value()) << caso.texto;
    EXPECT_EQ(obtido->negativo, caso.negativo) << caso.texto;
    EXPECT_EQ(obtido->inteiro, caso.inteiro) << caso.texto;
    EXPECT_EQ(obtido->fracao, caso.fracao) << caso.texto;
  }
  // The refused texts cover blanks at either end, a point, a second comma, letters, a bare comma
  // or sign, and an exponent.
  for (const char* recusado : {"", " 1", "1 ", "1.5", "1,2,3", "AB", ",", "-", "1E5"}) {
    EXPECT_FALSE(ArredondaDecimal(recusado, 2).has_value()) << "[" << recusado << "]";
  }
}

}  // namespace
}  // namespace trelmo
