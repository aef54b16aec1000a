/*
 * Appends lines to a daily log file whose name joins the log name, a ddmmyy date and the computer
 * suffix, taken from clock and suffix functions that can be injected. GravaLinhasLog splits each
 * event at line breaks and stamps only its first line with the time. Grava opens the file in
 * append mode, retrying the open up to tentativas_ times with a pause, then writes each line with
 * CR LF and flushes it. Lines that could not be written go to standard error, converted from
 * Windows-1252 to UTF-8.
 */
#include "shell/log_geral.h"

#include <cstdio>
#include <iostream>
#include <memory>
#include <system_error>
#include <thread>

#include "shell/computador.h"
#include "shell/utilitarios.h"
#include "text/datas.h"
#include "text/windows1252.h"

namespace trelmo {

namespace {

std::string DoisDigitos(int numero) { return NumeroComZeros(numero, 2); }

std::string DataCurta(const Momento& m) { return FormataData(Data{m.ano, m.mes, m.dia}); }

std::string HoraDoEvento(const Momento& m) { return FormataHora(Hora{m.hora, m.minuto, m.segundo}); }

// Splits at CR LF, CR or LF; "a\r\rb" gives "a", "", "b".
std::vector<std::string> LinhasDoTexto(std::string_view texto) {
  std::vector<std::string> linhas;
  std::string atual;
  for (std::size_t i = 0; i < texto.size(); ++i) {
    const char c = texto[i];
    if (c == '\r' || c == '\n') {
      linhas.push_back(std::move(atual));
      atual.clear();
      // A CR followed by LF counts as one break, so CR LF text gives no extra empty lines.
      if (c == '\r' && i + 1 < texto.size() && texto[i + 1] == '\n') ++i;
    } else {
      atual += c;
    }
  }
  // The last piece is always pushed, so an empty text gives one empty line and partes.front() in
  // GravaLinhasLog always has an element.
  linhas.push_back(std::move(atual));
  return linhas;
}

struct FechaArquivo {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using Arquivo = std::unique_ptr<std::FILE, FechaArquivo>;

}  // namespace

LogGeral::LogGeral(std::filesystem::path pastaLog, Relogio relogio, Sufixo sufixo)
    : pastaLog_(std::move(pastaLog)),
      relogio_(relogio ? std::move(relogio) : Relogio(AgoraLocal)),
      sufixo_(sufixo ? std::move(sufixo) : Sufixo(SufixoComputador)) {}

void LogGeral::DefineTentativas(int tentativas, std::chrono::milliseconds pausa) {
  // At least one attempt is kept, so a zero or negative count still lets Grava try to open the
  // file once.
  tentativas_ = tentativas < 1 ? 1 : tentativas;
  pausa_ = pausa;
}

std::filesystem::path LogGeral::ArquivoDoDia() const {
  const Momento agora = relogio_();
  const std::string nome = nomeLog_ + "_" + DoisDigitos(agora.dia) + DoisDigitos(agora.mes) +
                           DoisDigitos(agora.ano % 100) + sufixo_() + ".Log";
  return pastaLog_ / nome;
}

bool LogGeral::GravaCabecalhoLog(std::string_view titulo) {
  return Grava({nomeLog_ + " - Brivo - " + DataCurta(relogio_()) + " - " + std::string(titulo) + " ",
                "", "Hora      Evento",
                std::string(8, '-') + " " + std::string(61, '-')});
}

bool LogGeral::IniciaArquivoDoDia(std::string_view titulo) {
  std::error_code erro;
  // The header is written only when the day's file does not exist yet; if the check itself fails,
  // exists returns false and the header is written.
  if (std::filesystem::exists(ArquivoDoDia(), erro)) return false;
  return GravaCabecalhoLog(titulo);
}

bool LogGeral::GravaLog(std::string_view texto) { return GravaLinhasLog({std::string(texto)}); }

bool LogGeral::GravaLinhasLog(const std::vector<std::string>& eventos) {
  std::vector<std::string> linhas;
  for (const auto& evento : eventos) {
    auto partes = LinhasDoTexto(evento);
    partes.front() = HoraDoEvento(relogio_()) + " " + partes.front();
    for (auto& parte : partes) linhas.push_back(std::move(parte));
  }
  return Grava(linhas);
}

bool LogGeral::Grava(const std::vector<std::string>& linhasFisicas) {
  std::size_t escritas = 0;
  // An empty list skips the loop, writes nothing and makes Grava return false.
  for (int tentativa = 1; tentativa <= tentativas_ && !linhasFisicas.empty(); ++tentativa) {
    const auto arquivo = ArquivoDoDia();
    std::error_code erro;
    std::filesystem::create_directories(arquivo.parent_path(), erro);
    Arquivo saida(std::fopen(arquivo.c_str(), "ab"));
    if (saida) {
      for (const auto& linha : linhasFisicas) {
        const bool escrita = std::fwrite(linha.data(), 1, linha.size(), saida.get()) == linha.size() &&
                             std::fputs("\r\n", saida.get()) >= 0 && std::fflush(saida.get()) == 0;
        if (!escrita) break;
        ++escritas;
      }
      break;  // a failed write is not retried: the lines before it would repeat
    }
    if (tentativa < tentativas_) std::this_thread::sleep_for(pausa_);
  }
  // ArquivoDoDia is called again here, so the clock may name a different file than the one that
  // was tried.
  if (escritas < linhasFisicas.size()) {
    std::cerr << "Trelmo: log geral indisponivel (" << ArquivoDoDia().string() << "):\n";
    for (std::size_t i = escritas; i < linhasFisicas.size(); ++i) {
      std::cerr << Utf8DeCp1252(linhasFisicas[i]) << '\n';
    }
  }
  // True when at least one line was written, even if later lines failed.
  return escritas > 0;
}

}  // namespace trelmo
