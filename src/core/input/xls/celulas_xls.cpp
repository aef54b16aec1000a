#include "input/xls/celulas_xls.h"

#include <algorithm>
#include <cstring>
#include <numeric>

namespace trelmo::xls {

std::uint32_t CelulasXls::Posicao(const Celula& celula) {
  std::uint32_t posicao;
  std::memcpy(&posicao, celula.posicao, sizeof posicao);
  return posicao;
}

void CelulasXls::Guarda(std::uint16_t linha, std::uint16_t coluna, ValorXls valor) {
  if (valor.tipo == TipoValor::Vazio) return;
  const std::uint32_t posicao = (static_cast<std::uint32_t>(linha) << 16) | coluna;
  Celula celula;
  std::memcpy(celula.posicao, &posicao, sizeof posicao);
  celula.tipo = static_cast<std::uint8_t>(valor.tipo);
  std::memcpy(celula.valor, &valor.numero, sizeof valor.numero);
  if (!celulas_.empty() && posicao <= ultimaPosicao_) emOrdem_ = false;
  ultimaPosicao_ = posicao;
  celulas_.push_back(celula);
  linhas_ = std::max(linhas_, linha + 1);
  colunas_ = std::max(colunas_, coluna + 1);
  finalizado_ = false;
}

void CelulasXls::Finaliza() {
  if (finalizado_) return;
  if (!emOrdem_) {
    // Cells written out of order, or a cell written twice: order them by
    // position, the later of two writes of one cell last, and keep that one.
    std::stable_sort(celulas_.begin(), celulas_.end(),
                     [](const Celula& a, const Celula& b) { return Posicao(a) < Posicao(b); });
    std::deque<Celula> unicas;
    for (std::size_t i = 0; i < celulas_.size(); ++i) {
      if (i + 1 < celulas_.size() && Posicao(celulas_[i + 1]) == Posicao(celulas_[i])) continue;
      unicas.push_back(celulas_[i]);
    }
    celulas_.swap(unicas);
    emOrdem_ = true;
  }
  inicioLinha_.assign(static_cast<std::size_t>(linhas_) + 1, 0);
  std::size_t i = 0;
  for (int linha = 0; linha <= linhas_; ++linha) {
    while (i < celulas_.size() && (Posicao(celulas_[i]) >> 16) < static_cast<std::uint32_t>(linha)) ++i;
    inicioLinha_[static_cast<std::size_t>(linha)] = static_cast<std::uint32_t>(i);
  }
  finalizado_ = true;
}

ValorXls CelulasXls::Valor(int linha, int coluna) const {
  if (!finalizado_ || linha < 0 || coluna < 0 || linha >= linhas_ || coluna >= colunas_) return {};
  const std::uint32_t procurada = (static_cast<std::uint32_t>(linha) << 16) | static_cast<std::uint32_t>(coluna);
  std::size_t baixo = inicioLinha_[static_cast<std::size_t>(linha)];
  std::size_t alto = inicioLinha_[static_cast<std::size_t>(linha) + 1];
  while (baixo < alto) {
    const std::size_t meio = baixo + (alto - baixo) / 2;
    const std::uint32_t posicao = Posicao(celulas_[meio]);
    if (posicao == procurada) {
      ValorXls valor;
      valor.tipo = static_cast<TipoValor>(celulas_[meio].tipo);
      std::memcpy(&valor.numero, celulas_[meio].valor, sizeof valor.numero);
      return valor;
    }
    if (posicao < procurada) {
      baixo = meio + 1;
    } else {
      alto = meio;
    }
  }
  return {};
}

}  // namespace trelmo::xls
