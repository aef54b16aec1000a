#pragma once
// One parametrization row ready for a run: its type, its field's slot, its
// default values, its format and its condition are read once and applied to
// every value of the field.

#include <optional>
#include <string>
#include <string_view>

#include "engine/campos_registro.h"
#include "parametrization/linha_parametrizacao.h"
#include "rules/condicao.h"
#include "rules/formato.h"

namespace trelmo {

// The kind of a row's TIPO, compared upper-cased and without trailing
// blanks: contains "TEXTO", is "INTEIRO", is "DATA", is "HORA", contains
// "DECIMAL" (in that order); anything else is Outro.
enum class TipoCampo { Outro, Texto, Inteiro, Data, Hora, Decimal };

TipoCampo TipoDoCampo(std::string_view tipo);

// A COLUNA, TAMANHO or POSINI is set when it is present and not 0.
inline bool Definido(const std::optional<int>& numero) { return numero.has_value() && *numero != 0; }

class RegraCampo {
 public:
  explicit RegraCampo(LinhaParametrizacao linha);

  const LinhaParametrizacao& Linha() const { return linha_; }
  TipoCampo Tipo() const { return tipo_; }
  // CAMPO without trailing blanks, with its slot.
  CampoRegistro Campo() const { return CampoRegistro::Resolvido(campo_, slot_); }
  const std::string& Descricao() const { return linha_.descricao; }
  bool Mandatorio() const { return linha_.mandatorio == "S"; }

  // The integer default rule: for an "INTEIRO" row whose PADRAO holds "-",
  // the part of PADRAO before its first "-" ("12-Doze" -> "12"); for any
  // other row PADRAO unchanged.
  const std::string& PadraoDaLinha() const { return padraoDaLinha_; }
  // REGISTRO, trimmed and upper-cased, is "HEADER".
  bool DoHeader() const { return doHeader_; }

  // The row's place in a fixed-width line, when COLUNA and TAMANHO are both
  // set (present and not 0): its first character, from 0, and its size. A
  // COLUNA or TAMANHO below 1 is a place past every line.
  struct PosicaoFixa {
    std::size_t inicio;
    std::size_t tamanho;
  };
  const std::optional<PosicaoFixa>& Posicao() const { return posicao_; }
  // The piece of a delimited line the row reads, from 0: COLUNA - 1 when
  // COLUNA is above 0, else a piece past every line.
  std::size_t Peca() const { return peca_; }

  // CONDICAO is not blank.
  bool TemCondicao() const { return temCondicao_; }
  // Throws std::runtime_error for a malformed row of the condition it reaches.
  std::string AplicaCondicao(std::string_view valor, std::string_view ramoAtual) const {
    return condicao_.Aplica(valor, ramoAtual);
  }
  // The condition compares the document's ramo.
  bool CondicaoLeRamo() const { return temCondicao_ && condicao_.LeRamo(); }
  void AplicaFormato(std::string& valor, const AvisoFormato& aviso) const { formato_.Aplica(valor, aviso); }

  // The n of a "Texto(n)" type. Throws std::runtime_error when the type text
  // has no whole number between "(" and ")".
  int TamanhoTexto() const;

 private:
  LinhaParametrizacao linha_;
  TipoCampo tipo_;
  std::string campo_;
  int slot_;
  std::string padraoDaLinha_;
  bool doHeader_;
  bool temCondicao_ = false;
  CondicaoCompilada condicao_;
  FormatoCompilado formato_;
  std::optional<int> tamanhoTexto_;
  std::optional<PosicaoFixa> posicao_;
  std::size_t peca_ = std::string_view::npos;
};

}  // namespace trelmo
