/*
 * Tests EditorCondicao, the row editor over a condition text. Loading reads a text leniently into
 * LinhaCondicao rows, and Texto writes them back. Adiciona, and VerificaInclusao without changing
 * anything, check a new row in a fixed order and name the field to blame. Further tests cover the
 * 1000-character limit and deleting rows. ConfereReleitura checks that the written text loads back
 * into the same condition rows, and the last tests apply the written text through AplicaCondicao
 * or CondicaoCompilada to show that the rows mean what they show.
 */
#include "rules/editor_condicao.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "rules/condicao.h"
#include "text/texto.h"

namespace trelmo {

// Lets gtest print a row in failure messages. It is declared in namespace trelmo, beside
// LinhaCondicao, so argument-dependent lookup finds it.
void PrintTo(const LinhaCondicao& linha, std::ostream* saida) {
  *saida << "{'" << linha.condicao << "', '" << linha.de << "', '" << linha.para << "'}";
}

namespace {

using Linhas = std::vector<LinhaCondicao>;

// The empty row. An editor holding no condition shows exactly one of these.
const LinhaCondicao kVazia{};

// The editor's refusal messages, compared byte for byte. Each one belongs to one check in
// AddingChecksInOrder.
const std::string kOperadorInvalido = "Condi\xE7\xE3o De - Para inv\xE1lida.";
const std::string kDeParaInvalido = "De -> Para inv\xE1lido.";
const std::string kRepetido = "J\xE1 existe um registro com esses dados.";
const std::string kPontoEVirgula =
    "O caractere \";\" n\xE3o pode ser usado em De ou Para: ele separa as condi\xE7\xF5" "es.";
const std::string kBarra = "O caractere \"|\" n\xE3o pode ser usado em De ou Para: ele separa os campos da condi\xE7\xE3o.";
const std::string kControle = "De ou Para n\xE3o pode conter caracteres de controle, como a tabula\xE7\xE3o.";
const std::string kAspasNoInicio = "De ou Para n\xE3o pode come\xE7" "ar com aspas (\"): o texto seria lido sem elas.";
const std::string kMarcador =
    "O texto \"[*ESPACO*]\" n\xE3o pode ser usado em De ou Para: ele seria lido como um espa\xE7o.";

// The refusal for a cut whose count is not a valid number; the text names the operator.
std::string Numerico(const std::string& operador) {
  return "Informar campo De num\xE9rico para Condi\xE7\xE3o " + operador + ".";
}

// The condition rows of an editor, in order.
Linhas Condicoes(const EditorCondicao& editor) {
  Linhas linhas;
  for (const LinhaCondicao& linha : editor.Linhas()) {
    // Drops the rows that are not conditions, such as the trailing empty row or a row without an
    // operator, so that only the rows the text carries are compared.
    if (EhLinhaDeCondicao(linha)) linhas.push_back(linha);
  }
  return linhas;
}

// The text an editor writes is read back, by the same cutting the conversion
// uses, into the condition rows it showed.
void ConfereReleitura(const EditorCondicao& editor) {
  const EditorCondicao relido(editor.Texto());
  EXPECT_EQ(Condicoes(relido), Condicoes(editor)) << "text '" << editor.Texto() << "'";
  // Writing the reloaded editor must give the same text again.
  EXPECT_EQ(relido.Texto(), editor.Texto());
}

TEST(EditorCondicao, StartsWithOneEmptyRowAndNoText) {
  const EditorCondicao editor;
  EXPECT_EQ(editor.Linhas(), Linhas{kVazia});
  EXPECT_FALSE(editor.TemCondicao());
  EXPECT_EQ(editor.Texto(), "");
}

TEST(EditorCondicao, LoadsRowsAndWritesThemBack) {
  struct Caso {
    std::string condicao;
    Linhas linhas;
    std::string texto;
  };
  // A field is quoted to protect "|" or ";", and a doubled quote inside quotes stands for one
  // quote. A whole row may be quoted to protect ";", as in "\"=|A;B|Y\"". A field that needs it is
  // written quoted again, so each of these texts comes back unchanged.
  const std::vector<Caso> casos = {
      {"", {kVazia}, ""},
      {"  \r\n ", {kVazia}, ""},
      {"ELSE||0;=|SP|35", {{"ELSE", "", "0"}, {"=", "SP", "35"}}, "ELSE||0;=|SP|35"},
      {"=|SP|35;RAMO|52|X;ELSE||0", {{"=", "SP", "35"}, {"RAMO", "52", "X"}, {"ELSE", "", "0"}},
       "=|SP|35;RAMO|52|X;ELSE||0"},
      // rows and fields trimmed, blanks inside kept
      {" = | SP | 35 ; RAMO|52|X ", {{"=", "SP", "35"}, {"RAMO", "52", "X"}}, "=|SP|35;RAMO|52|X"},
      {"=|S\xC3O PAULO|SAO  PAULO", {{"=", "S\xC3O PAULO", "SAO  PAULO"}}, "=|S\xC3O PAULO|SAO  PAULO"},
      {"ESQUERDA|3|;DIREITA|2|", {{"ESQUERDA", "3", ""}, {"DIREITA", "2", ""}}, "ESQUERDA|3|;DIREITA|2|"},
      {"=|X|VAZIO", {{"=", "X", "VAZIO"}}, "=|X|VAZIO"},
      // a quote inside a field is an ordinary character
      {"=|A\"B|C", {{"=", "A\"B", "C"}}, "=|A\"B|C"},
      // quoted fields keep their separators, and are written quoted again
      {"=|\"A|B\"|Y", {{"=", "A|B", "Y"}}, "=|\"A|B\"|Y"},
      {"=|\"\"\"A\"|Y", {{"=", "\"A", "Y"}}, "=|\"\"\"A\"|Y"},
      {"\"=|A;B|Y\"", {{"=", "A;B", "Y"}}, "\"=|A;B|Y\""},
      {"\"=|\"\"A\tB\"\"|Y\";ELSE||0", {{"=", "A\tB", "Y"}, {"ELSE", "", "0"}},
       "\"=|\"\"A\tB\"\"|Y\";ELSE||0"},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE("'" + caso.condicao + "'");
    const EditorCondicao editor(caso.condicao);
    EXPECT_EQ(editor.Linhas(), caso.linhas);
    EXPECT_EQ(editor.Texto(), caso.texto);
    ConfereReleitura(editor);
  }
}

TEST(EditorCondicao, LoadsBrokenConditionsLeniently) {
  struct Caso {
    std::string condicao;
    Linhas linhas;
    std::string texto;
  };
  // Loading refuses nothing. Missing fields become empty and extra fields are dropped. Blank rows
  // are overwritten by the next row, and a trailing ";" leaves an empty last row. A row without an
  // operator is either overwritten or shown last, and is never written. Counts and unknown
  // operators load as they are. An unclosed quote takes the rest of the text and is written
  // closed.
  const std::vector<Caso> casos = {
      // missing fields are empty, extra fields dropped
      {"=|A", {{"=", "A", ""}}, "=|A|"},
      {"ELSE", {{"ELSE", "", ""}}, "ELSE||"},
      {"=|A|B|C", {{"=", "A", "B"}}, "=|A|B"},
      // blank rows are written over by the next row
      {";;=|A|B", {{"=", "A", "B"}}, "=|A|B"},
      {"=|A|B;;=|C|D", {{"=", "A", "B"}, {"=", "C", "D"}}, "=|A|B;=|C|D"},
      // a trailing one stays as the last, empty row
      {"=|A|B;", {{"=", "A", "B"}, kVazia}, "=|A|B"},
      {"=|A|B;;", {{"=", "A", "B"}, kVazia}, "=|A|B"},
      // a row without operator is no condition row: shown last, or written over
      {"|X|Y;=|A|B", {{"=", "A", "B"}}, "=|A|B"},
      {"=|A|B;|X|Y", {{"=", "A", "B"}, {"", "X", "Y"}}, "=|A|B"},
      // counts and operators are not checked when loading
      {"ESQUERDA|abc|", {{"ESQUERDA", "abc", ""}}, "ESQUERDA|abc|"},
      {"FOO|1|2", {{"FOO", "1", "2"}}, "FOO|1|2"},
      // an unclosed quote takes the rest of the text
      {"=|\"A|B", {{"=", "A|B", ""}}, "=|\"A|B\"|"},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE("'" + caso.condicao + "'");
    EditorCondicao editor;
    editor.Carrega("=|old|row");
    // Loading over "=|old|row" shows that Carrega discards earlier rows rather than appending to
    // them.
    editor.Carrega(caso.condicao);  // replaces what was there
    EXPECT_EQ(editor.Linhas(), caso.linhas);
    EXPECT_EQ(editor.Texto(), caso.texto);
    ConfereReleitura(editor);
  }
}

TEST(EditorCondicao, QuotedFieldsKeepTheirMeaningThroughASave) {
  // A stored condition may protect a separator with quotes; writing it back
  // must not let the separator cut the row.
  const EditorCondicao editor("=|\"A|B\"|Y;\"=|C;D|Z\"");
  // The text as saved, applied directly: "AB" must hit the row with the quoted "|", "CD" the row
  // quoted whole, and "Q" no row.
  const std::string texto = editor.Texto();
  EXPECT_EQ(AplicaCondicao("AB", texto, ""), "Y");
  EXPECT_EQ(AplicaCondicao("CD", texto, ""), "Z");
  EXPECT_EQ(AplicaCondicao("Q", texto, ""), "Q");
}

TEST(EditorCondicao, AddingChecksInOrder) {
  struct Caso {
    std::string condicaoInicial;
    std::string operador;
    std::string de;
    std::string para;
    std::optional<CampoCondicao> campo;  // nothing: the row is added
    std::string mensagem;
  };
  // The checks run in this order: a known operator; then, in De before Para, no ";", no "|", no
  // leading quote after trimming, no control characters and no "[*ESPACO*]"; then De differing
  // from Para after trimming (case counts, so "x" against "X" passes); then no repeated trimmed
  // row; then, for ESQUERDA and DIREITA only, a count of digits that fits 32 bits. Blanks around
  // the count are allowed, but a sign or inner blanks are not.
  const std::vector<Caso> casos = {
      // the operator
      {"", "", "X", "Y", CampoCondicao::Condicao, kOperadorInvalido},
      {"", "   ", "X", "Y", CampoCondicao::Condicao, kOperadorInvalido},
      {"", "FOO", "X", "Y", CampoCondicao::Condicao, kOperadorInvalido},
      {"", "=", "X", "Y", std::nullopt, ""},
      {"", " <> ", "X", "Y", std::nullopt, ""},
      // the characters a condition text cannot hold, De before Para
      {"", "=", "A;B", "Y", CampoCondicao::De, kPontoEVirgula},
      {"", "=", "X", "A;B", CampoCondicao::Para, kPontoEVirgula},
      {"", "=", "A|B", "Y", CampoCondicao::De, kBarra},
      {"", "=", "X", "|", CampoCondicao::Para, kBarra},
      {"", "=", "\"X", "Y", CampoCondicao::De, kAspasNoInicio},
      {"", "=", "X", "  \"Y\"", CampoCondicao::Para, kAspasNoInicio},
      {"", "=", "A\"B\"", "Y", std::nullopt, ""},
      {"", "=", "A\tB", "Y", CampoCondicao::De, kControle},
      {"", "=", "X", "A\nB", CampoCondicao::Para, kControle},
      {"", "=", "[*ESPACO*]", "Y", CampoCondicao::De, kMarcador},
      {"", "=", "[*ESPACO]", "Y", std::nullopt, ""},
      {"", "=", "A;B", "A|B", CampoCondicao::De, kPontoEVirgula},
      {"", "", "A;B", "A;B", CampoCondicao::Condicao, kOperadorInvalido},  // operator first
      {"", "=", "A;B", "A;B", CampoCondicao::De, kPontoEVirgula},          // before De = Para
      // De equal to Para, both empty included, after trimming
      {"", "=", "X", "X", CampoCondicao::Para, kDeParaInvalido},
      {"", "ELSE", "", "", CampoCondicao::Para, kDeParaInvalido},
      {"", "=", " X ", "X", CampoCondicao::Para, kDeParaInvalido},
      {"", "=", "x", "X", std::nullopt, ""},
      {"=|X|X", "=", "X", "X", CampoCondicao::Para, kDeParaInvalido},  // before the repeated row
      // a row already there, exactly and after trimming
      {"=|SP|35", "=", "SP", "35", CampoCondicao::Condicao, kRepetido},
      {"ELSE||0;=|SP|35", " = ", " SP ", "35 ", CampoCondicao::Condicao, kRepetido},
      {"=|SP|35", "=", "sp", "35", std::nullopt, ""},
      {"=|SP|35", "<>", "SP", "35", std::nullopt, ""},
      {"ESQUERDA|3a|", "ESQUERDA", "3a", "", CampoCondicao::Condicao, kRepetido},  // before the count
      // the count of a cut
      {"", "ESQUERDA", "3a", "", CampoCondicao::De, Numerico("ESQUERDA")},
      {"", "DIREITA", "", "X", CampoCondicao::De, Numerico("DIREITA")},
      {"", "DIREITA", "-2", "", CampoCondicao::De, Numerico("DIREITA")},
      {"", "ESQUERDA", "+2", "", CampoCondicao::De, Numerico("ESQUERDA")},
      {"", "ESQUERDA", "3 4", "", CampoCondicao::De, Numerico("ESQUERDA")},
      {"", "ESQUERDA", "99999999999", "", CampoCondicao::De, Numerico("ESQUERDA")},
      {"", "ESQUERDA", "3", "", std::nullopt, ""},
      {"", "DIREITA", " 007 ", "X", std::nullopt, ""},
      {"", "ESQUERDA", "2147483647", "", std::nullopt, ""},
      {"", "RAMO", "abc", "", std::nullopt, ""},  // only the cuts need a number
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE("'" + caso.condicaoInicial + "' + '" + caso.operador + "' '" + caso.de + "' '" + caso.para + "'");
    EditorCondicao editor(caso.condicaoInicial);
    const Linhas antes = editor.Linhas();
    // Checked before Adiciona; the two must refuse or accept alike, with the same field and
    // message.
    const auto verificada = editor.VerificaInclusao(caso.operador, caso.de, caso.para);
    const auto recusa = editor.Adiciona(caso.operador, caso.de, caso.para);
    ASSERT_EQ(recusa.has_value(), caso.campo.has_value());
    ASSERT_EQ(verificada.has_value(), caso.campo.has_value());
    if (caso.campo) {
      EXPECT_EQ(recusa->campo, *caso.campo);
      EXPECT_EQ(recusa->mensagem, caso.mensagem);
      EXPECT_EQ(verificada->campo, *caso.campo);
      EXPECT_EQ(verificada->mensagem, caso.mensagem);
      // A refused row leaves the rows exactly as they were.
      EXPECT_EQ(editor.Linhas(), antes);
    } else {
      ASSERT_FALSE(editor.Linhas().empty());
      EXPECT_EQ(editor.Linhas().back(),
                (LinhaCondicao{Trim(caso.operador), Trim(caso.de), Trim(caso.para)}));
      ConfereReleitura(editor);
    }
  }
}

TEST(EditorCondicao, AddedRowsTakeTheLastEmptyRowOrFollow) {
  struct Caso {
    std::string condicaoInicial;
    Linhas linhas;  // after adding "=", "N", "1"
  };
  // The row every case adds. It is passed with blanks around its fields, which Adiciona trims.
  const LinhaCondicao nova{"=", "N", "1"};
  // The new row replaces a last row that is empty or has no operator; otherwise it follows the
  // last row.
  const std::vector<Caso> casos = {
      {"", {nova}},
      {"=|A|B", {{"=", "A", "B"}, nova}},
      {"=|A|B;", {{"=", "A", "B"}, nova}},
      {"=|A|B;|X|Y", {{"=", "A", "B"}, nova}},
      {"=|A|B;ELSE||0", {{"=", "A", "B"}, {"ELSE", "", "0"}, nova}},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE("'" + caso.condicaoInicial + "'");
    EditorCondicao editor(caso.condicaoInicial);
    EXPECT_FALSE(editor.Adiciona(" = ", " N ", " 1 ").has_value());
    EXPECT_EQ(editor.Linhas(), caso.linhas);
  }
}

TEST(EditorCondicao, RowsAddedOneByOneAreWrittenInOrder) {
  EditorCondicao editor;
  EXPECT_FALSE(editor.Adiciona("ELSE", "", "0").has_value());
  EXPECT_FALSE(editor.Adiciona("=", "SP", "35").has_value());
  EXPECT_EQ(editor.Linhas(), (Linhas{{"ELSE", "", "0"}, {"=", "SP", "35"}}));
  EXPECT_EQ(editor.Texto(), "ELSE||0;=|SP|35");
}

// "=|" + filler + "|B": a condition of exactly `tamanho` characters.
std::string CondicaoDeTamanho(std::size_t tamanho) { return "=|" + std::string(tamanho - 4, 'A') + "|B"; }

TEST(EditorCondicao, TheTextMustFitTheColumn) {
  struct Caso {
    std::size_t tamanhoInicial;  // 0: an empty editor
    std::string de;
    std::string telefone;
    std::optional<std::size_t> tamanhoRecusado;
  };
  // The added row "=|ABCD|XYZ" has 10 characters. After 990 it costs 11 with its ";", giving 1001
  // and a refusal, while after 989 it gives exactly 1000. An empty editor needs no ";", so a De of
  // 994 gives 2 + 994 + 4 = 1000. The phone text only changes the message.
  const std::vector<Caso> casos = {
      {990, "ABCD", "", 1001},               // ";" + "=|ABCD|XYZ"
      {989, "ABCD", "", std::nullopt},       // exactly 1000
      {990, "ABC", "", std::nullopt},
      {0, std::string(994, 'D'), "", std::nullopt},  // 1000 with no ";"
      {0, std::string(995, 'D'), "", 1001},
      {990, "ABCD", "(11) 5555-0000", 1001},
      {990, "ABCD", "  ", 1001},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(std::to_string(caso.tamanhoInicial) + " + De of " + std::to_string(caso.de.size()));
    // Size 0 means an empty editor; any other size loads a text of exactly that length.
    EditorCondicao editor(caso.tamanhoInicial == 0 ? std::string() : CondicaoDeTamanho(caso.tamanhoInicial));
    ASSERT_EQ(editor.Texto().size(), caso.tamanhoInicial);
    const auto recusa = editor.Adiciona("=", caso.de, "XYZ", caso.telefone);
    ASSERT_EQ(recusa.has_value(), caso.tamanhoRecusado.has_value());
    if (recusa) {
      EXPECT_EQ(recusa->campo, CampoCondicao::De);
      EXPECT_EQ(recusa->mensagem, MensagemTamanhoCondicao(*caso.tamanhoRecusado, caso.telefone));
      // A refused row leaves the text at its former size.
      EXPECT_EQ(editor.Texto().size(), caso.tamanhoInicial);
    } else {
      EXPECT_LE(editor.Texto().size(), kTamanhoCondicao);
    }
  }
}

TEST(EditorCondicao, SizeMessageNamesThePhoneWhenThereIsOne) {
  struct Caso {
    std::size_t tamanho;
    std::string telefone;
    std::string mensagem;
  };
  const std::string inicio = "Condi\xE7\xE3o com tamanho ";
  const std::string meio =
      ", acima do tamanho dimensionado para o campo de 1000 caracteres.\r"
      "Reprograme a condi\xE7\xE3o ou contate o suporte t\xE9" "cnico Brivo";
  // The phone is trimmed and placed before the final period. An empty or blank phone leaves just
  // the period. The size is written in full, for example 12345.
  const std::vector<Caso> casos = {
      {1001, "(11) 5555-0000", inicio + "1001" + meio + " em (11) 5555-0000."},
      {1001, "  0800 123 456 ", inicio + "1001" + meio + " em 0800 123 456."},
      {1001, "", inicio + "1001" + meio + "."},
      {1001, " \t ", inicio + "1001" + meio + "."},
      {12345, "", inicio + "12345" + meio + "."},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE("'" + caso.telefone + "'");
    EXPECT_EQ(MensagemTamanhoCondicao(caso.tamanho, caso.telefone), caso.mensagem);
  }
}

TEST(EditorCondicao, DeletingARow) {
  struct Caso {
    std::string condicao;
    std::size_t indice;
    bool podeExcluir;
    Linhas linhas;
    std::string texto;
  };
  // PodeExcluir is false past the last row, and for a lone empty row; Exclui then changes nothing.
  // Deleting the only condition leaves one empty row. A trailing empty row, or a row without an
  // operator, can be deleted.
  const std::vector<Caso> casos = {
      {"=|SP|35", 0, true, {kVazia}, ""},  // the only row is emptied
      {"", 0, false, {kVazia}, ""},        // nothing to delete
      {"", 1, false, {kVazia}, ""},
      {"=|A|1;=|B|2;=|C|3", 0, true, {{"=", "B", "2"}, {"=", "C", "3"}}, "=|B|2;=|C|3"},
      {"=|A|1;=|B|2;=|C|3", 1, true, {{"=", "A", "1"}, {"=", "C", "3"}}, "=|A|1;=|C|3"},
      {"=|A|1;=|B|2;=|C|3", 2, true, {{"=", "A", "1"}, {"=", "B", "2"}}, "=|A|1;=|B|2"},
      {"=|A|1;=|B|2;=|C|3", 3, false, {{"=", "A", "1"}, {"=", "B", "2"}, {"=", "C", "3"}}, "=|A|1;=|B|2;=|C|3"},
      {"=|A|1;", 1, true, {{"=", "A", "1"}}, "=|A|1"},  // the trailing empty row goes
      {"|X|Y", 0, true, {kVazia}, ""},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE("'" + caso.condicao + "' row " + std::to_string(caso.indice));
    EditorCondicao editor(caso.condicao);
    EXPECT_EQ(editor.PodeExcluir(caso.indice), caso.podeExcluir);
    editor.Exclui(caso.indice);
    EXPECT_EQ(editor.Linhas(), caso.linhas);
    EXPECT_EQ(editor.Texto(), caso.texto);
  }
}

TEST(EditorCondicao, EveryOperatorGivesATextTheConversionReads) {
  // One row of every operator, then every text on the way is read and
  // applied to a few values and ramos without a failure.
  struct Entrada {
    std::string de;
    std::string para;
  };
  // One De and Para per operator, in the order of kOperadoresCondicao; the assert below keeps the
  // two lists the same length. {"", "0"} is the ELSE row with its empty De, and {"3", ""} and
  // {"2", ""} are the cuts with their numeric counts.
  const std::vector<Entrada> entradas = {
      {"52", "X"}, {"SP", "35"}, {"RJ", "OUTRO"}, {"100", "MENOR"}, {"50", "ALTO"}, {"AB", "Y"},
      {"Z", "W"}, {"54", "VAZIO"}, {"", "0"}, {"3", ""}, {"2", ""},
  };
  ASSERT_EQ(entradas.size(), kOperadoresCondicao.size());
  EditorCondicao editor;
  for (std::size_t i = 0; i < entradas.size(); ++i) {
    const std::string operador(kOperadoresCondicao[i]);
    SCOPED_TRACE(operador);
    ASSERT_FALSE(editor.Adiciona(operador, entradas[i].de, entradas[i].para).has_value());
    // After each addition the whole text so far is compiled and applied to every ramo and value,
    // and no call may throw.
    const CondicaoCompilada compilada(editor.Texto());
    for (const std::string ramo : {"", "52", "54"}) {
      for (const std::string valor : {"", "SP", " sp ", "ABCDE", "100", "1.000,50", "S\xC3O PAULO"}) {
        EXPECT_NO_THROW(compilada.Aplica(valor, ramo)) << "'" << editor.Texto() << "' '" << valor << "'";
      }
    }
  }
  // The final text lists one row per operator, in the order they were added.
  EXPECT_EQ(editor.Texto(),
            "RAMO|52|X;=|SP|35;<>|RJ|OUTRO;<|100|MENOR;>|50|ALTO;<=|AB|Y;>=|Z|W;ELSE-RAMO|54|VAZIO;ELSE||0;"
            "ESQUERDA|3|;DIREITA|2|");
}

TEST(EditorCondicao, RowsMeanWhatTheyShow) {
  struct Caso {
    std::vector<LinhaCondicao> adicionadas;
    std::string ramo;
    std::string valor;
    std::string esperado;
  };
  // Rows entered through Adiciona keep their meaning in the written text: inner blanks and a quote
  // in Para survive, and VAZIO still empties the result.
  const std::vector<Caso> casos = {
      {{{"=", "SP", "35"}}, "", " sp ", "35"},
      {{{"=", "A", "Y"}, {"ELSE", "", "Z"}}, "", "B", "Z"},
      {{{"RAMO", "52", "X"}, {"=", "A", "Y"}}, "52", "A", "X"},
      {{{"DIREITA", "2", ""}, {"=", "DE", "OK"}}, "", "ABCDE", "OK"},
      {{{"=", "S\xC3O PAULO", "SAO  PAULO"}}, "", "sao paulo", "SAO  PAULO"},  // inner blanks kept
      {{{"=", "X", "A\"B"}}, "", "X", "A\"B"},
      {{{"=", "X", "VAZIO"}}, "", "X", ""},
  };
  for (const auto& caso : casos) {
    EditorCondicao editor;
    for (const auto& linha : caso.adicionadas) {
      ASSERT_FALSE(editor.Adiciona(linha.condicao, linha.de, linha.para).has_value());
    }
    SCOPED_TRACE("'" + editor.Texto() + "' '" + caso.valor + "'");
    EXPECT_EQ(AplicaCondicao(caso.valor, editor.Texto(), caso.ramo), caso.esperado);
  }
}

}  // namespace
}  // namespace trelmo
