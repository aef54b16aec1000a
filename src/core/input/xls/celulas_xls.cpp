/*
 * Guarda appends cells and notes whether positions keep rising; Finaliza sorts only when they did
 * not, then builds the row index that Valor narrows its search with. A Guarda after Finaliza
 * clears the finished flag, so lookups return empty until Finaliza runs again.
 */
#include "input/xls/celulas_xls.h"

#include <algorithm>
#include <cstring>

namespace trelmo::xls {

std::uint32_t CelulasXls::Posicao(const Celula& celula) {
  std::uint32_t posicao;
  std::memcpy(&posicao, celula.posicao, sizeof posicao);
  return posicao;
}

void CelulasXls::Guarda(std::uint16_t linha, std::uint16_t coluna, ValorXls valor) {
  if (valor.tipo == TipoValor::Vazio) return;
  // Row 3, column 5 packs to 0x00030005, so the numeric order of positions is row order, then
  // column order.
  const std::uint32_t posicao = (static_cast<std::uint32_t>(linha) << 16) | coluna;
  Celula celula;
  std::memcpy(celula.posicao, &posicao, sizeof posicao);
  celula.tipo = static_cast<std::uint8_t>(valor.tipo);
  std::memcpy(celula.valor, &valor.numero, sizeof valor.numero);
  // The <= catches both a write behind the previous one and a second write of the same cell.
  if (quantidade_ > 0 && posicao <= ultimaPosicao_) emOrdem_ = false;
  ultimaPosicao_ = posicao;
  // A new 4096-cell block is added each time the count reaches a multiple of 4096; its slots are
  // written before they are read.
  if ((quantidade_ >> kBitsBloco) == blocos_.size()) blocos_.push_back(std::make_unique_for_overwrite<Celula[]>(kPorBloco));
  Em(quantidade_++) = celula;
  linhas_ = std::max(linhas_, linha + 1);
  colunas_ = std::max(colunas_, coluna + 1);
  finalizado_ = false;
}

void CelulasXls::Ordena() {
  // Cells written out of order, or a cell written twice: order them by
  // position, the later of two writes of one cell last, and keep that one.
  std::vector<Celula> todas;
  todas.reserve(quantidade_);
  for (std::size_t i = 0; i < quantidade_; ++i) todas.push_back(Em(i));
  std::stable_sort(todas.begin(), todas.end(), [](const Celula& a, const Celula& b) { return Posicao(a) < Posicao(b); });
  std::size_t n = 0;
  for (std::size_t i = 0; i < todas.size(); ++i) {
    // Writes (0,1)=A, (0,0)=B, (0,1)=C sort to B, A, C; A is skipped because a same-position cell
    // follows it, keeping B and C.
    if (i + 1 < todas.size() && Posicao(todas[i + 1]) == Posicao(todas[i])) continue;
    Em(n++) = todas[i];
  }
  quantidade_ = n;
  // Blocks past the kept cells are freed.
  blocos_.resize((n + kPorBloco - 1) >> kBitsBloco);
  emOrdem_ = true;
}

void CelulasXls::Finaliza() {
  if (finalizado_) return;
  if (!emOrdem_) Ordena();
  inicioLinha_.assign(static_cast<std::size_t>(linhas_) + 1, 0);
  std::size_t i = 0;
  for (int linha = 0; linha <= linhas_; ++linha) {
    while (i < quantidade_ && (Posicao(Em(i)) >> 16) < static_cast<std::uint32_t>(linha)) ++i;
    inicioLinha_[static_cast<std::size_t>(linha)] = static_cast<std::uint32_t>(i);
  }
  finalizado_ = true;
}

// Cells failing temTexto stay stored; only the bounds shrink, and Valor's bounds check then hides
// cells outside them.
void CelulasXls::Recorta(const std::function<bool(const ValorXls&)>& temTexto) {
  int linhas = 0;
  int colunas = 0;
  for (std::size_t i = 0; i < quantidade_; ++i) {
    const Celula& celula = Em(i);
    ValorXls valor;
    valor.tipo = static_cast<TipoValor>(celula.tipo);
    std::memcpy(&valor.numero, celula.valor, sizeof valor.numero);
    if (!temTexto(valor)) continue;
    const std::uint32_t posicao = Posicao(celula);
    linhas = std::max(linhas, static_cast<int>(posicao >> 16) + 1);
    colunas = std::max(colunas, static_cast<int>(posicao & 0xFFFF) + 1);
  }
  linhas_ = linhas;
  colunas_ = colunas;
  // Row starts beyond the last row are not needed any more.
  if (finalizado_) inicioLinha_.resize(static_cast<std::size_t>(linhas_) + 1);
}

ValorXls CelulasXls::Valor(int linha, int coluna) const {
  // Before Finaliza, or outside the bounds, the empty value is returned.
  if (!finalizado_ || linha < 0 || coluna < 0 || linha >= linhas_ || coluna >= colunas_) return {};
  const std::uint32_t procurada = (static_cast<std::uint32_t>(linha) << 16) | static_cast<std::uint32_t>(coluna);
  std::size_t baixo = inicioLinha_[static_cast<std::size_t>(linha)];
  std::size_t alto = inicioLinha_[static_cast<std::size_t>(linha) + 1];
  const auto valorDe = [](const Celula& celula) {
    ValorXls valor;
    valor.tipo = static_cast<TipoValor>(celula.tipo);
    std::memcpy(&valor.numero, celula.valor, sizeof valor.numero);
    return valor;
  };
  // In a row without gaps the cell of column c is the c-th of the row.
  const std::size_t provavel = baixo + static_cast<std::size_t>(coluna);
  if (provavel < alto && Posicao(Em(provavel)) == procurada) return valorDe(Em(provavel));
  // Positions rise within a row, so a binary search of the row's span finds the cell.
  while (baixo < alto) {
    const std::size_t meio = baixo + (alto - baixo) / 2;
    const Celula& celula = Em(meio);
    const std::uint32_t posicao = Posicao(celula);
    if (posicao == procurada) return valorDe(celula);
    if (posicao < procurada) {
      baixo = meio + 1;
    } else {
      alto = meio;
    }
  }
  return {};
}

}  // namespace trelmo::xls
