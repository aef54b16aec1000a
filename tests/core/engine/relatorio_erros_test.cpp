/*
 * Tests the parts of the error report: the decision on the layout taken from two flags, and the
 * lines of the error window built from the error text of each record. It also covers the log file
 * written under Log with a timestamped name, and the summary and question texts built from
 * Contadores, with dots for thousands and a comma before decimals.
 */
#include "engine/relatorio_erros.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/pasta_temporaria.h"

namespace trelmo {
namespace {

TEST(RelatorioErros, TabelaDeDecisoesDoLayout) {
  // With the first flag false, the second flag chooses between Gravar and NaoRealizada; with the
  // first flag true, it chooses between Perguntar and Nada.
  EXPECT_EQ(DecideLayout(false, true), DecisaoLayout::Gravar);
  EXPECT_EQ(DecideLayout(false, false), DecisaoLayout::NaoRealizada);
  EXPECT_EQ(DecideLayout(true, true), DecisaoLayout::Perguntar);
  EXPECT_EQ(DecideLayout(true, false), DecisaoLayout::Nada);
}

TEST(RelatorioErros, DoisRegistrosComTresProblemasNaJanela) {
  const std::vector<std::string> lista = {"Linha 1:\rDocumento 1 - A - x.\rDocumento 1 - B - y.", "",
                                          "Linha 4:\rDocumento 4 - C - z."};
  const std::vector<std::string> esperado = {"Linha 1:", "Documento 1 - A - x.", "Documento 1 - B - y.", "",
                                             "Linha 4:", "Documento 4 - C - z.", "", "Total de Erros: 2"};
  // ListaErrosFinal skips empty entries and splits each record's text at "\r" into window lines,
  // with a blank line after each record. The closing total is its second argument, not a count of
  // the entries: three entries here, two of them non-empty, and the total is 2.
  EXPECT_EQ(LinhasJanelaErros(ListaErrosFinal(lista, 2)), esperado);
  // An empty list still gets the total line, and 1234 prints with a dot for thousands as "1.234".
  EXPECT_EQ(ListaErrosFinal({}, 1234).back(), "Total de Erros: 1.234");
}

TEST(RelatorioErros, LogDaJanelaComDataHoraSufixoENomeLivre) {
  PastaTemporaria pasta;
  std::filesystem::create_directories(pasta.caminho() / "Log");
  const Momento momento{2021, 6, 9, 14, 5, 9};
  const auto primeiro = GravaLogErros(pasta.caminho(), "Trelmo", momento, "_PC01", {"Linha 1:", "", "x"});
  // The name is the given program name, then "_Log_Erros_", then the moment as day, month,
  // two-digit year, hour, minute and second, then the suffix and ".Log".
  EXPECT_EQ(primeiro, pasta.caminho() / "Log" / "Trelmo_Log_Erros_090621140509_PC01.Log");
  // Every line, the empty one included, ends with CR LF.
  EXPECT_EQ(LeArquivo(primeiro), "Linha 1:\r\n\r\nx\r\n");
  // The same second again: the first log stays.
  const auto segundo = GravaLogErros(pasta.caminho(), "Trelmo", momento, "_PC01", {"outro"});
  // When the name is already taken, "_2" goes before the extension and the existing file is left
  // untouched.
  EXPECT_EQ(segundo.filename(), "Trelmo_Log_Erros_090621140509_PC01_2.Log");
  EXPECT_EQ(LeArquivo(primeiro), "Linha 1:\r\n\r\nx\r\n");
  // An empty suffix adds nothing to the name, and an empty line list still writes a file.
  EXPECT_EQ(GravaLogErros(pasta.caminho(), "Trelmo", momento, "", {}).filename(),
            "Trelmo_Log_Erros_090621140509.Log");
}

TEST(RelatorioErros, TextosDaPerguntaDoAvisoEDosResumos) {
  Contadores c;
  c.lidos = 12345;
  c.validos = 12000;
  c.comErro = 300;
  c.ignorados = 45;
  c.totalCarga = 1234567.891;
  const std::string motivo =
      "Registros s\xE3o ignorados por n\xE3o ser poss\xEDvel identificar o campo N\xFAmero do Documento.";
  // Counts print with dots for thousands, 12345 as "12.345", and each line ends with "." and "\r".
  EXPECT_EQ(TextoPerguntaGravar(c), "Total de registros : 12.345.\rRegistros V\xE1lidos  : 12.000.\r"
                                    "Registros IGNORADOS: 45.\rRegistros com ERRO : 300.\r\r\r" +
                                        motivo + "\r\rDeseja gerar conversor para os registros v\xE1lidos?");
  // Even with all counts at zero, the text not-realized keeps the paragraph about ignored records.
  EXPECT_EQ(TextoNaoRealizada(Contadores{}), "Total de registros : 0.\rRegistros IGNORADOS: 0.\r\r\r" + motivo +
                                                 "\r\rConvers\xE3o N\xC3O foi realizada para este arquivo.");
  EXPECT_EQ(ResumoXml(c), "Convers\xE3o Finalizada.\r\rTotal de registros...........: 12.345.\r"
                          "Qtdade de doctos gerados.....: 12.000.\rQtdade de registros com ERRO.: 300.\r"
                          "Qtdade de registros IGNORADOS: 45.\r\r" +
                              motivo + "\r");
  Contadores limpo;
  limpo.lidos = 2;
  limpo.validos = 2;
  // With no errors and no ignored records, ResumoXml drops the error and ignored lines, the
  // paragraph and the closing "\r".
  EXPECT_EQ(ResumoXml(limpo),
            "Convers\xE3o Finalizada.\r\rTotal de registros...........: 2.\rQtdade de doctos gerados.....: 2.");
  // totalCarga prints with thousands dots, a comma and two decimals rounded: 1234567.891 becomes
  // "1.234.567,89".
  EXPECT_EQ(ResumoLayout(c, "/p/cnv/", "T.txt"),
            "Convers\xE3o realizada com SUCESSO.\r\rValor total da IS............: 1.234.567,89.\r"
            "Qtdade de doctos gerados.....: 12.000.\rQtdade de registros IGNORADOS: 45.\r\r" +
                motivo + "\r\rGerado o arquivo:\r/p/cnv/\rT.txt");
  limpo.totalCarga = 10;
  // With nothing ignored, the ignored line, the paragraph and the blank line before "Gerado o
  // arquivo" are all dropped, and 10 prints as "10,00".
  EXPECT_EQ(ResumoLayout(limpo, "/p/cnv/", "T.txt"),
            "Convers\xE3o realizada com SUCESSO.\r\rValor total da IS............: 10,00.\r"
            "Qtdade de doctos gerados.....: 2.\rGerado o arquivo:\r/p/cnv/\rT.txt");
}

}  // namespace
}  // namespace trelmo
