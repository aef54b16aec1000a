#pragma once
// The rows of the condition editor: loading them from a CONDICAO text,
// writing them back, and the checks a new row must pass. The editor is a
// list of rows (operator, De, Para) that always holds at least one row; a row
// whose operator is blank is not a condition row and is never written, and
// the one row of an empty editor is such a row.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace trelmo {

// The operators the editor offers, in the order it offers them.
inline constexpr std::array<std::string_view, 11> kOperadoresCondicao = {
    "RAMO", "=", "<>", "<", ">", "<=", ">=", "ELSE-RAMO", "ELSE", "ESQUERDA", "DIREITA"};

// The declared size of the CONDICAO column.
inline constexpr std::size_t kTamanhoCondicao = 1000;

struct LinhaCondicao {
  std::string condicao;  // the operator
  std::string de;
  std::string para;

  bool operator==(const LinhaCondicao&) const = default;
};

// A row is a condition row when its operator is not blank.
bool EhLinhaDeCondicao(const LinhaCondicao& linha);

// The control a refused row sends the user back to.
enum class CampoCondicao { Condicao, De, Para };

struct RecusaCondicao {
  CampoCondicao campo;
  std::string mensagem;  // Windows-1252
};

// Why `texto` (typed as a De or a Para) cannot stand in a condition text, or
// nothing when it can. A ";" would cut the row, a "|" the fields, a control
// byte ends a field, a leading double quote (after trimming) turns the field
// into a quoted text and the blank marker reads back as a blank.
std::optional<std::string> ProblemaNoCampo(std::string_view texto);

// "Condição com tamanho N, acima do tamanho dimensionado ..." for a text of
// `tamanho` characters; the sentence names the support telephone when
// `telefone` is not blank.
std::string MensagemTamanhoCondicao(std::size_t tamanho, std::string_view telefone);

class EditorCondicao {
 public:
  EditorCondicao();
  explicit EditorCondicao(std::string_view condicao);

  // Replaces the rows by those of `condicao`: rows cut at ";", fields at "|"
  // (quotes as Split reads them), each field trimmed. Loading never fails: a
  // row with fewer than three fields gets empty ones and fields past the
  // third are dropped, so a broken stored condition can be opened and
  // repaired. A row is written over the last row when that one is not a
  // condition row, so blank rows leave no trace except at the end.
  void Carrega(std::string_view condicao);

  // Never empty.
  const std::vector<LinhaCondicao>& Linhas() const { return linhas_; }
  bool TemCondicao() const;

  // The CONDICAO text of the condition rows, in order: fields joined with
  // "|", rows with ";"; empty when there is none. A field that a text of the
  // editor's own making cannot hold (only a loaded one can) is written
  // quoted, and so is its row, so the text reads back as the rows show.
  std::string Texto() const;

  // The checks of a new row, in order; `condicao`, `de` and `para` are
  // trimmed first. Nothing when the row may be added. `telefone` is the
  // support telephone named by the size message.
  std::optional<RecusaCondicao> VerificaInclusao(std::string_view condicao, std::string_view de,
                                                 std::string_view para, std::string_view telefone = {}) const;

  // Checks and adds the row (trimmed): it takes the place of the last row
  // when that is not a condition row, otherwise it is appended. Returns the
  // refusal, with nothing added, when a check fails.
  std::optional<RecusaCondicao> Adiciona(std::string_view condicao, std::string_view de, std::string_view para,
                                         std::string_view telefone = {});

  // Whether deleting row `indice` would change anything: it exists and is
  // not the lone row with nothing in it.
  bool PodeExcluir(std::size_t indice) const;
  // Deletes row `indice`; the only row is emptied instead. Out of range:
  // nothing happens.
  void Exclui(std::size_t indice);

 private:
  // The row takes the last row's place or is appended after it.
  void Coloca(LinhaCondicao linha);

  std::vector<LinhaCondicao> linhas_;
};

}  // namespace trelmo
