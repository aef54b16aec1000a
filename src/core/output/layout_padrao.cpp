#include "output/layout_padrao.h"

#include <array>
#include <stdexcept>

#include "text/numeros.h"
#include "text/texto.h"

namespace trelmo {
namespace {

// How a field of the layout is filled from the record.
enum class Preenche {
  Identifica,       // always 33
  Brancos,          // filler
  Texto,            // the store text as it is
  Inteiro,          // the store text read as an integer
  InteiroOuZero,    // 0 unless the store text is an integer
  Numero,           // the store text read as a number
  NumeroOuZero,     // 0 unless the store text is a number
};

struct CampoPadrao {
  std::string_view nome;
  int tamanho;  // 0: the width of the document number
  Preenche preenche;
  int decimais = 0;  // decimal fields only
};

constexpr int kNumero = 0;  // marks the document number; brancos2 follows it
constexpr int kBrancos2 = -1;

constexpr std::array<CampoPadrao, kCamposLayout> kCampos = {{
    {"identifica", 3, Preenche::Identifica},
    {"mvtmp_serie", 3, Preenche::Texto},
    {"brancos1", 8, Preenche::Brancos},
    {"mvtmp_numero", kNumero, Preenche::Inteiro},
    {"brancos2", kBrancos2, Preenche::Brancos},
    {"mvtmp_origem", 2, Preenche::Texto},
    {"brancos3", 35, Preenche::Brancos},
    {"mvtmp_destino", 2, Preenche::Texto},
    {"mvtmp_urbano", 1, Preenche::Texto},
    {"mvtmp_tp_mercadoria", 1, Preenche::Inteiro},
    {"brancos4", 7, Preenche::Brancos},
    {"mvtmp_valor_merc", 15, Preenche::Numero, 2},
    {"brancos5", 7, Preenche::Brancos},
    {"mvtmp_placa", 7, Preenche::Texto},
    {"brancos6", 32, Preenche::Brancos},
    {"mvtmp_cod_liber_mot", 15, Preenche::Texto},
    {"mvtmp_cpf_motorista", 11, Preenche::NumeroOuZero, 0},
    {"mvtmp_codcliente", 15, Preenche::Numero, 0},
    {"mvtmp_ocd", 1, Preenche::Texto},
    {"mvtmp_ic", 1, Preenche::Texto},
    {"mvtmp_ri", 1, Preenche::Texto},
    {"mvtmp_proprio", 1, Preenche::Texto},
    {"brancos7", 79, Preenche::Brancos},
    {"mvtmp_data_emissao", 6, Preenche::Texto},
    {"mvtmp_tipo_doc", 1, Preenche::Inteiro},
    {"mvtmp_tipo_transp", 1, Preenche::Inteiro},
    {"mvtmp_tipo_mov", 1, Preenche::Inteiro},
    {"brancos8", 4, Preenche::Brancos},
    {"mvtmp_pc_ou_vi", 1, Preenche::Texto},
    {"mvtmp_pc_tipo_transp", 1, Preenche::InteiroOuZero},
    {"mvtmp_pc_origem", 2, Preenche::Texto},
    {"mvtmp_pc_destino", 2, Preenche::Texto},
    {"mvtmp_rg_motorista", 11, Preenche::Texto},
    {"mvtmp_ramo", 2, Preenche::Inteiro},
    {"mvtmp_filial", 5, Preenche::Texto},
    {"mvtmp_rastreado", 1, Preenche::Texto},
    {"mvtmp_escolta", 1, Preenche::Texto},
    {"mvtmp_obser", 80, Preenche::Texto},
    {"mvtmp_vl_container", 14, Preenche::NumeroOuZero, 2},
    {"mvtmp_vl_acessorios", 14, Preenche::NumeroOuZero, 2},
    {"mvtmp_veic_mp", 1, Preenche::Texto},
    {"mvtmp_data_embarque", 6, Preenche::Texto},
    {"mvtmp_frete", 14, Preenche::NumeroOuZero, 2},
    {"mvtmp_despesas", 14, Preenche::NumeroOuZero, 2},
    {"mvtmp_impostos", 14, Preenche::NumeroOuZero, 2},
    {"mvtmp_lucros", 14, Preenche::NumeroOuZero, 2},
    {"mvtmp_cod_mercadoria", 5, Preenche::Texto},
    {"mvtmp_hora_embarque", 4, Preenche::Texto},
    {"mvtmp_cep_origem", 8, Preenche::NumeroOuZero, 0},
    {"mvtmp_cep_destino", 8, Preenche::NumeroOuZero, 0},
    {"mvtmp_cnpj_cli_ddr", 15, Preenche::Texto},
    {"mvtmp_merc_nova", 1, Preenche::Texto},
    {"mvtmp_pc_tipo_viagem", 1, Preenche::Texto},
    {"mvtmp_avarias", 14, Preenche::NumeroOuZero, 2},
    {"mvtmp_cd_mun_ini", 7, Preenche::Texto},
    {"mvtmp_cd_mun_fim", 7, Preenche::Texto},
    {"mvtmp_taxarcfdc", 1, Preenche::Texto},
}};

// Positions 15 to 55 hold the number and brancos2: 6 + 35 or 9 + 32.
constexpr int kNumeroEBrancos2 = 41;

// The record slot each field is filled from (kSemSlot for the fields the
// layout fills by itself).
constexpr std::array<int, kCamposLayout> SlotsDosCampos() {
  std::array<int, kCamposLayout> slots{};
  for (std::size_t i = 0; i < kCampos.size(); ++i) slots[i] = SlotDoCampo(kCampos[i].nome);
  return slots;
}

constexpr std::array<int, kCamposLayout> kSlots = SlotsDosCampos();

const std::string kVazio;

// Numbers are rounded to two decimals before the field takes its own.
constexpr int kCasasLayout = 2;

}  // namespace

int LarguraNumero(const TabelaParametrizacao& tabela) {
  for (const LinhaParametrizacao& linha : tabela.Linhas()) {
    if (TrimDireita(linha.campo) == "mvtmp_numero") {
      return !linha.formato.empty() && linha.formato.front() == '9' ? 9 : 6;
    }
  }
  return 6;
}

void DefineLayout(TLayoutStringList& construtor, int larguraNumero) {
  construtor.AddLayout();
  for (const CampoPadrao& campo : kCampos) {
    int tamanho = campo.tamanho;
    if (tamanho == kNumero) tamanho = larguraNumero;
    if (tamanho == kBrancos2) tamanho = kNumeroEBrancos2 - larguraNumero;
    switch (campo.preenche) {
      case Preenche::Numero:
      case Preenche::NumeroOuZero:
        construtor.AddNumberField(campo.nome, tamanho, campo.decimais, false);
        break;
      case Preenche::Identifica:
      case Preenche::Inteiro:
      case Preenche::InteiroOuZero:
        construtor.AddTextField(campo.nome, tamanho, true);
        break;
      case Preenche::Brancos:
      case Preenche::Texto:
        construtor.AddTextField(campo.nome, tamanho, false);
        break;
    }
  }
}

long long LeInteiroLayout(std::string_view texto) {
  if (const auto numero = LeInteiro(texto)) return *numero;
  throw std::runtime_error("'" + std::string(texto) + "' n\xE3o \xE9 um valor inteiro v\xE1lido.");
}

namespace {

[[noreturn]] void FalhaNumeroLayout(std::string_view texto) {
  throw std::runtime_error("'" + std::string(texto) + "' n\xE3o \xE9 um valor de ponto flutuante v\xE1lido.");
}

// The store text of a number field rounded as the field prints it.
Arredondado ArredondaNumeroLayout(std::string_view texto) {
  if (auto arredondado = ArredondaDecimal(texto, kCasasLayout)) return *std::move(arredondado);
  FalhaNumeroLayout(texto);
}

}  // namespace

double LeNumeroLayout(std::string_view texto) {
  if (const auto numero = LeFloat(texto)) return *numero;
  FalhaNumeroLayout(texto);
}

CamposLayoutPadrao::CamposLayoutPadrao(const TLayoutStringList& construtor) {
  for (std::size_t i = 0; i < kCampos.size(); ++i) indices_[i] = construtor.FieldIndex(kCampos[i].nome);
}

double AdicionaDados(TLayoutStringList& construtor, const CamposLayoutPadrao& campos,
                     const RegistroConvertido& registro) {
  construtor.NewLine();
  double valorMercadoria = 0.0;
  for (std::size_t i = 0; i < kCampos.size(); ++i) {
    const CampoPadrao& campo = kCampos[i];
    const int indice = campos.Indice(i);
    const std::string& valor = kSlots[i] == kSemSlot ? kVazio : registro.ValorDoSlot(kSlots[i]);
    switch (campo.preenche) {
      case Preenche::Identifica: construtor.SetFieldInteger(indice, 33); break;
      case Preenche::Brancos: construtor.SetFieldText(indice, ""); break;
      case Preenche::Texto: construtor.SetFieldText(indice, valor); break;
      case Preenche::Inteiro: construtor.SetFieldInteger(indice, LeInteiroLayout(valor)); break;
      case Preenche::InteiroOuZero:
        construtor.SetFieldInteger(indice, LeInteiro(valor).value_or(0));
        break;
      case Preenche::Numero: {
        // Printed from the text's own digits; the amount of the goods is
        // also handed back as a number.
        if (kSlots[i] == Slot("mvtmp_valor_merc")) valorMercadoria = LeNumeroLayout(valor);
        construtor.SetFieldFloat(indice, ArredondaNumeroLayout(valor));
        break;
      }
      case Preenche::NumeroOuZero: {
        const auto arredondado = ArredondaDecimal(valor, kCasasLayout);
        construtor.SetFieldFloat(indice, arredondado ? *arredondado : Arredonda(0.0, kCasasLayout));
        break;
      }
    }
  }
  return valorMercadoria;
}

double AdicionaDados(TLayoutStringList& construtor, const RegistroConvertido& registro) {
  return AdicionaDados(construtor, CamposLayoutPadrao(construtor), registro);
}

}  // namespace trelmo
