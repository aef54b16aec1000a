#pragma once
// Format of a text field: one box, "remove special characters". Checked
// saves "S"; unchecked clears the column.

#include "gui/rules/FrmFormato.h"

class QCheckBox;

namespace trelmo::gui {

class TFrmFormatoChar : public TFrmFormato {
  Q_OBJECT

 public:
  explicit TFrmFormatoChar(const QString& formato, QWidget* parent = nullptr);

 protected:
  std::optional<FalhaFormatoEditado> Verifica() const override { return std::nullopt; }
  std::string Codifica() const override;
  QWidget* Campo(CampoFormato campo) const override;

 private:
  QCheckBox* ChkCaracteres_ = nullptr;
};

}  // namespace trelmo::gui
