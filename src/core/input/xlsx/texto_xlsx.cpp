/*
 * Converts SpreadsheetML text and numbers for the reader. AcrescentaTextoDeXml turns the UTF-8
 * text of a part into Windows-1252 cell text, decoding _xHHHH_ escapes and making every line break
 * CRLF; TextoDeXml is its form that returns a new string. LeNumeroXlsx and LeNaturalXlsx accept a
 * whole trimmed token or nothing. ColunaDaReferencia turns the letters of a cell reference into a
 * zero-based column, and AcrescentaNumeroGeral writes a number as text.
 */
#include "input/xlsx/texto_xlsx.h"

#include <charconv>
#include <cmath>
#include <string>

#include "text/numeros.h"
#include "text/windows1252.h"

namespace trelmo::xlsx {

namespace {

// Returns -1 for any character that is not a hexadecimal digit.
int ValorHex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The UTF-16 code of an escape "_xHHHH_" at `pos`, or -1.
int EscapeEm(std::string_view texto, std::size_t pos) {
  // An escape is exactly seven characters, such as "_x0041_" for code 0x41. The pos > size test is
  // needed because callers also probe pos + 7, which may lie past the end.
  if (pos > texto.size() || texto.size() - pos < 7 || texto[pos] != '_' || texto[pos + 1] != 'x' || texto[pos + 6] != '_') {
    return -1;
  }
  int codigo = 0;
  for (std::size_t i = pos + 2; i < pos + 6; ++i) {
    const int digito = ValorHex(texto[i]);
    if (digito < 0) return -1;
    codigo = codigo * 16 + digito;
  }
  return codigo;
}

// Decodes one UTF-8 character at `pos`, advancing it; a malformed byte gives
// U+FFFD and advances one byte.
char32_t LeUtf8(std::string_view texto, std::size_t& pos) {
  // pos must be below the size. The high bits of the lead byte choose one, two or three
  // continuation bytes.
  const auto b0 = static_cast<unsigned char>(texto[pos]);
  int seguintes = 0;
  char32_t codigo = 0;
  if (b0 < 0x80) {
    ++pos;
    return b0;
  } else if ((b0 & 0xE0) == 0xC0) {
    seguintes = 1;
    codigo = b0 & 0x1F;
  } else if ((b0 & 0xF0) == 0xE0) {
    seguintes = 2;
    codigo = b0 & 0x0F;
  } else if ((b0 & 0xF8) == 0xF0) {
    seguintes = 3;
    codigo = b0 & 0x07;
  } else {
    ++pos;
    return 0xFFFD;
  }
  // The sequence must fit in what remains: a two-byte lead as the last byte leaves 1 <= 1 and
  // gives U+FFFD.
  if (texto.size() - pos <= static_cast<std::size_t>(seguintes)) {
    ++pos;
    return 0xFFFD;
  }
  for (int i = 1; i <= seguintes; ++i) {
    const auto b = static_cast<unsigned char>(texto[pos + static_cast<std::size_t>(i)]);
    // Only the lead byte is consumed on a bad continuation byte, so the next byte is decoded
    // afresh.
    if ((b & 0xC0) != 0x80) {
      ++pos;
      return 0xFFFD;
    }
    codigo = (codigo << 6) | (b & 0x3F);
  }
  pos += static_cast<std::size_t>(seguintes) + 1;
  return codigo;
}

void AcrescentaCaractere(char32_t codigo, std::string& destino) {
  if (codigo < 0x80) {
    // ASCII is copied as is; any other code goes through the Windows-1252 table, and a code
    // without a byte there becomes '?'.
    destino += static_cast<char>(codigo);
    return;
  }
  const auto byte = Cp1252DeUnicode(codigo);
  destino += byte ? static_cast<char>(*byte) : '?';
}

// High surrogates are D800–DBFF and low surrogates DC00–DFFF, both UTF-16 halves.
bool EhAlta(int codigo) { return codigo >= 0xD800 && codigo <= 0xDBFF; }
bool EhBaixa(int codigo) { return codigo >= 0xDC00 && codigo <= 0xDFFF; }

}  // namespace

void AcrescentaTextoDeXml(std::string_view utf8, std::string& destino) {
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    // A run of plain ASCII goes at once.
    std::size_t fim = pos;
    while (fim < utf8.size()) {
      const auto b = static_cast<unsigned char>(utf8[fim]);
      // The fast scan stops at non-ASCII bytes, line breaks and '_', the only bytes that need
      // handling.
      if (b >= 0x80 || b == '\r' || b == '\n' || b == '_') break;
      ++fim;
    }
    if (fim > pos) {
      destino.append(utf8, pos, fim - pos);
      pos = fim;
      continue;
    }
    const char c = utf8[pos];
    if (c == '\r' || c == '\n') {
      // CR, LF and CR LF each become one CRLF: "a\nb" and "a\r\nb" both give "a\r\nb".
      destino += "\r\n";
      pos += (c == '\r' && pos + 1 < utf8.size() && utf8[pos + 1] == '\n') ? 2 : 1;
    } else if (c == '_') {
      const int codigo = EscapeEm(utf8, pos);
      if (codigo < 0) {
        // An underscore that does not start a valid escape is kept as a literal character.
        destino += '_';
        ++pos;
      } else if (EhAlta(codigo) && EhBaixa(EscapeEm(utf8, pos + 7))) {
        destino += '?';  // one character outside the Basic Multilingual Plane
        // A high escape directly followed by a low escape spans 14 characters and yields one '?'.
        pos += 14;
      } else {
        // A lone surrogate is no character of its own: it is unmappable too.
        AcrescentaCaractere(EhAlta(codigo) || EhBaixa(codigo) ? 0xFFFD : static_cast<char32_t>(codigo),
                            destino);
        pos += 7;
      }
    } else if (static_cast<unsigned char>(c) < 0x80) {
      destino += c;
      ++pos;
    } else {
      AcrescentaCaractere(LeUtf8(utf8, pos), destino);
    }
  }
}

std::string TextoDeXml(std::string_view utf8) {
  std::string texto;
  texto.reserve(utf8.size());
  // The buffer is reserved at the input's size before appending.
  AcrescentaTextoDeXml(utf8, texto);
  return texto;
}

namespace {

std::string_view SemBrancos(std::string_view texto) {
  while (!texto.empty() && static_cast<unsigned char>(texto.front()) <= ' ') texto.remove_prefix(1);
  while (!texto.empty() && static_cast<unsigned char>(texto.back()) <= ' ') texto.remove_suffix(1);
  return texto;
}

}  // namespace

std::optional<double> LeNumeroXlsx(std::string_view texto) {
  texto = SemBrancos(texto);
  if (!texto.empty() && texto.front() == '+') texto.remove_prefix(1);
  // The 400 limit matches the stack copy below, with one spare byte.
  if (texto.empty() || texto.size() > 400) return std::nullopt;
  char copia[401];
  for (std::size_t i = 0; i < texto.size(); ++i) {
    const char c = texto[i];
    // Only what a decimal number may hold: no "inf", "nan" nor hexadecimal.
    if (!((c >= '0' && c <= '9') || c == '.' || c == ',' || c == 'e' || c == 'E' || c == '-' || c == '+')) {
      return std::nullopt;
    }
    // A comma is read as a decimal point: "1,5" gives 1.5.
    copia[i] = c == ',' ? '.' : c;
  }
  double numero = 0;
  const auto [fim, erro] = std::from_chars(copia, copia + texto.size(), numero, std::chars_format::general);
  // The whole token must parse to a finite value: "1.2.3" stops early and "1e400" is out of range,
  // so both give nullopt.
  if (erro != std::errc() || fim != copia + texto.size() || !std::isfinite(numero)) return std::nullopt;
  return numero;
}

std::optional<std::uint64_t> LeNaturalXlsx(std::string_view texto) {
  texto = SemBrancos(texto);
  std::uint64_t numero = 0;
  // The unsigned parse accepts no sign, so "-1" and "+1" fail; values past the 64-bit maximum fail
  // as out of range.
  const auto [fim, erro] = std::from_chars(texto.data(), texto.data() + texto.size(), numero);
  if (texto.empty() || erro != std::errc() || fim != texto.data() + texto.size()) return std::nullopt;
  return numero;
}

std::optional<int> ColunaDaReferencia(std::string_view referencia) {
  int letras = 0;
  int coluna = 0;
  for (const char c : referencia) {
    // Only letters before ':' count. Digits and '$' are skipped, so "$AB$12" gives 1*26 + 2 = 28,
    // returned as 27.
    if (c == ':') break;
    int valor = 0;
    if (c >= 'A' && c <= 'Z') {
      valor = c - 'A' + 1;
    } else if (c >= 'a' && c <= 'z') {
      valor = c - 'a' + 1;
    } else {
      continue;
    }
    // At most three letters are accepted: "ZZZ" gives 18278, returned as 18277, the last column
    // index.
    if (++letras > 3) return std::nullopt;
    coluna = coluna * 26 + valor;
  }
  if (letras == 0) return std::nullopt;
  return coluna - 1;
}

void AcrescentaNumeroGeral(double numero, std::string& destino) {
  // Whole numbers below 10^15 print as their digits; the rest as the general format.
  if (numero == std::trunc(numero) && std::fabs(numero) < 1e15) {
    char digitos[24];
    // Below 10^15 the value fits a long long and its digits fit the 24-byte buffer: 42.0 prints
    // "42".
    const auto [fim, erro] = std::to_chars(digitos, digitos + sizeof digitos, static_cast<long long>(numero));
    if (erro == std::errc()) {
      destino.append(digitos, fim);
      return;
    }
  }
  // Fractions and large values use the general format with '.' as the decimal separator.
  destino += FormataGeral(numero, '.');
}

}  // namespace trelmo::xlsx
