// One worksheet part, fed to the sequential reader in pieces of varying size,
// with styles of every kind and a few shared strings.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "input/xlsx/leitura_planilha.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
  using namespace trelmo::xlsx;
  static const std::vector<EstiloCelula> estilos = {
      {TipoNumero::Numero, FormaDataHora::DataEHora},   {TipoNumero::DataHora, FormaDataHora::Data},
      {TipoNumero::DataHora, FormaDataHora::Hora},      {TipoNumero::DataHora, FormaDataHora::HorasCorridas},
      {TipoNumero::DataHora, FormaDataHora::DataEHora}, {TipoNumero::Percentual, FormaDataHora::DataEHora},
  };
  TextosCompartilhados compartilhados;
  const std::string sst =
      "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><si><t>a_x0041_\nb</t></si>"
      "<si><r><t>x</t></r><r><t>\xC3\xA9</t></r></si><si/></sst>";
  compartilhados.Alimenta(sst.data(), sst.size(), true);

  TXlsxWorkSheet planilha("P", "visible", "dd/mmm/yyyy", "hh:mm:ss");
  LeituraPlanilha leitura("xl/worksheets/sheet1.xml", planilha, estilos, &compartilhados, tamanho % 2 == 1);
  const auto* texto = reinterpret_cast<const char*>(dados);
  try {
    // Piece sizes come from the first byte, so splits inside names and texts are tried.
    const std::size_t pedaco = tamanho > 0 ? 1 + dados[0] % 64 : 1;
    std::size_t pos = 0;
    bool continua = true;
    while (continua && pos < tamanho) {
      const std::size_t n = std::min(pedaco, tamanho - pos);
      continua = leitura.Alimenta(texto + pos, n, false);
      pos += n;
    }
    if (continua) leitura.Alimenta("", 0, true);
  } catch (const std::runtime_error&) {
  }
  planilha.TerminaLinha();
  std::size_t total = 0;
  for (int i = 0; i < planilha.Linhas(); ++i) {
    for (int j = 0; j <= planilha.Linha(i).Quantidade(); ++j) total += planilha.TextoCelula(i, j).size();
  }
  return total > 0 ? 0 : 0;
}
