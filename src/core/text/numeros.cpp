#include "text/numeros.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <system_error>

namespace trelmo {
namespace {

bool EhDigito(char c) { return c >= '0' && c <= '9'; }

bool EhLetraAscii(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Only the plain blank (code 32) is trimmed; tabs and the Windows-1252
// no-break space (0xA0) are not blanks for the number readers.
std::string_view SemBrancosNasPontas(std::string_view texto) {
  while (!texto.empty() && texto.front() == ' ') texto.remove_prefix(1);
  while (!texto.empty() && texto.back() == ' ') texto.remove_suffix(1);
  return texto;
}

// Advances `pos` over a run of decimal digits and returns the run.
std::string_view LeDigitos(std::string_view texto, std::size_t& pos) {
  const std::size_t inicio = pos;
  while (pos < texto.size() && EhDigito(texto[pos])) ++pos;
  return texto.substr(inicio, pos - inicio);
}

// A finite double rounded to 15 significant digits, the precision a double
// holds reliably. Every printer starts from these digits, so that a value
// the user typed as 1,005 (stored as 1.00499999...) prints as it was typed.
// value = 0.d1d2...d15 x 10^expoente, with d1 != 0 unless the number is zero.
struct Decimal15 {
  bool negativo = false;
  std::string digitos;  // always 15 digits
  int expoente = 0;

  bool EhZero() const { return digitos.front() == '0'; }
};

// Numbers that are whole after moving the point up to four places (money,
// quantities, whole numbers) below 1E11: their digits come from a whole number
// M, and M / 10^casas is exactly their 15-digit rounding (the product is off
// by less than half a unit of its last place, far less than half a step of
// the 15-digit grid). Nothing for other numbers.
std::optional<Decimal15> DecompoeInteiroEscalado(double numero) {
  if (!(std::fabs(numero) < 1e11)) return std::nullopt;
  double escala = 1;
  for (int casas = 0; casas <= 4; ++casas, escala *= 10) {
    const double escalado = numero * escala;
    if (escalado != std::trunc(escalado)) continue;
    const auto inteiro = static_cast<long long>(std::fabs(escalado));
    Decimal15 decimal;
    decimal.negativo = std::signbit(numero) && inteiro != 0;
    char digitos[24];
    const char* fim = std::to_chars(digitos, digitos + sizeof digitos, inteiro).ptr;
    const auto tamanho = static_cast<int>(fim - digitos);
    decimal.digitos.assign(digitos, static_cast<std::size_t>(tamanho));
    decimal.digitos.resize(15, '0');
    decimal.expoente = inteiro == 0 ? 0 : tamanho - casas;
    return decimal;
  }
  return std::nullopt;
}

Decimal15 Decompoe(double numero) {
  if (auto escalado = DecompoeInteiroEscalado(numero)) return *std::move(escalado);
  // "-d.dddddddddddddde-308" is 22 characters; the buffer is always enough.
  char buffer[48];
  const auto resultado = std::to_chars(buffer, buffer + sizeof buffer, numero,
                                       std::chars_format::scientific, 14);
  std::string_view texto(buffer, static_cast<std::size_t>(resultado.ptr - buffer));

  Decimal15 decimal;
  if (!texto.empty() && texto.front() == '-') {
    decimal.negativo = true;
    texto.remove_prefix(1);
  }
  const std::size_t posE = texto.find('e');
  decimal.digitos.reserve(15);
  decimal.digitos += texto.front();
  if (posE > 2) decimal.digitos.append(texto.substr(2, posE - 2));
  decimal.digitos.resize(15, '0');

  std::string_view textoExpoente = texto.substr(posE + 1);
  if (!textoExpoente.empty() && textoExpoente.front() == '+') textoExpoente.remove_prefix(1);
  int expoente = 0;
  std::from_chars(textoExpoente.data(), textoExpoente.data() + textoExpoente.size(), expoente);
  decimal.expoente = expoente + 1;
  return decimal;
}

}  // namespace

namespace {

// Numbers below 1E11 that are whole after moving the point at most `casas`
// (up to four) places: as in DecompoeInteiroEscalado their digits are those
// of a whole number, so the rounding keeps them all and the digit texts come
// straight from that number. False for other numbers.
bool ArredondaInteiroEscalado(double numero, int casas, Arredondado& resultado) {
  static constexpr std::uint64_t kPotencias[] = {1, 10, 100, 1000, 10000};
  if (!(std::fabs(numero) < 1e11) || casas < 0 || casas > 4) return false;
  if (numero == 0) {  // the empty amounts of a record, and negative zero
    resultado.negativo = false;
    resultado.inteiro.assign(1, '0');
    resultado.fracao.assign(static_cast<std::size_t>(casas), '0');
    return true;
  }
  const std::uint64_t divisor = kPotencias[casas];
  double escala = 1;
  for (int c = 0; c <= casas; ++c, escala *= 10) {
    const double escalado = numero * escala;
    if (escalado != std::trunc(escalado)) continue;
    const std::uint64_t valor = static_cast<std::uint64_t>(std::fabs(escalado)) * kPotencias[casas - c];
    char digitos[24];
    resultado.negativo = std::signbit(numero) && valor != 0;
    const char* fim = std::to_chars(digitos, digitos + sizeof digitos, valor / divisor).ptr;
    resultado.inteiro.assign(digitos, static_cast<std::size_t>(fim - digitos));
    fim = std::to_chars(digitos, digitos + sizeof digitos, valor % divisor).ptr;
    const auto tamanho = static_cast<std::size_t>(fim - digitos);
    resultado.fracao.assign(static_cast<std::size_t>(casas) - std::min<std::size_t>(tamanho, casas), '0');
    if (casas > 0) resultado.fracao.append(digitos, tamanho);
    return true;
  }
  return false;
}

}  // namespace

Arredondado Arredonda(double numero, int casas) {
  Arredondado resultado;
  if (ArredondaInteiroEscalado(numero, casas, resultado)) return resultado;
  resultado = Arredondado{false, "0", std::string(static_cast<std::size_t>(std::max(casas, 0)), '0')};
  if (!std::isfinite(numero) || casas < 0) return resultado;
  const Decimal15 decimal = Decompoe(numero);
  if (decimal.EhZero()) return resultado;

  // Digits that stay: those worth at least 10^-casas.
  const int manter = decimal.expoente + casas;
  if (manter < 0) return resultado;  // below half of the last place

  std::string digitos = decimal.digitos;
  const auto tamanhoManter = static_cast<std::size_t>(manter);
  if (tamanhoManter < digitos.size()) {
    const bool sobe = digitos[tamanhoManter] >= '5';
    digitos.resize(tamanhoManter);
    if (sobe) {
      std::size_t i = digitos.size();
      while (i > 0 && digitos[i - 1] == '9') digitos[--i] = '0';
      if (i > 0) {
        ++digitos[i - 1];
      } else {
        digitos.insert(digitos.begin(), '1');
      }
    }
  } else {
    digitos.append(tamanhoManter - digitos.size(), '0');
  }
  if (digitos.empty()) return resultado;  // rounded down to zero

  // `digitos` is now the rounded number times 10^casas; its first digit is
  // not zero, so the result is not zero and keeps the sign.
  const auto tamanhoFracao = static_cast<std::size_t>(casas);
  if (digitos.size() <= tamanhoFracao) {
    digitos.insert(0, tamanhoFracao - digitos.size(), '0');
    resultado.fracao = digitos;
  } else {
    resultado.inteiro = digitos.substr(0, digitos.size() - tamanhoFracao);
    resultado.fracao = digitos.substr(digitos.size() - tamanhoFracao);
  }
  resultado.negativo = decimal.negativo;
  return resultado;
}

namespace {

std::string ComPontosDeMilhar(const std::string& inteiro) {
  std::string texto;
  texto.reserve(inteiro.size() + inteiro.size() / 3);
  for (std::size_t i = 0; i < inteiro.size(); ++i) {
    if (i > 0 && (inteiro.size() - i) % 3 == 0) texto += kSeparadorMilhar;
    texto += inteiro[i];
  }
  return texto;
}

std::string NaoFinito(double numero) {
  if (std::isnan(numero)) return "NAN";
  return numero < 0 ? "-INF" : "INF";
}

// Decimal order of magnitude of the normalized reading ("ddd.ddd" with an
// optional exponent): the exponent E of 0.ddd x 10^E for its first nonzero
// digit. Only its sign matters, to tell an overflow from an underflow; the
// exponent is saturated so that absurdly long exponents cannot overflow.
std::int64_t OrdemDeGrandeza(std::string_view inteiro, std::string_view fracao,
                             bool expoenteNegativo, std::string_view expoente) {
  constexpr std::int64_t kLimite = std::int64_t{1} << 40;
  std::int64_t valorExpoente = 0;
  for (const char c : expoente) {
    valorExpoente = std::min(kLimite, valorExpoente * 10 + (c - '0'));
  }
  if (expoenteNegativo) valorExpoente = -valorExpoente;

  std::int64_t ordem = 0;
  const std::size_t primeiroInteiro = inteiro.find_first_not_of('0');
  if (primeiroInteiro != std::string_view::npos) {
    ordem = static_cast<std::int64_t>(std::min<std::size_t>(inteiro.size() - primeiroInteiro, kLimite));
  } else {
    const std::size_t primeiraFracao = fracao.find_first_not_of('0');
    ordem = -static_cast<std::int64_t>(std::min<std::size_t>(primeiraFracao, kLimite));
  }
  return ordem + valorExpoente;
}

}  // namespace

namespace {

// Steps over an optional "+" or "-" at `atual`; true for a "-".
bool LeSinal(const char*& atual, const char* fim) {
  if (atual == fim || (*atual != '+' && *atual != '-')) return false;
  return *atual++ == '-';
}

}  // namespace

std::optional<std::int32_t> LeInteiro(std::string_view texto) {
  const char* atual = texto.data();
  const char* const fim = atual + texto.size();
  const bool negativo = LeSinal(atual, fim);
  if (atual == fim) return std::nullopt;
  // Accumulated as a magnitude in 64 bits; stops as soon as it cannot fit,
  // so any number of digits is safe.
  const std::int64_t limite =
      negativo ? -std::int64_t{std::numeric_limits<std::int32_t>::min()}
               : std::int64_t{std::numeric_limits<std::int32_t>::max()};
  std::int64_t magnitude = 0;
  for (; atual != fim; ++atual) {
    if (!EhDigito(*atual)) return std::nullopt;
    magnitude = magnitude * 10 + (*atual - '0');
    if (magnitude > limite) return std::nullopt;
  }
  return static_cast<std::int32_t>(negativo ? -magnitude : magnitude);
}

bool IsInteger(std::string_view texto) { return LeInteiro(texto).has_value(); }

std::optional<double> LeReal(std::string_view texto) {
  const std::string_view t = SemBrancosNasPontas(texto);
  std::size_t pos = 0;

  bool negativo = false;
  if (pos < t.size() && (t[pos] == '+' || t[pos] == '-')) {
    negativo = t[pos] == '-';
    ++pos;
  }
  const std::string_view inteiro = LeDigitos(t, pos);
  std::string_view fracao;
  if (pos < t.size() && t[pos] == kSeparadorDecimal) {
    ++pos;
    fracao = LeDigitos(t, pos);
  }
  if (inteiro.empty() && fracao.empty()) return std::nullopt;

  bool expoenteNegativo = false;
  std::string_view expoente;
  if (pos < t.size() && (t[pos] == 'E' || t[pos] == 'e')) {
    ++pos;
    if (pos < t.size() && (t[pos] == '+' || t[pos] == '-')) {
      expoenteNegativo = t[pos] == '-';
      ++pos;
    }
    expoente = LeDigitos(t, pos);
    if (expoente.empty()) return std::nullopt;
  }
  if (pos != t.size()) return std::nullopt;

  // Up to 15 significant digits and no exponent: the digits make a whole
  // number that a double holds exactly, and dividing it by an exact power of
  // ten rounds once, to the same nearest double that from_chars reads.
  if (expoente.empty()) {
    const std::string_view significativos = inteiro.substr(std::min(inteiro.find_first_not_of('0'), inteiro.size()));
    if (significativos.size() + fracao.size() <= 15) {
      static constexpr double kPotencias[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7,
                                              1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
      std::uint64_t digitos = 0;
      for (const char c : significativos) digitos = digitos * 10 + static_cast<std::uint64_t>(c - '0');
      for (const char c : fracao) digitos = digitos * 10 + static_cast<std::uint64_t>(c - '0');
      const double valor = static_cast<double>(digitos) / kPotencias[fracao.size()];
      return negativo ? -valor : valor;
    }
  }

  // The same number in the form std::from_chars reads: "-ddd.ddde-dd".
  std::string normal;
  normal.reserve(t.size() + 2);
  if (negativo) normal += '-';
  if (inteiro.empty()) {
    normal += '0';
  } else {
    normal += inteiro;
  }
  if (!fracao.empty()) {
    normal += '.';
    normal += fracao;
  }
  if (!expoente.empty()) {
    normal += 'e';
    if (expoenteNegativo) normal += '-';
    normal += expoente;
  }

  double valor = 0;
  const char* const fim = normal.data() + normal.size();
  const auto [ptr, ec] = std::from_chars(normal.data(), fim, valor);
  if (ec == std::errc::result_out_of_range) {
    // Too small for a double reads as zero; too large is not a number.
    if (OrdemDeGrandeza(inteiro, fracao, expoenteNegativo, expoente) > 0) return std::nullopt;
    return negativo ? -0.0 : 0.0;
  }
  if (ec != std::errc() || ptr != fim || !std::isfinite(valor)) return std::nullopt;
  return valor;
}

bool IsFloat(std::string_view texto) { return LeFloat(texto).has_value(); }

std::optional<double> LeFloat(std::string_view texto) {
  if (texto.empty()) return std::nullopt;
  for (const char c : texto) {
    if (c == ' ' || EhLetraAscii(c)) return std::nullopt;
  }
  return LeReal(texto);
}

bool DigitosProprios(std::string_view texto, int casas, DigitosDecimais& digitos) {
  if (casas < 0) return false;
  const char* atual = texto.data();
  const char* const fim = atual + texto.size();
  const bool negativo = LeSinal(atual, fim);
  // Integer digits, leading zeros skipped; then the decimals.
  const char* const aposSinal = atual;
  while (atual != fim && *atual == '0') ++atual;
  const bool comZeros = atual != aposSinal;
  const char* const inteiro = atual;
  while (atual != fim && EhDigito(*atual)) ++atual;
  const auto tamanhoInteiro = static_cast<std::size_t>(atual - inteiro);
  const char* fracao = atual;
  bool fracaoZero = true;
  if (atual != fim && *atual == kSeparadorDecimal) {
    fracao = ++atual;
    while (atual != fim && EhDigito(*atual)) {
      fracaoZero = fracaoZero && *atual == '0';
      ++atual;
    }
  }
  const auto tamanhoFracao = static_cast<std::size_t>(atual - fracao);
  if (atual != fim || (tamanhoInteiro == 0 && !comZeros && tamanhoFracao == 0)) return false;
  if (tamanhoFracao > static_cast<std::size_t>(casas) || tamanhoInteiro + tamanhoFracao > 15) return false;
  digitos.negativo = negativo && !(tamanhoInteiro == 0 && fracaoZero);
  digitos.inteiro = tamanhoInteiro == 0 ? std::string_view("0") : std::string_view(inteiro, tamanhoInteiro);
  digitos.fracao = std::string_view(fracao, tamanhoFracao);
  return true;
}

namespace {

// The rounding of a text that is its own rounding, copied into `resultado`.
bool ArredondaDigitos(std::string_view texto, int casas, Arredondado& resultado) {
  DigitosDecimais digitos;
  if (!DigitosProprios(texto, casas, digitos)) return false;
  resultado.negativo = digitos.negativo;
  resultado.inteiro.assign(digitos.inteiro);
  resultado.fracao.assign(digitos.fracao);
  resultado.fracao.append(static_cast<std::size_t>(casas) - digitos.fracao.size(), '0');
  return true;
}

}  // namespace

std::optional<Arredondado> ArredondaDecimal(std::string_view texto, int casas) {
  Arredondado resultado;
  if (ArredondaDecimal(texto, casas, resultado)) return resultado;
  return std::nullopt;
}

bool ArredondaDecimal(std::string_view texto, int casas, Arredondado& resultado) {
  if (ArredondaDigitos(texto, casas, resultado)) return true;
  const auto numero = LeFloat(texto);
  if (numero) resultado = Arredonda(*numero, casas);
  return numero.has_value();
}

std::string FormataContagem(double numero) {
  if (!std::isfinite(numero)) return NaoFinito(numero);
  const Arredondado a = Arredonda(numero, 0);
  return (a.negativo ? "-" : "") + ComPontosDeMilhar(a.inteiro);
}

std::string FormataValor(double numero) {
  if (!std::isfinite(numero)) return NaoFinito(numero);
  const Arredondado a = Arredonda(numero, 2);
  return (a.negativo ? "-" : "") + ComPontosDeMilhar(a.inteiro) + kSeparadorDecimal + a.fracao;
}

std::string FormataDuasCasas(double numero) {
  if (!std::isfinite(numero)) return NaoFinito(numero);
  return FormataDuasCasas(Arredonda(numero, 2));
}

std::string FormataDuasCasas(const Arredondado& arredondado) {
  std::string texto;
  FormataDuasCasas(arredondado, texto);
  return texto;
}

void FormataDuasCasas(const Arredondado& arredondado, std::string& destino) {
  FormataDuasCasas(DigitosDecimais{arredondado.negativo, arredondado.inteiro, arredondado.fracao}, destino);
}

void FormataDuasCasas(const DigitosDecimais& digitos, std::string& destino) {
  // Made whole in place: sign, zeros, integer digits, comma, two decimals.
  const std::size_t zeros = digitos.inteiro.size() < 2 ? 2 - digitos.inteiro.size() : 0;
  destino.resize((digitos.negativo ? 1 : 0) + zeros + digitos.inteiro.size() + 3);
  char* atual = destino.data();
  if (digitos.negativo) *atual++ = '-';
  if (zeros > 0) *atual++ = '0';
  if (zeros > 1) *atual++ = '0';
  if (!digitos.inteiro.empty()) std::memcpy(atual, digitos.inteiro.data(), digitos.inteiro.size());
  atual += digitos.inteiro.size();
  *atual++ = kSeparadorDecimal;
  *atual++ = digitos.fracao.size() > 0 ? digitos.fracao[0] : '0';
  *atual = digitos.fracao.size() > 1 ? digitos.fracao[1] : '0';
}

bool EmDuasCasas(std::string_view texto) {
  const bool negativo = !texto.empty() && texto.front() == '-';
  if (negativo) texto.remove_prefix(1);
  // At least two integer digits, a leading zero only in exactly two, the
  // comma, two decimals; at most 15 significant digits.
  if (texto.size() < 5 || texto[texto.size() - 3] != kSeparadorDecimal) return false;
  const std::string_view inteiro = texto.substr(0, texto.size() - 3);
  if (inteiro.size() > 2 && inteiro.front() == '0') return false;
  bool zero = true;
  for (std::size_t i = 0; i < texto.size(); ++i) {
    if (i == texto.size() - 3) continue;
    if (!EhDigito(texto[i])) return false;
    zero = zero && texto[i] == '0';
  }
  const std::size_t significativos = (inteiro.front() == '0' ? inteiro.size() - 1 : inteiro.size()) + 2;
  return significativos <= 15 && !(negativo && zero);
}

std::string FormataZerosInteiro(long long numero, int largura) {
  std::string texto;
  AnexaZerosInteiro(texto, numero, largura);
  return texto;
}

void AnexaZerosInteiro(std::string& destino, long long numero, int largura) {
  // The parts of dates and times, written at once.
  if (numero >= 0 && numero < 100 && largura <= 2) {
    if (numero >= 10 || largura == 2) destino += static_cast<char>('0' + numero / 10);
    destino += static_cast<char>('0' + numero % 10);
    return;
  }
  // The magnitude as unsigned, so that the smallest long long has one too.
  const bool negativo = numero < 0;
  const unsigned long long magnitude =
      negativo ? 0ULL - static_cast<unsigned long long>(numero) : static_cast<unsigned long long>(numero);
  char digitos[24];
  const auto tamanho = static_cast<std::size_t>(std::to_chars(digitos, digitos + sizeof digitos, magnitude).ptr - digitos);
  const std::size_t zeros = largura > 0 && tamanho < static_cast<std::size_t>(largura)
                                ? static_cast<std::size_t>(largura) - tamanho
                                : 0;
  if (negativo) destino += '-';
  destino.append(zeros, '0');
  destino.append(digitos, tamanho);
}

std::string FormataZeros(double numero, int largura) {
  if (!std::isfinite(numero)) return NaoFinito(numero);
  // Whole numbers below 1E15 are their own 15-digit reading.
  if (std::fabs(numero) < 1e15 && numero == std::trunc(numero)) {
    return FormataZerosInteiro(static_cast<long long>(numero), largura);
  }
  Arredondado a = Arredonda(numero, 0);
  if (largura > 0 && a.inteiro.size() < static_cast<std::size_t>(largura)) {
    a.inteiro.insert(0, static_cast<std::size_t>(largura) - a.inteiro.size(), '0');
  }
  return (a.negativo ? "-" : "") + a.inteiro;
}

std::string FormataGeral(double numero, char separador) {
  if (!std::isfinite(numero)) return NaoFinito(numero);
  // Whole numbers below 1E15 (codes, CNPJ, CPF, CEP) are their own 15-digit
  // reading and print as their plain digits; negative zero prints "0".
  if (std::fabs(numero) < 1e15 && numero == std::trunc(numero)) {
    return FormataZerosInteiro(static_cast<long long>(numero), 0);
  }
  const Decimal15 decimal = Decompoe(numero);
  if (decimal.EhZero()) return "0";  // negative zero too

  std::string digitos = decimal.digitos;
  digitos.erase(digitos.find_last_not_of('0') + 1);
  const int expoente = decimal.expoente;
  const auto tamanho = static_cast<int>(digitos.size());

  std::string texto = decimal.negativo ? "-" : "";
  if (expoente > 15 || expoente < -3) {
    // d[,ddd]E[-]x: the exponent has no '+' sign and no leading zeros.
    texto += digitos.front();
    if (tamanho > 1) {
      texto += separador;
      texto.append(digitos, 1);
    }
    texto += 'E';
    texto += std::to_string(expoente - 1);
  } else if (expoente <= 0) {
    texto += '0';
    texto += separador;
    texto.append(static_cast<std::size_t>(-expoente), '0');
    texto += digitos;
  } else if (tamanho <= expoente) {
    texto += digitos;
    texto.append(static_cast<std::size_t>(expoente - tamanho), '0');
  } else {
    texto.append(digitos, 0, static_cast<std::size_t>(expoente));
    texto += separador;
    texto.append(digitos, static_cast<std::size_t>(expoente));
  }
  return texto;
}

}  // namespace trelmo
