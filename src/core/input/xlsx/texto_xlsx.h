#pragma once
// Small readings and writings of cell values as .xlsx workbooks keep them:
// XML text to Windows-1252, numbers of the v element, column letters of a
// cell reference, and the general format of a number.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace trelmo::xlsx {

// Text of a workbook part (UTF-8, as the XML parser hands it) as Windows-1252:
// every line break (LF, CR or CR LF) becomes CR LF, every escape "_xHHHH_"
// becomes the character of that UTF-16 code (two escapes of a surrogate pair
// make one character), and a character the code page lacks becomes one "?".
std::string TextoDeXml(std::string_view utf8);
// The same, appended to `destino`.
void AcrescentaTextoDeXml(std::string_view utf8, std::string& destino);

// A number as the v element holds it: "." as decimal separator (a "," is read
// as "."), an optional exponent; blanks around it are skipped. Nothing for a
// text that is not a finite number, such as the error value "#N/A".
std::optional<double> LeNumeroXlsx(std::string_view texto);

// A whole number of decimal digits (blanks around skipped), or nothing.
std::optional<std::uint64_t> LeNaturalXlsx(std::string_view texto);

// Column index (A is 0) of a cell reference such as "AB12" or "c3:d4": the
// letters before any ":" read in base 26. Nothing when there are no letters or
// four or more of them.
std::optional<int> ColunaDaReferencia(std::string_view referencia);

// General format with a decimal point: up to 15 significant digits, no grouping.
void AcrescentaNumeroGeral(double numero, std::string& destino);

}  // namespace trelmo::xlsx
