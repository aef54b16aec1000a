#pragma once
// A list of texts kept in one buffer: a large shared string table costs its
// characters and one offset per text, not a string object per text.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace trelmo::xls {

class TabelaTextos {
 public:
  void Acrescenta(std::string_view texto) {
    caracteres_.append(texto);
    fins_.push_back(caracteres_.size());
  }
  std::size_t Tamanho() const { return fins_.size(); }
  // The text at `indice`; empty when there is none.
  std::string_view Texto(std::size_t indice) const {
    if (indice >= fins_.size()) return {};
    const std::size_t inicio = indice == 0 ? 0 : fins_[indice - 1];
    return std::string_view(caracteres_).substr(inicio, fins_[indice] - inicio);
  }

 private:
  std::string caracteres_;
  std::vector<std::size_t> fins_;
};

}  // namespace trelmo::xls
