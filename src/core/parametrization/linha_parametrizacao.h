#pragma once
// One row of the parametrization table: where one target field's value lies
// in the input and how it is formatted, translated and checked. Texts are
// Windows-1252 and right-trimmed; an empty text is an empty (null) value.

#include <optional>
#include <string>

namespace trelmo {

struct LinhaParametrizacao {
  std::string campo;              // CAMPO: target-field name, "mvtmp_ramo"
  std::string descricao;          // DESCRICAO: label of the field
  std::string tipo;               // TIPO: "Inteiro", "Texto(5)", "Decimal(15,2)", "Data", "Hora"
  std::string registro;           // REGISTRO: "Header" or "Detalhe" (header/detail input)
  std::optional<int> coluna;      // COLUNA: where the value starts; never 0
  std::optional<int> posIni;      // POSINI: first character within a spreadsheet cell
  std::optional<int> tamanho;     // TAMANHO: number of characters taken
  std::string padrao;             // PADRAO: value used when the input gives none
  std::string formato;            // FORMATO: format text of the field's type
  std::string condicao;           // CONDICAO: translation table
  std::string valorDefault;       // DEFAULT: default in words ("S=Sim", "N=N\xE3o")
  std::string observacao;         // OBSERVACAO: accepted values or remark
  int ordem = 0;                  // ORDEM: position 1 to 51
  std::string mandatorio;         // MANDATORIO: "S" mandatory, "N" optional

  friend bool operator==(const LinhaParametrizacao&, const LinhaParametrizacao&) = default;
};

}  // namespace trelmo
