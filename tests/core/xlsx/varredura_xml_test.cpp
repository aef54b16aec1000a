// The quick scanner of sheetData against the XML parser: for every worksheet
// part, read in pieces of every size, the scanner either gives the parser's
// cells and failure, or leaves the part to the parser (Recomecar).

#include "input/xlsx/varredura_xml.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/xlsx/livro_teste.h"
#include "input/xlsx/leitor_xlsx.h"
#include "input/xlsx/leitura_planilha.h"

namespace trelmo::xlsx {
namespace {

using namespace teste;

// What a reading gave: every row's cells joined by "|", the failure text, and
// whether the quick scanner handed the part back.
struct Leitura {
  // One string per row, in sheet order, with the cells joined by a vertical bar. It stays empty
  // when the part was handed back.
  std::vector<std::string> linhas;
  std::string falha;
  bool recomecar = false;

  // The defaulted equality compares all three fields, so a difference in cells, failure text or
  // hand-back fails the comparison alike.
  bool operator==(const Leitura&) const = default;
};

// Printing a Leitura lets gtest show both readings in full when a comparison of two readings
// fails.
std::ostream& operator<<(std::ostream& saida, const Leitura& leitura) {
  saida << "{falha: \"" << leitura.falha << "\", recomecar: " << leitura.recomecar << ", linhas:";
  for (const auto& linha : leitura.linhas) saida << " [" << linha << "]";
  return saida << "}";
}

// The s attribute in the cases picks style 0, 1 or 2: plain number, date or time. An index beyond
// these, like 99, must still read the same with the scanner on and off.
const std::vector<EstiloCelula> kEstilos = {
    {TipoNumero::Numero, FormaDataHora::DataEHora},
    {TipoNumero::DataHora, FormaDataHora::Data},
    {TipoNumero::DataHora, FormaDataHora::Hora},
};

// Feeds the part to LeituraPlanilha pedaco bytes at a time, with the quick scanner on or off.
// Feeding stops as soon as Alimenta returns false, and the closing empty call with the end flag is
// made only if it never did. A hand-back therefore stops the feed at once.
Leitura Le(const std::string& xml, bool rapida, std::size_t pedaco) {
  TextosCompartilhados compartilhados;
  // Three shared strings are loaded before the sheet, so cells with t="s" and an index from 0 to 2
  // resolve; index 9 in the cases lies outside them.
  const std::string sst = Compartilhados({"<t>zero</t>", "<r><t>u</t></r><r><t>m</t></r>", "<t>a&amp;b</t>"});
  compartilhados.Alimenta(sst.data(), sst.size(), true);
  TXlsxWorkSheet planilha("P", "visible", "dd/mmm/yyyy", "hh:mm:ss");
  LeituraPlanilha leitura("xl/worksheets/sheet1.xml", planilha, kEstilos, &compartilhados, false, rapida);
  Leitura resultado;
  try {
    bool continua = true;
    for (std::size_t pos = 0; continua && pos < xml.size(); pos += pedaco) {
      continua = leitura.Alimenta(xml.data() + pos, std::min(pedaco, xml.size() - pos), false);
    }
    if (continua) leitura.Alimenta("", 0, true);
  } catch (const std::runtime_error& falha) {
    resultado.falha = falha.what();
  }
  // Closes the row still open, so it is counted by Linhas.
  planilha.TerminaLinha();
  resultado.recomecar = leitura.Recomecar();
  // After a hand-back only the flag and failure text are compared, not the cells.
  if (resultado.recomecar) return resultado;
  for (int i = 0; i < planilha.Linhas(); ++i) {
    std::string linha;
    for (int j = 0; j < planilha.Linha(i).Quantidade(); ++j) {
      if (j > 0) linha += '|';
      linha += planilha.TextoCelula(i, j);
    }
    resultado.linhas.push_back(linha);
  }
  return resultado;
}

// The sheet namespace is bound both as the default and under the prefix x, along with x14ac, so
// prefixed and unprefixed names refer to the same elements.
const std::string kRaiz = "<worksheet xmlns=\"" + kNsPlanilha +
                          "\" xmlns:x14ac=\"urn:x14ac\" xmlns:x=\"" + kNsPlanilha + "\">";

// A worksheet part with a declaration, the root above and the given sheetData content.
std::string Parte(const std::string& conteudo, const std::string& depois = "<pageMargins/>") {
  // The part opens with a declaration ending in CR LF, and places a dimension element before
  // sheetData and the given text after it. That surrounding text can then be made malformed to
  // show it is never checked.
  return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n" + kRaiz +
         "<dimension ref=\"A1\"/><sheetData>" + conteudo + "</sheetData>" + depois + "</worksheet>";
}

// One inline-string cell in row 1, to place text directly inside a t element.
std::string Celula(const std::string& texto) {
  return "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>" + texto + "</t></is></c></row>";
}

// When rapida is false, the scanner must hand the part back without a failure of its own, whatever
// the parser later makes of it.
struct Caso {
  const char* descricao;
  std::string xml;
  bool rapida;  // the quick scanner reads it to the end
};

// Each case is read in pieces of 1, 2, 3, 5 and 64 bytes, and also whole. The cuts therefore fall
// inside tags, entities and multi-byte characters, and the failure text must still match.
TEST(VarreduraXml, GivesTheParsersCellsOrLeavesThePartToIt) {
  const std::vector<Caso> casos = {
      // What the scanner reads itself.
      {"numbers, dates, booleans, shared and inline strings",
       Parte("<row r=\"1\" spans=\"1:4\" x14ac:dyDescent=\"0.25\"><c r=\"A1\" t=\"s\"><v>1</v></c>"
             "<c r=\"B1\" s=\"1\"><v>44197</v></c><c r=\"C1\" s=\"2\" t=\"n\"><v>0.5</v></c><c r=\"D1\" t=\"b\"><v>1</v></c>"
             "<c r=\"E1\"><v>1234.5</v></c><c r=\"F1\" t=\"e\"><v>#N/A</v></c><c r=\"G1\" t=\"str\"><f>A1</f><v>s</v></c>"
             "</row><row r=\"3\"><c r=\"C3\" t=\"s\"><v>2</v></c><c t=\"s\"><v>0</v></c><c t=\"s\"><v>9</v></c></row>"),
       true},
      {"entities, multi-byte characters, line breaks and escapes",
       Parte(Celula("a &lt;b&gt; &amp; &quot;c&quot; &apos;d&apos; ol\xC3\xA1 \xE2\x82\xAC \xF0\x9D\x84\x9E x\r\ny\rz\n_x0041_ ]] > ]")),
       true},
      {"rich text runs, phonetic runs and xml:space",
       Parte("<row><c t=\"inlineStr\"><is><r><rPr><b/></rPr><t xml:space=\"preserve\"> um </t></r><rPh><t>x</t></rPh>"
             "<r><t>dois</t></r></is></c></row>"),
       true},
      {"prefixed elements, blanks inside tags, quotes of both kinds, empty elements",
       Parte("<x:row r = '2' ><x:c r=\"B2\" t='inlineStr' ><x:is><x:t>p</x:t></x:is></x:c ><c r=\"D2\"/><c r=\"E2\" t=\"n\">"
             "<v>7</v></c>\n</x:row\t><row r=\"3\" ht=\"15\"/><row r=\"4\"><c r=\"A4\" s=\"99\"><v>3</v></c></row>"),
       true},
      {"a greater-than sign inside an attribute value and unknown elements",
       Parte("<row r=\"1\" x=\">\"><c r=\"A1\"><extLst><ext uri=\"{a>b}\"><y/></ext></extLst><v>5</v></c></row>"), true},
      {"empty sheetData, whatever follows", Parte("", "<this is='not'<<checked"), true},
      {"rows named again and out of order",
       Parte("<row r=\"2\"><c r=\"A2\"><v>1</v></c></row><row r=\"1\"><c><v>2</v></c></row><row r=\"2\"><c><v>3</v></c></row>"),
       true},
      {"a row beyond Excel's limit fails as with the parser", Parte("<row r=\"1048577\"><c><v>1</v></c></row>"), true},
      {"a column beyond Excel's limit", Parte("<row><c r=\"ZZZZ1\"><v>1</v></c><c r=\"ZZZ1\"><v>1</v></c><c><v>2</v></c></row>"),
       true},
      // What it leaves to the parser, which reads it or fails.
      {"comment", Parte("<row><!-- x --><c><v>1</v></c></row>"), false},
      {"processing instruction", Parte("<row><?pi x?><c><v>1</v></c></row>"), false},
      {"CDATA", Parte(Celula("<![CDATA[<b>]]>")), false},
      {"character reference", Parte(Celula("&#65;&#x42;")), false},
      {"reference in an attribute", Parte("<row r=\"&#49;\"><c><v>1</v></c></row>"), false},
      {"line break in an attribute", Parte("<row r=\"1\n\"><c r=\"B1\n\"><v>1</v></c></row>"), false},
      {"namespace declared inside sheetData", Parte("<row xmlns:y=\"urn:y\"><y:c><v>1</v></y:c></row>"), false},
      {"non-ASCII name", Parte("<row><c\xC3\xA9/><c><v>1</v></c></row>"), false},
      {"same local name under two prefixes", Parte("<row x:r=\"1\" x14ac:r=\"2\"><c><v>1</v></c></row>"), false},
      {"unbound prefix", Parte("<row><q:c><v>1</v></q:c></row>"), false},
      {"mismatched end tag", Parte("<row><c><v>1</c></v></row>"), false},
      {"end tag of sheetData under another prefix", Parte("<row/></x:sheetData><sheetData>"), false},
      {"duplicate attribute", Parte("<row><c r=\"A1\" r=\"B1\"><v>1</v></c></row>"), false},
      {"attribute without blank before it", Parte("<row><c r=\"A1\"t=\"s\"><v>1</v></c></row>"), false},
      {"]]> in text", Parte(Celula("a]]>b")), false},
      {"control character", Parte(Celula("a\x01z")), false},
      {"bad UTF-8", Parte(Celula("a\xC3(z")), false},
      {"overlong UTF-8", Parte(Celula("a\xC0\xAFz")), false},
      {"UTF-8 of a surrogate", Parte(Celula("a\xED\xA0\x80z")), false},
      {"U+FFFE", Parte(Celula("a\xEF\xBF\xBEz")), false},
      {"undefined entity", Parte(Celula("&nbsp;")), false},
      {"entity without its semicolon", Parte(Celula("&amp b")), false},
      {"part ends inside sheetData", Parte("<row><c><v>1</v></c></row>").substr(0, Parte("").find("</sheetData>") + 20),
       false},
      {"less-than sign in an attribute value", Parte("<row r=\"<\"><c><v>1</v></c></row>"), false},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.descricao);
    for (const std::size_t pedaco : {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{5}, std::size_t{64},
                                     caso.xml.size()}) {
      SCOPED_TRACE(pedaco);
      // The quick reading is always done, and it is compared with the parser's reading in the same
      // piece size only when the case expects the scanner to read the whole part.
      const Leitura rapida = Le(caso.xml, true, pedaco);
      if (caso.rapida) {
        EXPECT_EQ(rapida, Le(caso.xml, false, pedaco));
      } else {
        // On failure the streamed Leitura shows what the scanner produced instead of a hand-back.
        EXPECT_TRUE(rapida.recomecar) << rapida;
        EXPECT_EQ(rapida.falha, "");
      }
    }
  }
}

// Some parts are never taken by the scanner: a document type declaration, another encoding, UTF-16
// bytes, an empty sheetData, or sheetData nested under another element. These must read
// identically with the scanner on and off.
TEST(VarreduraXml, PartsItNeverTakesStayWithTheParser) {
  const std::string conteudo = Celula("x") + "<row r=\"2\"><c><v>2</v></c></row>";
  // This body has no declaration, so each case adds its own prologue or none.
  const std::string corpo = kRaiz + "<sheetData>" + conteudo + "</sheetData></worksheet>";
  const std::vector<std::pair<const char*, std::string>> casos = {
      {"document type declaration", "<?xml version=\"1.0\"?><!DOCTYPE worksheet [<!ATTLIST c t CDATA \"s\">]>" + corpo},
      {"another encoding", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>" + corpo},
      {"UTF-16", std::string("\xFF\xFE<\0w\0", 6)},
      {"empty sheetData", kRaiz + "<sheetData/><row><c><v>1</v></c></row></worksheet>"},
      {"sheetData below the root's child", kRaiz + "<x><sheetData>" + conteudo + "</sheetData></x></worksheet>"},
  };
  for (const auto& [descricao, xml] : casos) {
    SCOPED_TRACE(descricao);
    for (const std::size_t pedaco : {std::size_t{1}, std::size_t{7}, xml.size()}) {
      EXPECT_EQ(Le(xml, true, pedaco), Le(xml, false, pedaco));
    }
  }
  // The attribute list's default type applies to the cell without one.
  EXPECT_EQ(Le(casos[0].second, true, 1).linhas, (std::vector<std::string>{"x", "a&b"}));
}

// The shared strings read in pieces: every text as a cell gives it, joined by
// "|", or the failure text; and whether the quick scanner handed the part back.
Leitura LeCompartilhados(const std::string& xml, bool rapida, std::size_t pedaco) {
  TextosCompartilhados compartilhados(rapida);
  Leitura resultado;
  try {
    bool continua = true;
    for (std::size_t pos = 0; continua && pos < xml.size(); pos += pedaco) {
      continua = compartilhados.Alimenta(xml.data() + pos, std::min(pedaco, xml.size() - pos), false);
    }
    // Unlike Le, the final call with the end flag is made even after Alimenta returned false.
    compartilhados.Alimenta("", 0, true);
  } catch (const std::runtime_error& falha) {
    resultado.falha = falha.what();
  }
  resultado.recomecar = compartilhados.Recomecar();
  // Strings are listed only after a full, successful read. Each one is written into textos and
  // found there through inicio and tamanho.
  if (resultado.recomecar || !resultado.falha.empty()) return resultado;
  std::string textos;
  std::string linha;
  for (std::size_t i = 0; i < compartilhados.Quantidade(); ++i) {
    const CelulaXlsx celula = compartilhados.Celula(i, textos);
    // Every text gets a trailing bar, so empty items show up as consecutive bars.
    linha += textos.substr(celula.inicio, celula.tamanho) + "|";
  }
  resultado.linhas.push_back(linha);
  return resultado;
}

// The cases the scanner leaves to the parser include content after the root's end tag, a second
// root, CDATA, a part ending inside the root, and mismatched tags. Each is read in pieces of 1, 3
// and 64 bytes and whole.
TEST(VarreduraXml, GivesTheParsersSharedStringsOrLeavesThePartToIt) {
  const std::string raiz = "<sst xmlns=\"" + kNsPlanilha + "\" count=\"3\" uniqueCount=\"3\">";
  const std::vector<Caso> casos = {
      {"plain, runs, phonetic runs, entities, line breaks, empty items",
       "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n" + raiz +
           "<si><t>um</t></si><si><r><rPr><b/><sz val=\"11\"/></rPr><t xml:space=\"preserve\">ol\xC3\xA1 </t></r>"
           "<r><t>a&amp;b\r\nc</t></r><rPh sb=\"0\" eb=\"1\"><t>x</t></rPh></si><si/><si><t/></si></sst>\r\n",
       true},
      {"prefixed, without a declaration",
       "<x:sst xmlns:x=\"" + kNsPlanilha + "\"><x:si><x:t>p_x000D_</x:t></x:si></x:sst>", true},
      {"comment after the root", raiz + "<si><t>a</t></si></sst><!-- fim -->", false},
      {"text after the root", raiz + "<si><t>a</t></si></sst>lixo", false},
      {"second root", raiz + "<si><t>a</t></si></sst><sst/>", false},
      {"CDATA", raiz + "<si><t><![CDATA[x]]></t></si></sst>", false},
      {"part ends inside the root", raiz + "<si><t>a</t></si>", false},
      {"mismatched end tag", raiz + "<si><t>a</si></t></sst>", false},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.descricao);
    for (const std::size_t pedaco : {std::size_t{1}, std::size_t{3}, std::size_t{64}, caso.xml.size()}) {
      SCOPED_TRACE(pedaco);
      const Leitura rapida = LeCompartilhados(caso.xml, true, pedaco);
      if (caso.rapida) {
        EXPECT_EQ(rapida, LeCompartilhados(caso.xml, false, pedaco));
      } else {
        EXPECT_TRUE(rapida.recomecar) << rapida;
        EXPECT_EQ(rapida.falha, "");
      }
    }
  }
  // In 5-byte pieces the first case gives: phonetic text dropped, run texts joined, the entity
  // decoded, CR LF kept, a two-byte character turned into one byte, and both empty items as empty
  // strings.
  EXPECT_EQ(LeCompartilhados(casos[0].xml, true, 5).linhas,
            (std::vector<std::string>{"um|ol\xE1 a&b\r\nc|||"}));
}

// The scanner alone: events in order, the end of the outer element, and what follows unread.
class Gravador final : public ReceptorXml {
 public:
  // Records a start tag by its local name, with attributes in order. Any prefix shows as p:, so
  // the test sees which attributes were prefixed without depending on the prefix text.
  void InicioElemento(std::string_view local, std::span<const AtributoXml> atributos) override {
    eventos += "<" + std::string(local);
    for (const auto& a : atributos) eventos += " " + std::string(a.prefixado ? "p:" : "") + std::string(a.local) + "=" + std::string(a.valor);
    eventos += ">";
  }
  void FimElemento(std::string_view local) override { eventos += "</" + std::string(local) + ">"; }
  // Text arrives with entities already decoded, as the expected t& shows.
  void TextoElemento(std::string_view texto) override { eventos += texto; }
  std::string eventos;
};

// The scanner starts as if already inside b:x, given the prefixes a and b. The nested <b:x> is an
// ordinary child. The unmatched </b:x> after fim closes the outer element: it is reported, and the
// state becomes Terminou. The malformed not<read after it is never examined.
TEST(VarreduraXml, HandsEventsInOrderAndStopsAtTheEndOfTheOuterElement) {
  const std::string xml = "<a:row a:r=\"1\" s='2'>t&amp;<c/></a:row> <b:x>x</b:x>fim</b:x>not<read";
  for (const std::size_t pedaco : {std::size_t{1}, std::size_t{4}, xml.size()}) {
    Gravador gravador;
    VarreduraXml varredura(gravador, "b:x", {"a", "b"});
    VarreduraXml::Estado estado = VarreduraXml::Estado::Continua;
    // The loop stops as soon as the state leaves Continua, so bytes past the outer end tag are not
    // fed.
    for (std::size_t pos = 0; estado == VarreduraXml::Estado::Continua && pos < xml.size(); pos += pedaco) {
      estado = varredura.Alimenta(xml.data() + pos, std::min(pedaco, xml.size() - pos), false);
    }
    EXPECT_EQ(estado, VarreduraXml::Estado::Terminou);
    EXPECT_EQ(gravador.eventos, "<row p:r=1 s=2>t&<c></c></row> <x>x</x>fim</x>") << pedaco;
  }
}

// A part the scanner hands back is read again from the start into an empty
// sheet; shared strings written during the first reading are written again.
TEST(VarreduraXml, TheReaderReadsAHandedBackPartAgainFromTheStart) {
  // Builds 3000 rows that alternate shared strings 1 and 0 and carry their row number, so the
  // hand-back caused by the comment in row 3001 comes long after reading began.
  std::string linhas;
  for (int i = 1; i <= 3000; ++i) {
    linhas += "<row r=\"" + std::to_string(i) + "\"><c t=\"s\"><v>" + std::to_string(i % 2) + "</v></c><c><v>" +
              std::to_string(i) + "</v></c></row>";
  }
  LivroTeste livro = LivroSimples(linhas + "<row r=\"3001\"><!-- fim --><c t=\"s\"><v>1</v></c></row>");
  // The shared strings are handed back too, at their end.
  livro.compartilhados = Compartilhados({"<t>par</t>", "<t>\xC3\xADmpar</t>"}) + "<!-- fim -->";
  const std::string bytes = MontaLivro(livro);
  TLeitorXlsx leitor("dd/mm/yyyy", "hh:mm:ss");
  std::vector<std::uint64_t> lidos;
  // Records each progress count of bytes read, to check below that the restart never moves it
  // backwards or repeats a value.
  leitor.SetProgresso([&](const TLeitorXlsx&, const ProgressoXlsx& p) { lidos.push_back(p.lidos); });
  leitor.Importa(FonteDeMemoria(bytes.data(), bytes.size()));
  const TXlsxWorkSheet& planilha = leitor.Planilha(0);
  // 3001 rows, not more, shows that the second reading filled an empty sheet instead of adding to
  // the first.
  ASSERT_EQ(planilha.Linhas(), 3001);
  for (const int i : {0, 1, 2998, 2999}) {
    // Row i+1 uses shared string (i+1) % 2, so odd rows show the second string and even rows show
    // "par".
    EXPECT_EQ(planilha.TextoCelula(i, 0), (i + 1) % 2 ? "\xEDmpar" : "par") << i;
    EXPECT_EQ(planilha.TextoCelula(i, 1), std::to_string(i + 1)) << i;
  }
  EXPECT_EQ(planilha.TextoCelula(3000, 0), "\xEDmpar");
  // Row 3001 has one cell, its comment producing none.
  EXPECT_EQ(planilha.Linha(3000).Quantidade(), 1);
  // Sorted with no equal neighbours means progress rose strictly across the restart.
  EXPECT_TRUE(std::is_sorted(lidos.begin(), lidos.end()));
  EXPECT_EQ(std::adjacent_find(lidos.begin(), lidos.end()), lidos.end());
  ASSERT_FALSE(lidos.empty());
  // The last report equals the sheet part's size in bytes, so the whole part was counted once.
  EXPECT_EQ(lidos.back(), livro.planilhas.front().xml.size());
}

}  // namespace
}  // namespace trelmo::xlsx
