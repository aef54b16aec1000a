/*
 * Checks the built-in catalogue of 51 parametrization fields. TabelaDoCatalogo yields rows
 * numbered by ORDEM from 1, with the first 13 mandatory and the mapping columns blank.
 * ValoresAceitos and FormatosDoNumero give the lists of choices, each starting with an empty
 * entry. IncluiCatalogo adds the catalogue entries to a table and keeps going after a failing
 * insertion. That failure is reported through a callback when one is given, and thrown otherwise.
 */
#include "parametrization/catalogo.h"

#include <gtest/gtest.h>

#include <set>

namespace trelmo {
namespace {

TEST(Catalogo, HoldsFiftyOneFieldsInOrdemOrderWithTheFirstThirteenMandatory) {
  const TabelaParametrizacao tabela = TabelaDoCatalogo();
  // This is an ASSERT rather than an EXPECT, so indexing rows 0 to 50 below, including tabela[50],
  // cannot run past the end of a shorter table.
  ASSERT_EQ(tabela.Tamanho(), 51u);
  std::set<std::string> nomes;
  for (std::size_t i = 0; i < tabela.Tamanho(); ++i) {
    const auto& linha = tabela[i];
    // ORDEM is the 1-based position: index 0 has ordem 1. Indices 0 to 12 (ORDEM 1 to 13) must be
    // "S" and the rest "N". The field name is streamed so that a failure names its row.
    EXPECT_EQ(linha.ordem, static_cast<int>(i) + 1);
    EXPECT_EQ(linha.mandatorio, i < 13 ? "S" : "N") << linha.campo;
    EXPECT_TRUE(linha.campo.starts_with("mvtmp_")) << linha.campo;
    nomes.insert(linha.campo);
    // The mapping columns start empty except the starting values below.
    EXPECT_EQ(linha.registro, "");
    EXPECT_EQ(linha.coluna, std::nullopt);
    EXPECT_EQ(linha.posIni, std::nullopt);
    EXPECT_EQ(linha.tamanho, std::nullopt);
    EXPECT_EQ(linha.condicao, "");
  }
  // A set that ends with 51 names proves no CAMPO repeats.
  EXPECT_EQ(nomes.size(), 51u);
  EXPECT_EQ(tabela[0].descricao, "CNPJ do Segurado");
  // Expected texts are written as raw single-byte escapes to match the catalogue's encoding, not
  // UTF-8.
  EXPECT_EQ(tabela[50].descricao, "Cod. Pa\xEDs Destinatario");
  EXPECT_EQ(tabela[50].campo, "mvtmp_cd_pais_dest");
}

TEST(Catalogo, OnlyElevenPadraoAndTheNumeroFormatoStartFilled) {
  // Expected (padrao, formato) pairs for the fields that start filled. Every other field must have
  // both empty.
  const std::map<std::string, std::pair<std::string, std::string>> iniciais = {
      {"mvtmp_numero", {"", "6-Digitos"}},   {"mvtmp_filial", {"0", ""}},
      {"mvtmp_urbano", {"N\xE3o", ""}},      {"mvtmp_proprio", {"Sim", ""}},
      {"mvtmp_pc_ou_vi", {"N\xE3o", ""}},    {"mvtmp_taxarcfdc", {"Sim", ""}},
      {"mvtmp_ocd", {"N\xE3o", ""}},         {"mvtmp_ic", {"N\xE3o", ""}},
      {"mvtmp_ri", {"N\xE3o", ""}},          {"mvtmp_rastreado", {"N\xE3o", ""}},
      {"mvtmp_escolta", {"N\xE3o", ""}},     {"mvtmp_veic_mp", {"N\xE3o", ""}},
  };
  const TabelaParametrizacao tabela = TabelaDoCatalogo();
  for (const auto& linha : tabela.Linhas()) {
    // A field missing from the map compares against an empty pair, so a stray starting value in
    // any other row fails.
    const auto esperado = iniciais.contains(linha.campo) ? iniciais.at(linha.campo) : std::pair<std::string, std::string>{};
    EXPECT_EQ(linha.padrao, esperado.first) << linha.campo;
    EXPECT_EQ(linha.formato, esperado.second) << linha.campo;
  }
}

TEST(Catalogo, TextsAreWindows1252Bytes) {
  struct Caso {
    const char* campo;
    const char* descricao;
    const char* tipo;
    const char* valorDefault;
    const char* observacao;
  };
  // Literals such as "Espec\xED" "fica" are split because a hex escape takes every hex digit that
  // follows. Written together, the letters f, c or d would be read as part of the escape.
  const Caso casos[] = {
      {"mvtmp_serie", "S\xE9rie do Documento", "Texto(5)", "", ""},
      {"mvtmp_valor_merc", "Valor da Mercadoria", "Decimal(15,2)", "", ""},
      {"mvtmp_tp_mercadoria", "Tipo da Mercadoria", "Texto(1)", "", "1-Geral / 2-Espec\xED" "fica"},
      {"mvtmp_merc_nova", "Mercadoria Nova", "Texto(1)", "S=Sim",
       "S=Sim / N=N\xE3o apenas para o ramo 21-TN, para os demais ramos, somente S=Sim"},
      {"mvtmp_cod_liber_mot", "C\xF3" "digo de Libera\xE7\xE3o do Motorista", "Texto(25)", "", ""},
      {"mvtmp_hora_embarque", "Hora de Embarque", "Hora", "", ""},
      {"mvtmp_data_emissao", "Data de Emiss\xE3o", "Data", "", ""},
      {"mvtmp_urbano", "Urbano", "Texto(1)", "N=N\xE3o", "S=Sim / N=N\xE3o"},
  };
  const TabelaParametrizacao tabela = TabelaDoCatalogo();
  for (const auto& caso : casos) {
    // Localiza gives a negative index for an absent field. The ASSERT stops before the cast to
    // size_t would wrap it into a huge index.
    const auto indice = tabela.Localiza(caso.campo);
    ASSERT_GE(indice, 0) << caso.campo;
    const auto& linha = tabela[static_cast<std::size_t>(indice)];
    EXPECT_EQ(linha.descricao, caso.descricao);
    EXPECT_EQ(linha.tipo, caso.tipo);
    EXPECT_EQ(linha.valorDefault, caso.valorDefault);
    EXPECT_EQ(linha.observacao, caso.observacao);
  }
}

TEST(Catalogo, ListsOfAcceptedValuesStartEmptyAndKeepTheirOrder) {
  struct Caso {
    const char* campo;
    std::size_t tamanho;  // with the empty entry
    const char* segundo;
    const char* ultimo;
  };
  // Example: mvtmp_urbano has 3 entries, the blank plus two choices, so segundo is the first real
  // choice.
  const Caso casos[] = {
      {"mvtmp_urbano", 3, "Sim", "N\xE3o"},
      {"mvtmp_merc_nova", 3, "Sim", "N\xE3o"},
      {"mvtmp_tipo_doc", 6, "1-Manifesto", "5-Outros"},
      {"mvtmp_ramo", 12, "21-TN", "96-TR-AMB"},
      {"mvtmp_pc_tipo_transp", 6, "1-Rodovi\xE1rio", "5-A\xE9reo"},
      {"mvtmp_tp_mercadoria", 3, "1-Geral", "2-Espec\xED" "fica"},
      {"mvtmp_tipo_mov", 5, "1-Padr\xE3o", "4-Resp. de Terceiros"},
      {"mvtmp_destino", 28, "AC-Acre", "TO-Tocantins"},
      {"mvtmp_pc_origem", 29, "AC-Acre", "VI-Viagem Internacional"},
      {"mvtmp_pc_destino", 40, "AC-Acre", "VZ-Venezuela"},
      {"mvtmp_uf_front", 12, "AC-Acre", "SC-Santa Catarina"},
      {"mvtmp_pc_tipo_viagem", 3, "1-Importa\xE7\xE3o", "2-Exporta\xE7\xE3o"},
  };
  for (const auto& caso : casos) {
    const auto lista = ValoresAceitos(caso.campo);
    ASSERT_EQ(lista.size(), caso.tamanho) << caso.campo;
    // Element 0 is always the blank choice.
    EXPECT_EQ(lista[0], "");
    EXPECT_EQ(lista[1], caso.segundo) << caso.campo;
    EXPECT_EQ(lista.back(), caso.ultimo) << caso.campo;
  }
  // Spot checks inside the lists: index 26 is one before the last of the 28 entries of
  // mvtmp_destino.
  EXPECT_EQ(ValoresAceitos("mvtmp_destino")[26], "SP-S\xE3o Paulo");
  EXPECT_EQ(ValoresAceitos("mvtmp_pc_destino")[28], "AR-Argentina");
  // Fields without a list give an empty vector. So does the upper-case spelling of a field that
  // has one, so the lookup is case-sensitive.
  for (const char* semLista : {"mvtmp_placa", "mvtmp_codcliente", "mvtmp_filial", "MVTMP_RAMO"}) {
    EXPECT_TRUE(ValoresAceitos(semLista).empty()) << semLista;
  }
  EXPECT_EQ(FormatosDoNumero(), (std::vector<std::string_view>{"", "6-Digitos", "9-Digitos"}));
}

TEST(Catalogo, AFailingEntryIsReportedAndTheOthersStillGoIn) {
  TabelaParametrizacao tabela;
  // Catalogue entry 4 (ORDEM 5) is inserted first, so the catalogue's own insertion of it clashes
  // on the IDX_ORDEM index.
  IncluiCampo(tabela, Catalogo()[4]);  // ORDEM 5 already there
  std::vector<std::string> falhas;
  // With a callback, each failure arrives as text and the remaining entries still go in: the 50
  // new rows plus the pre-inserted one give 51.
  IncluiCatalogo(tabela, [&](const std::string& texto) { falhas.push_back(texto); });
  EXPECT_EQ(tabela.Tamanho(), 51u);
  ASSERT_EQ(falhas.size(), 1u);
  EXPECT_NE(falhas[0].find("IDX_ORDEM"), std::string::npos) << falhas[0];
  TabelaParametrizacao outra;
  IncluiCampo(outra, Catalogo()[0]);
  // Without a callback the same kind of clash escapes as std::runtime_error.
  EXPECT_THROW(IncluiCatalogo(outra), std::runtime_error);
}

}  // namespace
}  // namespace trelmo
