// trelmo-cli converter under faults of the disk and of the input: a file-size
// limit on the process, the output folder removed during the run, the input
// truncated while it is read. Each run ends with a message and an exit code,
// never a crash, and never leaves a partial file under a final name in cnv.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "core/engine/tabela_teste.h"
#include "parametrization/nomes_parametrizacao.h"
#include "support/pasta_temporaria.h"

namespace trelmo {
namespace {

// A valid record of the fixed-width mapping of tabela_teste.h, 82 characters.
constexpr const char* kRegistro =
    "1234567800019900100012321111/01/2021SPRJ000001234,561ABC123411Carga & <fragil>    ";

struct Execucao {
  int codigo = -1;     // exit code, -1 when ended by a signal
  int sinal = 0;       // the signal that ended it
  bool ativoNaFalha = false;  // the fault was made while the run was still going
  std::string saida;
  std::string erros;
};

class ProgramaFalhas {
 public:
  ProgramaFalhas() {
    SalvaComNome(teste::TabelaCom(teste::MapeamentoFixo()), Pasta(), "Simples", "Teste");
    entrada_ = Pasta() / "entrada.txt";
  }

  const std::filesystem::path& Pasta() const { return pasta_.caminho(); }
  const std::filesystem::path& Entrada() const { return entrada_; }
  std::filesystem::path Cnv() const { return Pasta() / "cnv"; }

  void GeraEntrada(long long registros) const {
    std::string linha = std::string(kRegistro) + "\r\n";
    std::string bloco;
    for (int i = 0; i < 1000; ++i) bloco += linha;
    std::ofstream arquivo(entrada_, std::ios::binary);
    for (long long i = 0; i < registros / 1000; ++i) arquivo << bloco;
  }

  // Runs "converter" on the input with `limiteBytes` as RLIMIT_FSIZE (0: none)
  // and SIGXFSZ ignored; `falha`, when given, is made once the run has
  // written part of its temporary output file into cnv.
  Execucao Converte(rlim_t limiteBytes, const std::function<void()>& falha) const {
    const auto saida = Pasta() / "saida.out";
    const auto erros = Pasta() / "erros.out";
    const pid_t filho = fork();
    if (filho == 0) {
      if (limiteBytes > 0) {
        const rlimit limite{limiteBytes, limiteBytes};
        if (setrlimit(RLIMIT_FSIZE, &limite) != 0) _exit(120);
      }
      signal(SIGXFSZ, SIG_IGN);
      const int fdSaida = open(saida.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      const int fdErros = open(erros.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      if (fdSaida < 0 || fdErros < 0) _exit(121);
      dup2(fdSaida, 1);
      dup2(fdErros, 2);
      setenv("TRELMO_PASTA", Pasta().c_str(), 1);
      execl(TRELMO_CLI, TRELMO_CLI, "converter", "--tipo", "simples", "--parametrizacao", "Teste", "--arquivo",
            entrada_.c_str(), "--gravar-com-erros", static_cast<char*>(nullptr));
      _exit(122);
    }
    Execucao execucao;
    int estado = 0;
    if (filho > 0 && falha) {
      bool terminou = false;
      while (!terminou && !TemporarioComConteudo()) {
        terminou = waitpid(filho, &estado, WNOHANG) == filho;
        if (!terminou) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
      if (!terminou) {
        falha();
        execucao.ativoNaFalha = waitpid(filho, &estado, WNOHANG) == 0;
        if (execucao.ativoNaFalha) waitpid(filho, &estado, 0);
      }
    } else if (filho > 0) {
      waitpid(filho, &estado, 0);
    }
    execucao.codigo = WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
    execucao.sinal = WIFSIGNALED(estado) ? WTERMSIG(estado) : 0;
    execucao.saida = LeArquivo(saida);
    execucao.erros = LeArquivo(erros);
    return execucao;
  }

  // Files of cnv whose name is not a temporary one.
  std::vector<std::string> FinaisEmCnv() const {
    std::vector<std::string> nomes;
    std::error_code erro;
    for (std::filesystem::directory_iterator item(Cnv(), erro), fim; !erro && item != fim; item.increment(erro)) {
      const std::string nome = item->path().filename().string();
      if (!nome.ends_with(".tmp")) nomes.push_back(nome);
    }
    return nomes;
  }

 private:
  bool TemporarioComConteudo() const {
    std::error_code erro;
    for (std::filesystem::directory_iterator item(Cnv(), erro), fim; !erro && item != fim; item.increment(erro)) {
      const std::string nome = item->path().filename().string();
      std::error_code erroTamanho;
      if (nome.starts_with("Trelmo_conversao_") && nome.ends_with(".tmp") &&
          std::filesystem::file_size(item->path(), erroTamanho) > 64 * 1024 && !erroTamanho) {
        return true;
      }
    }
    return false;
  }

  PastaTemporaria pasta_;
  std::filesystem::path entrada_;
};

TEST(ConversaoFalhas, LimiteDeTamanhoDeArquivoTerminaComMensagemESemArquivoFinal) {
  // From a limit under the first block of output to one near the whole output.
  for (const rlim_t limite : {rlim_t{200 * 1024}, rlim_t{2 * 1024 * 1024}, rlim_t{9 * 1024 * 1024}}) {
    SCOPED_TRACE("limite " + std::to_string(limite));
    ProgramaFalhas programa;
    programa.GeraEntrada(60000);
    const Execucao execucao = programa.Converte(limite, nullptr);
    EXPECT_EQ(execucao.sinal, 0);
    EXPECT_EQ(execucao.codigo, 2) << execucao.saida << execucao.erros;
    EXPECT_NE(execucao.erros.find("Erro ao"), std::string::npos) << execucao.erros;
    EXPECT_EQ(programa.FinaisEmCnv(), std::vector<std::string>{}) << execucao.saida;
    EXPECT_EQ(execucao.saida.find("SUCESSO"), std::string::npos) << execucao.saida;
    std::printf("limite %llu: codigo %d\n%s\n", static_cast<unsigned long long>(limite), execucao.codigo,
                execucao.erros.substr(0, 600).c_str());
  }
}

TEST(ConversaoFalhas, PastaCnvRemovidaDuranteAExecucao) {
  ProgramaFalhas programa;
  programa.GeraEntrada(300000);
  const Execucao execucao = programa.Converte(0, [&] { std::filesystem::remove_all(programa.Cnv()); });
  ASSERT_TRUE(execucao.ativoNaFalha) << "a conversao terminou antes da falha";
  EXPECT_EQ(execucao.sinal, 0);
  EXPECT_EQ(execucao.codigo, 2) << execucao.saida << execucao.erros;
  EXPECT_NE(execucao.erros.find("Erro ao"), std::string::npos) << execucao.erros;
  EXPECT_EQ(programa.FinaisEmCnv(), std::vector<std::string>{});
  std::printf("codigo %d\n%s\n", execucao.codigo, execucao.erros.substr(0, 600).c_str());
}

TEST(ConversaoFalhas, EntradaTruncadaDuranteALeitura) {
  ProgramaFalhas programa;
  programa.GeraEntrada(300000);
  const auto tamanho = std::filesystem::file_size(programa.Entrada());
  // Cut in the middle of a record, at a third of the file.
  const auto corte = (tamanho / 3 / 84) * 84 + 40;
  const Execucao execucao = programa.Converte(0, [&] { std::filesystem::resize_file(programa.Entrada(), corte); });
  ASSERT_TRUE(execucao.ativoNaFalha) << "a conversao terminou antes da falha";
  EXPECT_EQ(execucao.sinal, 0) << execucao.erros;
  EXPECT_NE(execucao.codigo, 0) << execucao.saida << execucao.erros;
  // Whatever was written holds whole standard-layout lines only.
  for (const std::string& nome : programa.FinaisEmCnv()) {
    const std::string conteudo = LeArquivo(programa.Cnv() / nome);
    ASSERT_FALSE(conteudo.empty());
    const auto primeira = conteudo.find("\r\n");
    ASSERT_NE(primeira, std::string::npos);
    const std::size_t largura = primeira + 2;
    EXPECT_EQ(conteudo.size() % largura, 0u) << nome;
    for (std::size_t inicio = 0; inicio + largura <= conteudo.size(); inicio += largura) {
      ASSERT_EQ(conteudo.compare(inicio + largura - 2, 2, "\r\n"), 0) << nome << " no byte " << inicio;
    }
  }
  std::printf("codigo %d\nsaida:\n%s\nerros:\n%s\n", execucao.codigo, execucao.saida.substr(0, 2000).c_str(),
              execucao.erros.substr(0, 2000).c_str());
}

}  // namespace
}  // namespace trelmo
