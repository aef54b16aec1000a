/*
 * Gives each test its own folder under the system temp path, named from the process id plus a
 * random number, and deletes the whole tree when the owning object is destroyed; a helper reads a
 * file's bytes into a string.
 */
#pragma once
// A fresh temporary folder per test, removed with everything in it afterwards.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace trelmo {

class PastaTemporaria {
 public:
  PastaTemporaria() {
    std::random_device aleatorio;
    caminho_ = std::filesystem::temp_directory_path() /
               ("trelmo-teste-" + std::to_string(getpid()) + "-" + std::to_string(aleatorio()));
    std::filesystem::create_directories(caminho_);
  }
  ~PastaTemporaria() {
    std::error_code erro;
    // Owner permissions go back on the root first, so removal still works if a test locked it;
    // both calls report into `erro` instead of throwing.
    std::filesystem::permissions(caminho_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, erro);
    std::filesystem::remove_all(caminho_, erro);
  }
  // Not copyable, so no two objects delete the same folder.
  PastaTemporaria(const PastaTemporaria&) = delete;
  PastaTemporaria& operator=(const PastaTemporaria&) = delete;

  const std::filesystem::path& caminho() const { return caminho_; }

 private:
  std::filesystem::path caminho_;
};

inline std::string LeArquivo(const std::filesystem::path& arquivo) {
  std::ifstream entrada(arquivo, std::ios::binary);
  // A file that cannot be opened yields an empty string.
  return std::string(std::istreambuf_iterator<char>(entrada), {});
}

}  // namespace trelmo
