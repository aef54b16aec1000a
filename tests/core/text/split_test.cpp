#include "text/split.h"

#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace trelmo {
namespace {

using namespace std::string_literals;
using Pecas = std::vector<std::string>;

struct CasoSplit {
  std::string nome;
  std::string separador;
  std::string texto;
  Pecas esperado;
};

void PrintTo(const CasoSplit& caso, std::ostream* saida) { *saida << caso.nome; }

class SplitTest : public testing::TestWithParam<CasoSplit> {};

TEST_P(SplitTest, CortaComoAsRegrasDeTextoDelimitado) {
  const CasoSplit& caso = GetParam();
  EXPECT_EQ(Split(caso.separador, caso.texto), caso.esperado);
}

std::string NomeDoCaso(const testing::TestParamInfo<CasoSplit>& info) { return info.param.nome; }

// Separators, empty pieces and the ends of the text.
INSTANTIATE_TEST_SUITE_P(
    Separadores, SplitTest,
    testing::Values(
        CasoSplit{"PecasSimples", "|", "a|b|c", {"a", "b", "c"}},
        CasoSplit{"TextoSemSeparadorEhUmaPeca", "|", "abc", {"abc"}},
        CasoSplit{"TextoVazioNaoDaPeca", "|", "", {}},
        CasoSplit{"SoControlesNaoDaoPeca", "|", "\t\r\n", {}},
        CasoSplit{"DoisSeparadoresSeguidosDaoPecaVazia", "|", "a||b", {"a", "", "b"}},
        CasoSplit{"SeparadorNoFimDaPecaVaziaFinal", "|", "a|b|", {"a", "b", ""}},
        CasoSplit{"SeparadorNoInicioDaPecaVaziaInicial", "|", "|a", {"", "a"}},
        CasoSplit{"SoOSeparadorDaDuasPecasVazias", "|", "|", {"", ""}},
        CasoSplit{"LinhaDeFormatoComPecaVazia", "|", "DMA|S|/||N", {"DMA", "S", "/", "", "N"}},
        CasoSplit{"SoOPrimeiroCaractereDoSeparadorConta", ";|", "a;b|c", {"a", "b|c"}},
        CasoSplit{"BytesAltosNaoSaoControles", "|", "\xE7\xE3o|\xA0x\xFF", {"\xE7\xE3o", "\xA0x\xFF"}}),
    NomeDoCaso);

// Blanks are content with any separator but the blank itself.
INSTANTIATE_TEST_SUITE_P(
    Brancos, SplitTest,
    testing::Values(
        CasoSplit{"BrancoDentroDaPecaFica", ";", "a b;c", {"a b", "c"}},
        CasoSplit{"BrancosNasPontasDaPecaFicam", "|", " a | b ", {" a ", " b "}},
        CasoSplit{"SoBrancosSaoUmaPeca", "|", "   ", {"   "}},
        CasoSplit{"BrancoAposSeparadorFinalNaoEhFimDoTexto", "|", "a| ", {"a", " "}},
        CasoSplit{"SeparadorBrancoJuntaBrancosEControles", " ", "  a   b\t \r\nc  ", {"a", "b", "c"}},
        CasoSplit{"SeparadorBrancoNoFimNaoDaPecaVazia", " ", "a b ", {"a", "b"}},
        CasoSplit{"MarcadorLiteralViraBranco", "|", "x[*ESPACO*]y|z", {"x y", "z"}},
        CasoSplit{"MarcadorLiteralViraBrancoComSeparadorBranco", " ", "x[*ESPACO*]y z", {"x y", "z"}},
        CasoSplit{"MarcadorIncompletoFica", "|", "x[*ESPACO*y", {"x[*ESPACO*y"}},
        CasoSplit{"MarcadorEntreAspasViraBranco", "|", "\"x[*ESPACO*]y\"|z", {"x y", "z"}},
        // Two quotes in a row leave one: they never join into a marker.
        CasoSplit{"AspasDuplasNaoFormamMarcador", "|", "\"[*ESP\"\"ACO*]\"", {"[*ESP\"ACO*]"}},
        // A separator that is one of the marker's own characters cuts the
        // marker that protects the blank, so the blank's place gives pieces.
        CasoSplit{"SeparadorDoMarcadorCortaOMarcador", "*", "a b*c", {"a[", "ESPACO", "]b", "c"}}),
    NomeDoCaso);

// Control bytes: they end a piece and are skipped around separators.
INSTANTIATE_TEST_SUITE_P(
    Controles, SplitTest,
    testing::Values(
        CasoSplit{"TabulacaoTerminaPeca", "|", "a\tb|c", {"a", "b", "c"}},
        CasoSplit{"ControlesNoInicioSaoPulados", "|", "\r\n\ta|b", {"a", "b"}},
        CasoSplit{"ControleAntesDoSeparadorEhPulado", "|", "a\t|b", {"a", "b"}},
        CasoSplit{"ControleAposSeparadorEhPulado", "|", "a|\tb", {"a", "b"}},
        CasoSplit{"ControleEntreSeparadoresDaPecaVazia", "|", "a|\t|b", {"a", "", "b"}},
        CasoSplit{"ControleAposSeparadorFinalNaoDaPecaVazia", "|", "a|\r\n", {"a"}},
        CasoSplit{"NulTerminaPecaSemTerminarTexto", "|", "a\0b|c"s, {"a", "b", "c"}},
        CasoSplit{"NulNoInicioEhPulado", "|", "\0a|b"s, {"a", "b"}},
        CasoSplit{"NulAposSeparadorFinalNaoDaPecaVazia", "|", "a|\0"s, {"a"}},
        CasoSplit{"TabulacaoComoSeparadorNaoDaPecasVazias", "\t", "a\t\tb\t", {"a", "b"}}),
    NomeDoCaso);

// Double quotes at the start of a piece.
INSTANTIATE_TEST_SUITE_P(
    Aspas, SplitTest,
    testing::Values(
        CasoSplit{"AspasSaoRetiradas", "|", "\"x\"|z", {"x", "z"}},
        CasoSplit{"AspasDuplasDentroValemUma", "|", "\"x\"\"y\"|z", {"x\"y", "z"}},
        CasoSplit{"SeparadorEntreAspasFazParteDaPeca", "|", "\"a|b\"|c", {"a|b", "c"}},
        CasoSplit{"ControlesEBrancosEntreAspasFicam", " ", "\"a b\tc\" d", {"a b\tc", "d"}},
        CasoSplit{"AspasVaziasDaoPecaVazia", "|", "\"\"|x", {"", "x"}},
        CasoSplit{"TextoAposAspasFechadasEhNovaPeca", "|", "\"ab\"cd|e", {"ab", "cd", "e"}},
        CasoSplit{"BrancoAposAspasFechadasEhNovaPeca", "|", "\"a\" |b", {"a", " ", "b"}},
        CasoSplit{"AspasNaoFechadasTomamORestoDoTexto", "|", "\"abc|d", {"abc|d"}},
        CasoSplit{"AspasDuplasEmAspasNaoFechadasValemUma", "|", "\"a\"\"b", {"a\"b"}},
        CasoSplit{"AspasForaDoInicioSaoLiterais", "|", "a\"b|c\"", {"a\"b", "c\""}},
        CasoSplit{"AspasNoFimDaPecaFinalVazia", "|", "a|\"\"", {"a", ""}}),
    NomeDoCaso);

TEST(SplitErroTest, SeparadorVazioLancaExcecao) {
  try {
    Split("", "a|b");
    FAIL() << "Split aceitou separador vazio";
  } catch (const std::invalid_argument& erro) {
    EXPECT_STREQ(erro.what(), "Separador vazio.");
  }
}

TEST(SplitLinhaLongaTest, MuitasPecasSaemNaOrdem) {
  std::string linha;
  Pecas esperado;
  for (int i = 0; i < 20000; ++i) {
    if (i > 0) linha += '|';
    std::string campo = (i % 3 == 0) ? "" : "campo " + std::to_string(i);
    linha += campo;
    esperado.push_back(campo);
  }
  EXPECT_EQ(Split("|", linha), esperado);
}

TEST(PecasDeLinhaTest, CortaComoSplit) {
  // Lines with and without what Split rewrites (quotes, control bytes, the
  // blank marker, blanks at the ends): the views are Split's pieces, for
  // separators that are cut in place and for those that are not.
  const std::string alfabeto = "09aZ ;|,*\"[]\t\x01\xE9";
  std::mt19937 sorteio(15);
  PecasDeLinha pecas;
  int noLugar = 0;
  for (const char* separador : {";", "|", ",", " ", "*", "\"", ";|"}) {
    for (int i = 0; i < 4000; ++i) {
      std::string linha;
      const std::size_t tamanho = sorteio() % 60;  // past the 16 bytes compared at once
      // Most lines plain, as delimited files are.
      const std::size_t variedade = i % 2 == 0 ? 7 : alfabeto.size();
      for (std::size_t k = 0; k < tamanho; ++k) linha += alfabeto[sorteio() % variedade];
      if (sorteio() % 8 == 0) linha += "[*ESPACO*]";
      pecas.Corta(separador, linha);
      const std::vector<std::string> esperadas = Split(separador, linha);
      ASSERT_EQ(std::vector<std::string>(pecas.Pecas().begin(), pecas.Pecas().end()), esperadas)
          << "[" << linha << "] " << separador;
      noLugar += linha.find_first_of("\"[\t\x01") == std::string::npos ? 1 : 0;
    }
  }
  EXPECT_GT(noLugar, 5000);
  EXPECT_THROW(pecas.Corta("", "a;b"), std::invalid_argument);
}

TEST(PecaIntactaTest, PartesIntactasVoltamComoSaoDoSplit) {
  // Two or more parts drawn from characters that include every kind Split
  // treats specially: for each separator, parts that pass come back from
  // Split of their joined text exactly.
  const std::string alfabeto = "09aZ,;/|\"[*ESPACO*] \t\x01\xE9";
  std::mt19937 sorteio(9);
  for (const char separador : {'|', ';', ',', '/', ':', '*', 'E'}) {
    for (int i = 0; i < 3000; ++i) {
      Pecas partes(2 + sorteio() % 4);
      for (std::string& parte : partes) {
        const std::size_t tamanho = sorteio() % 5;
        for (std::size_t k = 0; k < tamanho; ++k) parte += alfabeto[sorteio() % alfabeto.size()];
        if (sorteio() % 4 == 0) parte += "[*ESPACO*]";
      }
      bool intactas = true;
      std::string juntas;
      for (std::size_t k = 0; k < partes.size(); ++k) {
        intactas = intactas && PecaIntacta(separador, partes[k]);
        if (k > 0) juntas += separador;
        juntas += partes[k];
      }
      if (intactas) {
        EXPECT_EQ(Split(std::string(1, separador), juntas), partes) << juntas;
      }
    }
  }
  EXPECT_FALSE(PecaIntacta('|', "a[*ESPACO*]b"));
  EXPECT_FALSE(PecaIntacta('|', "\"a\""));
  EXPECT_FALSE(PecaIntacta(';', "a;b"));
  EXPECT_TRUE(PecaIntacta('|', ""));
  EXPECT_TRUE(PecaIntacta('|', "2021/\xE9"));
}

}  // namespace
}  // namespace trelmo
