/*
 * Links each parametrization column to the member of a LinhaParametrizacao that stores it, so a
 * row can be read and written by Coluna. Texto resolves a column to a string member and Inteiro to
 * an optional<int> member; each returns null for columns of the other kind. TextoDaColuna and
 * GuardaNaColuna dispatch on that result and handle ORDEM apart as a plain int. The definition
 * table supplies names, widths, kinds and the required flag.
 */
#include "parametrization/colunas_parametrizacao.h"

#include <stdexcept>

#include "text/numeros.h"
#include "text/texto.h"

namespace trelmo {

namespace {

template <typename Linha>
auto* Texto(Linha& linha, Coluna coluna) {
  using Resultado = decltype(&linha.campo);
  switch (coluna) {
    case Coluna::Campo: return &linha.campo;
    case Coluna::Descricao: return &linha.descricao;
    case Coluna::Tipo: return &linha.tipo;
    case Coluna::Registro: return &linha.registro;
    case Coluna::Padrao: return &linha.padrao;
    case Coluna::Formato: return &linha.formato;
    case Coluna::Condicao: return &linha.condicao;
    case Coluna::Default: return &linha.valorDefault;
    case Coluna::Observacao: return &linha.observacao;
    case Coluna::Mandatorio: return &linha.mandatorio;
    default: return static_cast<Resultado>(nullptr);
  }
}

template <typename Linha>
auto* Inteiro(Linha& linha, Coluna coluna) {
  using Resultado = decltype(&linha.coluna);
  switch (coluna) {
    case Coluna::Coluna: return &linha.coluna;
    case Coluna::PosIni: return &linha.posIni;
    case Coluna::Tamanho: return &linha.tamanho;
    default: return static_cast<Resultado>(nullptr);
  }
}

std::string Nome(Coluna coluna) { return std::string(Definicao(coluna).nome); }

}  // namespace

const DefinicaoColuna& Definicao(Coluna coluna) {
  // Indexes the table by the enum's numeric value, so the table's entries must stay in the enum's
  // order.
  return kColunasParametrizacao[static_cast<std::size_t>(coluna)];
}

std::optional<Coluna> ColunaPorNome(std::string_view nome) {
  for (const auto& definicao : kColunasParametrizacao) {
    // Exact, case-sensitive comparison; an unknown name gives nullopt.
    if (definicao.nome == nome) return definicao.coluna;
  }
  return std::nullopt;
}

std::string TextoDaColuna(const LinhaParametrizacao& linha, Coluna coluna) {
  // ORDEM is a plain int, not optional, so it is handled by neither Texto nor Inteiro, and it
  // always has a text.
  if (coluna == Coluna::Ordem) return std::to_string(linha.ordem);
  if (const auto* inteiro = Inteiro(linha, coluna)) {
    return inteiro->has_value() ? std::to_string(**inteiro) : std::string();
  }
  return *Texto(linha, coluna);
}

void GuardaNaColuna(LinhaParametrizacao& linha, Coluna coluna, std::string_view texto) {
  const DefinicaoColuna& definicao = Definicao(coluna);
  if (!definicao.inteiro) {
    // Only trailing blanks are removed, and the width is checked after trimming: with width 5,
    // "ABC   " is stored as "ABC", while "ABCDEF" throws.
    std::string valor = TrimDireita(texto);
    if (valor.size() > static_cast<std::size_t>(definicao.largura)) {
      throw std::runtime_error("O valor da coluna " + Nome(coluna) + " tem " + std::to_string(valor.size()) +
                               " caracteres e a coluna aceita no m\xE1ximo " +
                               std::to_string(definicao.largura) + ".");
    }
    *Texto(linha, coluna) = std::move(valor);
    return;
  }
  // Integer columns are trimmed on both sides, and a blank value stores no number.
  const std::string valor = Trim(texto);
  std::optional<int> numero;
  if (!valor.empty()) {
    const auto lido = LeInteiro(valor);
    if (!lido) {
      throw std::runtime_error("'" + valor + "' n\xE3o \xE9 um valor inteiro v\xE1lido para a coluna " +
                               Nome(coluna) + ".");
    }
    numero = *lido;
  }
  if (coluna == Coluna::Ordem) {
    if (!numero) throw std::runtime_error("A coluna ORDEM precisa de um valor.");
    linha.ordem = *numero;
    return;
  }
  // A COLUNA of 0 is stored as empty, the same as a blank cell.
  if (coluna == Coluna::Coluna && numero == 0) numero.reset();
  *Inteiro(linha, coluna) = numero;
}

void ConfereObrigatorias(const LinhaParametrizacao& linha) {
  for (const auto& definicao : kColunasParametrizacao) {
    // Only text columns are checked, so a required integer column passes even when it is empty.
    if (definicao.obrigatoria && !definicao.inteiro && TextoDaColuna(linha, definicao.coluna).empty()) {
      throw std::runtime_error("A coluna " + std::string(definicao.nome) + " precisa de um valor" +
                               (linha.campo.empty() ? std::string(".") : " (campo " + linha.campo + ")."));
    }
  }
}

// These seven columns are the ones ValidaXML copies from a saved file into the catalogue copy.
bool EhColunaDeMapeamento(Coluna coluna) {
  switch (coluna) {
    case Coluna::Registro:
    case Coluna::Coluna:
    case Coluna::PosIni:
    case Coluna::Tamanho:
    case Coluna::Padrao:
    case Coluna::Formato:
    case Coluna::Condicao: return true;
    default: return false;
  }
}

}  // namespace trelmo
