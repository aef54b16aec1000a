#pragma once
// Format of an amount: its decimal separator or, without one, the number of
// implied decimal places, and whether special characters are removed before
// reading.

#include "gui/rules/FrmFormato.h"

class QCheckBox;
class QLineEdit;

namespace trelmo::gui {

class TFrmFormatoDecimal : public TFrmFormato {
  Q_OBJECT

 public:
  explicit TFrmFormatoDecimal(const QString& formato, QWidget* parent = nullptr);

 protected:
  std::optional<FalhaFormatoEditado> Verifica() const override { return VerificaFormatoDecimal(estado_); }
  std::string Codifica() const override { return CodificaFormatoDecimal(estado_); }
  QWidget* Campo(CampoFormato campo) const override;

 private:
  void ChkSeparadorClick();
  void Mostra();

  EstadoFormatoDecimal estado_;
  QCheckBox* ChkSeparador_ = nullptr;
  QLineEdit* TxtSeparador_ = nullptr;
  QLineEdit* txtQtdDecimais_ = nullptr;
  QCheckBox* ChkCaracteres_ = nullptr;
};

}  // namespace trelmo::gui
