#include "shell/pastas.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include "support/pasta_temporaria.h"

namespace trelmo {
namespace {

class PastasTest : public ::testing::Test {
 protected:
  void TearDown() override { unsetenv(kVariavelPasta); }
  PastaTemporaria temp_;
};

TEST_F(PastasTest, EnvironmentVariableReplacesTheExecutableFolder) {
  const auto programa = temp_.caminho() / "prog";
  std::filesystem::create_directories(programa);
  setenv(kVariavelPasta, (programa.string() + "/").c_str(), 1);
  EXPECT_EQ(PastaExecutavel(), programa);
  EXPECT_EQ(PastaAcimaExecutavel(), std::filesystem::canonical(temp_.caminho()));
}

TEST_F(PastasTest, WithoutTheVariableTheProgramFolderHoldsTheRunningExecutable) {
  unsetenv(kVariavelPasta);
  const auto pasta = PastaExecutavel();
  EXPECT_TRUE(pasta.is_absolute());
  EXPECT_TRUE(std::filesystem::exists(pasta / "pastas_test")) << pasta;
  EXPECT_EQ(PastaAcimaExecutavel(), std::filesystem::canonical(pasta.parent_path()));
}

TEST_F(PastasTest, GarantePastaCreatesMissingParentsAndFailsWithTheSystemReason) {
  const auto funda = temp_.caminho() / "a" / "b" / "c";
  GarantePasta(funda);
  EXPECT_TRUE(std::filesystem::is_directory(funda));
  GarantePasta(funda);  // already there: nothing to do

  const auto arquivo = temp_.caminho() / "arquivo";
  std::ofstream(arquivo) << "x";
  EXPECT_THROW(GarantePasta(arquivo / "sub"), std::filesystem::filesystem_error);
}

}  // namespace
}  // namespace trelmo
