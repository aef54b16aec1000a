#pragma once
// The separator of a delimited file as the user types it. Only its first
// character cuts the lines (Split); the whole trimmed text is kept.

#include <string>
#include <string_view>

namespace trelmo {

inline constexpr std::string_view kSeparadorInvalido = "Digite um separador v\xE1lido.";
inline constexpr std::string_view kSeparadorNaoInformado = "Separador n\xE3o informado.";

// Empty when `separador` (trimmed, Windows-1252) can cut a delimited line;
// else the notice to show. Refused: an empty text; a double quote, which
// opens quoted fields; a character of the blank marker "[*ESPACO*]", which
// would cut through the blanks the marker protects.
std::string ProblemaDoSeparador(std::string_view separador);

}  // namespace trelmo
