#pragma once
// A worksheet of an .xlsx workbook: its name and its rows of cells, each cell
// kept as its text form. Row index i holds worksheet row i + 1, cell index j
// worksheet column j + 1. Only cells with text are kept, and only rows holding
// such cells take room: a sheet styled down to its last row with two rows of
// values is a two-row sheet. The store is compact: all texts of the sheet lie
// in one buffer and a cell is its place in it (8 bytes); a shared string is
// written there once and every cell that uses it points at the same text; a
// row with a few cells far apart keeps only those cells and their columns.
//
// A cell lands in the column its reference names, whatever came before it in
// the row. A cell named twice (in one row element or in a row repeated later)
// keeps the later text; a later cell without text leaves the earlier one.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace trelmo::xlsx {

// Place of one cell's text in the sheet's text buffer; empty has length 0.
struct CelulaXlsx {
  std::uint32_t inicio = 0;
  std::uint32_t tamanho = 0;
};

class TXlsxRow {
 public:
  // Number of cells: one more than the column index of its last cell with text.
  int Quantidade() const { return static_cast<int>(largura_); }

 private:
  friend class TXlsxWorkSheet;
  std::vector<CelulaXlsx> celulas_;   // by index, or with colunas_ when sparse
  std::vector<std::uint32_t> colunas_;  // ascending; empty for a dense row
  std::uint32_t largura_ = 0;
};

class TXlsxWorkSheet {
 public:
  // Excel's limits, which no reader of this program needs to pass.
  static constexpr int kMaximoLinhas = 1 << 20;
  static constexpr int kMaximoColunas = 18278;  // ZZZ, the last three-letter column

  TXlsxWorkSheet(std::string nome, std::string estado, std::string formatoData, std::string formatoHora);

  const std::string& Nome() const { return nome_; }
  // The sheet's visibility as the workbook names it ("visible", "hidden", ...).
  const std::string& Estado() const { return estado_; }
  const std::string& FormatoData() const { return formatoData_; }
  const std::string& FormatoHora() const { return formatoHora_; }

  // One more than the index of the last row with a cell with text.
  int Linhas() const { return indices_.empty() ? 0 : static_cast<int>(indices_.back()) + 1; }
  // The widest row's number of cells.
  int Colunas() const { return static_cast<int>(colunas_); }
  // The row at that index; an empty row where no cell has text.
  const TXlsxRow& Linha(int indice) const;
  // Text of a cell; empty for a cell or row beyond the end.
  std::string_view TextoCelula(int linha, int coluna) const;

  // Building the sheet, for the worksheet reader.
  std::string& Textos() { return textos_; }
  // Starts filling the row at that index; a row already filled takes the new
  // cells over its own.
  void ComecaLinha(int indice);
  // Adds a cell at a column index, or, without one, in the column after the
  // previous cell of this row element; its text is the buffer from `inicio` on.
  void AcrescentaCelula(std::optional<int> coluna, std::size_t inicio);
  // Adds a cell whose text is already in the buffer.
  void AcrescentaCelula(std::optional<int> coluna, CelulaXlsx celula);
  void TerminaLinha();

  // Index of the row being filled, or -1.
  int LinhaAtual() const { return atual_; }

 private:
  std::uint32_t ProximaColuna(std::optional<int> coluna) const;
  TXlsxRow* Procura(std::uint32_t indice);

  std::string nome_;
  std::string estado_;
  std::string formatoData_;
  std::string formatoHora_;
  // Rows holding cells with text, by ascending index.
  std::vector<std::uint32_t> indices_;
  std::vector<TXlsxRow> linhas_;
  std::uint32_t colunas_ = 0;
  std::string textos_;

  // The row being filled: its cells with text and their columns, in the
  // order read, and the column of a next cell without a reference.
  int atual_ = -1;
  std::vector<std::pair<std::uint32_t, CelulaXlsx>> celulasAtuais_;
  std::uint32_t proximaAtual_ = 0;
};

}  // namespace trelmo::xlsx
