#include "engine/memoria_validacao.h"

namespace trelmo {

MemoriaValidacao::MemoriaValidacao(const std::vector<RegraCampo>& regras) : lembrados_(regras.size()) {
  for (std::size_t i = 0; i < regras.size(); ++i) lembrados_[i].leituras = LeiturasDaValidacao(regras[i]);
}

bool MemoriaValidacao::Reaproveita(std::size_t linha, std::string_view recebido, const CampoRegistro& campo,
                                   RegistroConvertido& registro) const {
  const Lembrado& lembrado = lembrados_[linha];
  const LeiturasValidacao& leituras = lembrado.leituras;
  if (!lembrado.valido || lembrado.recebido != recebido) return false;
  if (leituras.ramo && lembrado.ramo != registro.RamoAtual()) return false;
  if (leituras.cpfMotorista && lembrado.cpfConhecido == registro.CpfMotoristaAtual().empty()) return false;
  if (leituras.dataEmissao && lembrado.emissao != registro.DataEmissaoAtual()) return false;
  registro.ValorParaGravar(campo).assign(lembrado.resultado);
  if (leituras.defineDataEmissao && lembrado.emissaoDefinida) {
    registro.DefineDataEmissaoAtual(*lembrado.emissaoDefinida);
  }
  return true;
}

void MemoriaValidacao::Lembra(std::size_t linha, std::string_view recebido, const std::optional<Data>& emissaoAntes,
                              const CampoRegistro& campo, const RegistroConvertido& registro) {
  Lembrado& lembrado = lembrados_[linha];
  const LeiturasValidacao& leituras = lembrado.leituras;
  lembrado.valido = true;
  lembrado.recebido.assign(recebido);
  if (leituras.ramo) lembrado.ramo.assign(registro.RamoAtual());
  if (leituras.cpfMotorista) lembrado.cpfConhecido = !registro.CpfMotoristaAtual().empty();
  if (leituras.dataEmissao) lembrado.emissao = emissaoAntes;
  if (leituras.defineDataEmissao) lembrado.emissaoDefinida = registro.DataEmissaoAtual();
  lembrado.resultado.assign(registro.Valor(campo));
}

}  // namespace trelmo
