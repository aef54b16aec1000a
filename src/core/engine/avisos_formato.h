#pragma once
// The format notices of a run ("Erro ao aplicar formato: " and a reason),
// gathered instead of shown one by one: a field with a wrong format in a
// file of 100,000 records gives one line with its count, not 100,000
// messages. Notices are kept in the order they first came.

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace trelmo {

class ContagemAvisos {
 public:
  // One notice as the run gives it.
  void Registra(std::string_view aviso);

  bool Vazia() const { return distintos_.empty(); }
  long long Total() const { return total_; }
  std::size_t Distintos() const { return distintos_.size(); }

  // The message shown after the run: how many values a format could not be
  // applied to, then each distinct reason with its count (the first
  // `maximo`), then how many more there are and where they all are.
  std::string Resumo(std::size_t maximo = 20) const;

 private:
  struct Distinto {
    std::string razao;
    long long vezes = 0;
  };
  std::vector<Distinto> distintos_;
  std::unordered_map<std::string, std::size_t> posicao_;
  long long total_ = 0;
};

}  // namespace trelmo
