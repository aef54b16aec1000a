#pragma once
// The one crossing between the core's Windows-1252 text and Qt's QString.

#include <QString>
#include <exception>
#include <string>
#include <string_view>

namespace trelmo::gui {

QString ParaQString(std::string_view cp1252);
// Characters that Windows-1252 lacks become "?".
std::string DeQString(const QString& texto);

// The text of a failure: the core's own texts are Windows-1252, the system's
// reasons (file errors) come in UTF-8.
QString TextoDaFalha(const std::exception& falha);

}  // namespace trelmo::gui
