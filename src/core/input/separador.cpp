/*
 * Returns the notice for a typed separator whose first character cannot cut lines, or an empty
 * text when it can.
 */
#include "input/separador.h"

#include "text/split.h"

namespace trelmo {

std::string ProblemaDoSeparador(std::string_view separador) {
  if (separador.empty()) return std::string(kSeparadorInvalido);
  const char primeiro = separador.front();
  if (primeiro == '"') {
    return "As aspas (\") n\xE3o podem separar campos: elas delimitam um campo que contenha o separador.";
  }
  // Only the first character is checked, since only it cuts lines; marker characters later in the
  // text pass.
  if (kMarcadorEspaco.find(primeiro) != std::string_view::npos) {
    return std::string("O caractere \"") + primeiro +
           "\" n\xE3o pode separar campos: ele faz parte da marca " + std::string(kMarcadorEspaco) +
           " que protege os espa\xE7os dos campos.";
  }
  return {};
}

}  // namespace trelmo
