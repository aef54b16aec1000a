#pragma once
// Process start: one instance only, then the main window and its event loop.

#include <filesystem>

#include "shell/instancia_unica.h"

class QApplication;

namespace trelmo::gui {

// Runs Trelmo until the main window closes. A second start while another
// instance holds the lock `arquivoBloqueio` shows "O aplicativo já está sendo
// executado." and returns 1 without creating the window.
int ExecutaTrelmo(QApplication& aplicativo,
                  const std::filesystem::path& arquivoBloqueio = ArquivoDeBloqueio());

}  // namespace trelmo::gui
