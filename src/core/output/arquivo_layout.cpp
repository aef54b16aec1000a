/*
 * Keeps a run's output in a temporary file made by mkstemps, whose lines go to the file through a
 * GravacaoSegundoPlano writer thread. Conclui flushes and closes the file, sets its permissions
 * from the umask and renames it to a free name. Descarta or the destructor removes it instead.
 * Fecha must run before the rename so no block is still queued.
 */
#include "output/arquivo_layout.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <stdexcept>

#include "output/nome_livre.h"
#include "shell/utilitarios.h"
#include "text/windows1252.h"

namespace trelmo {
namespace {

std::runtime_error FalhaGravacao(const std::filesystem::path& arquivo) {
  return std::runtime_error("Erro ao gravar o arquivo \"" + Cp1252DoCaminho(arquivo) + "\".");
}

}  // namespace

std::string NomeArquivoLayout(std::string_view nomeLog, const Momento& momento, std::string_view sufixo) {
  // The year keeps two digits: 2024 gives 24.
  return std::string(nomeLog) + "_" + NumeroComZeros(momento.dia, 2) + NumeroComZeros(momento.mes, 2) +
         NumeroComZeros(momento.ano % 100, 2) + "_" + NumeroComZeros(momento.hora, 2) +
         NumeroComZeros(momento.minuto, 2) + NumeroComZeros(momento.segundo, 2) + std::string(sufixo) + ".txt";
}

ArquivoLayoutTemporario::ArquivoLayoutTemporario(const std::filesystem::path& pasta) {
  std::string modelo = (pasta / "Trelmo_conversao_XXXXXX.tmp").string();
  // mkstemps rewrites the six X's inside modelo and keeps the four-character suffix, so caminho_
  // below holds the name actually created.
  descritor_ = mkstemps(modelo.data(), 4);
  if (descritor_ < 0) {
    throw std::runtime_error("N\xE3o foi poss\xEDvel criar o arquivo tempor\xE1rio na pasta \"" + Cp1252DoCaminho(pasta) +
                             "\".");
  }
  caminho_ = modelo;
  gravacao_ = std::make_unique<GravacaoSegundoPlano>(descritor_);
}

ArquivoLayoutTemporario::~ArquivoLayoutTemporario() {
  if (!concluido_) Descarta();
}

void ArquivoLayoutTemporario::AdicionaLinha(std::string_view linha) {
  // Write failures surface on a later call, so a throw here may concern earlier lines.
  if (!gravacao_ || !gravacao_->Escreve(linha) || !gravacao_->Escreve("\r\n")) throw FalhaGravacao(caminho_);
  ++linhas_;
}

void ArquivoLayoutTemporario::AdicionaLinhas(std::string& linhas, long long quantas) {
  if (!gravacao_ || !gravacao_->EntregaTexto(linhas)) throw FalhaGravacao(caminho_);
  linhas_ += quantas;
}

void ArquivoLayoutTemporario::Fecha() {
  if (descritor_ < 0) return;
  // Termina runs before close so that queued blocks reach the descriptor; either failure throws,
  // and descritor_ = -1 turns a second call into a no-op.
  bool falhou = !gravacao_->Termina();
  gravacao_.reset();
  falhou = close(descritor_) != 0 || falhou;
  descritor_ = -1;
  if (falhou) throw FalhaGravacao(caminho_);
}

std::filesystem::path ArquivoLayoutTemporario::Conclui(const std::filesystem::path& desejado) {
  Fecha();
  // Private while it is written; as the run's output it gets the permissions
  // the user's other new files get.
  const mode_t mascara = ::umask(0);
  ::umask(mascara);
  ::chmod(caminho_.c_str(), static_cast<mode_t>(0666 & ~mascara));
  const std::filesystem::path destino = NomeLivre(desejado);
  std::error_code erro;
  std::filesystem::rename(caminho_, destino, erro);
  if (erro) throw std::runtime_error("Erro ao gravar o arquivo \"" + Cp1252DoCaminho(destino) + "\": " + erro.message());
  concluido_ = true;
  caminho_ = destino;
  return destino;
}

void ArquivoLayoutTemporario::Descarta() {
  if (descritor_ >= 0) {
    // Resetting the writer ends its thread before the descriptor is closed under it; removal
    // errors are ignored.
    gravacao_.reset();
    close(descritor_);
    descritor_ = -1;
  }
  std::error_code erro;
  if (!caminho_.empty() && !concluido_) std::filesystem::remove(caminho_, erro);
}

}  // namespace trelmo
