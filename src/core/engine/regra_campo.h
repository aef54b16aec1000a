#pragma once
// One parametrization row ready for a run: its format and its condition are
// read once and applied to every value of the field.

#include <optional>
#include <string>
#include <string_view>

#include "parametrization/linha_parametrizacao.h"
#include "rules/condicao.h"
#include "rules/formato.h"

namespace trelmo {

class RegraCampo {
 public:
  explicit RegraCampo(LinhaParametrizacao linha);

  const LinhaParametrizacao& Linha() const { return linha_; }
  // CAMPO without trailing blanks.
  const std::string& Campo() const { return campo_; }
  const std::string& Descricao() const { return linha_.descricao; }
  bool Mandatorio() const { return linha_.mandatorio == "S"; }

  // CONDICAO is not blank.
  bool TemCondicao() const { return temCondicao_; }
  // Throws std::runtime_error for a malformed row of the condition it reaches.
  std::string AplicaCondicao(std::string_view valor, std::string_view ramoAtual) const {
    return condicao_.Aplica(valor, ramoAtual);
  }
  void AplicaFormato(std::string& valor, const AvisoFormato& aviso) const { formato_.Aplica(valor, aviso); }

  // The n of a "Texto(n)" type. Throws std::runtime_error when the type text
  // has no whole number between "(" and ")".
  int TamanhoTexto() const;

 private:
  LinhaParametrizacao linha_;
  std::string campo_;
  bool temCondicao_ = false;
  CondicaoCompilada condicao_;
  FormatoCompilado formato_;
  std::optional<int> tamanhoTexto_;
};

}  // namespace trelmo
