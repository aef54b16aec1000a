/*
 * Tests of the fixed-width standard layout line. DefineLayout fills a TLayoutStringList for a
 * number width of 6 or 9. A LinhaLayoutPadrao built on that list takes a RegistroConvertido
 * through AdicionaDados, which returns the cargo value and leaves the 569-character line in Texto.
 * The tests check the full line field by field, empty optional fields, integer and decimal
 * formatting, truncation, and reuse of one line across records. They also check slots kept between
 * records, conversion errors raised as std::runtime_error with exact messages, and how
 * LarguraNumero picks the number width from the table.
 */
#include "output/layout_padrao.h"

#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/registro_convertido.h"
#include "text/numeros.h"

namespace trelmo {
namespace {

std::string Brancos(std::size_t n) { return std::string(n, ' '); }

// Starts a fresh record, then stores each pair in order. Tests that append a second pair for a
// field already in kCompleto rely on that later Grava being the value written.
RegistroConvertido Registro(const std::vector<std::pair<std::string, std::string>>& valores) {
  RegistroConvertido registro;
  registro.IniciaRegistro();
  for (const auto& [campo, valor] : valores) registro.Grava(campo, valor);
  return registro;
}

// Every field of the layout with a value of its own.
const std::vector<std::pair<std::string, std::string>> kCompleto = {
    {"mvtmp_serie", "1"},
    {"mvtmp_numero", "123"},
    {"mvtmp_origem", "SP"},
    {"mvtmp_destino", "RJ"},
    {"mvtmp_urbano", "N"},
    {"mvtmp_tp_mercadoria", "2"},
    {"mvtmp_valor_merc", "1234,56"},
    {"mvtmp_placa", "ABC1234"},
    {"mvtmp_cod_liber_mot", "LIB77"},
    {"mvtmp_cpf_motorista", "12345678901"},
    {"mvtmp_codcliente", "12345678000199"},
    {"mvtmp_ocd", "S"},
    {"mvtmp_ic", "N"},
    {"mvtmp_ri", "S"},
    {"mvtmp_proprio", "N"},
    {"mvtmp_data_emissao", "090621"},
    {"mvtmp_tipo_doc", "3"},
    {"mvtmp_tipo_transp", "1"},
    {"mvtmp_tipo_mov", "4"},
    {"mvtmp_pc_ou_vi", "S"},
    {"mvtmp_pc_tipo_transp", "5"},
    {"mvtmp_pc_origem", "MG"},
    {"mvtmp_pc_destino", "BA"},
    {"mvtmp_rg_motorista", "RG12345"},
    {"mvtmp_ramo", "52"},
    {"mvtmp_filial", "F01"},
    {"mvtmp_rastreado", "S"},
    {"mvtmp_escolta", "N"},
    {"mvtmp_obser", "Carga fragil"},
    {"mvtmp_vl_container", "10,5"},
    {"mvtmp_vl_acessorios", "0,01"},
    {"mvtmp_veic_mp", "N"},
    {"mvtmp_data_embarque", "100621"},
    {"mvtmp_frete", "99,99"},
    {"mvtmp_despesas", "1"},
    {"mvtmp_impostos", "2,5"},
    {"mvtmp_lucros", "3"},
    {"mvtmp_cod_mercadoria", "M1"},
    {"mvtmp_hora_embarque", "0830"},
    {"mvtmp_cep_origem", "1310100"},
    {"mvtmp_cep_destino", "20040020"},
    {"mvtmp_cnpj_cli_ddr", "98765432000155"},
    {"mvtmp_merc_nova", "S"},
    {"mvtmp_pc_tipo_viagem", "1"},
    {"mvtmp_avarias", "7,25"},
    {"mvtmp_cd_mun_ini", "3550308"},
    {"mvtmp_cd_mun_fim", "3304557"},
    {"mvtmp_taxarcfdc", "S"},
};

// The expected line, field by field, as the layout table gives it.
std::string LinhaEsperada(int larguraNumero) {
  std::string linha;
  linha += "033";                                  // identifica 1-3
  linha += "1  ";                                  // serie 4-6
  linha += Brancos(8);                             // brancos1 7-14
  // The number field is zero-filled to the chosen width. The blank run after it shrinks from 35 to
  // 32, so the run still ends at position 55: 14 + 6 + 35 = 14 + 9 + 32.
  linha += larguraNumero == 9 ? "000000123" : "000123";
  linha += Brancos(larguraNumero == 9 ? 32 : 35);  // brancos2 ..55
  linha += "SP";                                   // 56-57
  linha += Brancos(35);                            // 58-92
  linha += "RJ";                                   // 93-94
  linha += "N";                                    // urbano 95
  linha += "2";                                    // tp_mercadoria 96
  linha += Brancos(7);                             // 97-103
  // Decimal fields are written with two implied decimals: "1234,56" becomes 123456, zero-filled to
  // 15 positions.
  linha += "000000000123456";                      // valor_merc 104-118
  linha += Brancos(7);                             // 119-125
  linha += "ABC1234";                              // placa 126-132
  linha += Brancos(32);                            // 133-164
  // Text fields are left-aligned and padded with blanks to their width: 5 characters plus 10
  // blanks fill 15.
  linha += "LIB77" + Brancos(10);                  // cod_liber_mot 165-179
  linha += "12345678901";                          // cpf 180-190
  // codcliente is numeric, so 14 digits are zero-filled to 15.
  linha += "012345678000199";                      // codcliente 191-205
  linha += "SNSN";                                 // ocd ic ri proprio 206-209
  linha += Brancos(79);                            // 210-288
  linha += "090621";                               // data_emissao 289-294
  linha += "314";                                  // tipo_doc transp mov 295-297
  linha += Brancos(4);                             // 298-301
  linha += "S";                                    // pc_ou_vi 302
  linha += "5";                                    // pc_tipo_transp 303
  linha += "MG";                                   // 304-305
  linha += "BA";                                   // 306-307
  linha += "RG12345" + Brancos(4);                 // rg 308-318
  linha += "52";                                   // ramo 319-320
  linha += "F01  ";                                // filial 321-325
  linha += "SN";                                   // rastreado escolta 326-327
  linha += "Carga fragil" + Brancos(68);           // obser 328-407
  // "10,5" becomes 1050 in 14 positions.
  linha += "00000000001050";                       // vl_container 408-421
  // "0,01" becomes 1 in 14 positions.
  linha += "00000000000001";                       // vl_acessorios 422-435
  linha += "N";                                    // veic_mp 436
  linha += "100621";                               // data_embarque 437-442
  linha += "00000000009999";                       // frete 443-456
  // The whole value "1" becomes 100 in 14 positions.
  linha += "00000000000100";                       // despesas 457-470
  linha += "00000000000250";                       // impostos 471-484
  linha += "00000000000300";                       // lucros 485-498
  linha += "M1   ";                                // cod_mercadoria 499-503
  linha += "0830";                                 // hora 504-507
  // The seven-digit CEP is zero-filled to 8.
  linha += "01310100";                             // cep_origem 508-515
  linha += "20040020";                             // cep_destino 516-523
  // cnpj_cli_ddr is a text field, so the same 14 digits get a trailing blank instead of a leading
  // zero.
  linha += "98765432000155 ";                      // cnpj_cli_ddr 524-538
  linha += "S";                                    // merc_nova 539
  linha += "1";                                    // pc_tipo_viagem 540
  linha += "00000000000725";                       // avarias 541-554
  linha += "3550308";                              // 555-561
  linha += "3304557";                              // 562-568
  linha += "S";                                    // taxarcfdc 569
  return linha;
}

// Builds a new layout and line on every call, so the text depends only on this record. When asked,
// it also hands back what AdicionaDados returned.
std::string Monta(const RegistroConvertido& registro, int largura, double* total = nullptr) {
  TLayoutStringList construtor(nullptr);
  DefineLayout(construtor, largura);
  LinhaLayoutPadrao linha(construtor);
  const double valor = linha.AdicionaDados(registro);
  if (total != nullptr) *total = valor;
  return linha.Texto();
}

TEST(LayoutPadrao, LinhaCompletaComNumeroDeSeisENoveDigitos) {
  const RegistroConvertido registro = Registro(kCompleto);
  for (const int largura : {6, 9}) {
    double total = 0;
    const std::string linha = Monta(registro, largura, &total);
    ASSERT_EQ(linha.size(), static_cast<std::size_t>(kTamanhoLinhaLayout)) << largura;
    EXPECT_EQ(linha, LinhaEsperada(largura)) << largura;
    // The returned total is valor_merc read with a decimal comma, for either number width.
    EXPECT_DOUBLE_EQ(total, 1234.56);
  }
}

TEST(LayoutPadrao, CamposOpcionaisVaziosViramZerosOuBrancos) {
  // Only what a valid record must hold; the optional numbers read as zero.
  const RegistroConvertido registro = Registro({{"mvtmp_serie", "1"},
                                                {"mvtmp_numero", "123"},
                                                {"mvtmp_tp_mercadoria", "1"},
                                                {"mvtmp_valor_merc", "0"},
                                                {"mvtmp_codcliente", "1"},
                                                {"mvtmp_tipo_doc", "1"},
                                                {"mvtmp_tipo_transp", "1"},
                                                {"mvtmp_tipo_mov", "1"},
                                                {"mvtmp_ramo", "21"},
                                                {"mvtmp_pc_tipo_transp", "X"},
                                                {"mvtmp_vl_container", "1.234,00"}});
  const std::string linha = Monta(registro, 6);
  ASSERT_EQ(linha.size(), 569u);
  // substr offsets count from zero, so offset 179 below is layout position 180. The series "1" is
  // padded to 3, then come the 8 blanks and the six-digit number.
  EXPECT_EQ(linha.substr(0, 20), "0331  " + Brancos(8) + "000123");
  EXPECT_EQ(linha.substr(179, 11), std::string(11, '0'));  // cpf empty
  EXPECT_EQ(linha.substr(302, 1), "0");                    // pc_tipo_transp not an integer
  EXPECT_EQ(linha.substr(407, 14), std::string(14, '0'));  // container not a number
  EXPECT_EQ(linha.substr(507, 16), std::string(16, '0'));  // both CEPs
}

TEST(LayoutPadrao, InteirosEscritosComoONumeroQueOTextoLe) {
  // Store texts with leading zeros, a sign, more digits than the field or
  // than nine: each integer field holds the number its text reads as,
  // zero-filled after the sign or cut to the width.
  struct Caso {
    std::string valor;
    std::string numero;        // 6 positions
    std::string ramo;          // 2
    std::string pcTipoTransp;  // 1, zero when not an integer
  };
  // Each text goes into three integer fields of widths 6, 2 and 1. The sign comes first and zeros
  // follow, so "-5" gives -00005 in 6 positions and -5 in 2; in 1 position only "-" remains. Too
  // many digits are cut from the right, so "1234567890" gives 123456 and 12.
  const std::vector<Caso> casos = {
      {"7", "000007", "07", "7"},
      {"007", "000007", "07", "7"},
      {"000", "000000", "00", "0"},
      {"+7", "000007", "07", "7"},
      {"-5", "-00005", "-5", "-"},
      {"123", "000123", "12", "1"},
      {"000000000054", "000054", "54", "5"},
      {"1234567890", "123456", "12", "1"},
  };
  for (const Caso& caso : casos) {
    std::vector<std::pair<std::string, std::string>> valores = kCompleto;
    // Appended after kCompleto's own pairs, so these values are the ones written.
    for (const char* campo : {"mvtmp_numero", "mvtmp_ramo", "mvtmp_pc_tipo_transp"})
      valores.emplace_back(campo, caso.valor);
    const std::string linha = Monta(Registro(valores), 6);
    EXPECT_EQ(linha.substr(14, 6), caso.numero) << caso.valor;
    EXPECT_EQ(linha.substr(318, 2), caso.ramo) << caso.valor;
    EXPECT_EQ(linha.substr(302, 1), caso.pcTipoTransp) << caso.valor;
  }
}

TEST(LayoutPadrao, ObservacaoLongaCortadaEmOitenta) {
  std::vector<std::pair<std::string, std::string>> valores = kCompleto;
  valores.emplace_back("mvtmp_obser", std::string(79, 'x') + "YZ");
  const std::string linha = Monta(Registro(valores), 6);
  // An 81-character text is cut to its first 80 characters: the Y stays and the Z is dropped.
  EXPECT_EQ(linha.substr(327, 80), std::string(79, 'x') + "Y");
  EXPECT_EQ(linha.size(), 569u);
}

TEST(LayoutPadrao, LinhaReusadaNaoGuardaNadaDoRegistroAnterior) {
  // A run fills one line record after record: a record with short and empty
  // values after a full one, or after one that failed half-way, gives the
  // line it gives alone.
  std::vector<std::pair<std::string, std::string>> curto = {
      {"mvtmp_serie", "1"},        {"mvtmp_numero", "7"},      {"mvtmp_tp_mercadoria", "1"},
      {"mvtmp_valor_merc", "0,5"}, {"mvtmp_codcliente", "1"},  {"mvtmp_tipo_doc", "1"},
      {"mvtmp_tipo_transp", "1"},  {"mvtmp_tipo_mov", "1"},    {"mvtmp_ramo", "21"},
      {"mvtmp_obser", "a"}};
  std::vector<std::pair<std::string, std::string>> quebrado = kCompleto;
  // A non-integer Ramo makes AdicionaDados throw partway through the record.
  quebrado.emplace_back("mvtmp_ramo", "AB");
  TLayoutStringList construtor(nullptr);
  DefineLayout(construtor, 9);
  LinhaLayoutPadrao linha(construtor);
  linha.AdicionaDados(Registro(kCompleto));
  EXPECT_THROW(linha.AdicionaDados(Registro(quebrado)), std::runtime_error);
  // The short record's cargo "0,5" comes back as 0.5 even after the failed record.
  EXPECT_DOUBLE_EQ(linha.AdicionaDados(Registro(curto)), 0.5);
  EXPECT_EQ(linha.Texto(), Monta(Registro(curto), 9));
  // The one-letter observation is padded with blanks, with nothing left of the earlier "Carga
  // fragil".
  EXPECT_EQ(linha.Texto().substr(327, 80), "a" + Brancos(79));
}

TEST(LayoutPadrao, CamposDeValorFixoSaoEscritosUmaVez) {
  // Slots kept from record to record (their rows' fixed values) are written
  // into the line the first time they are filled and left there; the other
  // fields change, and the cargo value still comes back every time.
  std::array<bool, kCamposRegistro.size()> mantidos{};
  for (const char* campo : {"mvtmp_urbano", "mvtmp_valor_merc", "mvtmp_obser", "mvtmp_tipo_doc"}) {
    // SlotDoCampo gives each field's index into the kept-flags array, which is sized by
    // kCamposRegistro.
    mantidos[static_cast<std::size_t>(SlotDoCampo(campo))] = true;
  }
  TLayoutStringList construtor(nullptr);
  DefineLayout(construtor, 6);
  LinhaLayoutPadrao linha(construtor);
  RegistroConvertido registro;
  for (const char* numero : {"123", "124", "9"}) {
    std::vector<std::pair<std::string, std::string>> valores = kCompleto;
    valores.emplace_back("mvtmp_numero", numero);
    // The kept flags are passed again at the start of every record, while the same record object
    // is refilled each time.
    registro.IniciaRegistro(mantidos);
    for (const auto& [campo, valor] : valores) registro.Grava(campo, valor);
    EXPECT_DOUBLE_EQ(linha.AdicionaDados(registro), 1234.56) << numero;
    // The line still matches a fresh build as the number changes from 123 to 124 to 9.
    EXPECT_EQ(linha.Texto(), Monta(Registro(valores), 6)) << numero;
  }
}

TEST(LayoutPadrao, ValoresQueNaoSaoNumerosEncerramAConversao) {
  struct Caso {
    std::string campo;
    std::string valor;
    std::string falha;
  };
  // Integer fields reject empty text and decimal commas with the integer message. valor_merc and
  // codcliente are read as floating point and use the floating-point message, even for empty text.
  const std::vector<Caso> casos = {
      {"mvtmp_ramo", "AB", "'AB' n\xE3o \xE9 um valor inteiro v\xE1lido."},
      {"mvtmp_numero", "", "'' n\xE3o \xE9 um valor inteiro v\xE1lido."},
      {"mvtmp_tipo_doc", "1,5", "'1,5' n\xE3o \xE9 um valor inteiro v\xE1lido."},
      {"mvtmp_valor_merc", "12a", "'12a' n\xE3o \xE9 um valor de ponto flutuante v\xE1lido."},
      {"mvtmp_codcliente", "", "'' n\xE3o \xE9 um valor de ponto flutuante v\xE1lido."},
  };
  for (const Caso& caso : casos) {
    std::vector<std::pair<std::string, std::string>> valores = kCompleto;
    valores.emplace_back(caso.campo, caso.valor);
    try {
      Monta(Registro(valores), 6);
      // Reached only if Monta did not throw for this case.
      ADD_FAILURE() << caso.campo;
    } catch (const std::runtime_error& falha) {
      EXPECT_EQ(falha.what(), caso.falha) << caso.campo;
    }
  }
}

TEST(LayoutPadrao, LarguraDoNumeroPeloFormato) {
  TabelaParametrizacao tabela;
  LinhaParametrizacao linha;
  linha.campo = "mvtmp_numero";
  linha.descricao = "N\xFAmero";
  linha.tipo = "Inteiro";
  linha.ordem = 3;
  linha.mandatorio = "S";
  // An empty format falls back to 6 digits.
  const std::vector<std::pair<std::string, int>> casos = {{"9-Digitos", 9}, {"6-Digitos", 6}, {"", 6}, {"99", 9}};
  for (const auto& [formato, largura] : casos) {
    // The table is emptied first so it holds only the one row for mvtmp_numero.
    tabela.Esvazia();
    linha.formato = formato;
    tabela.Inclui(linha);
    EXPECT_EQ(LarguraNumero(tabela), largura) << formato;
  }
}

}  // namespace
}  // namespace trelmo

namespace trelmo {
namespace {

TEST(LayoutPadrao, NumerosComExpoenteEInteirosLongosCabemNoCampo) {
  // Values a valid record may hold that no int or plain decimal reads: the
  // general format's scientific form, and integers with more digits than
  // an int. They are written cut to the field, as any long value is.
  struct Caso {
    std::string campo;
    std::string valor;
    std::size_t posicao;
    std::string esperado;
  };
  // "1,23456789012346E18" is 1234567890123460000, cut to 15 digits. "1,5E3" is 1500, zero-filled.
  // "-2,5E-1" is -0.25, written as a sign, then zeros, then 25. "1E7" fills the eight-digit CEP.
  // "1,5E20" and an eleven-digit number exceed an int and are cut to 6. "2,1E1" is the whole
  // number 21.
  const std::vector<Caso> casos = {
      {"mvtmp_codcliente", "1,23456789012346E18", 190, "123456789012346"},
      {"mvtmp_codcliente", "1,5E3", 190, "000000000001500"},
      {"mvtmp_codcliente", "12345678901234567", 190, "123456789012346"},
      {"mvtmp_valor_merc", "1,5e3", 103, "000000000150000"},
      {"mvtmp_valor_merc", "-2,5E-1", 103, "-00000000000025"},
      {"mvtmp_cep_origem", "1E7", 507, "10000000"},
      {"mvtmp_numero", "12345678901", 14, "123456"},
      {"mvtmp_numero", "1,5E20", 14, "150000"},
      {"mvtmp_ramo", "2,1E1", 318, "21"},
  };
  for (const Caso& caso : casos) {
    std::vector<std::pair<std::string, std::string>> valores = kCompleto;
    valores.emplace_back(caso.campo, caso.valor);
    TLayoutStringList construtor(nullptr);
    DefineLayout(construtor, 6);
    LinhaLayoutPadrao linha(construtor);
    const double carga = linha.AdicionaDados(Registro(valores));
    EXPECT_EQ(linha.Texto().substr(caso.posicao, caso.esperado.size()), caso.esperado) << caso.valor;
    EXPECT_EQ(linha.Texto().size(), 569u) << caso.valor;
    if (caso.campo == "mvtmp_valor_merc") {
      // The cargo returned is the same number that LeReal reads from the text, exponent included.
      EXPECT_DOUBLE_EQ(carga, *LeReal(caso.valor)) << caso.valor;
    }
  }
  // A number with an exponent that is not whole is still no integer.
  std::vector<std::pair<std::string, std::string>> valores = kCompleto;
  // "1,5E0" is 1.5, which is not whole, so an integer field rejects it.
  valores.emplace_back("mvtmp_tipo_doc", "1,5E0");
  TLayoutStringList construtor(nullptr);
  DefineLayout(construtor, 6);
  LinhaLayoutPadrao linha(construtor);
  EXPECT_THROW(linha.AdicionaDados(Registro(valores)), std::runtime_error);
  // LeNumeroLayout reads a decimal comma together with an exponent.
  EXPECT_DOUBLE_EQ(LeNumeroLayout("1,23456789012346E18"), 1.23456789012346e18);
}

}  // namespace
}  // namespace trelmo
