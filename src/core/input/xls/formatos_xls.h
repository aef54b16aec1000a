#pragma once
// Number formats and cell formats (XF) of a workbook, as far as the reader
// needs them: whether a cell's value is a date (or time) or a percent.

#include <cstdint>
#include <string_view>
#include <vector>

namespace trelmo::xls {

enum class ClasseFormato : std::uint8_t { Nenhuma, Data, Percentual };

// A format text is a date format when its lower-case form holds "dd", "mm"
// or "yy" (time formats count as dates), else a percent format when it holds
// "%".
ClasseFormato ClassificaFormato(std::string_view texto);

class TabelaFormatos {
 public:
  // Starts with the built-in formats 0 to 22 and 37 to 49.
  TabelaFormatos();

  // A FORMAT record: adds or replaces the format at `indice`.
  void DefineFormato(std::uint16_t indice, std::string_view texto);
  // An XF record, in record order; `formato` negative when it has none.
  void AcrescentaXf(int formato) { xfs_.push_back(formato); }
  bool TemXf() const { return !xfs_.empty(); }

  // Class of the format of the XF with index `xf`: a negative index is
  // neither; an index inside the XF table uses its format index (0 or less:
  // neither); an index beyond the table is taken as a format index itself.
  ClasseFormato ClasseDoXf(int xf) const;
  ClasseFormato ClasseDoFormato(int formato) const;

 private:
  std::vector<ClasseFormato> classes_;
  std::vector<int> xfs_;
};

}  // namespace trelmo::xls
