/*
 * Tests of ValidaParametros, which checks a mapping table against the file type, the output type,
 * the start and end lines and the sheet's column count. Each test builds a table with TabelaCom or
 * TabelaDoCatalogo, calls ValidaParametros, and reads the result through mensagem, the ordered
 * problemas list, Aprovada and ItensJanela. The cases cover the line limits, mandatory fields that
 * have neither a position nor a default, and sheet columns.
 */
#include "engine/verifica_parametros.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/engine/tabela_teste.h"

namespace trelmo {
namespace {

using teste::TabelaCom;

// The two output types matter here: the mandatory Ramo field is reported for the standard layout
// but not for the XML output.
constexpr TipoSaida kLayout = TipoSaida::LayoutPadrao;
constexpr TipoSaida kXml = TipoSaida::XmlOutrosDocs;

TEST(VerificaParametros, LinhasInicialEFinal) {
  const TabelaParametrizacao tabela = TabelaCom(teste::MapeamentoFixo());
  // A negative start line gives the missing-start message. A start line of zero passes.
  EXPECT_EQ(ValidaParametros(tabela, TipoArquivo::Simples, kLayout, -1, 5, 0).mensagem, kMensagemSemLinhaInicial);
  // An empty end line gives its own message even when the start line is valid.
  EXPECT_EQ(ValidaParametros(tabela, TipoArquivo::Simples, kLayout, 1, std::nullopt, 0).mensagem,
            kMensagemSemLinhaFinal);
  EXPECT_TRUE(ValidaParametros(tabela, TipoArquivo::Simples, kLayout, 0, 5, 0).Aprovada());
}

TEST(VerificaParametros, CamposObrigatoriosSemPosicaoNemPadrao) {
  // The catalogue maps nothing; mandatory fields without PADRAO are listed.
  const TabelaParametrizacao catalogo = TabelaDoCatalogo();
  const auto simples = ValidaParametros(catalogo, TipoArquivo::Simples, kLayout, 1, 1, 0);
  ASSERT_FALSE(simples.problemas.empty());
  // The first problem is the CNPJ field, and its wording for fixed-width files asks only for
  // column and size.
  EXPECT_EQ(simples.problemas.front(), "CNPJ do Segurado - N\xE3o informado coluna e tamanho nem padr\xE3o.");
  const auto header = ValidaParametros(catalogo, TipoArquivo::HeaderDetalhe, kLayout, 1, 1, 0);
  // For header/detail files the same field's wording also asks for the record.
  EXPECT_EQ(header.problemas.front(),
            "CNPJ do Segurado - N\xE3o informado registro, coluna e tamanho nem padr\xE3o.");
  // Both file types report the same number of problems. Only the wording differs.
  EXPECT_EQ(header.problemas.size(), simples.problemas.size());
  // Separated-text files pass this empty catalogue with the same lines and columns.
  EXPECT_TRUE(ValidaParametros(catalogo, TipoArquivo::TextoComSeparador, kLayout, 1, 1, 0).Aprovada());

  // Mapped without REGISTRO: header/detail still lists them, fixed-width not.
  const TabelaParametrizacao fixo = TabelaCom(teste::MapeamentoFixo());
  EXPECT_TRUE(ValidaParametros(fixo, TipoArquivo::Simples, kLayout, 1, 1, 0).Aprovada());
  // Header/detail still fails when every mandatory field has a column and size but no record.
  EXPECT_FALSE(ValidaParametros(fixo, TipoArquivo::HeaderDetalhe, kLayout, 1, 1, 0).Aprovada());
  // Giving each field the "Detalhe" record is enough for header/detail to pass.
  EXPECT_TRUE(ValidaParametros(TabelaCom(teste::MapeamentoFixo("Detalhe")), TipoArquivo::HeaderDetalhe, kLayout,
                               1, 1, 0)
                  .Aprovada());
}

TEST(VerificaParametros, PlanilhaRamoSemColunaEColunaInexistente) {
  // Only the series field is mapped, to column 3 of a 3-column sheet, so Ramo has neither column
  // nor default.
  const std::vector<teste::Mapeamento> semRamo = {{"mvtmp_serie", {{Coluna::Coluna, "3"}}}};
  const TabelaParametrizacao tabela = TabelaCom(semRamo);
  const auto layout = ValidaParametros(tabela, TipoArquivo::PlanilhaExcel, kLayout, 1, 1, 3);
  // Exactly one problem is reported, so column 3 of 3 is accepted.
  EXPECT_EQ(layout.problemas, std::vector<std::string>{"Ramo - N\xE3o informado coluna nem padr\xE3o."});
  // The same table passes for XML output, because Ramo is only demanded for the layout.
  EXPECT_TRUE(ValidaParametros(tabela, TipoArquivo::PlanilhaExcel, kXml, 1, 1, 3).Aprovada());
  // One column beyond the sheet, mandatory or not; the last column passes.
  const TabelaParametrizacao alem = TabelaCom({{"mvtmp_ramo", {{Coluna::Padrao, "21"}}},
                                               {"mvtmp_serie", {{Coluna::Coluna, "4"}}},
                                               {"mvtmp_obser", {{Coluna::Coluna, "4"}}},
                                               {"mvtmp_filial", {{Coluna::Coluna, "3"}}}});
  // Ramo now has a default, and filial sits on the last column. Only the two fields on column 4
  // are reported, in mapping order.
  const auto coluna = ValidaParametros(alem, TipoArquivo::PlanilhaExcel, kLayout, 1, 1, 3);
  EXPECT_EQ(coluna.problemas, (std::vector<std::string>{"S\xE9rie do Documento - Coluna n\xE3o existente na planilha.",
                                                         "Observa\xE7\xE3o - Coluna n\xE3o existente na planilha."}));
  // ItensJanela places an empty entry between problems: two problems give three items.
  EXPECT_EQ(coluna.ItensJanela(),
            (std::vector<std::string>{coluna.problemas[0], "", coluna.problemas[1]}));
}

}  // namespace
}  // namespace trelmo
