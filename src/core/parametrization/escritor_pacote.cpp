/*
 * Builds the whole data packet in one string: the declaration, METADATA with one FIELD per column
 * definition in table order and an empty PARAMS, then one ROW per table row in ORDEM order. Every
 * attribute value passes through EscapaValor, and no RowState or change log is written.
 */
#include "parametrization/escritor_pacote.h"

namespace trelmo {

namespace {

// The two blanks after "?>" are part of the bytes the packet must carry.
constexpr std::string_view kDeclaracao = "<?xml version=\"1.0\" standalone=\"yes\"?>  ";

void Atributo(std::string& saida, std::string_view nome, std::string_view valor) {
  saida += ' ';
  saida += nome;
  saida += "=\"";
  saida += EscapaValor(valor);
  saida += '"';
}

void EscreveCampos(std::string& saida) {
  saida += "<FIELDS>";
  for (const auto& definicao : kColunasParametrizacao) {
    saida += "<FIELD";
    Atributo(saida, "attrname", definicao.nome);
    // Integer columns are declared "i4" without WIDTH; a text column takes WIDTH from its maximum
    // length, so CAMPO becomes attrname="CAMPO" fieldtype="string" required="true" WIDTH="25".
    Atributo(saida, "fieldtype", definicao.inteiro ? "i4" : "string");
    if (definicao.obrigatoria) Atributo(saida, "required", "true");
    if (!definicao.inteiro) Atributo(saida, "WIDTH", std::to_string(definicao.largura));
    saida += "/>";
  }
  saida += "</FIELDS>";
}

}  // namespace

std::string EscapaValor(std::string_view valor) {
  std::string saida;
  saida.reserve(valor.size());
  for (const char c : valor) {
    switch (c) {
      case '<': saida += "&lt;"; break;
      case '>': saida += "&gt;"; break;
      case '&': saida += "&amp;"; break;
      case '\'': saida += "&apos;"; break;
      case '"': saida += "&quot;"; break;
      case '\r': saida += "&#013;"; break;
      case '\n': saida += "&#010;"; break;
      case '\t': saida += "&#009;"; break;
      case '\\': saida += "&#092;"; break;
      default: saida += c;
    }
  }
  return saida;
}

std::string EscrevePacoteDados(const TabelaParametrizacao& tabela) {
  std::string saida(kDeclaracao);
  saida += "<DATAPACKET Version=\"2.0\"><METADATA>";
  EscreveCampos(saida);
  saida += "<PARAMS/></METADATA><ROWDATA>";
  for (const auto& linha : tabela.Linhas()) {
    saida += "<ROW";
    for (const auto& definicao : kColunasParametrizacao) {
      const std::string valor = TextoDaColuna(linha, definicao.coluna);
      // An empty column writes no attribute, and TabelaDoPacote reads a missing attribute back as
      // an empty value.
      if (!valor.empty()) Atributo(saida, definicao.nome, valor);
    }
    saida += "/>";
  }
  saida += "</ROWDATA></DATAPACKET>\r\n";
  return saida;
}

}  // namespace trelmo
