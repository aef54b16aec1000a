/*
 * Maps format and XF indexes to a date, percent or neither class. The table starts from the
 * built-in formats and DefineFormato adds or replaces one by index; lookups out of range give
 * Nenhuma.
 */
#include "input/xls/formatos_xls.h"

#include <array>
#include <string>
#include <utility>

namespace trelmo::xls {

namespace {

// The formats every BIFF workbook knows without a FORMAT record.
const std::array<std::pair<int, std::string_view>, 36> kFormatosEmbutidos = {{
    {0, "General"},
    {1, "0"},
    {2, "0.00"},
    {3, "#,##0"},
    {4, "#,##0.00"},
    {5, "\"$\"#,##0_);(\"$\"#,##0)"},
    {6, "\"$\"#,##0_);[Red](\"$\"#,##0)"},
    {7, "\"$\"#,##0.00_);(\"$\"#,##0.00)"},
    {8, "\"$\"#,##0.00_);[Red](\"$\"#,##0.00)"},
    {9, "0%"},
    {10, "0.00%"},
    {11, "0.00E+00"},
    {12, "# ?/?"},
    {13, "# ?\?/??"},
    {14, "m/d/yy"},
    {15, "d-mmm-yy"},
    {16, "d-mmm"},
    {17, "mmm-yy"},
    {18, "h:mm AM/PM"},
    {19, "h:mm:ss AM/PM"},
    {20, "h:mm"},
    {21, "h:mm:ss"},
    {22, "m/d/yy h:mm"},
    {37, "#,##0_);(#,##0)"},
    {38, "#,##0_);[Red](#,##0)"},
    {39, "#,##0.00_);(#,##0.00)"},
    {40, "#,##0.00_);[Red](#,##0.00)"},
    {41, "_(* #,##0_);_(* (#,##0);_(* \"-\"_);_(@_)"},
    {42, "_(\"$\"* #,##0_);_(\"$\"* (#,##0);_(\"$\"* \"-\"_);_(@_)"},
    {43, "_(* #,##0.00_);_(* (#,##0.00);_(* \"-\"??_);_(@_)"},
    {44, "_(\"$\"* #,##0.00_);_(\"$\"* (#,##0.00);_(\"$\"* \"-\"??_);_(@_)"},
    {45, "mm:ss"},
    {46, "[h]:mm:ss"},
    {47, "mm:ss.0"},
    {48, "##0.0E+0"},
    {49, "@"},
}};

}  // namespace

// Folding is ASCII only. Any "dd", "mm" or "yy" makes a date and is checked before "%": "h:mm" and
// "mm:ss" count as dates, "m/d/yy" through "yy", "0.00%" as Percentual and "0.00E+00" as Nenhuma.
ClasseFormato ClassificaFormato(std::string_view texto) {
  std::string minusculo(texto);
  for (char& c : minusculo) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  const auto contem = [&](std::string_view parte) { return minusculo.find(parte) != std::string::npos; };
  if (contem("dd") || contem("mm") || contem("yy")) return ClasseFormato::Data;
  if (contem("%")) return ClasseFormato::Percentual;
  return ClasseFormato::Nenhuma;
}

TabelaFormatos::TabelaFormatos() {
  for (const auto& [indice, texto] : kFormatosEmbutidos) DefineFormato(static_cast<std::uint16_t>(indice), texto);
}

void TabelaFormatos::DefineFormato(std::uint16_t indice, std::string_view texto) {
  // Indexes between defined ones, such as 23 to 36 among the built-ins, stay Nenhuma.
  if (indice >= classes_.size()) classes_.resize(static_cast<std::size_t>(indice) + 1, ClasseFormato::Nenhuma);
  classes_[indice] = ClassificaFormato(texto);
}

ClasseFormato TabelaFormatos::ClasseDoFormato(int formato) const {
  if (formato < 0 || static_cast<std::size_t>(formato) >= classes_.size()) return ClasseFormato::Nenhuma;
  return classes_[static_cast<std::size_t>(formato)];
}

ClasseFormato TabelaFormatos::ClasseDoXf(int xf) const {
  if (xf < 0) return ClasseFormato::Nenhuma;
  if (static_cast<std::size_t>(xf) < xfs_.size()) {
    const int formato = xfs_[static_cast<std::size_t>(xf)];
    // A format of 0 (General) or below gives Nenhuma.
    if (formato <= 0) return ClasseFormato::Nenhuma;
    return ClasseDoFormato(formato);
  }
  // An XF index beyond xfs_ is looked up as a format index itself.
  return ClasseDoFormato(xf);
}

}  // namespace trelmo::xls
