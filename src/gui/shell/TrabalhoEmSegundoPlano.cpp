/*
 * Runs one job on a QThread created per call. The thread's finished signal reaches this object on
 * its own thread, which clears the pointer and emits Terminou. An exception from the job is stored
 * until RelancaFalha.
 */
#include "gui/shell/TrabalhoEmSegundoPlano.h"

#include <QThread>
#include <utility>

namespace trelmo::gui {

TrabalhoEmSegundoPlano::TrabalhoEmSegundoPlano(QObject* pai) : QObject(pai) {}

TrabalhoEmSegundoPlano::~TrabalhoEmSegundoPlano() { Aguarda(); }

void TrabalhoEmSegundoPlano::Inicia(std::function<void()> trabalho) {
  // Clears any earlier failure so one job's error is not reported for the next.
  falha_ = nullptr;
  thread_ = QThread::create([this, trabalho = std::move(trabalho)] {
    try {
      trabalho();
    } catch (...) {
      falha_ = std::current_exception();
    }
  });
  // The receiver context is this object, so the lambda runs on this object's thread after the
  // worker ends.
  connect(thread_, &QThread::finished, this, [this] {
    thread_->deleteLater();
    thread_ = nullptr;
    emit Terminou();
  });
  thread_->start();
}

void TrabalhoEmSegundoPlano::Aguarda() {
  if (thread_ == nullptr) return;
  thread_->wait();
  delete thread_;
  thread_ = nullptr;
}

void TrabalhoEmSegundoPlano::RelancaFalha() {
  // std::exchange clears the stored failure, so a second call rethrows nothing.
  if (falha_) std::rethrow_exception(std::exchange(falha_, nullptr));
}

}  // namespace trelmo::gui
