#include "engine/registro_convertido.h"

#include "text/texto.h"

namespace trelmo {
namespace {

const std::string kVazio;

}  // namespace

void RegistroConvertido::IniciaRegistro() {
  for (auto& [campo, valor] : slots_) valor.clear();
  dataEmissaoAtual_.reset();
  numeroConhecido_ = false;
  posicoesNumeroPendente_.clear();
}

void RegistroConvertido::Grava(std::string_view campo, std::string valor) {
  const std::string nome = TrimDireita(campo);
  const auto slot = slots_.find(nome);
  if (slot != slots_.end()) {
    slot->second = std::move(valor);
  } else {
    slots_.emplace(nome, std::move(valor));
  }
}

const std::string& RegistroConvertido::Valor(std::string_view campo) const {
  const auto slot = slots_.find(TrimDireita(campo));
  return slot == slots_.end() ? kVazio : slot->second;
}

void RegistroConvertido::AtualizaCamposChave(std::string_view campo, std::string& textoErro) {
  const std::string nome = TrimDireita(campo);
  if (nome == "mvtmp_numero") {
    DefineNumeroAtual(Valor(nome), textoErro);
  } else if (nome == "mvtmp_ramo") {
    ramoAtual_ = Valor(nome);
  } else if (nome == "mvtmp_cpf_motorista") {
    cpfMotoristaAtual_ = Valor(nome);
  }
}

std::string RegistroConvertido::NumeroParaProblema(std::size_t posicao) {
  if (numeroConhecido_) return numeroAtual_;
  posicoesNumeroPendente_.push_back(posicao);
  return {};
}

void RegistroConvertido::DefineNumeroAtual(std::string numero, std::string& textoErro) {
  numeroAtual_ = std::move(numero);
  numeroConhecido_ = true;
  // From the last position back, so that each insertion leaves the earlier
  // offsets where they were.
  for (auto posicao = posicoesNumeroPendente_.rbegin(); posicao != posicoesNumeroPendente_.rend(); ++posicao) {
    if (*posicao <= textoErro.size()) textoErro.insert(*posicao, numeroAtual_);
  }
  posicoesNumeroPendente_.clear();
}

}  // namespace trelmo
