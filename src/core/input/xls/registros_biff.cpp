/*
 * Walks a BIFF record stream one record at a time and decodes the two number encodings cell
 * records use: 8-byte IEEE doubles and 32-bit RK values.
 */
#include "input/xls/registros_biff.h"

#include <bit>
#include <cstring>

namespace trelmo::xls {

std::optional<Registro> FluxoRegistros::Proximo(std::size_t limite) {
  if (bytes_.size() - posicao_ < 4) return std::nullopt;
  const std::uint16_t id = *U16(bytes_, posicao_);
  const std::uint16_t tamanho = *U16(bytes_, posicao_ + 2);
  // A truncated record moves the position to the end, so every later call also returns nothing.
  if (bytes_.size() - posicao_ - 4 < tamanho) {
    posicao_ = bytes_.size();
    return std::nullopt;
  }
  Registro registro;
  registro.id = id;
  if (tamanho > limite) {
    registro.longoDemais = true;
  } else {
    registro.dados = bytes_.subspan(posicao_ + 4, tamanho);
  }
  posicao_ += 4 + static_cast<std::size_t>(tamanho);
  return registro;
}

std::optional<std::uint16_t> FluxoRegistros::EspiaId() const {
  if (bytes_.size() - posicao_ < 4) return std::nullopt;
  return U16(bytes_, posicao_);
}

std::optional<double> Double(std::span<const std::uint8_t> dados, std::size_t posicao) {
  const auto baixo = U32(dados, posicao);
  const auto alto = U32(dados, posicao + 4);
  if (!baixo || !alto) return std::nullopt;
  return std::bit_cast<double>(static_cast<std::uint64_t>(*baixo) | (static_cast<std::uint64_t>(*alto) << 32));
}

double DecodificaRk(std::uint32_t rk) {
  double valor;
  // Bit 1 set: a signed integer in bits 2-31; else bits 2-31 are the high word of a double.
  // Example: 0x193 gives 100, then bit 0 divides it to 1.
  if (rk & 0x2) {
    valor = static_cast<double>(static_cast<std::int32_t>(rk) >> 2);
  } else {
    valor = std::bit_cast<double>(static_cast<std::uint64_t>(rk & 0xFFFFFFFCu) << 32);
  }
  return (rk & 0x1) ? valor / 100.0 : valor;
}

}  // namespace trelmo::xls
