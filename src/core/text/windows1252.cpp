#include "text/windows1252.h"

#include <array>

namespace trelmo {

namespace {

// Code points of the bytes 0x80..0x9F. Windows-1252 puts typographic signs and
// a few letters of other Latin alphabets where Latin-1 has the C1 controls; the
// five bytes it leaves undefined keep the C1 control of the same value.
constexpr std::array<char32_t, 32> kFaixa80a9F = {
    0x20AC,  // 0x80 €
    0x0081,  // 0x81 undefined
    0x201A,  // 0x82 ‚
    0x0192,  // 0x83 ƒ
    0x201E,  // 0x84 „
    0x2026,  // 0x85 …
    0x2020,  // 0x86 †
    0x2021,  // 0x87 ‡
    0x02C6,  // 0x88 ˆ
    0x2030,  // 0x89 ‰
    0x0160,  // 0x8A Š
    0x2039,  // 0x8B ‹
    0x0152,  // 0x8C Œ
    0x008D,  // 0x8D undefined
    0x017D,  // 0x8E Ž
    0x008F,  // 0x8F undefined
    0x0090,  // 0x90 undefined
    0x2018,  // 0x91 ‘
    0x2019,  // 0x92 ’
    0x201C,  // 0x93 “
    0x201D,  // 0x94 ”
    0x2022,  // 0x95 •
    0x2013,  // 0x96 –
    0x2014,  // 0x97 —
    0x02DC,  // 0x98 ˜
    0x2122,  // 0x99 ™
    0x0161,  // 0x9A š
    0x203A,  // 0x9B ›
    0x0153,  // 0x9C œ
    0x009D,  // 0x9D undefined
    0x017E,  // 0x9E ž
    0x0178,  // 0x9F Ÿ
};

constexpr char kInterrogacao = '?';

void AcrescentaUtf8(std::string& destino, char32_t codigo) {
  if (codigo < 0x80) {
    destino.push_back(static_cast<char>(codigo));
  } else if (codigo < 0x800) {
    destino.push_back(static_cast<char>(0xC0 | (codigo >> 6)));
    destino.push_back(static_cast<char>(0x80 | (codigo & 0x3F)));
  } else if (codigo < 0x10000) {
    destino.push_back(static_cast<char>(0xE0 | (codigo >> 12)));
    destino.push_back(static_cast<char>(0x80 | ((codigo >> 6) & 0x3F)));
    destino.push_back(static_cast<char>(0x80 | (codigo & 0x3F)));
  } else {
    destino.push_back(static_cast<char>(0xF0 | (codigo >> 18)));
    destino.push_back(static_cast<char>(0x80 | ((codigo >> 12) & 0x3F)));
    destino.push_back(static_cast<char>(0x80 | ((codigo >> 6) & 0x3F)));
    destino.push_back(static_cast<char>(0x80 | (codigo & 0x3F)));
  }
}

bool EhContinuacao(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

char32_t UnicodeDeCp1252(unsigned char byte) {
  if (byte >= 0x80 && byte <= 0x9F) return kFaixa80a9F[byte - 0x80];
  return byte;
}

std::optional<unsigned char> Cp1252DeUnicode(char32_t codigo) {
  if (codigo < 0x80 || (codigo >= 0xA0 && codigo <= 0xFF)) {
    return static_cast<unsigned char>(codigo);
  }
  for (std::size_t i = 0; i < kFaixa80a9F.size(); ++i) {
    if (kFaixa80a9F[i] == codigo) return static_cast<unsigned char>(0x80 + i);
  }
  return std::nullopt;
}

std::string Utf8DeCp1252(std::string_view texto) {
  std::string resultado;
  resultado.reserve(texto.size() + texto.size() / 4);
  for (char c : texto) {
    AcrescentaUtf8(resultado, UnicodeDeCp1252(static_cast<unsigned char>(c)));
  }
  return resultado;
}

std::string Cp1252DeUtf8(std::string_view texto) {
  std::string resultado;
  resultado.reserve(texto.size());
  const std::size_t n = texto.size();
  std::size_t i = 0;
  while (i < n) {
    const auto lider = static_cast<unsigned char>(texto[i]);
    if (lider < 0x80) {
      resultado.push_back(static_cast<char>(lider));
      ++i;
      continue;
    }

    // Length announced by the lead byte; a stray continuation byte or a byte
    // that can never start a sequence is malformed on its own.
    std::size_t tamanho;
    char32_t codigo;
    if ((lider & 0xE0) == 0xC0) {
      tamanho = 2;
      codigo = lider & 0x1F;
    } else if ((lider & 0xF0) == 0xE0) {
      tamanho = 3;
      codigo = lider & 0x0F;
    } else if ((lider & 0xF8) == 0xF0) {
      tamanho = 4;
      codigo = lider & 0x07;
    } else {
      resultado.push_back(kInterrogacao);
      ++i;
      continue;
    }

    // Takes the continuation bytes that are there; a sequence cut short ends
    // before the byte that broke it, which is then read afresh.
    std::size_t lidos = 1;
    while (lidos < tamanho && i + lidos < n &&
           EhContinuacao(static_cast<unsigned char>(texto[i + lidos]))) {
      codigo = (codigo << 6) | (static_cast<unsigned char>(texto[i + lidos]) & 0x3F);
      ++lidos;
    }

    static constexpr char32_t kMenorDoTamanho[] = {0, 0, 0x80, 0x800, 0x10000};
    const bool valido = lidos == tamanho && codigo >= kMenorDoTamanho[tamanho] &&
                        codigo <= 0x10FFFF && !(codigo >= 0xD800 && codigo <= 0xDFFF);
    if (valido) {
      const auto byte = Cp1252DeUnicode(codigo);
      resultado.push_back(byte ? static_cast<char>(*byte) : kInterrogacao);
    } else {
      resultado.append(lidos, kInterrogacao);
    }
    i += lidos;
  }
  return resultado;
}

}  // namespace trelmo

namespace trelmo {

namespace {

// Well-formed UTF-8: each lead byte followed by as many continuation bytes as
// it announces, no overlong two-byte form, nothing beyond U+10FFFF.
bool EhUtf8(std::string_view texto) {
  for (std::size_t i = 0; i < texto.size();) {
    const auto lider = static_cast<unsigned char>(texto[i]);
    std::size_t tamanho = 1;
    if (lider >= 0xC2 && lider <= 0xDF) {
      tamanho = 2;
    } else if (lider >= 0xE0 && lider <= 0xEF) {
      tamanho = 3;
    } else if (lider >= 0xF0 && lider <= 0xF4) {
      tamanho = 4;
    } else if (lider >= 0x80) {
      return false;
    }
    if (i + tamanho > texto.size()) return false;
    for (std::size_t k = 1; k < tamanho; ++k) {
      if ((static_cast<unsigned char>(texto[i + k]) & 0xC0) != 0x80) return false;
    }
    i += tamanho;
  }
  return true;
}

}  // namespace

std::string Cp1252DoCaminho(const std::filesystem::path& caminho) {
  const std::string& bytes = caminho.native();
  return EhUtf8(bytes) ? Cp1252DeUtf8(bytes) : bytes;
}

}  // namespace trelmo
