/*
 * Holds the record's slot storage and its key values. IniciaRegistro empties the slots not marked
 * as kept and the fields outside the catalogue. Grava and Valor send a field either to its
 * catalogue slot or to the map of named fields. AtualizaCampoChave copies a key slot into the
 * current number, ramo or driver's CPF. Problem lines written before the document number is known
 * keep their offsets through NumeroParaProblema, and DefineNumeroAtual later inserts the number at
 * each of them.
 */
#include "engine/registro_convertido.h"

namespace trelmo {
namespace {

// Valor returns this by reference for a field outside the catalogue that was never written, so it
// needs static lifetime.
const std::string kVazio;

}  // namespace

void RegistroConvertido::IniciaRegistro() {
  // The all-false array is static, so the pointer kept in mantidos_ stays valid after this call
  // returns.
  static constexpr std::array<bool, kCamposRegistro.size()> kNenhum{};
  IniciaRegistro(kNenhum);
}

void RegistroConvertido::IniciaRegistro(const std::array<bool, kCamposRegistro.size()>& mantidos) {
  mantidos_ = &mantidos;
  for (std::size_t slot = 0; slot < fixos_.size(); ++slot) {
    if (!mantidos[slot]) fixos_[slot].clear();
  }
  // Map entries are emptied but not erased, so their keys stay and later writes to the same field
  // find them.
  for (auto& [campo, valor] : outros_) valor.clear();
  // The emission date is the only key value reset here; the number, ramo and CPF carry over until
  // their rows are reached.
  dataEmissaoAtual_.reset();
  numeroConhecido_ = false;
  posicoesNumeroPendente_.clear();
}

void RegistroConvertido::Grava(const CampoRegistro& campo, std::string valor) { ValorParaGravar(campo) = std::move(valor); }

std::string& RegistroConvertido::OutroParaGravar(std::string_view nome) {
  const auto slot = outros_.find(nome);
  if (slot != outros_.end()) return slot->second;
  return outros_.emplace(nome, std::string()).first->second;
}

const std::string& RegistroConvertido::Valor(const CampoRegistro& campo) const {
  if (campo.Slot() != kSemSlot) return ValorDoSlot(campo.Slot());
  const auto slot = outros_.find(campo.Nome());
  return slot == outros_.end() ? kVazio : slot->second;
}

void RegistroConvertido::AtualizaCampoChave(int slot, std::string& textoErro) {
  switch (slot) {
    case Slot("mvtmp_numero"): DefineNumeroAtual(ValorDoSlot(slot), textoErro); break;
    case Slot("mvtmp_ramo"): ramoAtual_ = ValorDoSlot(slot); break;
    case Slot("mvtmp_cpf_motorista"): cpfMotoristaAtual_ = ValorDoSlot(slot); break;
    default: break;
  }
}

std::string RegistroConvertido::NumeroParaProblema(std::size_t posicao) {
  if (numeroConhecido_) return numeroAtual_;
  // Each offset is pushed in call order, which keeps the list ascending as long as problem lines
  // are appended at the end of the text.
  posicoesNumeroPendente_.push_back(posicao);
  return {};
}

void RegistroConvertido::DefineNumeroAtual(std::string numero, std::string& textoErro) {
  numeroAtual_ = std::move(numero);
  numeroConhecido_ = true;
  // From the last position back, so that each insertion leaves the earlier
  // offsets where they were.
  for (auto posicao = posicoesNumeroPendente_.rbegin(); posicao != posicoesNumeroPendente_.rend(); ++posicao) {
    // An offset beyond the current text length is skipped, not inserted.
    if (*posicao <= textoErro.size()) textoErro.insert(*posicao, numeroAtual_);
  }
  posicoesNumeroPendente_.clear();
}

}  // namespace trelmo
