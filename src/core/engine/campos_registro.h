#pragma once
// The fields of the converted record. Each field of the catalogue has a fixed
// slot number, so that a run addresses its slots by number: the validators
// and the writers compare and read slots, not names. A field name outside
// the catalogue has no fixed slot and is kept by name.

#include <array>
#include <string_view>

namespace trelmo {

// The catalogue's fields, in its order; a field's slot is its position here.
inline constexpr std::array<std::string_view, 51> kCamposRegistro = {
    "mvtmp_codcliente",     "mvtmp_serie",          "mvtmp_numero",        "mvtmp_ramo",
    "mvtmp_tipo_doc",       "mvtmp_data_emissao",   "mvtmp_origem",        "mvtmp_destino",
    "mvtmp_valor_merc",     "mvtmp_tp_mercadoria",  "mvtmp_placa",         "mvtmp_tipo_transp",
    "mvtmp_tipo_mov",       "mvtmp_filial",         "mvtmp_data_embarque", "mvtmp_hora_embarque",
    "mvtmp_urbano",         "mvtmp_vl_container",   "mvtmp_vl_acessorios", "mvtmp_impostos",
    "mvtmp_lucros",         "mvtmp_frete",          "mvtmp_despesas",      "mvtmp_avarias",
    "mvtmp_cpf_motorista",  "mvtmp_rg_motorista",   "mvtmp_cod_liber_mot", "mvtmp_proprio",
    "mvtmp_pc_ou_vi",       "mvtmp_taxarcfdc",      "mvtmp_pc_tipo_transp", "mvtmp_pc_origem",
    "mvtmp_pc_destino",     "mvtmp_pc_tipo_viagem", "mvtmp_ocd",           "mvtmp_ic",
    "mvtmp_ri",             "mvtmp_rastreado",      "mvtmp_escolta",       "mvtmp_veic_mp",
    "mvtmp_cod_mercadoria", "mvtmp_cep_origem",     "mvtmp_cep_destino",   "mvtmp_cnpj_cli_ddr",
    "mvtmp_merc_nova",      "mvtmp_obser",          "mvtmp_cd_mun_ini",    "mvtmp_cd_mun_fim",
    "mvtmp_uf_front",       "mvtmp_cd_pais_rem",    "mvtmp_cd_pais_dest",
};

inline constexpr int kSemSlot = -1;

// The text without the bytes of code 32 or less at its right end.
constexpr std::string_view SemBrancosADireita(std::string_view texto) {
  std::size_t fim = texto.size();
  while (fim > 0 && static_cast<unsigned char>(texto[fim - 1]) <= 32) --fim;
  return texto.substr(0, fim);
}

// The slot of a field name as written (exact case, no trailing blanks);
// kSemSlot for a name outside the catalogue.
constexpr int SlotDoCampo(std::string_view nome) {
  for (std::size_t i = 0; i < kCamposRegistro.size(); ++i) {
    if (kCamposRegistro[i] == nome) return static_cast<int>(i);
  }
  return kSemSlot;
}

// The slot of a field that must be in the catalogue (checked when compiled).
consteval int Slot(std::string_view nome) {
  const int slot = SlotDoCampo(nome);
  if (slot == kSemSlot) throw "campo fora do catalogo";
  return slot;
}

// A field of the record: its name without trailing blanks and its slot. The
// name is not owned: the text it was made from must outlive it.
class CampoRegistro {
 public:
  constexpr CampoRegistro(std::string_view nome) : nome_(SemBrancosADireita(nome)), slot_(SlotDoCampo(nome_)) {}
  constexpr CampoRegistro(const char* nome) : CampoRegistro(std::string_view(nome)) {}
  template <class Texto>
    requires requires(const Texto& t) { std::string_view(t); }
  CampoRegistro(const Texto& nome) : CampoRegistro(std::string_view(nome)) {}

  // A field already resolved: `nome` without trailing blanks and its slot.
  static constexpr CampoRegistro Resolvido(std::string_view nome, int slot) { return CampoRegistro(nome, slot); }

  constexpr std::string_view Nome() const { return nome_; }
  constexpr int Slot() const { return slot_; }

 private:
  constexpr CampoRegistro(std::string_view nome, int slot) : nome_(nome), slot_(slot) {}

  std::string_view nome_;
  int slot_;
};

}  // namespace trelmo
