#pragma once
// Fonts the window shares.

#include <QFont>

namespace trelmo::gui {

// "Courier New" bold where the machine has it, else the first fixed-width
// family it does have: the columns of a fixed-width file only line up when
// every character takes one cell of the same width.
QFont FonteMonoespacada();

// Whether the font draws the characters of a fixed-width file in cells of one width.
bool CelulasDeLarguraIgual(const QFont& fonte);

}  // namespace trelmo::gui
