#pragma once
// Cutting a text into pieces at a one-character separator, with the quoting
// rules of delimited text. The format texts, the condition texts and delimited
// input files all use this one operation.

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace trelmo {

// Marker that protects blanks while a text is cut at a separator other than a
// blank; it becomes a blank again in every piece.
inline constexpr std::string_view kMarcadorEspaco = "[*ESPACO*]";

// Cuts `texto` at the first character of `separador`:
//  - bytes 1..32 before a piece are skipped; a piece runs to the separator or
//    to any byte 1..32 (a tab or line break also ends it);
//  - a piece that starts with a double quote runs to the matching quote, two
//    double quotes inside stand for one, the enclosing quotes are dropped;
//  - two separators in a row give an empty piece, a separator at the very end
//    gives a final empty piece, an empty text gives no piece;
//  - when the separator is not a blank, blanks are kept inside pieces; with a
//    blank separator, runs of blanks and control bytes act as one separator.
// Throws std::invalid_argument when `separador` is empty.
std::vector<std::string> Split(std::string_view separador, std::string_view texto);
// The same pieces into `pecas`, whose strings are reused from call to call.
void Split(std::string_view separador, std::string_view texto, std::vector<std::string>& pecas);

// The pieces of a delimited line as Split cuts them, seen as views. A line
// holding nothing Split rewrites (quotes, control bytes, "[") is cut in
// place, at each separator; any other line is cut by Split into texts kept
// here. The views last until the next cut.
class PecasDeLinha {
 public:
  void Corta(std::string_view separador, std::string_view texto);
  const std::vector<std::string_view>& Pecas() const { return pecas_; }

 private:
  // Cuts in place at each `delimitador` a text in which Split changes
  // nothing but the cutting: the delimiter is above 32 and neither the quote
  // nor one of the marker's characters, and the text holds no control byte,
  // quote or "[". False, with the pieces unspecified, for any other.
  bool CortaNoLugar(char delimitador, std::string_view texto);

  std::vector<std::string> reescritas_;
  std::vector<std::string_view> pecas_;
  // The bytes the in-place cut stops at: the delimiter it was made for and
  // those Split rewrites.
  std::array<bool, 256> paraEm_{};
  int delimitadorDaTabela_ = -1;
};

// A part of a text cut at `separador` (not a blank) comes back from Split as
// it is: it holds no byte 0..32, no double quote, no separator and no "["
// (which could start the blank marker). Two or more parts that all pass
// need not be joined and cut again.
bool PecaIntacta(char separador, std::string_view parte);

}  // namespace trelmo
