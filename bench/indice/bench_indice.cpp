// Times IndiceLinhas::Constroi on one file, alone and with a `visita` that
// looks at every line: every run's seconds, their median, and the lines
// found. Usage: bench_indice FILE [runs]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string_view>
#include <vector>

#include "input/indice_linhas.h"

namespace {

void Mede(const char* nome, const char* arquivo, int vezes,
          const std::function<void(std::string_view)>& visita) {
  std::vector<double> segundos;
  long long linhas = 0;
  std::printf("%s:\n", nome);
  for (int vez = 0; vez < vezes; ++vez) {
    const auto inicio = std::chrono::steady_clock::now();
    const auto indice = trelmo::IndiceLinhas::Constroi(arquivo, {}, visita);
    segundos.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count());
    linhas = indice->Quantidade();
    std::printf("  vez %d: %.3f s\n", vez + 1, segundos.back());
  }
  std::sort(segundos.begin(), segundos.end());
  std::printf("  linhas: %lld, mediana: %.3f s\n", linhas, segundos[segundos.size() / 2]);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "uso: %s ARQUIVO [vezes]\n", argv[0]);
    return 2;
  }
  const int vezes = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
  Mede("indice", argv[1], vezes, {});
  if (vezes > 1) {
    std::size_t bytes = 0;
    Mede("indice com visita de cada linha", argv[1], vezes,
         [&](std::string_view linha) { bytes += linha.size(); });
    std::printf("  bytes visitados: %zu\n", bytes / static_cast<std::size_t>(vezes));
  }
}
