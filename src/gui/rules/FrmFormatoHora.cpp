/*
 * Time-format dialog: a seconds box, the order row, a separator and the remove-specials box, all
 * mirrored in estado_ decoded from the stored text. The seconds box, the order lists and the
 * separator box go through MarcaSegundos, EscolheOrdem1/2 and MarcaSeparador, which may change
 * other choices, after which Mostra redraws every control. The separator text and the specials box
 * write into estado_ directly. The seconds row comes first because it decides which parts the
 * order lists offer.
 */
#include "gui/rules/FrmFormatoHora.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QWidget>

#include "gui/shell/TextoQt.h"

namespace trelmo::gui {

TFrmFormatoHora::TFrmFormatoHora(const QString& formato, QWidget* parent)
    : TFrmFormato(formato, "TFrmFormatoHora", parent) {
  auto* linhas = new QWidget(this);
  QFormLayout* formulario = CriaFormulario(linhas);
  ChkSegundos_ = CriaCaixa(linhas, "ChkSegundos", QStringLiteral("Possui segundos"));
  formulario->addRow(Rotulo(QStringLiteral("Possui segundos: "), ChkSegundos_), ChkSegundos_);
  const CaixasOrdem ordem = AdicionaOrdem(formulario);
  CmbOrdem1_ = ordem.ordem1;
  CmbOrdem2_ = ordem.ordem2;
  cmbOrdem3_ = ordem.ordem3;
  ChkSeparador_ = CriaCaixa(linhas, "ChkSeparador", QStringLiteral("Possui separador"));
  formulario->addRow(Rotulo(QStringLiteral("Possui separador: "), ChkSeparador_), ChkSeparador_);
  TxtSeparador_ = CriaSeparador(linhas);
  formulario->addRow(Rotulo(QStringLiteral("Separador: "), TxtSeparador_), TxtSeparador_);
  ChkCaracteres_ = AdicionaCaracteres(formulario);
  Monta(linhas);

  connect(ChkSegundos_, &QCheckBox::toggled, this, &TFrmFormatoHora::ChkSegundosClick);
  connect(CmbOrdem1_, &QComboBox::currentIndexChanged, this, &TFrmFormatoHora::CmbOrdem1Change);
  connect(CmbOrdem2_, &QComboBox::currentIndexChanged, this, &TFrmFormatoHora::CmbOrdem2Change);
  connect(ChkSeparador_, &QCheckBox::toggled, this, &TFrmFormatoHora::ChkSeparadorClick);
  connect(TxtSeparador_, &QLineEdit::textChanged, this,
          [this](const QString& texto) { estado_.separador = DeQString(texto); });
  connect(ChkCaracteres_, &QCheckBox::toggled, this, [this](bool marcado) { estado_.retirarEspeciais = marcado; });

  estado_ = DecodificaFormatoHora(DeQString(formato));
  Mostra();
  // Only a dialog with a separator focuses a field here; otherwise Qt's default focus stands.
  if (estado_.possuiSeparador) TxtSeparador_->setFocus();
}

// Toggling seconds changes the parts on offer, so Mostra rebuilds both order lists from the new
// state.
void TFrmFormatoHora::ChkSegundosClick() {
  MarcaSegundos(estado_, ChkSegundos_->isChecked());
  Mostra();
}

void TFrmFormatoHora::CmbOrdem1Change() {
  EscolheOrdem1(estado_, DeQString(CmbOrdem1_->currentText()));
  Mostra();
}

void TFrmFormatoHora::CmbOrdem2Change() {
  EscolheOrdem2(estado_, DeQString(CmbOrdem2_->currentText()));
  Mostra();
}

// Unchecking moves no focus, since no field opens in the separator's place.
void TFrmFormatoHora::ChkSeparadorClick() {
  const bool marcado = ChkSeparador_->isChecked();
  MarcaSeparador(estado_, marcado);
  Mostra();
  if (marcado) TxtSeparador_->setFocus();
}

void TFrmFormatoHora::Mostra() {
  {
    const QSignalBlocker bloqueio(ChkSegundos_);
    ChkSegundos_->setChecked(estado_.possuiSegundos);
  }
  // The first list depends on possuiSegundos, so it is built after the seconds box is set.
  // MostraItens replaces its items only when they differ.
  MostraItens(CmbOrdem1_, PartesHora(estado_.possuiSegundos), estado_.ordem1);
  const std::vector<std::string> itens2 = ItensOrdem2Hora(estado_.possuiSegundos, estado_.ordem1);
  MostraItens(CmbOrdem2_, itens2, estado_.ordem2);
  // Without seconds the one part left is chosen already: nothing to choose.
  CmbOrdem2_->setEnabled(itens2.size() > 1);
  MostraTexto(cmbOrdem3_, estado_.ordem3);
  {
    const QSignalBlocker bloqueio(ChkSeparador_);
    ChkSeparador_->setChecked(estado_.possuiSeparador);
  }
  MostraTexto(TxtSeparador_, estado_.separador);
  TxtSeparador_->setEnabled(estado_.possuiSeparador);
  const QSignalBlocker bloqueio(ChkCaracteres_);
  ChkCaracteres_->setChecked(estado_.retirarEspeciais);
}

// Year digits and decimal places have no control in this dialog.
QWidget* TFrmFormatoHora::Campo(CampoFormato campo) const {
  switch (campo) {
    case CampoFormato::Ordem1: return CmbOrdem1_;
    case CampoFormato::Ordem2: return CmbOrdem2_;
    case CampoFormato::Separador: return TxtSeparador_;
    case CampoFormato::QtdAno:
    case CampoFormato::QtdDecimais: break;
  }
  return nullptr;
}

}  // namespace trelmo::gui
