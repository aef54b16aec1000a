#pragma once
// Reads the sheetData of a worksheet part sequentially, element by element,
// into a TXlsxWorkSheet: the part is fed piece by piece as it is inflated and
// never held whole; the reading stops at the end of sheetData.

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "input/xlsx/partes_xlsx.h"
#include "input/xlsx/planilha_xlsx.h"
#include "input/xlsx/varredura_xml.h"
#include "input/xlsx/xml_xlsx.h"

namespace trelmo::xlsx {

class LeituraPlanilha final : public LeitorXml, private ReceptorXml {
 public:
  // `compartilhados` may be null (no shared-strings part): shared-string cells
  // are empty. With `varreduraRapida` the content of sheetData is read by the
  // quick scanner (VarreduraXml) instead of the XML parser; when the scanner
  // meets something it leaves to the parser, the reading stops (Alimenta
  // returns false) with Recomecar() true: the part must then be read again
  // from its start, into an empty sheet, by a reader without the quick scanner.
  LeituraPlanilha(std::string parte, TXlsxWorkSheet& planilha, const std::vector<EstiloCelula>& estilos,
                  TextosCompartilhados* compartilhados, bool data1904, bool varreduraRapida = false);
  ~LeituraPlanilha() override;

  bool Recomecar() const { return recomecar_; }

 protected:
  void Inicio(const char* nome, const char** atributos) override;
  void Fim(const char* nome) override;
  void Texto(const char* dados, int tamanho) override;
  bool Prossegue(const char* dados, std::size_t tamanho, bool ultimo) override;

 private:
  enum class Captura { Nada, Valor, TextoIs, TextoRun };
  enum class TipoT { Numero, TextoEmLinha, Compartilhado, Verdade };

  void InicioElemento(std::string_view local, std::span<const AtributoXml> atributos) override;
  void FimElemento(std::string_view local) override;
  void TextoElemento(std::string_view texto) override;

  void InicioLinha(std::span<const AtributoXml> atributos);
  void InicioCelula(std::span<const AtributoXml> atributos);
  void FimCelula();
  void AcrescentaNumero();

  TXlsxWorkSheet& planilha_;
  const std::vector<EstiloCelula>& estilos_;
  TextosCompartilhados* compartilhados_;
  bool data1904_;
  bool varreduraRapida_;
  std::unique_ptr<VarreduraXml> varredura_;
  bool recomecar_ = false;
  std::vector<AtributoXml> atributosParser_;

  int profundidade_ = 0;          // of the current element, sheetData is 2
  bool emSheetData_ = false;
  bool emIs_ = false;
  bool emRun_ = false;
  Captura captura_ = Captura::Nada;
  int proximaLinha_ = 0;  // index of a next row without a number

  // The cell being read.
  std::optional<int> coluna_;
  bool foraDaPlanilha_ = false;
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
