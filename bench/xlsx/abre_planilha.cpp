// Opens the first worksheet of a workbook as the window's preview does, with
// nothing printed: the seconds of the open and the grid's size.
// Usage: abre_planilha ARQUIVO
#include <chrono>
#include <cstdio>
#include <exception>

#include "input/abre_planilha.h"

int main(int argc, char* argv[]) {
  if (argc != 2) {
    std::fprintf(stderr, "uso: abre_planilha ARQUIVO\n");
    return 2;
  }
  try {
    const auto inicio = std::chrono::steady_clock::now();
    const auto grade = trelmo::AbrePrimeiraPlanilha(argv[1]);
    const double segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
    std::printf("%d linhas x %d colunas em %.3f s\n", grade->Linhas(), grade->Colunas(), segundos);
  } catch (const std::exception& falha) {
    std::fprintf(stderr, "%s\n", falha.what());
    return 2;
  }
  return 0;
}
