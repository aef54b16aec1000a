#pragma once
// Writes the parametrization table as the XML data packet of the in-memory
// table component (version 2.0), byte for byte: Windows-1252 bytes under a
// declaration without an encoding, one line, without change log.

#include <string>
#include <string_view>

#include "parametrization/tabela_parametrizacao.h"

namespace trelmo {

// The whole file.
std::string EscrevePacoteDados(const TabelaParametrizacao& tabela);

// An attribute value as the data packet writes it: < > & ' " CR LF TAB and
// the backslash as "&lt;" "&gt;" "&amp;" "&apos;" "&quot;" "&#013;" "&#010;"
// "&#009;" "&#092;"; every other byte unchanged.
std::string EscapaValor(std::string_view valor);

}  // namespace trelmo
