// How fast the field rules run: a condition read once against one read for
// every value, the formats per value, and whole records of 51 fields through
// the validators. Prints values per second and records per second.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/validacao.h"
#include "parametrization/catalogo.h"
#include "rules/condicao.h"
#include "rules/formato.h"

namespace {

using namespace trelmo;

// A De/Para table of the size users build for states: 27 rows and defaults.
std::string CondicaoDeEstados() {
  // The 27 codes are paired in order with the numbers 11 to 37, so AC is 11, SE is 35 and TO is
  // 37. The result reads RAMO|99|X;=|11|AC;=|12|AL;…;=|37|TO;ELSE-RAMO|32|EX;ELSE||SP.
  const char* estados[] = {"AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO", "MA", "MG", "MS", "MT", "PA",
                           "PB", "PE", "PI", "PR", "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"};
  std::string condicao = "RAMO|99|X";
  int codigo = 11;
  for (const char* uf : estados) condicao += ";=|" + std::to_string(codigo++) + "|" + uf;
  return condicao + ";ELSE-RAMO|32|EX;ELSE||SP";
}

// Values cycle through 11 to 40 with a space on each side. For example, i=0 gives " 11 ", i=29
// gives " 40 " and i=30 gives " 11 " again. Values 11 to 37 match one of the "=" entries, and 38
// to 40 match none.
std::vector<std::string> Valores(int quantidade) {
  std::vector<std::string> valores;
  for (int i = 0; i < quantidade; ++i) valores.push_back(" " + std::to_string(11 + i % 30) + " ");
  return valores;
}

// The condition text is compiled once, outside the loop. Each iteration applies it to all 1000
// values with "21" as the second argument, and the items counted are the values.
void CondicaoLidaUmaVez(benchmark::State& estado) {
  const std::string texto = CondicaoDeEstados();
  const std::vector<std::string> valores = Valores(1000);
  const CondicaoCompilada condicao(texto);
  for (auto _ : estado) {
    for (const auto& valor : valores) benchmark::DoNotOptimize(condicao.Aplica(valor, "21"));
  }
  estado.SetItemsProcessed(estado.iterations() * static_cast<std::int64_t>(valores.size()));
}
BENCHMARK(CondicaoLidaUmaVez);

// This does the same work as CondicaoLidaUmaVez, but AplicaCondicao receives the raw text for
// every value. The gap between the two results is the cost of reading the condition once per
// value.
void CondicaoLidaPorValor(benchmark::State& estado) {
  const std::string texto = CondicaoDeEstados();
  const std::vector<std::string> valores = Valores(1000);
  for (auto _ : estado) {
    for (const auto& valor : valores) benchmark::DoNotOptimize(AplicaCondicao(valor, texto, "21"));
  }
  estado.SetItemsProcessed(estado.iterations() * static_cast<std::int64_t>(valores.size()));
}
BENCHMARK(CondicaoLidaPorValor);

// The format is compiled once from the type and the format text. The value is copied into v on
// every iteration because Aplica changes it in place.
void Formato(benchmark::State& estado, const char* tipo, const char* formato, const char* valor) {
  const FormatoCompilado compilado(tipo, formato);
  for (auto _ : estado) {
    std::string v = valor;
    compilado.Aplica(v, nullptr);
    benchmark::DoNotOptimize(v);
  }
  estado.SetItemsProcessed(estado.iterations());
}
BENCHMARK_CAPTURE(Formato, data_separada, "Data", "DMA|S|/||N", "1/2/2021");
BENCHMARK_CAPTURE(Formato, data_posicoes, "Data", "AMD|N||4|N", "20210315");
BENCHMARK_CAPTURE(Formato, hora, "Hora", "N|HM|N||N", "0930");
BENCHMARK_CAPTURE(Formato, decimal_casas, "Decimal(15,2)", "N||2|S", "R$ 1.234,56");
BENCHMARK_CAPTURE(Formato, texto, "Texto(80)", "S", " S\xE3o Paulo - SP ");

// One record of the catalogue's 51 fields with typical raw values, as the
// extraction hands them to the validators.
void RegistroCompleto(benchmark::State& estado) {
  const TabelaParametrizacao tabela = TabelaDoCatalogo();
  std::vector<RegraCampo> regras;
  std::vector<std::string> valores;
  // linha is a copy, so the formato and condicao changes below shape only the rules built here and
  // leave the table as it is. Fields with an empty default get "1"; the typed fields and a few
  // named fields get typical raw values instead.
  for (LinhaParametrizacao linha : tabela.Linhas()) {
    const std::string tipo = linha.tipo;
    std::string valor = linha.padrao.empty() ? "1" : linha.padrao;
    if (tipo == "Data") {
      valor = "20210315";
      linha.formato = "AMD|N||4|N";
    } else if (tipo == "Hora") {
      valor = "09:30";
    } else if (tipo == "Decimal(15,2)") {
      valor = "123456";
      linha.formato = "N||2|N";
    } else if (tipo == "Inteiro") {
      valor = "00.123.456/0001-90";
    } else if (linha.campo == "mvtmp_origem" || linha.campo == "mvtmp_destino") {
      valor = "sp";
    } else if (linha.campo == "mvtmp_ramo") {
      valor = "21";
    } else if (linha.campo == "mvtmp_uf_front") {
      // mvtmp_uf_front gets the 29-entry state condition and the value "35", which is the number
      // the condition pairs with SE.
      linha.condicao = CondicaoDeEstados();
      valor = "35";
    }
    regras.emplace_back(linha);
    valores.push_back(valor);
  }
  // The current year is set to a fixed number rather than taken from a clock.
  ContextoValidacao contexto;
  contexto.anoAtual = 2026;
  RegistroConvertido registro;
  // Each iteration starts a fresh record and validates the 51 values in catalogue order. After
  // each field it updates the key fields. The same erro string is shared by all the fields of one
  // record and is renewed with every iteration.
  for (auto _ : estado) {
    std::string erro;
    registro.IniciaRegistro();
    for (std::size_t i = 0; i < regras.size(); ++i) {
      ValidaCampo(valores[i], erro, 1, regras[i], contexto, registro);
      registro.AtualizaCamposChave(regras[i].Campo(), erro);
    }
    benchmark::DoNotOptimize(erro);
  }
  estado.SetItemsProcessed(estado.iterations());
  estado.SetLabel("registros de 51 campos");
}
BENCHMARK(RegistroCompleto);

}  // namespace
