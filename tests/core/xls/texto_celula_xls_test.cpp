// Cell values and their preview texts: RK numbers, format classes, the cell
// store and the texts of numbers, dates, truth values and errors.
#include "input/xls/texto_celula_xls.h"

#include <gtest/gtest.h>

#include "input/xls/celulas_xls.h"
#include "input/xls/formatos_xls.h"
#include "input/xls/registros_biff.h"
#include "input/xls/textos_biff.h"
#include "text/numeros.h"

namespace trelmo::xls {
namespace {

// In RK, bit 0 divides by 100, bit 1 marks a signed integer in bits 31..2, and otherwise bits
// 31..2 are the top of a double whose low 32 bits are zero; 0xFFFFFFFE is such an integer, all
// ones, giving -1.
TEST(RkXls, DecodesIntegersDoublesAndHundredths) {
  struct Caso {
    std::uint32_t rk;
    double valor;
  };
  const Caso casos[] = {
      {0x3FF00000, 1.0},                       // double 1
      {0x3FF00001, 0.01},                      // double 1 / 100
      {0xC0000000, -2.0},                      // double -2
      {(123u << 2) | 2, 123.0},                // integer
      {(123u << 2) | 3, 1.23},                 // integer / 100
      {static_cast<std::uint32_t>(-5 * 4) | 2, -5.0},  // negative integer
      {0xFFFFFFFE, -1.0},
  };
  for (const auto& caso : casos) EXPECT_DOUBLE_EQ(DecodificaRk(caso.rk), caso.valor) << std::hex << caso.rk;
}

// Day, month, year and hour codes are expected as dates and % as percent, while General, @ and
// number masks give Nenhuma; d/m/y is also expected as Nenhuma.
TEST(FormatosXls, DateAndPercentFormats) {
  struct Caso {
    const char* formato;
    ClasseFormato classe;
  };
  const Caso casos[] = {
      {"dd/mm/yyyy", ClasseFormato::Data},      {"d/m/y", ClasseFormato::Nenhuma},
      {"DD-MMM-YY", ClasseFormato::Data},       {"[h]:mm:ss", ClasseFormato::Data},
      {"h:mm AM/PM", ClasseFormato::Data},      {"0%", ClasseFormato::Percentual},
      {"0.00%", ClasseFormato::Percentual},     {"General", ClasseFormato::Nenhuma},
      {"#,##0.00", ClasseFormato::Nenhuma},     {"@", ClasseFormato::Nenhuma},
      {"yyyy", ClasseFormato::Data},            {"m/d/yy h:mm", ClasseFormato::Data},
  };
  for (const auto& caso : casos) EXPECT_EQ(ClassificaFormato(caso.formato), caso.classe) << caso.formato;
}

TEST(FormatosXls, XfLookup) {
  TabelaFormatos tabela;
  // XF n takes the format index passed to the nth AcrescentaXf call.
  tabela.AcrescentaXf(0);    // XF 0: general
  tabela.AcrescentaXf(14);   // XF 1: built-in date
  tabela.AcrescentaXf(-1);   // XF 2: no format
  tabela.AcrescentaXf(300);  // XF 3: a format never defined
  // XF 1 was added before this override yet reads as Nenhuma, so the format code is resolved at
  // lookup time.
  tabela.DefineFormato(14, "0.0");  // a FORMAT record replaces a built-in one
  tabela.DefineFormato(170, "0%");
  EXPECT_EQ(tabela.ClasseDoXf(-1), ClasseFormato::Nenhuma);
  EXPECT_EQ(tabela.ClasseDoXf(0), ClasseFormato::Nenhuma);
  EXPECT_EQ(tabela.ClasseDoXf(1), ClasseFormato::Nenhuma);
  EXPECT_EQ(tabela.ClasseDoXf(2), ClasseFormato::Nenhuma);
  EXPECT_EQ(tabela.ClasseDoXf(3), ClasseFormato::Nenhuma);
  EXPECT_EQ(tabela.ClasseDoXf(15), ClasseFormato::Data);        // beyond the table: format 15
  // 170 is also past the four XFs, so it is read as format 170, defined above as 0%.
  EXPECT_EQ(tabela.ClasseDoXf(170), ClasseFormato::Percentual);
}

TEST(CelulasXls, LastWriteWinsAndOrderDoesNotMatter) {
  CelulasXls celulas;
  celulas.Guarda(5, 1, {TipoValor::Numero, 1});
  celulas.Guarda(0, 3, {TipoValor::Numero, 2});
  celulas.Guarda(5, 1, {TipoValor::Numero, 3});
  celulas.Guarda(2, 0, {TipoValor::Vazio, 9});  // empty values store nothing
  // The largest stored position sets the extent: row 65535 and column 255 give 65536 by 256.
  celulas.Guarda(65535, 255, {TipoValor::Booleano, 1});
  // Finaliza runs before any count or read here.
  celulas.Finaliza();
  EXPECT_EQ(celulas.Linhas(), 65536);
  EXPECT_EQ(celulas.Colunas(), 256);
  EXPECT_EQ(celulas.Quantidade(), 3u);
  EXPECT_EQ(celulas.Valor(5, 1), (ValorXls{TipoValor::Numero, 3}));
  EXPECT_EQ(celulas.Valor(0, 3), (ValorXls{TipoValor::Numero, 2}));
  EXPECT_EQ(celulas.Valor(65535, 255), (ValorXls{TipoValor::Booleano, 1}));
  // Unstored positions, negative indices and indices at or past the extent all read as Vazio.
  for (const auto& [l, c] : {std::pair{2, 0}, {0, 0}, {-1, 0}, {0, -1}, {65536, 0}, {5, 2}}) {
    EXPECT_EQ(celulas.Valor(l, c).tipo, TipoValor::Vazio) << l << "," << c;
  }
}

TEST(TextoCelulaXls, PreviewTexts) {
  LivroXls livro;
  livro.Compartilhados().Acrescenta("compartilhado");
  // A Texto value carries the index returned by GuardaTexto in its number field.
  const auto proprio = livro.GuardaTexto("pr\xF3prio");
  struct Caso {
    ValorXls valor;
    const char* texto;
  };
  // Numbers use a comma and 15 significant digits, so 0.1 + 0.2 prints 0,3; date serials count
  // days from 30/12/1899 with the fraction as time, 0.75 being 18:00:00; unknown error codes are
  // shown in decimal.
  const Caso casos[] = {
      {{TipoValor::Vazio, 0}, ""},
      {{TipoValor::TextoCompartilhado, 0}, "compartilhado"},
      {{TipoValor::Texto, static_cast<double>(proprio)}, "pr\xF3prio"},
      {{TipoValor::Numero, 1234.5}, "1234,5"},
      {{TipoValor::Numero, -0.001}, "-0,001"},
      {{TipoValor::Numero, 1234567.891}, "1234567,891"},
      {{TipoValor::Numero, 0.1 + 0.2}, "0,3"},
      {{TipoValor::Numero, 123456789012345678.0}, "1,23456789012346E17"},
      {{TipoValor::DataHora, 44197}, "01/01/2021"},
      {{TipoValor::DataHora, 44197.75}, "01/01/2021 18:00:00"},
      {{TipoValor::DataHora, 0.5}, "12:00:00"},
      {{TipoValor::DataHora, 0}, "30/12/1899"},
      {{TipoValor::Booleano, 1}, "True"},
      {{TipoValor::Booleano, 0}, "False"},
      {{TipoValor::Erro, 0x00}, "#NULL!"},
      {{TipoValor::Erro, 0x07}, "#DIV/0!"},
      {{TipoValor::Erro, 0x0F}, "#VALUE!"},
      {{TipoValor::Erro, 0x17}, "#REF!"},
      {{TipoValor::Erro, 0x1D}, "#NAME?"},
      {{TipoValor::Erro, 0x24}, "#NUM!"},
      {{TipoValor::Erro, 0x2A}, "#N/A"},
      {{TipoValor::Erro, 0x2B}, "Unknown error code 43"},
  };
  for (const auto& caso : casos) EXPECT_EQ(TextoDoValor(livro, caso.valor), caso.texto);
}

TEST(TextoCelulaXls, WholeNumbersPrintAsTheGeneralFormatDoes) {
  for (const double numero : {0.0, -0.0, 1.0, -1.0, 42.0, 65535.0, -2147483648.0, 4294967296.0, 999999999999999.0,
                              -999999999999999.0, 1e15, -1e15, 1e20, 123456789012345678.0, 0.5, -0.001,
                              1234.5, 1e-5}) {
    // Zero and negative zero, the 32-bit limits, values around the 15-digit boundary and small
    // fractions must all match FormataGeral with a comma.
    EXPECT_EQ(TextoDoNumero(numero), FormataGeral(numero, ',')) << numero;
  }
}

TEST(TextosBiff, Utf16OutsideWindows1252BecomesOneQuestionMarkPerCharacter) {
  // "a", euro sign, a CJK character, a surrogate pair, a lone high surrogate, "z".
  const std::uint8_t bytes[] = {'a', 0, 0xAC, 0x20, 0x2D, 0x4E, 0x3D, 0xD8, 0x00, 0xDE, 0x3D, 0xD8, 'z', 0};
  std::string texto;
  AcrescentaUtf16(bytes, texto);
  // The euro sign becomes its Windows-1252 byte 0x80, and the surrogate pair yields a single
  // question mark, not two.
  EXPECT_EQ(texto, "a\x80??" "?z");
  std::string latin1;
  const std::uint8_t compacto[] = {'a', 0x80, 0x81, 0xE7};
  // Compressed bytes are read as U+0000..U+00FF: U+0080 has no Windows-1252 byte and becomes '?',
  // while 0x81 and 0xE7 keep their values.
  AcrescentaLatin1(compacto, latin1);
  EXPECT_EQ(latin1, "a?\x81\xE7");  // U+0080 is not the euro sign
}

}  // namespace
}  // namespace trelmo::xls
