#pragma once
// The text of an .xls cell value as the preview shows it, with the fixed
// Brazilian settings: numbers in the general format with the decimal comma,
// dates as dd/mm/yyyy and times as hh:mm:ss.

#include <string>

#include "input/xls/livro_xls.h"

namespace trelmo::xls {

// "#NULL!", "#DIV/0!", "#VALUE!", "#REF!", "#NAME?", "#NUM!", "#N/A", or
// "Unknown error code " and the code in decimal.
std::string TextoDoErro(int codigo);

// A number in the general format: up to 15 significant digits, decimal
// comma, no grouping.
std::string TextoDoNumero(double numero);

// A date-time serial: the date alone at midnight, the time alone when the
// date part is zero, else date, blank, time.
std::string TextoDaDataHora(double serial);

std::string TextoDoValor(const LivroXls& livro, const ValorXls& valor);

}  // namespace trelmo::xls
