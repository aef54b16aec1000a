#pragma once
// The 14 columns of the parametrization table: names, types, maximum lengths
// and required flags, and reading and writing one column of a row as text.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "parametrization/linha_parametrizacao.h"

namespace trelmo {

enum class Coluna {
  Campo,
  Descricao,
  Tipo,
  Registro,
  Coluna,
  PosIni,
  Tamanho,
  Padrao,
  Formato,
  Condicao,
  Default,
  Observacao,
  Ordem,
  Mandatorio,
};

struct DefinicaoColuna {
  Coluna coluna;
  std::string_view nome;  // column name, as in the file's FIELDS
  bool inteiro;           // 32-bit signed integer; otherwise text
  int largura;            // maximum length of a text column; 0 for integers
  bool obrigatoria;       // must hold a value
};

// The columns in table order (also the order of the grid and of the file).
inline constexpr std::array<DefinicaoColuna, 14> kColunasParametrizacao = {{
    {Coluna::Campo, "CAMPO", false, 25, true},
    {Coluna::Descricao, "DESCRICAO", false, 35, true},
    {Coluna::Tipo, "TIPO", false, 15, true},
    {Coluna::Registro, "REGISTRO", false, 7, false},
    {Coluna::Coluna, "COLUNA", true, 0, false},
    {Coluna::PosIni, "POSINI", true, 0, false},
    {Coluna::Tamanho, "TAMANHO", true, 0, false},
    {Coluna::Padrao, "PADRAO", false, 25, false},
    {Coluna::Formato, "FORMATO", false, 255, false},
    {Coluna::Condicao, "CONDICAO", false, 1000, false},
    {Coluna::Default, "DEFAULT", false, 30, false},
    {Coluna::Observacao, "OBSERVACAO", false, 255, false},
    {Coluna::Ordem, "ORDEM", true, 0, true},
    {Coluna::Mandatorio, "MANDATORIO", false, 1, true},
}};

const DefinicaoColuna& Definicao(Coluna coluna);

// The column of a name, compared exactly ("CAMPO", not "campo").
std::optional<Coluna> ColunaPorNome(std::string_view nome);

// The value of a column as text: integers in decimal, an empty value as "".
std::string TextoDaColuna(const LinhaParametrizacao& linha, Coluna coluna);

// Stores `texto` in a column the way the table stores it: texts lose their
// trailing blanks, integers are read in decimal, an empty text empties the
// column and a COLUNA of 0 is stored as empty. A text longer than the column
// or a text that is not an integer is refused with a runtime_error (nothing
// is changed). Required columns are checked by ConfereObrigatorias.
void GuardaNaColuna(LinhaParametrizacao& linha, Coluna coluna, std::string_view texto);

// Refuses (runtime_error) a row whose required columns are not all filled.
void ConfereObrigatorias(const LinhaParametrizacao& linha);

// The mapping columns: the ones the user fills in and a saved file keeps
// through an upgrade.
bool EhColunaDeMapeamento(Coluna coluna);

}  // namespace trelmo
