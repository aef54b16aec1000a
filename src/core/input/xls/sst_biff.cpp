/*
 * Reads the shared string table. LeSst takes the string count at offset 4 of the SST record, then
 * reads that many strings from offset 8 through CursorSst, which crosses into CONTINUE records
 * taken from the same record stream. Strings are appended in order, so a LABELSST index is a
 * position in the table. A missing CONTINUE or an unsupported options byte throws.
 */
#include "input/xls/sst_biff.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "input/xls/textos_biff.h"

namespace trelmo::xls {

namespace {

// Reading position inside the SST record and, past its end, inside the
// CONTINUE records that carry the rest of the table.
class CursorSst {
 public:
  CursorSst(std::span<const std::uint8_t> dados, FluxoRegistros& fluxo, std::size_t limite)
      : dados_(dados), fluxo_(fluxo), limite_(limite) {}

  std::size_t Restante() const { return dados_.size() - posicao_; }

  void ProximoContinue() {
    const auto registro = fluxo_.Proximo(limite_);
    // The record is consumed even when it is not CONTINUE; the read then fails.
    if (!registro || registro->id != IdRegistro::Continue) {
      throw std::runtime_error("CONTINUE record is not found in the stream");
    }
    dados_ = registro->dados;
    posicao_ = 0;
  }

  // Takes up to `quantos` bytes of the current record.
  std::span<const std::uint8_t> Toma(std::size_t quantos) {
    const auto parte = dados_.subspan(posicao_, std::min(quantos, Restante()));
    posicao_ += parte.size();
    return parte;
  }

  // Takes exactly `quantos` bytes, going on into CONTINUE records.
  std::uint32_t LeInteiro(std::size_t quantos) {
    std::uint32_t valor = 0;
    for (std::size_t i = 0; i < quantos; ++i) {
      while (Restante() == 0) ProximoContinue();
      valor |= static_cast<std::uint32_t>(dados_[posicao_++]) << (8 * i);
    }
    return valor;
  }

  void Pula(std::uint64_t quantos) {
    while (quantos > 0) {
      while (Restante() == 0) ProximoContinue();
      quantos -= Toma(static_cast<std::size_t>(std::min<std::uint64_t>(quantos, Restante()))).size();
    }
  }

 private:
  std::span<const std::uint8_t> dados_;
  std::size_t posicao_ = 0;
  FluxoRegistros& fluxo_;
  std::size_t limite_;
};

void VerificaOpcoes(std::uint8_t opcoes) {
  // Options 0 and 1 pass, as does any byte with bit 2 or 3 set; example: 0x02 throws, 0x09 passes.
  if (opcoes > 1 && (opcoes & 0x0C) == 0) {
    char texto[80];
    std::snprintf(texto, sizeof texto, "String in SST (Options byte is 0x%.2x) can not be processed.", opcoes);
    throw std::runtime_error(texto);
  }
}

std::string LeString(CursorSst& cursor) {
  while (cursor.Restante() < 3) cursor.ProximoContinue();
  std::size_t caracteres = cursor.LeInteiro(2);
  const auto opcoes = static_cast<std::uint8_t>(cursor.LeInteiro(1));
  VerificaOpcoes(opcoes);
  // The rich-text run count and phonetic data size are skipped after the characters; example: 2
  // runs and 10 phonetic bytes skip 18 bytes.
  const std::uint32_t blocos = (opcoes & 0x08) ? cursor.LeInteiro(2) : 0;
  const std::uint32_t fonetico = (opcoes & 0x04) ? cursor.LeInteiro(4) : 0;
  bool largo = (opcoes & 0x01) != 0;
  std::string texto;
  texto.reserve(caracteres);
  while (caracteres > 0) {
    if (cursor.Restante() == 0) {
      // The characters go on in a CONTINUE record, whose first byte tells
      // their width anew.
      cursor.ProximoContinue();
      if (cursor.Restante() == 0) continue;
      largo = (cursor.LeInteiro(1) & 0x01) != 0;
      continue;
    }
    const std::size_t largura = largo ? 2 : 1;
    // At least one character is asked for, so the loop advances even with a single byte left of a
    // wide character.
    const std::size_t cabem = std::max<std::size_t>(cursor.Restante() / largura, 1);
    const auto bytes = cursor.Toma(std::min(caracteres, cabem) * largura);
    if (largo) {
      if (bytes.size() < 2) break;  // half a character at the end of a record
      AcrescentaUtf16(bytes, texto);
    } else {
      AcrescentaLatin1(bytes, texto);
    }
    // Counts whole characters only; the bytes taken are a multiple of the width.
    caracteres -= bytes.size() / largura;
  }
  cursor.Pula(static_cast<std::uint64_t>(blocos) * 4 + fonetico);
  return ComCrLf(std::move(texto));
}

}  // namespace

void LeSst(const Registro& sst, FluxoRegistros& fluxo, std::size_t limite, TabelaTextos& tabela) {
  const std::uint32_t quantos = U32(sst.dados, 4).value_or(0);
  CursorSst cursor(sst.dados.size() >= 8 ? sst.dados.subspan(8) : std::span<const std::uint8_t>{}, fluxo, limite);
  for (std::uint32_t i = 0; i < quantos; ++i) tabela.Acrescenta(LeString(cursor));
}

}  // namespace trelmo::xls
