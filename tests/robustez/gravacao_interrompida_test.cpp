// A process saving a parametrization over and over, alternating two tables,
// is killed with SIGKILL at random moments. After every kill the file reads
// back whole as one of the two tables, and whatever temporary file the kill
// left behind is not listed as a saved name.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "core/engine/tabela_teste.h"
#include "parametrization/arquivo_parametrizacao.h"
#include "parametrization/catalogo.h"
#include "parametrization/nomes_parametrizacao.h"
#include "support/pasta_temporaria.h"

namespace trelmo {
namespace {

constexpr int kInterrupcoes = 200;

// Saves `a` and `b` in turn over `arquivo` until killed; never returns.
[[noreturn]] void GravaSemParar(const TabelaParametrizacao& a, const TabelaParametrizacao& b,
                                const std::filesystem::path& arquivo) {
  for (unsigned volta = 0;; ++volta) {
    try {
      SalvaTabela(volta % 2 == 0 ? b : a, arquivo);
    } catch (...) {
      _exit(3);
    }
  }
}

// "~<name>.<pid>.<n>.tmp": the temporary file of a save by process `pid`.
bool TemporarioDoProcesso(const std::string& nome, const std::string& alvo, pid_t pid) {
  const std::string inicio = "~" + alvo + "." + std::to_string(pid) + ".";
  return nome.starts_with(inicio) && nome.ends_with(".tmp") && nome.size() > inicio.size() + 4;
}

TEST(GravacaoInterrompida, ArquivoSempreInteiroENenhumTemporarioListado) {
  PastaTemporaria pasta;
  const TabelaParametrizacao antiga = TabelaDoCatalogo();
  const TabelaParametrizacao nova = teste::TabelaCom(teste::MapeamentoFixo());
  ASSERT_NE(antiga, nova);
  SalvaComNome(antiga, pasta.caminho(), "Simples", "Teste");
  const auto arquivo = ArquivoDoNome(pasta.caminho(), "Simples", "Teste");
  const auto pastaTipo = arquivo.parent_path();

  const unsigned semente = std::random_device{}();
  std::mt19937 aleatorio(semente);
  // From right after the fork (often before the first write) to a few saves in.
  std::uniform_int_distribution<int> espera(0, 15000);
  SCOPED_TRACE("semente " + std::to_string(semente));

  int vistasAntiga = 0, vistasNova = 0;
  std::set<pid_t> processos;
  for (int i = 0; i < kInterrupcoes; ++i) {
    const pid_t filho = fork();
    ASSERT_GE(filho, 0);
    if (filho == 0) GravaSemParar(antiga, nova, arquivo);
    processos.insert(filho);
    std::this_thread::sleep_for(std::chrono::microseconds(espera(aleatorio)));
    ASSERT_EQ(kill(filho, SIGKILL), 0);
    int estado = 0;
    ASSERT_EQ(waitpid(filho, &estado, 0), filho);
    ASSERT_TRUE(WIFSIGNALED(estado) && WTERMSIG(estado) == SIGKILL) << "o processo terminou sozinho, estado " << estado;

    TabelaParametrizacao lida;
    ASSERT_NO_THROW(lida = CarregaTabela(arquivo)) << "interrupcao " << i;
    if (lida == antiga) {
      ++vistasAntiga;
    } else {
      ASSERT_EQ(lida, nova) << "interrupcao " << i << ": a tabela lida nao e nenhuma das duas";
      ++vistasNova;
    }
    ASSERT_EQ(ListaNomes(pasta.caminho(), "Simples"), std::vector<std::string>{"Teste"}) << "interrupcao " << i;
    for (const auto& item : std::filesystem::directory_iterator(pastaTipo)) {
      const std::string nome = item.path().filename().string();
      if (nome == "Teste.xml") continue;
      EXPECT_TRUE(TemporarioDoProcesso(nome, "Teste.xml", filho) ||
                  std::any_of(processos.begin(), processos.end(),
                              [&](pid_t p) { return TemporarioDoProcesso(nome, "Teste.xml", p); }))
          << "arquivo inesperado: " << nome;
    }
  }
  // Both tables were on disk at some kill: the kills fell inside the saves.
  EXPECT_GT(vistasAntiga, 0);
  EXPECT_GT(vistasNova, 0);
  std::printf("antiga %d, nova %d, temporarios deixados %zu\n", vistasAntiga, vistasNova,
              static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(pastaTipo),
                                                     std::filesystem::directory_iterator{})) - 1);
}

}  // namespace
}  // namespace trelmo
