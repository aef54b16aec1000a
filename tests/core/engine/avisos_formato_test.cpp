/*
 * Checks that ContagemAvisos groups notices by reason, in the order reasons first appear. The
 * summary drops the common prefix and limits how many reasons it lists.
 */
#include "engine/avisos_formato.h"

#include <gtest/gtest.h>

#include <string>

namespace trelmo {
namespace {

const std::string kPrefixo = "Erro ao aplicar formato: \r\r";

// Expected counts: 3 + 1 + 1 gives Total 5 and Distintos 3. A notice without the prefix is listed
// whole, and a count of 1 is written as "1 valor".
TEST(ContagemAvisos, CountsEachDistinctReasonInTheOrderItFirstCame) {
  ContagemAvisos avisos;
  EXPECT_TRUE(avisos.Vazia());
  for (int i = 0; i < 3; ++i) avisos.Registra(kPrefixo + "'31/02/2026' n\xE3o \xE9 uma data v\xE1lida.");
  avisos.Registra(kPrefixo + "'abc' n\xE3o \xE9 um valor decimal.");
  avisos.Registra("sem o prefixo");
  EXPECT_EQ(avisos.Total(), 5);
  EXPECT_EQ(avisos.Distintos(), 3u);
  EXPECT_EQ(avisos.Resumo(),
            "Erro ao aplicar formato em 5 valores durante a convers\xE3o:\r"
            "\r- '31/02/2026' n\xE3o \xE9 uma data v\xE1lida. (3 valores)"
            "\r- 'abc' n\xE3o \xE9 um valor decimal. (1 valor)"
            "\r- sem o prefixo (1 valor)");
}

// 1500 notices over 25 reasons give 60 each. Resumo(20) lists reasons 0..19, writes the total as
// "1.500" and ends with the 5 unlisted reasons.
TEST(ContagemAvisos, ListsTheFirstReasonsAndCountsTheRest) {
  ContagemAvisos avisos;
  for (int i = 0; i < 1500; ++i) avisos.Registra(kPrefixo + "motivo " + std::to_string(i % 25));
  const std::string resumo = avisos.Resumo(20);
  EXPECT_EQ(resumo.find("Erro ao aplicar formato em 1.500 valores"), 0u);
  EXPECT_NE(resumo.find("\r- motivo 19 (60 valores)"), std::string::npos);
  EXPECT_EQ(resumo.find("motivo 20"), std::string::npos);
  EXPECT_EQ(resumo.substr(resumo.size() - 36), "\r\re mais 5 avisos; veja o log geral.");
}

}  // namespace
}  // namespace trelmo
