// Times IndiceLinhas::Constroi on one file: every run's seconds, their
// median, and the lines found. Usage: bench_indice FILE [runs]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "input/indice_linhas.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "uso: %s ARQUIVO [vezes]\n", argv[0]);
    return 2;
  }
  const int vezes = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
  std::vector<double> segundos;
  long long linhas = 0;
  for (int vez = 0; vez < vezes; ++vez) {
    const auto inicio = std::chrono::steady_clock::now();
    const auto indice = trelmo::IndiceLinhas::Constroi(argv[1]);
    segundos.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count());
    linhas = indice->Quantidade();
    std::printf("  vez %d: %.3f s\n", vez + 1, segundos.back());
  }
  std::sort(segundos.begin(), segundos.end());
  std::printf("linhas: %lld\nmediana: %.3f s\n", linhas, segundos[segundos.size() / 2]);
}
