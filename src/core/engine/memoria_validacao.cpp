#include "engine/memoria_validacao.h"

namespace trelmo {
namespace {

// A row that finds nothing this many times in a row rests this many records.
constexpr int kFaltasAntesDaPausa = 8;
constexpr int kRegistrosDePausa = 256;

}  // namespace

MemoriaValidacao::MemoriaValidacao(const std::vector<RegraCampo>& regras) : linhas_(regras.size()) {
  for (std::size_t i = 0; i < regras.size(); ++i) linhas_[i].leituras = LeiturasDaValidacao(regras[i]);
}

bool MemoriaValidacao::Serve(const Linha& linha, const Lembrado& lembrado, std::string_view recebido,
                             const RegistroConvertido& registro) const {
  const LeiturasValidacao& leituras = linha.leituras;
  if (lembrado.recebido != recebido) return false;
  if (leituras.ramo && lembrado.ramo != registro.RamoAtual()) return false;
  if (leituras.cpfMotorista && lembrado.cpfConhecido == registro.CpfMotoristaAtual().empty()) return false;
  if (leituras.dataEmissao && lembrado.emissao != registro.DataEmissaoAtual()) return false;
  return true;
}

bool MemoriaValidacao::Reaproveita(std::size_t indice, std::string_view recebido, const CampoRegistro& campo,
                                   RegistroConvertido& registro) {
  Linha& linha = linhas_[indice];
  if (linha.pausa > 0) {
    --linha.pausa;
    return false;
  }
  for (int i = 0; i < linha.quantos; ++i) {
    const int qual = (linha.ultimo + i) % 2;  // the latest first
    const Lembrado& lembrado = linha.lembrados[qual];
    if (!Serve(linha, lembrado, recebido, registro)) continue;
    linha.ultimo = qual;
    registro.ValorParaGravar(campo).assign(lembrado.resultado);
    if (linha.leituras.defineDataEmissao && lembrado.emissaoDefinida) {
      registro.DefineDataEmissaoAtual(*lembrado.emissaoDefinida);
    }
    linha.faltasSeguidas = 0;
    return true;
  }
  if (++linha.faltasSeguidas >= kFaltasAntesDaPausa) {
    linha.faltasSeguidas = 0;
    linha.pausa = kRegistrosDePausa;
  }
  return false;
}

void MemoriaValidacao::Lembra(std::size_t indice, std::string_view recebido, const std::optional<Data>& emissaoAntes,
                              const CampoRegistro& campo, const RegistroConvertido& registro) {
  Linha& linha = linhas_[indice];
  if (linha.pausa > 0) return;
  // The new result takes the place of the older one.
  if (linha.quantos > 0) linha.ultimo = 1 - linha.ultimo;
  if (linha.quantos < 2) ++linha.quantos;
  Lembrado& lembrado = linha.lembrados[linha.ultimo];
  const LeiturasValidacao& leituras = linha.leituras;
  lembrado.recebido.assign(recebido);
  if (leituras.ramo) lembrado.ramo.assign(registro.RamoAtual());
  if (leituras.cpfMotorista) lembrado.cpfConhecido = !registro.CpfMotoristaAtual().empty();
  if (leituras.dataEmissao) lembrado.emissao = emissaoAntes;
  if (leituras.defineDataEmissao) lembrado.emissaoDefinida = registro.DataEmissaoAtual();
  lembrado.resultado.assign(registro.Valor(campo));
}

}  // namespace trelmo
