// trelmo: the desktop program.

#include <QApplication>

#include "gui/shell/Aplicativo.h"

int main(int argc, char* argv[]) {
  QApplication aplicativo(argc, argv);
  return trelmo::gui::ExecutaTrelmo(aplicativo);
}
