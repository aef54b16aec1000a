/*
 * Runs Conversor::Converte on a worker thread with this object as the observer: the worker writes
 * progress into atomics and queues notices under a mutex, the window reads them while polling, and
 * Resultado hands over the outcome once Terminou arrives.
 */
#include "gui/engine/ExecucaoConversao.h"

#include <utility>

namespace trelmo::gui {

ExecucaoConversao::ExecucaoConversao(Conversor& conversor, QObject* pai) : QObject(pai), conversor_(conversor) {
  connect(&trabalho_, &TrabalhoEmSegundoPlano::Terminou, this, &ExecucaoConversao::Terminou);
}

ExecucaoConversao::~ExecucaoConversao() {
  interromper_ = true;
  trabalho_.Aguarda();
}

// Every field is reset before the thread starts, so polls never show figures or notices left by an
// earlier run.
void ExecucaoConversao::Inicia(DescricaoConversao descricao, std::optional<long long> maximoSabido) {
  maximoSabido_ = maximoSabido.has_value();
  maximo_ = maximoSabido.value_or(0);
  lidos_ = 0;
  interromper_ = false;
  avisos_ = {};
  novosAvisos_.clear();
  resultado_.reset();
  // The description is moved into the task; resultado_ is filled only on the worker and is read
  // only after Terminou.
  trabalho_.Inicia([this, descricao = std::move(descricao)] {
    resultado_.emplace(conversor_.Converte(descricao, *this));
  });
}

void ExecucaoConversao::Aviso(const std::string& texto) {
  const std::lock_guard trava(avisosGuardados_);
  avisos_.Registra(texto);
  novosAvisos_.push_back(texto);
}

std::vector<std::string> ExecucaoConversao::NovosAvisos() {
  const std::lock_guard trava(avisosGuardados_);
  return std::exchange(novosAvisos_, {});
}

// A failed run rethrows here before the stored result is moved out, and the reset leaves nothing
// held for the next run.
ResultadoConversao ExecucaoConversao::Resultado() {
  trabalho_.RelancaFalha();
  ResultadoConversao resultado = std::move(*resultado_);
  resultado_.reset();
  return resultado;
}

}  // namespace trelmo::gui
