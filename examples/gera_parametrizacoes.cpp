// Saves the "Exemplo" parametrizations of examples/ in the program-folder
// layout: Layouts/<kind folder>/Exemplo.xml under the folder given.
//   gera_parametrizacoes <folder>      (normally examples/)

#include <exception>
#include <iostream>

#include "parametrization/nomes_parametrizacao.h"
#include "parametrizacoes_exemplo.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "uso: gera_parametrizacoes PASTA\n";
    return 2;
  }
  try {
    for (const auto& p : trelmo::exemplos::Todas()) {
      trelmo::SalvaComNome(p.tabela, argv[1], p.tipo, "Exemplo");
      std::cout << trelmo::ArquivoDoNome(argv[1], p.tipo, "Exemplo").string() << "\n";
    }
  } catch (const std::exception& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
  return 0;
}
