#pragma once
// Dates and times with the fixed Brazilian settings: short date dd/mm/yyyy,
// date separator "/", time hh:mm:ss. Nothing here depends on the machine's
// locale; the current year for two-digit years is a parameter, by default the
// year of the machine's clock.

#include <optional>
#include <string>
#include <string_view>

namespace trelmo {

struct Data {
  int ano = 0;
  int mes = 0;
  int dia = 0;
  friend bool operator==(const Data&, const Data&) = default;
  friend auto operator<=>(const Data&, const Data&) = default;
};

struct Hora {
  int hora = 0;
  int minuto = 0;
  int segundo = 0;
  int milissegundo = 0;
  friend bool operator==(const Hora&, const Hora&) = default;
};

// Earliest date a value may hold: 01/01/1901.
inline constexpr Data kMenorDataAceita{1901, 1, 1};

bool EhDataValida(const Data& data);

// Current year of the machine's clock (the default window for two-digit years).
int AnoAtual();

// Year of a two-digit year in the sliding 50-year window around `anoAtual`:
// the result lies in [anoAtual - 50, anoAtual + 49].
int AnoDeDoisDigitos(int anoDoisDigitos, int anoAtual);

// Reads "d/m/y" in the day/month/year order: day and month of one or two
// digits, year of one to four digits (one or two digits go through the
// 50-year window); blanks at both ends are skipped. Nothing for an impossible
// date such as 31/02/2021.
std::optional<Data> LeData(std::string_view texto, int anoAtual = AnoAtual());
// LeData, and the date is not earlier than 01/01/1901.
bool IsDate(std::string_view texto, int anoAtual = AnoAtual());

// Reads "h:m" or "h:m:s" (one or two digits each; hours 0-23, minutes and
// seconds 0-59); blanks at both ends are skipped.
std::optional<Hora> LeHora(std::string_view texto);
bool IsTime(std::string_view texto);

// "dd/mm/yyyy" and "hh:mm:ss".
std::string FormataData(const Data& data);
std::string FormataHora(const Hora& hora);

// Date-time serial numbers as spreadsheets keep them: whole days since
// 30/12/1899 and the fraction of the day. The date of a serial is
// floor(serial); the time is the fraction of the day without its sign,
// rounded to the millisecond. An impossible date has serial 0; a serial that
// is not finite or falls outside the years 1..9999 gives 30/12/1899 00:00:00.
double SerialDeData(const Data& data);
Data DataDeSerial(double serial);
Hora HoraDeSerial(double serial);

}  // namespace trelmo
