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

TXlsxRow& TXlsxWorkSheet::Linha(int indice) {
  if (indice < 0 || indice >= kMaximoLinhas) GrandeDemais();
  if (static_cast<std::size_t>(indice) >= linhas_.size()) linhas_.resize(static_cast<std::size_t>(indice) + 1);
  return linhas_[static_cast<std::size_t>(indice)];
}

std::string_view TXlsxWorkSheet::TextoCelula(int linha, int coluna) const {
  if (linha < 0 || coluna < 0 || static_cast<std::size_t>(linha) >= linhas_.size()) return {};
  const TXlsxRow& row = linhas_[static_cast<std::size_t>(linha)];
  const auto j = static_cast<std::uint32_t>(coluna);
  const CelulaXlsx* celula = nullptr;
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
  TerminaLinha();
  TXlsxRow& row = Linha(indice);
  atual_ = indice;
  celulasAtuais_.clear();
  colunasAtuais_.clear();
  larguraAtual_ = row.largura_;
  // A row named again goes on after the cells it already has.
  for (std::size_t i = 0; i < row.celulas_.size(); ++i) {
    if (row.celulas_[i].tamanho == 0) continue;
    celulasAtuais_.push_back(row.celulas_[i]);
    colunasAtuais_.push_back(row.colunas_.empty() ? static_cast<std::uint32_t>(i) : row.colunas_[i]);
  }
}

std::uint32_t TXlsxWorkSheet::ProximaColuna(std::optional<int> coluna) const {
  if (coluna && *coluna >= 0 && static_cast<std::uint32_t>(*coluna) >= larguraAtual_) {
    return static_cast<std::uint32_t>(*coluna);
  }
  return larguraAtual_;
}

void TXlsxWorkSheet::AcrescentaCelula(std::optional<int> coluna, std::size_t inicio) {
  if (textos_.size() > std::numeric_limits<std::uint32_t>::max()) GrandeDemais();
  const auto comeco = static_cast<std::uint32_t>(inicio);
  AcrescentaCelula(coluna, CelulaXlsx{comeco, static_cast<std::uint32_t>(textos_.size() - inicio)});
}

void TXlsxWorkSheet::AcrescentaCelula(std::optional<int> coluna, CelulaXlsx celula) {
  const std::uint32_t j = ProximaColuna(coluna);
  if (j >= static_cast<std::uint32_t>(kMaximoColunas)) GrandeDemais();
  larguraAtual_ = j + 1;
  if (celula.tamanho == 0) return;  // an empty cell only widens the row
  celulasAtuais_.push_back(celula);
  colunasAtuais_.push_back(j);
}

void TXlsxWorkSheet::TerminaLinha() {
  if (atual_ < 0) return;
  TXlsxRow& row = linhas_[static_cast<std::size_t>(atual_)];
  row.largura_ = larguraAtual_;
  colunas_ = std::max(colunas_, larguraAtual_);
  const std::size_t cheias = celulasAtuais_.size();
  // Dense (8 bytes a position) unless the row's cells are few and far apart
  // (12 bytes a cell with its column).
  if (larguraAtual_ * sizeof(CelulaXlsx) <= cheias * (sizeof(CelulaXlsx) + sizeof(std::uint32_t))) {
    row.celulas_.assign(larguraAtual_, CelulaXlsx{});
    for (std::size_t i = 0; i < cheias; ++i) row.celulas_[colunasAtuais_[i]] = celulasAtuais_[i];
    row.colunas_.clear();
    row.colunas_.shrink_to_fit();
  } else {
    row.celulas_.assign(celulasAtuais_.begin(), celulasAtuais_.end());
    row.colunas_.assign(colunasAtuais_.begin(), colunasAtuais_.end());
  }
  atual_ = -1;
}

}  // namespace trelmo::xlsx
