// Saves the parametrizations of the converter benchmark in a program folder:
// "Bench" for the fixed-width kind and for delimited text, mapping all 51
// fields of the benchmark's record (gera_entrada.awk), with formats on the
// dates, the time, the amounts and two texts, and conditions (one by ramo)
// on four fields. Prints the fields' widths, which the benchmark's awk
// scripts take as LARGURAS. Usage: cria_parametrizacao PROGRAM_FOLDER

#include <iostream>
#include <string>
#include <vector>

#include "parametrization/arquivo_parametrizacao.h"
#include "parametrization/catalogo.h"
#include "parametrization/nomes_parametrizacao.h"

namespace {

using trelmo::Coluna;

struct Campo {
  std::string nome;
  int tamanho;  // fixed width: size; fields follow each other in this order
  std::string formato;
  std::string condicao;
};

// The benchmark record, field k being piece k of a delimited line.
const std::vector<Campo> kCampos = {
    {"mvtmp_codcliente", 14, "", ""},
    {"mvtmp_serie", 3, "S", ""},
    {"mvtmp_numero", 9, "9-Digitos", ""},
    {"mvtmp_ramo", 2, "", "=|54|54;=|21|21"},
    {"mvtmp_tipo_doc", 1, "", ""},
    {"mvtmp_data_emissao", 8, "AMD|N||4|N", ""},
    {"mvtmp_origem", 2, "", ""},
    {"mvtmp_destino", 2, "", ""},
    {"mvtmp_valor_merc", 12, "N||2|N", ""},
    {"mvtmp_tp_mercadoria", 1, "", ""},
    {"mvtmp_placa", 8, "S", ""},
    {"mvtmp_tipo_transp", 1, "", ""},
    {"mvtmp_tipo_mov", 1, "", "=|P|1;=|C|2"},
    {"mvtmp_filial", 5, "", ""},
    {"mvtmp_data_embarque", 10, "DMA|S|/|4|N", ""},
    {"mvtmp_hora_embarque", 4, "N|HM|N||N", ""},
    {"mvtmp_urbano", 1, "", "=|1|S;=|0|N"},
    {"mvtmp_vl_container", 4, "S|,||N", ""},
    {"mvtmp_vl_acessorios", 10, "N||2|N", ""},
    {"mvtmp_impostos", 9, "S|,||N", ""},
    {"mvtmp_lucros", 9, "", ""},
    {"mvtmp_frete", 8, "N||2|N", ""},
    {"mvtmp_despesas", 7, "", ""},
    {"mvtmp_avarias", 6, "N||2|N", ""},
    {"mvtmp_cpf_motorista", 11, "", ""},
    {"mvtmp_rg_motorista", 12, "", ""},
    {"mvtmp_cod_liber_mot", 15, "", ""},
    {"mvtmp_proprio", 1, "", ""},
    {"mvtmp_pc_ou_vi", 1, "", ""},
    {"mvtmp_taxarcfdc", 1, "", ""},
    {"mvtmp_pc_tipo_transp", 1, "", ""},
    {"mvtmp_pc_origem", 2, "", ""},
    {"mvtmp_pc_destino", 2, "", ""},
    {"mvtmp_pc_tipo_viagem", 1, "", ""},
    {"mvtmp_ocd", 1, "", ""},
    {"mvtmp_ic", 1, "", ""},
    {"mvtmp_ri", 1, "", ""},
    {"mvtmp_rastreado", 1, "", ""},
    {"mvtmp_escolta", 1, "", ""},
    {"mvtmp_veic_mp", 1, "", ""},
    {"mvtmp_cod_mercadoria", 5, "", ""},
    {"mvtmp_cep_origem", 8, "", ""},
    {"mvtmp_cep_destino", 8, "", ""},
    {"mvtmp_cnpj_cli_ddr", 14, "", ""},
    {"mvtmp_merc_nova", 1, "", "RAMO|54|S"},
    {"mvtmp_obser", 30, "", ""},
    {"mvtmp_cd_mun_ini", 7, "", ""},
    {"mvtmp_cd_mun_fim", 7, "", ""},
    {"mvtmp_uf_front", 2, "", ""},
    {"mvtmp_cd_pais_rem", 4, "", ""},
    {"mvtmp_cd_pais_dest", 4, "", ""},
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
    int coluna = 1;
    int peca = 1;
    for (const Campo& campo : kCampos) {
      const auto indice = static_cast<std::size_t>(tabela.Localiza(campo.nome));
      tabela.Altera(indice, Coluna::Coluna, std::to_string(delimitado ? peca : coluna));
      if (!delimitado) tabela.Altera(indice, Coluna::Tamanho, std::to_string(campo.tamanho));
      tabela.Altera(indice, Coluna::Formato, campo.formato);
      tabela.Altera(indice, Coluna::Condicao, campo.condicao);
      coluna += campo.tamanho;
      ++peca;
    }
    trelmo::SalvaComNome(tabela, pasta, delimitado ? "Texto com separador" : "Simples", "Bench");
  }
  for (const Campo& campo : kCampos) std::cout << campo.tamanho << (&campo == &kCampos.back() ? "\n" : " ");
  return 0;
}
