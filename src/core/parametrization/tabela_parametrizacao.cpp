/*
 * Keeps `linhas_` sorted by ORDEM with no repeats, and Inclui is the only place rows are inserted,
 * each passing through Normaliza first. Altera edits a copy and writes it back only after every
 * check passes. Posicao's binary search depends on that sorted order.
 */
#include "parametrization/tabela_parametrizacao.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "text/texto.h"

namespace trelmo {

LinhaParametrizacao TabelaParametrizacao::Normaliza(const LinhaParametrizacao& linha) {
  LinhaParametrizacao normalizada;
  for (const auto& definicao : kColunasParametrizacao) {
    // Round-tripping each column through its text applies the same rules as typed input: trailing
    // blanks are trimmed, a COLUNA of 0 is emptied and lengths are checked.
    GuardaNaColuna(normalizada, definicao.coluna, TextoDaColuna(linha, definicao.coluna));
  }
  ConfereObrigatorias(normalizada);
  return normalizada;
}

std::vector<LinhaParametrizacao>::iterator TabelaParametrizacao::Posicao(int ordem) {
  return std::lower_bound(linhas_.begin(), linhas_.end(), ordem,
                          [](const LinhaParametrizacao& linha, int valor) { return linha.ordem < valor; });
}

void TabelaParametrizacao::Inclui(LinhaParametrizacao linha) {
  LinhaParametrizacao normalizada = Normaliza(linha);
  const auto posicao = Posicao(normalizada.ordem);
  // lower_bound returns the first row whose ORDEM is not smaller: with ORDEM values 1, 3, 5,
  // adding 4 lands before 5, while adding 3 is refused.
  if (posicao != linhas_.end() && posicao->ordem == normalizada.ordem) {
    throw std::runtime_error("Chave duplicada no \xEDndice IDX_ORDEM: a ORDEM " +
                             std::to_string(normalizada.ordem) + " j\xE1 existe (campos " + posicao->campo +
                             " e " + normalizada.campo + ").");
  }
  linhas_.insert(posicao, std::move(normalizada));
}

void TabelaParametrizacao::Altera(std::size_t indice, Coluna coluna, std::string_view texto) {
  LinhaParametrizacao alterada = linhas_.at(indice);
  GuardaNaColuna(alterada, coluna, texto);
  ConfereObrigatorias(alterada);
  // With the same ORDEM the row keeps its place, so it is replaced in place.
  if (alterada.ordem == linhas_[indice].ordem) {
    linhas_[indice] = std::move(alterada);
    return;
  }
  const LinhaParametrizacao anterior = linhas_[indice];
  linhas_.erase(linhas_.begin() + static_cast<std::ptrdiff_t>(indice));
  try {
    Inclui(std::move(alterada));
  } catch (...) {
    // If Inclui refuses the row, the previous row is put back in its old place, leaving the table
    // as it was.
    linhas_.insert(Posicao(anterior.ordem), anterior);
    throw;
  }
}

std::ptrdiff_t TabelaParametrizacao::Localiza(std::string_view campo) const {
  // Linear search that upper-cases both sides and returns the first match.
  const std::string procurado = Maiusculas(campo);
  for (std::size_t i = 0; i < linhas_.size(); ++i) {
    if (Maiusculas(linhas_[i].campo) == procurado) return static_cast<std::ptrdiff_t>(i);
  }
  return -1;
}

}  // namespace trelmo
