/*
 * Picks a path no existing file uses, keeping the wanted one when it is free.
 */
#include "output/nome_livre.h"

#include <string>

namespace trelmo {

std::filesystem::path NomeLivre(const std::filesystem::path& desejado) {
  std::error_code erro;
  // exists with an error_code does not throw; a path whose check fails counts as free.
  if (!std::filesystem::exists(desejado, erro)) return desejado;
  const std::filesystem::path pasta = desejado.parent_path();
  const std::string base = desejado.stem().string();
  const std::string extensao = desejado.extension().string();
  for (unsigned long contador = 2;; ++contador) {
    std::filesystem::path candidato = pasta / (base + "_" + std::to_string(contador) + extensao);
    if (!std::filesystem::exists(candidato, erro)) return candidato;
  }
}

}  // namespace trelmo
