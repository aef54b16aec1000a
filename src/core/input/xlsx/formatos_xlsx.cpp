#include "input/xlsx/formatos_xlsx.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "text/datas.h"

namespace trelmo::xlsx {

namespace {

// The fixed regional settings: short date, and the short and long time.
constexpr std::string_view kDataCurta = "dd/mm/yyyy";
constexpr std::string_view kHoraCurta = "hh:mm";

std::string Minusculas(std::string_view texto) {
  std::string resultado(texto);
  for (char& c : resultado) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return resultado;
}

std::string PrimeiraSecao(std::string_view codigo) {
  return std::string(codigo.substr(0, codigo.find(';')));
}

bool Contem(std::string_view texto, std::string_view parte) {
  return texto.find(parte) != std::string_view::npos;
}

bool ContemLetra(std::string_view texto, char letra) {
  return texto.find(letra) != std::string_view::npos;
}

void AcrescentaDigitos(int valor, int largura, std::string& destino) {
  const std::string digitos = std::to_string(valor);
  for (int i = static_cast<int>(digitos.size()); i < largura; ++i) destino += '0';
  destino += digitos;
}

void AcrescentaData(double valor, std::string& destino) {
  const Data data = DataDeSerial(valor);
  AcrescentaDigitos(data.ano, 4, destino);
  destino += '-';
  AcrescentaDigitos(data.mes, 2, destino);
  destino += '-';
  AcrescentaDigitos(data.dia, 2, destino);
}

void AcrescentaHora(double valor, std::string& destino) {
  const Hora hora = HoraDeSerial(valor);
  AcrescentaDigitos(hora.hora, 2, destino);
  destino += ':';
  AcrescentaDigitos(hora.minuto, 2, destino);
  destino += ':';
  AcrescentaDigitos(hora.segundo, 2, destino);
}

// Whole days times 24 plus the hours of the day, then minutes and seconds,
// as plain numbers: 1.5 is "36:0:0".
void AcrescentaHorasCorridas(double valor, std::string& destino) {
  if (!std::isfinite(valor) || std::fabs(valor) > 1e9) {
    destino += "0:0:0";
    return;
  }
  const auto segundos = static_cast<std::int64_t>(std::llround(std::fabs(valor) * 86400.0));
  if (valor < 0 && segundos > 0) destino += '-';
  destino += std::to_string(segundos / 3600);
  destino += ':';
  destino += std::to_string(segundos / 60 % 60);
  destino += ':';
  destino += std::to_string(segundos % 60);
}

}  // namespace

std::optional<std::string> CodigoEmbutido(int id) {
  switch (id) {
    case 0: return "General";
    case 1: return "0";
    case 2: return "0.00";
    case 3: return "#,##0";
    case 4: return "#,##0.00";
    case 9: return "0%";
    case 10: return "0.00%";
    case 11: return "0.00E+00";
    case 12: return "# ?/?";
    case 13: return "# ?\?/?\?";  // "# ??/??"
    case 14: return std::string(kDataCurta);
    case 15: return "d-mmm-yy";
    case 16: return "d-mmm";
    case 17: return "mmm-yy";
    case 18: return "h:mm am/pm";
    case 19: return "h:mm:ss am/pm";
    case 20: return "h:mm";
    case 21: return "h:mm:ss";
    case 22: return std::string(kDataCurta) + " " + std::string(kHoraCurta);
    case 37: return "#,##0 ;(#,##0)";
    case 38: return "#,##0 ;[Red](#,##0)";
    case 39: return "#,##0.00;(#,##0.00)";
    case 40: return "#,##0.00;[Red](#,##0.00)";
    case 45: return "mm:ss";
    case 46: return "[h]:mm:ss";
    case 47: return "mmss.0";
    case 48: return "##0.0E+0";
    case 49: return "@";
    default: return std::nullopt;
  }
}

TipoNumero TipoDoFormato(std::string_view codigo) {
  std::string c = PrimeiraSecao(Minusculas(codigo));
  if (c.starts_with("[$")) {
    const auto fim = c.find(']');
    c.erase(0, fim == std::string::npos ? c.size() : fim + 1);
  }
  if (c.empty() || c == "general" || c == "@") return TipoNumero::Numero;
  if (Contem(c, "d/m") || Contem(c, "m/d") || Contem(c, "d-m") || Contem(c, "m-d")) {
    return TipoNumero::DataHora;
  }
  const bool d = ContemLetra(c, 'd');
  const bool m = ContemLetra(c, 'm');
  const bool y = ContemLetra(c, 'y');
  const bool h = ContemLetra(c, 'h');
  if (Contem(c, "h:m") || (h && m)) return TipoNumero::DataHora;
  if ((d && m) || (m && y)) return TipoNumero::DataHora;
  if (c.ends_with('%')) return TipoNumero::Percentual;
  if (Contem(c, "?/?")) return TipoNumero::Fracao;
  if (Contem(c, "e+")) return TipoNumero::Cientifico;
  if (ContemLetra(c, '"') || Contem(c, "[$")) return TipoNumero::Moeda;
  return TipoNumero::Numero;
}

FormaDataHora FormaDoFormato(std::string_view codigo) {
  const bool horasCorridas = Contem(codigo, "[h]") || Contem(codigo, "[H]");
  std::string c = PrimeiraSecao(Minusculas(codigo));
  std::string limpo;
  limpo.reserve(c.size());
  for (std::size_t i = 0; i < c.size(); ++i) {
    if (c.compare(i, 3, "[h]") == 0) {
      limpo += 'h';
      i += 2;
    } else if (c[i] == '[') {
      const auto fim = c.find(']', i);
      if (fim == std::string::npos) break;
      i = fim;
    } else if (c[i] != '\\') {
      limpo += c[i];
    }
  }
  const bool data = ContemLetra(limpo, 'd') || ContemLetra(limpo, 'y');
  const bool hora = ContemLetra(limpo, 'h') || ContemLetra(limpo, 's');
  if (data && !hora) return FormaDataHora::Data;
  if (hora && !data) return horasCorridas ? FormaDataHora::HorasCorridas : FormaDataHora::Hora;
  return FormaDataHora::DataEHora;
}

void AcrescentaDataHora(double valor, FormaDataHora forma, std::string& destino) {
  switch (forma) {
    case FormaDataHora::Data:
      if (valor == 0) {
        destino += "0000-00-00";
      } else {
        AcrescentaData(valor, destino);
      }
      break;
    case FormaDataHora::Hora:
    case FormaDataHora::HorasCorridas:
      if (valor == 0) {
        destino += "00:00:00";
      } else if (forma == FormaDataHora::Hora) {
        AcrescentaHora(valor, destino);
      } else {
        AcrescentaHorasCorridas(valor, destino);
      }
      break;
    case FormaDataHora::DataEHora:
      if (valor == 0) {
        destino += "0000-00-00 00:00:00";
      } else {
        AcrescentaData(valor, destino);
        destino += ' ';
        AcrescentaHora(valor, destino);
      }
      break;
  }
}

}  // namespace trelmo::xlsx
