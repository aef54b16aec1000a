/*
 * Routes ExecutaDialogo and EscolheArquivo to the runner installed by DefineExecutorDialogos, or
 * to a static real runner that calls exec().
 */
#include "gui/shell/Dialogos.h"

#include <QDialog>
#include <QFileDialog>

namespace trelmo::gui {

namespace {

class ExecutorReal : public ExecutorDialogos {
 public:
  int Executa(QDialog& dialogo) override { return dialogo.exec(); }
  QString EscolheArquivo(QFileDialog& dialogo) override {
    // A cancelled dialog gives an empty text. Otherwise the first selected path is returned, or an
    // empty text if there is none.
    if (dialogo.exec() != QDialog::Accepted) return {};
    return dialogo.selectedFiles().value(0);
  }
};

// Null means the real runner is used. The pointer is not owned.
ExecutorDialogos* executorAtual = nullptr;

ExecutorDialogos& Executor() {
  static ExecutorReal real;
  return executorAtual != nullptr ? *executorAtual : real;
}

}  // namespace

ExecutorDialogos* DefineExecutorDialogos(ExecutorDialogos* executor) {
  ExecutorDialogos* anterior = executorAtual;
  executorAtual = executor;
  return anterior;
}

int ExecutaDialogo(QDialog& dialogo) { return Executor().Executa(dialogo); }

QString EscolheArquivo(QFileDialog& dialogo) { return Executor().EscolheArquivo(dialogo); }

}  // namespace trelmo::gui
