/*
 * Tests TabelaParametrizacao, the table of parametrization rows. It checks that rows are kept
 * sorted by ordem, and that Altera normalises a value or refuses it by the rules of its column. It
 * checks that a refusal leaves the whole table unchanged, that Inclui rejects rows missing
 * required values or repeating an ordem, and that Localiza finds a campo ignoring case. Every test
 * starts from rows built by Linha and reads values back through operator[], Linhas, Tamanho or
 * TextoDaColuna.
 */
#include "parametrization/tabela_parametrizacao.h"

#include <gtest/gtest.h>

#include "parametrization/catalogo.h"

namespace trelmo {
namespace {

// Builds a row with every value Inclui requires filled in, so that a test expecting a refusal can
// spoil exactly one of them. The mandatorio value has one character, which fits the MANDATORIO
// width checked below.
LinhaParametrizacao Linha(const char* campo, int ordem) {
  LinhaParametrizacao linha;
  linha.campo = campo;
  linha.descricao = "Descri\xE7\xE3o";
  linha.tipo = "Texto(5)";
  linha.ordem = ordem;
  linha.mandatorio = "N";
  return linha;
}

TEST(TabelaParametrizacao, RowsStayInOrdemOrderWhateverTheInsertionOrder) {
  TabelaParametrizacao tabela;
  // The rows go in out of order, each named "c" plus its ordem (for example c7). Linhas must still
  // list them by ascending ordem.
  for (int ordem : {7, 2, 51, 1, 30}) tabela.Inclui(Linha(("c" + std::to_string(ordem)).c_str(), ordem));
  std::vector<int> ordens;
  for (const auto& linha : tabela.Linhas()) ordens.push_back(linha.ordem);
  EXPECT_EQ(ordens, (std::vector<int>{1, 2, 7, 30, 51}));

  // Row 0 is c1 with ordem 1. Giving it ordem 40 re-sorts it between 30 and 51, so the order
  // becomes 2, 7, 30, 40, 51 and c1 moves to index 3.
  tabela.Altera(0, Coluna::Ordem, "40");  // moves the row
  EXPECT_EQ(tabela[3].campo, "c1");
  // Ordem 2 already belongs to c2, so the change throws. c1 keeps index 3 and ordem 40, and the
  // table still has five rows.
  EXPECT_THROW(tabela.Altera(3, Coluna::Ordem, "2"), std::runtime_error);
  EXPECT_EQ(tabela[3].campo, "c1");
  EXPECT_EQ(tabela.Tamanho(), 5u);
}

TEST(TabelaParametrizacao, StoringAValueFollowsTheColumnRules) {
  struct Caso {
    const char* nome;
    Coluna coluna;
    std::string entrada;
    std::string guardado;  // as TextoDaColuna reads it back
  };
  // Trailing blanks, tabs, CR and LF are cut, but leading blanks stay. The PADRAO width of 25 is
  // checked after trimming, so 25 x plus three blanks is accepted. CONDICAO takes up to 1000
  // bytes. An integer column is trimmed on both sides and accepts negatives and 2147483647. COLUNA
  // 0 or -0 reads back empty, while TAMANHO 0 keeps "0".
  const Caso casos[] = {
      {"trailing blanks go", Coluna::Padrao, "AB   ", "AB"},
      {"trailing tabs and CR go", Coluna::Padrao, "AB\t\r\n", "AB"},
      {"leading blanks stay", Coluna::Padrao, "  AB", "  AB"},
      {"only blanks is empty", Coluna::Formato, "    ", ""},
      {"full width fits", Coluna::Padrao, std::string(25, 'x'), std::string(25, 'x')},
      {"width counts after trimming", Coluna::Padrao, std::string(25, 'x') + "   ", std::string(25, 'x')},
      {"CONDICAO of 1000", Coluna::Condicao, std::string(1000, ';'), std::string(1000, ';')},
      {"accented letter is one byte", Coluna::Mandatorio, "\xC3", "\xC3"},
      {"COLUNA 0 is empty", Coluna::Coluna, "0", ""},
      {"COLUNA -0 is empty", Coluna::Coluna, "-0", ""},
      {"TAMANHO 0 stays", Coluna::Tamanho, "0", "0"},
      {"POSINI negative", Coluna::PosIni, "-3", "-3"},
      {"integer with blanks around", Coluna::Coluna, " 12 ", "12"},
      {"integer maximum", Coluna::Tamanho, "2147483647", "2147483647"},
      {"empty integer", Coluna::Tamanho, "", ""},
  };
  for (const auto& caso : casos) {
    // A new table for each case, so every Altera starts from the same single row.
    TabelaParametrizacao tabela;
    tabela.Inclui(Linha("mvtmp_x", 1));
    tabela.Altera(0, caso.coluna, caso.entrada);
    // Read back through TextoDaColuna so that integer columns are compared as their text.
    EXPECT_EQ(TextoDaColuna(tabela[0], caso.coluna), caso.guardado) << caso.nome;
  }
}

TEST(TabelaParametrizacao, RefusedValuesLeaveTheRowAsItWas) {
  struct Caso {
    const char* nome;
    Coluna coluna;
    std::string entrada;
    const char* trecho;  // part of the failure's text
  };
  // The refusals cover texts one past their width (PADRAO 26, CONDICAO 1001, REGISTRO 8,
  // MANDATORIO 2), non-integers in integer columns, one past the 32-bit maximum, and blank values
  // in the required columns CAMPO, MANDATORIO and ORDEM. The failure text must name the column, or
  // for CONDICAO its 1000 limit.
  const Caso casos[] = {
      {"PADRAO of 26", Coluna::Padrao, std::string(26, 'x'), "PADRAO"},
      {"CONDICAO of 1001", Coluna::Condicao, std::string(1001, 'x'), "1000"},
      {"REGISTRO of 8", Coluna::Registro, "Detalhes", "REGISTRO"},
      {"MANDATORIO of 2", Coluna::Mandatorio, "SN", "MANDATORIO"},
      {"letters in COLUNA", Coluna::Coluna, "12a", "COLUNA"},
      {"decimal in TAMANHO", Coluna::Tamanho, "1,5", "TAMANHO"},
      {"beyond 32 bits", Coluna::PosIni, "2147483648", "POSINI"},
      {"empty CAMPO", Coluna::Campo, "   ", "CAMPO"},
      {"empty MANDATORIO", Coluna::Mandatorio, "", "MANDATORIO"},
      {"empty ORDEM", Coluna::Ordem, "", "ORDEM"},
  };
  for (const auto& caso : casos) {
    TabelaParametrizacao tabela;
    auto linha = Linha("mvtmp_x", 1);
    // padrao and coluna hold values, so the equality check would catch a refusal that cleared or
    // half-wrote them.
    linha.padrao = "antes";
    linha.coluna = 4;
    tabela.Inclui(linha);
    // The copy taken before the attempt. The test relies on the table being copyable and
    // comparable with ==.
    const TabelaParametrizacao antes = tabela;
    try {
      tabela.Altera(0, caso.coluna, caso.entrada);
      ADD_FAILURE() << caso.nome << ": accepted";
    } catch (const std::runtime_error& erro) {
      EXPECT_NE(std::string(erro.what()).find(caso.trecho), std::string::npos) << caso.nome << ": " << erro.what();
    }
    // Even after a throw, the whole table must equal the copy.
    EXPECT_EQ(tabela, antes) << caso.nome;
  }
}

TEST(TabelaParametrizacao, IncluiRefusesMissingRequiredValuesAndRepeatedOrdem) {
  TabelaParametrizacao tabela;
  tabela.Inclui(Linha("a", 1));
  // A second row with ordem 1 is refused.
  EXPECT_THROW(tabela.Inclui(Linha("b", 1)), std::runtime_error);
  auto semTipo = Linha("c", 2);
  // A tipo of only a blank counts as missing once trimmed.
  semTipo.tipo = " ";
  EXPECT_THROW(tabela.Inclui(semTipo), std::runtime_error);
  auto longa = Linha("d", 3);
  longa.descricao = std::string(36, 'd');
  EXPECT_THROW(tabela.Inclui(longa), std::runtime_error);
  // None of the three refused rows were added.
  EXPECT_EQ(tabela.Tamanho(), 1u);

  auto normalizada = Linha("e   ", 4);
  // Trailing blanks in campo are trimmed, and a coluna of 0 is stored as no value, as Altera does
  // with "0".
  normalizada.coluna = 0;
  tabela.Inclui(normalizada);
  // Index 1, because ordem 4 sorts after ordem 1.
  EXPECT_EQ(tabela[1].campo, "e");
  EXPECT_EQ(tabela[1].coluna, std::nullopt);
}

TEST(TabelaParametrizacao, LocalizaIgnoresCase) {
  // The indices 3 and 50 are where the catalogue puts those campos. Matching ignores case but not
  // blanks, so a trailing blank gives -1, the same as an unknown name.
  const TabelaParametrizacao tabela = TabelaDoCatalogo();
  EXPECT_EQ(tabela.Localiza("MVTMP_Ramo"), 3);
  EXPECT_EQ(tabela.Localiza("mvtmp_cd_pais_dest"), 50);
  EXPECT_EQ(tabela.Localiza("mvtmp_ramo "), -1);
  EXPECT_EQ(tabela.Localiza("mvtmp_inexistente"), -1);
}

}  // namespace
}  // namespace trelmo
