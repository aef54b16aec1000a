#pragma once
// Every modal dialog and the open-file dialog are shown through a replaceable
// runner, as messages go through their presenter: the real one runs the
// dialog's own loop, a test one fills and answers it without blocking.

#include <QString>

class QDialog;
class QFileDialog;

namespace trelmo::gui {

class ExecutorDialogos {
 public:
  virtual ~ExecutorDialogos() = default;
  // Shows `dialogo` modally; returns its result (QDialog::Accepted or Rejected).
  virtual int Executa(QDialog& dialogo) = 0;
  // Shows the open-file dialog; the chosen path, or an empty text when cancelled.
  virtual QString EscolheArquivo(QFileDialog& dialogo) = 0;
};

// Installs `executor` (not owned) and returns the one it replaces; nullptr
// goes back to the real dialogs.
ExecutorDialogos* DefineExecutorDialogos(ExecutorDialogos* executor);

int ExecutaDialogo(QDialog& dialogo);
QString EscolheArquivo(QFileDialog& dialogo);

}  // namespace trelmo::gui
