/*
 * A text-field format dialog with a single box. Its state is read through DecodificaFormatoTexto
 * and written back by Codifica.
 */
#include "gui/rules/FrmFormatoChar.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QWidget>

#include "gui/shell/TextoQt.h"

namespace trelmo::gui {

TFrmFormatoChar::TFrmFormatoChar(const QString& formato, QWidget* parent)
    : TFrmFormato(formato, "TFrmFormatoChar", parent) {
  auto* linhas = new QWidget(this);
  QFormLayout* formulario = CriaFormulario(linhas);
  ChkCaracteres_ = AdicionaCaracteres(formulario);
  Monta(linhas);

  ChkCaracteres_->setChecked(DecodificaFormatoTexto(DeQString(formato)).retirarEspeciais);
  ChkCaracteres_->setFocus();
}

std::string TFrmFormatoChar::Codifica() const {
  return CodificaFormatoTexto({ChkCaracteres_->isChecked()});
}

// Verifica never fails here, so this is not reached from a save; every field maps to the one box.
QWidget* TFrmFormatoChar::Campo(CampoFormato /*campo*/) const { return ChkCaracteres_; }

}  // namespace trelmo::gui
