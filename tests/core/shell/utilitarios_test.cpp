/*
 * Tests the text helpers: zero padding that never truncates, left padding with a filler that does
 * truncate, and the Portuguese version string built from a TVerInfo. A last check makes sure each
 * field of the program's own version is made only of decimal digits.
 */
#include "shell/utilitarios.h"

#include <gtest/gtest.h>

#include "shell/versao.h"

namespace trelmo {
namespace {

TEST(NumeroComZeros, FillsOnTheLeftUpToTheWidthAndNeverCuts) {
  struct Caso {
    long long numero;
    int largura;
    const char* esperado;
  };
  // A zero or negative width leaves the number as it is, and a longer number is never cut, e.g.
  // 2021 at width 2 stays 2021.
  const Caso casos[] = {
      {7, 2, "07"}, {2021, 2, "2021"}, {0, 3, "000"}, {123, 0, "123"}, {5, -1, "5"}, {9, 6, "000009"},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(NumeroComZeros(c.numero, c.largura), c.esperado) << c.numero << " width " << c.largura;
  }
}

TEST(CompletaEsquerda, PadsWithTheFillerThenKeepsTheFirstWidthCharacters) {
  struct Caso {
    const char* texto;
    int largura;
    const char* enchimento;
    const char* esperado;
  };
  // Unlike NumeroComZeros the result is cut to the width: 12345 at width 3 keeps 123, and a width
  // of 0 or less gives an empty string.
  const Caso casos[] = {
      {"7", 3, "0", "007"},      {"12345", 3, "0", "123"}, {"abc", 3, "0", "abc"},
      {"", 2, " ", "  "},        {"x", 0, "0", ""},        {"x", -2, "0", ""},
      {"9", 4, "ab", "abab"},  // the filler goes n times in front, then the cut
  };
  for (const auto& c : casos) {
    EXPECT_EQ(CompletaEsquerda(c.texto, c.largura, c.enchimento), c.esperado)
        << '"' << c.texto << "\" width " << c.largura;
  }
}

TEST(PegaVersao, ReadsMajorMinorReleaseAndBuild) {
  EXPECT_EQ(PegaVersao(TVerInfo{"5", "9", "0", "7"}), "Vers\xE3o 5.9 Release 0 Build 7");
}

TEST(PegaVersao, ProgramVersionHasFourNumbers) {
  const TVerInfo versao = VersaoDoPrograma();
  // Each of the four parts must be non-empty and contain only digits.
  for (const auto* parte : {&versao.maior, &versao.menor, &versao.release, &versao.build}) {
    ASSERT_FALSE(parte->empty());
    EXPECT_EQ(parte->find_first_not_of("0123456789"), std::string::npos) << *parte;
  }
}

}  // namespace
}  // namespace trelmo
