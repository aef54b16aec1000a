#pragma once
// A dialog that closes only through its own buttons: Alt+F4, the window
// manager's close box and a bare reject() are refused, because the window
// manager may ignore the "no close box" hint. Esc presses the cancelling
// button when the dialog names one.

#include <QDialog>

class QPushButton;
class QWidget;

namespace trelmo::gui {

class DialogoComBotoes : public QDialog {
  Q_OBJECT

 public:
  using QDialog::QDialog;

  void reject() override;

 protected:
  struct Botoes {
    QPushButton* confirmar;
    QPushButton* cancelar;
  };
  // Lays out `conteudo` over a row with the default button (caption
  // `legenda`, object name `nome`) and "Ca&ncelar" (BtnCancelar), which Esc
  // presses; the dialog keeps the size of its content.
  Botoes MontaConteudo(QWidget* conteudo, const QString& legenda, const char* nome, const QString& nomeAcessivel);
  // The button that Esc presses (none: Esc does nothing).
  void DefineBotaoCancelar(QPushButton* botao) { cancelar_ = botao; }
  // Allows the close and ends the dialog with `resultado`.
  void Fecha(int resultado);
  void keyPressEvent(QKeyEvent* evento) override;

 private:
  bool podeFechar_ = false;
  QPushButton* cancelar_ = nullptr;
};

}  // namespace trelmo::gui
