/*
 * Turns text bytes found in BIFF records into Windows-1252 strings. UTF-16 and 8-bit runs are
 * mapped one code point at a time, and a character that has no Windows-1252 byte becomes '?'.
 * LeTextoBiff reads a text that starts with a 1- or 2-byte count, takes an optional option byte,
 * and cuts the text off at the end of the data.
 */
#include "input/xls/textos_biff.h"

#include "input/xls/registros_biff.h"
#include "text/windows1252.h"

namespace trelmo::xls {

namespace {

void AcrescentaCodigo(char32_t codigo, std::string& destino) {
  const auto byte = Cp1252DeUnicode(codigo);
  // When Cp1252DeUnicode finds no byte for the code point, '?' is written instead.
  destino.push_back(byte ? static_cast<char>(*byte) : '?');
}

}  // namespace

void AcrescentaUtf16(std::span<const std::uint8_t> bytes, std::string& destino) {
  // An odd trailing byte is dropped, because only whole 16-bit units are read.
  const std::size_t unidades = bytes.size() / 2;
  for (std::size_t i = 0; i < unidades; ++i) {
    const char16_t c = static_cast<char16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
    // A high surrogate also consumes the low surrogate after it, and the pair gives one '?'. A
    // high surrogate in the last unit, or a lone low surrogate, goes to AcrescentaCodigo instead.
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < unidades) {
      const char16_t baixo = static_cast<char16_t>(bytes[2 * i + 2] | (bytes[2 * i + 3] << 8));
      if (baixo >= 0xDC00 && baixo <= 0xDFFF) ++i;
      destino.push_back('?');
      continue;
    }
    AcrescentaCodigo(c, destino);
  }
}

void AcrescentaLatin1(std::span<const std::uint8_t> bytes, std::string& destino) {
  // Code points 0x80-0x9F are the only ones whose Windows-1252 byte differs.
  std::size_t i = 0;
  while (i < bytes.size()) {
    std::size_t fim = i;
    while (fim < bytes.size() && (bytes[fim] < 0x80 || bytes[fim] >= 0xA0)) ++fim;
    destino.append(reinterpret_cast<const char*>(bytes.data() + i), fim - i);
    if (fim < bytes.size()) AcrescentaCodigo(bytes[fim++], destino);
    i = fim;
  }
}

std::string ComCrLf(std::string texto) {
  if (texto.find('\n') == std::string::npos) return texto;
  std::string resultado;
  resultado.reserve(texto.size() + 8);
  for (const char c : texto) {
    if (c == '\n') resultado.push_back('\r');
    resultado.push_back(c);
  }
  return resultado;
}

std::optional<std::string> LeTextoBiff(std::span<const std::uint8_t> dados, std::size_t posicao,
                                       int bytesComprimento, FormaTexto forma) {
  std::size_t quantos = 0;
  if (bytesComprimento == 1) {
    const auto n = Byte(dados, posicao);
    if (!n) return std::nullopt;
    quantos = *n;
  } else {
    const auto n = U16(dados, posicao);
    if (!n) return std::nullopt;
    quantos = *n;
  }
  std::size_t inicio = posicao + static_cast<std::size_t>(bytesComprimento);
  bool largo = false;
  if (forma == FormaTexto::ComOpcoes) {
    const auto opcoes = Byte(dados, inicio);
    // The count was read but the option byte is missing, so the result is an empty text rather
    // than nothing.
    if (!opcoes) return std::string{};
    largo = (*opcoes & 0x01) != 0;
    ++inicio;
  }
  if (inicio > dados.size()) return std::string{};
  const std::size_t largura = largo ? 2 : 1;
  // Example: a count of 10 wide characters with only 7 bytes left gives 7 / 2 = 3 characters.
  quantos = std::min(quantos, (dados.size() - inicio) / largura);
  const auto caracteres = dados.subspan(inicio, quantos * largura);
  std::string texto;
  texto.reserve(quantos);
  if (largo) {
    AcrescentaUtf16(caracteres, texto);
  } else {
    // Narrow characters are copied byte for byte, with no code-page mapping.
    texto.assign(caracteres.begin(), caracteres.end());
  }
  return texto;
}

}  // namespace trelmo::xls
