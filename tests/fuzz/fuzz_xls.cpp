// Fuzz target of the .xls reader: arbitrary bytes as a whole workbook file
// (compound file or plain record stream). A failure must be a
// std::runtime_error; every cell of every sheet is turned into its text.
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>

#include "input/xls/livro_xls.h"
#include "input/xls/texto_celula_xls.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
  try {
    auto livro = trelmo::xls::LeLivroXlsDeBytes(std::span<const std::uint8_t>(dados, tamanho));
    std::size_t total = 0;
    for (const auto& planilha : livro.Planilhas()) {
      const auto& celulas = planilha.celulas;
      // A sparse sheet may span 65536 x 65536 positions: visit a bounded corner.
      for (int l = 0; l < celulas.Linhas() && l < 300; ++l) {
        for (int c = 0; c < celulas.Colunas() && c < 300; ++c) {
          total += trelmo::xls::TextoDoValor(livro, celulas.Valor(l, c)).size();
        }
      }
    }
    (void)total;
  } catch (const std::runtime_error&) {
  }
  return 0;
}
