#pragma once
// Names of the files a run writes (standard-layout file, XML documents, error
// logs) never replace a file that exists already: when the name is taken,
// a counter goes before the extension ("Trelmo_090621_140307.txt" ->
// "Trelmo_090621_140307_2.txt", then "_3" ...), so no declaration or log is
// lost when two files are made in the same second.

#include <filesystem>

namespace trelmo {

// `desejado` when no file has that name, otherwise the first free name with
// a counter from 2 before the extension.
std::filesystem::path NomeLivre(const std::filesystem::path& desejado);

}  // namespace trelmo
