/*
 * Separator dialog built on DialogoComBotoes: "&Ok" checks the typed text and accepts it,
 * "Ca&ncelar" closes it as rejected. A rejected text shows a warning and puts the focus back in
 * the field, so the dialog stays open.
 */
#include "gui/input/FrmSeparador.h"

#include <QLineEdit>
#include <QPushButton>

#include "gui/shell/Mensagens.h"
#include "gui/shell/TextoQt.h"
#include "input/separador.h"
#include "text/texto.h"

namespace trelmo::gui {

TFrmSeparador::TFrmSeparador(QWidget* parent) : DialogoComBotoes(parent) {
  setObjectName(QStringLiteral("TFrmSeparador"));
  setWindowTitle(QStringLiteral("Separador:"));
  // A title bar with no close, minimize or maximize button, so the dialog ends only through its
  // buttons.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setAccessibleName(QStringLiteral("Separador"));

  TxtNome_ = new QLineEdit(this);
  TxtNome_->setObjectName(QStringLiteral("TxtNome"));
  TxtNome_->setAccessibleName(QStringLiteral("Separador"));
  const Botoes botoes = MontaConteudo(TxtNome_, QStringLiteral("&Ok"), "BtnOk", QStringLiteral("Ok"));

  connect(botoes.confirmar, &QPushButton::clicked, this, &TFrmSeparador::BtnOkClick);
  connect(botoes.cancelar, &QPushButton::clicked, this, &TFrmSeparador::BtnCancelarClick);
}

void TFrmSeparador::BtnOkClick() {
  const QString digitado = TxtNome_->text().trimmed();
  // Only the first character separates; one that the files' code page lacks
  // would silently become "?" and split there.
  if (!digitado.isEmpty() && !CabeEmCp1252(digitado.left(1))) {
    MostraMensagem(QStringLiteral("O caractere \u201C%1\u201D n\u00E3o existe na codifica\u00E7\u00E3o dos arquivos "
                                  "(Windows-1252) e n\u00E3o pode separar campos.")
                       .arg(digitado.left(1)),
                   kMsgAviso);
    TxtNome_->setFocus();
    return;
  }
  // The byte Trim also drops control bytes of code 32 or less that QString::trimmed may leave.
  const std::string separador = Trim(DeQString(digitado));
  // ProblemaDoSeparador gives an empty text when the separator can be used, otherwise the message
  // shown to the user.
  const std::string problema = ProblemaDoSeparador(separador);
  if (!problema.empty()) {
    MostraMensagem(ParaQString(problema), kMsgAviso);
    TxtNome_->setFocus();
    return;
  }
  // Kept as a QString only after both checks pass, so Separador stays empty on cancel.
  separador_ = ParaQString(separador);
  Fecha(QDialog::Accepted);
}

void TFrmSeparador::BtnCancelarClick() { Fecha(QDialog::Rejected); }

}  // namespace trelmo::gui
