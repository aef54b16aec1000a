#pragma once
// Reading and printing numbers with the fixed Brazilian settings: decimal
// comma, thousands point. Nothing here depends on the machine's locale.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace trelmo {

inline constexpr char kSeparadorDecimal = ',';
inline constexpr char kSeparadorMilhar = '.';

// A signed 32-bit integer in decimal digits with an optional sign; no blanks,
// no thousands points.
std::optional<std::int32_t> LeInteiro(std::string_view texto);
bool IsInteger(std::string_view texto);
// The digits of a text made only of decimal digits without its leading
// zeros (but the last), which is how its number prints, when they are at
// most `significativos`: up to 9 always fit an integer, up to 15 are a
// double's own. Nothing for any other text.
inline std::optional<std::string_view> DigitosSemZeros(std::string_view texto, std::size_t significativos) {
  if (texto.empty()) return std::nullopt;
  for (const char c : texto) {
    if (c < '0' || c > '9') return std::nullopt;
  }
  const std::string_view digitos = texto.substr(std::min(texto.find_first_not_of('0'), texto.size() - 1));
  if (digitos.size() > significativos) return std::nullopt;
  return digitos;
}

// A real number as the decimal reading of the format rules accepts it: blanks
// at both ends are skipped, then an optional sign, digits before and after the
// comma (either group may be empty but not both) and an optional exponent
// ("E" or "e", optional sign, digits). No thousands points. A number too
// large for a double is not a number; one too small for it reads as zero.
std::optional<double> LeReal(std::string_view texto);

// True for a text without blanks or letters that LeReal reads: an optional
// sign, digits and at most one decimal comma ("1.234,56" is not a number).
bool IsFloat(std::string_view texto);
// The number of a text IsFloat accepts; nothing for any other text.
std::optional<double> LeFloat(std::string_view texto);

// A number rounded half away from zero to `casas` decimals (as the user wrote
// it: from its 15 significant digits), as digit texts. Not-a-number and the
// infinities give zero.
struct Arredondado {
  bool negativo = false;
  std::string inteiro;  // no leading zeros; "0" when the integer part is zero
  std::string fracao;   // exactly `casas` digits
};
Arredondado Arredonda(double numero, int casas);
// The parts of a plain decimal text as it is written, viewed in the text:
// the sign, the integer digits without leading zeros ("0" when there are
// none) and the decimals as written; the zeros that complete them to the
// number of decimals asked for are implied.
struct DigitosDecimais {
  bool negativo = false;
  std::string_view inteiro;
  std::string_view fracao;
};
// True, with its parts, for a text that is its own rounding to `casas`
// decimals: an optional sign, digits and an optional comma with at most
// `casas` decimals, at most 15 significant digits, no blanks or exponent
// ("-0012,5"). ArredondaDecimal gives such a text's parts with the decimals
// completed; it is read here without copying.
bool DigitosProprios(std::string_view texto, int casas, DigitosDecimais& digitos);
// The rounding of the number of a text that LeFloat reads, equal to
// Arredonda(*LeFloat(texto), casas); nothing for a text LeFloat refuses. A
// text with at most 15 significant digits and at most `casas` decimals keeps
// its digits as they are written, without going through a double.
std::optional<Arredondado> ArredondaDecimal(std::string_view texto, int casas);
// The same into `resultado`, reusing its storage; false (and `resultado`
// unspecified) for a text LeFloat refuses.
bool ArredondaDecimal(std::string_view texto, int casas, Arredondado& resultado);

// Integer digits with thousands points, the number rounded half away from
// zero to a whole number: 12345 -> "12.345" (pattern ",0").
std::string FormataContagem(double numero);
// Two decimals with thousands points: 1234.5 -> "1.234,50" (pattern ",0.00").
std::string FormataValor(double numero);
// At least two integer digits, exactly two decimals, no thousands points:
// 5 -> "05,00", 1234.5 -> "1234,50", 0.256 -> "00,26" (pattern "00.00").
std::string FormataDuasCasas(double numero);
// The same for a number already rounded to two decimals (Arredonda(numero, 2)).
std::string FormataDuasCasas(const Arredondado& arredondado);
// The same, written over `destino`.
void FormataDuasCasas(const Arredondado& arredondado, std::string& destino);
// The same for the digits of a text that is its own rounding to two
// decimals (DigitosProprios with `casas` 2).
void FormataDuasCasas(const DigitosDecimais& digitos, std::string& destino);
// The text is already what FormataDuasCasas prints of its own rounding
// (ArredondaDecimal with two decimals): "05,00", "-123,45", not "5,00",
// "012,00" or "-00,00".
bool EmDuasCasas(std::string_view texto);
// Integer digits with at least `largura` digits (zero fill on the left), the
// number rounded half away from zero: FormataZeros(7, 2) -> "07".
//
// All four printers round half away from zero on the number's 15-digit
// decimal reading (1,005 -> "1,01"), print a minus sign only when the rounded
// result is not zero, and print "NAN", "INF" or "-INF" for non-finite values.
std::string FormataZeros(double numero, int largura);
// The same for a whole number: FormataZerosInteiro(-5, 2) -> "-05".
std::string FormataZerosInteiro(long long numero, int largura);
// The same, appended to `destino`.
void AnexaZerosInteiro(std::string& destino, long long numero, int largura);

// General format: up to 15 significant digits, no grouping, trailing zeros
// dropped; scientific ("1,5E20", "1E-5") when the number, rounded to 15
// digits, is 1E15 or more or less than 0,0001 in magnitude; "NAN", "INF" and
// "-INF" for the non-finite values. `separador` is the decimal separator to
// print.
std::string FormataGeral(double numero, char separador = kSeparadorDecimal);

}  // namespace trelmo
