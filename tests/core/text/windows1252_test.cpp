/*
 * Checks conversions between Windows-1252 bytes, Unicode code points and UTF-8, for single
 * characters and whole strings both ways, plus the form used to show a path in a message.
 * kFaixa80a9F lists the 32 bytes 0x80..0x9F, where the code page differs from Latin-1. Other bytes
 * are checked to be their own code point. Going from UTF-8 to the code page, any character with no
 * byte, and any malformed byte, becomes '?'. NUL is carried through like any other character.
 */
#include "text/windows1252.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace trelmo {
namespace {

using namespace std::string_literals;

// The bytes 0x80..0x9F with the character Windows-1252 gives them (written
// here in UTF-8) and its code point.
struct CaracterDaFaixa {
  // The Windows-1252 byte under test.
  unsigned char byte;
  // Expected UTF-8 spelling of the same character, as a string literal.
  const char* utf8;
  // Code point that UnicodeDeCp1252 must return for the byte, and the only one Cp1252DeUnicode may
  // map back to it.
  char32_t codigo;
};

const std::vector<CaracterDaFaixa> kFaixa80a9F = {
    {0x80, "€", 0x20AC}, {0x81, "\u0081", 0x0081}, {0x82, "‚", 0x201A}, {0x83, "ƒ", 0x0192},
    {0x84, "„", 0x201E}, {0x85, "…", 0x2026},      {0x86, "†", 0x2020}, {0x87, "‡", 0x2021},
    {0x88, "ˆ", 0x02C6}, {0x89, "‰", 0x2030},      {0x8A, "Š", 0x0160}, {0x8B, "‹", 0x2039},
    {0x8C, "Œ", 0x0152}, {0x8D, "\u008D", 0x008D}, {0x8E, "Ž", 0x017D}, {0x8F, "\u008F", 0x008F},
    {0x90, "\u0090", 0x0090}, {0x91, "‘", 0x2018}, {0x92, "’", 0x2019}, {0x93, "“", 0x201C},
    {0x94, "”", 0x201D}, {0x95, "•", 0x2022},      {0x96, "–", 0x2013}, {0x97, "—", 0x2014},
    {0x98, "˜", 0x02DC}, {0x99, "™", 0x2122},      {0x9A, "š", 0x0161}, {0x9B, "›", 0x203A},
    {0x9C, "œ", 0x0153}, {0x9D, "\u009D", 0x009D}, {0x9E, "ž", 0x017E}, {0x9F, "Ÿ", 0x0178},
};

// Formats a byte for SCOPED_TRACE. "0x" plus two digits plus the terminator fits in 8 chars for
// any byte up to 0xFF; for example, 159 gives "0x9F".
std::string Hex(unsigned byte) {
  char texto[8];
  std::snprintf(texto, sizeof texto, "0x%02X", byte);
  return texto;
}

TEST(Windows1252Test, Faixa80a9FNosDoisSentidos) {
  // Guards the table: one entry per byte from 0x80 to 0x9F.
  ASSERT_EQ(kFaixa80a9F.size(), 32u);
  for (const CaracterDaFaixa& c : kFaixa80a9F) {
    SCOPED_TRACE(Hex(c.byte));
    // The cast to char is needed because bytes of 0x80 and above are negative as plain char.
    const std::string byte(1, static_cast<char>(c.byte));
    EXPECT_EQ(UnicodeDeCp1252(c.byte), c.codigo);
    EXPECT_EQ(Cp1252DeUnicode(c.codigo), c.byte);
    EXPECT_EQ(Utf8DeCp1252(byte), c.utf8);
    EXPECT_EQ(Cp1252DeUtf8(c.utf8), byte);
  }
}

TEST(Windows1252Test, AsciiELatin1SaoOProprioCodigo) {
  for (unsigned byte : {0x00u, 0x09u, 0x41u, 0x7Fu, 0xA0u, 0xBAu, 0xC7u, 0xE7u, 0xF7u, 0xFFu}) {
    SCOPED_TRACE(Hex(byte));
    EXPECT_EQ(UnicodeDeCp1252(static_cast<unsigned char>(byte)), static_cast<char32_t>(byte));
    // An unsigned value converts to char32_t, and the returned optional compares equal to the
    // plain byte when it holds it.
    EXPECT_EQ(Cp1252DeUnicode(byte), static_cast<unsigned char>(byte));
  }
  // Whole strings: 0xA0 and 0xFF become the two-byte UTF-8 forms of U+00A0 and U+00FF.
  EXPECT_EQ(Utf8DeCp1252("A\xE7\xE3o \xA0\xFF"), "Ação \u00A0ÿ");
  EXPECT_EQ(Cp1252DeUtf8("Ação \u00A0ÿ"), "A\xE7\xE3o \xA0\xFF");
}

TEST(Windows1252Test, TodosOsBytesVoltamIntactosPeloUtf8) {
  std::string todos;
  for (int byte = 0; byte < 256; ++byte) todos.push_back(static_cast<char>(byte));
  // Every byte from 0 to 255, so the expected size below is 128 + 111 * 2 + 17 * 3 = 401 bytes.
  const std::string utf8 = Utf8DeCp1252(todos);
  // ASCII takes one byte each; 0xA0..0xFF, the five C1 controls and the ten
  // letters and accents below U+0800 (ƒ Š Œ Ž š œ ž Ÿ ˆ ˜) take two; the other
  // 17 signs of 0x80..0x9F take three.
  EXPECT_EQ(utf8.size(), 128u + (96u + 5u + 10u) * 2 + 17u * 3);
  // The round trip must return all 256 bytes, including the five unused C1 bytes that travel as
  // their own code point.
  EXPECT_EQ(Cp1252DeUtf8(utf8), todos);
}

TEST(Windows1252Test, CodigosForaDaPaginaNaoTemByte) {
  // C1 controls whose byte Windows-1252 uses for something else.
  for (char32_t codigo : {U'\u0080', U'\u0082', U'\u009F'}) {
    // The optional is empty because 0x80, 0x82 and 0x9F are bytes that Windows-1252 gives to other
    // signs.
    EXPECT_EQ(Cp1252DeUnicode(codigo), std::nullopt) << static_cast<unsigned>(codigo);
  }
  // 0x110000 is one past the last Unicode code point. The others are valid code points outside the
  // code page.
  for (char32_t codigo : {U'\u0100', U'\u2028', U'\uFFFD', U'\U0001F600', char32_t{0x110000}}) {
    EXPECT_EQ(Cp1252DeUnicode(codigo), std::nullopt) << static_cast<unsigned>(codigo);
  }
}

struct CasoUtf8 {
  const char* nome;
  std::string utf8;
  std::string esperado;
};

// One '?' per character without a byte, not per UTF-8 byte: the four-byte emoji gives a single
// '?'.
TEST(Windows1252Test, CaracterSemByteViraInterrogacao) {
  const std::vector<CasoUtf8> casos = {
      {"ideogramas", "日本", "??"},
      {"fora do plano basico e um so caractere", "a😀b", "a?b"},
      {"omega grego", "Ω", "?"},
      {"controle C1 ocupado pelo euro", "\u0080", "?"},
      {"ultimo codigo de tres bytes", "\uFFFF", "?"},
      {"ultimo codigo valido", "\U0010FFFF", "?"},
  };
  for (const CasoUtf8& caso : casos) {
    SCOPED_TRACE(caso.nome);
    EXPECT_EQ(Cp1252DeUtf8(caso.utf8), caso.esperado);
  }
}

// Unlike the case above, a broken sequence gives one '?' per byte. A valid sequence right after a
// broken lead byte is still decoded, as "\xE2\xC3\xA7" shows. Overlong forms, surrogates and
// values above U+10FFFF are rejected even when their bytes look well formed.
TEST(Windows1252Test, CadaByteDeSequenciaMalFormadaViraInterrogacao) {
  const std::vector<CasoUtf8> casos = {
      {"continuacao solta", "a\x80z", "a?z"},
      {"continuacoes soltas", "\xBF\x80", "??"},
      {"lider no fim do texto", "a\xC3", "a?"},
      {"lider seguido de ascii", "\xC3" "A", "?A"},
      {"sequencia de tres cortada no fim", "\xE2\x82", "??"},
      {"sequencia de tres cortada por ascii", "\xE2\x82" "A", "??A"},
      {"sequencia cortada por outra valida", "\xE2\xC3\xA7", "?\xE7"},
      {"sequencia de quatro cortada", "\xF0\x9F\x98" "b", "???b"},
      {"forma longa de barra em dois bytes", "\xC0\xAF", "??"},
      {"forma longa em C1", "\xC1\xBF", "??"},
      {"forma longa em tres bytes", "\xE0\x80\xAF", "???"},
      {"forma longa em quatro bytes", "\xF0\x80\x80\xAF", "????"},
      {"substituto alto", "\xED\xA0\x80", "???"},
      {"substituto baixo", "\xED\xBF\xBF", "???"},
      {"acima de U+10FFFF", "\xF4\x90\x80\x80", "????"},
      {"lider F5", "\xF5\x80\x80\x80", "????"},
      {"bytes que nunca iniciam sequencia", "\xF8\xFE\xFF", "???"},
      {"malformado entre textos validos", "S\xC3\xA3o\xFFPaulo", "S\xE3o?Paulo"},
  };
  for (const CasoUtf8& caso : casos) {
    SCOPED_TRACE(caso.nome);
    EXPECT_EQ(Cp1252DeUtf8(caso.utf8), caso.esperado);
  }
}

// A path inside a message: UTF-8 names read as the user typed them, other
// bytes pass unchanged (they are not text the program can guess).
TEST(Windows1252Test, CaminhoNaMensagem) {
  struct Caso {
    const char* nome;
    std::string caminho;
    std::string esperado;
  };
  // Valid UTF-8 is converted, and a character outside the code page becomes '?'. A name that is
  // not UTF-8 is passed on byte for byte, not turned into question marks.
  const Caso casos[] = {
      {"ascii", "/home/ana/entrada.txt", "/home/ana/entrada.txt"},
      {"acentos em UTF-8", "/home/Jo\xC3\xA3o/Rela\xC3\xA7\xC3\xA3o.txt", "/home/Jo\xE3o/Rela\xE7\xE3o.txt"},
      {"caractere fora do Windows-1252", "/tmp/\xE2\x86\x92.txt", "/tmp/?.txt"},
      {"bytes que nao sao UTF-8", "/tmp/Rela\xE7\xE3o.txt", "/tmp/Rela\xE7\xE3o.txt"},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nome);
    EXPECT_EQ(Cp1252DoCaminho(std::filesystem::path(caso.caminho)), caso.esperado);
  }
}

TEST(Windows1252Test, NulEhCaractereComum) {
  // Both literals need the s suffix; without it the strings would end at the NUL and the test
  // would only see "a".
  EXPECT_EQ(Utf8DeCp1252("a\0b"s), "a\0b"s);
  EXPECT_EQ(Cp1252DeUtf8("a\0b"s), "a\0b"s);
}

}  // namespace
}  // namespace trelmo
