// Files of the parametrization: atomic writing, "Temp.xml".
#include "parametrization/arquivo_parametrizacao.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include "parametrization/catalogo.h"
#include "parametrization/escritor_pacote.h"
#include "support/pasta_temporaria.h"

namespace trelmo {
namespace {

// Counts direct entries, folders included, so any leftover temporary file or folder raises the
// count.
std::size_t QuantidadeDeArquivos(const std::filesystem::path& pasta) {
  std::size_t quantidade = 0;
  for ([[maybe_unused]] const auto& item : std::filesystem::directory_iterator(pasta)) ++quantidade;
  return quantidade;
}

// Makes every write past `limite` bytes of a file fail (EFBIG), as a full
// disk would, for the lifetime of the object.
class LimiteDeTamanho {
 public:
  // The previous limit is saved before only the soft limit is lowered. Ignoring SIGXFSZ turns an
  // oversized write into an error return instead of the signal's default action of ending the
  // process.
  explicit LimiteDeTamanho(rlim_t limite) {
    getrlimit(RLIMIT_FSIZE, &anterior_);
    sinal_ = signal(SIGXFSZ, SIG_IGN);
    rlimit novo = anterior_;
    novo.rlim_cur = limite;
    setrlimit(RLIMIT_FSIZE, &novo);
  }
  // Restores the saved limit and handler, so writes after the object's scope behave normally.
  ~LimiteDeTamanho() {
    setrlimit(RLIMIT_FSIZE, &anterior_);
    signal(SIGXFSZ, sinal_);
  }

 private:
  rlimit anterior_{};
  void (*sinal_)(int) = nullptr;
};

TEST(ArquivoParametrizacao, AWriteThatFailsHalfwayLeavesTheOldFileWhole) {
  PastaTemporaria pasta;
  const auto arquivo = pasta.caminho() / "Cliente A.xml";
  TabelaParametrizacao antiga = TabelaDoCatalogo();
  antiga.Altera(0, Coluna::Coluna, "1");
  SalvaTabela(antiga, arquivo);
  const std::string antes = LeArquivo(arquivo);

  TabelaParametrizacao nova = TabelaDoCatalogo();
  // A 1000-character condition makes the new file longer than the old one, so the 4096-byte limit
  // can stop it partway.
  nova.Altera(0, Coluna::Condicao, std::string(1000, 'c'));
  {
    // The enclosing braces lift the limit before the checks and the second save.
    LimiteDeTamanho limite(4096);
    try {
      SalvaTabela(nova, arquivo);
      ADD_FAILURE() << "the write did not fail";
    } catch (const std::runtime_error& erro) {
      EXPECT_NE(std::string(erro.what()).find("Cliente A.xml"), std::string::npos) << erro.what();
    }
  }
  // The old bytes are intact and the folder holds one entry, so the partial write left no file
  // behind.
  EXPECT_EQ(LeArquivo(arquivo), antes);
  EXPECT_EQ(QuantidadeDeArquivos(pasta.caminho()), 1u) << "the temporary file is removed";
  SalvaTabela(nova, arquivo);
  EXPECT_EQ(CarregaTabela(arquivo), nova);
  EXPECT_EQ(QuantidadeDeArquivos(pasta.caminho()), 1u);
}

TEST(ArquivoParametrizacao, FailuresNameTheFile) {
  PastaTemporaria pasta;
  // A missing parent folder and a target that is a folder both fail. The folder is left in place
  // and nothing else is created beside it.
  EXPECT_THROW(SalvaTabela(TabelaDoCatalogo(), pasta.caminho() / "sem pasta" / "x.xml"), std::runtime_error);
  std::filesystem::create_directory(pasta.caminho() / "pasta.xml");
  EXPECT_THROW(SalvaTabela(TabelaDoCatalogo(), pasta.caminho() / "pasta.xml"), std::runtime_error);
  EXPECT_TRUE(std::filesystem::is_directory(pasta.caminho() / "pasta.xml"));
  EXPECT_EQ(QuantidadeDeArquivos(pasta.caminho()), 1u);
  try {
    CarregaTabela(pasta.caminho() / "ausente.xml");
    ADD_FAILURE() << "read a missing file";
  } catch (const std::runtime_error& erro) {
    EXPECT_NE(std::string(erro.what()).find("ausente.xml"), std::string::npos) << erro.what();
  }
}

// MontaCDS overwrites an existing Temp.xml with the empty table's packet and returns that empty
// table. CarregaCDS then loads the catalogue into the table and writes it to Temp.xml.
TEST(ArquivoParametrizacao, MontaCDSReplacesTempXmlAndCarregaCDSWritesTheCatalogue) {
  PastaTemporaria pasta;
  const auto temp = pasta.caminho() / "Temp.xml";
  std::ofstream(temp, std::ios::binary) << "lixo de uma vers\xE3o anterior";
  TabelaParametrizacao tabela = MontaCDS(pasta.caminho());
  EXPECT_TRUE(tabela.Vazia());
  EXPECT_EQ(LeArquivo(temp), EscrevePacoteDados(TabelaParametrizacao{}));
  CarregaCDS(tabela, pasta.caminho());
  EXPECT_EQ(tabela, TabelaDoCatalogo());
  EXPECT_EQ(LeArquivo(temp), EscrevePacoteDados(TabelaDoCatalogo()));

  std::filesystem::remove(temp);
  std::filesystem::create_directory(temp);  // a folder with something inside cannot be deleted
  std::ofstream(temp / "dentro") << "x";
  // When Temp.xml cannot be removed, MontaCDS throws.
  EXPECT_THROW(MontaCDS(pasta.caminho()), std::runtime_error);
}

}  // namespace
}  // namespace trelmo
