/*
 * Decimal-format dialog: a separator box, a one-character separator, an implied decimal count and
 * the remove-specials box, all mirrored in estado_ decoded from the stored text. The separator box
 * goes through MarcaSeparador, which may change other choices, and then Mostra redraws. The text
 * fields and the specials box write their values straight into estado_. Mostra blocks each
 * control's signals while setting it, so a redraw never feeds back into estado_.
 */
#include "gui/rules/FrmFormatoDecimal.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QWidget>

#include "gui/shell/TextoQt.h"

namespace trelmo::gui {

TFrmFormatoDecimal::TFrmFormatoDecimal(const QString& formato, QWidget* parent)
    : TFrmFormato(formato, "TFrmFormatoDecimal", parent) {
  auto* linhas = new QWidget(this);
  QFormLayout* formulario = CriaFormulario(linhas);
  ChkSeparador_ = CriaCaixa(linhas, "ChkSeparador", QStringLiteral("Possui separador decimal"));
  formulario->addRow(Rotulo(QStringLiteral("Possui separador decimal: "), ChkSeparador_), ChkSeparador_);
  TxtSeparador_ = CriaSeparador(linhas);
  formulario->addRow(Rotulo(QStringLiteral("Separador: "), TxtSeparador_), TxtSeparador_);
  txtQtdDecimais_ = CriaQtdDecimais(linhas);
  formulario->addRow(Rotulo(QStringLiteral("Quantidade de casas decimais: "), txtQtdDecimais_), txtQtdDecimais_);
  ChkCaracteres_ = AdicionaCaracteres(formulario);
  Monta(linhas);

  connect(ChkSeparador_, &QCheckBox::toggled, this, &TFrmFormatoDecimal::ChkSeparadorClick);
  connect(TxtSeparador_, &QLineEdit::textChanged, this,
          [this](const QString& texto) { estado_.separador = DeQString(texto); });
  connect(txtQtdDecimais_, &QLineEdit::textChanged, this,
          [this](const QString& texto) { estado_.qtdDecimais = DeQString(texto); });
  connect(ChkCaracteres_, &QCheckBox::toggled, this, [this](bool marcado) { estado_.retirarEspeciais = marcado; });

  estado_ = DecodificaFormatoDecimal(DeQString(formato));
  Mostra();
  // The first focus goes to whichever of the separator and decimal count Mostra left enabled.
  if (estado_.possuiSeparador) {
    TxtSeparador_->setFocus();
  } else {
    txtQtdDecimais_->setFocus();
  }
}

// Focus follows the same rule as at construction, to the field the new state opens.
void TFrmFormatoDecimal::ChkSeparadorClick() {
  const bool marcado = ChkSeparador_->isChecked();
  MarcaSeparador(estado_, marcado);
  Mostra();
  if (marcado) {
    TxtSeparador_->setFocus();
  } else {
    txtQtdDecimais_->setFocus();
  }
}

void TFrmFormatoDecimal::Mostra() {
  {
    const QSignalBlocker bloqueio(ChkSeparador_);
    ChkSeparador_->setChecked(estado_.possuiSeparador);
  }
  MostraTexto(TxtSeparador_, estado_.separador);
  TxtSeparador_->setEnabled(estado_.possuiSeparador);
  MostraTexto(txtQtdDecimais_, estado_.qtdDecimais);
  // The decimal count applies only without a separator, so exactly one of the two fields is
  // enabled at a time.
  txtQtdDecimais_->setEnabled(!estado_.possuiSeparador);
  const QSignalBlocker bloqueio(ChkCaracteres_);
  ChkCaracteres_->setChecked(estado_.retirarEspeciais);
}

// Order and year-digit failures have no control here and focus nothing.
QWidget* TFrmFormatoDecimal::Campo(CampoFormato campo) const {
  switch (campo) {
    case CampoFormato::Separador: return TxtSeparador_;
    case CampoFormato::QtdDecimais: return txtQtdDecimais_;
    case CampoFormato::Ordem1:
    case CampoFormato::Ordem2:
    case CampoFormato::QtdAno: break;
  }
  return nullptr;
}

}  // namespace trelmo::gui
