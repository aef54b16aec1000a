#pragma once
// Reads an input file for its preview on a worker thread, so the window keeps
// painting: the line index of a text file (with the widest line's number of
// fields for a delimited file) or the first worksheet of a workbook. The
// window polls the progress and hears once, on its own thread, that the read
// has ended.

#include <QObject>
#include <QString>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "gui/shell/TrabalhoEmSegundoPlano.h"
#include "input/tipo_arquivo.h"

namespace trelmo {
class GradePlanilha;
class IndiceLinhas;
}  // namespace trelmo

namespace trelmo::gui {

// What a read found.
struct ArquivoLidoPrevia {
  std::shared_ptr<const IndiceLinhas> indice;  // text kinds
  int colunas = 0;                             // delimited: the most fields of a line
  std::shared_ptr<const GradePlanilha> grade;  // workbooks
};

class CargaArquivo : public QObject {
  Q_OBJECT

 public:
  explicit CargaArquivo(QObject* pai = nullptr);
  // Stops a read still running and waits for its thread.
  ~CargaArquivo() override;

  // Starts reading `arquivo` as `tipo` (`separador` cuts delimited lines).
  // One read at a time.
  void Inicia(TipoArquivo tipo, std::filesystem::path arquivo, std::string separador);
  bool EmAndamento() const { return trabalho_.EmAndamento(); }
  // How far the read has come: done and total, in the reader's unit.
  std::uint64_t Feito() const { return feito_.load(std::memory_order_relaxed); }
  std::uint64_t Total() const { return total_.load(std::memory_order_relaxed); }

  // After Terminou: what was read, or rethrows the read's failure.
  ArquivoLidoPrevia Resultado();

 signals:
  void Terminou();

 private:
  ArquivoLidoPrevia Le(TipoArquivo tipo, const std::filesystem::path& arquivo, const std::string& separador);

  std::atomic<std::uint64_t> feito_{0};
  std::atomic<std::uint64_t> total_{0};
  std::atomic<bool> interromper_{false};
  ArquivoLidoPrevia resultado_;
  TrabalhoEmSegundoPlano trabalho_;
};

}  // namespace trelmo::gui
