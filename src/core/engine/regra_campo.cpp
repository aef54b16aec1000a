/*
 * Turns one parametrization row into a RegraCampo whose type kind, trimmed field name, slot,
 * default value, header flag, condition, format, text size and position are all worked out once in
 * the constructor. This means applying the rule to each value does no further parsing. TipoDoCampo
 * classifies the type text. TamanhoTexto hands out the size read from it, failing only when it is
 * asked for.
 */
#include "engine/regra_campo.h"

#include <cstdint>
#include <stdexcept>

#include "text/numeros.h"
#include "text/texto.h"

namespace trelmo {
namespace {

// Reads the number between the first "(" and the next ")": "Texto(40)" gives 40. A missing
// parenthesis, an unreadable number or a negative one gives nullopt.
std::optional<int> LeTamanhoDoTipo(const std::string& tipo) {
  const std::size_t abre = tipo.find('(');
  if (abre == std::string::npos) return std::nullopt;
  const std::size_t fecha = tipo.find(')', abre + 1);
  if (fecha == std::string::npos) return std::nullopt;
  const std::optional<std::int32_t> tamanho = LeInteiro(tipo.substr(abre + 1, fecha - abre - 1));
  if (!tamanho || *tamanho < 0) return std::nullopt;
  return *tamanho;
}

std::string PadraoDoTipo(const LinhaParametrizacao& linha, TipoCampo tipo) {
  if (tipo == TipoCampo::Inteiro) {
    const std::size_t traco = linha.padrao.find('-');
    // A PADRAO that starts with "-" gives an empty default for an Inteiro row.
    if (traco != std::string::npos) return linha.padrao.substr(0, traco);
  }
  return linha.padrao;
}

}  // namespace

TipoCampo TipoDoCampo(std::string_view tipo) {
  const std::string maiusculo = Maiusculas(TrimDireita(tipo));
  // The checks run in this order, so a type containing both TEXTO and DECIMAL counts as Texto.
  if (maiusculo.find("TEXTO") != std::string::npos) return TipoCampo::Texto;
  if (maiusculo == "INTEIRO") return TipoCampo::Inteiro;
  if (maiusculo == "DATA") return TipoCampo::Data;
  if (maiusculo == "HORA") return TipoCampo::Hora;
  if (maiusculo.find("DECIMAL") != std::string::npos) return TipoCampo::Decimal;
  return TipoCampo::Outro;
}

RegraCampo::RegraCampo(LinhaParametrizacao linha)
    : linha_(std::move(linha)),
      tipo_(TipoDoCampo(linha_.tipo)),
      campo_(TrimDireita(linha_.campo)),
      slot_(SlotDoCampo(campo_)),
      padraoDaLinha_(PadraoDoTipo(linha_, tipo_)),
      doHeader_(Maiusculas(Trim(linha_.registro)) == "HEADER"),
      temCondicao_(!EstaEmBranco(linha_.condicao)),
      formato_(linha_.tipo, linha_.formato),
      tamanhoTexto_(LeTamanhoDoTipo(linha_.tipo)) {
  // The condition is compiled only when CONDICAO is not blank; otherwise condicao_ keeps its
  // default value.
  if (temCondicao_) condicao_ = CondicaoCompilada(linha_.condicao);
  // COLUNA 3 gives piece 2; a COLUNA of 0, a negative one or none leaves peca_ at npos.
  if (linha_.coluna && *linha_.coluna > 0) peca_ = static_cast<std::size_t>(*linha_.coluna - 1);
  if (Definido(linha_.coluna) && Definido(linha_.tamanho)) {
    // COLUNA 5 and TAMANHO 3 give inicio 4 and tamanho 3. A negative COLUNA or TAMANHO gives the
    // npos start instead.
    posicao_ = *linha_.coluna < 1 || *linha_.tamanho < 1
                   ? PosicaoFixa{std::string_view::npos, 0}
                   : PosicaoFixa{static_cast<std::size_t>(*linha_.coluna - 1),
                                 static_cast<std::size_t>(*linha_.tamanho)};
  }
}

int RegraCampo::TamanhoTexto() const {
  if (!tamanhoTexto_) {
    // The error is thrown only on request, so a row whose type has no size fails only where a size
    // is needed.
    throw std::runtime_error("O tipo '" + linha_.tipo + "' do campo " + campo_ +
                             " n\xE3o informa o tamanho entre par\xEAnteses.");
  }
  return *tamanhoTexto_;
}

}  // namespace trelmo
