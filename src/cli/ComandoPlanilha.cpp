#include "cli/ComandoPlanilha.h"

#include <exception>
#include <ostream>
#include <string>

#include "input/abre_planilha.h"
#include "text/windows1252.h"

namespace trelmo::cli {

namespace {

void EscreveEscapado(std::string_view texto, std::string& linha) {
  for (const char c : texto) {
    switch (c) {
      case '\\': linha += "\\\\"; break;
      case '\t': linha += "\\t"; break;
      case '\r': linha += "\\r"; break;
      case '\n': linha += "\\n"; break;
      default: linha += c;
    }
  }
}

}  // namespace

void ImprimeGrade(const GradePlanilha& grade, std::ostream& saida) {
  std::string linha;
  for (int l = 0; l < grade.Linhas(); ++l) {
    linha.clear();
    for (int c = 0; c < grade.Colunas(); ++c) {
      if (c > 0) linha += '\t';
      EscreveEscapado(Utf8DeCp1252(grade.TextoCelula(l, c)), linha);
    }
    linha += '\n';
    saida.write(linha.data(), static_cast<std::streamsize>(linha.size()));
  }
}

int ExecutaPlanilha(const std::filesystem::path& arquivo, std::ostream& saida, std::ostream& erros) {
  try {
    const auto grade = AbrePrimeiraPlanilha(arquivo);
    ImprimeGrade(*grade, saida);
    saida.flush();
    return 0;
  } catch (const std::exception& falha) {
    erros << Utf8DeCp1252(falha.what()) << '\n';
    return 2;
  }
}

}  // namespace trelmo::cli
