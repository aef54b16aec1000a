/*
 * Prints the field catalogue as a TAB-separated table for the command line. ExecutaCampos walks
 * Catalogo() in order, splits each type into a name and a size with SeparaTipo, and joins the
 * field's non-empty accepted values. It converts the Windows-1252 texts to UTF-8 as it writes
 * them. UsoCampos supplies the command's help lines.
 */
#include "cli/ComandoCampos.h"

#include <ostream>
#include <string_view>

#include "parametrization/catalogo.h"
#include "text/windows1252.h"

namespace trelmo::cli {
namespace {

// "Texto(5)" is the type Texto of size 5, "Decimal(15,2)" Decimal of size
// 15,2 (digits, decimals); "Inteiro", "Data" and "Hora" have no size.
struct TipoETamanho {
  std::string_view tipo;
  std::string_view tamanho;
};

// Splits at the first '(' only when the text ends in ')'. For example, "Decimal(15,2)" gives
// "Decimal" and "15,2", while "Data" gives "Data" and an empty size. Both views point into the
// argument, so the argument must outlive the result.
TipoETamanho SeparaTipo(std::string_view tipo) {
  const auto abre = tipo.find('(');
  if (abre == std::string_view::npos || tipo.back() != ')') return {tipo, {}};
  return {tipo.substr(0, abre), tipo.substr(abre + 1, tipo.size() - abre - 2)};
}

}  // namespace

int ExecutaCampos(std::ostream& saida) {
  saida << "ORDEM\tCAMPO\tDESCRI\u00c7\u00c3O\tTIPO\tTAMANHO\tOBRIGAT\u00d3RIO\tVALORES ACEITOS\n";
  for (const CampoCatalogo& entrada : Catalogo()) {
    const TipoETamanho tipo = SeparaTipo(entrada.tipo);
    std::string valores;
    for (const std::string_view valor : ValoresAceitos(entrada.campo)) {
      if (valor.empty()) continue;  // the grid's entry that clears the value
      if (!valores.empty()) valores += " / ";
      valores += valor;
    }
    saida << entrada.ordem << '\t' << entrada.campo << '\t' << Utf8DeCp1252(entrada.descricao) << '\t'
          << Utf8DeCp1252(tipo.tipo) << '\t' << tipo.tamanho << '\t'
          << (entrada.mandatorio == "S" ? "sim" : "n\u00e3o") << '\t' << Utf8DeCp1252(valores) << '\n';
  }
  return 0;
}

std::string UsoCampos() {
  return "  campos      lista os 51 campos do destino na ordem do cat\u00e1logo: ordem, campo,\n"
         "              descri\u00e7\u00e3o, tipo, tamanho, obrigat\u00f3rio e valores aceitos (separados por TAB)\n";
}

}  // namespace trelmo::cli
