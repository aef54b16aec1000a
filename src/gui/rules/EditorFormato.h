#pragma once
// The format dialog that fits a field's type text.

#include <QString>
#include <memory>
#include <string>

#include "gui/rules/FrmFormato.h"

class QWidget;

namespace trelmo::gui {

// The dialog for `tipoCampo` (the TIPO of the row), opened on `formato`
// (the row's FORMATO, empty when null). The type text is searched, with its
// case, for "Decimal", then "Data", then "Hora", then "Texto"; any other
// type ("Inteiro") has no format dialog: nullptr.
std::unique_ptr<TFrmFormato> CriaEditorFormato(const std::string& tipoCampo, const QString& formato,
                                               QWidget* pai);

}  // namespace trelmo::gui
