#pragma once
// Parametrizations used by the engine tests: the catalogue with the mapping
// of a small fixed-width record, or of a delimited or spreadsheet record,
// whose columns the tests' input files follow.

#include <string>
#include <utility>
#include <vector>

#include "parametrization/catalogo.h"
#include "parametrization/tabela_parametrizacao.h"

namespace trelmo::teste {

struct Mapeamento {
  std::string campo;
  std::vector<std::pair<Coluna, std::string>> valores;
};

inline TabelaParametrizacao TabelaCom(const std::vector<Mapeamento>& mapeamentos) {
  TabelaParametrizacao tabela = TabelaDoCatalogo();
  for (const Mapeamento& m : mapeamentos) {
    const auto indice = static_cast<std::size_t>(tabela.Localiza(m.campo));
    for (const auto& [coluna, texto] : m.valores) tabela.Altera(indice, coluna, texto);
  }
  return tabela;
}

// Fixed-width record of the tests, 82 characters:
//   1-14 CNPJ, 15-17 series, 18-23 number, 24-25 ramo, 26 document type,
//   27-36 emission date dd/mm/yyyy, 37-38 origin, 39-40 destination,
//   41-52 cargo value with decimal comma, 53 goods type, 54-60 plate,
//   61 transport type, 62 movement type, 63-82 remark.
inline std::vector<Mapeamento> MapeamentoFixo(const std::string& registro = "") {
  const auto pos = [&](int coluna, int tamanho) {
    std::vector<std::pair<Coluna, std::string>> valores = {{Coluna::Coluna, std::to_string(coluna)},
                                                           {Coluna::Tamanho, std::to_string(tamanho)}};
    if (!registro.empty()) valores.emplace_back(Coluna::Registro, registro);
    return valores;
  };
  return {
      {"mvtmp_codcliente", pos(1, 14)},     {"mvtmp_serie", pos(15, 3)},     {"mvtmp_numero", pos(18, 6)},
      {"mvtmp_ramo", pos(24, 2)},           {"mvtmp_tipo_doc", pos(26, 1)},  {"mvtmp_data_emissao", pos(27, 10)},
      {"mvtmp_origem", pos(37, 2)},         {"mvtmp_destino", pos(39, 2)},   {"mvtmp_valor_merc", pos(41, 12)},
      {"mvtmp_tp_mercadoria", pos(53, 1)},  {"mvtmp_placa", pos(54, 7)},     {"mvtmp_tipo_transp", pos(61, 1)},
      {"mvtmp_tipo_mov", pos(62, 1)},       {"mvtmp_obser", pos(63, 20)},
  };
}

// Header/detail: CNPJ, series, number and ramo (1-25) on the header line,
// the other fields at their fixed-width positions on the detail line.
inline std::vector<Mapeamento> MapeamentoHeaderDetalhe() {
  std::vector<Mapeamento> mapeamentos = MapeamentoFixo("Detalhe");
  for (std::size_t i = 0; i < 4; ++i) mapeamentos[i].valores.back().second = "Header";
  return mapeamentos;
}

// The same fields as pieces (delimited) or cells (spreadsheet) 1 to 14.
inline std::vector<Mapeamento> MapeamentoColunas() {
  const std::vector<std::string> campos = {
      "mvtmp_codcliente", "mvtmp_serie",  "mvtmp_numero",        "mvtmp_ramo",        "mvtmp_tipo_doc",
      "mvtmp_data_emissao", "mvtmp_origem", "mvtmp_destino",     "mvtmp_valor_merc",  "mvtmp_tp_mercadoria",
      "mvtmp_placa",      "mvtmp_tipo_transp", "mvtmp_tipo_mov", "mvtmp_obser"};
  std::vector<Mapeamento> mapeamentos;
  for (std::size_t i = 0; i < campos.size(); ++i) {
    mapeamentos.push_back({campos[i], {{Coluna::Coluna, std::to_string(i + 1)}}});
  }
  return mapeamentos;
}

}  // namespace trelmo::teste
