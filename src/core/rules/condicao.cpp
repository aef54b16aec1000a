/*
 * Turns a field value into its translated text by running the De/Para rows of a CONDICAO text. The
 * CondicaoCompilada constructor splits the text at ";" and "|", trims each piece, resolves each
 * row's operator word and precomputes the cut counts and the reduced De texts, so Aplica can run
 * for every value without reparsing. Aplica makes two passes over the rows: the first applies RAMO
 * matches and the ESQUERDA/DIREITA cuts, and the second records ELSE-RAMO/ELSE defaults and runs
 * the comparisons against the cut value. A malformed row is reported through Linha::Campo only
 * when a pass reaches it.
 */
#include "rules/condicao.h"

#include <optional>
#include <stdexcept>
#include <string>

#include "text/numeros.h"
#include "text/split.h"
#include "text/texto.h"

namespace trelmo {
namespace {

// Para text meaning "give the empty text"; an empty Para instead falls back to the value as read.
constexpr std::string_view kVazio = "VAZIO";

bool EhComparacao(OperadorCondicao operador) {
  switch (operador) {
    case OperadorCondicao::Igual:
    case OperadorCondicao::Diferente:
    case OperadorCondicao::Menor:
    case OperadorCondicao::Maior:
    case OperadorCondicao::MenorIgual:
    case OperadorCondicao::MaiorIgual:
      return true;
    default:
      return false;
  }
}

// Both callers check EhComparacao first, so the default branch is never reached from this file.
// Example: "100" against "99" stops at '1' < '9', so Menor holds.
bool Compara(OperadorCondicao operador, std::string_view valorReduzido, std::string_view deReduzido) {
  // Byte strings: the first differing byte decides, a prefix is smaller.
  const int ordem = valorReduzido.compare(deReduzido);
  switch (operador) {
    case OperadorCondicao::Igual: return ordem == 0;
    case OperadorCondicao::Diferente: return ordem != 0;
    case OperadorCondicao::Menor: return ordem < 0;
    case OperadorCondicao::Maior: return ordem > 0;
    case OperadorCondicao::MenorIgual: return ordem <= 0;
    case OperadorCondicao::MaiorIgual: return ordem >= 0;
    default: return false;
  }
}

// The caller keeps 0 <= quantidade < size; "12345" with 2 gives "12".
std::string_view TextoEsquerda(std::string_view valor, int quantidade) {
  return valor.substr(0, static_cast<std::size_t>(quantidade));
}

// Starts at size minus quantidade: "12345" with 2 starts at 3 and gives "45".
std::string_view TextoDireita(std::string_view valor, int quantidade) {
  return valor.substr(valor.size() - static_cast<std::size_t>(quantidade));
}

}  // namespace

// Exact, case-sensitive match: "ramo" or "=<" give Outro, which neither pass applies.
OperadorCondicao OperadorDoTexto(std::string_view operador) {
  if (operador == "RAMO") return OperadorCondicao::Ramo;
  if (operador == "ELSE-RAMO") return OperadorCondicao::ElseRamo;
  if (operador == "ELSE") return OperadorCondicao::Else;
  if (operador == "ESQUERDA") return OperadorCondicao::Esquerda;
  if (operador == "DIREITA") return OperadorCondicao::Direita;
  if (operador == "=") return OperadorCondicao::Igual;
  if (operador == "<>") return OperadorCondicao::Diferente;
  if (operador == "<") return OperadorCondicao::Menor;
  if (operador == ">") return OperadorCondicao::Maior;
  if (operador == "<=") return OperadorCondicao::MenorIgual;
  if (operador == ">=") return OperadorCondicao::MaiorIgual;
  return OperadorCondicao::Outro;
}

std::string ReduzParaComparacao(std::string_view texto) {
  // RemoveChrEspeciais leaves only ASCII letters and digits, so this upper
  // case touches only a to z.
  return Maiusculas(RemoveChrEspeciais(texto));
}

// Reduces both texts on every call, unlike CondicaoCompilada, which reduces De once per row.
bool StrToBoolean(std::string_view valor, std::string_view operador, std::string_view de) {
  const OperadorCondicao tipo = OperadorDoTexto(operador);
  if (!EhComparacao(tipo)) return false;
  return Compara(tipo, ReduzParaComparacao(valor), ReduzParaComparacao(de));
}

// The empty-row check comes first so that an empty row reports itself rather than a missing field.
// A row "=|SP" has two fields, so Campo(3) throws naming field 3.
const std::string& CondicaoCompilada::Linha::Campo(std::size_t numeroCampo) const {
  if (campos.empty()) {
    throw std::runtime_error("A linha " + std::to_string(numero) + " da condi\xE7\xE3o est\xE1 vazia.");
  }
  if (numeroCampo > campos.size()) {
    throw std::runtime_error("A linha " + std::to_string(numero) + " da condi\xE7\xE3o ('" + texto +
                             "') n\xE3o tem o campo " + std::to_string(numeroCampo) + ".");
  }
  return campos[numeroCampo - 1];
}

CondicaoCompilada::CondicaoCompilada(std::string_view condicao) {
  const std::vector<std::string> linhas = Split(";", Trim(condicao));
  linhas_.reserve(linhas.size());
  for (std::size_t i = 0; i < linhas.size(); ++i) {
    Linha linha;
    // Numbers follow the position after splitting, blank rows included, so the messages match the
    // row order of the text.
    linha.numero = i + 1;
    linha.texto = Trim(linhas[i]);
    for (const std::string& campo : Split("|", linha.texto)) linha.campos.push_back(Trim(campo));
    if (!linha.campos.empty()) linha.operador = OperadorDoTexto(linha.campos[0]);
    if (linha.campos.size() >= 2) {
      if (linha.operador == OperadorCondicao::Esquerda || linha.operador == OperadorCondicao::Direita) {
        // When De is not an integer, quantidade stays empty and Aplica throws only if it reaches
        // this row.
        linha.quantidade = LeInteiro(linha.campos[1]);
      } else if (EhComparacao(linha.operador)) {
        // Reduced once here, so each Aplica only has to reduce the value.
        linha.deReduzido = ReduzParaComparacao(linha.campos[1]);
      }
    }
    linhas_.push_back(std::move(linha));
  }
}

std::string CondicaoCompilada::Aplica(std::string_view valorRecebido, std::string_view ramoAtual) const {
  // Views of the value and of the rows' texts: nothing is copied until the
  // result is known.
  const std::string_view lido = RecorteSemBrancos(valorRecebido);
  // valor shrinks with each cut, while lido keeps the trimmed value for the fallback at the end.
  std::string_view valor = lido;
  bool decidido = false;
  bool elsePendente = false;
  std::string_view textoElse;
  std::string_view escolhido;

  // First pass: a matching RAMO row decides at once; the cuts change the
  // value the comparisons will see.
  for (const Linha& linha : linhas_) {
    if (decidido) break;
    // Read only so that an empty row throws before its operator is used.
    linha.Campo(1);
    switch (linha.operador) {
      case OperadorCondicao::Ramo:
        // Exact match against the ramo, not reduced like the comparisons.
        if (linha.Campo(2) == ramoAtual) {
          decidido = true;
          escolhido = linha.Campo(3);
        }
        break;
      case OperadorCondicao::Esquerda:
      case OperadorCondicao::Direita: {
        const std::string& de = linha.Campo(2);
        if (!linha.quantidade) {
          throw std::runtime_error("A quantidade '" + de + "' da linha " + std::to_string(linha.numero) +
                                   " da condi\xE7\xE3o n\xE3o \xE9 um n\xFAmero inteiro v\xE1lido.");
        }
        // A negative count cuts like zero.
        const int quantidade = *linha.quantidade < 0 ? 0 : *linha.quantidade;
        // Cuts accumulate in row order: "ABCDEF" with ESQUERDA|4 and then DIREITA|2 becomes "ABCD"
        // and then "CD". A value no longer than the count is left whole.
        if (valor.size() > static_cast<std::size_t>(quantidade)) {
          valor = linha.operador == OperadorCondicao::Esquerda ? TextoEsquerda(valor, quantidade)
                                                               : TextoDireita(valor, quantidade);
          // The cut value stands as the result when no later row chooses a Para.
          escolhido = valor;
        }
        break;
      }
      default:
        break;
    }
  }

  // Second pass: the comparisons, in row order, and the defaults that stand
  // before the first comparison that applies.
  if (!decidido) {
    // Reduced lazily, once and after every cut, and only if a comparison row is reached.
    std::optional<std::string> valorReduzido;
    for (const Linha& linha : linhas_) {
      if (decidido) break;
      linha.Campo(1);
      switch (linha.operador) {
        case OperadorCondicao::Esquerda:
        case OperadorCondicao::Direita:
          break;
        case OperadorCondicao::ElseRamo:
          // A matching ELSE-RAMO replaces any default recorded before it, even an ELSE.
          if (linha.Campo(2) == ramoAtual) {
            elsePendente = true;
            textoElse = linha.Campo(3);
          }
          break;
        case OperadorCondicao::Else:
          // Only the first ELSE counts, and it never replaces a matching ELSE-RAMO seen earlier.
          if (!elsePendente) {
            elsePendente = true;
            textoElse = linha.Campo(3);
          }
          break;
        default:
          // A RAMO row or an unknown word reads De but never applies.
          linha.Campo(2);
          if (!EhComparacao(linha.operador)) break;
          if (!valorReduzido) valorReduzido = ReduzParaComparacao(valor);
          if (Compara(linha.operador, *valorReduzido, linha.deReduzido)) {
            decidido = true;
            escolhido = linha.Campo(3);
          }
          break;
      }
    }
  }

  // A default recorded before the deciding comparison wins over it. With value SP,
  // "ELSE||0;=|SP|35" gives "0", while "=|SP|35;ELSE||0" gives "35" because the loop stops before
  // the ELSE row.
  if (elsePendente) escolhido = textoElse;
  if (escolhido == kVazio) return {};
  // An empty choice (no row chose, an empty Para, or a cut to nothing) returns the trimmed
  // received value, not the cut one.
  if (!escolhido.empty()) return std::string(escolhido);
  return std::string(lido);
}

// True at the first RAMO or ELSE-RAMO row; ELSE and the comparisons never look at ramoAtual.
bool CondicaoCompilada::LeRamo() const {
  for (const Linha& linha : linhas_) {
    if (linha.operador == OperadorCondicao::Ramo || linha.operador == OperadorCondicao::ElseRamo) return true;
  }
  return false;
}

// Parses the text on every call; for many values of one field, a single CondicaoCompilada avoids
// the reparsing.
std::string AplicaCondicao(std::string_view valor, std::string_view condicao, std::string_view ramoAtual) {
  return CondicaoCompilada(condicao).Aplica(valor, ramoAtual);
}

}  // namespace trelmo
