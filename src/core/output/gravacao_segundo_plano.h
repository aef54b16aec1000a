#pragma once
// Writes bytes to an open file from a thread of its own, so that the code
// that makes them does not wait for the system to take them. The bytes
// gather in blocks, or come as whole texts; each full block or text goes to
// the writing thread, which writes them in their order. A fixed number of
// blocks is reused, so memory does not grow with the file, and the maker
// waits only when all of them are waiting to be written. A write failure is
// reported by the maker's next call.

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace trelmo {

class GravacaoSegundoPlano {
 public:
  // Writes to the descriptor `descritor`, which stays the caller's to close.
  explicit GravacaoSegundoPlano(int descritor);
  // Stops the thread after it has written what it was given.
  ~GravacaoSegundoPlano();
  GravacaoSegundoPlano(const GravacaoSegundoPlano&) = delete;
  GravacaoSegundoPlano& operator=(const GravacaoSegundoPlano&) = delete;

  // Adds bytes to the file; false when a write has failed.
  bool Escreve(std::string_view bytes);
  // Adds a whole text without copying it: the text itself goes to the
  // thread, after the bytes given before it, and `texto` comes back empty
  // with storage free for reuse. False when a write has failed.
  bool EntregaTexto(std::string& texto);
  // Writes everything given and stops the thread; false when a write failed.
  bool Termina();

 private:
  using Bloco = std::string;

  // Hands `bloco` to the thread and puts a free block in its place.
  void Entrega(Bloco& bloco);
  void Escritor();

  int descritor_;
  Bloco atual_;
  std::mutex mutex_;
  std::condition_variable mudou_;
  std::deque<Bloco> aEscrever_;
  std::vector<Bloco> livres_;
  int blocos_ = 1;  // blocks in existence, the one being filled included
  bool terminar_ = false;
  std::atomic<bool> falhou_ = false;
  std::thread escritor_;
};

}  // namespace trelmo
