/*
 * Runs queued tasks on a fixed set of threads: Envia wraps each task so its future reports
 * completion or the exception, queues it and wakes one thread; each thread takes the front task
 * under the mutex and runs it unlocked. The destructor sets the end flag and joins threads only
 * after the queue drains.
 */
#include "engine/grupo_trabalhadores.h"

#include <algorithm>

namespace trelmo {

GrupoTrabalhadores::GrupoTrabalhadores(int quantos) {
  // A count of 0 or below still starts one thread.
  const int n = std::max(quantos, 1);
  threads_.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) threads_.emplace_back([this, i] { Trabalha(i); });
}

GrupoTrabalhadores::~GrupoTrabalhadores() {
  {
    std::lock_guard trava(mutex_);
    terminar_ = true;
  }
  chegou_.notify_all();
  for (std::thread& thread : threads_) thread.join();
}

std::future<void> GrupoTrabalhadores::Envia(std::function<void(int)> tarefa) {
  std::packaged_task<void(int)> pacote(std::move(tarefa));
  std::future<void> feito = pacote.get_future();
  {
    std::lock_guard trava(mutex_);
    tarefas_.push_back(std::move(pacote));
  }
  chegou_.notify_one();
  return feito;
}

void GrupoTrabalhadores::Trabalha(int numero) {
  for (;;) {
    std::packaged_task<void(int)> tarefa;
    {
      std::unique_lock trava(mutex_);
      chegou_.wait(trava, [this] { return !tarefas_.empty() || terminar_; });
      if (tarefas_.empty()) return;  // told to end, and nothing is left
      tarefa = std::move(tarefas_.front());
      tarefas_.pop_front();
    }
    // Run outside the lock so other threads can take tasks meanwhile.
    tarefa(numero);
  }
}

}  // namespace trelmo
