#pragma once
// The general log: one text file per day in the folder "Log" beside the
// program folder, recording with the time of day every message shown to the
// user and every answer given. The file is opened, appended to and closed by
// every call, so other processes may read or append to it at any time.

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/relogio.h"

namespace trelmo {

inline constexpr std::string_view kTituloLogGeral = "Log Geral";

class LogGeral {
 public:
  using Sufixo = std::function<std::string()>;

  // `pastaLog` holds the day files; `sufixo` gives "_" + computer name when a
  // network is present, otherwise empty.
  explicit LogGeral(std::filesystem::path pastaLog, Relogio relogio = AgoraLocal,
                    Sufixo sufixo = nullptr);

  void DefinePastaLog(std::filesystem::path pastaLog) { pastaLog_ = std::move(pastaLog); }

  // The product word at the start of file names; empty until the main window
  // exists, so a message shown before it lands in "_ddmmyy.Log".
  void DefineNomeLog(std::string nomeLog) { nomeLog_ = std::move(nomeLog); }
  const std::string& NomeLog() const { return nomeLog_; }

  // How often and how far apart opening the file is tried before a call gives up.
  void DefineTentativas(int tentativas, std::chrono::milliseconds pausa);

  // NomeLog + "_" + ddmmyy + computer suffix + ".Log" in the log folder, for today.
  std::filesystem::path ArquivoDoDia() const;

  // The four-line header: "<NomeLog> - Brivo - dd/mm/yyyy - <titulo> ", an
  // empty line, the column titles and the rule.
  bool GravaCabecalhoLog(std::string_view titulo);

  // Writes the header when today's file does not exist yet, so each day's
  // file gets it once however often the program starts. True when written.
  bool IniciaArquivoDoDia(std::string_view titulo);

  // One event: "HH:NN:SS " + the text; every CR, LF or CR LF in the text starts
  // a further physical line, which carries no time.
  bool GravaLog(std::string_view texto);

  // Each item as an event, in order. True when at least one line was written.
  // When the file cannot be opened after the bounded retries, or a write
  // fails, the lines go to standard error and the result is false: logging
  // never stops or hangs the program.
  bool GravaLinhasLog(const std::vector<std::string>& eventos);

 private:
  bool Grava(const std::vector<std::string>& linhasFisicas);

  std::filesystem::path pastaLog_;
  Relogio relogio_;
  Sufixo sufixo_;
  std::string nomeLog_;
  int tentativas_ = 3;
  std::chrono::milliseconds pausa_{50};
};

}  // namespace trelmo
