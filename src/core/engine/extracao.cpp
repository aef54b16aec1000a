#include "engine/extracao.h"

#include <stdexcept>

#include "text/texto.h"

namespace trelmo {

namespace detalhe_extracao {
// A number is set when it is present and not 0.
bool Definido(const std::optional<int>& numero) { return numero.has_value() && *numero != 0; }
}  // namespace detalhe_extracao

using detalhe_extracao::Definido;

namespace {

std::string TipoMaiusculo(const LinhaParametrizacao& linha) { return Maiusculas(TrimDireita(linha.tipo)); }

// TAMANHO characters from character COLUNA (from 1), cut where the text ends.
std::string_view Trecho(std::string_view texto, int coluna, int tamanho) {
  if (coluna < 1 || tamanho < 1) return {};
  const auto inicio = static_cast<std::size_t>(coluna - 1);
  if (inicio >= texto.size()) return {};
  return texto.substr(inicio, static_cast<std::size_t>(tamanho));
}

std::string NumeroComoTexto(const std::optional<int>& numero) {
  return numero ? std::to_string(*numero) : std::string();
}

}  // namespace

std::vector<RegraCampo> CompilaRegras(const TabelaParametrizacao& tabela) {
  std::vector<RegraCampo> regras;
  regras.reserve(tabela.Tamanho());
  for (const LinhaParametrizacao& linha : tabela.Linhas()) regras.emplace_back(linha);
  return regras;
}

bool TipoInteiro(const LinhaParametrizacao& linha) { return TipoMaiusculo(linha) == "INTEIRO"; }

bool TipoTexto(const LinhaParametrizacao& linha) {
  return TipoMaiusculo(linha).find("TEXTO") != std::string::npos;
}

std::string PadraoDaLinha(const LinhaParametrizacao& linha) {
  if (TipoInteiro(linha)) {
    const std::size_t traco = linha.padrao.find('-');
    if (traco != std::string::npos) return linha.padrao.substr(0, traco);
  }
  return linha.padrao;
}

std::string ValorBrutoFixo(const LinhaParametrizacao& linha, std::string_view texto) {
  if (!Definido(linha.coluna) || !Definido(linha.tamanho)) return PadraoDaLinha(linha);
  std::string valor = Trim(Trecho(texto, *linha.coluna, *linha.tamanho));
  return valor.empty() ? PadraoDaLinha(linha) : valor;
}

std::string ValorBrutoHeaderDetalhe(const LinhaParametrizacao& linha, std::string_view header,
                                    std::string_view detalhe) {
  if (!Definido(linha.coluna) || !Definido(linha.tamanho)) return PadraoDaLinha(linha);
  if (EstaEmBranco(linha.registro)) {
    throw std::runtime_error("Registro (Header ou Detalhe) n\xE3o informado para o campo " +
                             Trim(linha.descricao) + ".");
  }
  const bool doHeader = Maiusculas(Trim(linha.registro)) == "HEADER";
  return ValorBrutoFixo(linha, doHeader ? header : detalhe);
}

std::string ValorBrutoSeparador(const LinhaParametrizacao& linha, const std::vector<std::string>& pecas) {
  std::string valor;
  if (Definido(linha.coluna) && *linha.coluna > 0 && static_cast<std::size_t>(*linha.coluna) <= pecas.size()) {
    valor = pecas[static_cast<std::size_t>(*linha.coluna - 1)];
  }
  if (EstaEmBranco(valor)) valor = linha.padrao;
  if (TipoInteiro(linha)) {
    const std::size_t traco = valor.find('-');
    if (traco != std::string::npos) valor.resize(traco);
  }
  return valor;
}

std::string MensagemFalhaFixo(int numeroRegistro, const LinhaParametrizacao& linha, std::string_view texto,
                              std::string_view falha) {
  std::string mensagem = "Linha " + std::to_string(numeroRegistro) + ":";
  mensagem += " Campo: " + linha.descricao;
  mensagem += ", Coluna: " + NumeroComoTexto(linha.coluna);
  mensagem += ", Tamanho: " + NumeroComoTexto(linha.tamanho);
  mensagem += ", Tipo: " + linha.tipo;
  mensagem += ", Padr\xE3o: " + linha.padrao;
  mensagem += ", Condic\xE3o: " + linha.condicao;
  mensagem += ", Mandat\xF3rio: " + linha.mandatorio;
  mensagem += ", Texto: ";
  mensagem += texto;
  mensagem += " ";
  mensagem += falha;
  return mensagem;
}

}  // namespace trelmo
