/*
 * Picks a per-user lock file path and holds a non-blocking exclusive flock on it for the object's
 * lifetime; the descriptor stays -1 when the open or the lock fails, which Adquirida reports.
 */
#include "shell/instancia_unica.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <system_error>

namespace trelmo {

std::filesystem::path ArquivoDeBloqueio(std::string_view nome) {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime != nullptr && *runtime != '\0') {
    return std::filesystem::path(runtime) / (std::string(nome) + ".lock");
  }
  std::error_code erro;
  auto temporaria = std::filesystem::temp_directory_path(erro);
  if (erro) temporaria = "/tmp";
  return temporaria / (std::string(nome) + "-" + std::to_string(getuid()) + ".lock");
}

InstanciaUnica::InstanciaUnica(const std::filesystem::path& arquivo) {
  const int descritor = ::open(arquivo.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (descritor < 0) return;
  // LOCK_NB makes a held lock fail at once instead of waiting, and the descriptor is closed so it
  // does not leak.
  if (::flock(descritor, LOCK_EX | LOCK_NB) != 0) {
    ::close(descritor);
    return;
  }
  descritor_ = descritor;
}

InstanciaUnica::~InstanciaUnica() {
  if (descritor_ >= 0) ::close(descritor_);  // closing releases the lock
}

}  // namespace trelmo
