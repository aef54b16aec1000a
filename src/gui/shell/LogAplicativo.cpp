#include "gui/shell/LogAplicativo.h"

#include "gui/shell/TextoQt.h"
#include "shell/pastas.h"

namespace trelmo::gui {

LogGeral& LogDoAplicativo() {
  static LogGeral log(PastaAcimaExecutavel() / "Log");
  // The program folder may be redirected after start (TRELMO_PASTA in tests).
  log.DefinePastaLog(PastaAcimaExecutavel() / "Log");
  return log;
}

void GravaLog(const QString& texto) { LogDoAplicativo().GravaLog(DeQString(texto)); }

}  // namespace trelmo::gui
