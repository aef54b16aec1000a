/*
 * Holds the field catalogue and the lists of accepted values as constant tables, and turns
 * catalogue entries into table rows. IncluiCampo copies one entry and adds the starting PADRAO or
 * FORMATO that some fields need. IncluiCatalogo runs it over every entry. ValoresAceitos picks the
 * list offered for a field's PADRAO by the field's name. The PADRAO texts set at the start are
 * spelt like the entries of the yes/no list, so a new table's flags already match what that list
 * accepts.
 */
#include "parametrization/catalogo.h"

#include <algorithm>
#include <stdexcept>

namespace trelmo {

namespace {

// Each entry holds campo, descricao, tipo, ordem, mandatorio, observacao and valorDefault. ORDEM
// runs from 1 to 51 in entry order; the first 13 entries are mandatory ("S") and the rest are "N".
// valorDefault is a text; the PADRAO a new row starts with is set separately in IncluiCampo.
constexpr std::array<CampoCatalogo, kQuantidadeCampos> kCatalogo = {{
    {"mvtmp_codcliente", "CNPJ do Segurado", "Inteiro", 1, "S", "", ""},
    {"mvtmp_serie", "S\xE9rie do Documento", "Texto(5)", 2, "S", "", ""},
    {"mvtmp_numero", "N\xFAmero do Documento", "Inteiro", 3, "S", "", ""},
    {"mvtmp_ramo", "Ramo", "Texto(2)", 4, "S", "21-TN / 27-MULTI-MODAL / 32-RCTRC/VI / 38-RCTFC / 52-RCT/AC / 54-RC/TRC / 55-RCF/DC / 56-RC/AC / 58-INTER-MODAL / 95-RCT-AMB / 96-TR-AMB", ""},
    {"mvtmp_tipo_doc", "Tipo do Documento", "Texto(1)", 5, "S", "1-Manifesto / 2-Conhecimento / 3-NF / 4-Ordem Carga / 5-Outros", ""},
    {"mvtmp_data_emissao", "Data de Emiss\xE3o", "Data", 6, "S", "", ""},
    {"mvtmp_origem", "Origem", "Texto(2)", 7, "S", "", ""},
    {"mvtmp_destino", "Destino", "Texto(2)", 8, "S", "", ""},
    {"mvtmp_valor_merc", "Valor da Mercadoria", "Decimal(15,2)", 9, "S", "", ""},
    {"mvtmp_tp_mercadoria", "Tipo da Mercadoria", "Texto(1)", 10, "S", "1-Geral / 2-Espec\xED" "fica", ""},
    {"mvtmp_placa", "Placa do Ve\xED" "culo", "Texto(7)", 11, "S", "", ""},
    {"mvtmp_tipo_transp", "Tipo de Transporte", "Texto(1)", 12, "S", "1-Rodovi\xE1rio / 2-Mar\xEDtimo / 3-Fluvial / 4-Ferrovi\xE1rio / 5-A\xE9reo", ""},
    {"mvtmp_tipo_mov", "Tipo de Movimento", "Texto(1)", 13, "S", "1-Padr\xE3o / 2-Cancelado / 3-Cortesia / 4-Resp. de Terceiros", ""},
    {"mvtmp_filial", "Filial", "Texto(5)", 14, "N", "", ""},
    {"mvtmp_data_embarque", "Data de Embarque", "Data", 15, "N", "Se n\xE3o houver conte\xFA" "do, o sistema assumir\xE1 a data de emiss\xE3o como data de embarque", ""},
    {"mvtmp_hora_embarque", "Hora de Embarque", "Hora", 16, "N", "", ""},
    {"mvtmp_urbano", "Urbano", "Texto(1)", 17, "N", "S=Sim / N=N\xE3o", "N=N\xE3o"},
    {"mvtmp_vl_container", "Valor de Container", "Decimal(15,2)", 18, "N", "", ""},
    {"mvtmp_vl_acessorios", "Valor de Acess\xF3rios", "Decimal(15,2)", 19, "N", "", ""},
    {"mvtmp_impostos", "Valor de Impostos", "Decimal(15,2)", 20, "N", "", ""},
    {"mvtmp_lucros", "Valor de Lucros Esperados", "Decimal(15,2)", 21, "N", "Somente para o ramo 21-TN", ""},
    {"mvtmp_frete", "Valor do Frete", "Decimal(15,2)", 22, "N", "Somente para o ramo 21-TN", ""},
    {"mvtmp_despesas", "Valor de Despesas", "Decimal(15,2)", 23, "N", "Somente para o ramo 21-TN", ""},
    {"mvtmp_avarias", "Valor de Avarias", "Decimal(15,2)", 24, "N", "", ""},
    {"mvtmp_cpf_motorista", "CPF do Motorista", "Inteiro", 25, "N", "", ""},
    {"mvtmp_rg_motorista", "RG do Motorista", "Texto(20)", 26, "N", "", ""},
    {"mvtmp_cod_liber_mot", "C\xF3" "digo de Libera\xE7\xE3o do Motorista", "Texto(25)", 27, "N", "", ""},
    {"mvtmp_proprio", "Transporte Pr\xF3prio", "Texto(1)", 28, "N", "S=Sim / N=N\xE3o", "S=Sim"},
    {"mvtmp_pc_ou_vi", "Percurso compl ou VI", "Texto(1)", 29, "N", "S=Sim / N=N\xE3o", "N=N\xE3o"},
    {"mvtmp_taxarcfdc", "Taxa RCFDC", "Texto(1)", 30, "N", "S=Sim / N=N\xE3o", "S=Sim"},
    {"mvtmp_pc_tipo_transp", "Tipo de Transporte Complementar", "Texto(1)", 31, "N", "1-Rodovi\xE1rio / 2-Mar\xEDtimo / 3-Fluvial / 4-Ferrovi\xE1rio / 5-A\xE9reo", ""},
    {"mvtmp_pc_origem", "Origem Complementar", "Texto(2)", 32, "N", "'VI' para o ramo 32-RCTRC/VI / UF v\xE1lida para demais ramos", ""},
    {"mvtmp_pc_destino", "Destino Complementar", "Texto(2)", 33, "N", "Pa\xEDs v\xE1lido para o ramo 32-RCTRC/VI / UF v\xE1lida para os demais ramos", ""},
    {"mvtmp_pc_tipo_viagem", "Tipo de Viagem", "Texto(1)", 34, "N", "1-Importa\xE7\xE3o / 2-Exporta\xE7\xE3o somente para o ramo 32-RCTRC/VI", ""},
    {"mvtmp_ocd", "OCD", "Texto(1)", 35, "N", "S=Sim / N=N\xE3o, sendo que para o ramo 52-RCT/AC, somente N=N\xE3o", "N=N\xE3o"},
    {"mvtmp_ic", "IC", "Texto(1)", 36, "N", "S=Sim / N=N\xE3o, sendo que para o ramo 52-RCT/AC, somente N=N\xE3o", "N=N\xE3o"},
    {"mvtmp_ri", "RI", "Texto(1)", 37, "N", "S=Sim / N=N\xE3o, sendo que para o ramo 52-RCT/AC, somente N=N\xE3o", "N=N\xE3o"},
    {"mvtmp_rastreado", "Rastreado", "Texto(1)", 38, "N", "S=Sim / N=N\xE3o", "N=N\xE3o"},
    {"mvtmp_escolta", "Escoltado", "Texto(1)", 39, "N", "S=Sim / N=N\xE3o", "N=N\xE3o"},
    {"mvtmp_veic_mp", "Ve\xED" "culo Meios Pr\xF3prios", "Texto(1)", 40, "N", "S=Sim / N=N\xE3o", "N=N\xE3o"},
    {"mvtmp_cod_mercadoria", "C\xF3" "digo da Mercadoria", "Texto(5)", 41, "N", "", ""},
    {"mvtmp_cep_origem", "CEP de Origem", "Inteiro", 42, "N", "", ""},
    {"mvtmp_cep_destino", "CEP de Destino", "Inteiro", 43, "N", "", ""},
    {"mvtmp_cnpj_cli_ddr", "CNPJ/CPF do DDR", "Inteiro", 44, "N", "", ""},
    {"mvtmp_merc_nova", "Mercadoria Nova", "Texto(1)", 45, "N", "S=Sim / N=N\xE3o apenas para o ramo 21-TN, para os demais ramos, somente S=Sim", "S=Sim"},
    {"mvtmp_obser", "Observa\xE7\xE3o", "Texto(80)", 46, "N", "", ""},
    {"mvtmp_cd_mun_ini", "Cod. IBGE Municipio Origem", "Texto(7)", 47, "N", "", ""},
    {"mvtmp_cd_mun_fim", "Cod. IBGE Municipio Destino", "Texto(7)", 48, "N", "", ""},
    {"mvtmp_uf_front", "UF Fronteira", "Texto(2)", 49, "N", "", ""},
    {"mvtmp_cd_pais_rem", "Cod. Pa\xEDs Remetente", "Texto(4)", 50, "N", "", ""},
    {"mvtmp_cd_pais_dest", "Cod. Pa\xEDs Destinatario", "Texto(4)", 51, "N", "", ""},
}};

// The 27 federative units as code plus name, sorted by code. They are offered for origin and
// destination fields, with extra entries added for the complementary ones.
constexpr std::array<std::string_view, 27> kEstados = {
    "AC-Acre",
    "AL-Alagoas",
    "AM-Amazonas",
    "AP-Amap\xE1",
    "BA-Bahia",
    "CE-Cear\xE1",
    "DF-Distrito Federal",
    "ES-Esp\xEDrito Santo",
    "GO-Goi\xE1s",
    "MA-Maranh\xE3o",
    "MG-Minas Gerais",
    "MS-Mato Grosso do Sul",
    "MT-Mato Grosso",
    "PA-Par\xE1",
    "PB-Para\xED" "ba",
    "PE-Pernambuco",
    "PI-Piau\xED",
    "PR-Paran\xE1",
    "RJ-Rio de Janeiro",
    "RN-Rio Grande do Norte",
    "RO-Rond\xF4nia",
    "RR-Roraima",
    "RS-Rio Grande do Sul",
    "SC-Santa Catarina",
    "SE-Sergipe",
    "SP-S\xE3o Paulo",
    "TO-Tocantins"
};

// Its two entries are the same texts IncluiCampo puts into the PADRAO of the flag fields.
constexpr std::array<std::string_view, 2> kSimNao = {"Sim", "N\xE3o"};
constexpr std::array<std::string_view, 5> kTiposDocumento = {"1-Manifesto", "2-Conhecimento", "3-NF",
                                                              "4-Ordem Carga", "5-Outros"};
// Each ramo starts with its two-digit code, the same codes that the mvtmp_ramo remark lists.
constexpr std::array<std::string_view, 11> kRamos = {"21-TN",     "27-MULTI-MODAL", "32-RCTRC/VI", "38-RCTFC",
                                                     "52-RCT/AC", "54-RC/TRC",      "55-RCF/DC",   "56-RC/AC",
                                                     "58-INTER-MODAL", "95-RCT-AMB", "96-TR-AMB"};
constexpr std::array<std::string_view, 5> kTiposTransporte = {"1-Rodovi\xE1rio", "2-Mar\xEDtimo", "3-Fluvial",
                                                               "4-Ferrovi\xE1rio", "5-A\xE9reo"};
constexpr std::array<std::string_view, 2> kTiposMercadoria = {"1-Geral", "2-Espec\xED" "fica"};
constexpr std::array<std::string_view, 4> kTiposMovimento = {"1-Padr\xE3o", "2-Cancelado", "3-Cortesia",
                                                              "4-Resp. de Terceiros"};
// Appended after the states, only for mvtmp_pc_origem.
constexpr std::array<std::string_view, 1> kViagemInternacional = {"VI-Viagem Internacional"};
// Appended after the states, only for mvtmp_pc_destino.
constexpr std::array<std::string_view, 12> kPaises = {
    "AR-Argentina", "BO-Bolivia", "CH-Chile",   "CO-Colombia", "EQ-Equador", "GF-Guiana Francesa",
    "GU-Guiana",    "PU-Peru",    "PY-Paraguai", "SU-Surinami", "UG-Uruguai", "VZ-Venezuela"};
// An 11-entry subset of kEstados with identical texts, offered only for mvtmp_uf_front.
constexpr std::array<std::string_view, 11> kUfsFronteira = {
    "AC-Acre",    "AM-Amazonas", "AP-Amap\xE1", "MS-Mato Grosso do Sul", "MT-Mato Grosso",   "PA-Par\xE1",
    "PR-Paran\xE1", "RO-Rond\xF4nia", "RR-Roraima", "RS-Rio Grande do Sul", "SC-Santa Catarina"};
constexpr std::array<std::string_view, 2> kTiposViagem = {"1-Importa\xE7\xE3o", "2-Exporta\xE7\xE3o"};

// Flags whose PADRAO starts as "Sim" or "N\xE3o".
constexpr std::array<std::string_view, 10> kFlagsComPadrao = {
    "mvtmp_pc_ou_vi", "mvtmp_urbano",  "mvtmp_ocd",       "mvtmp_ic",      "mvtmp_ri",
    "mvtmp_proprio",  "mvtmp_veic_mp", "mvtmp_taxarcfdc", "mvtmp_rastreado", "mvtmp_escolta"};

// Linear search that accepts any of the arrays above, since each one holds string_view.
bool Contem(const auto& lista, std::string_view valor) {
  return std::find(lista.begin(), lista.end(), valor) != lista.end();
}

// Appends in array order, so each offered list keeps the order of the arrays it is built from.
void Acrescenta(std::vector<std::string_view>& lista, const auto& valores) {
  lista.insert(lista.end(), valores.begin(), valores.end());
}

}  // namespace

const std::array<CampoCatalogo, kQuantidadeCampos>& Catalogo() { return kCatalogo; }

void IncluiCampo(TabelaParametrizacao& tabela, const CampoCatalogo& entrada) {
  LinhaParametrizacao linha;
  linha.campo = entrada.campo;
  linha.descricao = entrada.descricao;
  linha.tipo = entrada.tipo;
  linha.ordem = entrada.ordem;
  linha.mandatorio = entrada.mandatorio;
  // Of the ten flags, only mvtmp_proprio and mvtmp_taxarcfdc start as "Sim"; the other eight start
  // with the negative entry, in line with their valorDefault. mvtmp_merc_nova is not in the list,
  // so its PADRAO starts empty even though its valorDefault is "S=Sim".
  if (Contem(kFlagsComPadrao, entrada.campo)) {
    const bool sim = entrada.campo == "mvtmp_proprio" || entrada.campo == "mvtmp_taxarcfdc";
    linha.padrao = sim ? "Sim" : "N\xE3o";
  }
  // mvtmp_filial is the only field whose PADRAO starts as a number.
  if (entrada.campo == "mvtmp_filial") linha.padrao = "0";
  linha.observacao = entrada.observacao;
  linha.valorDefault = entrada.valorDefault;
  // This is the first non-empty choice returned by FormatosDoNumero.
  if (entrada.campo == "mvtmp_numero") linha.formato = "6-Digitos";
  // Anything Inclui throws reaches IncluiCatalogo, which reports it or rethrows it.
  tabela.Inclui(std::move(linha));
}

void IncluiCatalogo(TabelaParametrizacao& tabela, const std::function<void(const std::string&)>& falhaCampo) {
  for (const auto& entrada : kCatalogo) {
    try {
      IncluiCampo(tabela, entrada);
    } catch (const std::runtime_error& erro) {
      // The bare throw rethrows the original runtime_error, so no later entry is appended. With a
      // callback, the failing entry is skipped and the loop continues.
      if (!falhaCampo) throw;
      falhaCampo(erro.what());
    }
  }
}

TabelaParametrizacao TabelaDoCatalogo() {
  TabelaParametrizacao tabela;
  // No callback is passed, so the first failing entry throws and no partial table is returned.
  IncluiCatalogo(tabela);
  return tabela;
}

std::vector<std::string_view> ValoresAceitos(std::string_view campo) {
  // The empty first entry lets the value be cleared; the else branch below drops it again for a
  // field that has no list.
  std::vector<std::string_view> lista{""};
  // mvtmp_merc_nova shares the yes/no list even though it is not one of the flags given a starting
  // PADRAO.
  if (Contem(kFlagsComPadrao, campo) || campo == "mvtmp_merc_nova") {
    Acrescenta(lista, kSimNao);
  } else if (campo == "mvtmp_tipo_doc") {
    Acrescenta(lista, kTiposDocumento);
  } else if (campo == "mvtmp_ramo") {
    Acrescenta(lista, kRamos);
  } else if (campo == "mvtmp_tipo_transp" || campo == "mvtmp_pc_tipo_transp") {
    Acrescenta(lista, kTiposTransporte);
  } else if (campo == "mvtmp_tp_mercadoria") {
    Acrescenta(lista, kTiposMercadoria);
  } else if (campo == "mvtmp_tipo_mov") {
    Acrescenta(lista, kTiposMovimento);
  } else if (campo == "mvtmp_origem" || campo == "mvtmp_destino") {
    Acrescenta(lista, kEstados);
  } else if (campo == "mvtmp_pc_origem") {
    // For mvtmp_pc_origem the list is 1 empty entry + 27 states + 1 = 29 entries.
    Acrescenta(lista, kEstados);
    Acrescenta(lista, kViagemInternacional);
  } else if (campo == "mvtmp_pc_destino") {
    // For mvtmp_pc_destino the list is 1 + 27 + 12 = 40 entries, against 28 for mvtmp_origem.
    Acrescenta(lista, kEstados);
    Acrescenta(lista, kPaises);
  } else if (campo == "mvtmp_uf_front") {
    Acrescenta(lista, kUfsFronteira);
  } else if (campo == "mvtmp_pc_tipo_viagem") {
    Acrescenta(lista, kTiposViagem);
  } else {
    // A field without a list, such as mvtmp_serie, gets an empty vector rather than one holding
    // only the empty entry.
    lista.clear();
  }
  return lista;
}

// A new vector is built on each call. The empty entry leaves FORMATO unset.
std::vector<std::string_view> FormatosDoNumero() { return {"", "6-Digitos", "9-Digitos"}; }

}  // namespace trelmo
