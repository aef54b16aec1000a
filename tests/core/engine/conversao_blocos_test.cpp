// Text inputs converted in blocks by several workers must give exactly what
// a record-by-record run gives: the same file, counters, error list,
// notices, progress, interruption and failure, whatever the block size.

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "core/engine/tabela_teste.h"
#include "engine/conversao.h"
#include "shell/utilitarios.h"
#include "support/pasta_temporaria.h"

namespace trelmo {
namespace {

// Everything a run shows.
struct Saida {
  Contadores contadores;
  std::vector<std::string> erros;
  bool interrompida = false;
  std::vector<long long> progresso;
  std::vector<std::string> avisos;
  std::string arquivo;  // the standard-layout file
  std::string falha;    // the failure's text, when the run failed

  bool operator==(const Saida&) const = default;
};

class Gravador : public ObservadorConversao {
 public:
  explicit Gravador(Saida& saida, long long pararEm) : saida_(saida), pararEm_(pararEm) {}
  void Progresso(long long lidos) override { saida_.progresso.push_back(lidos); }
  bool Interromper() override { return !saida_.progresso.empty() && saida_.progresso.back() == pararEm_; }
  void Aviso(const std::string& texto) override { saida_.avisos.push_back(texto); }

 private:
  Saida& saida_;
  long long pararEm_;
};

// Declarations with every outcome: valid, with problems (destination, date,
// document type), without a number or with a number that is not one
// (ignored), under ramos that change; some without a cargo value.
struct Declaracao {
  std::string serie, numero, ramo, tipoDoc, data, origem, destino, valor, obser;
};

std::vector<Declaracao> Declaracoes(int quantas, unsigned semente) {
  std::mt19937 sorteio(semente);
  const auto um = [&sorteio](const std::vector<std::string>& opcoes) { return opcoes[sorteio() % opcoes.size()]; };
  std::vector<Declaracao> declaracoes;
  for (int i = 1; i <= quantas; ++i) {
    declaracoes.push_back({um({"1", "2", "A"}), um({std::to_string(i), std::to_string(i), std::to_string(i), "", "X1"}),
                           um({"21", "54", "32"}), um({"1", "1", "9"}),
                           um({"11/01/2021", "11/01/2021", "31/02/2021", "05/13/2021"}), um({"SP", "MG"}),
                           um({"RJ", "RJ", "RJ", "XX"}), um({"1234,56", "10,00", ""}),
                           um({"Carga " + std::to_string(i), "fragil", "fragil"})});
  }
  return declaracoes;
}

std::string Coluna(std::string texto, std::size_t tamanho) {
  texto.resize(tamanho, ' ');
  return texto;
}

// The fixed-width (82 characters) or delimited line of the tests' mapping.
std::string Linha(const Declaracao& d, bool delimitada) {
  const std::vector<std::string> pecas = {"12345678000199", d.serie, d.numero, d.ramo, d.tipoDoc, d.data, d.origem,
                                          d.destino,        d.valor, "1",      "ABC1234", "1", "1", d.obser};
  const std::vector<std::size_t> tamanhos = {14, 3, 6, 2, 1, 10, 2, 2, 12, 1, 7, 1, 1, 20};
  std::string linha;
  for (std::size_t i = 0; i < pecas.size(); ++i) {
    if (delimitada) {
      if (i > 0) linha += ';';
      linha += pecas[i];
    } else {
      linha += Coluna(pecas[i], tamanhos[i]);
    }
  }
  return linha;
}

struct Caso {
  std::string nome;
  bool delimitada;
  int inicio;
  int fim;
  long long pararEm = -1;  // interrupts after this many records
  int falhaEm = 0;         // the record whose remark makes its condition fail
};

Saida Converte(const Caso& caso, const std::filesystem::path& arquivo, const ParalelismoConversao& paralelismo) {
  PastaTemporaria pasta;
  std::filesystem::create_directories(pasta.caminho() / "cnv");
  Conversor conversor(pasta.caminho(), [] { return Momento{2021, 6, 9, 14, 3, 7}; }, [] { return std::string(); });
  conversor.DefineParalelismo(paralelismo);
  auto mapeamento = caso.delimitada ? teste::MapeamentoColunas() : teste::MapeamentoFixo();
  // A malformed format (a notice for every value), a condition that fails
  // only on the remark "ZZ", and a series translated by the ramo of the
  // record before (the series row comes before the ramo row).
  mapeamento.push_back({"mvtmp_valor_merc", {{trelmo::Coluna::Formato, "N||x|N"}}});
  mapeamento.push_back({"mvtmp_serie", {{trelmo::Coluna::Condicao, "RAMO|21|A;RAMO|54|B"}}});
  mapeamento.push_back({"mvtmp_obser", {{trelmo::Coluna::Condicao, "=|ZZ"}}});
  DescricaoConversao descricao;
  descricao.tipo = caso.delimitada ? TipoArquivo::TextoComSeparador : TipoArquivo::Simples;
  descricao.arquivo = arquivo;
  descricao.separador = ";";
  descricao.linhaInicial = caso.inicio;
  descricao.linhaFinal = caso.fim;
  descricao.tabela = teste::TabelaCom(mapeamento);
  Saida saida;
  Gravador observador(saida, caso.pararEm);
  try {
    ResultadoConversao resultado = conversor.Converte(descricao, observador);
    saida.contadores = resultado.contadores;
    saida.erros = resultado.listaErros;
    saida.interrompida = resultado.interrompida;
    if (resultado.contadores.validos > 0) saida.arquivo = LeArquivo(resultado.GravaArquivoLayout());
  } catch (const std::runtime_error& falha) {
    saida.falha = falha.what();
  }
  return saida;
}

TEST(ConversaoEmBlocos, DaOMesmoQueRegistroARegistro) {
  const std::vector<Caso> casos = {
      {"inteiro", false, 1, 300},
      {"faixa", false, 7, 251},
      {"interrompido", false, 1, 300, 77},
      {"interrompido no inicio", false, 1, 300, 1},
      {"falha", false, 1, 300, -1, 150},
      {"falha na primeira", false, 1, 300, -1, 1},
      {"separador inteiro", true, 1, 300},
      {"separador faixa", true, 3, 298},
      {"separador interrompido", true, 1, 300, 130},
      {"separador falha", true, 1, 300, -1, 42},
  };
  const std::vector<ParalelismoConversao> paralelismos = {{1, 1},  {2, 1},         {2, 3},       {3, 7},
                                                          {2, 64}, {4, 4096},      {3, 100, 200}, {2, 100, 0}};
  PastaTemporaria entradas;
  for (const Caso& caso : casos) {
    std::vector<Declaracao> declaracoes = Declaracoes(300, 11);
    if (caso.falhaEm > 0) declaracoes[static_cast<std::size_t>(caso.falhaEm - 1)].obser = "ZZ";
    const auto arquivo = entradas.caminho() / (caso.nome + ".txt");
    {
      std::ofstream saida(arquivo, std::ios::binary);
      for (std::size_t i = 0; i < declaracoes.size(); ++i) {
        saida << Linha(declaracoes[i], caso.delimitada) << (i % 5 == 0 ? "\n" : "\r\n");
      }
    }
    const Saida esperada = Converte(caso, arquivo, {0, 1});
    ASSERT_TRUE(esperada.contadores.validos > 0 || !esperada.falha.empty()) << caso.nome;
    ASSERT_FALSE(esperada.avisos.empty()) << caso.nome;
    if (caso.falhaEm > 0) {
      ASSERT_FALSE(esperada.falha.empty()) << caso.nome;
    }
    for (const ParalelismoConversao& paralelismo : paralelismos) {
      const Saida obtida = Converte(caso, arquivo, paralelismo);
      EXPECT_EQ(obtida.contadores.validos, esperada.contadores.validos) << caso.nome;
      EXPECT_EQ(obtida.erros, esperada.erros) << caso.nome << " / " << paralelismo.linhasPorBloco;
      EXPECT_EQ(obtida.falha, esperada.falha) << caso.nome << " / " << paralelismo.linhasPorBloco;
      EXPECT_TRUE(obtida == esperada) << caso.nome << " com " << paralelismo.trabalhadores << " trabalhadores, blocos de "
                                      << paralelismo.linhasPorBloco;
    }
  }
}

}  // namespace
}  // namespace trelmo
