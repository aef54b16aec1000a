#pragma once
// Where the program keeps its files.

#include <filesystem>

namespace trelmo {

// Environment variable that replaces the executable's folder as the program
// folder (tests, and installs whose executable folder is not writable).
inline constexpr const char* kVariavelPasta = "TRELMO_PASTA";

// The program folder: TRELMO_PASTA when set and not empty, else the folder of
// the running executable; absolute, without a trailing separator.
std::filesystem::path PastaExecutavel();

// The parent of the program folder, fully resolved, without a trailing separator.
std::filesystem::path PastaAcimaExecutavel();

// Creates `pasta` and its missing parents; throws std::filesystem::filesystem_error
// (with the system's reason) when that is not possible.
void GarantePasta(const std::filesystem::path& pasta);

}  // namespace trelmo
