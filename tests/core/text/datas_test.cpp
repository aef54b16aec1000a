/*
 * Tests the calendar helpers. These cover Gregorian validity of Data values from year 1 to 9999,
 * the sliding window for two-digit years, parsing of dd/mm/yyyy and hh:mm[:ss] text, formatting
 * back to text, and conversion between dates and a day serial counted from 30/12/1899 with the
 * time of day in its fraction. Parsing takes the current year as an argument, so the tests pin it
 * to kAnoDosTestes. Tables list accepted and refused inputs, including values outside the calendar
 * that must fall back to day zero at midnight.
 */
#include "text/datas.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace trelmo {

// Readable values in assertion messages.
void PrintTo(const Data& data, std::ostream* os) { *os << FormataData(data); }
// Prints the milliseconds as well, which FormataHora leaves out.
void PrintTo(const Hora& hora, std::ostream* os) {
  *os << FormataHora(hora) << '.' << hora.milissegundo;
}

namespace {

// Fixed "current year" for the two-digit window, so the tests do not follow
// the machine's clock.
constexpr int kAnoDosTestes = 2026;

TEST(EhDataValida, FollowsTheGregorianCalendar) {
  struct Caso {
    Data data;
    bool esperado;
  };
  // Leap years follow the 4/100/400 rule, so 2000 is leap and 1900 is not; years 0 and 10000 are
  // outside the accepted range.
  const std::vector<Caso> casos = {
      {{2021, 3, 15}, true},   {{2020, 2, 29}, true},  {{2000, 2, 29}, true},
      {{2021, 2, 29}, false},  {{1900, 2, 29}, false}, {{2021, 2, 31}, false},
      {{2021, 4, 31}, false},  {{2021, 12, 31}, true}, {{1, 1, 1}, true},
      {{9999, 12, 31}, true},  {{0, 1, 1}, false},     {{10000, 1, 1}, false},
      {{2021, 0, 1}, false},   {{2021, 13, 1}, false}, {{2021, 1, 0}, false},
      {{2021, 1, -1}, false},  {{-2021, 1, 1}, false},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(FormataData(caso.data));
    EXPECT_EQ(EhDataValida(caso.data), caso.esperado);
  }
}

TEST(AnoDeDoisDigitos, SlidesAFiftyYearWindow) {
  struct Caso {
    int anoDoisDigitos;
    int anoAtual;
    int esperado;
  };
  // The window runs from 50 years before to 49 after the current year: in 2026, 76 maps to 1976
  // and 75 to 2075; in 2000, 50 maps to 1950; in 2050, 0 maps to 2000 and 99 to 2099.
  const std::vector<Caso> casos = {
      {76, 2026, 1976}, {75, 2026, 2075}, {26, 2026, 2026}, {0, 2026, 2000},
      {99, 2026, 1999}, {49, 2026, 2049}, {50, 2000, 1950}, {49, 2000, 2049},
      {0, 2050, 2000},  {99, 2050, 2099},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(std::to_string(caso.anoDoisDigitos) + " em " + std::to_string(caso.anoAtual));
    EXPECT_EQ(AnoDeDoisDigitos(caso.anoDoisDigitos, caso.anoAtual), caso.esperado);
  }
}

TEST(LeData, ReadsDayMonthYear) {
  struct Caso {
    std::string texto;
    Data esperado;
  };
  // Day and month take one or two digits, and spaces around the whole text are accepted.
  const std::vector<Caso> casos = {
      {"15/03/2021", {2021, 3, 15}},
      {"1/2/2021", {2021, 2, 1}},
      {"  05/06/2021  ", {2021, 6, 5}},
      {"29/02/2020", {2020, 2, 29}},
      // one or two digits go through the window around kAnoDosTestes
      {"01/01/76", {1976, 1, 1}},
      {"01/01/75", {2075, 1, 1}},
      {"1/1/5", {2005, 1, 1}},
      // three or four digits are the year itself
      {"01/01/099", {99, 1, 1}},
      {"31/12/0001", {1, 12, 31}},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE("texto: \"" + caso.texto + "\"");
    EXPECT_EQ(LeData(caso.texto, kAnoDosTestes), caso.esperado);
  }
}

TEST(LeData, RefusesMalformedOrImpossibleDates) {
  // Refused inputs are impossible dates, year 0, separators other than a slash, missing or extra
  // parts, over-long fields, inner spaces, a leading tab (only spaces are trimmed), a sign, and
  // year-first order.
  const std::vector<std::string> textos = {
      "31/02/2021", "29/02/2021",  "00/01/2021", "01/13/2021", "01/01/0000",
      "",           "15-03-2021",  "15/03",      "15/03/",     "15/03/2021x",
      "123/03/2021", "15/03/20211", "15/3/ 2021", "\t01/01/2021", "+1/01/2021",
      "2021/03/15",
  };
  for (const auto& texto : textos) {
    SCOPED_TRACE("texto: \"" + texto + "\"");
    EXPECT_EQ(LeData(texto, kAnoDosTestes), std::nullopt);
  }
}

TEST(IsDate, RequiresAValidDateFrom1901On) {
  struct Caso {
    std::string texto;
    int anoAtual;
    bool esperado;
  };
  // A valid date is not enough, because the year must be at least 1901; two-digit years go through
  // the window, so 00 is 2000 in 2026 but 1900 in 1940.
  const std::vector<Caso> casos = {
      {"31/12/1900", kAnoDosTestes, false},
      {"01/01/1901", kAnoDosTestes, true},
      {"31/02/2021", kAnoDosTestes, false},
      {"01/01/00", kAnoDosTestes, true},  // 2000
      {"01/01/00", 1940, false},          // 1900
      {"01/01/01", 1940, true},           // 1901
      {"15/03/0099", kAnoDosTestes, false},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE("texto: \"" + caso.texto + "\" em " + std::to_string(caso.anoAtual));
    EXPECT_EQ(IsDate(caso.texto, caso.anoAtual), caso.esperado);
  }
}

TEST(LeHora, ReadsHoursMinutesAndOptionalSeconds) {
  struct Caso {
    std::string texto;
    std::optional<Hora> esperado;
  };
  // Hours run 0 to 23 and minutes and seconds 0 to 59, with one or two digits each, colons only
  // and outer spaces allowed; IsTime must agree with LeHora on every case.
  const std::vector<Caso> casos = {
      {"8:5", Hora{8, 5, 0, 0}},
      {"23:59:59", Hora{23, 59, 59, 0}},
      {" 00:00 ", Hora{0, 0, 0, 0}},
      {"7:08:09", Hora{7, 8, 9, 0}},
      {"24:00", std::nullopt},
      {"12:60", std::nullopt},
      {"12:00:60", std::nullopt},
      {"12", std::nullopt},
      {"12:", std::nullopt},
      {"12:00:", std::nullopt},
      {"123:00", std::nullopt},
      {"12:00:00:00", std::nullopt},
      {"12.00", std::nullopt},
      {"12 :00", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE("texto: \"" + caso.texto + "\"");
    EXPECT_EQ(LeHora(caso.texto), caso.esperado);
    EXPECT_EQ(IsTime(caso.texto), caso.esperado.has_value());
  }
}

TEST(FormataData, PrintsDayMonthAndFourDigitYear) {
  EXPECT_EQ(FormataData({2021, 3, 15}), "15/03/2021");
  // The year is padded to four digits.
  EXPECT_EQ(FormataData({99, 1, 2}), "02/01/0099");
  EXPECT_EQ(FormataData({9999, 12, 31}), "31/12/9999");
}

TEST(FormataHora, PrintsTwoDigitsForEachPart) {
  EXPECT_EQ(FormataHora({8, 5, 0, 0}), "08:05:00");
  // Milliseconds are not printed.
  EXPECT_EQ(FormataHora({23, 59, 59, 999}), "23:59:59");
}

TEST(FormataData, PrintsWhatLeDataReads) {
  // Only four-digit years can round-trip, since shorter ones would go through the two-digit
  // window.
  for (const std::string texto : {"15/03/2021", "29/02/2000", "01/01/0001", "31/12/9999"}) {
    SCOPED_TRACE(texto);
    const auto data = LeData(texto, kAnoDosTestes);
    ASSERT_TRUE(data.has_value());
    EXPECT_EQ(FormataData(*data), texto);
  }
}

struct CasoSerial {
  Data data;
  double serial;
};

// A function-local static lets both serial tests share one table, built on first use.
const std::vector<CasoSerial>& DatasComSerial() {
  // Serial 0 is 30/12/1899, and 1900 has no 29 February here, so 28/02/1900 is 60 and 01/03/1900
  // is 61; dates before day zero get negative serials.
  static const std::vector<CasoSerial> casos = {
      {{1899, 12, 30}, 0},      {{1899, 12, 31}, 1},     {{1900, 1, 1}, 2},
      {{1900, 2, 28}, 60},      {{1900, 3, 1}, 61},      {{2021, 3, 15}, 44270},
      {{2020, 2, 29}, 43890},   {{1899, 12, 29}, -1},    {{1, 1, 1}, -693593},
      {{9999, 12, 31}, 2958465},
  };
  return casos;
}

TEST(SerialDeData, CountsDaysSince30Dec1899) {
  for (const auto& caso : DatasComSerial()) {
    SCOPED_TRACE(FormataData(caso.data));
    // Exact comparison of doubles works here because whole-day serials are integers.
    EXPECT_EQ(SerialDeData(caso.data), caso.serial);
    EXPECT_EQ(DataDeSerial(caso.serial), caso.data);
  }
}

TEST(SerialDeData, GivesDayZeroForAnImpossibleDate) {
  EXPECT_EQ(SerialDeData({2021, 2, 31}), 0);
}

TEST(DataDeSerial, RoundTripsWithTheTimeOfDay) {
  const std::vector<Hora> horas = {{0, 0, 0, 0}, {6, 0, 0, 0}, {12, 30, 15, 0}, {23, 59, 59, 0}};
  for (const auto& caso : DatasComSerial()) {
    if (caso.serial < 0) continue;  // negative serials read the time differently
    for (const auto& hora : horas) {
      SCOPED_TRACE(FormataData(caso.data) + " " + FormataHora(hora));
      // The time is added as its seconds over 86400, the fraction of a day.
      const double serial =
          SerialDeData(caso.data) + (hora.hora * 3600 + hora.minuto * 60 + hora.segundo) / 86400.0;
      EXPECT_EQ(DataDeSerial(serial), caso.data);
      EXPECT_EQ(HoraDeSerial(serial), hora);
    }
  }
}

TEST(HoraDeSerial, RoundsToTheMillisecond) {
  struct Caso {
    std::string nome;
    double serial;
    Data data;
    Hora hora;
  };
  // One millisecond as a fraction of a day.
  constexpr double kMs = 1.0 / 86400000.0;
  // 0.9999999999 of a day falls short of midnight by about 0.0086 ms, so it rounds up to 86400000
  // ms and the time wraps to 00:00:00.000.
  const std::vector<Caso> casos = {
      {"meio-dia", 44270.5, {2021, 3, 15}, {12, 0, 0, 0}},
      {"0,4 ms arredonda para baixo", 0.25 + 0.4 * kMs, {1899, 12, 30}, {6, 0, 0, 0}},
      {"0,6 ms arredonda para cima", 0.25 + 0.6 * kMs, {1899, 12, 30}, {6, 0, 0, 1}},
      {"ultimo milissegundo", 44270 + 86399999 * kMs, {2021, 3, 15}, {23, 59, 59, 999}},
      // the time wraps to midnight; the date stays on floor(serial)
      {"quase meia-noite", 44270.9999999999, {2021, 3, 15}, {0, 0, 0, 0}},
      // floor for the date, the fraction without its sign for the time
      {"serial negativo", -1.25, {1899, 12, 28}, {6, 0, 0, 0}},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nome);
    EXPECT_EQ(DataDeSerial(caso.serial), caso.data);
    EXPECT_EQ(HoraDeSerial(caso.serial), caso.hora);
  }
}

TEST(DataDeSerial, GivesDayZeroAtMidnightOutsideTheCalendar) {
  // NaN, the infinities, huge values and serials just past either end of years 1 to 9999 must all
  // give 30/12/1899 at midnight.
  const std::vector<double> seriais = {
      std::numeric_limits<double>::quiet_NaN(),
      std::numeric_limits<double>::infinity(),
      -std::numeric_limits<double>::infinity(),
      1e300,
      -1e300,
      2958466,    // 01/01/10000
      -693594,    // 31/12/0000
      -693593.5,  // half a day before 01/01/0001
  };
  for (const double serial : seriais) {
    SCOPED_TRACE(serial);
    // The extra parentheses keep the commas of the braced Data out of the macro's argument list.
    EXPECT_EQ(DataDeSerial(serial), (Data{1899, 12, 30}));
    EXPECT_EQ(HoraDeSerial(serial), Hora{});
  }
}

}  // namespace
}  // namespace trelmo
