/*
 * Converts the stored format texts of text, date, time and amount fields to the state the editor
 * shows and back, and checks an edited state before it is saved. Each Decodifica reads
 * "|"-separated pieces by position through PecasFormato. It feeds the order letters through the
 * same EscolheOrdem functions the user's choices go through, so a loaded state obeys the same
 * dependencies: a changed first part clears the later ones, and the last part is derived from the
 * first two. Each Codifica writes the pieces back in the same positions, and each Verifica returns
 * the first field that blocks saving.
 */
#include "rules/editor_formato.h"

#include <algorithm>

#include "text/split.h"
#include "text/texto.h"

namespace trelmo {
namespace {

// Only exactly "S" marks a box; "s" or "Sim" read as unmarked.
constexpr std::string_view kSim = "S";
constexpr std::string_view kNao = "N";
constexpr std::string_view kSeparadorPecas = "|";

std::string_view Sinal(bool marcado) { return marcado ? kSim : kNao; }

// The pieces of a format, each trimmed; none for a blank text.
class PecasFormato {
 public:
  // A blank format gives no pieces, so Vazio tells "no format" apart from a format whose pieces
  // are empty.
  explicit PecasFormato(std::string_view formato) {
    const std::string_view recorte = RecorteSemBrancos(formato);
    if (recorte.empty()) return;
    pecas_ = Split(kSeparadorPecas, recorte);
    for (std::string& peca : pecas_) TrimNoLugar(peca);
  }

  bool Vazio() const { return pecas_.empty(); }
  // Piece `numero` (from 1); empty when the format lacks it.
  std::string_view Peca(std::size_t numero) const {
    // A missing piece reads as empty, so a short format such as "DMA|S" decodes with defaults for
    // the rest.
    return numero <= pecas_.size() ? std::string_view(pecas_[numero - 1]) : std::string_view();
  }
  bool Sinalizado(std::size_t numero) const { return Peca(numero) == kSim; }

 private:
  std::vector<std::string> pecas_;
};

bool Contem(const std::vector<std::string>& itens, std::string_view item) {
  return std::find(itens.begin(), itens.end(), item) != itens.end();
}

// The item of `itens` whose initial is the letter at `posicao` of `ordem`;
// empty when `ordem` is shorter or no item starts with that letter.
std::string ParteDaLetra(const std::vector<std::string>& itens, std::string_view ordem, std::size_t posicao) {
  if (posicao >= ordem.size()) return {};
  for (const std::string& item : itens) {
    if (item.front() == ordem[posicao]) return item;
  }
  return {};
}

// `itens` without `escolhidos` (the empty text excluded nothing), in order.
std::vector<std::string> Restantes(const std::vector<std::string>& itens,
                                   std::initializer_list<std::string_view> escolhidos) {
  // Keeps the order of itens, so the remaining parts are offered as listed.
  std::vector<std::string> restantes;
  for (const std::string& item : itens) {
    if (std::find(escolhidos.begin(), escolhidos.end(), item) == escolhidos.end()) restantes.push_back(item);
  }
  return restantes;
}

// The part a complete pair of choices leaves, when exactly one is left.
std::string Terceira(const std::vector<std::string>& itens, std::string_view ordem1, std::string_view ordem2) {
  // Example: Dia and Ano leave Mês; an empty choice leaves the third part empty too.
  if (ordem1.empty() || ordem2.empty()) return {};
  const std::vector<std::string> restantes = Restantes(itens, {ordem1, ordem2});
  return restantes.size() == 1 ? restantes.front() : std::string();
}

// A single byte, the part's initial, as the order pieces store it.
std::string Inicial(std::string_view parte) { return parte.empty() ? std::string() : std::string(1, parte.front()); }

// A separator piece as the one-character field shows it: upper case, and
// empty when the piece is not one character the field takes.
std::string SeparadorDecodificado(std::string_view peca) {
  // Letters are shown upper-cased, so a stored "x" shows as "X"; a piece of two characters shows
  // as empty.
  if (peca.size() != 1 || !SeparadorAceito(peca.front())) return {};
  return Maiusculas(peca);
}

// A separator that can be saved: one character the field takes, blanks around ignored.
bool SeparadorValido(std::string_view separador) {
  // Unlike decoding, saving ignores blanks around the one character typed.
  const std::string_view recorte = RecorteSemBrancos(separador);
  return recorte.size() == 1 && SeparadorAceito(recorte.front());
}

bool QtdDecimaisValida(std::string_view quantidade) {
  const std::string_view recorte = RecorteSemBrancos(quantidade);
  return recorte.size() == 1 && QtdDecimaisAceita(recorte.front());
}

// Exact "2" or "4", with no trimming.
bool QtdAnoValida(std::string_view quantidade) { return quantidade == "2" || quantidade == "4"; }

// ordem3 is not checked because the EscolheOrdem2 functions derive it.
std::optional<FalhaFormatoEditado> VerificaOrdem(std::string_view ordem1, std::string_view ordem2) {
  if (ordem1.empty()) return FalhaFormatoEditado{CampoFormato::Ordem1, std::string(kMsgSelecioneItem)};
  if (ordem2.empty()) return FalhaFormatoEditado{CampoFormato::Ordem2, std::string(kMsgSelecioneItem)};
  return std::nullopt;
}

}  // namespace

// ---- Single characters ----------------------------------------------------

bool SeparadorAceito(char caractere) {
  const auto c = static_cast<unsigned char>(caractere);
  // Rejects blanks and control bytes (32 and below), digits, the piece separator "|" and the
  // quote. The unsigned cast lets bytes above 127 through.
  return c > 32 && !(c >= '0' && c <= '9') && c != '|' && c != '"';
}

bool QtdDecimaisAceita(char caractere) { return caractere >= '0' && caractere <= '9'; }

// ---- Text -----------------------------------------------------------------

EstadoFormatoTexto DecodificaFormatoTexto(std::string_view formato) {
  // Marked only when the trimmed text is exactly "S"; encoding writes "S" or the empty text, never
  // "N".
  return {RecorteSemBrancos(formato) == kSim};
}

std::string CodificaFormatoTexto(const EstadoFormatoTexto& estado) {
  return estado.retirarEspeciais ? std::string(kSim) : std::string();
}

// ---- Dates ----------------------------------------------------------------

const std::vector<std::string>& PartesData() {
  // Built once and returned by reference for the rest of the program.
  static const std::vector<std::string> partes = {"Dia", "M\xEAs", "Ano"};
  return partes;
}

std::vector<std::string> ItensOrdem2Data(std::string_view ordem1) {
  // Empty until ordem1 is a known part, so the second choice waits for the first.
  if (!Contem(PartesData(), ordem1)) return {};
  return Restantes(PartesData(), {ordem1});
}

void EscolheOrdem1(EstadoFormatoData& estado, std::string_view parte) {
  const std::string_view escolhida = Contem(PartesData(), parte) ? parte : std::string_view();
  // Choosing the same part again keeps the later choices; a change clears them because they depend
  // on it. An unknown part counts as no choice.
  if (escolhida == estado.ordem1) return;
  estado.ordem1 = std::string(escolhida);
  estado.ordem2.clear();
  estado.ordem3.clear();
}

void EscolheOrdem2(EstadoFormatoData& estado, std::string_view parte) {
  // A part not offered after ordem1 clears ordem2, and with it the derived ordem3.
  estado.ordem2 = Contem(ItensOrdem2Data(estado.ordem1), parte) ? std::string(parte) : std::string();
  estado.ordem3 = Terceira(PartesData(), estado.ordem1, estado.ordem2);
}

void MarcaSeparador(EstadoFormatoData& estado, bool marcado) {
  estado.possuiSeparador = marcado;
  if (marcado) {
    estado.qtdAno.clear();
  } else {
    estado.separador.clear();
  }
}

EstadoFormatoData DecodificaFormatoData(std::string_view formato) {
  EstadoFormatoData estado;
  const PecasFormato pecas(formato);
  if (!pecas.Vazio()) {
    const std::string_view ordem = pecas.Peca(1);
    // EscolheOrdem1 must come first because the second letter is checked against what ordem1
    // leaves. The third letter is never read, since ordem3 is derived, so "DAM" and "DAX" both end
    // with Mês third.
    EscolheOrdem1(estado, ParteDaLetra(PartesData(), ordem, 0));
    EscolheOrdem2(estado, ParteDaLetra(PartesData(), ordem, 1));
    estado.possuiSeparador = pecas.Sinalizado(2);
    estado.separador = SeparadorDecodificado(pecas.Peca(3));
    // Kept only when "2" or "4"; MarcaSeparador below clears it again when the separator box is
    // marked.
    if (QtdAnoValida(pecas.Peca(4))) estado.qtdAno = std::string(pecas.Peca(4));
    estado.retirarEspeciais = pecas.Sinalizado(5);
  }
  // The separator box decides which of the separator and the year digits counts.
  MarcaSeparador(estado, estado.possuiSeparador);
  return estado;
}

std::string CodificaFormatoData(const EstadoFormatoData& estado) {
  // Example: Dia, Mês and Ano with separator "/" and no year count give "DMA|S|/||N".
  std::string formato = Inicial(estado.ordem1) + Inicial(estado.ordem2) + Inicial(estado.ordem3);
  formato.append(kSeparadorPecas).append(Sinal(estado.possuiSeparador));
  formato.append(kSeparadorPecas).append(estado.separador);
  formato.append(kSeparadorPecas).append(estado.qtdAno);
  formato.append(kSeparadorPecas).append(Sinal(estado.retirarEspeciais));
  return formato;
}

std::optional<FalhaFormatoEditado> VerificaFormatoData(const EstadoFormatoData& estado) {
  if (auto falha = VerificaOrdem(estado.ordem1, estado.ordem2)) return falha;
  // The box decides which value is checked: the separator when it is marked, the year digits
  // otherwise.
  if (estado.possuiSeparador && !SeparadorValido(estado.separador)) {
    return FalhaFormatoEditado{CampoFormato::Separador, std::string(kMsgDigiteSeparador)};
  }
  if (!estado.possuiSeparador && !QtdAnoValida(estado.qtdAno)) {
    return FalhaFormatoEditado{CampoFormato::QtdAno, std::string(kMsgSelecioneQuantidade)};
  }
  return std::nullopt;
}

// ---- Times ----------------------------------------------------------------

std::vector<std::string> PartesHora(bool possuiSegundos) {
  // Without seconds only two parts exist, so once ordem1 is chosen just one is left for ordem2.
  if (possuiSegundos) return {"Hora", "Minuto", "Segundo"};
  return {"Hora", "Minuto"};
}

std::vector<std::string> ItensOrdem2Hora(bool possuiSegundos, std::string_view ordem1) {
  const std::vector<std::string> partes = PartesHora(possuiSegundos);
  if (!Contem(partes, ordem1)) return {};
  return Restantes(partes, {ordem1});
}

void EscolheOrdem2(EstadoFormatoHora& estado, std::string_view parte) {
  const std::vector<std::string> itens = ItensOrdem2Hora(estado.possuiSegundos, estado.ordem1);
  // With a single item there is nothing to choose: it is the one.
  if (itens.size() == 1) {
    estado.ordem2 = itens.front();
  } else {
    estado.ordem2 = Contem(itens, parte) ? std::string(parte) : std::string();
  }
  // Without seconds there is no third part to derive.
  estado.ordem3 = estado.possuiSegundos ? Terceira(PartesHora(true), estado.ordem1, estado.ordem2) : std::string();
}

void EscolheOrdem1(EstadoFormatoHora& estado, std::string_view parte) {
  // A part outside the current list, such as Segundo without seconds, counts as no choice.
  const std::string_view escolhida = Contem(PartesHora(estado.possuiSegundos), parte) ? parte : std::string_view();
  if (escolhida == estado.ordem1) return;
  estado.ordem1 = std::string(escolhida);
  estado.ordem2.clear();
  estado.ordem3.clear();
  // With two parts this fills ordem2 at once; with three it leaves ordem2 empty.
  EscolheOrdem2(estado, {});
}

void MarcaSegundos(EstadoFormatoHora& estado, bool marcado) {
  // Replays the earlier choices against the new part list and keeps those still offered. Turning
  // seconds on with Hora, Minuto keeps both and derives Segundo; turning seconds off with Segundo
  // first clears the whole order.
  const std::string anterior1 = estado.ordem1;
  const std::string anterior2 = estado.ordem2;
  estado.possuiSegundos = marcado;
  estado.ordem1.clear();
  estado.ordem2.clear();
  estado.ordem3.clear();
  EscolheOrdem1(estado, anterior1);
  EscolheOrdem2(estado, anterior2);
}

void MarcaSeparador(EstadoFormatoHora& estado, bool marcado) {
  estado.possuiSeparador = marcado;
  // Times have no digit count, so only the separator is cleared.
  if (!marcado) estado.separador.clear();
}

EstadoFormatoHora DecodificaFormatoHora(std::string_view formato) {
  EstadoFormatoHora estado;
  const PecasFormato pecas(formato);
  if (!pecas.Vazio()) {
    // The seconds flag goes first because it decides which parts the order may hold.
    MarcaSegundos(estado, pecas.Sinalizado(1));
    const std::string_view ordem = pecas.Peca(2);
    // Letters are resolved against all three parts, and EscolheOrdem1 then drops Segundo when
    // seconds are off.
    EscolheOrdem1(estado, ParteDaLetra(PartesHora(true), ordem, 0));
    EscolheOrdem2(estado, ParteDaLetra(PartesHora(true), ordem, 1));
    estado.possuiSeparador = pecas.Sinalizado(3);
    estado.separador = SeparadorDecodificado(pecas.Peca(4));
    estado.retirarEspeciais = pecas.Sinalizado(5);
  }
  MarcaSeparador(estado, estado.possuiSeparador);
  return estado;
}

std::string CodificaFormatoHora(const EstadoFormatoHora& estado) {
  // Example: no seconds, Hora then Minuto and separator ":" give "N|HM|S|:|N".
  std::string formato(Sinal(estado.possuiSegundos));
  formato.append(kSeparadorPecas).append(Inicial(estado.ordem1) + Inicial(estado.ordem2));
  // The third letter is written only with seconds.
  if (estado.possuiSegundos) formato.append(Inicial(estado.ordem3));
  formato.append(kSeparadorPecas).append(Sinal(estado.possuiSeparador));
  formato.append(kSeparadorPecas).append(estado.separador);
  formato.append(kSeparadorPecas).append(Sinal(estado.retirarEspeciais));
  return formato;
}

std::optional<FalhaFormatoEditado> VerificaFormatoHora(const EstadoFormatoHora& estado) {
  if (auto falha = VerificaOrdem(estado.ordem1, estado.ordem2)) return falha;
  // Only the order and the separator are checked, since times carry no digit count.
  if (estado.possuiSeparador && !SeparadorValido(estado.separador)) {
    return FalhaFormatoEditado{CampoFormato::Separador, std::string(kMsgDigiteSeparador)};
  }
  return std::nullopt;
}

// ---- Amounts --------------------------------------------------------------

void MarcaSeparador(EstadoFormatoDecimal& estado, bool marcado) {
  estado.possuiSeparador = marcado;
  // The separator and the decimals count exclude each other: marking keeps the separator, and
  // unmarking keeps the count.
  if (marcado) {
    estado.qtdDecimais.clear();
  } else {
    estado.separador.clear();
  }
}

EstadoFormatoDecimal DecodificaFormatoDecimal(std::string_view formato) {
  EstadoFormatoDecimal estado;
  const PecasFormato pecas(formato);
  if (!pecas.Vazio()) {
    estado.possuiSeparador = pecas.Sinalizado(1);
    estado.separador = SeparadorDecodificado(pecas.Peca(2));
    // Kept only when it is a single digit.
    if (QtdDecimaisValida(pecas.Peca(3))) estado.qtdDecimais = std::string(pecas.Peca(3));
    estado.retirarEspeciais = pecas.Sinalizado(4);
  }
  MarcaSeparador(estado, estado.possuiSeparador);
  return estado;
}

std::string CodificaFormatoDecimal(const EstadoFormatoDecimal& estado) {
  // Example: no separator and 2 decimals give "N||2|N".
  std::string formato(Sinal(estado.possuiSeparador));
  formato.append(kSeparadorPecas).append(estado.separador);
  formato.append(kSeparadorPecas).append(estado.qtdDecimais);
  formato.append(kSeparadorPecas).append(Sinal(estado.retirarEspeciais));
  return formato;
}

std::optional<FalhaFormatoEditado> VerificaFormatoDecimal(const EstadoFormatoDecimal& estado) {
  // The same rule as for dates, with the decimals count in place of the year digits.
  if (estado.possuiSeparador && !SeparadorValido(estado.separador)) {
    return FalhaFormatoEditado{CampoFormato::Separador, std::string(kMsgDigiteSeparador)};
  }
  if (!estado.possuiSeparador && !QtdDecimaisValida(estado.qtdDecimais)) {
    return FalhaFormatoEditado{CampoFormato::QtdDecimais, std::string(kMsgDigiteQuantidade)};
  }
  return std::nullopt;
}

}  // namespace trelmo
