#include "engine/regras_texto.h"

#include <array>

namespace trelmo {
namespace {

constexpr std::array<std::string_view, 6> kCamposSimNao = {
    "mvtmp_urbano", "mvtmp_proprio", "mvtmp_veic_mp", "mvtmp_taxarcfdc", "mvtmp_rastreado", "mvtmp_escolta",
};
constexpr std::array<std::string_view, 3> kCamposRestritosRamo52 = {"mvtmp_ocd", "mvtmp_ic", "mvtmp_ri"};
constexpr std::array<std::string_view, 2> kCamposUF = {"mvtmp_origem", "mvtmp_destino"};

template <std::size_t N>
bool Contem(const std::array<std::string_view, N>& campos, std::string_view campo) {
  for (const std::string_view nome : campos) {
    if (nome == campo) return true;
  }
  return false;
}

ProblemaTexto Confere(std::string_view lista, std::string_view valor, ProblemaTexto problema) {
  return PertenceALista(lista, valor) ? ProblemaTexto::Nenhum : problema;
}

}  // namespace

std::string MaiusculasAscii(std::string_view texto) {
  std::string resultado(texto);
  for (char& c : resultado) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return resultado;
}

bool PertenceALista(std::string_view lista, std::string_view valor) {
  return lista.find(MaiusculasAscii(valor)) != std::string_view::npos;
}

ProblemaTexto AplicaRegrasTexto(std::string_view campo, std::string& valor, TipoSaida saida,
                                std::string_view ramoAtual) {
  const bool xml = saida == TipoSaida::XmlOutrosDocs;
  const bool ramo32 = ramoAtual == "32";

  if (Contem(kCamposSimNao, campo)) return Confere(kListaSN, valor, ProblemaTexto::ForaDaFaixa);
  if (Contem(kCamposRestritosRamo52, campo)) {
    if (ramoAtual == "52") return Confere(kListaN, valor, ProblemaTexto::ForaDaFaixaRamo52);
    return Confere(kListaSN, valor, ProblemaTexto::ForaDaFaixa);
  }
  if (campo == "mvtmp_merc_nova") {
    if (ramoAtual == "21") return Confere(kListaSN, valor, ProblemaTexto::ForaDaFaixa);
    return Confere(kListaS, valor, ProblemaTexto::ForaDaFaixaExcetoRamo21);
  }
  if (Contem(kCamposUF, campo)) {
    return Confere(xml && ramo32 ? kListaUFComEX : kListaUF, valor, ProblemaTexto::ForaDaFaixa);
  }
  if (campo == "mvtmp_pc_origem") {
    if (!xml && ramo32) {
      valor = "VI";
      return ProblemaTexto::Nenhum;
    }
    return Confere(kListaUF, valor, ProblemaTexto::ForaDaFaixa);
  }
  if (campo == "mvtmp_pc_destino") {
    if (ramo32) return xml ? ProblemaTexto::Nenhum : Confere(kListaPaises, valor, ProblemaTexto::ForaDaFaixaRamo32);
    return Confere(kListaUF, valor, ProblemaTexto::ForaDaFaixa);
  }
  if (campo == "mvtmp_tipo_mov") return Confere(kListaMovimento, valor, ProblemaTexto::ForaDaFaixa);
  if (campo == "mvtmp_pc_tipo_transp") return Confere(kListaTransporte, valor, ProblemaTexto::ForaDaFaixa);
  if (campo == "mvtmp_pc_tipo_viagem") return Confere(kListaViagem, valor, ProblemaTexto::ForaDaFaixa);
  return ProblemaTexto::Nenhum;
}

}  // namespace trelmo
