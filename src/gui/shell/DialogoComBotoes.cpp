#include "gui/shell/DialogoComBotoes.h"

#include <QKeyEvent>
#include <QPushButton>

namespace trelmo::gui {

void DialogoComBotoes::reject() {
  if (podeFechar_) QDialog::reject();
}

void DialogoComBotoes::Fecha(int resultado) {
  podeFechar_ = true;
  done(resultado);
}

void DialogoComBotoes::keyPressEvent(QKeyEvent* evento) {
  if (evento->key() == Qt::Key_Escape && evento->modifiers() == Qt::NoModifier) {
    if (cancelar_ != nullptr) cancelar_->click();
    evento->accept();
    return;
  }
  QDialog::keyPressEvent(evento);
}

}  // namespace trelmo::gui
