#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <random>
#include <string>

#include "text/numeros.h"

namespace trelmo {
namespace {

// The reading of the point form by std::from_chars, the reference for every
// decimal text LeReal accepts.
double LidoPorFromChars(std::string texto) {
  for (char& c : texto) {
    if (c == ',') c = '.';
  }
  const char* inicio = texto.data();
  if (*inicio == '+') ++inicio;
  double valor = 0;
  std::from_chars(inicio, texto.data() + texto.size(), valor);
  return valor;
}

TEST(LeRealLeitura, DecimalTextsReadToTheNearestDoubleAsFromCharsDoes) {
  std::mt19937_64 gerador(7);
  const auto ate = [&](int maior) { return static_cast<int>(gerador() % static_cast<unsigned>(maior + 1)); };
  for (int i = 0; i < 200000; ++i) {
    std::string texto;
    const int sinal = ate(3);
    if (sinal == 1) texto += '-';
    if (sinal == 2) texto += '+';
    const int zeros = ate(3) == 0 ? ate(4) : 0;
    texto.append(static_cast<std::size_t>(zeros), '0');
    const int inteiros = ate(17);
    for (int d = 0; d < inteiros; ++d) texto += static_cast<char>('0' + ate(9));
    const int fracao = ate(3) == 0 ? 0 : ate(18);
    if (fracao > 0 || inteiros == 0) {
      texto += ',';
      for (int d = 0; d < std::max(fracao, 1); ++d) texto += static_cast<char>('0' + ate(9));
    }
    const std::optional<double> lido = LeReal(texto);
    ASSERT_TRUE(lido.has_value()) << texto;
    const double esperado = LidoPorFromChars(texto);
    ASSERT_EQ(*lido, esperado) << texto;
    ASSERT_EQ(std::signbit(*lido), std::signbit(esperado)) << texto;
  }
}

}  // namespace
}  // namespace trelmo
