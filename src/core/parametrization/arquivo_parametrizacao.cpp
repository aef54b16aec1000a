/*
 * Reads parametrization files as raw bytes and writes them through a uniquely named temporary file
 * that is flushed, closed and renamed over the target. The table helpers layer the data-packet
 * writer and reader on these two. MontaCDS and CarregaCDS both rebuild the table by saving it to
 * Temp.xml in the program folder and loading it back, so what they return is what the packet
 * format preserves.
 */
#include "parametrization/arquivo_parametrizacao.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <stdexcept>

#include "parametrization/catalogo.h"
#include "parametrization/escritor_pacote.h"
#include "parametrization/leitor_pacote.h"
#include "text/windows1252.h"

namespace trelmo {

namespace {

std::string Razao(int erro) { return std::strerror(erro); }

std::runtime_error FalhaGravacao(const std::filesystem::path& arquivo, int erro) {
  return std::runtime_error("N\xE3o foi poss\xEDvel gravar o arquivo '" + Cp1252DoCaminho(arquivo) + "': " + Razao(erro));
}

// Beside the target, named so that no listing of "*.xml" picks it up.
std::filesystem::path ArquivoTemporario(const std::filesystem::path& arquivo) {
  // The counter is process-wide and atomic, so two writes in the same process get different names:
  // "dados.xml" in process 4321 first becomes "~dados.xml.4321.0.tmp", then
  // "~dados.xml.4321.1.tmp".
  static std::atomic<unsigned> contador{0};
  return arquivo.parent_path() / ("~" + arquivo.filename().string() + "." + std::to_string(getpid()) + "." +
                                  std::to_string(contador++) + ".tmp");
}

void EscreveTudo(int descritor, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t escritos = ::write(descritor, bytes.data(), bytes.size());
    if (escritos < 0) {
      if (errno == EINTR) continue;
      // A failing write is thrown as the bare errno int, which GravaArquivoAtomico catches to
      // close and remove the temporary file; a short write is resumed from where it stopped.
      throw errno;
    }
    bytes.remove_prefix(static_cast<std::size_t>(escritos));
  }
}

void SincronizaPasta(const std::filesystem::path& pasta) {
  // An empty parent path means the current folder; syncing the folder is what makes the rename
  // itself reach the disk.
  const int descritor = ::open(pasta.empty() ? "." : pasta.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descritor < 0) return;  // the rename is done; only its durability is at stake
  ::fsync(descritor);
  ::close(descritor);
}

}  // namespace

std::string LeArquivoInteiro(const std::filesystem::path& arquivo) {
  std::ifstream entrada(arquivo, std::ios::binary);
  if (!entrada) {
    throw std::runtime_error("N\xE3o foi poss\xEDvel abrir o arquivo '" + Cp1252DoCaminho(arquivo) + "': " + Razao(errno));
  }
  // Binary mode returns line endings and Windows-1252 bytes unchanged; bad() reports a read error
  // that cut the copy short.
  std::string bytes((std::istreambuf_iterator<char>(entrada)), std::istreambuf_iterator<char>());
  if (entrada.bad()) throw std::runtime_error("N\xE3o foi poss\xEDvel ler o arquivo '" + Cp1252DoCaminho(arquivo) + "'.");
  return bytes;
}

void GravaArquivoAtomico(const std::filesystem::path& arquivo, std::string_view bytes) {
  const std::filesystem::path temporario = ArquivoTemporario(arquivo);
  // O_EXCL refuses an existing file, so a leftover with the same name makes the write fail rather
  // than reusing it.
  const int descritor = ::open(temporario.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (descritor < 0) throw FalhaGravacao(arquivo, errno);
  try {
    EscreveTudo(descritor, bytes);
    if (::fsync(descritor) != 0) throw errno;
    // A close failure is turned into runtime_error here, outside the int catch, so the descriptor
    // is not closed a second time.
    if (::close(descritor) != 0) {
      const int erro = errno;
      ::unlink(temporario.c_str());
      throw FalhaGravacao(arquivo, erro);
    }
  } catch (int erro) {
    ::close(descritor);
    ::unlink(temporario.c_str());
    throw FalhaGravacao(arquivo, erro);
  }
  if (::rename(temporario.c_str(), arquivo.c_str()) != 0) {
    const int erro = errno;
    ::unlink(temporario.c_str());
    throw FalhaGravacao(arquivo, erro);
  }
  SincronizaPasta(arquivo.parent_path());
}

void SalvaTabela(const TabelaParametrizacao& tabela, const std::filesystem::path& arquivo) {
  GravaArquivoAtomico(arquivo, EscrevePacoteDados(tabela));
}

TabelaParametrizacao CarregaTabela(const std::filesystem::path& arquivo) {
  return TabelaDoPacote(LePacoteDados(LeArquivoInteiro(arquivo)));
}

TabelaParametrizacao MontaCDS(const std::filesystem::path& pastaPrograma) {
  const auto temp = pastaPrograma / kArquivoTemp;
  std::error_code erro;
  // Removing a file that does not exist is not an error; only a file that exists and cannot be
  // deleted stops the build.
  std::filesystem::remove(temp, erro);
  if (erro) {
    throw std::runtime_error("N\xE3o foi poss\xEDvel excluir o arquivo '" + Cp1252DoCaminho(temp) + "': " + erro.message());
  }
  SalvaTabela(TabelaParametrizacao{}, temp);
  return CarregaTabela(temp);
}

void CarregaCDS(TabelaParametrizacao& tabela, const std::filesystem::path& pastaPrograma,
                const std::function<void(const std::string&)>& falhaCampo) {
  IncluiCatalogo(tabela, falhaCampo);
  const auto temp = pastaPrograma / kArquivoTemp;
  SalvaTabela(tabela, temp);
  // The caller's table is replaced by the reloaded copy, so its contents are only those that
  // survived the packet round trip.
  tabela = CarregaTabela(temp);
}

}  // namespace trelmo
