#pragma once
// Where the program keeps its files.

#include <filesystem>
#include <stdexcept>

namespace trelmo {

// Environment variable that replaces the executable's folder as the program
// folder (tests, and installs that want a folder of their own).
inline constexpr const char* kVariavelPasta = "TRELMO_PASTA";

// The program folder (Layouts, cnv, Log and the XML template), absolute and
// without a trailing separator:
//   - TRELMO_PASTA when set and not empty;
//   - else the folder of the running executable when it is writable (the
//     portable layout: the window and the command line of one build share it);
//   - else the per-user data folder $XDG_DATA_HOME/trelmo (~/.local/share/trelmo
//     when XDG_DATA_HOME is unset or relative), created on first use.
std::filesystem::path PastaExecutavel();

// The folder that holds the general log's Log and the pictures' Img: in the
// portable layout (and under TRELMO_PASTA) the parent of the program folder,
// fully resolved; in the per-user data folder that folder itself, so nothing
// lands beside it. Without a trailing separator.
std::filesystem::path PastaAcimaExecutavel();

// The choice PastaExecutavel makes, given the executable's folder (tests give
// one of their own): the program folder, and whether it is the per-user one.
struct LocalPrograma {
  std::filesystem::path pasta;
  bool doUsuario = false;
};
LocalPrograma EscolhePastaPrograma(const std::filesystem::path& pastaExecutavel);

// PastaAcimaExecutavel for a given choice.
std::filesystem::path PastaAcima(const LocalPrograma& local);

// A folder that could not be created; what() is the Portuguese text the user
// sees (Windows-1252), with the path and the reason.
class ErroPasta : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Creates `pasta` and its missing parents; throws ErroPasta when that is not
// possible (or when a file of that name is in the way).
void GarantePasta(const std::filesystem::path& pasta);

}  // namespace trelmo
