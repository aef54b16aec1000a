/*
 * Builds zero-filled numbers and left-padded fields of a fixed width.
 */
#include "shell/utilitarios.h"

#include <algorithm>

namespace trelmo {

std::string NumeroComZeros(long long numero, int largura) {
  std::string texto = std::to_string(numero);
  const auto tamanho = static_cast<int>(texto.size());
  // (7, 2): "7" has size 1, so one "0" goes in front.
  if (tamanho < largura) texto.insert(0, static_cast<std::size_t>(largura - tamanho), '0');
  return texto;
}

std::string CompletaEsquerda(std::string_view texto, int largura, std::string_view enchimento) {
  std::string resultado;
  // A negative count adds nothing; the cut then drops extra characters. A long filler overshoots
  // and is cut too: ("7", 3, "ab") gives "abab7", kept as "aba".
  const int faltam = largura - static_cast<int>(texto.size());
  for (int i = 0; i < faltam; ++i) resultado += enchimento;
  resultado += texto;
  resultado.resize(std::min(resultado.size(), static_cast<std::size_t>(std::max(largura, 0))));
  return resultado;
}

}  // namespace trelmo
