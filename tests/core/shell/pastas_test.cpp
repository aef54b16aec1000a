/*
 * Tests how the program folder is chosen from the kVariavelPasta variable, the executable's
 * folder, XDG_DATA_HOME and HOME, and where Log and Img go relative to that folder. Also checks
 * the Portuguese messages GarantePasta throws when a folder cannot be created. VariavelGuardada
 * saves and restores each environment variable per test, and every path lives in a temporary
 * folder, so the case tables write expected folders relative to it with a leading @.
 */
#include "shell/pastas.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <optional>
#include <ostream>
#include <string>

#include "support/pasta_temporaria.h"

namespace trelmo {
namespace {

namespace fs = std::filesystem;

// Restores an environment variable as it was when the test started.
class VariavelGuardada {
 public:
  // Saves the value before any Define; an absent variable is kept as an empty optional so the
  // destructor unsets it instead of setting an empty string.
  explicit VariavelGuardada(const char* nome) : nome_(nome) {
    if (const char* valor = std::getenv(nome)) antes_ = valor;
  }
  ~VariavelGuardada() {
    if (antes_) {
      setenv(nome_, antes_->c_str(), 1);
    } else {
      unsetenv(nome_);
    }
  }
  void Define(const std::optional<std::string>& valor) {
    if (valor) {
      setenv(nome_, valor->c_str(), 1);
    } else {
      unsetenv(nome_);
    }
  }
  VariavelGuardada(const VariavelGuardada&) = delete;
  VariavelGuardada& operator=(const VariavelGuardada&) = delete;

 private:
  // Points at the caller's string, which must outlive the guard.
  const char* nome_;
  std::optional<std::string> antes_;
};

// Permissions do not stop root: a folder made read-only is still writable.
bool ProcessoIgnoraPermissoes() { return geteuid() == 0; }

// Paths in the table are relative to the test's temporary folder; "@" stands
// for it (for values that must be absolute).
std::string Expande(const std::string& texto, const fs::path& raiz) {
  // rfind from position 0 only matches at the start, so "@/prog" becomes the root followed by
  // "/prog", while text without a leading @ such as "relativo" stays relative.
  if (texto.rfind('@', 0) == 0) return raiz.string() + texto.substr(1);
  return texto;
}

// The executable's folder: writable, read-only (permissions), or gone (a
// folder nothing can be written into even by root).
enum class Executavel { Gravavel, SomenteLeitura, Inexistente };

// One row of the folder table: nullopt for trelmoPasta or xdgDataHome unsets that variable, and
// the last three fields are the expected program folder, whether it is per-user, and the folder
// for Log and Img.
struct CasoPasta {
  const char* nome;
  std::optional<std::string> trelmoPasta;
  Executavel executavel;
  std::optional<std::string> xdgDataHome;
  std::string home;
  std::string esperada;     // the program folder
  bool doUsuario;
  std::string acima;        // where Log and Img go
};

using enum Executavel;
// A non-empty variable wins whatever the executable's state, dropping any trailing separator.
// Otherwise a writable executable folder is used in place, with Log and Img one level up.
// Otherwise a per-user trelmo folder is made under an absolute XDG_DATA_HOME, or under
// HOME/.local/share when XDG is unset, empty or relative, and Log and Img then go inside it.
const CasoPasta kCasosPasta[] = {
    {"VariavelComSeparadorFinal", "@/prog/", Gravavel, std::nullopt, "@/casa", "@/prog", false, "@"},
    {"VariavelValeMesmoComExecutavelSomenteLeitura", "@/prog", SomenteLeitura, "@/dados", "@/casa", "@/prog",
     false, "@"},
    {"VariavelValeMesmoSemPastaDoExecutavel", "@/prog", Inexistente, "@/dados", "@/casa", "@/prog", false, "@"},
    {"VariavelVaziaEIgnorada", "", Gravavel, std::nullopt, "@/casa", "@/bin", false, "@"},
    {"ExecutavelGravavelEOLayoutPortatil", std::nullopt, Gravavel, "@/dados", "@/casa", "@/bin", false, "@"},
    {"ExecutavelSomenteLeituraUsaXdgDataHome", std::nullopt, SomenteLeitura, "@/dados", "@/casa", "@/dados/trelmo",
     true, "@/dados/trelmo"},
    {"ExecutavelSomenteLeituraSemXdgUsaACasa", std::nullopt, SomenteLeitura, std::nullopt, "@/casa",
     "@/casa/.local/share/trelmo", true, "@/casa/.local/share/trelmo"},
    {"SemPastaDoExecutavelUsaXdgDataHome", std::nullopt, Inexistente, "@/dados", "@/casa", "@/dados/trelmo", true,
     "@/dados/trelmo"},
    {"SemPastaDoExecutavelNemXdgUsaACasa", std::nullopt, Inexistente, std::nullopt, "@/casa",
     "@/casa/.local/share/trelmo", true, "@/casa/.local/share/trelmo"},
    {"XdgVazioUsaACasa", std::nullopt, Inexistente, "", "@/casa", "@/casa/.local/share/trelmo", true,
     "@/casa/.local/share/trelmo"},
    {"XdgRelativoEIgnorado", std::nullopt, Inexistente, "relativo", "@/casa", "@/casa/.local/share/trelmo", true,
     "@/casa/.local/share/trelmo"},
};

// gtest prints only the case name in messages and test listings.
void PrintTo(const CasoPasta& caso, std::ostream* saida) { *saida << caso.nome; }

// The three guards restore all the variables after each case, whatever the case set them to.
class EscolhaDaPasta : public ::testing::TestWithParam<CasoPasta> {
 protected:
  VariavelGuardada trelmo_{kVariavelPasta};
  VariavelGuardada xdg_{"XDG_DATA_HOME"};
  VariavelGuardada home_{"HOME"};
  PastaTemporaria temp_;
};

TEST_P(EscolhaDaPasta, ProgramFolderAndWhereLogAndImgGo) {
  const CasoPasta& caso = GetParam();
  if (caso.executavel == SomenteLeitura && ProcessoIgnoraPermissoes()) {
    GTEST_SKIP() << "running as root: a read-only folder is still writable, so the executable's folder "
                    "cannot be made non-writable here";
  }
  // Resolved with canonical so expected paths built from raiz are compared in the same resolved
  // form.
  const fs::path raiz = fs::canonical(temp_.caminho());
  const fs::path executavel = raiz / "bin";
  if (caso.executavel != Inexistente) {
    fs::create_directories(executavel);
    // Creates bin with a trelmo file in it; the Inexistente case leaves bin absent altogether.
    std::ofstream(executavel / "trelmo") << "x";
  }
  if (caso.executavel == SomenteLeitura) {
    // Owner read and execute only: the folder can be listed and entered but not written.
    fs::permissions(executavel, fs::perms::owner_read | fs::perms::owner_exec);
  }
  // nullopt unsets the variable, while an empty string sets it empty, which the
  // VariavelVaziaEIgnorada case relies on.
  trelmo_.Define(caso.trelmoPasta ? std::optional(Expande(*caso.trelmoPasta, raiz)) : std::nullopt);
  xdg_.Define(caso.xdgDataHome ? std::optional(Expande(*caso.xdgDataHome, raiz)) : std::nullopt);
  home_.Define(Expande(caso.home, raiz));

  const LocalPrograma local = EscolhePastaPrograma(executavel);
  std::error_code semPasta;
  // Write permission comes back so the temporary folder can be removed; the error_code overload
  // keeps the Inexistente case, where bin does not exist, from throwing.
  fs::permissions(executavel, fs::perms::owner_all, semPasta);

  EXPECT_EQ(local.pasta, fs::path(Expande(caso.esperada, raiz)));
  EXPECT_EQ(local.doUsuario, caso.doUsuario);
  EXPECT_EQ(PastaAcima(local), fs::path(Expande(caso.acima, raiz)));
  if (caso.doUsuario) {
    EXPECT_TRUE(fs::is_directory(local.pasta)) << "the per-user folder is created on first use";
  }
}

// The name generator labels each instance after its case, e.g.
// Casos/EscolhaDaPasta.ProgramFolderAndWhereLogAndImgGo/XdgVazioUsaACasa.
INSTANTIATE_TEST_SUITE_P(Casos, EscolhaDaPasta, ::testing::ValuesIn(kCasosPasta),
                         [](const ::testing::TestParamInfo<CasoPasta>& info) { return std::string(info.param.nome); });

TEST(PastasTest, WithoutTheVariableTheProgramFolderFollowsTheRunningExecutable) {
  VariavelGuardada trelmo(kVariavelPasta);
  trelmo.Define(std::nullopt);
  // /proc/self/exe links to the running test binary, so PastaExecutavel is checked against the
  // real location of this executable.
  const fs::path executavel = fs::read_symlink("/proc/self/exe").parent_path();
  const auto pasta = PastaExecutavel();
  EXPECT_TRUE(pasta.is_absolute());
  // Which branch runs depends on whether the build folder is writable by the user running the
  // tests.
  if (access(executavel.c_str(), W_OK) == 0) {
    // The portable layout.
    EXPECT_EQ(pasta, executavel);
    // The test binary is named pastas_test, so it must be found in the chosen folder.
    EXPECT_TRUE(fs::exists(pasta / "pastas_test")) << pasta;
    EXPECT_EQ(PastaAcimaExecutavel(), fs::canonical(pasta.parent_path()));
  } else {
    // When the executable's folder is not writable, the per-user trelmo folder is chosen, and Log
    // and Img go inside it.
    EXPECT_TRUE(EscolhePastaPrograma(executavel).doUsuario);
    EXPECT_EQ(pasta.filename(), "trelmo");
    EXPECT_EQ(PastaAcimaExecutavel(), pasta);
  }
}

// One folder that GarantePasta must fail to create, with the reason expected at the end of its
// message.
struct CasoFalha {
  const char* nome;
  bool precisaPermissoes;  // the failure comes from a read-only folder
  std::string criar;       // relative to the temporary folder
  std::string motivo;      // Windows-1252
};

const CasoFalha kCasosFalha[] = {
    {"ArquivoNoMeioDoCaminho", false, "arquivo/sub", "uma parte do caminho \xE9 um arquivo, n\xE3o uma pasta"},
    {"ArquivoComONomeDaPasta", false, "arquivo", "j\xE1 existe um arquivo com esse nome"},
    {"PastaSomenteLeitura", true, "fechada/sub", "permiss\xE3o negada"},
};

void PrintTo(const CasoFalha& caso, std::ostream* saida) { *saida << caso.nome; }

class FalhaAoCriarPasta : public ::testing::TestWithParam<CasoFalha> {
 protected:
  PastaTemporaria temp_;
};

TEST_P(FalhaAoCriarPasta, IsToldInPortugueseWithThePath) {
  const CasoFalha& caso = GetParam();
  if (caso.precisaPermissoes && ProcessoIgnoraPermissoes()) {
    GTEST_SKIP() << "running as root: a read-only folder does not stop the creation";
  }
  // Both obstacles, the plain file arquivo and the read-only folder fechada, are built for every
  // case; only the one named by criar is hit.
  std::ofstream(temp_.caminho() / "arquivo") << "x";
  fs::create_directories(temp_.caminho() / "fechada");
  fs::permissions(temp_.caminho() / "fechada", fs::perms::owner_read | fs::perms::owner_exec);
  const fs::path alvo = temp_.caminho() / caso.criar;
  std::string texto;
  try {
    GarantePasta(alvo);
    ADD_FAILURE() << "no failure for " << alvo;
  } catch (const ErroPasta& erro) {
    texto = erro.what();
  }
  // Write permission is restored so the temporary folder can be removed afterwards.
  fs::permissions(temp_.caminho() / "fechada", fs::perms::owner_all);
  // The message quotes the full path and ends with the reason and a period, all in Windows-1252.
  EXPECT_EQ(texto, "N\xE3o foi poss\xEDvel criar a pasta \"" + alvo.string() + "\": " + caso.motivo + ".");
  // The standard library's English filesystem_error text must not appear in the message.
  EXPECT_EQ(texto.find("filesystem error"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Casos, FalhaAoCriarPasta, ::testing::ValuesIn(kCasosFalha),
                         [](const ::testing::TestParamInfo<CasoFalha>& info) { return std::string(info.param.nome); });

TEST(PastasTest, GarantePastaCreatesMissingParentsAndAcceptsAnExistingFolder) {
  PastaTemporaria temp;
  const auto funda = temp.caminho() / "a" / "b" / "c";
  GarantePasta(funda);
  EXPECT_TRUE(fs::is_directory(funda));
  GarantePasta(funda);  // already there: nothing to do
  EXPECT_TRUE(fs::is_directory(funda));
}

}  // namespace
}  // namespace trelmo
