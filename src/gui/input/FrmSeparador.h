#pragma once
// The separator prompt of a delimited file: one line for the separator, "&Ok"
// and "Ca&ncelar". Only the first character separates fields; the whole
// trimmed text is what the window keeps and remembers.

#include <QString>

#include "gui/shell/DialogoComBotoes.h"

class QLineEdit;

namespace trelmo::gui {

class TFrmSeparador : public DialogoComBotoes {
  Q_OBJECT

 public:
  explicit TFrmSeparador(QWidget* parent = nullptr);

  // The confirmed separator, trimmed; empty until "&Ok" accepts one.
  const QString& Separador() const { return separador_; }

 private:
  void BtnOkClick();
  void BtnCancelarClick();

  QLineEdit* TxtNome_ = nullptr;
  QString separador_;
};

}  // namespace trelmo::gui
