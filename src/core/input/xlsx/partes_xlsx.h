#pragma once
// The small parts of an .xlsx workbook: styles (number format of each cell
// style), workbook relationships, workbook.xml and shared strings.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "input/xlsx/formatos_xlsx.h"
#include "input/xlsx/planilha_xlsx.h"

namespace trelmo::xlsx {

// What a cell style (an entry of cellXfs) decides about a number.
struct EstiloCelula {
  TipoNumero tipo = TipoNumero::Numero;
  FormaDataHora forma = FormaDataHora::DataEHora;
};

// Styles by index, from xl/styles.xml: built-in codes plus the numFmt entries.
std::vector<EstiloCelula> LeEstilos(std::string_view xml);

// A worksheet relationship of the workbook.
struct EntradaPlanilha {
  std::string id;
  std::string parte;  // the ZIP entry name
  std::string nome;   // from workbook.xml, Windows-1252
  std::string estado;
};

// The worksheet relationships of xl/_rels/workbook.xml.rels, in the order of
// the numbers formed by the digits of their Ids (an Id without digits counts
// as its position plus one); equal numbers keep the file's order.
std::vector<EntradaPlanilha> LeRelacoes(std::string_view xml);

// Reads xl/workbook.xml: names and visibility of the worksheet entries; returns
// whether the workbook uses the 1904 date system. Throws when the part has no
// workbook document element.
bool LeWorkbook(std::string_view xml, std::vector<EntradaPlanilha>& entradas);

// The shared strings: each kept as it came (the XML text of its t elements,
// runs concatenated) and turned into cell text only when a cell first uses
// it, straight into the text buffer of the sheet; later uses point at the
// same text.
class TextosCompartilhados {
 public:
  // With `varreduraRapida` the part is read by the quick scanner
  // (VarreduraXml) after its root's start tag; when the scanner meets
  // something it leaves to the XML parser, Recomecar() turns true and the part
  // must be read again, from its start, by a new TextosCompartilhados without it.
  explicit TextosCompartilhados(bool varreduraRapida = false) : varreduraRapida_(varreduraRapida) {}

  // Feeds the part xl/sharedStrings.xml piece by piece; false once more bytes
  // are of no use (the part must be read again).
  bool Alimenta(const char* dados, std::size_t tamanho, bool ultimo);
  bool Recomecar() const { return recomecar_; }

  std::size_t Quantidade() const { return fins_.size(); }
  // The cell text of shared string `indice`; empty when out of range.
  CelulaXlsx Celula(std::uint64_t indice, std::string& textos);
  // Forgets where the cell texts were written: the next uses write them again
  // (for a sheet read again into a new text buffer).
  void EsqueceCelulas() { prontas_.assign(prontas_.size(), false); }

 private:
  class Leitor;
  bool varreduraRapida_;
  bool recomecar_ = false;
  std::string brutos_;
  std::vector<std::size_t> fins_;
  std::vector<CelulaXlsx> celulas_;
  std::vector<bool> prontas_;
  std::shared_ptr<Leitor> leitor_;
};

}  // namespace trelmo::xlsx
