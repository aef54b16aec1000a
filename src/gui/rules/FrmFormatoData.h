#pragma once
// Format of a date field: the order of day, month and year in the input,
// their separator or, without one, the number of year digits, and whether
// special characters are removed before reading.

#include "gui/rules/FrmFormato.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace trelmo::gui {

class TFrmFormatoData : public TFrmFormato {
  Q_OBJECT

 public:
  explicit TFrmFormatoData(const QString& formato, QWidget* parent = nullptr);

 protected:
  std::optional<FalhaFormatoEditado> Verifica() const override { return VerificaFormatoData(estado_); }
  std::string Codifica() const override { return CodificaFormatoData(estado_); }
  QWidget* Campo(CampoFormato campo) const override;

 private:
  void CmbOrdem1Change();
  void CmbOrdem2Change();
  void ChkSeparadorClick();
  // Shows estado_ in the controls, enabled where a choice is open.
  void Mostra();

  EstadoFormatoData estado_;
  QComboBox* CmbOrdem1_ = nullptr;
  QComboBox* CmbOrdem2_ = nullptr;
  QLineEdit* cmbOrdem3_ = nullptr;
  QCheckBox* ChkSeparador_ = nullptr;
  QLineEdit* TxtSeparador_ = nullptr;
  QComboBox* txtQtdAno_ = nullptr;
  QCheckBox* ChkCaracteres_ = nullptr;
};

}  // namespace trelmo::gui
