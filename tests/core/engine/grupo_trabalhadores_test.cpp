/*
 * Tests GrupoTrabalhadores, which runs tasks on a fixed number of threads. Envia hands each task
 * the number of the thread running it, from 0 up to the count less one, and returns a future.
 * Destroying the group still runs every task already handed over. A group of one runs tasks in the
 * order they were sent. A task's exception comes out of its future, and the group keeps working
 * after it.
 */
#include "engine/grupo_trabalhadores.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <stdexcept>
#include <vector>

namespace trelmo {
namespace {

TEST(GrupoTrabalhadores, CadaTarefaRodaUmaVezNumaThreadDoGrupo) {
  for (const int quantos : {1, 3}) {
    // A slot still at -1 means its task never ran, so the >= 0 check catches a dropped task.
    std::vector<int> thread(200, -1);
    std::vector<std::future<void>> feitos;
    {
      GrupoTrabalhadores grupo(quantos);
      for (std::size_t i = 0; i < thread.size(); ++i) {
        feitos.push_back(grupo.Envia([&thread, i](int numero) { thread[i] = numero; }));
      }
      // Only the first future is awaited. The other tasks must finish while the group is destroyed
      // at the closing brace.
      feitos.front().get();
    }  // the group ends after running everything handed over
    for (std::size_t i = 0; i < thread.size(); ++i) {
      EXPECT_GE(thread[i], 0) << i;
      EXPECT_LT(thread[i], quantos) << i;
    }
  }
}

TEST(GrupoTrabalhadores, UmaThreadSoRodaNaOrdemDada) {
  std::vector<int> ordem;
  GrupoTrabalhadores grupo(1);
  std::vector<std::future<void>> feitos;
  for (int i = 0; i < 50; ++i) feitos.push_back(grupo.Envia([&ordem, i](int) { ordem.push_back(i); }));
  for (std::future<void>& feito : feitos) feito.get();
  ASSERT_EQ(ordem.size(), 50u);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(ordem[static_cast<std::size_t>(i)], i);
}

TEST(GrupoTrabalhadores, AFalhaDaTarefaVoltaPeloFuturoEOGrupoSegue) {
  GrupoTrabalhadores grupo(2);
  std::future<void> falha = grupo.Envia([](int) { throw std::runtime_error("Falhou"); });
  EXPECT_THROW(falha.get(), std::runtime_error);
  std::atomic<bool> rodou = false;
  // The atomic flag is written on a worker thread and read on the test thread once the future is
  // ready.
  grupo.Envia([&rodou](int) { rodou = true; }).get();
  EXPECT_TRUE(rodou);
}

}  // namespace
}  // namespace trelmo
