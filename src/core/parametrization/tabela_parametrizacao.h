#pragma once
// The parametrization table: one row per target field, always in ORDEM order,
// ORDEM unique (the primary index IDX_ORDEM). Every value that enters goes
// through the column rules (right-trimmed texts, maximum lengths, integers,
// COLUNA 0 stored as empty, required columns); a refused value leaves the
// table as it was.

#include <cstddef>
#include <string_view>
#include <vector>

#include "parametrization/colunas_parametrizacao.h"
#include "parametrization/linha_parametrizacao.h"

namespace trelmo {

class TabelaParametrizacao {
 public:
  // Adds a row in its ORDEM place. Throws runtime_error (table unchanged) when
  // a value does not fit its column, a required column is empty or the ORDEM
  // is already taken.
  void Inclui(LinhaParametrizacao linha);

  // Replaces one column of the row at `indice` (position in ORDEM order) by
  // `texto`, under the same rules. Changing ORDEM moves the row.
  void Altera(std::size_t indice, Coluna coluna, std::string_view texto);

  const std::vector<LinhaParametrizacao>& Linhas() const { return linhas_; }
  std::size_t Tamanho() const { return linhas_.size(); }
  bool Vazia() const { return linhas_.empty(); }
  const LinhaParametrizacao& operator[](std::size_t indice) const { return linhas_.at(indice); }

  // Position of the row whose CAMPO equals `campo` ignoring case, or -1.
  std::ptrdiff_t Localiza(std::string_view campo) const;

  void Esvazia() { linhas_.clear(); }

  friend bool operator==(const TabelaParametrizacao&, const TabelaParametrizacao&) = default;

 private:
  // Trims and checks every column of `linha`; throws on the first problem.
  static LinhaParametrizacao Normaliza(const LinhaParametrizacao& linha);
  std::vector<LinhaParametrizacao>::iterator Posicao(int ordem);

  std::vector<LinhaParametrizacao> linhas_;
};

}  // namespace trelmo
