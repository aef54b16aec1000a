#pragma once
// The standard layout: one fixed-width line of 569 characters per valid
// declaration, 57 fields without separators, built with TLayoutStringList
// from the converted record.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/registro_convertido.h"
#include "output/layout_string_list.h"
#include "parametrization/tabela_parametrizacao.h"

namespace trelmo {

inline constexpr int kTamanhoLinhaLayout = 569;

// 9 when the FORMATO of the row mvtmp_numero begins with "9" ("9-Digitos"),
// otherwise 6.
int LarguraNumero(const TabelaParametrizacao& tabela);

// Adds the definition of the 57 fields to the builder and makes it current.
void DefineLayout(TLayoutStringList& construtor, int larguraNumero);

inline constexpr std::size_t kCamposLayout = 57;

// How a field of the standard layout is filled (defined with the layout).
enum class PreencheLayout : unsigned char;

// The standard-layout line of a run, filled record after record from the
// builder's current definition (DefineLayout). The fields the layout fills
// by itself (the identifier 33 and the fillers) are written once; each
// record writes the fields that come from it with the builder's fill rules,
// so the line is the one the builder makes with NewLine and the 57 fields.
class LinhaLayoutPadrao {
 public:
  explicit LinhaLayoutPadrao(const TLayoutStringList& construtor);

  // Fills the fields from the record: texts as they are, integers and
  // numbers read from the store texts (the optional ones 0 unless they hold
  // one). Numbers may carry the general format's exponent
  // ("1,23456789012346E18"); integers may have more digits than an int
  // holds, or be whole numbers with an exponent. Values longer than their
  // field are cut on the right, as texts are. A field whose slot holds the run's fixed value (SlotFixo) is
  // written once. Returns the number of mvtmp_valor_merc. Throws std::runtime_error
  // when a field read as a plain integer or number does not hold one ("'AB'
  // não é um valor inteiro válido.").
  double AdicionaDados(const RegistroConvertido& registro);

  const std::string& Texto() const { return linha_; }

 private:
  struct CampoDoRegistro {
    CampoLayout campo;
    std::size_t posicao;  // of its first character in the line, from 0
    PreencheLayout preenche;
    int slot;
    bool valorMercadoria;  // the amount of the goods, handed back as a number
    // The field holds the rendering of its slot's fixed value, written
    // while the slot was fixed, and needs no writing again.
    bool fixoEscrito = false;
  };

  std::vector<CampoDoRegistro> campos_;
  std::string linha_;
  Arredondado numero_;  // the number of the field being filled
};

// The plain conversions of the store texts that the layout relies on; the
// number may carry an exponent ("1,5E20").
long long LeInteiroLayout(std::string_view texto);
double LeNumeroLayout(std::string_view texto);

}  // namespace trelmo
