/*
 * Maps the rule EditorDoTipo finds in a field's type text to the matching format dialog, built on
 * the current format and parent. RegraFormato::Nenhuma gives nullptr, which callers check before
 * showing anything.
 */
#include "gui/rules/EditorFormato.h"

#include "gui/rules/FrmFormatoChar.h"
#include "gui/rules/FrmFormatoData.h"
#include "gui/rules/FrmFormatoDecimal.h"
#include "gui/rules/FrmFormatoHora.h"
#include "rules/formato.h"

namespace trelmo::gui {

std::unique_ptr<TFrmFormato> CriaEditorFormato(const std::string& tipoCampo, const QString& formato,
                                               QWidget* pai) {
  switch (EditorDoTipo(tipoCampo)) {
    case RegraFormato::Decimal: return std::make_unique<TFrmFormatoDecimal>(formato, pai);
    case RegraFormato::Data: return std::make_unique<TFrmFormatoData>(formato, pai);
    case RegraFormato::Hora: return std::make_unique<TFrmFormatoHora>(formato, pai);
    case RegraFormato::Texto: return std::make_unique<TFrmFormatoChar>(formato, pai);
    case RegraFormato::Nenhuma: break;
  }
  return nullptr;
}

}  // namespace trelmo::gui
