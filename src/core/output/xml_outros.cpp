/*
 * Turns an XML template into one document per converted record. LeTemplateXml loads the template
 * with CRLF line ends, MontaXmlOutros replaces each bracketed marker from the Substituicoes table
 * with the escaped value its function takes from the record, and GravaArquivoTexto writes the
 * result. The table's functions read fields by name, and some reshape them: the plate gets a dash,
 * CNPJ values are padded, commas become points, and codes are translated. NomeArquivoXml and
 * ProximaSequenciaXml name the documents.
 */
#include "output/xml_outros.h"

#include <array>
#include <fstream>
#include <functional>
#include <stdexcept>

#include "engine/linhas_texto.h"
#include "shell/utilitarios.h"
#include "text/texto.h"
#include "text/windows1252.h"

namespace trelmo {
namespace {

using Valor = std::function<std::string(const RegistroConvertido&)>;

struct Substituicao {
  std::string_view marcador;
  Valor valor;
};

// The lambda keeps the string_view, so the name must outlive the function; every call here passes
// a string literal.
Valor Campo(std::string_view campo) {
  return [campo](const RegistroConvertido& r) { return r.Valor(campo); };
}

std::string TrocaVirgulaPorPonto(std::string texto) {
  for (char& c : texto) {
    if (c == ',') c = '.';
  }
  return texto;
}

Valor ComPonto(std::string_view campo) {
  // Only commas change: "1234,56" becomes "1234.56".
  return [campo](const RegistroConvertido& r) { return TrocaVirgulaPorPonto(r.Valor(campo)); };
}

// Empty when the flag, trimmed, is "N".
Valor SemN(std::string_view campo) {
  return [campo](const RegistroConvertido& r) {
    const std::string& valor = r.Valor(campo);
    // Any value other than "N" is returned untrimmed.
    return Trim(valor) == "N" ? std::string() : valor;
  };
}

// 15 characters: characters 2 to 15; otherwise zeros on the left up to 14,
// cut to the first 14.
std::string Cnpj(const std::string& valor) {
  // A 15-character value loses only its first character; a shorter one is padded, so "123" becomes
  // eleven zeros followed by "123".
  if (valor.size() == 15) return valor.substr(1);
  return CompletaEsquerda(valor, 14, "0");
}

std::string Placa(const std::string& placa) {
  // A plate that already has a dash is kept. Otherwise the dash goes after the third character,
  // followed by at most four more: "ABC1234" gives "ABC-1234".
  if (placa.find('-') != std::string::npos) return placa;
  return placa.substr(0, 3) + "-" + (placa.size() > 3 ? placa.substr(3, 4) : std::string());
}

std::string DataEmbarque(const RegistroConvertido& r) {
  const std::string& data = r.Valor("mvtmp_data_embarque");
  // A blank boarding date falls back to the emission date with no time; "T" and the time are added
  // only when both the date and the time are filled.
  if (EstaEmBranco(data)) return r.Valor("mvtmp_data_emissao");
  const std::string& hora = r.Valor("mvtmp_hora_embarque");
  return EstaEmBranco(hora) ? data : data + "T" + hora;
}

std::string PercursoComplementar(const RegistroConvertido& r) {
  const std::string& tipo = r.Valor("mvtmp_pc_tipo_transp");
  const std::string& origem = r.Valor("mvtmp_pc_origem");
  const std::string& destino = r.Valor("mvtmp_pc_destino");
  // The complementary route is written only when type, origin and destination are all filled, as
  // "type;origin;destination".
  if (EstaEmBranco(tipo) || EstaEmBranco(origem) || EstaEmBranco(destino)) return {};
  return tipo + ";" + origem + ";" + destino;
}

const std::array<Substituicao, 40>& Substituicoes() {
  // Built once, on first use; markers are replaced in this order.
  static const std::array<Substituicao, 40> lista = {{
      {"[TpDoc]", [](const RegistroConvertido& r) { return ConverteTipoDoc(r.Valor("mvtmp_tipo_doc")); }},
      {"[Serie]", Campo("mvtmp_serie")},
      {"[Numero]", Campo("mvtmp_numero")},
      {"[DtEmiss]", Campo("mvtmp_data_emissao")},
      {"[tpTRansp]", Campo("mvtmp_tipo_transp")},
      {"[cdMunIni]", Campo("mvtmp_cd_mun_ini")},
      {"[UfIni]", Campo("mvtmp_origem")},
      {"[cdMunFim]", Campo("mvtmp_cd_mun_fim")},
      {"[UfFim]", Campo("mvtmp_destino")},
      {"[Obs]", Campo("mvtmp_obser")},
      {"[MercEsp]", Campo("mvtmp_tp_mercadoria")},
      {"[PlacaVeic]", [](const RegistroConvertido& r) { return Placa(r.Valor("mvtmp_placa")); }},
      {"[TranpProprio]", Campo("mvtmp_proprio")},
      {"[RgMotorista]", Campo("mvtmp_rg_motorista")},
      {"[CpfMotorista]", Campo("mvtmp_cpf_motorista")},
      {"[CodMotorista]", Campo("mvtmp_cod_liber_mot")},
      {"[txRCFDC]", Campo("mvtmp_taxarcfdc")},
      {"[MercNova]", Campo("mvtmp_merc_nova")},
      {"[dtEmb]", DataEmbarque},
      {"[Escolta]", Campo("mvtmp_escolta")},
      {"[Rastreado]", Campo("mvtmp_rastreado")},
      {"[OCD]", SemN("mvtmp_ocd")},
      {"[IC]", SemN("mvtmp_ic")},
      {"[RI]", SemN("mvtmp_ri")},
      {"[MeiosProprios]",
       [](const RegistroConvertido& r) {
         const std::string& proprio = r.Valor("mvtmp_proprio");
         // A blank own-means flag is written as "N".
         return EstaEmBranco(proprio) ? std::string("N") : proprio;
       }},
      {"[Ramo]", [](const RegistroConvertido& r) { return ConverteRamo(r.Valor("mvtmp_ramo")); }},
      {"[PercCompl]", PercursoComplementar},
      {"[UFFONTEIRA]", Campo("mvtmp_uf_front")},
      {"[ValorContainer]", ComPonto("mvtmp_vl_container")},
      {"[ValorAcessorio]", ComPonto("mvtmp_vl_acessorios")},
      {"[ValorAvarias]", ComPonto("mvtmp_avarias")},
      {"[ValorDespesas]", ComPonto("mvtmp_despesas")},
      {"[Impostos]", ComPonto("mvtmp_impostos")},
      {"[Frete]", ComPonto("mvtmp_frete")},
      {"[Filial]", Campo("mvtmp_filial")},
      {"[CnpjEmis]", [](const RegistroConvertido& r) { return Cnpj(r.Valor("mvtmp_codcliente")); }},
      {"[PaisRem]", Campo("mvtmp_cd_pais_rem")},
      {"[PaisDest]", Campo("mvtmp_cd_pais_dest")},
      {"[valorCarga]", ComPonto("mvtmp_valor_merc")},
      {"[RespSeg]", [](const RegistroConvertido& r) { return Cnpj(r.Valor("mvtmp_cnpj_cli_ddr")); }},
  }};
  return lista;
}

void SubstituiTodos(std::string& texto, std::string_view marcador, std::string_view valor) {
  std::size_t posicao = texto.find(marcador);
  while (posicao != std::string::npos) {
    texto.replace(posicao, marcador.size(), valor);
    // The search resumes after the inserted value, so a value that contains its own marker is not
    // replaced again and the loop ends.
    posicao = texto.find(marcador, posicao + valor.size());
  }
}

}  // namespace

std::string ConverteTipoDoc(std::string_view tipoDoc) {
  // Any other type, an empty one included, gives "95".
  if (tipoDoc == "2") return "99";
  if (tipoDoc == "4") return "97";
  return "95";
}

std::string ConverteRamo(std::string_view ramo) {
  if (ramo == "52") return "RCTAC";
  if (ramo == "54") return "RCTRC";
  if (ramo == "56") return "RCAC";
  if (ramo == "95") return "RCTAMB";
  if (ramo == "96") return "TRAMB";
  // Unknown branch codes give an empty text.
  return {};
}

std::string EscapaXml(std::string_view valor) {
  std::string texto;
  // Only the five predefined XML characters are escaped; every other byte passes through
  // unchanged.
  texto.reserve(valor.size());
  for (const char c : valor) {
    switch (c) {
      case '&': texto += "&amp;"; break;
      case '<': texto += "&lt;"; break;
      case '>': texto += "&gt;"; break;
      case '"': texto += "&quot;"; break;
      case '\'': texto += "&apos;"; break;
      default: texto += c;
    }
  }
  return texto;
}

std::string LeTemplateXml(const std::filesystem::path& arquivo) {
  std::ifstream entrada(arquivo, std::ios::binary);
  if (!entrada) {
    throw std::runtime_error("N\xE3o foi poss\xEDvel abrir o arquivo \"" + Cp1252DoCaminho(arquivo) + "\".");
  }
  const std::string conteudo((std::istreambuf_iterator<char>(entrada)), std::istreambuf_iterator<char>());
  // Only a hard read error is reported; reaching the end of the file is normal here.
  if (entrada.bad()) throw std::runtime_error("Erro de leitura do arquivo \"" + Cp1252DoCaminho(arquivo) + "\".");
  std::string texto;
  texto.reserve(conteudo.size() + 64);
  // The lines, as SeparaLinhas splits them, are rejoined with \r\n after each one, the last
  // included.
  for (const std::string& linha : SeparaLinhas(conteudo)) {
    texto += linha;
    texto += "\r\n";
  }
  return texto;
}

std::string MontaXmlOutros(std::string texto, const RegistroConvertido& registro) {
  for (const Substituicao& substituicao : Substituicoes()) {
    // Markers absent from the template are skipped, so their value functions never run.
    if (texto.find(substituicao.marcador) == std::string::npos) continue;
    SubstituiTodos(texto, substituicao.marcador, EscapaXml(substituicao.valor(registro)));
  }
  return texto;
}

int ProximaSequenciaXml(int sequencia) {
  ++sequencia;
  // The counter wraps to 1 instead of reaching 999: 5 gives 6, and 998 gives 1.
  return sequencia >= 999 ? 1 : sequencia;
}

std::string NomeArquivoXml(std::string_view nomeLog, const Momento& momento, int sequencia) {
  // The log name, then day, month and two-digit year, then hour, minute and second, then the
  // three-digit sequence, joined by "_" and ended with ".XML".
  return std::string(nomeLog) + "_" + NumeroComZeros(momento.dia, 2) + NumeroComZeros(momento.mes, 2) +
         NumeroComZeros(momento.ano % 100, 2) + "_" + NumeroComZeros(momento.hora, 2) +
         NumeroComZeros(momento.minuto, 2) + NumeroComZeros(momento.segundo, 2) + "_" +
         NumeroComZeros(sequencia, 3) + ".XML";
}

void GravaArquivoTexto(const std::filesystem::path& arquivo, std::string_view texto) {
  // trunc replaces any existing content; binary mode writes the text's \r\n unchanged.
  std::ofstream saida(arquivo, std::ios::binary | std::ios::trunc);
  if (!saida) throw std::runtime_error("N\xE3o foi poss\xEDvel criar o arquivo \"" + Cp1252DoCaminho(arquivo) + "\".");
  saida.write(texto.data(), static_cast<std::streamsize>(texto.size()));
  saida.close();
  // Checked after close, so an error flushing the buffered data also counts as a failure.
  if (!saida) throw std::runtime_error("Erro ao gravar o arquivo \"" + Cp1252DoCaminho(arquivo) + "\".");
}

}  // namespace trelmo
