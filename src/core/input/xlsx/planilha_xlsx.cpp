/*
 * Builds and queries one worksheet. ComecaLinha opens a row, AcrescentaCelula records cells whose
 * text already sits in the shared textos_ buffer, and TerminaLinha (also called by the next
 * ComecaLinha) merges, sorts, deduplicates and stores the row. Stored rows stay in ascending index
 * order in the parallel vectors indices_ and linhas_, which Linha and TextoCelula search by binary
 * search. Each row is packed dense or sparse, whichever takes less room. Row or column indexes
 * past Excel's limits, and a text buffer past 32-bit offsets, throw.
 */
#include "input/xlsx/planilha_xlsx.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace trelmo::xlsx {

namespace {

[[noreturn]] void GrandeDemais() {
  throw std::runtime_error("A planilha do arquivo .xlsx excede os limites do Excel.");
}

}  // namespace

TXlsxWorkSheet::TXlsxWorkSheet(std::string nome, std::string estado, std::string formatoData,
                               std::string formatoHora)
    : nome_(std::move(nome)),
      estado_(std::move(estado)),
      formatoData_(std::move(formatoData)),
      formatoHora_(std::move(formatoHora)) {}

TXlsxRow* TXlsxWorkSheet::Procura(std::uint32_t indice) {
  // A position in indices_ is the same position in linhas_.
  const auto achado = std::lower_bound(indices_.begin(), indices_.end(), indice);
  if (achado == indices_.end() || *achado != indice) return nullptr;
  return &linhas_[static_cast<std::size_t>(achado - indices_.begin())];
}

const TXlsxRow& TXlsxWorkSheet::Linha(int indice) const {
  // A single static empty row serves negative and absent indexes, so callers always get a
  // reference.
  static const TXlsxRow vazia;
  if (indice < 0) return vazia;
  const auto j = static_cast<std::uint32_t>(indice);
  const auto achado = std::lower_bound(indices_.begin(), indices_.end(), j);
  if (achado == indices_.end() || *achado != j) return vazia;
  return linhas_[static_cast<std::size_t>(achado - indices_.begin())];
}

std::string_view TXlsxWorkSheet::TextoCelula(int linha, int coluna) const {
  if (linha < 0 || coluna < 0) return {};
  const TXlsxRow& row = Linha(linha);
  const auto j = static_cast<std::uint32_t>(coluna);
  const CelulaXlsx* celula = nullptr;
  // In a dense row, cell j sits at index j. In a sparse row, j is searched in colunas_, and its
  // position there indexes celulas_.
  if (row.colunas_.empty()) {
    if (j < row.celulas_.size()) celula = &row.celulas_[j];
  } else {
    const auto achada = std::lower_bound(row.colunas_.begin(), row.colunas_.end(), j);
    if (achada != row.colunas_.end() && *achada == j) {
      celula = &row.celulas_[static_cast<std::size_t>(achada - row.colunas_.begin())];
    }
  }
  if (celula == nullptr || celula->tamanho == 0) return {};
  return std::string_view(textos_).substr(celula->inicio, celula->tamanho);
}

void TXlsxWorkSheet::ComecaLinha(int indice) {
  // Any open row is stored first, so callers need not call TerminaLinha between rows.
  TerminaLinha();
  if (indice < 0 || indice >= kMaximoLinhas) GrandeDemais();
  atual_ = indice;
  celulasAtuais_.clear();
  proximaAtual_ = 0;
}

std::uint32_t TXlsxWorkSheet::ProximaColuna(std::optional<int> coluna) const {
  // An absent or negative column takes the place after the previous cell of this row element.
  return coluna && *coluna >= 0 ? static_cast<std::uint32_t>(*coluna) : proximaAtual_;
}

void TXlsxWorkSheet::AcrescentaCelula(std::optional<int> coluna, std::size_t inicio) {
  // The cell's text runs from inicio to the current end of the buffer, whose size must fit 32
  // bits.
  if (textos_.size() > std::numeric_limits<std::uint32_t>::max()) GrandeDemais();
  const auto comeco = static_cast<std::uint32_t>(inicio);
  AcrescentaCelula(coluna, CelulaXlsx{comeco, static_cast<std::uint32_t>(textos_.size() - inicio)});
}

void TXlsxWorkSheet::AcrescentaCelula(std::optional<int> coluna, CelulaXlsx celula) {
  const std::uint32_t j = ProximaColuna(coluna);
  if (j >= static_cast<std::uint32_t>(kMaximoColunas)) GrandeDemais();
  // This advances even for an empty cell: after an empty cell at column 1, a cell without a
  // reference lands at column 2.
  proximaAtual_ = j + 1;
  if (celula.tamanho == 0) return;  // a cell without text keeps nothing
  celulasAtuais_.emplace_back(j, celula);
}

void TXlsxWorkSheet::TerminaLinha() {
  if (atual_ < 0) return;
  const auto indice = static_cast<std::uint32_t>(atual_);
  // The row is closed before any early return, so a row with no text leaves no trace.
  atual_ = -1;
  if (celulasAtuais_.empty()) return;
  // In the usual ascending case, the new index is past the last stored one and the search is
  // skipped.
  TXlsxRow* existente = indices_.empty() || indices_.back() < indice ? nullptr : Procura(indice);
  auto& celulas = celulasAtuais_;
  if (existente != nullptr) {
    // A row named again: its earlier cells go first, so the new ones win.
    std::vector<std::pair<std::uint32_t, CelulaXlsx>> anteriores;
    for (std::size_t i = 0; i < existente->celulas_.size(); ++i) {
      if (existente->celulas_[i].tamanho == 0) continue;
      const std::uint32_t j = existente->colunas_.empty() ? static_cast<std::uint32_t>(i) : existente->colunas_[i];
      anteriores.emplace_back(j, existente->celulas_[i]);
    }
    // The earlier cells are put first so that, after the stable sort, the new ones come later in
    // each column and win.
    celulas.insert(celulas.begin(), anteriores.begin(), anteriores.end());
  }
  // By column; of two cells in one column the later read is kept.
  const auto porColuna = [](const auto& a, const auto& b) { return a.first < b.first; };
  // The comparison with <= passes only strictly ascending columns, so a row with neither disorder
  // nor duplicates skips the sort.
  if (!std::is_sorted(celulas.begin(), celulas.end(),
                      [](const auto& a, const auto& b) { return a.first <= b.first; })) {
    std::stable_sort(celulas.begin(), celulas.end(), porColuna);
    std::size_t n = 0;
    for (std::size_t i = 0; i < celulas.size(); ++i) {
      // Only the last cell of each run of equal columns is kept: columns {3, 1, 3} sort to {1, 3,
      // 3} and keep 1 and the second 3.
      if (i + 1 < celulas.size() && celulas[i + 1].first == celulas[i].first) continue;
      celulas[n++] = celulas[i];
    }
    celulas.resize(n);
  }
  TXlsxRow row;
  // After sorting, the last cell has the highest column.
  const std::uint32_t largura = celulas.back().first + 1;
  row.largura_ = largura;
  colunas_ = std::max(colunas_, largura);
  const std::size_t cheias = celulas.size();
  // Dense (8 bytes a position) unless the row's cells are few and far apart
  // (12 bytes a cell with its column).
  if (largura * sizeof(CelulaXlsx) <= cheias * (sizeof(CelulaXlsx) + sizeof(std::uint32_t))) {
    // Cells at columns 0 and 9 give width 10: 80 bytes dense against 24 sparse, so the row is
    // stored sparse. Three cells within width 4 give 32 against 36, so it is stored dense.
    row.celulas_.assign(largura, CelulaXlsx{});
    for (const auto& [j, celula] : celulas) row.celulas_[j] = celula;
  } else {
    row.celulas_.reserve(cheias);
    row.colunas_.reserve(cheias);
    for (const auto& [j, celula] : celulas) {
      row.colunas_.push_back(j);
      row.celulas_.push_back(celula);
    }
  }
  // celulas aliases celulasAtuais_, which is emptied for the next row.
  celulas.clear();
  if (existente != nullptr) {
    *existente = std::move(row);
    return;
  }
  // Rows come in ascending order in every writer's files; one out of order is
  // put in its place.
  const auto lugar = std::lower_bound(indices_.begin(), indices_.end(), indice);
  const auto deslocamento = lugar - indices_.begin();
  // The index and the row are inserted at the same offset, so the two vectors stay parallel.
  indices_.insert(lugar, indice);
  linhas_.insert(linhas_.begin() + deslocamento, std::move(row));
}

}  // namespace trelmo::xlsx
