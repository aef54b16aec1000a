#include "shell/pastas.h"

#include <cstdlib>
#include <system_error>

namespace trelmo {

namespace {

std::filesystem::path SemSeparadorFinal(std::filesystem::path pasta) {
  // "a/b/" has an empty file name; its parent path is "a/b".
  while (pasta.has_relative_path() && !pasta.has_filename()) pasta = pasta.parent_path();
  return pasta;
}

std::filesystem::path PastaDoExecutavel() {
  std::error_code erro;
  const auto executavel = std::filesystem::read_symlink("/proc/self/exe", erro);
  if (erro) return std::filesystem::current_path();
  return executavel.parent_path();
}

}  // namespace

std::filesystem::path PastaExecutavel() {
  const char* definida = std::getenv(kVariavelPasta);
  if (definida != nullptr && *definida != '\0') {
    return SemSeparadorFinal(std::filesystem::absolute(definida).lexically_normal());
  }
  return SemSeparadorFinal(PastaDoExecutavel());
}

std::filesystem::path PastaAcimaExecutavel() {
  const auto acima = PastaExecutavel() / "..";
  std::error_code erro;
  auto resolvida = std::filesystem::weakly_canonical(acima, erro);
  if (erro) resolvida = acima.lexically_normal();
  return SemSeparadorFinal(resolvida);
}

void GarantePasta(const std::filesystem::path& pasta) {
  std::filesystem::create_directories(pasta);
  if (!std::filesystem::is_directory(pasta)) {
    throw std::filesystem::filesystem_error("not a directory", pasta,
                                            std::make_error_code(std::errc::not_a_directory));
  }
}

}  // namespace trelmo
