// Throws arbitrary format texts, condition texts and values at the field
// rules and the validators. Input: one selector byte, then fields separated
// by LF: type, format, condition, value, second value, ramo. Besides not
// crashing, a condition read once must give for each value what reading it
// again gives, failure texts included.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/validacao.h"
#include "rules/condicao.h"
#include "rules/formato.h"

namespace {

using namespace trelmo;

constexpr std::array<std::string_view, 16> kCampos = {
    "mvtmp_codcliente", "mvtmp_serie",         "mvtmp_numero",     "mvtmp_ramo",
    "mvtmp_data_emissao", "mvtmp_origem",      "mvtmp_valor_merc", "mvtmp_data_embarque",
    "mvtmp_hora_embarque", "mvtmp_urbano",     "mvtmp_cpf_motorista", "mvtmp_rg_motorista",
    "mvtmp_pc_origem",   "mvtmp_pc_destino",   "mvtmp_ocd",        "mvtmp_merc_nova",
};

std::vector<std::string> Campos(std::string_view texto) {
  std::vector<std::string> campos;
  while (campos.size() < 5) {
    const std::size_t fim = texto.find('\n');
    campos.emplace_back(texto.substr(0, fim));
    if (fim == std::string_view::npos) {
      texto = {};
    } else {
      texto.remove_prefix(fim + 1);
    }
  }
  campos.emplace_back(texto);
  return campos;
}

// The result of a condition, or its failure text.
std::string Resultado(const CondicaoCompilada& condicao, std::string_view valor, std::string_view ramo) {
  try {
    return "ok:" + condicao.Aplica(valor, ramo);
  } catch (const std::runtime_error& falha) {
    return std::string("falha:") + falha.what();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
  if (tamanho == 0) return 0;
  const auto seletor = dados[0];
  const std::vector<std::string> campos =
      Campos(std::string_view(reinterpret_cast<const char*>(dados) + 1, tamanho - 1));
  const std::string& tipo = campos[0];
  const std::string& formato = campos[1];
  const std::string& condicao = campos[2];
  const std::string& valor = campos[3];
  const std::string& outroValor = campos[4];
  const std::string& ramo = campos[5];

  std::size_t avisos = 0;
  const AvisoFormato contaAvisos = [&](const std::string& aviso) {
    if (aviso.rfind(kPrefixoAvisoFormato, 0) != 0) std::abort();
    ++avisos;
  };

  // Formats: applied to both values by one compiled format and by a fresh one.
  const FormatoCompilado formatoCompilado(tipo, formato);
  for (const std::string* v : {&valor, &outroValor}) {
    std::string reusado = *v;
    std::string novo = *v;
    formatoCompilado.Aplica(reusado, contaAvisos);
    AplicaFormato(novo, tipo, formato, contaAvisos);
    if (reusado != novo) std::abort();
  }

  // Conditions: one compiled condition for two values against fresh readings.
  const CondicaoCompilada compilada(condicao);
  for (const std::string* v : {&valor, &outroValor}) {
    if (Resultado(compilada, *v, ramo) != Resultado(CondicaoCompilada(condicao), *v, ramo)) std::abort();
  }

  // Validators: the row of a catalogue field with the fuzzed type, format and condition.
  LinhaParametrizacao linha;
  linha.campo = std::string(kCampos[seletor % kCampos.size()]);
  linha.descricao = "Campo";
  linha.tipo = tipo;
  linha.formato = formato;
  linha.condicao = condicao;
  linha.mandatorio = (seletor & 0x10) != 0 ? "S" : "N";
  ContextoValidacao contexto;
  contexto.saida = (seletor & 0x20) != 0 ? TipoSaida::XmlOutrosDocs : TipoSaida::LayoutPadrao;
  contexto.anoAtual = 2026;
  contexto.aviso = contaAvisos;

  RegistroConvertido registro;
  registro.IniciaRegistro();
  registro.DefineRamoAtual(ramo);
  std::string erro;
  try {
    const RegraCampo regra(linha);
    ValidaCampo(valor, erro, 1, regra, contexto, registro);
    registro.AtualizaCamposChave(regra.Campo(), erro);
    ValidaCampo(outroValor, erro, 1, regra, contexto, registro);
  } catch (const std::runtime_error&) {
    // a malformed condition or a text type without its size ends the run
  }
  if (!erro.empty() && erro.rfind("Linha 1:\r", 0) != 0) std::abort();
  return 0;
}
