#include "gui/engine/ExecucaoConversao.h"

#include <QThread>

namespace trelmo::gui {

ExecucaoConversao::ExecucaoConversao(Conversor& conversor, QObject* pai) : QObject(pai), conversor_(conversor) {}

ExecucaoConversao::~ExecucaoConversao() {
  if (thread_ != nullptr) {
    interromper_ = true;
    thread_->wait();
    delete thread_;
  }
}

void ExecucaoConversao::Inicia(DescricaoConversao descricao, std::optional<long long> maximoSabido) {
  maximoSabido_ = maximoSabido.has_value();
  maximo_ = maximoSabido.value_or(0);
  lidos_ = 0;
  interromper_ = false;
  avisos_ = {};
  novosAvisos_.clear();
  resultado_.reset();
  falha_ = nullptr;
  thread_ = QThread::create([this, descricao = std::move(descricao)] {
    try {
      resultado_.emplace(conversor_.Converte(descricao, *this));
    } catch (...) {
      falha_ = std::current_exception();
    }
  });
  connect(thread_, &QThread::finished, this, [this] {
    thread_->deleteLater();
    thread_ = nullptr;
    emit Terminou();
  });
  thread_->start();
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

ResultadoConversao ExecucaoConversao::Resultado() {
  if (falha_) std::rethrow_exception(std::exchange(falha_, nullptr));
  ResultadoConversao resultado = std::move(*resultado_);
  resultado_.reset();
  return resultado;
}

}  // namespace trelmo::gui
