#pragma once
// Brings a saved parametrization file up to the current catalogue, in place.

#include <filesystem>

namespace trelmo {

// Upgrades the saved file at `caminho` against the catalogue copy `temp`
// ("Temp.xml"): the result has the current column set and catalogue rows, and
// the saved mapping (REGISTRO, COLUNA, POSINI, TAMANHO, PADRAO, FORMATO,
// CONDICAO) of every field whose CAMPO matches ignoring case, for the mapping
// columns the saved file has. Saved rows of unknown fields are dropped. The
// file is rewritten (atomically) even when nothing changed. Throws
// runtime_error with the text the user sees; the saved file is then unchanged.
void ValidaXML(const std::filesystem::path& caminho, const std::filesystem::path& temp);

}  // namespace trelmo
