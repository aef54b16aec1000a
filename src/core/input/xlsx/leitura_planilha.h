#pragma once
// Reads the sheetData of a worksheet part sequentially, element by element,
// into a TXlsxWorkSheet: the part is fed piece by piece as it is inflated and
// never held whole; the reading stops at the end of sheetData.

#include <cstddef>
#include <string>
#include <vector>

#include "input/xlsx/partes_xlsx.h"
#include "input/xlsx/planilha_xlsx.h"
#include "input/xlsx/xml_xlsx.h"

namespace trelmo::xlsx {

class LeituraPlanilha final : public LeitorXml {
 public:
  // `compartilhados` may be null (no shared-strings part): shared-string cells are empty.
  LeituraPlanilha(std::string parte, TXlsxWorkSheet& planilha, const std::vector<EstiloCelula>& estilos,
                  TextosCompartilhados* compartilhados, bool data1904);

 protected:
  void Inicio(const char* nome, const char** atributos) override;
  void Fim(const char* nome) override;
  void Texto(const char* dados, int tamanho) override;

 private:
  enum class Captura { Nada, Valor, TextoIs, TextoRun };
  enum class TipoT { Numero, TextoEmLinha, Compartilhado, Verdade };

  void InicioLinha(const char** atributos);
  void InicioCelula(const char** atributos);
  void FimCelula();
  void AcrescentaNumero();

  TXlsxWorkSheet& planilha_;
  const std::vector<EstiloCelula>& estilos_;
  TextosCompartilhados* compartilhados_;
  bool data1904_;

  int profundidade_ = 0;          // of the current element, sheetData is 2
  bool emSheetData_ = false;
  bool emIs_ = false;
  bool emRun_ = false;
  Captura captura_ = Captura::Nada;

  // The cell being read.
  std::optional<int> coluna_;
  TipoT tipo_ = TipoT::Numero;
  std::size_t estilo_ = 0;
  bool temValor_ = false;
  bool temTextoIs_ = false;
  bool temTextoRun_ = false;
  std::string valor_;
  std::string textoIs_;
  std::string textoRun_;
};

}  // namespace trelmo::xlsx
