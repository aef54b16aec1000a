/*
 * Ties each catalogue text field to one rule kind through a table built at compile time. A value
 * is then checked against the vertical-bar list that the rule, the output type and the document's
 * ramo select. PertenceALista upper-cases the value in ASCII and searches for it as a substring of
 * the list text. RegraTextoLeRamo tells callers which rules depend on the ramo, so any result kept
 * for those fields has to be tied to the ramo it was checked under.
 */
#include "engine/regras_texto.h"

#include <array>

namespace trelmo {
namespace {

// What each text field of the catalogue is checked against.
enum class RegraTexto : unsigned char {
  // Nenhuma is the zero value, so every slot missing from kCamposComRegra ends up with no rule
  // when the table is value-initialised.
  Nenhuma, SimNao, RestritoRamo52, MercadoriaNova, UF, PcOrigem, PcDestino, Movimento, Transporte, Viagem
};

struct CampoComRegra {
  std::string_view nome;
  RegraTexto regra;
};

constexpr std::array<CampoComRegra, 17> kCamposComRegra = {{
    {"mvtmp_urbano", RegraTexto::SimNao},
    {"mvtmp_proprio", RegraTexto::SimNao},
    {"mvtmp_veic_mp", RegraTexto::SimNao},
    {"mvtmp_taxarcfdc", RegraTexto::SimNao},
    {"mvtmp_rastreado", RegraTexto::SimNao},
    {"mvtmp_escolta", RegraTexto::SimNao},
    {"mvtmp_ocd", RegraTexto::RestritoRamo52},
    {"mvtmp_ic", RegraTexto::RestritoRamo52},
    {"mvtmp_ri", RegraTexto::RestritoRamo52},
    {"mvtmp_merc_nova", RegraTexto::MercadoriaNova},
    {"mvtmp_origem", RegraTexto::UF},
    {"mvtmp_destino", RegraTexto::UF},
    {"mvtmp_pc_origem", RegraTexto::PcOrigem},
    {"mvtmp_pc_destino", RegraTexto::PcDestino},
    {"mvtmp_tipo_mov", RegraTexto::Movimento},
    {"mvtmp_pc_tipo_transp", RegraTexto::Transporte},
    {"mvtmp_pc_tipo_viagem", RegraTexto::Viagem},
}};

// The rule of every slot, made once when the program is compiled.
constexpr std::array<RegraTexto, kCamposRegistro.size()> RegrasPorSlot() {
  std::array<RegraTexto, kCamposRegistro.size()> regras{};
  for (const CampoComRegra& campo : kCamposComRegra) {
    // SlotDoCampo runs at compile time here, so each listed name is resolved to its slot when the
    // program is built.
    regras[static_cast<std::size_t>(SlotDoCampo(campo.nome))] = campo.regra;
  }
  return regras;
}

constexpr std::array<RegraTexto, kCamposRegistro.size()> kRegraDoSlot = RegrasPorSlot();

RegraTexto RegraDoCampo(const CampoRegistro& campo) {
  // A field outside the catalogue has no slot and therefore no rule.
  if (campo.Slot() == kSemSlot) return RegraTexto::Nenhuma;
  return kRegraDoSlot[static_cast<std::size_t>(campo.Slot())];
}

ProblemaTexto Confere(std::string_view lista, std::string_view valor, ProblemaTexto problema) {
  // Confere only turns membership into either Nenhum or the given problem; the caller picks the
  // list and the message.
  return PertenceALista(lista, valor) ? ProblemaTexto::Nenhum : problema;
}

}  // namespace

std::string MaiusculasAscii(std::string_view texto) {
  std::string resultado(texto);
  PoeEmMaiusculasAscii(resultado);
  return resultado;
}

void PoeEmMaiusculasAscii(std::string& texto) {
  for (char& c : texto) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
}

bool PertenceALista(std::string_view lista, std::string_view valor) {
  // A value longer than the list cannot be in it; a shorter one is
  // upper-cased in place on the stack.
  if (valor.size() > lista.size()) return false;
  // Values of up to 128 characters are upper-cased into this stack buffer; longer ones go through
  // a heap string.
  char maiusculo[128];
  if (valor.size() > sizeof maiusculo) return lista.find(MaiusculasAscii(valor)) != std::string_view::npos;
  for (std::size_t i = 0; i < valor.size(); ++i) {
    const char c = valor[i];
    maiusculo[i] = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  }
  // This is a plain substring search, so the bars are not required around the value: "rs" becomes
  // "RS" and is found in kListaUF.
  return lista.find(std::string_view(maiusculo, valor.size())) != std::string_view::npos;
}

bool RegraTextoLeRamo(const CampoRegistro& campo) {
  switch (RegraDoCampo(campo)) {
    case RegraTexto::RestritoRamo52:
    case RegraTexto::MercadoriaNova:
    case RegraTexto::UF:
    case RegraTexto::PcOrigem:
    case RegraTexto::PcDestino:
      return true;
    default:
      return false;
  }
}

ProblemaTexto AplicaRegrasTexto(const CampoRegistro& campo, std::string& valor, TipoSaida saida,
                                std::string_view ramoAtual) {
  // The XmlOutrosDocs output changes the lists used for ramo 32 documents, both for the states and
  // for the destination point.
  const bool xml = saida == TipoSaida::XmlOutrosDocs;
  const bool ramo32 = ramoAtual == "32";

  switch (RegraDoCampo(campo)) {
    case RegraTexto::Nenhuma: break;
    case RegraTexto::SimNao: return Confere(kListaSN, valor, ProblemaTexto::ForaDaFaixa);
    case RegraTexto::RestritoRamo52:
      // For ramo 52 only "N" passes and a failure gets the ramo 52 message; any other ramo accepts
      // "S" or "N".
      if (ramoAtual == "52") return Confere(kListaN, valor, ProblemaTexto::ForaDaFaixaRamo52);
      return Confere(kListaSN, valor, ProblemaTexto::ForaDaFaixa);
    case RegraTexto::MercadoriaNova:
      if (ramoAtual == "21") return Confere(kListaSN, valor, ProblemaTexto::ForaDaFaixa);
      // Outside ramo 21 only "S" passes.
      return Confere(kListaS, valor, ProblemaTexto::ForaDaFaixaExcetoRamo21);
    // Only the XML output of a ramo 32 document also accepts "EX".
    case RegraTexto::UF: return Confere(xml && ramo32 ? kListaUFComEX : kListaUF, valor, ProblemaTexto::ForaDaFaixa);
    case RegraTexto::PcOrigem:
      if (!xml && ramo32) {
        // The received value is overwritten and no problem is reported, whatever it held.
        valor = "VI";
        return ProblemaTexto::Nenhum;
      }
      return Confere(kListaUF, valor, ProblemaTexto::ForaDaFaixa);
    case RegraTexto::PcDestino:
      // For ramo 32 the XML output accepts any destination unchecked, while the standard layout
      // checks the country list.
      if (ramo32) return xml ? ProblemaTexto::Nenhum : Confere(kListaPaises, valor, ProblemaTexto::ForaDaFaixaRamo32);
      return Confere(kListaUF, valor, ProblemaTexto::ForaDaFaixa);
    case RegraTexto::Movimento: return Confere(kListaMovimento, valor, ProblemaTexto::ForaDaFaixa);
    case RegraTexto::Transporte: return Confere(kListaTransporte, valor, ProblemaTexto::ForaDaFaixa);
    case RegraTexto::Viagem: return Confere(kListaViagem, valor, ProblemaTexto::ForaDaFaixa);
  }
  return ProblemaTexto::Nenhum;
}

}  // namespace trelmo
