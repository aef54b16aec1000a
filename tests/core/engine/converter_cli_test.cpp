// trelmo-cli converter end to end: the real binary on the engine fixtures,
// in a fresh program folder per case, compared with golden files.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "core/engine/tabela_teste.h"
#include "parametrization/nomes_parametrizacao.h"
#include "support/pasta_temporaria.h"

namespace trelmo {
namespace {

std::filesystem::path Fixture(const std::string& nome) {
  const char* pasta = std::getenv("TRELMO_FIXTURES");
  return std::filesystem::path(pasta != nullptr ? pasta : "tests/fixtures") / "engine" / nome;
}

struct Execucao {
  int codigo = -1;
  std::string saida;
  std::string erros;
};

std::string Aspas(const std::string& texto) {
  std::string resultado = "'";
  for (const char c : texto) {
    if (c == '\'') {
      resultado += "'\\''";
    } else {
      resultado += c;
    }
  }
  return resultado + "'";
}

// A program folder with the four test parametrizations saved as "Teste".
class ProgramaCli {
 public:
  ProgramaCli() {
    SalvaComNome(teste::TabelaCom(teste::MapeamentoFixo()), Pasta(), "Simples", "Teste");
    SalvaComNome(teste::TabelaCom(teste::MapeamentoHeaderDetalhe()), Pasta(), "Header/Detalhe", "Teste");
    SalvaComNome(teste::TabelaCom(teste::MapeamentoColunas()), Pasta(), "Planilha Excel", "Teste");
    SalvaComNome(teste::TabelaCom(teste::MapeamentoColunas()), Pasta(), "Texto com separador", "Teste");
  }

  const std::filesystem::path& Pasta() const { return pasta_.caminho(); }

  Execucao Converte(const std::vector<std::string>& argumentos) const {
    std::string comando = "TRELMO_PASTA=" + Aspas(Pasta().string()) + " " + Aspas(TRELMO_CLI) + " converter";
    for (const std::string& a : argumentos) comando += " " + Aspas(a);
    const auto saida = Pasta() / "saida.out";
    const auto erros = Pasta() / "erros.out";
    comando += " >" + Aspas(saida.string()) + " 2>" + Aspas(erros.string());
    Execucao execucao;
    const int estado = std::system(comando.c_str());
    execucao.codigo = WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
    execucao.saida = LeArquivo(saida);
    execucao.erros = LeArquivo(erros);
    std::filesystem::remove(saida);
    std::filesystem::remove(erros);
    return execucao;
  }

  std::vector<std::filesystem::path> Arquivos(const std::string& subpasta) const {
    std::vector<std::filesystem::path> arquivos;
    if (!std::filesystem::exists(Pasta() / subpasta)) return arquivos;
    for (const auto& e : std::filesystem::directory_iterator(Pasta() / subpasta)) arquivos.push_back(e.path());
    std::sort(arquivos.begin(), arquivos.end());
    return arquivos;
  }

 private:
  PastaTemporaria pasta_;
};

struct CasoTipo {
  std::string tipo;
  std::string arquivo;
  std::vector<std::string> extras;
};

TEST(ConverterCli, QuatroTiposGravamComErrosOMesmoArquivoPadrao) {
  const std::vector<CasoTipo> casos = {
      {"simples", "simples.txt", {}},
      {"header-detalhe", "header_detalhe.txt", {}},
      {"separador", "separador.txt", {"--separador", " ; "}},
      {"planilha", "planilha_openpyxl.xlsx", {"--linha-inicial", "2"}},
      {"planilha", "planilha_xlwt.xls", {"--linha-inicial", "2"}},
  };
  const std::string esperado = LeArquivo(Fixture("esperado_layout.txt"));
  ASSERT_FALSE(esperado.empty());
  for (const CasoTipo& caso : casos) {
    ProgramaCli programa;
    std::vector<std::string> argumentos = {"--tipo", caso.tipo, "--parametrizacao", "Teste", "--arquivo",
                                           Fixture(caso.arquivo).string(), "--gravar-com-erros"};
    argumentos.insert(argumentos.end(), caso.extras.begin(), caso.extras.end());
    const Execucao execucao = programa.Converte(argumentos);
    EXPECT_EQ(execucao.codigo, 1) << caso.arquivo << execucao.erros;
    const auto cnv = programa.Arquivos("cnv");
    ASSERT_EQ(cnv.size(), 1u) << caso.arquivo;
    EXPECT_EQ(LeArquivo(cnv[0]), esperado) << caso.arquivo;
    EXPECT_EQ(execucao.saida.rfind("Convers\u00e3o realizada com SUCESSO.\n\nValor total da IS............: "
                                   "1.334,46.\nQtdade de doctos gerados.....: 2.\n"
                                   "Qtdade de registros IGNORADOS: 1.\n",
                                   0),
              0u)
        << caso.arquivo << execucao.saida;
    EXPECT_NE(execucao.saida.find("\n" + cnv[0].filename().string() + "\n"), std::string::npos) << execucao.saida;
    EXPECT_NE(execucao.erros.find("Foram encontrados os seguintes erros durante o processo:\n"), std::string::npos);
    EXPECT_NE(execucao.erros.find("Destino - Valor fora da faixa aceita. (XX) / (XX).\n\nTotal de Erros: 1\n"),
              std::string::npos)
        << execucao.erros;
    EXPECT_EQ(programa.Arquivos("Log").size(), 1u) << caso.arquivo;
  }
}

TEST(ConverterCli, ResultadosECodigosDeSaida) {
  struct Caso {
    std::string nome;
    std::vector<std::string> extras;
    int codigo;
    std::size_t arquivosCnv;
    std::string saidaComeca;
  };
  const std::vector<Caso> casos = {
      {"erros sem gravar-com-erros nao grava", {}, 1, 0, ""},
      {"todos validos", {"--linha-final", "1"}, 0, 1, "Convers\u00e3o realizada com SUCESSO."},
      {"todos ignorados", {"--linha-inicial", "3", "--linha-final", "3"}, 1, 0, "Total de registros : 1."},
      {"faixa vazia", {"--linha-inicial", "4", "--linha-final", "3"}, 1, 0, "Total de registros : 0."},
  };
  for (const Caso& caso : casos) {
    ProgramaCli programa;
    std::vector<std::string> argumentos = {"--tipo", "simples", "--parametrizacao", "Teste", "--arquivo",
                                           Fixture("simples.txt").string()};
    argumentos.insert(argumentos.end(), caso.extras.begin(), caso.extras.end());
    const Execucao execucao = programa.Converte(argumentos);
    EXPECT_EQ(execucao.codigo, caso.codigo) << caso.nome << execucao.erros;
    EXPECT_EQ(programa.Arquivos("cnv").size(), caso.arquivosCnv) << caso.nome;
    EXPECT_EQ(execucao.saida.rfind(caso.saidaComeca, 0), 0u) << caso.nome << execucao.saida;
  }
}

TEST(ConverterCli, ArquivoVazioOuAusenteSemLinhaFinal) {
  // Without --linha-final the fixed-width and delimited kinds convert to
  // the file's end; a file with no line, or none at all, still fails
  // before converting.
  const std::vector<std::vector<std::string>> tipos = {
      {"--tipo", "simples", "--parametrizacao", "Teste"},
      {"--tipo", "separador", "--separador", ";", "--parametrizacao", "Teste"},
  };
  for (const std::vector<std::string>& tipo : tipos) {
    ProgramaCli programa;
    const auto vazio = programa.Pasta() / "vazio.txt";
    std::ofstream(vazio, std::ios::binary).close();
    std::vector<std::string> argumentos = tipo;
    argumentos.insert(argumentos.end(), {"--arquivo", vazio.string()});
    const Execucao semLinhas = programa.Converte(argumentos);
    EXPECT_EQ(semLinhas.codigo, 2) << tipo[1];
    EXPECT_EQ(semLinhas.erros, "\u00c9 necess\u00e1rio informar at\u00e9 qual linha est\u00e3o os dados.\n");

    argumentos = tipo;
    argumentos.insert(argumentos.end(), {"--arquivo", (programa.Pasta() / "nao_existe.txt").string()});
    const Execucao ausente = programa.Converte(argumentos);
    EXPECT_EQ(ausente.codigo, 2) << tipo[1];
    EXPECT_NE(ausente.erros.find("Arquivo n\u00e3o encontrado: "), std::string::npos) << ausente.erros;
    EXPECT_TRUE(programa.Arquivos("cnv").empty());
  }
}

TEST(ConverterCli, DocumentosXml) {
  ProgramaCli programa;
  const std::vector<std::string> argumentos = {"--tipo", "simples", "--parametrizacao", "Teste", "--arquivo",
                                               Fixture("simples.txt").string(), "--saida", "xml"};
  const Execucao semTemplate = programa.Converte(argumentos);
  EXPECT_EQ(semTemplate.codigo, 2);
  EXPECT_EQ(semTemplate.erros,
            "Arquivo: " + (programa.Pasta() / "template_xml_outros.txt").string() + "\nN\u00e3o encontrado!\n");

  std::filesystem::copy_file(Fixture("template_xml_outros.txt"), programa.Pasta() / "template_xml_outros.txt");
  const Execucao execucao = programa.Converte(argumentos);
  EXPECT_EQ(execucao.codigo, 1) << execucao.erros;
  EXPECT_EQ(execucao.saida,
            "Convers\u00e3o Finalizada.\n\nTotal de registros...........: 4.\nQtdade de doctos gerados.....: 2.\n"
            "Qtdade de registros com ERRO.: 1.\nQtdade de registros IGNORADOS: 1.\n\nRegistros s\u00e3o ignorados "
            "por n\u00e3o ser poss\u00edvel identificar o campo N\u00famero do Documento.\n\n");
  const auto cnv = programa.Arquivos("cnv");
  ASSERT_EQ(cnv.size(), 2u);
  EXPECT_EQ(cnv[0].filename().string().substr(20), "_001.XML");
  EXPECT_EQ(LeArquivo(cnv[1]), LeArquivo(Fixture("esperado_125.XML")));
}

TEST(ConverterCli, FalhasParametrizacaoEUso) {
  ProgramaCli programa;
  SalvaComNome(TabelaDoCatalogo(), programa.Pasta(), "Simples", "Vazia");
  const std::string arquivo = Fixture("simples.txt").string();
  struct Caso {
    std::string nome;
    std::vector<std::string> argumentos;
    std::string errosComecam;
  };
  const std::vector<Caso> casos = {
      {"parametrizacao inexistente",
       {"--tipo", "simples", "--parametrizacao", "Outra", "--arquivo", arquivo},
       "Arquivo n\u00e3o encontrado.\n"},
      {"parametrizacao em branco",
       {"--tipo", "simples", "--parametrizacao", " ", "--arquivo", arquivo},
       "Nenhuma parametriza\u00e7\u00e3o selecionada!\n\nFavor selecionar"},
      {"problemas na parametrizacao",
       {"--tipo", "simples", "--parametrizacao", "Vazia", "--arquivo", arquivo},
       "Foram encontrados os seguintes problemas na parametriza\u00e7\u00e3o:\nCNPJ do Segurado - N\u00e3o "
       "informado coluna e tamanho nem padr\u00e3o.\n\nS\u00e9rie do Documento"},
      {"linha inicial negativa",
       {"--tipo", "simples", "--parametrizacao", "Teste", "--arquivo", arquivo, "--linha-inicial", "-1"},
       "\u00c9 necess\u00e1rio informar a partir de qual linha est\u00e3o os dados.\n"},
      {"arquivo inexistente",
       {"--tipo", "simples", "--parametrizacao", "Teste", "--arquivo", arquivo + ".nao"},
       "Erro ao processar o arquivo: \n\nArquivo n\u00e3o encontrado: "},
      {"separador ausente",
       {"--tipo", "separador", "--parametrizacao", "Teste", "--arquivo", Fixture("separador.txt").string()},
       "Erro ao processar o arquivo: \n\nSeparador n\u00e3o informado.\n"},
      {"tipo desconhecido", {"--tipo", "outro", "--parametrizacao", "Teste", "--arquivo", arquivo}, "--tipo: "},
      {"opcao sem valor", {"--tipo", "simples", "--arquivo"}, "--arquivo: falta o valor"},
      {"opcoes obrigatorias", {"--tipo", "simples"}, "--tipo, --parametrizacao e --arquivo"},
  };
  for (const Caso& caso : casos) {
    const Execucao execucao = programa.Converte(caso.argumentos);
    EXPECT_EQ(execucao.codigo, 2) << caso.nome;
    EXPECT_EQ(execucao.erros.rfind(caso.errosComecam, 0), 0u) << caso.nome << "\n" << execucao.erros;
    EXPECT_TRUE(execucao.saida.empty()) << caso.nome;
  }
  EXPECT_TRUE(programa.Arquivos("cnv").empty());
  EXPECT_EQ(programa.Arquivos("Log").size(), 1u);  // the window of the parametrization problems
}

TEST(ConverterCli, AvisosDeFormatoNoErroPadrao) {
  ProgramaCli programa;
  auto mapeamento = teste::MapeamentoFixo();
  mapeamento.push_back({"mvtmp_data_emissao", {{Coluna::Formato, "DMA|S|||N"}}});
  SalvaComNome(teste::TabelaCom(mapeamento), programa.Pasta(), "Simples", "Aviso");
  const Execucao execucao = programa.Converte(
      {"--tipo", "simples", "--parametrizacao", "Aviso", "--arquivo", Fixture("simples.txt").string(),
       "--linha-final", "2"});
  std::size_t avisos = 0;
  for (std::size_t p = execucao.erros.find("Erro ao aplicar formato: \n\n"); p != std::string::npos;
       p = execucao.erros.find("Erro ao aplicar formato: \n\n", p + 1)) {
    ++avisos;
  }
  EXPECT_EQ(avisos, 2u) << execucao.erros;
}

}  // namespace
}  // namespace trelmo
