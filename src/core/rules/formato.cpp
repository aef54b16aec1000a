#include "rules/formato.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <stdexcept>

#include "text/numeros.h"
#include "text/split.h"
#include "text/texto.h"

namespace trelmo {
namespace {

// Reason why a value could not be read as its format says; caught by
// FormatoCompilado::Aplica and turned into the notice.
class FalhaFormato : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

constexpr std::string_view kSeparadorPosicoes = "|";

// The pieces of a format with the checks of the rules that read them.
class Partes {
 public:
  Partes(const std::string& formato, const std::vector<std::string>& partes)
      : formato_(formato), partes_(partes) {}

  // Piece `numero` (from 1); a failure when the format lacks it.
  const std::string& Parte(std::size_t numero) const {
    if (numero > partes_.size()) {
      throw FalhaFormato("O formato '" + formato_ + "' n\xE3o tem a parte " +
                         std::to_string(numero) + ".");
    }
    return partes_[numero - 1];
  }

  // A trailing flag that earlier formats did not write: a missing piece is "N".
  bool Sinalizado(std::size_t numero) const {
    return partes_.size() >= numero && partes_[numero - 1] == "S";
  }

  // A separator piece: it must hold a character.
  const std::string& Separador(std::size_t numero) const {
    const std::string& separador = Parte(numero);
    if (separador.empty()) {
      throw FalhaFormato("O formato '" + formato_ + "' n\xE3o informa o separador na parte " +
                         std::to_string(numero) + ".");
    }
    return separador;
  }

 private:
  const std::string& formato_;
  const std::vector<std::string>& partes_;
};

// Characters `inicio` (from 0) to `inicio + quantidade` of the text,
// shortened where the text ends.
std::string_view Trecho(std::string_view texto, std::size_t inicio, std::size_t quantidade) {
  return inicio < texto.size() ? texto.substr(inicio, quantidade) : std::string_view();
}

template <std::size_t N>
using Pecas = std::array<std::string_view, N>;

// The parts of `texto` around the separator `c`, as views, when Split would
// give them back as they are (PecaIntacta) and there are at most N.
template <std::size_t N>
bool PartesIntactas(char c, std::string_view texto, Pecas<N>& pecas, std::size_t& quantas) {
  quantas = 0;
  std::size_t inicio = 0;
  for (;;) {
    const std::size_t fim = texto.find(c, inicio);
    const std::string_view parte = texto.substr(inicio, fim == std::string_view::npos ? fim : fim - inicio);
    if (quantas == N || !PecaIntacta(c, parte)) return false;
    pecas[quantas++] = parte;
    if (fim == std::string_view::npos) return true;
    inicio = fim + 1;
  }
}

// A separator whose plain parts Split gives back as they are: neither a
// blank nor a control byte, which Split treats apart, nor the quote.
bool CortaNoLugar(char c) { return static_cast<unsigned char>(c) > 32 && c != '"'; }

// Cuts `texto` with Split; true, with views of the pieces (kept in `area`
// or in the text), when there are exactly N of them. A text whose parts are
// plain is cut in place, as Split would cut it.
template <std::size_t N>
bool Corta(std::string_view separador, std::string_view texto, Pecas<N>& pecas, AreaFormato& area) {
  const char c = separador.front();
  if (std::size_t quantas = 0;
      !texto.empty() && CortaNoLugar(c) && PartesIntactas(c, texto, pecas, quantas)) {
    return quantas == N;
  }
  Split(separador, texto, area.pedacos);
  if (area.pedacos.size() != N) return false;
  for (std::size_t i = 0; i < N; ++i) pecas[i] = area.pedacos[i];
  return true;
}

// The parts of a value at fixed positions, as Split cuts them once joined
// with bars: the parts themselves when they are plain; otherwise the joined
// text is cut (in `area`, whose work text must not hold the parts).
template <std::size_t N>
bool CortaPorPosicao(const Pecas<N>& trechos, Pecas<N>& pecas, AreaFormato& area) {
  bool simples = true;
  for (const std::string_view trecho : trechos) simples = simples && PecaIntacta(kSeparadorPosicoes[0], trecho);
  if (simples) {
    pecas = trechos;
    return true;
  }
  std::string& juntos = area.numero;
  juntos.clear();
  for (std::size_t i = 0; i < N; ++i) {
    if (i > 0) juntos += kSeparadorPosicoes;
    juntos += trechos[i];
  }
  return Corta(kSeparadorPosicoes, juntos, pecas, area);
}

// Index (from 0) of the part that the letter's position in `ordem` names.
std::size_t IndiceDaLetra(const std::string& ordem, char letra, std::size_t quantidadePartes) {
  const std::size_t posicao = ordem.find(letra);
  if (posicao == std::string::npos) {
    throw FalhaFormato("A ordem '" + ordem + "' do formato n\xE3o tem a letra '" + letra + "'.");
  }
  if (posicao >= quantidadePartes) {
    throw FalhaFormato("A letra '" + std::string(1, letra) + "' da ordem '" + ordem +
                       "' n\xE3o corresponde a uma parte do valor.");
  }
  return posicao;
}

// Appends a part of a date or time read as a whole number and printed with
// at least two digits: "5" -> "05", "0021" -> "21", "2021" -> "2021".
void AnexaDoisDigitos(std::string& destino, std::string_view parte) {
  // Plain digits, the usual part, are the number's own digits.
  if (const std::optional<std::string_view> digitos = DigitosSemZeros(parte, 9)) {
    if (digitos->size() == 1) destino += '0';
    destino.append(*digitos);
    return;
  }
  const std::optional<std::int32_t> numero = LeInteiro(parte);
  if (!numero) throw FalhaFormato("'" + std::string(parte) + "' n\xE3o \xE9 um n\xFAmero inteiro v\xE1lido.");
  AnexaZerosInteiro(destino, *numero, 2);
}

// Each rule below leaves the rewritten value in `area.saida` and returns
// true, or returns false when the value stays as it is.
bool AplicaData(const std::string& valor, const Partes& partes, AreaFormato& area) {
  std::string& w = area.trabalho;
  RemoveBrancos(valor, w);
  if (partes.Sinalizado(5)) RemoveChrEspeciaisNoLugar(w);

  const std::string& ordem = partes.Parte(1);
  Pecas<3> pecas;
  bool cortado = false;
  if (partes.Parte(2) == "S") {
    cortado = Corta(partes.Separador(3), w, pecas, area);
  } else {
    // Without separators the parts lie at fixed positions.
    std::size_t tamanhos[3] = {2, 2, 2};
    if (partes.Parte(4) != "2") {
      switch (ordem.find('A')) {
        case 0: tamanhos[0] = 4; break;
        case 1: tamanhos[1] = 4; break;
        case 2: tamanhos[2] = 4; break;
        default: tamanhos[0] = 0; break;  // no year position: W stays as it is
      }
    }
    if (tamanhos[0] != 0) {
      cortado = CortaPorPosicao<3>({Trecho(w, 0, tamanhos[0]), Trecho(w, tamanhos[0], tamanhos[1]),
                                    Trecho(w, tamanhos[0] + tamanhos[1], tamanhos[2])},
                                   pecas, area);
    } else {
      cortado = Corta(kSeparadorPosicoes, w, pecas, area);
    }
  }
  if (!cortado) return false;
  std::string& saida = area.saida;
  saida.clear();
  AnexaDoisDigitos(saida, pecas[IndiceDaLetra(ordem, 'D', 3)]);
  saida += '/';
  AnexaDoisDigitos(saida, pecas[IndiceDaLetra(ordem, 'M', 3)]);
  saida += '/';
  AnexaDoisDigitos(saida, pecas[IndiceDaLetra(ordem, 'A', 3)]);
  return true;
}

bool AplicaHora(const std::string& valor, const Partes& partes, AreaFormato& area) {
  std::string& w = area.trabalho;
  RemoveBrancos(valor, w);
  if (partes.Sinalizado(5)) RemoveChrEspeciaisNoLugar(w);

  Pecas<3> pecas;
  bool cortado = false;
  if (partes.Parte(3) == "S") {
    const std::string& separador = partes.Separador(4);
    if (partes.Parte(1) == "N") {
      w += separador;
      w += "00";
    }
    cortado = Corta(separador, w, pecas, area);
  } else {
    const std::string_view segundos = partes.Parte(1) == "S" ? Trecho(w, 4, 2) : std::string_view("00");
    cortado = CortaPorPosicao<3>({Trecho(w, 0, 2), Trecho(w, 2, 2), segundos}, pecas, area);
  }
  if (!cortado) return false;
  const std::string& ordem = partes.Parte(2);
  std::string& saida = area.saida;
  saida.clear();
  AnexaDoisDigitos(saida, pecas[IndiceDaLetra(ordem, 'H', 3)]);
  saida += ':';
  AnexaDoisDigitos(saida, pecas[IndiceDaLetra(ordem, 'M', 3)]);
  saida += ':';
  // Without an "S" in the order the seconds are the third part.
  const std::size_t indiceSegundo = ordem.find('S') == std::string::npos ? 2 : IndiceDaLetra(ordem, 'S', 3);
  AnexaDoisDigitos(saida, pecas[indiceSegundo]);
  return true;
}

// `casas` is the third piece read as a number, when it is one.
// `numero` becomes the two parts joined by the decimal comma.
void JuntaPartes(std::string_view inteiro, std::string_view fracao, std::string& numero) {
  numero.resize(inteiro.size() + 1 + fracao.size());
  char* junta = numero.data();
  if (!inteiro.empty()) std::memcpy(junta, inteiro.data(), inteiro.size());
  junta[inteiro.size()] = kSeparadorDecimal;
  if (!fracao.empty()) std::memcpy(junta + inteiro.size() + 1, fracao.data(), fracao.size());
}

// Prints `numero` with two decimals when it is its own rounding
// (DigitosProprios); false otherwise.
bool FormataSeProprio(const std::string& numero, std::string& saida) {
  DigitosDecimais digitos;
  if (!DigitosProprios(numero, 2, digitos)) return false;
  FormataDuasCasas(digitos, saida);
  return true;
}

// `numero` becomes `texto` with the decimal comma in place of its only
// `separador`; false when the separator is not one byte that Corta cuts at
// in place, or is not in the text exactly once.
bool VirgulaNoSeparador(std::string_view texto, std::string_view separador, std::string& numero) {
  if (separador.size() != 1) return false;
  const char c = separador.front();
  if (!CortaNoLugar(c)) return false;
  const std::size_t posicao = texto.find(c);
  if (posicao == std::string_view::npos || texto.find(c, posicao + 1) != std::string_view::npos) return false;
  numero.assign(texto);
  numero[posicao] = kSeparadorDecimal;
  return true;
}

// A plain number, the usual value, is tried first as the two parts joined:
// when it is its own rounding, its parts were plain digits, which cutting
// gives back as they are, so the long way would join the same text.
bool AplicaDecimal(const std::string& valor, const Partes& partes, std::optional<std::int32_t> casas,
                   AreaFormato& area) {
  std::string_view w = valor;
  if (partes.Sinalizado(4)) {
    area.trabalho = valor;
    RemoveChrEspeciaisNoLugar(area.trabalho);
    w = area.trabalho;
  }

  std::string& numero = area.numero;
  Pecas<2> pecas;
  bool cortado = false;
  if (partes.Parte(1) == "S") {
    const std::string& separador = partes.Separador(2);
    if (VirgulaNoSeparador(w, separador, numero) && FormataSeProprio(numero, area.saida)) return true;
    cortado = Corta(separador, w, pecas, area);
  } else {
    const std::string& textoCasas = partes.Parte(3);
    if (!casas || *casas < 0) {
      throw FalhaFormato("O n\xFAmero de casas decimais '" + textoCasas + "' n\xE3o \xE9 v\xE1lido.");
    }
    const auto n = static_cast<std::size_t>(*casas);
    const std::size_t corte = w.size() > n ? w.size() - n : 0;
    const Pecas<2> trechos = {Trecho(w, 0, corte), Trecho(w, corte, std::string_view::npos)};
    JuntaPartes(trechos[0], trechos[1], numero);
    if (FormataSeProprio(numero, area.saida)) return true;
    cortado = CortaPorPosicao<2>(trechos, pecas, area);
  }
  if (!cortado) return false;
  // A text that is not a number is read as zero; that is not a failure.
  // The pieces lie in the value, the work text or the pieces, never in `numero`.
  JuntaPartes(pecas[0], pecas[1], numero);
  // A plain number keeps its written digits; LeReal reads the rest (blanks
  // at the ends, an exponent).
  if (FormataSeProprio(numero, area.saida)) {
    // printed from its own digits
  } else if (ArredondaDecimal(numero, 2, area.arredondado)) {
    FormataDuasCasas(area.arredondado, area.saida);
  } else {
    area.saida = FormataDuasCasas(LeReal(numero).value_or(0.0));
  }
  return true;
}

}  // namespace

RegraFormato RegraDoTipo(std::string_view tipo) {
  const std::string maiusculo = Maiusculas(TrimDireita(tipo));
  if (maiusculo.find("TEXTO") != std::string::npos) return RegraFormato::Texto;
  if (maiusculo == "DATA") return RegraFormato::Data;
  if (maiusculo == "HORA") return RegraFormato::Hora;
  if (maiusculo.find("DECIMAL") != std::string::npos) return RegraFormato::Decimal;
  return RegraFormato::Nenhuma;
}

RegraFormato EditorDoTipo(std::string_view tipo) {
  const auto contem = [tipo](std::string_view parte) { return tipo.find(parte) != std::string_view::npos; };
  if (contem("Decimal")) return RegraFormato::Decimal;
  if (contem("Data")) return RegraFormato::Data;
  if (contem("Hora")) return RegraFormato::Hora;
  if (contem("Texto")) return RegraFormato::Texto;
  return RegraFormato::Nenhuma;
}

FormatoCompilado::FormatoCompilado(std::string_view tipo, std::string_view formato)
    : regra_(RegraDoTipo(tipo)), formato_(Trim(formato)) {
  if (regra_ != RegraFormato::Nenhuma && regra_ != RegraFormato::Texto && !formato_.empty()) {
    partes_ = Split(kSeparadorPosicoes, formato_);
    if (regra_ == RegraFormato::Decimal && partes_.size() >= 3) casas_ = LeInteiro(partes_[2]);
  }
}

void FormatoCompilado::Aplica(std::string& valor, const AvisoFormato& aviso) const {
  if (Vazio()) return;
  if (regra_ == RegraFormato::Texto) {
    if (formato_ == "S") RemoveChrEspeciaisNoLugar(valor);
    TrimNoLugar(valor);
    return;
  }

  const Partes partes(formato_, partes_);
  try {
    bool reescrito = false;
    switch (regra_) {
      case RegraFormato::Data: reescrito = AplicaData(valor, partes, area_); break;
      case RegraFormato::Hora: reescrito = AplicaHora(valor, partes, area_); break;
      case RegraFormato::Decimal: reescrito = AplicaDecimal(valor, partes, casas_, area_); break;
      default: break;
    }
    if (reescrito) valor.assign(area_.saida);
  } catch (const FalhaFormato& falha) {
    if (aviso) aviso(std::string(kPrefixoAvisoFormato) + falha.what());
  }
}

void AplicaFormato(std::string& valor, std::string_view tipo, std::string_view formato,
                   const AvisoFormato& aviso) {
  FormatoCompilado(tipo, formato).Aplica(valor, aviso);
}

}  // namespace trelmo
