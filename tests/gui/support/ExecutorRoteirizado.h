#pragma once
// A dialog runner for tests: the open-file dialog answers from a list of
// paths, and every other modal dialog is handed to the next script, which
// fills and presses the real dialog's controls. Nothing ever blocks.

#include <QDialog>
#include <QFileDialog>
#include <QList>
#include <QStringList>
#include <functional>

#include "gui/shell/Dialogos.h"

namespace trelmo::gui {

class ExecutorRoteirizado : public ExecutorDialogos {
 public:
  using Roteiro = std::function<void(QDialog&)>;

  ExecutorRoteirizado() : anterior_(DefineExecutorDialogos(this)) {}
  ~ExecutorRoteirizado() override { DefineExecutorDialogos(anterior_); }
  ExecutorRoteirizado(const ExecutorRoteirizado&) = delete;
  ExecutorRoteirizado& operator=(const ExecutorRoteirizado&) = delete;

  // Paths the next open-file dialogs answer; an empty one cancels.
  void Escolhe(QStringList caminhos) { caminhos_ = std::move(caminhos); }
  // Scripts for the next modal dialogs, in order. A dialog without a script
  // is cancelled.
  void Roteiriza(QList<Roteiro> roteiros) { roteiros_ = std::move(roteiros); }

  int Executa(QDialog& dialogo) override {
    dialogos << dialogo.objectName();
    titulos << dialogo.windowTitle();
    dialogo.setResult(QDialog::Rejected);
    if (!roteiros_.isEmpty()) roteiros_.takeFirst()(dialogo);
    return dialogo.result();
  }

  QString EscolheArquivo(QFileDialog& dialogo) override {
    filtros << dialogo.nameFilters();
    return caminhos_.isEmpty() ? QString() : caminhos_.takeFirst();
  }

  QStringList dialogos;             // objectName of every dialog shown
  QStringList titulos;              // and its caption
  QList<QStringList> filtros;       // filters of every open-file dialog shown

 private:
  ExecutorDialogos* anterior_;
  QStringList caminhos_;
  QList<Roteiro> roteiros_;
};

}  // namespace trelmo::gui
