#pragma once
// A worksheet of an .xlsx workbook: its name and its rows of cells, each cell
// kept as its text form. Row index i holds worksheet row i + 1, cell index j
// worksheet column j + 1. The store is compact: all texts of the sheet lie in
// one buffer and a cell is its place in it (8 bytes); a shared string is
// written there once and every cell that uses it points at the same text; a
// row with a few cells far apart keeps only those cells and their columns.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace trelmo::xlsx {

// Place of one cell's text in the sheet's text buffer; empty has length 0.
struct CelulaXlsx {
  std::uint32_t inicio = 0;
  std::uint32_t tamanho = 0;
};

class TXlsxRow {
 public:
  // Number of cells: one more than the index of its last cell.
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

  int Linhas() const { return static_cast<int>(linhas_.size()); }
  // The widest row's number of cells.
  int Colunas() const { return static_cast<int>(colunas_); }
  const TXlsxRow& Linha(int indice) const { return linhas_.at(static_cast<std::size_t>(indice)); }
  // The row at that index; empty rows are appended until it exists.
  TXlsxRow& Linha(int indice);
  // Text of a cell; empty for a cell or row beyond the end.
  std::string_view TextoCelula(int linha, int coluna) const;

  // Building the sheet, for the worksheet reader.
  std::string& Textos() { return textos_; }
  // Starts filling the row at that index (empty rows appended before it);
  // cells added go after the cells it already has.
  void ComecaLinha(int indice);
  // Adds a cell at a column index, or after the row's last cell when there is
  // none or it is not beyond the last cell; its text is the buffer from `inicio` on.
  void AcrescentaCelula(std::optional<int> coluna, std::size_t inicio);
  // Adds a cell whose text is already in the buffer.
  void AcrescentaCelula(std::optional<int> coluna, CelulaXlsx celula);
  void TerminaLinha();

  // Index of the row being filled, or -1.
  int LinhaAtual() const { return atual_; }

 private:
  std::uint32_t ProximaColuna(std::optional<int> coluna) const;

  std::string nome_;
  std::string estado_;
  std::string formatoData_;
  std::string formatoHora_;
  std::vector<TXlsxRow> linhas_;
  std::uint32_t colunas_ = 0;
  std::string textos_;

  // The row being filled: its cells and their columns.
  int atual_ = -1;
  std::vector<CelulaXlsx> celulasAtuais_;
  std::vector<std::uint32_t> colunasAtuais_;
  std::uint32_t larguraAtual_ = 0;
};

}  // namespace trelmo::xlsx
