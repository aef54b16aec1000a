#pragma once
// The "Exemplo" parametrizations of the four files in examples/, built on the
// catalogue of the 51 fields. gera_parametrizacoes.cpp saves them into
// examples/Layouts; tests/examples checks that the saved files still load as
// exactly these tables.

#include <string>
#include <utility>
#include <vector>

#include "parametrization/catalogo.h"
#include "parametrization/colunas_parametrizacao.h"
#include "parametrization/tabela_parametrizacao.h"

namespace trelmo::exemplos {

struct Valores {
  std::string campo;
  std::vector<std::pair<Coluna, std::string>> colunas;
};

struct ParametrizacaoExemplo {
  std::string tipo;   // the kind's name, as in the "Tipo de arquivo" list
  std::string pasta;  // the kind's folder in Layouts
  TabelaParametrizacao tabela;
};

inline TabelaParametrizacao Monta(const std::vector<Valores>& valores) {
  TabelaParametrizacao tabela = TabelaDoCatalogo();
  for (const Valores& v : valores) {
    const auto indice = static_cast<std::size_t>(tabela.Localiza(v.campo));
    for (const auto& [coluna, texto] : v.colunas) tabela.Altera(indice, coluna, texto);
  }
  return tabela;
}

inline std::vector<std::pair<Coluna, std::string>> Posicao(int coluna, int tamanho, const std::string& registro = "") {
  std::vector<std::pair<Coluna, std::string>> v = {{Coluna::Coluna, std::to_string(coluna)},
                                                   {Coluna::Tamanho, std::to_string(tamanho)}};
  if (!registro.empty()) v.emplace_back(Coluna::Registro, registro);
  return v;
}

inline std::vector<std::pair<Coluna, std::string>> Celula(int coluna) {
  return {{Coluna::Coluna, std::to_string(coluna)}};
}

// simples.txt: fixed-width record; date as yyyymmdd, value with 2 implied
// decimals, movement as a letter (N normal, C cancelled) that a condition translates.
inline TabelaParametrizacao Simples() {
  auto com = [](std::vector<std::pair<Coluna, std::string>> v, Coluna c, std::string t) {
    v.emplace_back(c, std::move(t));
    return v;
  };
  return Monta({
      {"mvtmp_codcliente", Posicao(1, 14)},
      {"mvtmp_serie", Posicao(15, 3)},
      {"mvtmp_numero", Posicao(18, 6)},
      {"mvtmp_ramo", Posicao(24, 2)},
      {"mvtmp_tipo_doc", Posicao(26, 1)},
      {"mvtmp_data_emissao", com(Posicao(27, 8), Coluna::Formato, "AMD|N||4|N")},
      {"mvtmp_origem", Posicao(35, 2)},
      {"mvtmp_destino", Posicao(37, 2)},
      {"mvtmp_valor_merc", com(Posicao(39, 12), Coluna::Formato, "N||2|N")},
      {"mvtmp_tp_mercadoria", Posicao(51, 1)},
      {"mvtmp_placa", Posicao(52, 7)},
      {"mvtmp_tipo_transp", Posicao(59, 1)},
      {"mvtmp_tipo_mov", com(Posicao(60, 1), Coluna::Condicao, "=|N|1;=|C|2")},
      {"mvtmp_obser", Posicao(61, 30)},
  });
}

// header_detalhe.txt: CNPJ, series, number and ramo on the header line; the
// rest on the detail line, counted from its start.
inline TabelaParametrizacao HeaderDetalhe() {
  return Monta({
      {"mvtmp_codcliente", Posicao(1, 14, "Header")},
      {"mvtmp_serie", Posicao(15, 3, "Header")},
      {"mvtmp_numero", Posicao(18, 6, "Header")},
      {"mvtmp_ramo", Posicao(24, 2, "Header")},
      {"mvtmp_tipo_doc", Posicao(1, 1, "Detalhe")},
      {"mvtmp_data_emissao", Posicao(2, 10, "Detalhe")},
      {"mvtmp_origem", Posicao(12, 2, "Detalhe")},
      {"mvtmp_destino", Posicao(14, 2, "Detalhe")},
      {"mvtmp_valor_merc", Posicao(16, 12, "Detalhe")},
      {"mvtmp_tp_mercadoria", Posicao(28, 1, "Detalhe")},
      {"mvtmp_placa", Posicao(29, 7, "Detalhe")},
      {"mvtmp_tipo_transp", Posicao(36, 1, "Detalhe")},
      {"mvtmp_tipo_mov", Posicao(37, 1, "Detalhe")},
      {"mvtmp_obser", Posicao(38, 30, "Detalhe")},
  });
}

// planilha.xlsx: one declaration per row, columns A to N; row 1 holds titles.
inline TabelaParametrizacao Planilha() {
  const std::vector<std::string> campos = {
      "mvtmp_codcliente", "mvtmp_serie",   "mvtmp_numero",        "mvtmp_ramo",  "mvtmp_tipo_doc",
      "mvtmp_data_emissao", "mvtmp_origem", "mvtmp_destino",      "mvtmp_valor_merc", "mvtmp_tp_mercadoria",
      "mvtmp_placa",      "mvtmp_tipo_transp", "mvtmp_tipo_mov", "mvtmp_obser"};
  std::vector<Valores> valores;
  for (std::size_t i = 0; i < campos.size(); ++i) valores.push_back({campos[i], Celula(static_cast<int>(i) + 1)});
  return Monta(valores);
}

// separador.csv: the same 14 pieces cut at ";"; the transport comes as a word
// that a condition translates into its code.
inline TabelaParametrizacao Separador() {
  TabelaParametrizacao tabela = Planilha();
  const auto indice = static_cast<std::size_t>(tabela.Localiza("mvtmp_tipo_transp"));
  tabela.Altera(indice, Coluna::Condicao, "=|RODOVIARIO|1;=|AEREO|5;ELSE||1");
  return tabela;
}

inline std::vector<ParametrizacaoExemplo> Todas() {
  return {
      {"Simples", "Simples", Simples()},
      {"Header/Detalhe", "Header_Detalhe", HeaderDetalhe()},
      {"Planilha Excel", "Planilha_Excel", Planilha()},
      {"Texto com separador", "Texto_com_separador", Separador()},
  };
}

}  // namespace trelmo::exemplos
