#pragma once
// The converted record: one text slot per target field, written by the
// validators and read by the output writers, with the key values of the
// record being converted (its document number, ramo, driver's CPF and
// emission date).

#include <array>
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/campos_registro.h"
#include "text/datas.h"

namespace trelmo {

class RegistroConvertido {
 public:
  // Starts a record: empties every slot, forgets the emission date and waits
  // for the record's document number. NumeroAtual, RamoAtual and
  // CpfMotoristaAtual keep the previous record's values until their rows are
  // reached.
  void IniciaRegistro();
  // The same, keeping the slots `mantidos[slot]` as they are: slots whose
  // value is the same for every record of the run from now on. The array
  // is the caller's and must outlive the record; its marks only ever grow.
  void IniciaRegistro(const std::array<bool, kCamposRegistro.size()>& mantidos);
  // The slot was kept by the start of this record: its value is the run's
  // fixed value for it.
  bool SlotFixo(int slot) const { return mantidos_ != nullptr && (*mantidos_)[static_cast<std::size_t>(slot)]; }

  // Slots are addressed by the field name without trailing blanks (a name
  // converts to its CampoRegistro; a run resolves its fields once and passes
  // them); a slot never written reads as empty.
  void Grava(const CampoRegistro& campo, std::string valor);
  const std::string& Valor(const CampoRegistro& campo) const;
  // The storage of the field's slot, to be written in place.
  std::string& ValorParaGravar(const CampoRegistro& campo) {
    return campo.Slot() != kSemSlot ? fixos_[static_cast<std::size_t>(campo.Slot())] : OutroParaGravar(campo.Nome());
  }
  // The slot `slot` of the catalogue's fields.
  const std::string& ValorDoSlot(int slot) const { return fixos_[static_cast<std::size_t>(slot)]; }

  // After a field's row: copies the slot of mvtmp_numero, mvtmp_ramo or
  // mvtmp_cpf_motorista into its key value. The document number also goes
  // into the problem lines of `textoErro` that were written before it was
  // known.
  void AtualizaCamposChave(const CampoRegistro& campo, std::string& textoErro) {
    if (EhCampoChave(campo.Slot())) AtualizaCampoChave(campo.Slot(), textoErro);
  }

  const std::string& NumeroAtual() const { return numeroAtual_; }
  const std::string& RamoAtual() const { return ramoAtual_; }
  const std::string& CpfMotoristaAtual() const { return cpfMotoristaAtual_; }
  const std::optional<Data>& DataEmissaoAtual() const { return dataEmissaoAtual_; }

  void DefineRamoAtual(std::string ramo) { ramoAtual_ = std::move(ramo); }
  void DefineCpfMotoristaAtual(std::string cpf) { cpfMotoristaAtual_ = std::move(cpf); }
  void DefineDataEmissaoAtual(const Data& data) { dataEmissaoAtual_ = data; }

  // True once the current record's document number is known.
  bool NumeroConhecido() const { return numeroConhecido_; }
  // Document number to write now into a problem line that ends `textoErro`
  // at position `posicao`: the record's number when known; otherwise empty,
  // and the position is kept to receive the number later.
  std::string NumeroParaProblema(std::size_t posicao);
  // Sets the document number directly (records whose number comes from
  // elsewhere, and tests).
  void DefineNumeroAtual(std::string numero, std::string& textoErro);

  // The slot is one of the fields whose values a record carries to the next.
  static constexpr bool EhCampoChave(int slot) {
    return slot == Slot("mvtmp_numero") || slot == Slot("mvtmp_ramo") || slot == Slot("mvtmp_cpf_motorista");
  }

 private:
  void AtualizaCampoChave(int slot, std::string& textoErro);
  std::string& OutroParaGravar(std::string_view nome);

  std::array<std::string, kCamposRegistro.size()> fixos_;
  const std::array<bool, kCamposRegistro.size()>* mantidos_ = nullptr;
  std::map<std::string, std::string, std::less<>> outros_;  // fields outside the catalogue
  std::string numeroAtual_;
  std::string ramoAtual_;
  std::string cpfMotoristaAtual_;
  std::optional<Data> dataEmissaoAtual_;
  bool numeroConhecido_ = false;
  std::vector<std::size_t> posicoesNumeroPendente_;  // ascending offsets in the error text
};

}  // namespace trelmo
