/*
 * Checks the byte-level text helpers: trimming bytes 0 to 32 from both ends or from the right
 * only, testing for blank text, upper-casing single-byte code-page letters, dropping the space
 * byte, and reducing text to unaccented ASCII letters and digits. Most tests build a table of Caso
 * entries and hand it to ConfereCasos with a lambda that calls one function. ConfereCasos checks
 * each output under the case's name. One test instead builds random strings and compares
 * RecorteSemBrancos and TrimNoLugar with a trim it computes itself. Bytes above 127 are written as
 * hex escapes, so every expected value is a code-page byte and not UTF-8.
 */
#include "text/texto.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace trelmo {
namespace {

using namespace std::string_literals;

// One input and the text a function must give for it.
struct Caso {
  // Label passed to SCOPED_TRACE, so a failed expectation says which row of the table broke.
  const char* nome;
  std::string entrada;
  std::string esperado;
};

// Funcao is any callable that takes the input string. It lets one loop serve functions whose
// signatures differ.
template <typename Funcao>
void ConfereCasos(const std::vector<Caso>& casos, Funcao funcao) {
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nome);
    // EXPECT_EQ rather than ASSERT_EQ, so every case runs and each mismatch is reported, not just
    // the first.
    EXPECT_EQ(funcao(caso.entrada), caso.esperado);
  }
}

TEST(TrimTest, RemoveBytesAte32DasDuasPontas) {
  // The "nul" input needs the s suffix: from a plain literal the string would stop at the first
  // zero byte and be empty. The "exclamacao" case shows the cut stops exactly at 32, since '!' is
  // 33.
  ConfereCasos(
      {
          {"brancos", "  a b  ", "a b"},
          {"controles", "\t\r\n a \x01\x1F", "a"},
          {"nul", "\0a\0"s, "a"},
          {"nada resta", " \t\r\n ", ""},
          {"vazio", "", ""},
          {"exclamacao (33) fica", "!a!", "!a!"},
          // Bytes above 127 are negative as plain char: they must not count
          // as white space.
          {"espaco rigido 0xA0 fica", "\xA0x\xA0", "\xA0x\xA0"},
          {"letras acentuadas nas pontas ficam", " \xE7\xE3o\xFF ", "\xE7\xE3o\xFF"},
          {"euro 0x80 fica", "\x80", "\x80"},
      },
      [](const std::string& t) { return Trim(t); });
}

TEST(TrimTest, RecorteSemBrancosAndTrimNoLugarCutEveryByteUpTo32) {
  // Long runs of blanks and controls next to bytes just above 32 and above
  // 127, at every length and alignment.
  static constexpr char kBytes[] = {' ', '\0', '\t', '\x1F', '\x20', '!', 'A', '\x7F', '\x80', '\xA0', '\xE1', '\xFF'};
  // Fixed seed, so a failure reproduces with the same strings on every run.
  std::mt19937 gerador(1821);
  for (int i = 0; i < 100000; ++i) {
    std::string texto;
    // Lengths run from 0 to 39, so the empty string is among the inputs.
    const auto tamanho = gerador() % 40;
    for (std::size_t j = 0; j < tamanho; ++j) {
      // Roughly one byte in three is drawn from kBytes; the rest are space or 0x01, which gives
      // long runs to cut on both sides.
      texto += gerador() % 3 == 0 ? kBytes[gerador() % sizeof kBytes] : (gerador() % 2 == 0 ? ' ' : '\x01');
    }
    // Reference trim, comparing as unsigned char so bytes 0x80..0xFF count as above 32. For an
    // all-blank string the first loop takes inicio to fim, the second loop does not run, and the
    // expected cut is empty.
    std::size_t inicio = 0;
    std::size_t fim = texto.size();
    while (inicio < fim && static_cast<unsigned char>(texto[inicio]) <= 32) ++inicio;
    while (fim > inicio && static_cast<unsigned char>(texto[fim - 1]) <= 32) --fim;
    const std::string_view recorte = RecorteSemBrancos(texto);
    ASSERT_EQ(recorte, std::string_view(texto).substr(inicio, fim - inicio));
    // The cut must be a view into texto starting at inicio, not a copy held elsewhere.
    ASSERT_EQ(recorte.data(), texto.data() + inicio);
    std::string noLugar = texto;
    // Works on a copy, so the Trim(texto) it is compared with still sees the untrimmed input.
    TrimNoLugar(noLugar);
    ASSERT_EQ(noLugar, Trim(texto));
  }
}

// Leading blanks and tabs must survive. A high byte such as 0xFF is kept even when blanks follow
// it.
TEST(TrimTest, TrimDireitaSoMexeNaDireita) {
  ConfereCasos(
      {
          {"brancos", "  a  ", "  a"},
          {"controles", "\ta\r\n", "\ta"},
          {"byte alto na ponta fica", "x\xFF \t", "x\xFF"},
          {"nada resta", " \t ", ""},
          {"vazio", "", ""},
      },
      [](const std::string& t) { return TrimDireita(t); });
}

TEST(TrimTest, EstaEmBranco) {
  EXPECT_TRUE(EstaEmBranco(""));
  EXPECT_TRUE(EstaEmBranco(" \t\r\n"));
  // The s suffix keeps the leading NUL inside the string, so NUL counts as blank here too.
  EXPECT_TRUE(EstaEmBranco("\0 \x1F"s));
  EXPECT_FALSE(EstaEmBranco(" a "));
  // High bytes are never blank, even 0xA0, which the RemoveBrancos test also keeps.
  EXPECT_FALSE(EstaEmBranco("\xA0"));
  EXPECT_FALSE(EstaEmBranco("\xFF"));
}

// From the pairs below: 0xE0..0xFE maps down by 0x20 except 0xF7, 0x9A/0x9C/0x9E map down by 0x10,
// and 0xFF maps to 0x9F. Capitals, digits and signs stay unchanged.
TEST(MaiusculasTest, LetrasViramMaiusculas) {
  ConfereCasos(
      {
          {"ascii", "abc xyz", "ABC XYZ"},
          {"ja maiusculas e digitos ficam", "ABC 123 {}[]", "ABC 123 {}[]"},
          {"palavra acentuada", "a\xE7\xE3o", "A\xC7\xC3O"},  // ação -> AÇÃO
          // àáâãäåæçèéêëìíîïðñòóôõö -> ÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏÐÑÒÓÔÕÖ
          {"latin-1 de E0 a F6",
           "\xE0\xE1\xE2\xE3\xE4\xE5\xE6\xE7\xE8\xE9\xEA\xEB\xEC\xED\xEE\xEF"
           "\xF0\xF1\xF2\xF3\xF4\xF5\xF6",
           "\xC0\xC1\xC2\xC3\xC4\xC5\xC6\xC7\xC8\xC9\xCA\xCB\xCC\xCD\xCE\xCF"
           "\xD0\xD1\xD2\xD3\xD4\xD5\xD6"},
          // øùúûüýþ -> ØÙÚÛÜÝÞ
          {"latin-1 de F8 a FE", "\xF8\xF9\xFA\xFB\xFC\xFD\xFE", "\xD8\xD9\xDA\xDB\xDC\xDD\xDE"},
          {"sinal de divisao fica", "\xF7", "\xF7"},
          // š œ ž ÿ -> Š Œ Ž Ÿ
          {"minusculas da faixa 80-9F e y trema", "\x9A\x9C\x9E\xFF", "\x8A\x8C\x8E\x9F"},
          // µ and ß have no capital in the code page.
          {"micro e sz ficam", "\xB5\xDF", "\xB5\xDF"},
          {"maiusculas acentuadas ficam", "\xC0\xC7\xD6\xDE\x8A\x9F", "\xC0\xC7\xD6\xDE\x8A\x9F"},
      },
      [](const std::string& t) { return Maiusculas(t); });
}

TEST(RemoveBrancosTest, SoOBranco32Sai) {
  // In "a\xA0" "b" the literal is split because b is a hex digit. As one literal the escape would
  // swallow it.
  ConfereCasos(
      {
          {"brancos em toda parte", " a b  c ", "abc"},
          {"tabulacao e quebra de linha ficam", "a\tb\r\n c", "a\tb\r\nc"},
          {"espaco rigido 0xA0 fica", "a\xA0 b", "a\xA0" "b"},
          {"so brancos", "   ", ""},
          {"vazio", "", ""},
      },
      [](const std::string& t) { return RemoveBrancos(t); });
}

TEST(RemoveChrEspeciaisTest, FicaSoLetraEDigitoSemAcento) {
  // Only ASCII letters and digits and the mapped accented vowels and c-cedilla survive; every
  // other byte, including blanks, is dropped.
  ConfereCasos(
      {
          // "Ação-1º ñ": º and ñ are not in the Portuguese map.
          {"acao com ordinal e enhe", "A\xE7\xE3o-1\xBA \xF1", "Acao1"},
          // " São Paulo - SP "
          {"cidade com brancos e hifen", " S\xE3o Paulo - SP ", "SaoPauloSP"},
          {"letras e digitos ascii ficam", "AZaz09", "AZaz09"},
          {"pontuacao e controles saem", "!@#_-.,;/\\\t\r\n\"'", ""},
          // ñÑýÝÿåÅæø, the euro sign and Š are letters outside the map.
          {"outras letras latinas saem", "\xF1\xD1\xFD\xDD\xFF\xE5\xC5\xE6\xF8\x80\x8A", ""},
          {"vazio", "", ""},
      },
      [](const std::string& t) { return RemoveChrEspeciais(t); });
}

TEST(RemoveChrEspeciaisTest, AsQuarentaESeisLetrasAcentuadas) {
  // àáâäãéèêëíìîïóòõôöúùûüçÀÁÂÄÃÉÈÊËÍÌÎÏÓÒÕÔÖÚÙÛÜÇ
  const std::string acentuadas =
      "\xE0\xE1\xE2\xE4\xE3\xE9\xE8\xEA\xEB\xED\xEC\xEE\xEF\xF3\xF2\xF5\xF4\xF6"
      "\xFA\xF9\xFB\xFC\xE7"
      "\xC0\xC1\xC2\xC4\xC3\xC9\xC8\xCA\xCB\xCD\xCC\xCE\xCF\xD3\xD2\xD5\xD4\xD6"
      "\xDA\xD9\xDB\xDC\xC7";
  // Guards the literal: a lost or merged escape would change the count before the mapping is
  // compared.
  ASSERT_EQ(acentuadas.size(), 46u);
  // Each accented letter maps to its bare base letter in the same position, so the output is also
  // 46 bytes long.
  EXPECT_EQ(RemoveChrEspeciais(acentuadas), "aaaaaeeeeiiiiooooouuuucAAAAAEEEEIIIIOOOOOUUUUC");
}

}  // namespace
}  // namespace trelmo
