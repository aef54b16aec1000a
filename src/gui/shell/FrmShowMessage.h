#pragma once
// The program's own message dialog: a picture chosen by kind, the text, and
// one, two or three buttons. It stays on top, can be dragged by any point, beeps on
// every key and writes what it showed and the answer to the general log.

#include <QDialog>
#include <QPoint>
#include <functional>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace trelmo::gui {

// File name of the picture of a message kind ("dialog_error.bmp" for 2);
// empty for a kind without one.
QString ArquivoImagemDialogo(int tipo);

class TfrmShowMessage : public QDialog {
  Q_OBJECT

 public:
  explicit TfrmShowMessage(QWidget* parent = nullptr);

  // Picture, text and buttons of one message.
  void Prepara(const QString& texto, int tipo, int conjunto);
  // Shows the dialog modally, centred on the desktop; returns the answer.
  int Executa();

  // The sound of a key press (the system beep unless replaced).
  void DefineBipe(std::function<void()> bipe) { bipe_ = std::move(bipe); }

 public slots:
  void reject() override;

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;
  void showEvent(QShowEvent* evento) override;
  void closeEvent(QCloseEvent* evento) override;

 private:
  void ArrumaBotoes(int conjunto);
  void CarregaImagem(int tipo);
  bool TrataArrasto(QEvent* evento);

  QLabel* image_;
  QPlainTextEdit* memo_;
  QPushButton* btnOk_;
  QPushButton* btnCancelar_;
  QPushButton* btnNao_;  // the middle button of "&Sim" / "&Não" / "&Cancelar"
  int respostaOk_ = 1;
  int respostaCancelar_ = 2;
  bool registrado_ = false;
  bool bipouNaFilha_ = false;
  bool arrastando_ = false;
  QPoint origemArrasto_;
  std::function<void()> bipe_;
};

}  // namespace trelmo::gui
