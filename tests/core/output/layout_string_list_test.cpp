/*
 * Checks TLayoutStringList, which lays named fixed-width fields side by side and writes values
 * into them on the current line, and checks the log that receives its definition failures. A list
 * is built around a failure callback and given a layout with AddLayout. Fields are then added with
 * AddTextField or AddNumberField. SetField calls only take effect after NewLine, and Clear keeps
 * the field definitions. Fixed cases pin the fill rules. Seeded random rounds compare whole lines
 * against lines built independently, and a last test compares the decimal filler fed with digits
 * read from text against the same filler fed with their rounding.
 */
#include "output/layout_string_list.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "support/pasta_temporaria.h"
#include "text/numeros.h"

namespace trelmo {
namespace {

class LayoutStringListTest : public ::testing::Test {
 protected:
  // falhas_ is declared before lista_, so it already exists when the callback is built and it
  // outlives the list. The layout added here is what later field definitions attach to; without
  // one they are refused and logged.
  LayoutStringListTest() : lista_([this](const std::string& falha) { falhas_.push_back(falha); }) {
    lista_.AddLayout();
  }

  // Every failure message the list reports, in order; tests count them to see which calls were
  // refused.
  std::vector<std::string> falhas_;
  TLayoutStringList lista_;
};

TEST_F(LayoutStringListTest, FieldsLieOneAfterAnother) {
  lista_.AddTextField("A", 3, false);
  lista_.AddTextField("B", 2, false);
  lista_.AddTextField("C", 4, false);
  lista_.NewLine();
  lista_.SetFieldText("C", "xy");
  EXPECT_EQ(lista_.Lines().back(), "     xy  ");
  // "abcd" is cut to A's 3 characters and does not spill into B.
  lista_.SetFieldText("A", "abcd");
  EXPECT_EQ(lista_.Lines().back(), "abc  xy  ");
  lista_.SetFieldText("B", "12");
  EXPECT_EQ(lista_.Lines().back(), "abc12xy  ");
  lista_.SetFieldText("C", "");  // setting a field again replaces it
  EXPECT_EQ(lista_.Lines().back(), "abc12    ");
}

TEST_F(LayoutStringListTest, ValuesArePaddedFilledAndCutToTheirField) {
  lista_.AddTextField("T", 3, false);
  lista_.AddTextField("I", 3, true);
  lista_.AddNumberField("D", 15, 2, false);
  lista_.AddNumberField("P", 8, 2, true);
  lista_.AddNumberField("Z", 5, 0, false);
  lista_.AddNumberField("U", 6, 1, false);
  lista_.AddNumberField("W", 8, 4, false);
  lista_.AddNumberField("N", 11, 0, false);

  // Fields start at 1, 4, 7, 22, 30, 35, 41 and 49.
  struct Caso {
    const char* nome;
    std::function<void()> poe;
    int inicio;
    const char* esperado;
  };
  // Examples: 1234.5 with 2 decimals and no point gives the digits 123450, zero-filled to 15.
  // 10.999 rounds to 11.00. 1.005 prints 101 although the nearest double lies just below 1.005.
  // 7.25 in a one-decimal field keeps only the first rounded decimal, giving 72. 7.6 with no
  // decimals drops the fraction instead of rounding it. -12.5 puts the minus sign before the
  // zeros.
  const Caso casos[] = {
      {"text cut", [&] { lista_.SetFieldText("T", "abcdef"); }, 1, "abc"},
      {"text empty", [&] { lista_.SetFieldText("T", ""); }, 1, "   "},
      {"integer filled", [&] { lista_.SetFieldInteger("I", 33); }, 4, "033"},
      {"integer keeps leftmost digits", [&] { lista_.SetFieldInteger("I", 12345); }, 4, "123"},
      {"negative integer", [&] { lista_.SetFieldInteger("I", -5); }, 4, "-05"},
      {"decimal zero", [&] { lista_.SetFieldFloat("D", 0); }, 7, "000000000000000"},
      {"decimal 1234,5", [&] { lista_.SetFieldFloat("D", 1234.5); }, 7, "000000000123450"},
      {"decimal rounds half up", [&] { lista_.SetFieldFloat("D", 10.999); }, 7, "000000000001100"},
      {"decimal 5,25", [&] { lista_.SetFieldFloat("D", 5.25); }, 7, "000000000000525"},
      {"decimal 1,005 as typed", [&] { lista_.SetFieldFloat("D", 1.005); }, 7, "000000000000101"},
      {"decimal with point", [&] { lista_.SetFieldFloat("P", 12.5); }, 22, "00012.50"},
      {"no decimals", [&] { lista_.SetFieldFloat("Z", 7.6); }, 30, "00007"},
      {"one decimal", [&] { lista_.SetFieldFloat("U", 7.25); }, 35, "000072"},
      {"more decimals than two", [&] { lista_.SetFieldFloat("W", 7.256); }, 41, "00072600"},
      {"eleven digits in eleven", [&] { lista_.SetFieldFloat("N", 12345678901.0); }, 49, "12345678901"},
      {"negative decimal, decimals cut", [&] { lista_.SetFieldFloat("Z", -12.5); }, 30, "-0012"},
  };
  // Each case starts from a fresh line holding one field, so the expected line is the blanks
  // before that field plus its value. This also shows that a line ends at the last field set.
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    // Clear keeps the fields; NewLine is needed after it because Lines().back() requires a line to
    // exist.
    lista_.Clear();
    lista_.NewLine();
    c.poe();
    // inicio is one-based, hence the minus one.
    EXPECT_EQ(lista_.Lines().back(), std::string(static_cast<std::size_t>(c.inicio - 1), ' ') + c.esperado);
  }
}

// Lookup trims the name and ignores case. Of two fields with one name, the later one, index 2,
// wins over index 0.
TEST_F(LayoutStringListTest, FieldIndexTrimsIgnoresCaseAndTakesTheLastOfAName) {
  lista_.AddTextField("mvtmp_ramo", 2, false);
  lista_.AddTextField("outro", 2, false);
  lista_.AddTextField("MVTMP_RAMO", 2, false);
  EXPECT_EQ(lista_.FieldIndex(" mvtmp_ramo "), 2);
  EXPECT_EQ(lista_.FieldIndex("outro"), 1);
  EXPECT_EQ(lista_.FieldIndex("nenhum"), -1);
}

// A value set before any NewLine is dropped. Names that match no field change nothing and report
// no failure.
TEST_F(LayoutStringListTest, UnknownFieldsAndMissingLinesChangeNothing) {
  lista_.AddTextField("A", 3, false);
  lista_.SetFieldText("A", "sem linha");
  EXPECT_TRUE(lista_.Lines().empty());
  lista_.NewLine();
  lista_.SetFieldText("B", "x");
  lista_.SetFieldInteger("B", 1);
  lista_.SetFieldFloat("B", 1);
  EXPECT_EQ(lista_.Lines().back(), "");
  EXPECT_TRUE(falhas_.empty());
}

// kMaximoCampos fields are accepted. One field more, and selecting a layout that was never added,
// each log one failure instead of throwing, and the refused field cannot be found.
TEST_F(LayoutStringListTest, DefinitionFailuresGoToTheErrorLogNotTheCaller) {
  for (int i = 0; i < TLayoutDef::kMaximoCampos; ++i) lista_.AddTextField("F" + std::to_string(i), 1, false);
  EXPECT_TRUE(falhas_.empty());
  lista_.AddTextField("EXTRA", 1, false);
  lista_.SelectLayout(5);
  ASSERT_EQ(falhas_.size(), 2u);
  EXPECT_EQ(lista_.FieldIndex("EXTRA"), -1);
  // The failed SelectLayout leaves layout 0 selected.
  EXPECT_EQ(lista_.LayoutIndex(), 0);

  // This list shares the same callback, so its failure, a field added with no layout, is the third
  // one in falhas_.
  TLayoutStringList semLayout([this](const std::string& falha) { falhas_.push_back(falha); });
  semLayout.AddTextField("A", 1, false);
  EXPECT_EQ(falhas_.size(), 3u);
}

// The file lies under a log folder of the given path and is named from the clock's date. Each call
// appends one line: the clock's time, a fixed prefix and the message, ended by CRLF.
TEST(LogErrosLayout, AppendsTimedLinesToTheComputersDayFile) {
  PastaTemporaria temp;
  const Momento agora{2021, 6, 9, 14, 5, 9};
  // With an empty second argument the file name begins with #Error#.
  auto registra = LogErrosLayout(temp.caminho(), "", [agora] { return agora; });
  registra("primeira");
  registra("segunda");
  const std::string texto = LeArquivo(temp.caminho() / "log" / "#Error#-20210609_ERRO.log");
  EXPECT_EQ(texto, "14:05:09 TLayoutStringList: primeira\r\n14:05:09 TLayoutStringList: segunda\r\n");

  // A plain file named bloqueio occupies the path where the folder would go, so the log folder
  // cannot be made. The call must still return without throwing.
  std::ofstream(temp.caminho() / "bloqueio") << "x";
  auto semPasta = LogErrosLayout(temp.caminho() / "bloqueio", "PC01", [agora] { return agora; });
  EXPECT_NO_THROW(semPasta("perdida"));
}

}  // namespace
}  // namespace trelmo

namespace trelmo {
namespace {

// Fields of random widths set by number in random order, with texts and
// integers, against the line the fill rules describe: each field's place
// holds its last value cut or filled to the width (integers zero-filled
// after their sign), places never set are blanks, and the line reaches the
// end of the furthest field set.
TEST_F(LayoutStringListTest, FieldsSetByNumberMatchTheFillRules) {
  // Fixed seed, so a failing round repeats the same way.
  std::mt19937 gerador(20240611);
  const auto aleatorio = [&](int menor, int maior) { return std::uniform_int_distribution<int>(menor, maior)(gerador); };
  std::vector<int> larguras;
  std::vector<std::size_t> inicios;
  std::size_t posicao = 0;
  for (int i = 0; i < 40; ++i) {
    // About one field in four gets a width from 0 to 90, so zero-width fields and very wide fields
    // both occur; the rest get 1 to 12.
    larguras.push_back(aleatorio(0, 3) == 0 ? aleatorio(0, 90) : aleatorio(1, 12));
    // Each field's zero-based offset is the running sum of the earlier widths.
    inicios.push_back(posicao);
    posicao += static_cast<std::size_t>(larguras.back());
    lista_.AddTextField("F" + std::to_string(i), larguras.back(), false);
  }
  for (int rodada = 0; rodada < 200; ++rodada) {
    lista_.Clear();
    lista_.NewLine();
    std::string esperado;
    for (int passo = 0; passo < 30; ++passo) {
      // Indices -2, -1, 40 and 41 name no field and must be ignored.
      const int indice = aleatorio(-2, 41);
      std::string valor;
      if (aleatorio(0, 1) == 0) {
        // Lengths 0 to 100 cover empty text, text shorter than the widest field and text longer
        // than most fields.
        valor = std::string(static_cast<std::size_t>(aleatorio(0, 100)), static_cast<char>('a' + passo % 26));
        lista_.SetFieldText(indice, valor);
      } else {
        // One value in five sits at the lowest long long values, to check sign and zero filling at
        // the edge of the type; the rest stay within five digits.
        const long long numero = aleatorio(0, 4) == 0 ? std::numeric_limits<long long>::min() + aleatorio(0, 9)
                                                      : static_cast<long long>(aleatorio(-99999, 99999));
        lista_.SetFieldInteger(indice, numero);
        valor = std::to_string(numero);
        const std::size_t sinal = numero < 0 ? 1 : 0;
        // For an index with no field, the modulo only keeps this lookup in range; the value is
        // dropped at the continue below.
        const auto largura = static_cast<std::size_t>(larguras[static_cast<std::size_t>(std::max(indice, 0)) % 40]);
        // Zeros go after the minus sign, so -5 in width 4 becomes -005. A longer value is left for
        // resize to cut, which keeps its leftmost characters.
        if (valor.size() < largura) valor.insert(sinal, largura - valor.size(), '0');
      }
      if (indice < 0 || indice >= 40) continue;  // no such field: nothing changes
      const std::size_t inicio = inicios[static_cast<std::size_t>(indice)];
      const auto largura = static_cast<std::size_t>(larguras[static_cast<std::size_t>(indice)]);
      valor.resize(largura, ' ');
      // The expected line grows only up to the end of the furthest field set, with gaps filled by
      // blanks.
      if (esperado.size() < inicio + largura) esperado.resize(inicio + largura, ' ');
      esperado.replace(inicio, largura, valor);
    }
    ASSERT_EQ(lista_.Lines().back(), esperado) << "rodada " << rodada;
  }
}


// The printed number as one text (sign, zeros up to the width, integer
// digits, point, the field's decimals), then cut or blank-filled to the width.
std::string NumeroNoCampo(double numero, int largura, int decimais, bool comPonto) {
  // The value is always rounded to two decimals. A field with 3 or 4 decimals therefore gets zeros
  // after the second, so 7.256 with 4 decimals gives 2600, and with 1 decimal it is cut to 2.
  const Arredondado a = Arredonda(numero, 2);
  std::string fracao = a.fracao.substr(0, static_cast<std::size_t>(decimais));
  fracao.resize(static_cast<std::size_t>(decimais), '0');
  const std::string corpo = a.inteiro + (comPonto ? "." : "") + fracao;
  const std::size_t tamanhoSinal = a.negativo ? 1 : 0;
  std::string texto = a.negativo ? "-" : "";
  const auto l = static_cast<std::size_t>(largura);
  // Zeros go between the sign and the body, so -7.256 with width 8, 3 decimals and a point becomes
  // -007.260. When the text already fills the width, no zeros are added and resize cuts it; a
  // width of 0 leaves an empty string.
  if (tamanhoSinal + corpo.size() < l) texto.append(l - tamanhoSinal - corpo.size(), '0');
  texto += corpo;
  texto.resize(l, ' ');
  return texto;
}

// Widths are 0 to 17 and decimals 0 to 4, each field with or without a point. Every field is set
// in each round, so the expected line is the fields' texts placed end to end.
TEST_F(LayoutStringListTest, NumbersLongerOrShorterThanTheirFieldAreCutOrFilled) {
  std::mt19937_64 gerador(1820);
  struct Definicao {
    int largura;
    int decimais;
    bool comPonto;
  };
  std::vector<Definicao> definicoes;
  for (int i = 0; i < 30; ++i) {
    definicoes.push_back({static_cast<int>(gerador() % 18), static_cast<int>(gerador() % 5), gerador() % 2 == 0});
    lista_.AddNumberField("N" + std::to_string(i), definicoes.back().largura, definicoes.back().decimais,
                          definicoes.back().comPonto);
  }
  for (int rodada = 0; rodada < 3000; ++rodada) {
    lista_.Clear();
    lista_.NewLine();
    std::string esperado;
    for (std::size_t i = 0; i < definicoes.size(); ++i) {
      // An exponent from 0 to 15 gives scales from 0.001 to 10^12. Values therefore reach about
      // 10^18, and many overflow their field and are cut.
      const double escala = std::pow(10.0, static_cast<double>(gerador() % 16)) / 1000.0;
      double numero = static_cast<double>(gerador() % 1000000) * escala;
      if (gerador() % 3 == 0) numero = -numero;
      lista_.SetFieldFloat(static_cast<int>(i), numero);
      esperado += NumeroNoCampo(numero, definicoes[i].largura, definicoes[i].decimais, definicoes[i].comPonto);
    }
    ASSERT_EQ(lista_.Lines().back(), esperado) << "rodada " << rodada;
  }
}

}  // namespace
}  // namespace trelmo

namespace trelmo {
namespace {

TEST(PreencheDecimal, DigitsAsWrittenFillAsTheirRounding) {
  // A number's digits viewed in its text, with fewer decimals than the
  // rounding's two, fill every field exactly as the rounding does.
  for (const char* texto : {"5", "-0,5", "0,0", "123,4", "0012,34", "-7,", "99999999999999", "1,05"}) {
    // DigitosProprios reads the digits straight from the text and succeeds here because each text
    // has at most two decimals. ArredondaDecimal gives the rounding of the same text for
    // comparison.
    DigitosDecimais digitos;
    ASSERT_TRUE(DigitosProprios(texto, 2, digitos)) << texto;
    const Arredondado arredondado = *ArredondaDecimal(texto, 2);
    // Widths 0 to 20 include ones narrower than the 14-digit text, so cutting is compared as well
    // as filling.
    for (int tamanho = 0; tamanho <= 20; ++tamanho) {
      for (int decimais = 0; decimais <= 3; ++decimais) {
        for (const bool comPonto : {false, true}) {
          const CampoLayout campo{"VALOR", 1, tamanho, tamanho, decimais, TipoCampoLayout::Decimal, comPonto};
          // Both buffers start as '#', so a position that one path writes and the other skips
          // shows up as a difference.
          std::string dosDigitos(static_cast<std::size_t>(tamanho), '#');
          std::string doArredondado = dosDigitos;
          PreencheDecimal(campo, dosDigitos.data(), digitos);
          PreencheDecimal(campo, doArredondado.data(), arredondado);
          ASSERT_EQ(dosDigitos, doArredondado)
              << texto << " " << tamanho << " " << decimais << " " << comPonto;
        }
      }
    }
  }
}

}  // namespace
}  // namespace trelmo
