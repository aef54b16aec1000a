/*
 * Picks a bold fixed-width font by trying candidates in order: Courier New if installed, then the
 * system fixed font, then common free mono families. It returns the first whose characters really
 * share one advance.
 */
#include "gui/shell/Fontes.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QStringList>

namespace trelmo::gui {

bool CelulasDeLarguraIgual(const QFont& fonte) {
  // The font database's own "fixed pitch" flag is not reliable (some
  // monospaced families are listed as proportional), so the advances decide.
  const QFontMetrics medidas(fonte);
  const int largura = medidas.horizontalAdvance(QLatin1Char('M'));
  // Each sample must advance exactly as far as 'M'; if 'M' measures 8 and 'i' measures 5, the font
  // fails. A zero width counts as failure too.
  for (const QChar caractere : QStringLiteral("iW.1 \u00E7\u00C3|_")) {
    if (medidas.horizontalAdvance(caractere) != largura) return false;
  }
  return largura > 0;
}

QFont FonteMonoespacada() {
  QList<QFont> candidatas;
  const QStringList familias = QFontDatabase::families();
  if (familias.contains(QStringLiteral("Courier New"))) candidatas << QFont(QStringLiteral("Courier New"), 9);
  candidatas << QFontDatabase::systemFont(QFontDatabase::FixedFont);
  for (const char* familia : {"DejaVu Sans Mono", "Liberation Mono", "Noto Sans Mono", "Nimbus Mono PS"}) {
    if (familias.contains(QLatin1String(familia))) candidatas << QFont(QLatin1String(familia), 9);
  }
  for (QFont fonte : candidatas) {
    fonte.setStyleHint(QFont::TypeWriter);
    fonte.setFixedPitch(true);
    fonte.setBold(true);
    fonte.setKerning(false);
    if (CelulasDeLarguraIgual(fonte)) return fonte;
  }
  // No candidate passed, so the first is used anyway; the list is not empty because the system
  // fixed font is always appended.
  QFont ultima = candidatas.front();
  ultima.setBold(true);
  ultima.setKerning(false);
  return ultima;
}

}  // namespace trelmo::gui
