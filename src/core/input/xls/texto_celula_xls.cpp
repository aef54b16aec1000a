#include "input/xls/texto_celula_xls.h"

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

std::string TextoDaDataHora(double serial) {
  const Hora hora = HoraDeSerial(serial);
  if (hora.hora == 0 && hora.minuto == 0 && hora.segundo == 0) return FormataData(DataDeSerial(serial));
  if (std::trunc(serial) == 0) return FormataHora(hora);
  return FormataData(DataDeSerial(serial)) + " " + FormataHora(hora);
}

std::string TextoDoValor(const LivroXls& livro, const ValorXls& valor) {
  switch (valor.tipo) {
    case TipoValor::Vazio: return {};
    case TipoValor::TextoCompartilhado:
    case TipoValor::Texto: return std::string(livro.Texto(valor));
    case TipoValor::Numero: return FormataGeral(valor.numero, kSeparadorDecimal);
    case TipoValor::DataHora: return TextoDaDataHora(valor.numero);
    case TipoValor::Booleano: return valor.numero != 0 ? "True" : "False";
    case TipoValor::Erro: return TextoDoErro(static_cast<int>(valor.numero));
  }
  return {};
}

}  // namespace trelmo::xls
