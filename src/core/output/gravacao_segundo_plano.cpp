/*
 * Passes bytes from a producer to a writer thread, which writes them to a descriptor in order.
 * Escreve fills the current block and hands it over at 64 KiB, while EntregaTexto hands over a
 * whole string after any partial block. Blocks move between the producer, the queue aEscrever_ and
 * the pool livres_ under one mutex, at most 8 in all.
 */
#include "output/gravacao_segundo_plano.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace trelmo {
namespace {

constexpr std::size_t kTamanhoBloco = 64 * 1024;
constexpr int kMaximoBlocos = 8;

// The whole block written, across partial writes and interruptions.
bool EscreveTudo(int descritor, const char* dados, std::size_t tamanho) {
  while (tamanho > 0) {
    // A partial write advances and loops, and EINTR retries.
    const ssize_t escritos = ::write(descritor, dados, tamanho);
    if (escritos < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    dados += escritos;
    tamanho -= static_cast<std::size_t>(escritos);
  }
  return true;
}

}  // namespace

GravacaoSegundoPlano::GravacaoSegundoPlano(int descritor) : descritor_(descritor) {
  atual_.reserve(kTamanhoBloco);
  escritor_ = std::thread([this] { Escritor(); });
}

GravacaoSegundoPlano::~GravacaoSegundoPlano() { Termina(); }

bool GravacaoSegundoPlano::Escreve(std::string_view bytes) {
  while (!bytes.empty()) {
    const std::size_t cabem = std::min(bytes.size(), kTamanhoBloco - atual_.size());
    atual_.append(bytes.data(), cabem);
    bytes.remove_prefix(cabem);
    if (atual_.size() == kTamanhoBloco) Entrega(atual_);
  }
  return !falhou_;
}

bool GravacaoSegundoPlano::EntregaTexto(std::string& texto) {
  if (!texto.empty()) {
    if (!atual_.empty()) Entrega(atual_);
    Entrega(texto);
  }
  return !falhou_;
}

void GravacaoSegundoPlano::Entrega(Bloco& bloco) {
  std::unique_lock trava(mutex_);
  aEscrever_.push_back(std::move(bloco));
  mudou_.notify_all();
  // Below eight blocks a fresh one is made; otherwise the producer waits until the writer returns
  // one.
  if (livres_.empty() && blocos_ < kMaximoBlocos) {
    ++blocos_;
    bloco = Bloco();
    bloco.reserve(kTamanhoBloco);
    return;
  }
  mudou_.wait(trava, [this] { return !livres_.empty(); });
  bloco = std::move(livres_.back());
  livres_.pop_back();
}

void GravacaoSegundoPlano::Escritor() {
  std::unique_lock trava(mutex_);
  for (;;) {
    mudou_.wait(trava, [this] { return !aEscrever_.empty() || terminar_; });
    if (aEscrever_.empty()) return;  // told to end, and nothing is left
    Bloco bloco = std::move(aEscrever_.front());
    aEscrever_.pop_front();
    // After a failure, blocks are still taken and recycled, so a producer waiting for a free block
    // is not left stuck.
    const bool pular = falhou_;  // after a failure the file is lost anyway
    // The write runs without the lock, so the producer can fill other blocks meanwhile.
    trava.unlock();
    const bool escrito = pular || EscreveTudo(descritor_, bloco.data(), bloco.size());
    bloco.clear();
    trava.lock();
    if (!escrito) falhou_ = true;
    livres_.push_back(std::move(bloco));
    mudou_.notify_all();
  }
}

bool GravacaoSegundoPlano::Termina() {
  // A second call, such as the destructor's, only reports the result.
  if (!escritor_.joinable()) return !falhou_;
  // The partly filled block is queued before terminar_ is set, so it is written.
  if (!atual_.empty()) {
    std::lock_guard trava(mutex_);
    aEscrever_.push_back(std::move(atual_));
    atual_ = Bloco();
  }
  {
    std::lock_guard trava(mutex_);
    terminar_ = true;
  }
  mudou_.notify_all();
  // The writer leaves only once the queue is empty, so join returns after everything was written.
  escritor_.join();
  return !falhou_;
}

}  // namespace trelmo
