#pragma once
// The BIFF record stream: a sequence of records, each a 16-bit identifier, a
// 16-bit data length and the data. Plus bounds-checked reading of the
// little-endian fields inside a record's data.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "input/bytes_le.h"

namespace trelmo::xls {

enum class IdRegistro : std::uint16_t {
  Blank2 = 0x0001,
  Integer2 = 0x0002,
  Number2 = 0x0003,
  Label2 = 0x0004,
  BoolErr2 = 0x0005,
  Formula = 0x0006,  // BIFF2, BIFF5 and BIFF8
  String2 = 0x0007,
  Bof2 = 0x0009,
  Eof = 0x000A,
  Format2 = 0x001E,
  Array2 = 0x0021,
  DateMode = 0x0022,
  FilePass = 0x002F,
  Continue = 0x003C,
  CodePage = 0x0042,
  Xf2 = 0x0043,
  Rk2 = 0x007E,
  BoundSheet = 0x0085,
  ShrFmla = 0x00BC,
  MulRk = 0x00BD,
  MulBlank = 0x00BE,
  Sst = 0x00FC,
  LabelSst = 0x00FD,
  RString = 0x00D6,
  Xf = 0x00E0,
  Excel2000 = 0x01C0,
  Number = 0x0203,
  Label = 0x0204,
  BoolErr = 0x0205,
  Formula3 = 0x0206,
  String = 0x0207,
  Bof3 = 0x0209,
  Array = 0x0221,
  Xf3 = 0x0243,
  Rk = 0x027E,
  Formula4 = 0x0406,
  Bof4 = 0x0409,
  Format = 0x041E,
  Xf4 = 0x0443,
  ShrFmla4 = 0x04BC,
  Bof = 0x0809,
};

constexpr bool operator==(std::uint16_t id, IdRegistro registro) { return id == static_cast<std::uint16_t>(registro); }

// BOF records of every version share the low byte 0x09.
constexpr bool EhBof(std::uint16_t id) { return (id & 0xFF) == 0x09; }

struct Registro {
  std::uint16_t id = 0;
  // The record's data; empty when the record is longer than the reading limit
  // (its data is skipped, as it would not fit the record buffer).
  std::span<const std::uint8_t> dados;
  bool longoDemais = false;
};

class FluxoRegistros {
 public:
  explicit FluxoRegistros(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  // The next record, or nothing at the end of the stream. A record whose data
  // runs past the end of the stream ends it as well.
  std::optional<Registro> Proximo(std::size_t limite);
  // Identifier of the next record without taking it.
  std::optional<std::uint16_t> EspiaId() const;
  std::size_t Posicao() const { return posicao_; }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t posicao_ = 0;
};

// Little-endian fields of a record's data; a field past the end reads as nothing.
inline std::optional<std::uint8_t> Byte(std::span<const std::uint8_t> dados, std::size_t posicao) {
  if (posicao >= dados.size()) return std::nullopt;
  return dados[posicao];
}

inline std::optional<std::uint16_t> U16(std::span<const std::uint8_t> dados, std::size_t posicao) {
  if (posicao > dados.size() || dados.size() - posicao < 2) return std::nullopt;
  return LeU16(dados.data() + posicao);
}

inline std::optional<std::uint32_t> U32(std::span<const std::uint8_t> dados, std::size_t posicao) {
  if (posicao > dados.size() || dados.size() - posicao < 4) return std::nullopt;
  return LeU32(dados.data() + posicao);
}

std::optional<double> Double(std::span<const std::uint8_t> dados, std::size_t posicao);

// The value of a 32-bit RK number.
double DecodificaRk(std::uint32_t rk);

}  // namespace trelmo::xls
