#pragma once
// Runs a conversion on a worker thread so the window keeps painting: the
// window polls the progress, "Interromper" sets a flag the run reads after
// every record, and the format notices are counted (and handed to the window
// for the general log) instead of being shown one by one. The window hears
// once, on its own thread, that the run has ended.

#include <QObject>
#include <atomic>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/avisos_formato.h"
#include "engine/conversao.h"
#include "gui/shell/TrabalhoEmSegundoPlano.h"

namespace trelmo::gui {

class ExecucaoConversao : public QObject, private ObservadorConversao {
  Q_OBJECT

 public:
  explicit ExecucaoConversao(Conversor& conversor, QObject* pai = nullptr);
  // Interrupts a run still going and waits for its thread.
  ~ExecucaoConversao() override;

  // Starts the run. `maximoSabido`, when given, is the progress maximum and
  // spares the run its own count (the delimited kind).
  void Inicia(DescricaoConversao descricao, std::optional<long long> maximoSabido);
  bool EmAndamento() const { return trabalho_.EmAndamento(); }
  void Interrompe() { interromper_ = true; }

  long long Maximo() const { return maximo_.load(std::memory_order_relaxed); }
  long long Lidos() const { return lidos_.load(std::memory_order_relaxed); }
  // The notices that came since the last call, in order.
  std::vector<std::string> NovosAvisos();

  // After Terminou: the run's result, or rethrows its failure.
  ResultadoConversao Resultado();
  const ContagemAvisos& Avisos() const { return avisos_; }

 signals:
  void Terminou();

 private:
  // ObservadorConversao, called on the worker thread.
  void Inicio(long long maximo) override { maximo_ = maximo; }
  bool UsaMaximo() const override { return !maximoSabido_; }
  void Progresso(long long lidos) override { lidos_.store(lidos, std::memory_order_relaxed); }
  bool Interromper() override { return interromper_.load(std::memory_order_relaxed); }
  void Aviso(const std::string& texto) override;

  Conversor& conversor_;
  bool maximoSabido_ = false;
  std::atomic<long long> maximo_{0};
  std::atomic<long long> lidos_{0};
  std::atomic<bool> interromper_{false};
  std::mutex avisosGuardados_;
  ContagemAvisos avisos_;
  std::vector<std::string> novosAvisos_;
  std::optional<ResultadoConversao> resultado_;
  TrabalhoEmSegundoPlano trabalho_;
};

}  // namespace trelmo::gui
