#pragma once
// The standard layout: one fixed-width line of 569 characters per valid
// declaration, 57 fields without separators, built with TLayoutStringList
// from the converted record.

#include <array>
#include <string>
#include <string_view>

#include "engine/registro_convertido.h"
#include "output/layout_string_list.h"
#include "parametrization/tabela_parametrizacao.h"

namespace trelmo {

inline constexpr int kTamanhoLinhaLayout = 569;

// 9 when the FORMATO of the row mvtmp_numero begins with "9" ("9-Digitos"),
// otherwise 6.
int LarguraNumero(const TabelaParametrizacao& tabela);

// Adds the definition of the 57 fields to the builder and makes it current.
void DefineLayout(TLayoutStringList& construtor, int larguraNumero);

inline constexpr std::size_t kCamposLayout = 57;

// The numbers of the 57 fields in the builder's current definition, found
// once for the lines of a run.
class CamposLayoutPadrao {
 public:
  explicit CamposLayoutPadrao(const TLayoutStringList& construtor);
  int Indice(std::size_t campo) const { return indices_[campo]; }

 private:
  std::array<int, kCamposLayout> indices_{};
};

// Starts a new line in the builder and fills the 57 fields from the record.
// Returns the number of mvtmp_valor_merc (0 when empty). Throws
// std::runtime_error when a field read as a plain integer or number does not
// hold one ("'AB' não é um valor inteiro válido.").
double AdicionaDados(TLayoutStringList& construtor, const CamposLayoutPadrao& campos,
                     const RegistroConvertido& registro);
// The same, finding the fields first.
double AdicionaDados(TLayoutStringList& construtor, const RegistroConvertido& registro);

// The plain conversions of the store texts that the layout relies on.
long long LeInteiroLayout(std::string_view texto);
double LeNumeroLayout(std::string_view texto);

}  // namespace trelmo
