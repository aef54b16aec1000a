// trelmo-cli: the conversion core without a window, for scripts and scheduled jobs.

#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/ComandoCampos.h"
#include "cli/ComandoConverter.h"
#include "cli/ComandoPlanilha.h"
#include "shell/pastas.h"
#include "shell/versao.h"
#include "text/windows1252.h"

namespace {

// Exit code for usage errors and unknown commands, the same value ExecutaPlanilha returns on
// failure.
constexpr int kErroDeUso = 2;

std::string UsoPlanilha() {
  return "  planilha ARQUIVO\n"
         "              mostra a primeira planilha de um .xls ou .xlsx como a\n"
         "              visualiza\u00e7\u00e3o: uma linha por linha da grade, c\u00e9lulas separadas por TAB\n";
}

std::string UsoVersao() { return "  versao      mostra a vers\u00e3o do programa (tamb\u00e9m --version)\n"; }

std::string UsoAjuda() {
  return "  ajuda [COMANDO]\n"
         "              mostra esta mensagem, ou a de um comando (tamb\u00e9m help, --help;\n"
         "              e COMANDO --help)\n";
}

void MostraUso(std::ostream& saida) {
  saida << "Trelmo " << trelmo::Utf8DeCp1252(trelmo::PegaVersao()) << "\n"
        << "Uso: trelmo-cli COMANDO [OPCOES]\n"
        << "\n"
        << "Comandos:\n"
        << UsoPlanilha() << trelmo::cli::UsoConverter() << trelmo::cli::UsoCampos() << UsoAjuda() << UsoVersao()
        << "\n"
        << "Pasta do programa (Layouts, cnv, Log): "
        << trelmo::PastaExecutavel().string() << "\n";
}

// The same five spellings count as help both as the command and as the first word after a command.
bool EhPedidoDeAjuda(std::string_view palavra) {
  return palavra == "--help" || palavra == "-h" || palavra == "--ajuda" || palavra == "ajuda" || palavra == "help";
}

// The usage of one command; false when there is no such command.
bool MostraUsoDoComando(std::string_view comando, std::ostream& saida) {
  std::string uso;
  if (comando == "planilha") {
    uso = UsoPlanilha();
  } else if (comando == "converter") {
    // The converter's usage comes from running the command with "--help", with both of its streams
    // sent to `saida`. It counts as shown only when that run returns 0.
    return trelmo::cli::ExecutaConverter({"--help"}, trelmo::PastaExecutavel(), saida, saida) == 0;
  } else if (comando == "campos") {
    uso = trelmo::cli::UsoCampos();
  } else if (comando == "versao") {
    uso = UsoVersao();
  } else if (EhPedidoDeAjuda(comando)) {
    uso = UsoAjuda();
  } else {
    return false;
  }
  saida << "Uso: trelmo-cli COMANDO [OPCOES]\n" << uso;
  return true;
}

}  // namespace

int main(int argc, char* argv[]) {
  // With no arguments the command is empty, and the full usage is printed with exit code 0.
  const std::string_view comando = argc > 1 ? argv[1] : "";
  // When argc is 1 the range starts at argv + 1, which equals argv + argc, so the list is empty.
  const std::vector<std::string> argumentos(argv + (argc > 1 ? 2 : 1), argv + argc);
  // Lets "planilha --help" show that command's usage instead of opening a file named "--help".
  const bool pedeAjuda = !argumentos.empty() && EhPedidoDeAjuda(argumentos.front());

  if (comando.empty()) {
    MostraUso(std::cout);
    return 0;
  }
  // "ajuda planilha" prints one command's usage. An unknown name after "ajuda" prints the full
  // usage on standard error and returns 2.
  if (EhPedidoDeAjuda(comando)) {
    if (argumentos.empty()) {
      MostraUso(std::cout);
      return 0;
    }
    if (MostraUsoDoComando(argumentos.front(), std::cout)) return 0;
    std::cerr << "Comando desconhecido: " << argumentos.front() << "\n\n";
    MostraUso(std::cerr);
    return kErroDeUso;
  }
  if (comando == "versao" || comando == "--version" || comando == "-V") {
    if (pedeAjuda) return MostraUsoDoComando("versao", std::cout) ? 0 : kErroDeUso;
    std::cout << trelmo::Utf8DeCp1252(trelmo::PegaVersao()) << "\n";
    return 0;
  }
  if (comando == "planilha") {
    if (pedeAjuda) return MostraUsoDoComando("planilha", std::cout) ? 0 : kErroDeUso;
    // planilha takes exactly one word, the file. Zero words or two or more is a usage error.
    if (argumentos.size() != 1) {
      std::cerr << "Uso: trelmo-cli COMANDO [OPCOES]\n" << UsoPlanilha();
      return kErroDeUso;
    }
    // Unsyncing from C stdio lets std::cout buffer freely for large grids. It is called before
    // anything is written in this branch.
    std::ios::sync_with_stdio(false);
    return trelmo::cli::ExecutaPlanilha(argumentos.front(), std::cout, std::cerr);
  }
  if (comando == "campos") {
    if (pedeAjuda) return MostraUsoDoComando("campos", std::cout) ? 0 : kErroDeUso;
    if (!argumentos.empty()) {
      std::cerr << "Uso: trelmo-cli COMANDO [OPCOES]\n" << trelmo::cli::UsoCampos();
      return kErroDeUso;
    }
    return trelmo::cli::ExecutaCampos(std::cout);
  }
  // No pedeAjuda test here, because ExecutaConverter reads "--help" among its own arguments.
  if (comando == "converter") {
    std::ios::sync_with_stdio(false);
    return trelmo::cli::ExecutaConverter(argumentos, trelmo::PastaExecutavel(), std::cout, std::cerr);
  }
  // Any other first word is an unknown command, reported on standard error with the full usage.
  std::cerr << "Comando desconhecido: " << comando << "\n\n";
  MostraUso(std::cerr);
  return kErroDeUso;
}
