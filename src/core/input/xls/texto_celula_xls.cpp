/*
 * Turns an .xls cell value into the preview's text. TextoDoValor picks a printer by the value's
 * kind: texts come from the workbook, error codes map to their names, numbers take a quick digit
 * path or the general printer, and date-time serials are split into date and time parts.
 */
#include "input/xls/texto_celula_xls.h"

#include <charconv>
#include <cmath>

#include "text/datas.h"
#include "text/numeros.h"

namespace trelmo::xls {

std::string TextoDoErro(int codigo) {
  switch (codigo) {
    case 0x00: return "#NULL!";
    case 0x07: return "#DIV/0!";
    case 0x0F: return "#VALUE!";
    case 0x17: return "#REF!";
    case 0x1D: return "#NAME?";
    case 0x24: return "#NUM!";
    case 0x2A: return "#N/A";
    default: return "Unknown error code " + std::to_string(codigo);
  }
}

std::string TextoDoNumero(double numero) {
  // Whole numbers below 1E15 print as their digits in the general format;
  // they are common enough in shippers' sheets to skip the general printer.
  if (numero == std::trunc(numero) && std::fabs(numero) < 1e15) {
    char digitos[24];
    // The cast is exact because the value is whole and below 1E15, and 24 characters hold its at
    // most 16 digits and sign: 42.0 gives "42" and -7.0 gives "-7".
    const auto fim = std::to_chars(digitos, digitos + sizeof digitos, static_cast<long long>(numero)).ptr;
    return std::string(digitos, fim);
  }
  return FormataGeral(numero, kSeparadorDecimal);
}

std::string TextoDaDataHora(double serial) {
  const Hora hora = HoraDeSerial(serial);
  // The midnight test comes first, so serial 0.0 prints as a date, not as a time; 0.5 has no date
  // part (trunc gives 0) and prints the time alone.
  if (hora.hora == 0 && hora.minuto == 0 && hora.segundo == 0) return FormataData(DataDeSerial(serial));
  if (std::trunc(serial) == 0) return FormataHora(hora);
  return FormataData(DataDeSerial(serial)) + " " + FormataHora(hora);
}

std::string TextoDoValor(const LivroXls& livro, const ValorXls& valor) {
  switch (valor.tipo) {
    case TipoValor::Vazio: return {};
    case TipoValor::TextoCompartilhado:
    case TipoValor::Texto: return std::string(livro.Texto(valor));
    case TipoValor::Numero: return TextoDoNumero(valor.numero);
    case TipoValor::DataHora: return TextoDaDataHora(valor.numero);
    // Any nonzero stored value reads as true.
    case TipoValor::Booleano: return valor.numero != 0 ? "True" : "False";
    case TipoValor::Erro: return TextoDoErro(static_cast<int>(valor.numero));
  }
  // Reached only when the kind is none of the enumerators.
  return {};
}

}  // namespace trelmo::xls
