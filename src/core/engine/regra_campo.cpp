#include "engine/regra_campo.h"

#include <cstdint>
#include <stdexcept>

#include "text/numeros.h"
#include "text/texto.h"

namespace trelmo {
namespace {

std::optional<int> LeTamanhoDoTipo(const std::string& tipo) {
  const std::size_t abre = tipo.find('(');
  if (abre == std::string::npos) return std::nullopt;
  const std::size_t fecha = tipo.find(')', abre + 1);
  if (fecha == std::string::npos) return std::nullopt;
  const std::optional<std::int32_t> tamanho = LeInteiro(tipo.substr(abre + 1, fecha - abre - 1));
  if (!tamanho || *tamanho < 0) return std::nullopt;
  return *tamanho;
}

}  // namespace

RegraCampo::RegraCampo(LinhaParametrizacao linha)
    : linha_(std::move(linha)),
      campo_(TrimDireita(linha_.campo)),
      temCondicao_(!EstaEmBranco(linha_.condicao)),
      formato_(linha_.tipo, linha_.formato),
      tamanhoTexto_(LeTamanhoDoTipo(linha_.tipo)) {
  if (temCondicao_) condicao_ = CondicaoCompilada(linha_.condicao);
}

int RegraCampo::TamanhoTexto() const {
  if (!tamanhoTexto_) {
    throw std::runtime_error("O tipo '" + linha_.tipo + "' do campo " + campo_ +
                             " n\xE3o informa o tamanho entre par\xEAnteses.");
  }
  return *tamanhoTexto_;
}

}  // namespace trelmo
