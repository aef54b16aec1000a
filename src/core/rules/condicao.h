#pragma once
// Conditions (De/Para): a small translation table attached to a field. The
// CONDICAO text is rows separated by ";", each row operator|De|Para:
//   "RAMO"                  the document's ramo equals De (wins over every row)
//   "=" "<>" "<" ">" "<=" ">="  the value compares with De that way
//   "ELSE-RAMO"             default for documents of the ramo De
//   "ELSE"                  default for every document
//   "ESQUERDA" / "DIREITA"  cut the value to its first / last De characters
// Para replaces the value; an empty Para keeps the value as read and "VAZIO"
// gives the empty text. Example: "=|SP|35;RAMO|52|X;ELSE||0".

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace trelmo {

// The operator words of a row, compared exactly; any other word is Outro.
enum class OperadorCondicao {
  Ramo, ElseRamo, Else, Esquerda, Direita,
  Igual, Diferente, Menor, Maior, MenorIgual, MaiorIgual,
  Outro
};

OperadorCondicao OperadorDoTexto(std::string_view operador);

// A text as the comparisons see it: letters and digits only, accents folded,
// upper case.
std::string ReduzParaComparacao(std::string_view texto);

// The comparison of one row: both texts reduced to letters and digits
// (accents folded), upper-cased and compared byte by byte ("100" < "99").
// Any operator other than the six comparisons gives false.
bool StrToBoolean(std::string_view valor, std::string_view operador, std::string_view de);

// A condition text read once and applied to every value of a field. Reading
// never fails: a malformed row (an empty row, a row with fewer fields than the
// evaluation needs, a cut whose count is not an integer) fails with its own
// text when an evaluation reaches it, exactly as reading the text for every
// value would.
class CondicaoCompilada {
 public:
  CondicaoCompilada() = default;
  explicit CondicaoCompilada(std::string_view condicao);

  // The translated value; `ramoAtual` is the ramo of the document being
  // converted. Throws std::runtime_error for a malformed row it reaches.
  std::string Aplica(std::string_view valor, std::string_view ramoAtual) const;

  // Some row compares the document's ramo (RAMO or ELSE-RAMO): the result
  // may depend on it.
  bool LeRamo() const;

 private:
  struct Linha {
    std::size_t numero = 0;            // from 1, for the failure texts
    std::string texto;                 // the row, trimmed
    std::vector<std::string> campos;   // trimmed
    OperadorCondicao operador = OperadorCondicao::Outro;
    std::optional<int> quantidade;     // count of ESQUERDA / DIREITA, when De is an integer
    std::string deReduzido;            // De as comparisons see it

    // Field `numero` (from 1); throws when the row lacks it.
    const std::string& Campo(std::size_t numeroCampo) const;
  };

  std::vector<Linha> linhas_;
};

// Reads `condicao` and applies it to one value (CondicaoCompilada for a
// single value).
std::string AplicaCondicao(std::string_view valor, std::string_view condicao, std::string_view ramoAtual);

}  // namespace trelmo
