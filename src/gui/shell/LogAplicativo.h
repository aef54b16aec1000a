#pragma once
// The process's general log, in the folder "Log" beside the program folder.

#include <QString>

#include "shell/log_geral.h"

namespace trelmo::gui {

LogGeral& LogDoAplicativo();

// Writes one event; Qt text is handed on in Windows-1252.
void GravaLog(const QString& texto);

}  // namespace trelmo::gui
