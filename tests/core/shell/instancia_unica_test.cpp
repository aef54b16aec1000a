/*
 * Tests that InstanciaUnica grants a lock file to one holder at a time, both within one process
 * and across processes. The lock comes back once its holder is destroyed or killed, and a path
 * inside a missing folder counts as not acquired instead of raising an error.
 */
#include "shell/instancia_unica.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/pasta_temporaria.h"

namespace trelmo {
namespace {

TEST(InstanciaUnica, ASecondHolderIsRefusedUntilTheFirstEnds) {
  PastaTemporaria temp;
  const auto arquivo = temp.caminho() / "BRIVO_TRELMO.lock";
  {
    InstanciaUnica primeira(arquivo);
    ASSERT_TRUE(primeira.Adquirida());
    InstanciaUnica segunda(arquivo);
    EXPECT_FALSE(segunda.Adquirida());
  }
  InstanciaUnica depois(arquivo);
  EXPECT_TRUE(depois.Adquirida());
}

TEST(InstanciaUnica, AnInstanceThatCrashedDoesNotBlockTheNextStart) {
  PastaTemporaria temp;
  const auto arquivo = temp.caminho() / "BRIVO_TRELMO.lock";
  // The pipe lets the child report whether it got the lock before the parent probes, so the
  // parent's check cannot run ahead of the child's acquisition.
  int pronto[2];
  ASSERT_EQ(pipe(pronto), 0);
  const pid_t filho = fork();
  ASSERT_GE(filho, 0);
  if (filho == 0) {
    InstanciaUnica instancia(arquivo);
    const char sinal = instancia.Adquirida() ? 'S' : 'N';
    (void)!write(pronto[1], &sinal, 1);
    pause();  // killed by the parent while holding the lock
    _exit(0);
  }
  char sinal = 0;
  ASSERT_EQ(read(pronto[0], &sinal, 1), 1);
  ASSERT_EQ(sinal, 'S');
  EXPECT_FALSE(InstanciaUnica(arquivo).Adquirida());  // the other process holds it

  // SIGKILL runs no destructor in the child, so only process death can release the lock; waitpid
  // makes sure the child is gone before the next acquisition is tried.
  kill(filho, SIGKILL);
  int estado = 0;
  waitpid(filho, &estado, 0);
  close(pronto[0]);
  close(pronto[1]);
  EXPECT_TRUE(std::filesystem::exists(arquivo));  // the file stays behind...
  EXPECT_TRUE(InstanciaUnica(arquivo).Adquirida());  // ...but the lock died with its holder
}

TEST(InstanciaUnica, AnUnusableLockLocationCountsAsNotAcquired) {
  PastaTemporaria temp;
  EXPECT_FALSE(InstanciaUnica(temp.caminho() / "nao-existe" / "x.lock").Adquirida());
}

}  // namespace
}  // namespace trelmo
