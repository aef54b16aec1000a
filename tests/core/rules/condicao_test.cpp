/*
 * Tests the condition language. AplicaCondicao reads a text of rows split by ";", each
 * "operator|De|Para", and maps a value under a ramo. CondicaoCompilada parses the text once and
 * must give the same result on every call. StrToBoolean is the comparison the rows use. The tests
 * fix how rows compete: RAMO rows decide first wherever they stand, cuts reshape the value for the
 * comparisons after them, the first applying comparison wins, and ELSE and ELSE-RAMO give
 * defaults. A malformed row fails only when evaluation reaches the part of it that is needed.
 */
#include "rules/condicao.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace trelmo {
namespace {

// One condition applied to one value under one ramo, with the expected output.
struct Caso {
  std::string condicao;
  std::string ramo;
  std::string valor;
  std::string esperado;
};

// Checks each case three ways: once through AplicaCondicao, then twice through one compiled form.
// The repeated call shows that an earlier Aplica does not change a later one.
void Verifica(const std::vector<Caso>& casos) {
  for (const auto& caso : casos) {
    SCOPED_TRACE("'" + caso.condicao + "' ramo '" + caso.ramo + "' valor '" + caso.valor + "'");
    EXPECT_EQ(AplicaCondicao(caso.valor, caso.condicao, caso.ramo), caso.esperado);
    // the compiled form keeps no state between values
    const CondicaoCompilada compilada(caso.condicao);
    EXPECT_EQ(compilada.Aplica(caso.valor, caso.ramo), caso.esperado);
    EXPECT_EQ(compilada.Aplica(caso.valor, caso.ramo), caso.esperado);
  }
}

TEST(StrToBoolean, ComparesReducedUpperCasedTextsAsBytes) {
  struct CasoComparacao {
    std::string valor;
    std::string operador;
    std::string de;
    bool esperado;
  };
  // Both sides are reduced before comparing: trimmed, upper-cased, accents folded, and punctuation
  // such as '.', ',' and '-' dropped, so "1.000,50" becomes "100050". The texts are then compared
  // byte by byte. This makes "100" less than "99", because '1' sorts before '9', and makes a
  // prefix smaller than the longer text. Only the six exact comparison operators can return true.
  const std::vector<CasoComparacao> casos = {
      {"SP", "=", "SP", true},
      {" sp ", "=", "SP", true},
      {"S.P.", "=", "sp", true},
      {"S\xE3o", "=", "SAO", true},   // accents folded
      {"\xC9", "=", "e", true},
      {"RJ", "=", "SP", false},
      {"RJ", "<>", "SP", true},
      {"SP", "<>", "sp", false},
      {"100", "<", "99", true},       // no numeric comparison
      {"100", ">", "50", false},
      {"60", ">", "50", true},
      {"1.000,50", "=", "100050", true},
      {"AB", "<", "ABC", true},       // a prefix is smaller
      {"ABC", ">", "AB", true},
      {"AB", "<=", "AB", true},
      {"AB", ">=", "AB", true},
      {"AA", ">=", "AB", false},
      {"AC", "<=", "AB", false},
      {"", "=", "", true},
      {"-", "=", "", true},           // nothing left of either
      {"Z", ">", "9", true},          // letters after digits by code
      // any other operator is false
      {"A", "RAMO", "A", false},
      {"A", "ELSE", "A", false},
      {"A", "==", "A", false},
      {"A", "", "A", false},
      {"A", " =", "A", false},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE("'" + caso.valor + "' " + caso.operador + " '" + caso.de + "'");
    EXPECT_EQ(StrToBoolean(caso.valor, caso.operador, caso.de), caso.esperado);
  }
}

TEST(AplicaCondicao, ComparisonRows) {
  // A value no row applies to comes back trimmed. A Para of exactly "VAZIO" gives an empty result,
  // and an empty Para gives the value as read. The quoted De "A|B" is reduced like the value, so
  // it matches "AB".
  Verifica({
      {"=|SP|35", "", "SP", "35"},
      {"=|SP|35", "", " sp ", "35"},
      {"=|SP|35", "", "RJ", "RJ"},
      {"=|SP|35", "", " RJ ", "RJ"},          // the value comes back trimmed
      {">|50|ALTO", "", "60", "ALTO"},
      {">|50|ALTO", "", "100", "100"},
      {"=|SP|35;=|RJ|33", "", "RJ", "33"},
      {"<>|SP|OUTRO", "", "RJ", "OUTRO"},
      {"=|SP|35;=|SP|99", "", "SP", "35"},    // the first applying row wins
      {" = | SP | 35 ", "", "sp", "35"},      // rows and fields are trimmed
      {"=|S\xC3O PAULO|SP", "", "sao paulo", "SP"},
      {"=|X|VAZIO", "", "X", ""},
      {"=|X|", "", "X", "X"},
      {"=|X|vazio", "", "X", "vazio"},        // only the exact word empties
      {"=|\"A|B\"|Y", "", "AB", "Y"},         // a quoted field keeps its "|"
  });
}

TEST(AplicaCondicao, RamoRowsTakePrecedence) {
  // A RAMO row whose De equals the ramo decides the result before any comparison, whatever its
  // position. Its Para follows the same empty and VAZIO rules. Operators are case-sensitive, so
  // "ramo" is no operator and its row never applies.
  Verifica({
      {"RAMO|52|X;=|A|Y", "52", "A", "X"},
      {"RAMO|52|X;=|A|Y", "54", "A", "Y"},
      {"=|A|Y;RAMO|52|X", "52", "A", "X"},    // wherever it stands
      {"RAMO|52|X", "52", "anything", "X"},
      {"RAMO|52|X", "", "anything", "anything"},
      {"RAMO|52|;=|A|Y", "52", "A", "A"},     // empty Para: the value as read
      {"RAMO|52|VAZIO", "52", "A", ""},
      {"ramo|52|X", "52", "A", "A"},          // operators are case sensitive
      {"RAMO|52|X;RAMO|54|Z", "54", "A", "Z"},
      {"RAMO|52|X;ELSE||Z", "52", "A", "X"},  // no default once a ramo decided
  });
}

TEST(AplicaCondicao, ElseAndElseRamoRows) {
  // The first ELSE reached gives the default, so an ELSE placed before a matching comparison wins
  // over it. An ELSE-RAMO whose ramo matches overrides ELSE in either order, and of two matching
  // ELSE-RAMO rows the last one wins. A comparison that applies beats an ELSE-RAMO.
  Verifica({
      {"=|A|Y;ELSE||Z", "", "A", "Y"},
      {"=|A|Y;ELSE||Z", "", "B", "Z"},
      {"ELSE||Z;=|A|Y", "", "A", "Z"},       // an earlier default wins
      {"ELSE||Z;ELSE-RAMO|52|W", "52", "anything", "W"},
      {"ELSE||Z;ELSE-RAMO|52|W", "54", "anything", "Z"},
      {"ELSE-RAMO|52|W;ELSE||Z", "52", "anything", "W"},  // a later ELSE has no effect
      {"ELSE-RAMO|52|W;ELSE-RAMO|52|V", "52", "anything", "V"},
      {"ELSE||Z;ELSE||Q", "", "anything", "Z"},
      {"ELSE||", "", "anything", "anything"},
      {"ELSE||VAZIO", "", "anything", ""},
      {"ELSE-RAMO|52|W", "54", "anything", "anything"},
      {"=|A|Y;ELSE-RAMO|52|W", "52", "A", "Y"},
  });
}

TEST(AplicaCondicao, CutsApplyBeforeComparisons) {
  // ESQUERDA keeps the first n characters of the trimmed value and DIREITA the last n, and they
  // chain: "ABCDEF" cut to the left 4 is "ABCD", then to the right 2 is "CD". Later comparisons
  // see the cut value. An empty Para, or a cut to nothing with no later decision, returns the
  // value as read and uncut. A RAMO row still decides before any cut.
  Verifica({
      {"ESQUERDA|3|", "", "ABCDE", "ABC"},
      {"ESQUERDA|3|", "", "AB", "AB"},
      {"ESQUERDA|3", "", "ABCDE", "ABC"},     // Para is never read
      {"DIREITA|2|", "", "ABCDE", "DE"},
      {"DIREITA|2|;=|DE|OK", "", "ABCDE", "OK"},
      {"ESQUERDA|4|;DIREITA|2|", "", "ABCDEF", "CD"},
      {"ESQUERDA|3|;=|ABC|", "", "ABCDE", "ABCDE"},  // empty Para: value as read, uncut
      {"ESQUERDA|3|;ELSE||", "", "ABCDE", "ABCDE"},
      {"ESQUERDA|3|;ELSE||Z", "", "ABCDE", "Z"},
      {"ESQUERDA|0|", "", "ABCDE", "ABCDE"},  // a cut to nothing: value as read
      {"ESQUERDA|0|;=||VAZIO", "", "ABCDE", ""},
      {"ESQUERDA|-2|", "", "ABCDE", "ABCDE"},
      {"ESQUERDA|3|;RAMO|52|X", "52", "ABCDE", "X"},
      {"RAMO|52|;ESQUERDA|3|", "52", "ABCDE", "ABCDE"},  // decided before the cut
      {"ESQUERDA|3|", "", " ABCDE ", "ABC"},
  });
}

TEST(AplicaCondicao, MalformedRowsFailWhenReached) {
  struct CasoFalha {
    std::string condicao;
    std::string ramo;
    std::string mensagem;
  };
  // Failure messages are compared byte for byte. Rows are numbered from 1, and a short row is
  // quoted with the number of the first field it lacks. A count that is not an integer, is empty,
  // or does not fit 32 bits fails as well.
  const std::vector<CasoFalha> casos = {
      {"=|A|Y;;ELSE||Z", "", "A linha 2 da condi\xE7\xE3o est\xE1 vazia."},
      {"=|A|Y;", "", "A linha 2 da condi\xE7\xE3o est\xE1 vazia."},
      {"=", "", "A linha 1 da condi\xE7\xE3o ('=') n\xE3o tem o campo 2."},
      {"=|A", "", "A linha 1 da condi\xE7\xE3o ('=|A') n\xE3o tem o campo 3."},
      {"ELSE", "", "A linha 1 da condi\xE7\xE3o ('ELSE') n\xE3o tem o campo 3."},
      {"ELSE|", "", "A linha 1 da condi\xE7\xE3o ('ELSE|') n\xE3o tem o campo 3."},
      {"ESQUERDA|x|", "", "A quantidade 'x' da linha 1 da condi\xE7\xE3o n\xE3o \xE9 um n\xFAmero inteiro v\xE1lido."},
      {"DIREITA||", "", "A quantidade '' da linha 1 da condi\xE7\xE3o n\xE3o \xE9 um n\xFAmero inteiro v\xE1lido."},
      {"DIREITA|99999999999|", "", "A quantidade '99999999999' da linha 1 da condi\xE7\xE3o n\xE3o \xE9 um n\xFAmero inteiro v\xE1lido."},
      {"RAMO|52", "52", "A linha 1 da condi\xE7\xE3o ('RAMO|52') n\xE3o tem o campo 3."},
      {"XYZ", "", "A linha 1 da condi\xE7\xE3o ('XYZ') n\xE3o tem o campo 2."},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.condicao);
    try {
      // Applied to "A" with no ramo, so each failure comes from reading the text, not from the
      // value.
      AplicaCondicao("A", caso.condicao, caso.ramo);
      ADD_FAILURE() << "no failure";
    } catch (const std::runtime_error& falha) {
      EXPECT_EQ(std::string(falha.what()), caso.mensagem);
    }
  }
}

TEST(AplicaCondicao, MalformedRowsNotReachedDoNotFail) {
  // A row is read only as far as evaluation needs. A RAMO or ELSE-RAMO Para is read only on a ramo
  // match, a comparison Para only when the comparison holds, and nothing at all once a row has
  // decided.
  Verifica({
      {"RAMO|52|X;;", "52", "A", "X"},        // decided before the empty row
      {"=|A|Y;=", "", "A", "Y"},              // decided before the short row
      {"RAMO|52", "54", "A", "A"},            // Para needed only on a match
      {"ELSE||Z;ELSE", "", "A", "Z"},         // a second ELSE reads nothing
      {"ELSE-RAMO|52", "54", "A", "A"},
      {"=|B", "", "A", "A"},                  // Para needed only when the comparison holds
  });
}

TEST(CondicaoCompilada, ReusedForManyValuesAndRamosGivesTheSameAsReadingEachTime) {
  // Every condition is compiled once and applied over 4 ramos and 9 values, 36 calls each, with
  // the result checked against a fresh AplicaCondicao each time.
  const std::vector<std::string> condicoes = {
      "=|SP|35;RAMO|52|X;ELSE||0", "ELSE||Z;ELSE-RAMO|52|W;=|A|Y", "DIREITA|2|;=|DE|OK;>|M|ALTO",
      "ESQUERDA|3|;=|ABC|;ELSE-RAMO|21|VAZIO", "<|5|BAIXO;>=|5|ALTO",
  };
  const std::vector<std::string> valores = {"SP", " sp ", "ABCDE", "A", "zz", "", "100", "9", "s\xE3o"};
  const std::vector<std::string> ramos = {"", "21", "52", "54"};
  for (const auto& condicao : condicoes) {
    const CondicaoCompilada compilada(condicao);
    for (const auto& ramo : ramos) {
      for (const auto& valor : valores) {
        SCOPED_TRACE(condicao + " ramo " + ramo + " valor '" + valor + "'");
        EXPECT_EQ(compilada.Aplica(valor, ramo), AplicaCondicao(valor, condicao, ramo));
      }
    }
  }
}

}  // namespace
}  // namespace trelmo
