#pragma once
// One running instance per user: an exclusive lock on a named file. The
// operating system drops the lock when the holder ends, however it ends, so an
// instance that crashed never blocks the next start.

#include <filesystem>
#include <string_view>

namespace trelmo {

inline constexpr std::string_view kNomeInstancia = "BRIVO_TRELMO";

// The lock file of `nome` for the current user: in XDG_RUNTIME_DIR when set,
// otherwise in the temporary folder with the user id in its name.
std::filesystem::path ArquivoDeBloqueio(std::string_view nome = kNomeInstancia);

class InstanciaUnica {
 public:
  explicit InstanciaUnica(const std::filesystem::path& arquivo = ArquivoDeBloqueio());
  ~InstanciaUnica();
  InstanciaUnica(const InstanciaUnica&) = delete;
  InstanciaUnica& operator=(const InstanciaUnica&) = delete;

  // False when another instance holds the lock or the lock could not be made.
  bool Adquirida() const { return descritor_ >= 0; }

 private:
  int descritor_ = -1;
};

}  // namespace trelmo
