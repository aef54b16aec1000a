#pragma once
// Value formats: how a field's value is written in the input file, and its
// rewriting into the one form the conversion works with (dates dd/mm/yyyy or
// dd/mm/yy, times hh:mm:ss, amounts with a decimal comma and two decimals,
// texts trimmed and, on request, reduced to plain letters and digits).
//
// The FORMATO text of a field is "|"-separated pieces with the flags "S" and
// "N":
//   text     the whole text is one flag: "S" removes special characters
//   date     order|separated|separator|year digits|remove specials
//            ("DMA|S|/||N", "AMD|N||4|N")
//   time     seconds|order|separated|separator|remove specials
//            ("S|HMS|S|:|N", "N|HM|N||N")
//   decimal  separated|separator|implied decimals|remove specials
//            ("S|,||N", "N||2|N")
// The last piece of the date, time and decimal formats may be missing and then
// counts as "N".

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "text/numeros.h"

namespace trelmo {

// Rule chosen by a field's type text, compared in upper case: contains
// "TEXTO", is "DATA", is "HORA", contains "DECIMAL"; anything else ("Inteiro")
// has no rule.
enum class RegraFormato { Nenhuma, Texto, Data, Hora, Decimal };

RegraFormato RegraDoTipo(std::string_view tipo);

// The format editor the grid offers for a field's type text: tested in this
// order, as written (case matters), whether it contains "Decimal", "Data",
// "Hora" or "Texto"; Nenhuma for any other type.
RegraFormato EditorDoTipo(std::string_view tipo);

// Receives the notice of a value the format could not be applied to:
// "Erro ao aplicar formato: ", two CR and the reason.
using AvisoFormato = std::function<void(const std::string& aviso)>;

inline constexpr std::string_view kPrefixoAvisoFormato = "Erro ao aplicar formato: \r\r";

// The texts a format works in while it rewrites a value; kept from value to
// value so that their storage is reused.
struct AreaFormato {
  std::string trabalho;
  std::vector<std::string> pedacos;
  std::string numero;
  Arredondado arredondado;
  std::string saida;
};

// A field's format, read once and applied to every value of the field. It
// keeps its work area, so one compiled format serves one run at a time.
class FormatoCompilado {
 public:
  FormatoCompilado() = default;
  FormatoCompilado(std::string_view tipo, std::string_view formato);

  RegraFormato Regra() const { return regra_; }
  // True when applying changes nothing: no rule for the type, or a format
  // that is blank.
  bool Vazio() const { return regra_ == RegraFormato::Nenhuma || formato_.empty(); }

  // Rewrites `valor` in place. When a date, time or decimal value cannot be
  // read as the format says (a piece the format lacks, a letter missing from
  // the order, a part that is not a number, an empty separator), the value
  // keeps its text and `aviso`, when set, receives the notice.
  void Aplica(std::string& valor, const AvisoFormato& aviso) const;

 private:
  RegraFormato regra_ = RegraFormato::Nenhuma;
  std::string formato_;              // trimmed
  std::vector<std::string> partes_;  // the pieces of formato_ cut at "|"
  std::optional<std::int32_t> casas_;  // a decimal format's implied decimals, when a number
  mutable AreaFormato area_;
};

// Reads and applies the format in one go (FormatoCompilado for a single value).
void AplicaFormato(std::string& valor, std::string_view tipo, std::string_view formato,
                   const AvisoFormato& aviso);

}  // namespace trelmo
