#include "output/layout_padrao.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <stdexcept>

#include "text/numeros.h"
#include "text/texto.h"

namespace trelmo {

enum class PreencheLayout : unsigned char {
  Identifica,       // always 33
  Brancos,          // filler
  Texto,            // the store text as it is
  Inteiro,          // the store text read as an integer
  InteiroOuZero,    // 0 unless the store text is an integer
  Numero,           // the store text read as a number
  NumeroOuZero,     // 0 unless the store text is a number
};

namespace {

using Preenche = PreencheLayout;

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

// A number as LeFloat reads it, or in the scientific form the general
// format prints ("1,23456789012346E18"): the value formats read both, and a
// validated value may be either. No blanks, no letter but the exponent's.
std::optional<double> LeNumeroComExpoente(std::string_view texto) {
  if (const auto numero = LeFloat(texto)) return numero;
  if (texto.find_first_of("Ee") == std::string_view::npos) return std::nullopt;
  for (const char c : texto) {
    const bool permitido = (c >= '0' && c <= '9') || c == kSeparadorDecimal || c == '+' || c == '-' ||
                           c == 'E' || c == 'e';
    if (!permitido) return std::nullopt;
  }
  return LeReal(texto);
}

// The digits of a whole number in an integer field when LeInteiro refuses
// them: more digits than an int holds ("12345678901"), or the general
// format's scientific form of a whole number ("1,5E20"). They are written as
// any long value is, cut to the field. Nothing for other texts ("1,5").
std::optional<std::string> DigitosInteiroLongo(std::string_view texto) {
  if (const std::optional<std::string_view> digitos = DigitosSemZeros(texto, texto.size())) {
    return std::string(*digitos);
  }
  if (texto.find_first_of("Ee") == std::string_view::npos) return std::nullopt;
  const std::optional<double> numero = LeNumeroComExpoente(texto);
  if (!numero || std::trunc(*numero) != *numero) return std::nullopt;
  const Arredondado inteiro = Arredonda(*numero, 0);
  return (inteiro.negativo ? "-" : "") + inteiro.inteiro;
}

[[noreturn]] void FalhaNumeroLayout(std::string_view texto) {
  throw std::runtime_error("'" + std::string(texto) + "' n\xE3o \xE9 um valor de ponto flutuante v\xE1lido.");
}

// Writes the store text of a number field rounded as the field prints it:
// a text that is its own rounding from its digits as they are, any other
// through `numero`. False for a text that is no number.
bool EscreveNumeroLayout(const CampoLayout& campo, char* destino, std::string_view texto,
                         Arredondado& numero) {
  if (DigitosDecimais digitos; DigitosProprios(texto, kCasasLayout, digitos)) {
    PreencheDecimal(campo, destino, digitos);
  } else if (ArredondaDecimal(texto, kCasasLayout, numero)) {
    PreencheDecimal(campo, destino, numero);
  } else if (const std::optional<double> lido = LeNumeroComExpoente(texto)) {
    numero = Arredonda(*lido, kCasasLayout);
    PreencheDecimal(campo, destino, numero);
  } else {
    return false;
  }
  return true;
}

}  // namespace

double LeNumeroLayout(std::string_view texto) {
  if (const auto numero = LeNumeroComExpoente(texto)) return *numero;
  FalhaNumeroLayout(texto);
}

LinhaLayoutPadrao::LinhaLayoutPadrao(const TLayoutStringList& construtor) {
  // The line as the builder makes it with the fields the layout fills by
  // itself, and the others blank; it spans every field.
  TLayoutStringList modelo = construtor;
  modelo.Clear();
  modelo.NewLine();
  for (std::size_t i = 0; i < kCampos.size(); ++i) {
    const int indice = construtor.FieldIndex(kCampos[i].nome);
    switch (kCampos[i].preenche) {
      case Preenche::Identifica: modelo.SetFieldInteger(indice, 33); break;
      case Preenche::Brancos: modelo.SetFieldText(indice, ""); break;
      default:
        modelo.SetFieldText(indice, "");
        if (const CampoLayout* definido = construtor.CampoDefinido(indice)) {
          const bool valorMercadoria =
              kSlots[i] == Slot("mvtmp_valor_merc") && kCampos[i].preenche == Preenche::Numero;
          campos_.push_back({*definido, static_cast<std::size_t>(definido->inicio - 1), kCampos[i].preenche,
                             kSlots[i], valorMercadoria});
        }
        break;
    }
  }
  linha_ = modelo.Lines().front();
}

double LinhaLayoutPadrao::AdicionaDados(const RegistroConvertido& registro) {
  static const Arredondado kZero = Arredonda(0.0, kCasasLayout);
  double valorMercadoria = 0.0;
  for (CampoDoRegistro& campo : campos_) {
    const std::string& valor = registro.ValorDoSlot(campo.slot);
    // The amount of the goods is handed back as a number, even when its
    // field is already written.
    if (campo.valorMercadoria) valorMercadoria = LeNumeroLayout(valor);
    if (campo.fixoEscrito) continue;
    const bool fixo = registro.SlotFixo(campo.slot);
    char* destino = linha_.data() + campo.posicao;
    switch (campo.preenche) {
      case Preenche::Texto: PreencheTexto(campo.campo, destino, valor); break;
      case Preenche::Inteiro:
      case Preenche::InteiroOuZero:
        if (const std::optional<std::string_view> digitos = DigitosSemZeros(valor, 9)) {
          PreencheInteiro(campo.campo, destino, *digitos);
        } else if (const std::optional<std::int32_t> inteiro = LeInteiro(valor)) {
          PreencheInteiro(campo.campo, destino, *inteiro);
        } else if (const std::optional<std::string> longo = DigitosInteiroLongo(valor)) {
          PreencheInteiro(campo.campo, destino, std::string_view(*longo));
        } else if (campo.preenche == Preenche::Inteiro) {
          PreencheInteiro(campo.campo, destino, LeInteiroLayout(valor));
        } else {
          PreencheInteiro(campo.campo, destino, 0LL);
        }
        break;
      case Preenche::Numero:
        if (!EscreveNumeroLayout(campo.campo, destino, valor, numero_)) FalhaNumeroLayout(valor);
        break;
      case Preenche::NumeroOuZero:
        // An empty text is never a number.
        if (valor.empty() || !EscreveNumeroLayout(campo.campo, destino, valor, numero_)) {
          PreencheDecimal(campo.campo, destino, kZero);
        }
        break;
      case Preenche::Identifica:
      case Preenche::Brancos: break;  // written once in the line
    }
    campo.fixoEscrito = fixo;
  }
  return valorMercadoria;
}

}  // namespace trelmo
