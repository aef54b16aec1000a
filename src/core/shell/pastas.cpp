/*
 * Decides where the program keeps its files and creates folders there. EscolhePastaPrograma tries,
 * in order, the folder named by the environment variable, the executable's folder when writable,
 * and the per-user data folder. PastaExecutavel and PastaAcimaExecutavel make that choice again on
 * each call, re-reading the environment and the file system, since nothing is cached. GarantePasta
 * creates a folder and turns any failure into an ErroPasta whose text holds the path and a
 * readable reason.
 */
#include "shell/pastas.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <system_error>

#include "text/windows1252.h"

namespace trelmo {

namespace {

// The has_relative_path test stops at a bare root, so "/" stays "/" instead of looping; "a/b//"
// loses both separators.
std::filesystem::path SemSeparadorFinal(std::filesystem::path pasta) {
  // "a/b/" has an empty file name; its parent path is "a/b".
  while (pasta.has_relative_path() && !pasta.has_filename()) pasta = pasta.parent_path();
  return pasta;
}

std::filesystem::path PastaDoExecutavel() {
  std::error_code erro;
  // This Linux link to the running binary is read; when it cannot be read, the current working
  // directory stands in for the executable's folder.
  const auto executavel = std::filesystem::read_symlink("/proc/self/exe", erro);
  if (erro) return std::filesystem::current_path();
  return executavel.parent_path();
}

std::filesystem::path PastaDefinida() {
  const char* definida = std::getenv(kVariavelPasta);
  if (definida == nullptr || *definida == '\0') return {};
  // A relative value is made absolute against the current working directory; lexically_normal may
  // keep a trailing separator ("x/" stays "x/"), hence SemSeparadorFinal.
  return SemSeparadorFinal(std::filesystem::absolute(definida).lexically_normal());
}

// Also false when the folder does not exist.
bool PodeGravar(const std::filesystem::path& pasta) { return ::access(pasta.c_str(), W_OK) == 0; }

// $XDG_DATA_HOME/trelmo; a relative or empty XDG_DATA_HOME is ignored, as
// the desktop's own programs ignore it, and ~/.local/share is used.
std::filesystem::path PastaDoUsuario() {
  const char* dados = std::getenv("XDG_DATA_HOME");
  std::filesystem::path base;
  if (dados != nullptr && *dados != '\0' && std::filesystem::path(dados).is_absolute()) {
    base = dados;
  } else {
    const char* casa = std::getenv("HOME");
    // With HOME unset or empty the base becomes /tmp/.local/share.
    base = std::filesystem::path(casa != nullptr && *casa != '\0' ? casa : "/tmp") / ".local" / "share";
  }
  return SemSeparadorFinal((base / "trelmo").lexically_normal());
}

// Reads only the numeric value, which matches errno for the system and generic error codes
// produced in this file; unlisted codes show their number.
std::string Motivo(const std::error_code& erro) {
  switch (erro.value()) {
    case EACCES:
    case EPERM: return "permiss\xE3o negada";
    case EROFS: return "o sistema de arquivos \xE9 somente leitura";
    case ENOSPC: return "n\xE3o h\xE1 espa\xE7o livre no disco";
    case EDQUOT: return "a cota de disco do usu\xE1rio acabou";
    case ENOTDIR: return "uma parte do caminho \xE9 um arquivo, n\xE3o uma pasta";
    case EEXIST: return "j\xE1 existe um arquivo com esse nome";
    case ENAMETOOLONG: return "o caminho \xE9 longo demais";
    case ENOENT: return "uma parte do caminho n\xE3o existe";
    case ELOOP: return "h\xE1 links simb\xF3licos demais no caminho";
    default: return "erro do sistema " + std::to_string(erro.value());
  }
}

[[noreturn]] void FalhaAoCriar(const std::filesystem::path& pasta, const std::error_code& erro) {
  throw ErroPasta("N\xE3o foi poss\xEDvel criar a pasta \"" + Cp1252DoCaminho(pasta) + "\": " + Motivo(erro) +
                  ".");
}

}  // namespace

LocalPrograma EscolhePastaPrograma(const std::filesystem::path& pastaExecutavel) {
  // The variable wins even when the folder is not writable, and counts as not per-user, so
  // PastaAcima takes its parent.
  if (auto definida = PastaDefinida(); !definida.empty()) return {definida, false};
  auto executavel = SemSeparadorFinal(pastaExecutavel);
  if (PodeGravar(executavel)) return {executavel, false};
  LocalPrograma usuario{PastaDoUsuario(), true};
  // Created here without failing: the folders made inside it report a
  // failure with its path and reason.
  std::error_code ignorado;
  // The error is ignored on purpose.
  std::filesystem::create_directories(usuario.pasta, ignorado);
  return usuario;
}

std::filesystem::path PastaExecutavel() { return EscolhePastaPrograma(PastaDoExecutavel()).pasta; }

std::filesystem::path PastaAcimaExecutavel() { return PastaAcima(EscolhePastaPrograma(PastaDoExecutavel())); }

std::filesystem::path PastaAcima(const LocalPrograma& local) {
  // The per-user folder is its own "above", so Log and Img go inside it.
  if (local.doUsuario) return local.pasta;
  const auto acima = local.pasta / "..";
  std::error_code erro;
  // Resolves symbolic links and the "..". On error the lexical form is used: "/opt/t/bin/.."
  // becomes "/opt/t/", and SemSeparadorFinal gives "/opt/t".
  auto resolvida = std::filesystem::weakly_canonical(acima, erro);
  if (erro) resolvida = acima.lexically_normal();
  return SemSeparadorFinal(resolvida);
}

void GarantePasta(const std::filesystem::path& pasta) {
  std::error_code erro;
  const auto estado = std::filesystem::status(pasta, erro);
  // A missing path gives no error here and is not "existing"; only a non-folder in the way fails
  // early, with the "already exists" reason.
  if (std::filesystem::exists(estado) && !std::filesystem::is_directory(estado)) {
    FalhaAoCriar(pasta, std::make_error_code(std::errc::file_exists));
  }
  // An already existing folder returns without error.
  std::filesystem::create_directories(pasta, erro);
  if (erro) FalhaAoCriar(pasta, erro);
  // Confirms a folder is really there afterwards; with no error code, the reason reported is "not
  // a directory".
  if (!std::filesystem::is_directory(pasta, erro)) {
    FalhaAoCriar(pasta, erro ? erro : std::make_error_code(std::errc::not_a_directory));
  }
}

}  // namespace trelmo
