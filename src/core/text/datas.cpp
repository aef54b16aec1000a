#include "text/datas.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <ctime>

namespace trelmo {
namespace {

using Dias = std::chrono::sys_days;

// Day zero of the serial numbers: 30/12/1899, so that 01/01/1900 is day 2
// and 01/03/1900 is day 61.
constexpr Dias kDiaZero{std::chrono::year{1899} / std::chrono::December / 30};
// Serials of 01/01/0001 and 31/12/9999, the dates a Data may hold.
constexpr std::int64_t kPrimeiroSerial =
    (Dias{std::chrono::year{1} / std::chrono::January / 1} - kDiaZero).count();
constexpr std::int64_t kUltimoSerial =
    (Dias{std::chrono::year{9999} / std::chrono::December / 31} - kDiaZero).count();

constexpr std::int64_t kMilissegundosPorDia = 24LL * 60 * 60 * 1000;

bool EhDigito(char c) { return c >= '0' && c <= '9'; }

std::string_view SemBrancosNasPontas(std::string_view texto) {
  while (!texto.empty() && texto.front() == ' ') texto.remove_prefix(1);
  while (!texto.empty() && texto.back() == ' ') texto.remove_suffix(1);
  return texto;
}

// Reads 1 to `maximo` digits at `pos`, advancing it; `lidos` tells how many.
std::optional<int> LeCampo(std::string_view texto, std::size_t& pos, int maximo, int& lidos) {
  int valor = 0;
  lidos = 0;
  while (pos < texto.size() && EhDigito(texto[pos]) && lidos < maximo) {
    valor = valor * 10 + (texto[pos] - '0');
    ++pos;
    ++lidos;
  }
  if (lidos == 0) return std::nullopt;
  return valor;
}

bool LeSeparador(std::string_view texto, std::size_t& pos, char separador) {
  if (pos >= texto.size() || texto[pos] != separador) return false;
  ++pos;
  return true;
}

// Appends `valor` with at least `largura` digits, zero-filled on the left.
void AcrescentaComZeros(std::string& texto, int valor, std::size_t largura) {
  const auto valorLongo = static_cast<long long>(valor);
  if (valorLongo < 0) texto += '-';
  char digitos[24];
  const char* fim = std::to_chars(digitos, digitos + sizeof digitos, valorLongo < 0 ? -valorLongo : valorLongo).ptr;
  const auto tamanho = static_cast<std::size_t>(fim - digitos);
  if (tamanho < largura) texto.append(largura - tamanho, '0');
  texto.append(digitos, tamanho);
}

// Whole days of a finite serial inside the years 1..9999; nothing otherwise.
std::optional<std::int64_t> DiasDoSerial(double serial) {
  if (!std::isfinite(serial)) return std::nullopt;
  const double dias = std::floor(serial);
  if (dias < static_cast<double>(kPrimeiroSerial) || dias > static_cast<double>(kUltimoSerial)) {
    return std::nullopt;
  }
  return static_cast<std::int64_t>(dias);
}

}  // namespace

bool EhDataValida(const Data& data) {
  if (data.ano < 1 || data.ano > 9999 || data.mes < 1 || data.mes > 12 || data.dia < 1) {
    return false;
  }
  const std::chrono::year_month_day_last ultimo{
      std::chrono::year{data.ano} / std::chrono::month{static_cast<unsigned>(data.mes)} /
      std::chrono::last};
  return static_cast<unsigned>(data.dia) <= static_cast<unsigned>(ultimo.day());
}

int AnoAtual() {
  const std::time_t agora = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
#ifdef _WIN32
  localtime_s(&local, &agora);
#else
  localtime_r(&agora, &local);
#endif
  return local.tm_year + 1900;
}

int AnoDeDoisDigitos(int anoDoisDigitos, int anoAtual) {
  // The window starts 50 years back: with 2026, "76" is 1976 and "75" is 2075.
  const int pivo = anoAtual - 50;
  int seculo = pivo / 100;
  if (pivo < 0 && pivo % 100 != 0) --seculo;  // floor, for an absurd anoAtual
  int ano = anoDoisDigitos + seculo * 100;
  if (ano < pivo) ano += 100;
  return ano;
}

std::optional<Data> LeData(std::string_view texto, int anoAtual) {
  const std::string_view t = SemBrancosNasPontas(texto);
  std::size_t pos = 0;
  int lidos = 0;

  const auto dia = LeCampo(t, pos, 2, lidos);
  if (!dia || !LeSeparador(t, pos, '/')) return std::nullopt;
  const auto mes = LeCampo(t, pos, 2, lidos);
  if (!mes || !LeSeparador(t, pos, '/')) return std::nullopt;
  const auto ano = LeCampo(t, pos, 4, lidos);
  if (!ano || pos != t.size()) return std::nullopt;

  // One or two digits are a year of the window; three or four are literal.
  const Data data{lidos <= 2 ? AnoDeDoisDigitos(*ano, anoAtual) : *ano, *mes, *dia};
  if (!EhDataValida(data)) return std::nullopt;
  return data;
}

bool IsDate(std::string_view texto, int anoAtual) {
  const auto data = LeData(texto, anoAtual);
  return data && *data >= kMenorDataAceita;
}

std::optional<Hora> LeHora(std::string_view texto) {
  const std::string_view t = SemBrancosNasPontas(texto);
  std::size_t pos = 0;
  int lidos = 0;

  const auto hora = LeCampo(t, pos, 2, lidos);
  if (!hora || !LeSeparador(t, pos, ':')) return std::nullopt;
  const auto minuto = LeCampo(t, pos, 2, lidos);
  if (!minuto) return std::nullopt;
  int segundo = 0;
  if (pos < t.size()) {
    if (!LeSeparador(t, pos, ':')) return std::nullopt;
    const auto lido = LeCampo(t, pos, 2, lidos);
    if (!lido || pos != t.size()) return std::nullopt;
    segundo = *lido;
  }
  if (*hora > 23 || *minuto > 59 || segundo > 59) return std::nullopt;
  return Hora{*hora, *minuto, segundo, 0};
}

bool IsTime(std::string_view texto) { return LeHora(texto).has_value(); }

namespace {

// Three numbers, each zero-filled to its width, joined by `separador`.
std::string TresPartes(int a, int larguraA, int b, int c, int larguraC, char separador) {
  std::string texto;
  texto.reserve(static_cast<std::size_t>(larguraA + larguraC + 4));
  AcrescentaComZeros(texto, a, larguraA);
  texto += separador;
  AcrescentaComZeros(texto, b, 2);
  texto += separador;
  AcrescentaComZeros(texto, c, larguraC);
  return texto;
}

}  // namespace

std::string FormataData(const Data& data) { return TresPartes(data.dia, 2, data.mes, data.ano, 4, '/'); }

std::string FormataHora(const Hora& hora) {
  return TresPartes(hora.hora, 2, hora.minuto, hora.segundo, 2, ':');
}

double SerialDeData(const Data& data) {
  // An impossible date has no day of its own; it gets day zero.
  if (!EhDataValida(data)) return 0;
  const Dias dias{std::chrono::year{data.ano} / std::chrono::month{static_cast<unsigned>(data.mes)} /
                  std::chrono::day{static_cast<unsigned>(data.dia)}};
  return static_cast<double>((dias - kDiaZero).count());
}

Data DataDeSerial(double serial) {
  // The date is always floor(serial), also for negative serials
  // (-1,25 is 28/12/1899). It ignores the time: a fraction that HoraDeSerial
  // rounds up to a whole day does not move the date to the next day.
  const auto dias = DiasDoSerial(serial);
  const std::chrono::year_month_day ymd{kDiaZero + std::chrono::days{dias.value_or(0)}};
  return Data{static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
              static_cast<int>(static_cast<unsigned>(ymd.day()))};
}

Hora HoraDeSerial(double serial) {
  if (!DiasDoSerial(serial)) return Hora{};
  // The fraction of the day without its sign, as spreadsheets read a
  // negative serial (-1,25 is 06:00), rounded to the nearest millisecond.
  // A fraction that rounds to a whole day gives 00:00:00.000; the carry is
  // dropped rather than passed on to DataDeSerial.
  const double fracao = std::fabs(serial - std::trunc(serial));
  std::int64_t ms = std::llround(fracao * static_cast<double>(kMilissegundosPorDia));
  if (ms >= kMilissegundosPorDia) ms = 0;
  Hora hora;
  hora.milissegundo = static_cast<int>(ms % 1000);
  ms /= 1000;
  hora.segundo = static_cast<int>(ms % 60);
  ms /= 60;
  hora.minuto = static_cast<int>(ms % 60);
  hora.hora = static_cast<int>(ms / 60);
  return hora;
}

}  // namespace trelmo
