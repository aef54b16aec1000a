// The quick scanner of sheetData against the XML parser on one worksheet part:
// unless the scanner hands the part back, both must give the same cells and
// the same failure. Stops the process at the first difference.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "input/xlsx/leitura_planilha.h"

namespace {

using namespace trelmo::xlsx;

struct Resultado {
  std::string celulas;
  std::string falha;
  bool recomecar = false;
};

Resultado Le(const char* texto, std::size_t tamanho, bool rapida, std::size_t pedaco) {
  static const std::vector<EstiloCelula> estilos = {
      {TipoNumero::Numero, FormaDataHora::DataEHora},
      {TipoNumero::DataHora, FormaDataHora::Data},
      {TipoNumero::DataHora, FormaDataHora::HorasCorridas},
  };
  TextosCompartilhados compartilhados;
  const std::string sst =
      "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><si><t>a\nb</t></si>"
      "<si><r><t>x</t></r><r><t>\xC3\xA9</t></r></si></sst>";
  compartilhados.Alimenta(sst.data(), sst.size(), true);
  TXlsxWorkSheet planilha("P", "visible", "dd/mmm/yyyy", "hh:mm:ss");
  LeituraPlanilha leitura("xl/worksheets/sheet1.xml", planilha, estilos, &compartilhados, false, rapida);
  Resultado resultado;
  try {
    bool continua = true;
    for (std::size_t pos = 0; continua && pos < tamanho; pos += pedaco) {
      continua = leitura.Alimenta(texto + pos, std::min(pedaco, tamanho - pos), false);
    }
    if (continua) leitura.Alimenta("", 0, true);
  } catch (const std::runtime_error& falha) {
    resultado.falha = falha.what();
  }
  planilha.TerminaLinha();
  resultado.recomecar = leitura.Recomecar();
  for (int i = 0; i < planilha.Linhas(); ++i) {
    for (int j = 0; j < planilha.Linha(i).Quantidade(); ++j) {
      resultado.celulas += std::string(planilha.TextoCelula(i, j)) + '\t';
    }
    resultado.celulas += '\n';
  }
  return resultado;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
  const auto* texto = reinterpret_cast<const char*>(dados);
  // The last byte chooses the piece size, so cuts fall inside every kind of token.
  const std::size_t pedaco = tamanho > 0 ? 1 + dados[tamanho - 1] % 97 : 1;
  // Both in the same pieces: where expat places an error depends on them.
  const Resultado parser = Le(texto, tamanho, false, pedaco);
  const Resultado rapida = Le(texto, tamanho, true, pedaco);
  if (rapida.recomecar) {
    if (!rapida.falha.empty()) {
      std::fprintf(stderr, "falha antes de devolver a parte: %s\n", rapida.falha.c_str());
      std::abort();
    }
    return 0;
  }
  if (rapida.celulas != parser.celulas || rapida.falha != parser.falha) {
    std::fprintf(stderr, "diferen\xC3\xA7" "a\nparser: %s\n%s\nr\xC3\xA1pida: %s\n%s\n", parser.falha.c_str(),
                 parser.celulas.c_str(), rapida.falha.c_str(), rapida.celulas.c_str());
    std::abort();
  }
  return 0;
}
