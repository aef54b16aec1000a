// Whole .xlsx files: the ZIP container, every workbook part and worksheet 0.

#include <cstddef>
#include <cstdint>
#include <stdexcept>

#include "input/xlsx/leitor_xlsx.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
  using namespace trelmo::xlsx;
  // Set before every input so cell texts never depend on an earlier run.
  XlsxDateFormat = "dd/mmm/yyyy";
  XlsxTimeFormat = "hh:mm:ss";
  TLeitorXlsx leitor;
  try {
    // Only runtime_error ends a run quietly; any other exception reaches the fuzzer.
    leitor.Importa(FonteDeMemoria(dados, tamanho));
  } catch (const std::runtime_error&) {
    return 0;
  }
  if (leitor.QuantidadePlanilhas() == 0) return 0;
  const TXlsxWorkSheet& planilha = leitor.Planilha(0);
  std::size_t total = 0;
  for (int i = 0; i < planilha.Linhas(); ++i) {
    // GetValueXLSX takes the column first, then the row.
    for (int j = 0; j <= planilha.Linha(i).Quantidade(); ++j) total += GetValueXLSX(j, i, leitor).size();
  }
  // Both branches return 0.
  return total > 0 ? 0 : 0;
}
