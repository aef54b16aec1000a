#pragma once
// Format of a time field: whether the input has seconds, the order of its
// parts, their separator, and whether special characters are removed before
// reading.

#include "gui/rules/FrmFormato.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace trelmo::gui {

class TFrmFormatoHora : public TFrmFormato {
  Q_OBJECT

 public:
  explicit TFrmFormatoHora(const QString& formato, QWidget* parent = nullptr);

 protected:
  std::optional<FalhaFormatoEditado> Verifica() const override { return VerificaFormatoHora(estado_); }
  std::string Codifica() const override { return CodificaFormatoHora(estado_); }
  QWidget* Campo(CampoFormato campo) const override;

 private:
  void ChkSegundosClick();
  void CmbOrdem1Change();
  void CmbOrdem2Change();
  void ChkSeparadorClick();
  void Mostra();

  EstadoFormatoHora estado_;
  QCheckBox* ChkSegundos_ = nullptr;
  QComboBox* CmbOrdem1_ = nullptr;
  QComboBox* CmbOrdem2_ = nullptr;
  QLineEdit* cmbOrdem3_ = nullptr;
  QCheckBox* ChkSeparador_ = nullptr;
  QLineEdit* TxtSeparador_ = nullptr;
  QCheckBox* ChkCaracteres_ = nullptr;
};

}  // namespace trelmo::gui
