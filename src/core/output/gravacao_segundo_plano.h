#pragma once
// Writes bytes to an open file from a thread of its own, so that the code
// that makes them does not wait for the system to take them. The bytes
// gather in blocks; each full block goes to the writing thread, which writes
// the blocks in their order. A fixed number of blocks is reused, so memory
// does not grow with the file, and the maker waits only when all of them
// are waiting to be written. A write failure is reported by the maker's next
// call.

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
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
  // Writes everything given and stops the thread; false when a write failed.
  bool Termina();

 private:
  using Bloco = std::vector<char>;

  // Hands the block being filled to the thread and takes a free one.
  void Entrega();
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
