#pragma once
// trelmo-cli campos: the 51 target fields of a declaration, as a
// parametrization maps them.

#include <iosfwd>
#include <string>

namespace trelmo::cli {

// One TAB-separated line per field in catalogue order, after a header line:
// order, field, label, type, size, mandatory ("sim"/"n\u00e3o") and the accepted
// values joined by " / " (empty when any value goes). UTF-8. Returns 0.
int ExecutaCampos(std::ostream& saida);

// The usage text of the command.
std::string UsoCampos();

}  // namespace trelmo::cli
