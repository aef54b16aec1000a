/*
 * Table-driven tests check how a parameter row is turned into raw text. Each raw-value reader is
 * covered: fixed-width line, header/detail pair, spreadsheet cell and separator pieces. They check
 * when each reader falls back to the row's PADRAO and how Inteiro defaults are cut at the dash.
 * Other tests check the fixed-width failure message and when a record's keys depend only on that
 * record. The second group feeds extreme int positions and sizes to every reader and expects the
 * default or a clipped value, never an overflow.
 */
#include "engine/extracao.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/engine/tabela_teste.h"
#include "text/split.h"

namespace trelmo {
namespace {

// Builds a row with only the fields the readers look at. campo and descricao are fixed, and the
// failure-message test overwrites descricao on the returned row. The optional arguments default to
// an empty PADRAO, an empty registro and no POSINI.
LinhaParametrizacao Linha(const std::string& tipo, std::optional<int> coluna, std::optional<int> tamanho,
                          const std::string& padrao = "", const std::string& registro = "",
                          std::optional<int> posIni = std::nullopt) {
  LinhaParametrizacao linha;
  linha.campo = "mvtmp_teste";
  linha.descricao = "Teste";
  linha.tipo = tipo;
  linha.coluna = coluna;
  linha.tamanho = tamanho;
  linha.padrao = padrao;
  linha.registro = registro;
  linha.posIni = posIni;
  return linha;
}

// COLUNA counts from 1 and TAMANHO is a byte count, and the cut is trimmed. For example, "ab cd
// ef" from coluna 3 with size 4 is " cd ", which trims to "cd". A cut past the end stops at the
// line's end ("fg"). A missing or out-of-range position, size 0 or a blank cut gives PADRAO. Only
// an Inteiro default is cut before the dash; a value read from the line keeps it ("12-34").
TEST(Extracao, ValorDeLinhaDeLarguraFixa) {
  struct Caso {
    std::string nome;
    LinhaParametrizacao linha;
    std::string texto;
    std::string esperado;
  };
  const std::vector<Caso> casos = {
      {"trecho aparado", Linha("Texto(5)", 3, 4), "ab cd ef", "cd"},
      {"cortado no fim da linha", Linha("Texto(5)", 6, 10), "abcdefg", "fg"},
      {"coluna alem da linha usa o padrao", Linha("Texto(5)", 20, 2, "PD"), "abc", "PD"},
      {"tamanho 0 usa o padrao", Linha("Texto(5)", 1, 0, "PD"), "abc", "PD"},
      {"sem coluna usa o padrao", Linha("Texto(5)", std::nullopt, 3, "PD"), "abc", "PD"},
      {"branco usa o padrao", Linha("Texto(5)", 1, 3, "PD"), "   x", "PD"},
      {"inteiro com padrao 12-Doze", Linha("Inteiro", std::nullopt, std::nullopt, "12-Doze"), "", "12"},
      {"texto com padrao 12-Doze", Linha("Texto(7)", std::nullopt, std::nullopt, "12-Doze"), "", "12-Doze"},
      {"inteiro lido da linha fica inteiro", Linha("INTEIRO ", 1, 5, "9-Nove"), "12-34", "12-34"},
  };
  // The case name is streamed into each failure so the failing table entry is named.
  for (const Caso& caso : casos) EXPECT_EQ(ValorBrutoFixo(caso.linha, caso.texto), caso.esperado) << caso.nome;
}

// REGISTRO chooses which line is cut. "Header" in either letter case shown takes the first line,
// and "Detalhe" takes the second.
TEST(Extracao, HeaderDetalheEscolheALinhaPeloRegistro) {
  EXPECT_EQ(ValorBrutoHeaderDetalhe(Linha("Texto(5)", 1, 3, "", "Header"), "HHH", "DDD"), "HHH");
  EXPECT_EQ(ValorBrutoHeaderDetalhe(Linha("Texto(5)", 1, 3, "", "HEADER"), "HHH", "DDD"), "HHH");
  EXPECT_EQ(ValorBrutoHeaderDetalhe(Linha("Texto(5)", 1, 3, "", "Detalhe"), "HHH", "DDD"), "DDD");
  // An empty detail line gives the default "P", just as a fixed-width line too short for the
  // column does.
  EXPECT_EQ(ValorBrutoHeaderDetalhe(Linha("Texto(5)", 1, 3, "P", "Detalhe"), "HHH", ""), "P");
  // With no coluna the default comes back before REGISTRO is looked at, so the empty registro does
  // not throw here.
  EXPECT_EQ(ValorBrutoHeaderDetalhe(Linha("Texto(5)", std::nullopt, 3, "P"), "HHH", "DDD"), "P");
  // An empty REGISTRO on a row that does have a coluna is an error, not a default.
  EXPECT_THROW(ValorBrutoHeaderDetalhe(Linha("Texto(5)", 1, 3), "HHH", "DDD"), std::runtime_error);
}

// POSINI counts from 1 within the cell: "ABCDEF" from 3 with size 2 gives "CD", and without a size
// the rest, "CDEF". Text cells are trimmed, while Inteiro cells come back untrimmed (" 12 "). A
// blank Inteiro cell takes the default cut before its dash ("7-Sete" gives "7"). An unknown type
// gives "" even with a default.
TEST(Extracao, ValorDeCelulaDePlanilha) {
  struct Caso {
    std::string nome;
    LinhaParametrizacao linha;
    std::string celula;
    std::string esperado;
  };
  const std::vector<Caso> casos = {
      {"posini e tamanho", Linha("Texto(5)", 1, 2, "", "", 3), "ABCDEF", "CD"},
      {"posini sem tamanho", Linha("Texto(5)", 1, std::nullopt, "", "", 3), "ABCDEF", "CDEF"},
      {"posini alem do texto usa o padrao", Linha("Texto(5)", 1, 2, "P", "", 9), "ABC", "P"},
      {"texto aparado", Linha("Texto(5)", 1, std::nullopt), "  ab  ", "ab"},
      {"texto sem coluna usa o padrao", Linha("Texto(5)", std::nullopt, std::nullopt, " P "), "X", "P"},
      {"inteiro em branco usa a regra do padrao", Linha("Inteiro", 1, std::nullopt, "7-Sete"), "  ", "7"},
      {"inteiro nao aparado", Linha("Inteiro", 1, std::nullopt), " 12 ", " 12 "},
      {"data da celula", Linha("Data", 1, std::nullopt, "01/01/2000"), "09/06/2021", "09/06/2021"},
      {"decimal em branco usa o padrao", Linha("Decimal(15,2)", 1, std::nullopt, "0"), "", "0"},
      {"hora sem coluna usa o padrao", Linha("Hora", std::nullopt, std::nullopt, "08:00"), "09:00", "08:00"},
      {"tipo desconhecido nao toma valor", Linha("Outro", 1, std::nullopt, "P"), "X", ""},
  };
  for (const Caso& caso : casos) {
    bool lida = false;
    // The cell comes through a callback so the test can tell whether the reader asked for it at
    // all.
    const std::string valor = ValorBrutoPlanilha(caso.linha, [&] {
      lida = true;
      return caso.celula;
    });
    EXPECT_EQ(valor, caso.esperado) << caso.nome;
    // A row with no coluna must answer from its default without reading the cell.
    if (!caso.linha.coluna) {
      EXPECT_FALSE(lida) << caso.nome;
    }
  }
}

// The pieces are "a", " b ", "", "123-4" and "   ", numbered from 1 by COLUNA. Pieces are not
// trimmed, an empty or blank piece or a coluna past the last piece gives PADRAO. Unlike fixed
// width, an Inteiro piece read from the line is cut before the dash ("123-4" gives "123"), while a
// Texto piece is not.
TEST(Extracao, ValorDePecaDeTextoComSeparador) {
  const std::vector<std::string> pecas = Split(";", "a; b ;;123-4;   ");
  struct Caso {
    std::string nome;
    LinhaParametrizacao linha;
    std::string esperado;
  };
  const std::vector<Caso> casos = {
      {"brancos mantidos", Linha("Texto(5)", 2, std::nullopt), " b "},
      {"peca vazia usa o padrao", Linha("Texto(5)", 3, std::nullopt, "P"), "P"},
      {"peca de brancos usa o padrao", Linha("Texto(5)", 5, std::nullopt, "P"), "P"},
      {"linha sem a peca usa o padrao", Linha("Texto(5)", 6, std::nullopt, "P"), "P"},
      {"inteiro cortado antes do traco", Linha("Inteiro", 4, std::nullopt), "123"},
      {"padrao inteiro cortado", Linha("Inteiro", 6, std::nullopt, "12-Doze"), "12"},
      {"texto nao cortado", Linha("Texto(5)", 4, std::nullopt), "123-4"},
  };
  for (const Caso& caso : casos) EXPECT_EQ(ValorBrutoSeparador(caso.linha, pecas), caso.esperado) << caso.nome;
}

TEST(Extracao, MensagemDeFalhaDeLinhaDeLarguraFixa) {
  // TAMANHO is left empty to show that a missing size prints as nothing after "Tamanho: ".
  LinhaParametrizacao linha = Linha("Texto(5)", 3, std::nullopt, "X");
  linha.descricao = "S\xE9rie";
  linha.condicao = "=|1|2";
  linha.mandatorio = "S";
  // The fields follow "Linha 7: " in a fixed order, and the line text is followed by one space and
  // the failure reason. The descricao bytes are passed through unchanged.
  EXPECT_EQ(MensagemFalhaFixo(7, linha, "abc def", "falhou"),
            "Linha 7: Campo: S\xE9rie, Coluna: 3, Tamanho: , Tipo: Texto(5), Padr\xE3o: X, Condic\xE3o: =|1|2, "
            "Mandat\xF3rio: S, Texto: abc def falhou");
}

TEST(Extracao, ChavesDeUmRegistroSoDependemDeleQuandoNenhumaLinhaChaveLeChaves) {
  // A key row whose condition compares the ramo reads the record before's
  // key values; other conditions and other rows do not matter.
  struct Caso {
    std::string campo;
    std::string condicao;
    bool independentes;
  };
  const std::vector<Caso> casos = {
      {"mvtmp_serie", "RAMO|21|A", true},
      {"mvtmp_ramo", "=|21|22", true},
      {"mvtmp_numero", "RAMO|21|1", false},
      {"mvtmp_ramo", "ELSE-RAMO|21|22", false},
      {"mvtmp_cpf_motorista", "RAMO|54|1", false},
  };
  for (const Caso& caso : casos) {
    // Each case is a table of a single row with only that condition set, so the result depends on
    // that row alone. In these cases "ELSE-RAMO" counts as comparing the ramo, while "=" does not.
    const TabelaParametrizacao tabela = teste::TabelaCom({{caso.campo, {{Coluna::Condicao, caso.condicao}}}});
    // An empty ContextoValidacao and the Simples file kind are used, so only the compiled rules
    // decide ChavesIndependentes.
    const ExtratorRegistros extrator(CompilaRegras(tabela), ContextoValidacao{}, TipoArquivo::Simples);
    EXPECT_EQ(extrator.ChavesIndependentes(), caso.independentes) << caso.campo << " " << caso.condicao;
  }
}

}  // namespace
}  // namespace trelmo

namespace trelmo {
namespace {

// The int extremes are used as positions and sizes so that any sum of a position and a size leaves
// the int range.
constexpr int kMenorInt = std::numeric_limits<int>::min();
constexpr int kMaiorInt = std::numeric_limits<int>::max();

// largura is expected both from the fixed-width reader and from the header/detail reader given the
// same text as its detail line. Fixed width ignores POSINI, and TAMANHO kMaiorInt at coluna 1
// gives the whole "abc def". The cell reader uses TAMANHO only together with POSINI, so "tamanho
// minimo" with no POSINI still reads "celula". A negative size or an out-of-range start gives "P".
TEST(Extracao, PosicoesExtremasDaoOValorPadraoSemTransbordar) {
  // A stored COLUNA, TAMANHO or POSINI may be any 32-bit value: one that
  // lies outside every record reads as a missing value (the row's PADRAO).
  struct Caso {
    std::string nome;
    std::optional<int> coluna;
    std::optional<int> tamanho;
    std::optional<int> posIni;
    std::string largura;  // fixed-width and header/detail
    std::string planilha;
    std::string separador;
  };
  const std::vector<Caso> casos = {
      {"coluna minima", kMenorInt, 3, std::nullopt, "P", "celula", "P"},
      {"coluna maxima", kMaiorInt, 3, std::nullopt, "P", "celula", "P"},
      {"tamanho minimo", 1, kMenorInt, std::nullopt, "P", "celula", "abc"},
      {"tamanho maximo", 1, kMaiorInt, std::nullopt, "abc def", "celula", "abc"},
      {"ambos minimos", kMenorInt, kMenorInt, std::nullopt, "P", "celula", "P"},
      {"ambos maximos", kMaiorInt, kMaiorInt, std::nullopt, "P", "celula", "P"},
      {"posini minima", 1, 2, kMenorInt, "ab", "P", "abc"},
      {"posini maxima", 1, 2, kMaiorInt, "ab", "P", "abc"},
      {"posini e tamanho extremos", 1, kMenorInt, kMaiorInt, "P", "P", "abc"},
      {"posini 1 e tamanho maximo", 1, kMaiorInt, 1, "abc def", "celula", "abc"},
      {"posini 2 e tamanho minimo", 1, kMenorInt, 2, "P", "P", "abc"},
  };
  const std::vector<std::string> pecas = {"abc", "def"};
  for (const Caso& caso : casos) {
    // REGISTRO "Detalhe" makes the header/detail reader cut its second argument, so both line
    // readers share the largura column.
    const LinhaParametrizacao texto = Linha("Texto(9)", caso.coluna, caso.tamanho, "P", "Detalhe", caso.posIni);
    EXPECT_EQ(ValorBrutoFixo(texto, "abc def"), caso.largura) << caso.nome;
    EXPECT_EQ(ValorBrutoHeaderDetalhe(texto, "", "abc def"), caso.largura) << caso.nome;
    EXPECT_EQ(ValorBrutoPlanilha(texto, [] { return std::string("celula"); }), caso.planilha) << caso.nome;
    // The separator reader only uses COLUNA: coluna 1 gives "abc" whatever the size or POSINI, and
    // an extreme coluna gives the default.
    EXPECT_EQ(ValorBrutoSeparador(texto, pecas), caso.separador) << caso.nome;
    // The other kinds of rows read their cell whatever POSINI holds.
    const LinhaParametrizacao inteiro = Linha("Inteiro", caso.coluna, caso.tamanho, "7", "", caso.posIni);
    // The Inteiro cell "12" comes back as read, not as its default "7".
    EXPECT_EQ(ValorBrutoPlanilha(inteiro, [] { return std::string("12"); }), "12") << caso.nome;
  }
}

}  // namespace
}  // namespace trelmo
