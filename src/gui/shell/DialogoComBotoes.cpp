/*
 * Builds the button row of a dialog and keeps the dialog closable only through Fecha. reject()
 * does nothing until Fecha sets podeFechar_, and a bare Esc is sent to the cancelling button's
 * click instead of QDialog's own handling.
 */
#include "gui/shell/DialogoComBotoes.h"

#include <QKeyEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace trelmo::gui {

DialogoComBotoes::Botoes DialogoComBotoes::MontaConteudo(QWidget* conteudo, const QString& legenda, const char* nome,
                                                         const QString& nomeAcessivel) {
  auto* confirmar = new QPushButton(legenda, this);
  confirmar->setObjectName(QLatin1String(nome));
  confirmar->setAccessibleName(nomeAcessivel);
  confirmar->setDefault(true);
  auto* cancelar = new QPushButton(QStringLiteral("Ca&ncelar"), this);
  cancelar->setObjectName(QStringLiteral("BtnCancelar"));
  cancelar->setAccessibleName(QStringLiteral("Cancelar"));
  // Registers the button with keyPressEvent, so a bare Esc clicks it and never reaches QDialog's
  // Esc handling.
  DefineBotaoCancelar(cancelar);

  auto* botoes = new QHBoxLayout;
  botoes->addStretch(1);
  botoes->addWidget(confirmar);
  botoes->addWidget(cancelar);
  auto* coluna = new QVBoxLayout(this);
  coluna->addWidget(conteudo);
  coluna->addLayout(botoes);
  // SetFixedSize makes the dialog take its content's size hint and stops the user from resizing
  // it.
  coluna->setSizeConstraint(QLayout::SetFixedSize);
  return {confirmar, cancelar};
}

void DialogoComBotoes::reject() {
  if (podeFechar_) QDialog::reject();
}

void DialogoComBotoes::Fecha(int resultado) {
  // Once set, this call and any later reject() go through.
  podeFechar_ = true;
  done(resultado);
}

void DialogoComBotoes::keyPressEvent(QKeyEvent* evento) {
  // Only Esc without modifiers is taken here, and it is swallowed even with no cancelling button.
  // With a modifier it falls to QDialog, whose Esc calls reject(), which stays refused until Fecha
  // runs.
  if (evento->key() == Qt::Key_Escape && evento->modifiers() == Qt::NoModifier) {
    if (cancelar_ != nullptr) cancelar_->click();
    evento->accept();
    return;
  }
  QDialog::keyPressEvent(evento);
}

}  // namespace trelmo::gui
