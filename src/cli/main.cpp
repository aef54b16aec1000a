// trelmo-cli: the conversion core without a window, for scripts and scheduled jobs.

#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/ComandoConverter.h"
#include "cli/ComandoPlanilha.h"
#include "shell/pastas.h"
#include "shell/versao.h"
#include "text/windows1252.h"

namespace {

void MostraUso(std::ostream& saida) {
  saida << "Trelmo " << trelmo::Utf8DeCp1252(trelmo::PegaVersao()) << "\n"
        << "Uso: trelmo-cli COMANDO [OPCOES]\n"
        << "\n"
        << "Comandos:\n"
        << "  planilha ARQUIVO\n"
        << "              mostra a primeira planilha de um .xls ou .xlsx como a\n"
        << "              visualiza\u00e7\u00e3o: uma linha por linha da grade, c\u00e9lulas separadas por TAB\n"
        << trelmo::cli::UsoConverter()
        << "  ajuda       mostra esta mensagem\n"
        << "  versao      mostra a versão do programa\n";
}

}  // namespace

int main(int argc, char* argv[]) {
  const std::string_view comando = argc > 1 ? argv[1] : "";
  if (comando == "versao" || comando == "--version") {
    std::cout << trelmo::Utf8DeCp1252(trelmo::PegaVersao()) << "\n";
    return 0;
  }
  if (comando == "planilha") {
    if (argc != 3) {
      MostraUso(std::cerr);
      return 2;
    }
    std::ios::sync_with_stdio(false);
    return trelmo::cli::ExecutaPlanilha(argv[2], std::cout, std::cerr);
  }
  if (comando == "converter") {
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> argumentos(argv + 2, argv + argc);
    return trelmo::cli::ExecutaConverter(argumentos, trelmo::PastaExecutavel(), std::cout, std::cerr);
  }
  if (comando == "ajuda" || comando == "--help" || comando == "-h") {
    MostraUso(std::cout);
    return 0;
  }
  if (comando.empty()) {
    MostraUso(std::cout);
    return 0;
  }
  std::cerr << "Comando desconhecido: " << comando << "\n\n";
  MostraUso(std::cerr);
  return 2;
}
