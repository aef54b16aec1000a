// The quick scanner against the XML parser on one part, read as a worksheet and
// as the shared strings: unless the scanner hands the part back, both must give
// the same cells and the same failure. Stops the process at the first difference.
// Long runs take the dictionary varredura_fuzz.dict beside this file.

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

// The same bytes as a shared-strings part: every text as a cell gives it.
Resultado LeCompartilhados(const char* texto, std::size_t tamanho, bool rapida, std::size_t pedaco) {
  TextosCompartilhados compartilhados(rapida);
  Resultado resultado;
  try {
    bool continua = true;
    for (std::size_t pos = 0; continua && pos < tamanho; pos += pedaco) {
      continua = compartilhados.Alimenta(texto + pos, std::min(pedaco, tamanho - pos), false);
    }
    compartilhados.Alimenta("", 0, true);
  } catch (const std::runtime_error& falha) {
    resultado.falha = falha.what();
  }
  resultado.recomecar = compartilhados.Recomecar();
  if (resultado.recomecar || !resultado.falha.empty()) return resultado;
  std::string textos;
  for (std::size_t i = 0; i < compartilhados.Quantidade(); ++i) {
    const CelulaXlsx celula = compartilhados.Celula(i, textos);
    resultado.celulas += textos.substr(celula.inicio, celula.tamanho) + '\n';
  }
  return resultado;
}

void Compara(const char* o_que, const Resultado& parser, const Resultado& rapida) {
  if (rapida.recomecar) {
    if (!rapida.falha.empty()) {
      std::fprintf(stderr, "%s: falha antes de devolver a parte: %s\n", o_que, rapida.falha.c_str());
      std::abort();
    }
    return;
  }
  if (rapida.celulas != parser.celulas || rapida.falha != parser.falha) {
    std::fprintf(stderr, "%s: diferen\xC3\xA7" "a\nparser: %s\n%s\nr\xC3\xA1pida: %s\n%s\n", o_que, parser.falha.c_str(),
                 parser.celulas.c_str(), rapida.falha.c_str(), rapida.celulas.c_str());
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
  const auto* texto = reinterpret_cast<const char*>(dados);
  // The last byte chooses the piece size, so cuts fall inside every kind of token.
  const std::size_t pedaco = tamanho > 0 ? 1 + dados[tamanho - 1] % 97 : 1;
  // Both in the same pieces: where expat places an error depends on them.
  Compara("planilha", Le(texto, tamanho, false, pedaco), Le(texto, tamanho, true, pedaco));
  Compara("compartilhados", LeCompartilhados(texto, tamanho, false, pedaco), LeCompartilhados(texto, tamanho, true, pedaco));
  return 0;
}
