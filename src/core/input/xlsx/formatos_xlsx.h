#pragma once
// Number formats of .xlsx cells: the built-in codes, the kind of cell a format
// code makes, and the text of a date-time cell.

#include <optional>
#include <string>
#include <string_view>

namespace trelmo::xlsx {

enum class TipoNumero { Numero, Percentual, Moeda, Cientifico, Fracao, DataHora };

// How a date-time cell is written.
enum class FormaDataHora {
  Data,           // "yyyy-mm-dd"
  Hora,           // "hh:nn:ss"
  HorasCorridas,  // hours that count the whole days: "36:0:0"
  DataEHora,      // "yyyy-mm-dd hh:nn:ss"
};

// The code of a built-in number format; the system short date (14) and short
// date and time (22) are the fixed Brazilian ones. Nothing for another id.
std::optional<std::string> CodigoEmbutido(int id);

// Kind of cell of a format code: first section only, lower case, a leading
// "[$...]" part removed.
TipoNumero TipoDoFormato(std::string_view codigo);

// How a date-time cell of that format code is written.
FormaDataHora FormaDoFormato(std::string_view codigo);

// Text of a date-time cell; the value 0 gives the zero date or time.
void AcrescentaDataHora(double valor, FormaDataHora forma, std::string& destino);

}  // namespace trelmo::xlsx
