// Saves the parametrizations of the converter benchmark in a program folder:
// "Bench" for the fixed-width kind and for delimited text, mapping the
// fields of the benchmark's record, with formats and conditions on several
// of them. Usage: cria_parametrizacao PROGRAM_FOLDER

#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "parametrization/arquivo_parametrizacao.h"
#include "parametrization/catalogo.h"
#include "parametrization/nomes_parametrizacao.h"

namespace {

using trelmo::Coluna;

struct Campo {
  std::string nome;
  int coluna;   // fixed width: first character
  int tamanho;  // fixed width: size
  int peca;     // delimited: piece number
  std::string formato;
  std::string condicao;
};

// The benchmark record (fixed width, 120 characters; delimited, 18 pieces).
const std::vector<Campo> kCampos = {
    {"mvtmp_codcliente", 1, 14, 1, "", ""},
    {"mvtmp_serie", 15, 3, 2, "S", ""},
    {"mvtmp_numero", 18, 9, 3, "9-Digitos", ""},
    {"mvtmp_ramo", 27, 2, 4, "", "=|54|54;=|21|21"},
    {"mvtmp_tipo_doc", 29, 1, 5, "", ""},
    {"mvtmp_data_emissao", 30, 8, 6, "AMD|N||4|N", ""},
    {"mvtmp_origem", 38, 2, 7, "", ""},
    {"mvtmp_destino", 40, 2, 8, "", ""},
    {"mvtmp_valor_merc", 42, 12, 9, "N||2|N", ""},
    {"mvtmp_tp_mercadoria", 54, 1, 10, "", ""},
    {"mvtmp_placa", 55, 7, 11, "S", ""},
    {"mvtmp_tipo_transp", 62, 1, 12, "", ""},
    {"mvtmp_tipo_mov", 63, 1, 13, "", "=|1|1;=|2|2"},
    {"mvtmp_hora_embarque", 64, 4, 14, "N|HM|N||N", ""},
    {"mvtmp_cpf_motorista", 68, 11, 15, "", ""},
    {"mvtmp_obser", 79, 30, 16, "", ""},
    {"mvtmp_cep_origem", 109, 8, 17, "", ""},
    {"mvtmp_vl_container", 117, 4, 18, "S|,||N", ""},
};

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 2) {
    std::cerr << "uso: cria_parametrizacao PASTA\n";
    return 2;
  }
  const std::filesystem::path pasta = argv[1];
  trelmo::TabelaParametrizacao catalogo = trelmo::MontaCDS(pasta);
  trelmo::CarregaCDS(catalogo, pasta);
  for (const bool delimitado : {false, true}) {
    trelmo::TabelaParametrizacao tabela = trelmo::TabelaDoCatalogo();
    for (const Campo& campo : kCampos) {
      const auto indice = static_cast<std::size_t>(tabela.Localiza(campo.nome));
      tabela.Altera(indice, Coluna::Coluna, std::to_string(delimitado ? campo.peca : campo.coluna));
      if (!delimitado) tabela.Altera(indice, Coluna::Tamanho, std::to_string(campo.tamanho));
      if (!campo.formato.empty()) tabela.Altera(indice, Coluna::Formato, campo.formato);
      if (!campo.condicao.empty()) tabela.Altera(indice, Coluna::Condicao, campo.condicao);
    }
    trelmo::SalvaComNome(tabela, pasta, delimitado ? "Texto com separador" : "Simples", "Bench");
  }
  return 0;
}
