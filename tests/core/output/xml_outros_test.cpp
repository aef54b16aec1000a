/*
 * Checks MontaXmlOutros, which fills an XML template by replacing bracketed markers with values
 * from a converted record; several values are derived from one or more record fields. Records are
 * built with IniciaRegistro followed by one Grava per field. Templates are plain text, read by
 * LeTemplateXml with every line ended by CRLF. Helpers for numbering give the next document
 * sequence and the document's file name.
 */
#include "output/xml_outros.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/pasta_temporaria.h"

namespace trelmo {
namespace {

using Valores = std::vector<std::pair<std::string, std::string>>;

// Builds a record from name and value pairs, written in the given order after the record is
// started.
RegistroConvertido Registro(const Valores& valores) {
  RegistroConvertido registro;
  registro.IniciaRegistro();
  for (const auto& [campo, valor] : valores) registro.Grava(campo, valor);
  return registro;
}

// Every placeholder once, one per line, named so that a value in the wrong
// place shows.
const std::vector<std::string> kMarcadores = {
    "TpDoc",         "Serie",       "Numero",        "DtEmiss",        "tpTRansp",     "cdMunIni",
    "UfIni",         "cdMunFim",    "UfFim",         "Obs",            "MercEsp",      "PlacaVeic",
    "TranpProprio",  "RgMotorista", "CpfMotorista",  "CodMotorista",   "txRCFDC",      "MercNova",
    "dtEmb",         "Escolta",     "Rastreado",     "OCD",            "IC",           "RI",
    "MeiosProprios", "Ramo",        "PercCompl",     "UFFONTEIRA",     "ValorContainer", "ValorAcessorio",
    "ValorAvarias",  "ValorDespesas", "Impostos",    "Frete",          "Filial",       "CnpjEmis",
    "PaisRem",       "PaisDest",    "valorCarga",    "RespSeg"};

// Each line reads <M>[M]</M>, so the output differs from the template only where a marker was
// replaced.
std::string Modelo() {
  std::string texto;
  for (const std::string& m : kMarcadores) texto += "<" + m + ">[" + m + "]</" + m + ">\r\n";
  return texto;
}

TEST(XmlOutros, TemplateComTodosOsMarcadores) {
  const Valores valores = {
      {"mvtmp_tipo_doc", "2"},        {"mvtmp_serie", "1"},
      {"mvtmp_numero", "123"},        {"mvtmp_data_emissao", "2021-06-09"},
      {"mvtmp_tipo_transp", "1"},     {"mvtmp_cd_mun_ini", "3550308"},
      {"mvtmp_origem", "SP"},         {"mvtmp_cd_mun_fim", "3304557"},
      {"mvtmp_destino", "RJ"},        {"mvtmp_obser", "A&B <fr\xE1gil> \"x\" 'y'"},
      {"mvtmp_tp_mercadoria", "1"},   {"mvtmp_placa", "ABC1234"},
      {"mvtmp_proprio", ""},          {"mvtmp_rg_motorista", "RG1"},
      {"mvtmp_cpf_motorista", "123"}, {"mvtmp_cod_liber_mot", "L9"},
      {"mvtmp_taxarcfdc", "S"},       {"mvtmp_merc_nova", "S"},
      {"mvtmp_data_embarque", "2021-06-10"}, {"mvtmp_hora_embarque", "08:30:00"},
      {"mvtmp_escolta", "N"},         {"mvtmp_rastreado", "S"},
      {"mvtmp_ocd", "N"},             {"mvtmp_ic", " N "},
      {"mvtmp_ri", "S"},              {"mvtmp_ramo", "52"},
      {"mvtmp_pc_tipo_transp", "2"},  {"mvtmp_pc_origem", "MG"},
      {"mvtmp_pc_destino", "BA"},     {"mvtmp_uf_front", "PR"},
      {"mvtmp_vl_container", "10,50"}, {"mvtmp_vl_acessorios", "0,01"},
      {"mvtmp_avarias", "7,25"},      {"mvtmp_despesas", "1,00"},
      {"mvtmp_impostos", "2,5"},      {"mvtmp_frete", "99,99"},
      {"mvtmp_filial", "F01"},        {"mvtmp_codcliente", "012345678000199"},
      {"mvtmp_cd_pais_rem", "BR"},    {"mvtmp_cd_pais_dest", "AR"},
      {"mvtmp_valor_merc", "1234,56"}, {"mvtmp_cnpj_cli_ddr", "12345678901"},
  };
  // Derived values here: document type 2 prints 99, and plate ABC1234 gains a hyphen. Embark date
  // and time join with T. Obs is escaped for XML while its non-ASCII byte passes through. ocd N
  // and ic " N " both give empty, and empty proprio gives N. Ramo 52 gives RCTAC, and the three pc
  // fields join with semicolons. Commas in amounts become points. The 15-character client code
  // prints 14 digits, and the 11-digit CNPJ is zero-filled to 14.
  const std::vector<std::string> esperados = {
      "99", "1", "123", "2021-06-09", "1", "3550308", "SP", "3304557", "RJ",
      "A&amp;B &lt;fr\xE1gil&gt; &quot;x&quot; &apos;y&apos;", "1", "ABC-1234", "", "RG1", "123", "L9", "S", "S",
      "2021-06-10T08:30:00", "N", "S", "", "", "S", "N", "RCTAC", "2;MG;BA", "PR", "10.50", "0.01", "7.25",
      "1.00", "2.5", "99.99", "F01", "12345678000199", "BR", "AR", "1234.56", "00012345678901"};
  std::string esperado;
  for (std::size_t i = 0; i < kMarcadores.size(); ++i) {
    esperado += "<" + kMarcadores[i] + ">" + esperados[i] + "</" + kMarcadores[i] + ">\r\n";
  }
  EXPECT_EQ(MontaXmlOutros(Modelo(), Registro(valores)), esperado);
}

// Each case uses a template with one marker, so only the derived value under test can differ.
TEST(XmlOutros, RegrasDosValoresDerivados) {
  struct Caso {
    std::string marcador;
    Valores valores;
    std::string esperado;
  };
  // A plate that has a hyphen stays as is, and AB still gets one appended. A blank embark date
  // falls back to the issue date, and blank proprio gives N. Ramo 21 gives empty and 96 gives
  // TRAMB. Document types 1 and 4 give 95 and 97. PercCompl without a destination is empty. A
  // 16-digit client code keeps its first 14 digits, and an empty CNPJ gives 14 zeros.
  const std::vector<Caso> casos = {
      {"[PlacaVeic]", {{"mvtmp_placa", "ABC-1234"}}, "ABC-1234"},
      {"[PlacaVeic]", {{"mvtmp_placa", "AB"}}, "AB-"},
      {"[dtEmb]", {{"mvtmp_data_embarque", "2021-06-09"}, {"mvtmp_data_emissao", "2021-06-01"}}, "2021-06-09"},
      {"[dtEmb]", {{"mvtmp_data_embarque", " "}, {"mvtmp_data_emissao", "2021-06-01"}}, "2021-06-01"},
      {"[OCD]", {{"mvtmp_ocd", "S"}}, "S"},
      {"[MeiosProprios]", {{"mvtmp_proprio", "S"}}, "S"},
      {"[MeiosProprios]", {{"mvtmp_proprio", "  "}}, "N"},
      {"[Ramo]", {{"mvtmp_ramo", "21"}}, ""},
      {"[Ramo]", {{"mvtmp_ramo", "96"}}, "TRAMB"},
      {"[TpDoc]", {{"mvtmp_tipo_doc", "1"}}, "95"},
      {"[TpDoc]", {{"mvtmp_tipo_doc", "4"}}, "97"},
      {"[PercCompl]", {{"mvtmp_pc_tipo_transp", "2"}, {"mvtmp_pc_origem", "MG"}}, ""},
      {"[CnpjEmis]", {{"mvtmp_codcliente", "12345678000199"}}, "12345678000199"},
      {"[CnpjEmis]", {{"mvtmp_codcliente", "1234567890123456"}}, "12345678901234"},
      {"[RespSeg]", {{"mvtmp_cnpj_cli_ddr", ""}}, "00000000000000"},
      {"[Obs]", {{"mvtmp_obser", "sem especiais"}}, "sem especiais"},
  };
  for (const Caso& caso : casos) {
    EXPECT_EQ(MontaXmlOutros("<a>" + caso.marcador + "</a>", Registro(caso.valores)),
              "<a>" + caso.esperado + "</a>")
        << caso.marcador << " " << caso.esperado;
  }
}

TEST(XmlOutros, MarcadorRepetidoEAusente) {
  const RegistroConvertido registro = Registro({{"mvtmp_obser", "ok"}});
  // Every occurrence of a known marker is replaced; an unknown marker is left as written.
  EXPECT_EQ(MontaXmlOutros("[Obs]-[Obs] [Desconhecido]", registro), "ok-ok [Desconhecido]");
}

TEST(XmlOutros, TemplateLidoEmLinhasTerminadasPorCrLf) {
  PastaTemporaria pasta;
  // LF alone and CR alone both become CRLF. A last line without an ending gets one, a trailing
  // empty line is kept, and an empty file stays empty.
  const std::vector<std::pair<std::string, std::string>> casos = {
      {"<a>\r\n<b/>", "<a>\r\n<b/>\r\n"},
      {"<a>\n<b/>\n", "<a>\r\n<b/>\r\n"},
      {"<a>\r<b/>\r\n\r\n", "<a>\r\n<b/>\r\n\r\n"},
      {"", ""},
  };
  for (const auto& [conteudo, esperado] : casos) {
    GravaArquivoTexto(pasta.caminho() / "t.txt", conteudo);
    EXPECT_EQ(LeTemplateXml(pasta.caminho() / "t.txt"), esperado);
  }
  // A missing template raises runtime_error instead of giving an empty text.
  EXPECT_THROW(LeTemplateXml(pasta.caminho() / "falta.txt"), std::runtime_error);
}

TEST(XmlOutros, SequenciaENomeDoDocumento) {
  // The sequence runs up to 998 and then starts again at 1; 0 also moves to 1.
  const std::vector<std::pair<int, int>> casos = {{0, 1}, {1, 2}, {997, 998}, {998, 1}};
  for (const auto& [antes, depois] : casos) EXPECT_EQ(ProximaSequenciaXml(antes), depois) << antes;
  // The name is the prefix, the date as day, month and two-digit year, the time, and the sequence
  // zero-filled to three digits.
  EXPECT_EQ(NomeArquivoXml("Trelmo", Momento{2021, 6, 9, 14, 3, 7}, 3), "Trelmo_090621_140307_003.XML");
}

}  // namespace
}  // namespace trelmo
