#include "gui/rules/EditorFormato.h"

#include "gui/rules/FrmFormatoChar.h"
#include "gui/rules/FrmFormatoData.h"
#include "gui/rules/FrmFormatoDecimal.h"
#include "gui/rules/FrmFormatoHora.h"

namespace trelmo::gui {

std::unique_ptr<TFrmFormato> CriaEditorFormato(const std::string& tipoCampo, const QString& formato,
                                               QWidget* pai) {
  const auto contem = [&tipoCampo](const char* palavra) { return tipoCampo.find(palavra) != std::string::npos; };
  if (contem("Decimal")) return std::make_unique<TFrmFormatoDecimal>(formato, pai);
  if (contem("Data")) return std::make_unique<TFrmFormatoData>(formato, pai);
  if (contem("Hora")) return std::make_unique<TFrmFormatoHora>(formato, pai);
  if (contem("Texto")) return std::make_unique<TFrmFormatoChar>(formato, pai);
  return nullptr;
}

}  // namespace trelmo::gui
