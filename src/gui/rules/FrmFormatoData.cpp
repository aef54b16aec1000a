/*
 * Builds the date-format rows, then keeps every choice in estado_, decoded from the stored text.
 * The order boxes and the separator box go through EscolheOrdem1/2 and MarcaSeparador, which may
 * change other choices, after which Mostra redraws every control from estado_. The plain fields
 * write their values straight into estado_ through lambdas. Mostra blocks each control's signals
 * while setting it, so connecting before the first Mostra does not make that display write back.
 */
#include "gui/rules/FrmFormatoData.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QWidget>

#include "gui/shell/TextoQt.h"

namespace trelmo::gui {

TFrmFormatoData::TFrmFormatoData(const QString& formato, QWidget* parent)
    : TFrmFormato(formato, "TFrmFormatoData", parent) {
  auto* linhas = new QWidget(this);
  QFormLayout* formulario = CriaFormulario(linhas);
  const CaixasOrdem ordem = AdicionaOrdem(formulario);
  CmbOrdem1_ = ordem.ordem1;
  CmbOrdem2_ = ordem.ordem2;
  cmbOrdem3_ = ordem.ordem3;
  ChkSeparador_ = CriaCaixa(linhas, "ChkSeparador", QStringLiteral("Possui separador"));
  formulario->addRow(Rotulo(QStringLiteral("Possui separador: "), ChkSeparador_), ChkSeparador_);
  TxtSeparador_ = CriaSeparador(linhas);
  formulario->addRow(Rotulo(QStringLiteral("Separador: "), TxtSeparador_), TxtSeparador_);
  txtQtdAno_ = new QComboBox(linhas);
  txtQtdAno_->setObjectName(QStringLiteral("txtQtdAno"));
  txtQtdAno_->setAccessibleName(QStringLiteral("Quantidade de d\u00EDgitos do ano"));
  // Filling an empty box selects "2" before any connection exists, so no handler sees it.
  txtQtdAno_->addItems({QStringLiteral("2"), QStringLiteral("4")});
  formulario->addRow(Rotulo(QStringLiteral("Quantidade de d\u00EDgitos do ano: "), txtQtdAno_), txtQtdAno_);
  ChkCaracteres_ = AdicionaCaracteres(formulario);
  Monta(linhas);

  connect(CmbOrdem1_, &QComboBox::currentIndexChanged, this, &TFrmFormatoData::CmbOrdem1Change);
  connect(CmbOrdem2_, &QComboBox::currentIndexChanged, this, &TFrmFormatoData::CmbOrdem2Change);
  connect(ChkSeparador_, &QCheckBox::toggled, this, &TFrmFormatoData::ChkSeparadorClick);
  connect(TxtSeparador_, &QLineEdit::textChanged, this,
          [this](const QString& texto) { estado_.separador = DeQString(texto); });
  connect(txtQtdAno_, &QComboBox::currentIndexChanged, this,
          [this] { estado_.qtdAno = DeQString(txtQtdAno_->currentText()); });
  connect(ChkCaracteres_, &QCheckBox::toggled, this, [this](bool marcado) { estado_.retirarEspeciais = marcado; });

  // The stored format, read leniently, with the boxes' rules applied.
  estado_ = DecodificaFormatoData(DeQString(formato));
  // Until this call the controls hold their built defaults, not the decoded format.
  Mostra();
  CmbOrdem1_->setFocus();
}

void TFrmFormatoData::CmbOrdem1Change() {
  EscolheOrdem1(estado_, DeQString(CmbOrdem1_->currentText()));
  Mostra();
}

void TFrmFormatoData::CmbOrdem2Change() {
  EscolheOrdem2(estado_, DeQString(CmbOrdem2_->currentText()));
  Mostra();
}

// Focus goes to whichever field Mostra just enabled: the separator with a separator, the year
// digits without one.
void TFrmFormatoData::ChkSeparadorClick() {
  const bool marcado = ChkSeparador_->isChecked();
  MarcaSeparador(estado_, marcado);
  Mostra();
  if (marcado) {
    TxtSeparador_->setFocus();
  } else {
    txtQtdAno_->setFocus();
  }
}

void TFrmFormatoData::Mostra() {
  MostraItens(CmbOrdem1_, PartesData(), estado_.ordem1);
  // The second list depends on the first choice; with no items there is nothing to choose, so the
  // box is disabled.
  const std::vector<std::string> itens2 = ItensOrdem2Data(estado_.ordem1);
  MostraItens(CmbOrdem2_, itens2, estado_.ordem2);
  CmbOrdem2_->setEnabled(!itens2.empty());
  MostraTexto(cmbOrdem3_, estado_.ordem3);
  {
    const QSignalBlocker bloqueio(ChkSeparador_);
    ChkSeparador_->setChecked(estado_.possuiSeparador);
  }
  MostraTexto(TxtSeparador_, estado_.separador);
  TxtSeparador_->setEnabled(estado_.possuiSeparador);
  {
    const QSignalBlocker bloqueio(txtQtdAno_);
    // findText gives -1 when qtdAno is neither "2" nor "4", leaving no choice; the blocker keeps
    // the lambda from writing that empty text into qtdAno.
    txtQtdAno_->setCurrentIndex(txtQtdAno_->findText(ParaQString(estado_.qtdAno), Qt::MatchExactly));
  }
  // Year digits apply only without a separator, the reverse of the separator field's state above.
  txtQtdAno_->setEnabled(!estado_.possuiSeparador);
  const QSignalBlocker bloqueio(ChkCaracteres_);
  ChkCaracteres_->setChecked(estado_.retirarEspeciais);
}

// QtdDecimais has no control in this dialog, so it yields nullptr.
QWidget* TFrmFormatoData::Campo(CampoFormato campo) const {
  switch (campo) {
    case CampoFormato::Ordem1: return CmbOrdem1_;
    case CampoFormato::Ordem2: return CmbOrdem2_;
    case CampoFormato::Separador: return TxtSeparador_;
    case CampoFormato::QtdAno: return txtQtdAno_;
    case CampoFormato::QtdDecimais: break;
  }
  return nullptr;
}

}  // namespace trelmo::gui
