/*
 * Builds a kind's folder name by turning each slash and blank into an underscore.
 */
#include "input/tipo_arquivo.h"

namespace trelmo {

std::string PastaTipo(std::string_view nomeTipo) {
  std::string pasta(nomeTipo);
  for (char& c : pasta) {
    if (c == '/' || c == ' ') c = '_';
  }
  return pasta;
}

}  // namespace trelmo
