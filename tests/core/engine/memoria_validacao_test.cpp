#include "engine/memoria_validacao.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/extracao.h"
#include "tabela_teste.h"

namespace trelmo {
namespace {

using teste::Mapeamento;

// Pieces of the delimited records of these tests; each row reads one piece.
// The fields are those whose validation reads the record's key values (the
// ramo, the driver's CPF, the emission date) or sets one, and rows whose
// value may give a problem or a notice.
std::vector<Mapeamento> Mapeamento() {
  const auto peca = [](int n) { return std::vector<std::pair<Coluna, std::string>>{{Coluna::Coluna, std::to_string(n)}}; };
  std::vector<teste::Mapeamento> m = {
      {"mvtmp_ramo", peca(1)},
      {"mvtmp_numero", peca(2)},
      {"mvtmp_data_emissao", peca(3)},
      {"mvtmp_data_embarque", peca(4)},
      {"mvtmp_cpf_motorista", peca(5)},
      {"mvtmp_rg_motorista", peca(6)},
      {"mvtmp_ocd", peca(7)},
      {"mvtmp_serie", peca(8)},
      {"mvtmp_origem", peca(9)},
      {"mvtmp_valor_merc", peca(10)},
      {"mvtmp_hora_embarque", peca(11)},
      {"mvtmp_pc_destino", peca(12)},
      {"mvtmp_obser", peca(13)},
  };
  m[7].valores.emplace_back(Coluna::Condicao, "RAMO|21|A;RAMO|54|B");
  m[10].valores.emplace_back(Coluna::Formato, "N|HM");  // malformed: a notice for every value
  return m;
}

// The record the way every row validates it, without any memory.
void ExtraiSemMemoria(const std::vector<RegraCampo>& regras, int numero, const std::vector<std::string>& pecas,
                      const ContextoValidacao& contexto, std::string& textoErro, RegistroConvertido& registro) {
  registro.IniciaRegistro();
  textoErro.clear();
  for (const RegraCampo& regra : regras) {
    ValidaCampo(ValorBrutoSeparador(regra, pecas), textoErro, numero, regra, contexto, registro);
    registro.AtualizaCamposChave(regra.Campo(), textoErro);
  }
}

class MemoriaValidacaoTest : public ::testing::TestWithParam<TipoSaida> {};

TEST_P(MemoriaValidacaoTest, RegistrosSaemComoSemMemoria) {
  // Records drawn from few values repeat them often, under changing ramos,
  // CPFs and emission dates; with and without the memory every slot, every
  // error text, every key value and every notice must be the same.
  const std::vector<std::vector<std::string>> valores = {
      {"21", "54", "32", "52"},
      {"1", "2", "", "x"},
      {"01/02/2021", "05/02/2021", "", "32/13/2021"},
      {"03/02/2021", ""},
      {"", "123"},
      {"", "RG1"},
      {"S", "N", ""},
      {"1", "a", ""},
      {"SP", "XX", "", "EX"},
      {"1,5", "abc", ""},
      {"", "10:30"},
      {"AR", "BA", ""},
      {},  // the remark: a new value almost every record, as rows that rest from remembering see
  };
  const TabelaParametrizacao tabela = teste::TabelaCom(Mapeamento());
  std::vector<std::string> avisosComMemoria;
  std::vector<std::string> avisosSemMemoria;
  ContextoValidacao contexto;
  contexto.saida = GetParam();
  contexto.anoAtual = 2026;
  contexto.aviso = [&](const std::string& aviso) { avisosComMemoria.push_back(aviso); };
  ExtratorRegistros extrator(CompilaRegras(tabela), contexto, TipoArquivo::TextoComSeparador);
  contexto.aviso = [&](const std::string& aviso) { avisosSemMemoria.push_back(aviso); };
  const std::vector<RegraCampo> regras = CompilaRegras(tabela);

  std::mt19937 sorteio(7);
  RegistroConvertido comMemoria;
  RegistroConvertido semMemoria;
  std::string erroComMemoria;
  std::string erroSemMemoria;
  for (int n = 1; n <= 3000; ++n) {
    std::vector<std::string> pecas;
    for (const auto& opcoes : valores) {
      pecas.push_back(opcoes.empty() ? std::to_string(sorteio() % 100000) : opcoes[sorteio() % opcoes.size()]);
    }
    // Runs of equal records, as files have.
    const int repeticoes = 1 + static_cast<int>(sorteio() % 3);
    for (int r = 0; r < repeticoes; ++r) {
      extrator.Extrai(n, erroComMemoria, comMemoria,
                      [&pecas](const RegraCampo& regra) { return ValorBrutoSeparador(regra, pecas); });
      ExtraiSemMemoria(regras, n, pecas, contexto, erroSemMemoria, semMemoria);
      ASSERT_EQ(erroComMemoria, erroSemMemoria) << n;
      for (int slot = 0; slot < static_cast<int>(kCamposRegistro.size()); ++slot) {
        ASSERT_EQ(comMemoria.ValorDoSlot(slot), semMemoria.ValorDoSlot(slot)) << n << " " << kCamposRegistro[slot];
      }
      ASSERT_EQ(comMemoria.NumeroAtual(), semMemoria.NumeroAtual()) << n;
      ASSERT_EQ(comMemoria.RamoAtual(), semMemoria.RamoAtual()) << n;
      ASSERT_EQ(comMemoria.CpfMotoristaAtual(), semMemoria.CpfMotoristaAtual()) << n;
      ASSERT_EQ(comMemoria.DataEmissaoAtual(), semMemoria.DataEmissaoAtual()) << n;
      ASSERT_EQ(avisosComMemoria, avisosSemMemoria) << n;
    }
  }
  EXPECT_FALSE(avisosComMemoria.empty());
}

INSTANTIATE_TEST_SUITE_P(Saidas, MemoriaValidacaoTest,
                         ::testing::Values(TipoSaida::LayoutPadrao, TipoSaida::XmlOutrosDocs));

TEST(MemoriaValidacao, ValorRepetidoSobOutroRamoNaoReaproveitaOResultado) {
  // The series row comes before the ramo row, so it reads the ramo of the
  // record before: the same series "1" gives A under 21, then B under 54.
  const TabelaParametrizacao tabela = teste::TabelaCom(Mapeamento());
  ExtratorRegistros extrator(CompilaRegras(tabela), ContextoValidacao{}, TipoArquivo::TextoComSeparador);
  RegistroConvertido registro;
  std::string erro;
  std::vector<std::string> pecas(13);
  pecas[7] = "1";
  const auto valorDe = [&pecas](const RegraCampo& regra) { return ValorBrutoSeparador(regra, pecas); };
  std::vector<std::string> series;
  for (const char* ramo : {"21", "54", "54"}) {
    pecas[0] = ramo;
    extrator.Extrai(1, erro, registro, valorDe);
    series.push_back(registro.ValorDoSlot(Slot("mvtmp_serie")));
  }
  EXPECT_EQ(series, (std::vector<std::string>{"1", "A", "B"}));
}

}  // namespace
}  // namespace trelmo
