// The BIFF record table on small hand-made workbooks: one rule per case.
#include "input/xls/livro_xls.h"

#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>
#include <utility>
#include <vector>

#include "core/xls/montador_xls.h"
#include "input/xls/texto_celula_xls.h"
#include "support/pasta_temporaria.h"

namespace trelmo::xls {
namespace {

using namespace teste;

// Text of one cell through TextoDoValor. The sheet defaults to 0.
std::string Texto(LivroXls& livro, int linha, int coluna, int planilha = 0) {
  return TextoDoValor(livro, livro.Planilha(planilha).celulas.Valor(linha, coluna));
}

// Turns a read into the text of its runtime_error, or "(sem falha)", so failures can be compared
// with EXPECT_EQ. Other exception types are not caught.
std::string FalhaDe(const Bytes& bytes) {
  try {
    LeLivroXlsDeBytes(bytes);
  } catch (const std::runtime_error& falha) {
    return falha.what();
  }
  return "(sem falha)";
}

// The counts are one past the farthest stored cell: (4,2) gives 5 rows and 3 columns, and
// positions never written read as "".
TEST(LivroXls, CountsComeFromTheStoredCellsAndGapsReadEmpty) {
  auto livro = LeLivroXlsDeBytes(LivroBiff8({}, Junta({Label8(0, 0, "A1"), Numero(4, 2, 0, 7)})));
  const auto& celulas = livro.Planilha(0).celulas;
  EXPECT_EQ(celulas.Linhas(), 5);
  EXPECT_EQ(celulas.Colunas(), 3);
  EXPECT_EQ(Texto(livro, 0, 0), "A1");
  EXPECT_EQ(Texto(livro, 0, 1), "");
  EXPECT_EQ(Texto(livro, 4, 2), "7");
  EXPECT_EQ(livro.Planilha(0).nome, "Dados");
}

// Labels with empty text at (9,0) and (1,200) are stored but do not extend the sheet. The extent
// comes from (1,1), giving 2 by 2.
TEST(LivroXls, CellsWithEmptyTextDoNotWidenTheSheet) {
  auto livro = LeLivroXlsDeBytes(
      LivroBiff8({}, Junta({Label8(0, 0, "A1"), Numero(1, 1, 0, 2), Label8(9, 0, ""), Label8(1, 200, "")})));
  const auto& celulas = livro.Planilha(0).celulas;
  EXPECT_EQ(celulas.Linhas(), 2);
  EXPECT_EQ(celulas.Colunas(), 2);
  EXPECT_EQ(Texto(livro, 1, 1), "2");
}

TEST(LivroXls, NumberRuleFollowsTheFormatOfTheCellXf) {
  // Without XF records a cell's XF index is its format index (15 would be a
  // date). XF 0 general, 1 built-in date 14, 2 custom "dd/mm/yyyy", 3 custom "d/m/y",
  // 4 built-in "0%", 5 format index 0, XF index 22 beyond the table: format 22.
  const Bytes globais = Junta({Format8(164, "dd/mm/yyyy"), Format8(165, "d/m/y"), Xf8(0), Xf8(14), Xf8(164),
                               Xf8(165), Xf8(9), Xf8(0)});
  struct Caso {
    unsigned xf;
    double valor;
    const char* esperado;
  };
  // Worked cases: XF 4 ("0%") turns 0.25 into "25"; XF 5 keeps "0,25"; XF 22 takes built-in format
  // 22, so 0.75 of a day shows as 18:00:00. Serial 0 shows as 30/12/1899. The custom "d/m/y" is
  // not taken as a date and prints 44197.
  const Caso casos[] = {
      {0, 1234.5, "1234,5"},   {1, 44197, "01/01/2021"},   {2, 44197.5, "01/01/2021 12:00:00"},
      {3, 44197, "44197"},     {4, 0.25, "25"},            {5, 0.25, "0,25"},
      {22, 0.75, "18:00:00"},  {1, 0, "30/12/1899"},
  };
  Bytes celulas;
  // Each case gets its own row i in column 0, so row i is checked against casos[i].
  for (unsigned i = 0; i < std::size(casos); ++i) {
    const Bytes c = Numero(i, 0, casos[i].xf, casos[i].valor);
    celulas.insert(celulas.end(), c.begin(), c.end());
  }
  auto livro = LeLivroXlsDeBytes(LivroBiff8(globais, celulas));
  for (unsigned i = 0; i < std::size(casos); ++i) {
    EXPECT_EQ(Texto(livro, static_cast<int>(i), 0), casos[i].esperado) << "xf " << casos[i].xf;
  }
}

TEST(LivroXls, The1904DateSystemMovesDateSerials) {
  const Bytes celula = Numero(0, 0, 14, 44197);
  auto normal = LeLivroXlsDeBytes(LivroBiff8({}, celula));
  // The only difference is a 0x0022 record with value 1 in the globals. The same serial then lands
  // 1462 days later: 01/01/2021 becomes 02/01/2025.
  auto de1904 = LeLivroXlsDeBytes(LivroBiff8(Reg(0x0022, Campos().u16(1)), celula));
  EXPECT_EQ(Texto(normal, 0, 0), "01/01/2021");
  EXPECT_EQ(Texto(de1904, 0, 0), "02/01/2025");
}

// In an RK value, bit 1 marks a 30-bit integer in the upper bits and bit 0 divides by 100.
// Otherwise the upper bits are the high half of a double: 0x3FF00000 is 1.0, and with bit 0 set it
// gives 0,01.
TEST(LivroXls, RkAndMulRkCellsAreDecodedWithTheNumberRule) {
  // MULRK layout: row 2, first column 1, three (XF, RK) pairs for columns 1 to 3, then the last
  // column, 3.
  const Bytes mulrk = Reg(0x00BD, Campos()
                                      .u16(2).u16(1)
                                      .u16(0).u32((12345u << 2) | 2)         // integer
                                      .u16(0).u32((12345u << 2) | 3)         // integer / 100
                                      .u16(14).u32((44197u << 2) | 2)        // date
                                      .u16(3));
  auto livro = LeLivroXlsDeBytes(LivroBiff8({}, Junta({Rk(0, 0, 0, 0x3FF00000), Rk(1, 0, 0, 0x3FF00001), mulrk})));
  EXPECT_EQ(Texto(livro, 0, 0), "1");
  EXPECT_EQ(Texto(livro, 1, 0), "0,01");
  EXPECT_EQ(Texto(livro, 2, 1), "12345");
  EXPECT_EQ(Texto(livro, 2, 2), "123,45");
  EXPECT_EQ(Texto(livro, 2, 3), "01/01/2021");
  // Column 3 is the last MULRK cell, so the sheet is 4 columns wide.
  EXPECT_EQ(livro.Planilha(0).celulas.Colunas(), 4);
}

TEST(LivroXls, FormulaResultsOfEveryKind) {
  const Bytes celulas = Junta({
      Formula8(0, 0, 9, Campos().f64(0.25)),                // percent format does not scale a formula
      Formula8(1, 0, 14, Campos().f64(44197)),              // date
      Formula8(2, 0, 15, ResultadoEspecial(1, 1)),          // true
      Formula8(3, 0, 15, ResultadoEspecial(2, 0x07)),       // #DIV/0!
      Formula8(4, 0, 15, ResultadoEspecial(3, 0)),          // empty text: nothing
      Formula8(5, 0, 15, ResultadoEspecial(0, 0)),          // text in the STRING after the shared formula
      Reg(0x04BC, Campos().zeros(10)),
      Reg(0x0207, Campos().u16(3).u8(1).utf16(u"d\u00E9f")),
      Formula8(6, 0, 15, ResultadoEspecial(0, 0)),          // text without STRING: nothing
      Label8(6, 1, "depois"),
  });
  // The STRING record with the text comes after the shared-formula record 0x04BC, and row 5 still
  // reads it. Row 6 is followed by a LABEL instead, so its text result stays empty.
  auto livro = LeLivroXlsDeBytes(LivroBiff8({}, celulas));
  EXPECT_EQ(Texto(livro, 0, 0), "0,25");
  EXPECT_EQ(Texto(livro, 1, 0), "01/01/2021");
  EXPECT_EQ(Texto(livro, 2, 0), "True");
  EXPECT_EQ(Texto(livro, 3, 0), "#DIV/0!");
  EXPECT_EQ(livro.Planilha(0).celulas.Valor(4, 0).tipo, TipoValor::Vazio);
  EXPECT_EQ(Texto(livro, 5, 0), "d\xE9" "f");
  EXPECT_EQ(livro.Planilha(0).celulas.Valor(6, 0).tipo, TipoValor::Vazio);
  EXPECT_EQ(Texto(livro, 6, 1), "depois");
}

TEST(LivroXls, BoolErrCellsGiveTruthValuesOrErrorTexts) {
  const auto boolerr = [](unsigned l, unsigned valor, unsigned erro) {
    // Fields: row, column 0, XF 15, value byte, then a flag byte. Flag 0 reads the value as a
    // truth value; flag 1 reads it as an error code.
    return Reg(0x0205, Campos().u16(l).u16(0).u16(15).u8(valor).u8(erro));
  };
  auto livro = LeLivroXlsDeBytes(
      LivroBiff8({}, Junta({boolerr(0, 1, 0), boolerr(1, 0, 0), boolerr(2, 0x2A, 1), boolerr(3, 99, 1)})));
  EXPECT_EQ(Texto(livro, 0, 0), "True");
  EXPECT_EQ(Texto(livro, 1, 0), "False");
  EXPECT_EQ(Texto(livro, 2, 0), "#N/A");
  // Codes without a known text are named by their number.
  EXPECT_EQ(Texto(livro, 3, 0), "Unknown error code 99");
}

TEST(LivroXls, TextsTurnLfIntoCrLfAndUnknownCharactersIntoQuestionMarks) {
  // The character count 5 is in UTF-16 units: the euro sign, the ideograph and x take one each,
  // and the emoji takes two.
  const Bytes unicode = Reg(0x0204, Campos().u16(1).u16(0).u16(15).u16(5).u8(1).utf16(u"\u20AC\u4E2D\U0001F600x"));
  auto livro = LeLivroXlsDeBytes(LivroBiff8({}, Junta({Label8(0, 0, "um\ndois"), unicode})));
  EXPECT_EQ(Texto(livro, 0, 0), "um\r\ndois");
  // The euro sign becomes byte 0x80. The ideograph and the emoji each become a single '?'.
  EXPECT_EQ(Texto(livro, 1, 0), "\x80??x");
}

// SST with the total and the unique string count both set to quantos.
Bytes Sst(const Bytes& corpo, std::uint32_t quantos) { return Reg(0x00FC, Junta({Campos().u32(quantos).u32(quantos), corpo})); }

TEST(LivroXls, SharedStringSplitAcrossContinueChangesCharacterWidth) {
  // "ab" in 8-bit characters, then the CONTINUE carries "\u00E7\u20AC" in 16 bits;
  // the second string has formatting runs and a phonetic block that cross
  // into the next CONTINUE.
  const Bytes sst = Sst(Campos().u16(4).u8(0).bytes("ab"), 3);
  // The leading 1 switches the rest of "ab..." to 16 bits. String two has flags 0x0C, one 4-byte
  // run and a 6-byte phonetic block; three run bytes fit here.
  const Bytes cont1 = Reg(0x003C, Campos().u8(1).utf16(u"\u00E7\u20AC").u16(2).u8(0x0C).u16(1).u32(6).bytes("xy").zeros(3));
  // Seven zero bytes finish the last run byte and the 6 phonetic bytes, then "z" starts on its
  // own.
  const Bytes cont2 = Reg(0x003C, Campos().zeros(7).u16(1).u8(0).bytes("z"));
  auto livro = LeLivroXlsDeBytes(
      LivroBiff8(Junta({sst, cont1, cont2}), Junta({LabelSst(0, 0, 0), LabelSst(0, 1, 1), LabelSst(0, 2, 2), LabelSst(0, 3, 7)})));
  EXPECT_EQ(Texto(livro, 0, 0), "ab\xE7\x80");
  EXPECT_EQ(Texto(livro, 0, 1), "xy");
  EXPECT_EQ(Texto(livro, 0, 2), "z");
  EXPECT_EQ(Texto(livro, 0, 3), "");  // index beyond the table
  // The index-7 cell at column 3 is empty and does not widen the sheet.
  EXPECT_EQ(livro.Planilha(0).celulas.Colunas(), 3);
}

TEST(LivroXls, SharedStringFailures) {
  // Option bytes 0x02 and 0x10 are rejected, and the byte is shown in hex in the message.
  EXPECT_EQ(FalhaDe(LivroBiff8(Sst(Campos().u16(1).u8(0x02).bytes("a"), 1), {})),
            "String in SST (Options byte is 0x02) can not be processed.");
  EXPECT_EQ(FalhaDe(LivroBiff8(Sst(Campos().u16(1).u8(0x10).bytes("a"), 1), {})),
            "String in SST (Options byte is 0x10) can not be processed.");
  // Two strings announced, one present, and no CONTINUE after the record.
  EXPECT_EQ(FalhaDe(LivroBiff8(Sst(Campos().u16(1).u8(0).bytes("a"), 2), {})),
            "CONTINUE record is not found in the stream");
  // Characters that go on past the record.
  EXPECT_EQ(FalhaDe(LivroBiff8(Sst(Campos().u16(10).u8(0).bytes("abc"), 1), {})),
            "CONTINUE record is not found in the stream");
}

// A 0x002F record in the globals is enough to stop the read with this message.
TEST(LivroXls, PasswordProtectedWorkbookFails) {
  EXPECT_EQ(FalhaDe(LivroBiff8(Reg(0x002F, Campos().u16(0).zeros(4)), {})), "Could not read the password protected file");
}

TEST(LivroXls, ChartSheetFirstGivesAnEmptySheetZero) {
  // The first BOUNDSHEET entry is the chart, so sheet 0 is "Grafico", and the 0x0020 substream
  // maps to it.
  const Bytes fluxo = Junta({Bof8(0x0005), BoundSheet8("Grafico", 2), BoundSheet8("Dados"), Eof(), Bof8(0x0020),
                             Numero(0, 0, 0, 1), Eof(), Bof8(0x0010), Label8(0, 0, "dados"), Eof()});
  // Chart substreams hold no cell records; a stray one still lands on the chart's sheet.
  auto livro = LeLivroXlsDeBytes(Composto({{u"Workbook", fluxo}}));
  ASSERT_EQ(livro.Planilhas().size(), 2u);
  EXPECT_EQ(livro.Planilha(0).nome, "Grafico");
  EXPECT_EQ(Texto(livro, 0, 0), "1");
  EXPECT_EQ(Texto(livro, 0, 0, 1), "dados");
  const Bytes soGrafico = Junta({Bof8(0x0005), BoundSheet8("Grafico", 2), BoundSheet8("Dados"), Eof(), Bof8(0x0020),
                                 Eof(), Bof8(0x0010), Label8(0, 0, "dados"), Eof()});
  auto outro = LeLivroXlsDeBytes(Composto({{u"Workbook", soGrafico}}));
  // With nothing in the chart substream, sheet 0 exists and has no rows.
  EXPECT_EQ(outro.Planilha(0).celulas.Linhas(), 0);
  EXPECT_EQ(Texto(outro, 0, 0, 1), "dados");
}

TEST(LivroXls, OtherSubstreamsAreSkippedAndTheLoadEndsAtTheLastSheet) {
  // The 0x0006 substream is skipped, so its label never lands. The label after the last EOF is not
  // read.
  const Bytes fluxo = Junta({Bof8(0x0005), BoundSheet8("Um"), Eof(), Bof8(0x0006), Label8(0, 0, "modulo"), Eof(),
                             Bof8(0x0010), Label8(1, 1, "celula"), Eof(), Label8(2, 2, "depois do fim")});
  auto livro = LeLivroXlsDeBytes(Composto({{u"Workbook", fluxo}}));
  EXPECT_EQ(Texto(livro, 0, 0), "");
  EXPECT_EQ(Texto(livro, 1, 1), "celula");
  // Two rows, from "celula" at row 1. The label after the end would have made three.
  EXPECT_EQ(livro.Planilha(0).celulas.Linhas(), 2);
}

TEST(LivroXls, WorkbookWithoutSheetsStillHasSheetZero) {
  auto livro = LeLivroXlsDeBytes(Composto({{u"Workbook", Junta({Bof8(0x0005), Eof()})}}));
  ASSERT_EQ(livro.Planilhas().size(), 1u);
  // A default name is given when the workbook lists no sheets.
  EXPECT_EQ(livro.Planilha(0).nome, "Sheet1");
  EXPECT_EQ(livro.Planilha(0).celulas.Linhas(), 0);
}

TEST(LivroXls, WorkbookStreamName) {
  // Version 0x0500 BOF, the BIFF5 form expected in a "Book" stream.
  const Bytes bof5 = Reg(0x0809, Campos().u16(0x0500).u16(0x0005).u16(0).u16(0));
  const Bytes sheet5 = Reg(0x0809, Campos().u16(0x0500).u16(0x0010).u16(0).u16(0));
  // BIFF5 in a "Book" stream: 8-bit LABEL characters follow the length directly.
  const Bytes label5 = Reg(0x0204, Campos().u16(0).u16(0).u16(15).u16(3).bytes("a\xE7\xE3"));
  const Bytes biff5 = Junta({bof5, Eof(), sheet5, label5, Eof()});
  auto livro5 = LeLivroXlsDeBytes(Composto({{u"Book", biff5}}));
  EXPECT_EQ(Texto(livro5, 0, 0), "a\xE7\xE3");
  // "WORKBOOK" in any case wins over "Book".
  auto livro8 = LeLivroXlsDeBytes(Composto({{u"Book", biff5}, {u"wOrKbOoK", Junta({Bof8(5), Eof(), Bof8(0x10), Label8(0, 0, "oito"), Eof()})}}));
  EXPECT_EQ(Texto(livro8, 0, 0), "oito");
  // Neither name present, so the container is rejected.
  EXPECT_EQ(FalhaDe(Composto({{u"Planilha", biff5}})), "File is not valid Excel Workbook");
}

TEST(LivroXls, RecordsLongerThanTheLimitAreSkipped) {
  // A BIFF5 "Book" stream reads at most 2080 bytes of record data.
  const Bytes bof5 = Reg(0x0809, Campos().u16(0x0500).u16(0x0010).u16(0).u16(0));
  const std::string longo(2100, 'x');
  // 2100 bytes of text goes past the 2080 limit, so the whole record is dropped, and reading
  // resumes with the next record.
  const Bytes label = Reg(0x0204, Campos().u16(0).u16(0).u16(15).u16(2100).bytes(longo));
  const Bytes curto = Reg(0x0204, Campos().u16(1).u16(0).u16(15).u16(2).bytes("ok"));
  auto livro = LeLivroXlsDeBytes(Composto({{u"Book", Junta({bof5, label, curto, Eof()})}}));
  EXPECT_EQ(Texto(livro, 0, 0), "");
  EXPECT_EQ(Texto(livro, 1, 0), "ok");
}

// ---- plain record streams -------------------------------------------------

Bytes Bof2() { return Reg(0x0009, Campos().u16(2).u16(0x0010)); }

// Results traced: integer 44197 under XF 2 reads as 01/01/2021, 0.5 under XF 1 reads as "50", LF
// turns into CR LF, and the formula's text comes from the following STRING (0x0007) record with
// its 8-bit length. 44197.25 adds 06:00:00.
TEST(LivroXlsSimples, Biff2CellsWithTheirAttributeBytes) {
  // Formats by position: 0 "General", 1 "0%", 2 "dd/mm/yyyy"; XF 0 general,
  // 1 percent, 2 date (format index in bits 0-5 of byte 2).
  const Bytes formatos = Junta({Reg(0x001E, Campos().u8(7).bytes("General")), Reg(0x001E, Campos().u8(2).bytes("0%")),
                                Reg(0x001E, Campos().u8(10).bytes("dd/mm/yyyy"))});
  const auto xf2 = [](unsigned formato) { return Reg(0x0043, Campos().u8(0).u8(0).u8(formato).u8(0)); };
  // Three attribute bytes after row and column. Here the XF index is in the first one.
  const auto atributos = [](unsigned xf) { return Campos().u8(xf).u8(0).u8(0); };
  const Bytes integer = Reg(0x0002, Junta({Campos().u16(0).u16(0), atributos(2), Campos().u16(44197)}));
  const Bytes number = Reg(0x0003, Junta({Campos().u16(1).u16(0), atributos(1), Campos().f64(0.5)}));
  const Bytes label = Reg(0x0004, Junta({Campos().u16(2).u16(0), atributos(0), Campos().u8(5).bytes("a\nb\xE9!")}));
  const Bytes boolerr = Reg(0x0005, Junta({Campos().u16(3).u16(0), atributos(0), Campos().u8(1).u8(0)}));
  const Bytes erro = Reg(0x0005, Junta({Campos().u16(3).u16(1), atributos(0), Campos().u8(0x07).u8(1)}));
  const Bytes formulaTexto = Reg(0x0006, Junta({Campos().u16(4).u16(0), atributos(0), ResultadoEspecial(0, 0),
                                                Campos().u8(0).u8(1).u8(0x1E)}));
  const Bytes string2 = Reg(0x0007, Campos().u8(3).bytes("f\xF3r"));
  const Bytes formulaData = Reg(0x0006, Junta({Campos().u16(5).u16(0), atributos(2), Campos().f64(44197.25),
                                               Campos().u8(0).u8(1).u8(0x1E)}));
  auto livro = LeLivroXlsDeBytes(Junta({Bof2(), formatos, xf2(0), xf2(1), xf2(2), integer, number, label, boolerr,
                                        erro, formulaTexto, string2, formulaData, Eof()}));
  EXPECT_EQ(Texto(livro, 0, 0), "01/01/2021");
  EXPECT_EQ(Texto(livro, 1, 0), "50");
  EXPECT_EQ(Texto(livro, 2, 0), "a\r\nb\xE9!");
  EXPECT_EQ(Texto(livro, 3, 0), "True");
  EXPECT_EQ(Texto(livro, 3, 1), "#DIV/0!");
  EXPECT_EQ(Texto(livro, 4, 0), "f\xF3r");
  EXPECT_EQ(Texto(livro, 5, 0), "01/01/2021 06:00:00");
}

TEST(LivroXlsSimples, Biff2WithoutXfRecordsTakesTheFormatFromTheSecondAttributeByte) {
  const Bytes formatos = Junta({Reg(0x001E, Campos().u8(7).bytes("General")), Reg(0x001E, Campos().u8(5).bytes("hh:mm"))});
  // No XF records: format index 1 ("hh:mm") is in the second attribute byte, and 0.5 reads as
  // 12:00:00.
  const Bytes number = Reg(0x0003, Junta({Campos().u16(0).u16(0).u8(0).u8(1).u8(0), Campos().f64(0.5)}));
  auto livro = LeLivroXlsDeBytes(Junta({Bof2(), formatos, number, Eof()}));
  EXPECT_EQ(Texto(livro, 0, 0), "12:00:00");
}

TEST(LivroXlsSimples, Biff3AndBiff4FormatsByPositionAndXfFormatInByteOne) {
  for (const unsigned versao : {3u, 4u}) {
    SCOPED_TRACE(versao);
    const Bytes bof = Reg(versao == 3 ? 0x0209 : 0x0409, Campos().u16(0).u16(0x0010).u16(0));
    const auto formato = [&](std::string_view texto) {
      if (versao == 3) return Reg(0x001E, Campos().u8(static_cast<unsigned>(texto.size())).bytes(texto));
      // The BIFF4 FORMAT record has two bytes before the length; their value must not matter,
      // hence 0xBEEF.
      return Reg(0x041E, Campos().u16(0xBEEF).u8(static_cast<unsigned>(texto.size())).bytes(texto));
    };
    // The format index is in byte 1 of the XF record, after a zero byte.
    const auto xf = [&](unsigned fmt) { return Reg(versao == 3 ? 0x0243 : 0x0443, Campos().u8(0).u8(fmt).zeros(10)); };
    const Bytes formatos = Junta({formato("General"), formato("0.00%"), formato("dd/mm/yy")});
    const Bytes celulas = Junta({Numero(0, 0, 1, 0.125), Numero(1, 0, 2, 44197), Numero(2, 0, 0, 3),
                                 Rk(3, 0, 2, (44197u << 2) | 2)});
    auto livro = LeLivroXlsDeBytes(Junta({bof, formatos, xf(0), xf(1), xf(2), celulas, Eof()}));
    // 0.125 under "0.00%" reads as "12,5".
    EXPECT_EQ(Texto(livro, 0, 0), "12,5");
    EXPECT_EQ(Texto(livro, 1, 0), "01/01/2021");
    EXPECT_EQ(Texto(livro, 2, 0), "3");
    EXPECT_EQ(Texto(livro, 3, 0), "01/01/2021");
  }
}

TEST(LivroXlsSimples, RichStringCellOfBiff5ReadsAsLabel) {
  const Bytes bof5 = Reg(0x0809, Campos().u16(0x0500).u16(0x0010).u16(0).u16(0));
  // Four text bytes, then run data that the reader must skip, not append.
  const Bytes rstring = Reg(0x00D6, Campos().u16(0).u16(0).u16(15).u16(4).bytes("rico").u8(1).u8(0).u8(0));
  auto livro = LeLivroXlsDeBytes(Junta({bof5, rstring, Eof()}));
  EXPECT_EQ(Texto(livro, 0, 0), "rico");
}

TEST(LivroXlsSimples, BareBiff8StreamReadsBiff8StringsAndItsSst) {
  const Bytes sst = Sst(Campos().u16(3).u8(1).utf16(u"s\u00F3!"), 1);
  const Bytes label = Reg(0x0204, Campos().u16(1).u16(0).u16(15).u16(2).u8(1).utf16(u"\u00E9\u00E9"));
  // A bare record stream, not in a container, still reads 16-bit label text and the SST, because
  // the BOFs are BIFF8.
  auto livro = LeLivroXlsDeBytes(Junta({Bof8(0x0005), sst, Eof(), Bof8(0x0010), LabelSst(0, 0, 0), label, Eof()}));
  EXPECT_EQ(Texto(livro, 0, 0), "s\xF3!");
  EXPECT_EQ(Texto(livro, 1, 0), "\xE9\xE9");
}

TEST(LivroXlsSimples, EveryCellOfAPlainStreamGoesToSheetZero) {
  // Two BIFF2 BOF/EOF pairs in a plain stream still give one sheet, and row 3 gives 4 rows.
  auto livro = LeLivroXlsDeBytes(Junta({Bof2(), Eof(), Bof2(), Label8(3, 0, "x"), Eof()}));
  EXPECT_EQ(livro.Planilhas().size(), 1u);
  EXPECT_EQ(livro.Planilha(0).celulas.Linhas(), 4);
}

TEST(LivroXlsSimples, FilesThatAreNotWorkbooks) {
  struct Caso {
    const char* nome;
    Bytes bytes;
  };
  const Caso casos[] = {
      {"empty file", {}},
      {"text", Campos().bytes("Descricao;Valor\r\n1;2\r\n")},
      {"zip", Campos().bytes("PK\x03\x04").zeros(30)},
      {"record that is not a BOF", Eof()},
      {"BOF of a later version", Reg(0x1009, Campos().zeros(8))},
  };
  // Every non-workbook input gives the same message, including an empty input and a valid record
  // that is not a BOF.
  for (const auto& caso : casos) EXPECT_EQ(FalhaDe(caso.bytes), "File is not an Excel file") << caso.nome;
}

TEST(LivroXlsArquivo, FileNameChecks) {
  const auto falha = [](const std::filesystem::path& caminho) {
    try {
      LeLivroXls(caminho);
    } catch (const std::runtime_error& erro) {
      return std::string(erro.what());
    }
    return std::string("(sem falha)");
  };
  PastaTemporaria pasta;
  EXPECT_EQ(falha(""), "File is not defined.");
  // A name of only blanks counts as no name.
  EXPECT_EQ(falha("   "), "File is not defined.");
  EXPECT_EQ(falha(pasta.caminho() / "nao_existe.xls"), "File does not exist.");
  const auto texto = pasta.caminho() / "texto.xls";
  // The temporary ofstream closes at the end of the statement, so the bytes are on disk before the
  // read.
  std::ofstream(texto) << "isto nao e uma planilha\n";
  EXPECT_EQ(falha(texto), "File is not an Excel file");
  const auto bom = pasta.caminho() / "bom.xls";
  const Bytes bytes = LivroBiff8({}, Label8(0, 0, "lido do disco"));
  // Binary mode keeps the record bytes unchanged on every platform.
  std::ofstream(bom, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  auto livro = LeLivroXls(bom);
  EXPECT_EQ(Texto(livro, 0, 0), "lido do disco");
}

TEST(LivroXlsAcompanhamento, ProgressGrowsToTheStreamSizeAndAStopRequestEndsTheRead) {
  Bytes celulas;
  for (unsigned i = 0; i < 12000; ++i) {
    const Bytes c = Label8(i, 0, "linha " + std::to_string(i));
    celulas.insert(celulas.end(), c.begin(), c.end());
  }
  // 12000 labels make the stream span several 64 KiB steps, so at least three reports come.
  const Bytes fluxo = Junta({Bof8(0x0005), BoundSheet8("Dados"), Eof(), Bof8(0x0010), celulas, Eof()});
  struct Caso {
    const char* descricao;
    Bytes arquivo;
  };
  const Caso casos[] = {
      {"compound file", Composto({{u"Workbook", fluxo}})},
      {"plain record stream", fluxo},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.descricao);
    std::vector<std::pair<std::uint64_t, std::uint64_t>> chamadas;
    Acompanhamento acompanhamento;
    acompanhamento.progresso = [&](std::uint64_t feito, std::uint64_t total) { chamadas.emplace_back(feito, total); };
    auto livro = LeLivroXlsDeBytes(caso.arquivo, acompanhamento);
    EXPECT_EQ(Texto(livro, 11999, 0), "linha 11999");
    ASSERT_GE(chamadas.size(), 3u);
    for (std::size_t i = 0; i < chamadas.size(); ++i) {
      // The total is the record stream's size, also when that stream sits inside a compound file.
      EXPECT_EQ(chamadas[i].second, fluxo.size()) << i;
      // Reports come every 64 KiB of records; the last one gives the whole stream.
      const std::uint64_t passo = i + 1 < chamadas.size() ? 64 * 1024 : 1;
      if (i > 0) {
        EXPECT_GE(chamadas[i].first, chamadas[i - 1].first + passo) << i;
      }
    }
    // The last report is the whole stream.
    EXPECT_EQ(chamadas.back().first, fluxo.size());

    for (const int perguntasAtePedir : {1, 2}) {
      int perguntas = 0;
      Acompanhamento interrompe;
      // Stop is requested at the first or the second check.
      interrompe.interrompido = [&] { return ++perguntas >= perguntasAtePedir; };
      // The request must end the read with LeituraInterrompida.
      EXPECT_THROW(LeLivroXlsDeBytes(caso.arquivo, interrompe), LeituraInterrompida) << perguntasAtePedir;
      // The request is checked no more times after it returns true.
      EXPECT_EQ(perguntas, perguntasAtePedir);
    }
  }
}

}  // namespace
}  // namespace trelmo::xls
