#pragma once
// A fixed set of threads that run the tasks handed to them, taken in the
// order given. Each task is told the number of the thread that runs it,
// from 0, so that what a thread keeps between its tasks needs no lock.

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

namespace trelmo {

class GrupoTrabalhadores {
 public:
  // Starts `quantos` threads (at least one).
  explicit GrupoTrabalhadores(int quantos);
  // Runs the tasks already handed over, then stops the threads.
  ~GrupoTrabalhadores();
  GrupoTrabalhadores(const GrupoTrabalhadores&) = delete;
  GrupoTrabalhadores& operator=(const GrupoTrabalhadores&) = delete;

  // Queues `tarefa`; the future is ready once it has run, and gives back
  // what it threw.
  std::future<void> Envia(std::function<void(int)> tarefa);

 private:
  void Trabalha(int numero);

  std::mutex mutex_;
  std::condition_variable chegou_;
  std::deque<std::packaged_task<void(int)>> tarefas_;
  bool terminar_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace trelmo
