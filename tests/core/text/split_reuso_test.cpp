#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "text/split.h"

namespace trelmo {
namespace {

// Random texts made of the bytes that matter to the cutting: separators,
// blanks, quotes, control bytes, the marker's characters and letters.
std::string TextoAleatorio(std::mt19937& gerador) {
  static const std::string kBytes = std::string("ab;, \t\"\"*[]ESPACO|\x01\r\n\xE9", 23) + std::string(1, '\0');
  std::string texto;
  const auto tamanho = gerador() % 40;
  for (std::size_t i = 0; i < tamanho; ++i) texto += kBytes[gerador() % kBytes.size()];
  if (gerador() % 8 == 0) texto += "[*ESPACO*]";
  return texto;
}

TEST(SplitReusado, GivesThePiecesOfSplitWhateverTheVectorHeldBefore) {
  std::mt19937 gerador(3);
  std::vector<std::string> pecas;
  for (const char* separador : {";", ",", " ", "|", "*", "E", "[", "\"", "\t"}) {
    for (int i = 0; i < 20000; ++i) {
      const std::string texto = TextoAleatorio(gerador);
      Split(separador, texto, pecas);
      ASSERT_EQ(pecas, Split(separador, texto)) << separador << " [" << texto << "]";
    }
  }
  EXPECT_THROW(Split("", "a;b", pecas), std::invalid_argument);
}

}  // namespace
}  // namespace trelmo
