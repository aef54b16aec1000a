#pragma once
// The catalogue of the 51 target fields of a declaration: names, labels,
// types, mandatory flags, remarks and defaults in words, the starting values
// of a new parametrization and the lists of accepted values the grid offers.
// Texts are Windows-1252.

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "parametrization/tabela_parametrizacao.h"

namespace trelmo {

struct CampoCatalogo {
  std::string_view campo;
  std::string_view descricao;
  std::string_view tipo;
  int ordem;
  std::string_view mandatorio;
  std::string_view observacao;
  std::string_view valorDefault;
};

inline constexpr std::size_t kQuantidadeCampos = 51;

// The entries in ORDEM order.
const std::array<CampoCatalogo, kQuantidadeCampos>& Catalogo();

// Appends one catalogue entry to the table with its starting PADRAO and
// FORMATO; REGISTRO, COLUNA, POSINI, TAMANHO and CONDICAO stay empty.
void IncluiCampo(TabelaParametrizacao& tabela, const CampoCatalogo& entrada);

// Appends the 51 entries in ORDEM order. An entry that cannot be appended is
// reported to `falhaCampo` with the failure's text and the others still go in;
// without `falhaCampo` the first failure is thrown.
void IncluiCatalogo(TabelaParametrizacao& tabela,
                    const std::function<void(const std::string&)>& falhaCampo = nullptr);

// A table holding exactly the catalogue.
TabelaParametrizacao TabelaDoCatalogo();

// Accepted values of a field's PADRAO, starting with the empty entry that
// clears the value; empty when the field has no list.
std::vector<std::string_view> ValoresAceitos(std::string_view campo);

// The FORMATO choices of mvtmp_numero, starting with the empty entry.
std::vector<std::string_view> FormatosDoNumero();

}  // namespace trelmo
