/*
 * Exercises LogGeral in a temporary folder with injected clock and computer-suffix callbacks, so
 * file names, timestamps and day rollover are deterministic. Each test builds a log, names it with
 * DefineNomeLog, then writes through IniciaArquivoDoDia, GravaLog or GravaLinhasLog and compares
 * the whole file text read back.
 */
#include "shell/log_geral.h"

#include <gtest/gtest.h>

#include "support/pasta_temporaria.h"

namespace trelmo {
namespace {

// Header expected from IniciaArquivoDoDia on 09/06/2021 for the log named Trelmo; every line ends
// in CRLF.
const std::string kCabecalho =
    "Trelmo - Brivo - 09/06/2021 - Log Geral \r\n"
    "\r\n"
    "Hora      Evento\r\n"
    "-------- -------------------------------------------------------------\r\n";

class LogGeralTest : public ::testing::Test {
 protected:
  // The clock lambda reads agora_ at call time, so a test moves the day just by assigning agora_;
  // sufixo is the computer part appended to the file name.
  LogGeral NovoLog(std::string sufixo = "") {
    LogGeral log(temp_.caminho() / "Log", [this] { return agora_; }, [sufixo] { return sufixo; });
    log.DefineNomeLog("Trelmo");
    return log;
  }

  PastaTemporaria temp_;
  Momento agora_{2021, 6, 9, 14, 5, 9};
};

TEST_F(LogGeralTest, FileNameCarriesTheDayAndTheComputerOnlyWithANetwork) {
  EXPECT_EQ(NovoLog("").ArquivoDoDia().filename(), "Trelmo_090621.Log");
  EXPECT_EQ(NovoLog("_CAIXA1").ArquivoDoDia().filename(), "Trelmo_090621_CAIXA1.Log");

  // Before DefineNomeLog is called the file name starts directly with the underscore and the
  // ddmmyy date.
  LogGeral antesDaJanela(temp_.caminho(), [this] { return agora_; }, [] { return std::string(); });
  EXPECT_EQ(antesDaJanela.ArquivoDoDia().filename(), "_090621.Log");
}

TEST_F(LogGeralTest, HeaderIsWrittenOncePerDayFile) {
  auto log = NovoLog();
  EXPECT_TRUE(log.IniciaArquivoDoDia(kTituloLogGeral));
  EXPECT_TRUE(log.GravaLog("Dialog: Ol\xE1"));
  EXPECT_FALSE(log.IniciaArquivoDoDia(kTituloLogGeral));  // a second start on the same day

  EXPECT_EQ(LeArquivo(log.ArquivoDoDia()), kCabecalho + "14:05:09 Dialog: Ol\xE1\r\n");

  agora_ = Momento{2021, 6, 10, 0, 0, 1};  // past midnight a new file starts, without header
  EXPECT_TRUE(log.GravaLog("Dialog: Clicou OK/SIM"));
  EXPECT_EQ(LeArquivo(log.ArquivoDoDia()), "00:00:01 Dialog: Clicou OK/SIM\r\n");
}

TEST_F(LogGeralTest, LineBreaksOfAnEventStartLinesWithoutTime) {
  struct Caso {
    const char* evento;
    const char* esperado;
  };
  // Lone CR, LF and CRLF inside an event each become CRLF, and only the first line carries the
  // time; an empty event still writes a timed line.
  const Caso casos[] = {
      {"Dialog: Erro ao criar tabela: \r\rmotivo",
       "14:05:09 Dialog: Erro ao criar tabela: \r\n\r\nmotivo\r\n"},
      {"a\r\nb\nc", "14:05:09 a\r\nb\r\nc\r\n"},
      {"", "14:05:09 \r\n"},
  };
  for (const auto& c : casos) {
    // A fresh folder per case keeps each file holding only that case's text.
    PastaTemporaria pasta;
    LogGeral log(pasta.caminho(), [this] { return agora_; }, [] { return std::string(); });
    log.DefineNomeLog("Trelmo");
    ASSERT_TRUE(log.GravaLog(c.evento));
    EXPECT_EQ(LeArquivo(log.ArquivoDoDia()), c.esperado) << c.evento;
  }
}

TEST_F(LogGeralTest, SeveralEventsEachCarryTheirTime) {
  auto log = NovoLog();
  ASSERT_TRUE(log.GravaLinhasLog({"um", "dois"}));
  EXPECT_EQ(LeArquivo(log.ArquivoDoDia()), "14:05:09 um\r\n14:05:09 dois\r\n");
  // An empty list writes nothing and reports false.
  EXPECT_FALSE(log.GravaLinhasLog({}));
}

TEST_F(LogGeralTest, AnUnusableFolderGivesUpInsteadOfHanging) {
  const auto arquivo = temp_.caminho() / "ocupado";
  std::ofstream(arquivo) << "x";  // a file where the log folder should be
  LogGeral log(arquivo / "Log", [this] { return agora_; }, [] { return std::string(); });
  // Three attempts one millisecond apart keep the expected failure fast.
  log.DefineTentativas(3, std::chrono::milliseconds(1));
  EXPECT_FALSE(log.GravaCabecalhoLog(kTituloLogGeral));
  EXPECT_FALSE(log.GravaLog("Dialog: perdido"));
  EXPECT_FALSE(std::filesystem::exists(log.ArquivoDoDia()));
}

}  // namespace
}  // namespace trelmo
