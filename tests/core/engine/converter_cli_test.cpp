// trelmo-cli converter end to end: the real binary on the engine fixtures,
// in a fresh program folder per case, compared with golden files.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "core/engine/tabela_teste.h"
#include "parametrization/catalogo.h"
#include "parametrization/nomes_parametrizacao.h"
#include "shell/versao.h"
#include "text/windows1252.h"
#include "support/pasta_temporaria.h"

namespace trelmo {
namespace {

// Same resolution as the engine tests: TRELMO_FIXTURES when set, else the relative tests/fixtures,
// then the engine subfolder.
std::filesystem::path Fixture(const std::string& nome) {
  const char* pasta = std::getenv("TRELMO_FIXTURES");
  return std::filesystem::path(pasta != nullptr ? pasta : "tests/fixtures") / "engine" / nome;
}

struct Execucao {
  // Stays at -1 when the shell did not exit normally, for example when it was killed by a signal;
  // saida and erros hold the captured stdout and stderr.
  int codigo = -1;
  std::string saida;
  std::string erros;
};

// Quotes a word for the POSIX shell: each ' closes the quote, adds an escaped quote and reopens,
// so it's becomes 'it'\''s'. Any path with spaces, such as "uma pasta", then stays a single
// argument.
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
    // Saves one parametrization named Teste in each kind's folder; the spreadsheet and
    // separated-text kinds share the column mapping.
    SalvaComNome(teste::TabelaCom(teste::MapeamentoFixo()), Pasta(), "Simples", "Teste");
    SalvaComNome(teste::TabelaCom(teste::MapeamentoHeaderDetalhe()), Pasta(), "Header/Detalhe", "Teste");
    SalvaComNome(teste::TabelaCom(teste::MapeamentoColunas()), Pasta(), "Planilha Excel", "Teste");
    SalvaComNome(teste::TabelaCom(teste::MapeamentoColunas()), Pasta(), "Texto com separador", "Teste");
  }

  const std::filesystem::path& Pasta() const { return pasta_.caminho(); }

  // Takes the arguments by value, so inserting the subcommand does not change the caller's vector.
  Execucao Converte(std::vector<std::string> argumentos, const std::string& antes = "") const {
    argumentos.insert(argumentos.begin(), "converter");
    return Executa(argumentos, antes);
  }

  // trelmo-cli with `argumentos`; `antes` is shell text run first (a umask).
  Execucao Executa(const std::vector<std::string>& argumentos, const std::string& antes = "") const {
    // The TRELMO_PASTA assignment applies only to this command, and TRELMO_CLI is the binary's
    // path given at build time; antes comes first, so a "umask 027; " prefix affects the binary's
    // file creation.
    std::string comando = antes + "TRELMO_PASTA=" + Aspas(Pasta().string()) + " " + Aspas(TRELMO_CLI);
    for (const std::string& a : argumentos) comando += " " + Aspas(a);
    const auto saida = Pasta() / "saida.out";
    const auto erros = Pasta() / "erros.out";
    // stdout and stderr go to files in the program folder rather than into cnv or Log, so the
    // Arquivos counts of those subfolders are not affected.
    comando += " >" + Aspas(saida.string()) + " 2>" + Aspas(erros.string());
    Execucao execucao;
    const int estado = std::system(comando.c_str());
    // std::system returns a wait status; WIFEXITED and WEXITSTATUS extract the program's exit code
    // from it.
    execucao.codigo = WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
    execucao.saida = LeArquivo(saida);
    execucao.erros = LeArquivo(erros);
    // The capture files are removed after reading, so the next run in the same folder starts
    // without them.
    std::filesystem::remove(saida);
    std::filesystem::remove(erros);
    return execucao;
  }

  std::vector<std::filesystem::path> Arquivos(const std::string& subpasta) const {
    std::vector<std::filesystem::path> arquivos;
    // A subfolder the binary never created counts as empty rather than making directory_iterator
    // throw.
    if (!std::filesystem::exists(Pasta() / subpasta)) return arquivos;
    for (const auto& e : std::filesystem::directory_iterator(Pasta() / subpasta)) arquivos.push_back(e.path());
    std::sort(arquivos.begin(), arquivos.end());
    return arquivos;
  }

 private:
  PastaTemporaria pasta_;
};

struct CasoTipo {
  // tipo is the kind name the command line accepts, not the folder name used when saving the
  // parametrizations.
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
    // Exit code 1 because one record has an error, even though --gravar-com-erros writes the file.
    EXPECT_EQ(execucao.codigo, 1) << caso.arquivo << execucao.erros;
    const auto cnv = programa.Arquivos("cnv");
    ASSERT_EQ(cnv.size(), 1u) << caso.arquivo;
    EXPECT_EQ(LeArquivo(cnv[0]), esperado) << caso.arquivo;
    // A prefix check on stdout; totals use the comma decimal and dot thousands form, so 1334.46
    // prints as 1.334,46.
    EXPECT_EQ(execucao.saida.rfind("Convers\u00e3o realizada com SUCESSO.\n\nValor total da IS............: "
                                   "1.334,46.\nQtdade de doctos gerados.....: 2.\n"
                                   "Qtdade de registros IGNORADOS: 1.\n",
                                   0),
              0u)
        << caso.arquivo << execucao.saida;
    // The written file's name is printed on a line of its own.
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

TEST(ConverterCli, ArquivoVazioOuAusente) {
  // An empty file is refused before converting, whatever the kind and the
  // lines asked for; a missing one fails as the window's run fails.
  const std::vector<std::vector<std::string>> tipos = {
      {"--tipo", "simples", "--parametrizacao", "Teste"},
      {"--tipo", "simples", "--parametrizacao", "Teste", "--linha-final", "5"},
      {"--tipo", "separador", "--separador", ";", "--parametrizacao", "Teste"},
      {"--tipo", "header-detalhe", "--parametrizacao", "Teste"},
      {"--tipo", "planilha", "--parametrizacao", "Teste"},
  };
  for (const std::vector<std::string>& tipo : tipos) {
    ProgramaCli programa;
    const auto vazio = programa.Pasta() / "vazio.txt";
    // Opening and closing the stream creates a file of zero bytes.
    std::ofstream(vazio, std::ios::binary).close();
    std::vector<std::string> argumentos = tipo;
    argumentos.insert(argumentos.end(), {"--arquivo", vazio.string()});
    const Execucao semLinhas = programa.Converte(argumentos);
    EXPECT_EQ(semLinhas.codigo, 2) << tipo[1];
    EXPECT_EQ(semLinhas.erros, "O arquivo \"" + vazio.string() + "\" est\u00e1 vazio.\n") << tipo[1];
    EXPECT_TRUE(semLinhas.saida.empty());

    // Only the plain and separated kinds also get a missing file; the other kinds move on to the
    // next entry here.
    if (tipo[1] != "simples" && tipo[1] != "separador") continue;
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
  // Without the template the run exits with code 2 before converting, naming the full path the
  // binary looked for.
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
  // "Trelmo_" plus the six date digits, the underscore and six time digits make 20 characters, so
  // what remains is the sequence suffix.
  EXPECT_EQ(cnv[0].filename().string().substr(20), "_001.XML");
  // Sorted, the second file is the document for record 125, compared with its golden copy.
  EXPECT_EQ(LeArquivo(cnv[1]), LeArquivo(Fixture("esperado_125.XML")));
}

TEST(ConverterCli, FalhasParametrizacaoEUso) {
  ProgramaCli programa;
  // Vazia exists only under the plain kind's folder, so asking for it with the separated kind must
  // report that it was not found.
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
       "Parametriza\u00e7\u00e3o 'Outra' n\u00e3o encontrada em " + PastaDoTipo(programa.Pasta(), "Simples").string() +
           ".\n"},
      {"parametrizacao de outro tipo",
       {"--tipo", "separador", "--separador", ";", "--parametrizacao", "Vazia", "--arquivo", arquivo},
       "Parametriza\u00e7\u00e3o 'Vazia' n\u00e3o encontrada em " +
           PastaDoTipo(programa.Pasta(), "Texto com separador").string() + ".\n"},
      {"parametrizacao em branco",
       {"--tipo", "simples", "--parametrizacao", " ", "--arquivo", arquivo},
       "Nenhuma parametriza\u00e7\u00e3o selecionada!\n\nFavor selecionar"},
      {"problemas na parametrizacao",
       {"--tipo", "simples", "--parametrizacao", "Vazia", "--arquivo", arquivo},
       "Foram encontrados os seguintes problemas na parametriza\u00e7\u00e3o:\nCNPJ do Segurado - N\u00e3o "
       "informado coluna e tamanho nem padr\u00e3o.\n\nS\u00e9rie do Documento"},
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
    // Every failure, whether of use, parametrization or input, exits with code 2 and leaves stdout
    // empty.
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
  // The command-line text shows the warning's line breaks as \n\n.
  for (std::size_t p = execucao.erros.find("Erro ao aplicar formato: \n\n"); p != std::string::npos;
       p = execucao.erros.find("Erro ao aplicar formato: \n\n", p + 1)) {
    ++avisos;
  }
  EXPECT_EQ(avisos, 2u) << execucao.erros;
}

TEST(ConverterCli, OpcoesDeLinhaForaDaFaixaSaoRecusadasPeloNome) {
  ProgramaCli programa;
  const std::string arquivo = Fixture("simples.txt").string();
  struct Caso {
    std::string opcao;
    std::string valor;
  };
  const std::vector<Caso> casos = {
      {"--linha-inicial", "-1"},          {"--linha-final", "-1"},
      {"--linha-inicial", "2147483648"},  {"--linha-final", "99999999999999999999999"},
      {"--linha-inicial", "abc"},         {"--linha-final", "3x"},
      {"--linha-final", ""},              {"--linha-inicial", "+1"},
  };
  for (const Caso& caso : casos) {
    const Execucao execucao = programa.Converte(
        {"--tipo", "simples", "--parametrizacao", "Teste", "--arquivo", arquivo, caso.opcao, caso.valor});
    EXPECT_EQ(execucao.codigo, 2) << caso.opcao << " " << caso.valor;
    EXPECT_EQ(execucao.erros.rfind(caso.opcao + ": informe um n\u00famero inteiro de 0 a 2147483647 (recebido: \"" +
                                       caso.valor + "\").\n",
                                   0),
              0u)
        << execucao.erros;
    EXPECT_TRUE(execucao.saida.empty());
  }
  // The largest accepted value is a valid end line.
  const Execucao maior = programa.Converte({"--tipo", "simples", "--parametrizacao", "Teste", "--arquivo", arquivo,
                                            "--linha-final", "2147483647", "--gravar-com-erros"});
  // 2147483647 is accepted; exit code 1 comes only from the record in error, and
  // --gravar-com-erros still writes the file.
  EXPECT_EQ(maior.codigo, 1) << maior.erros;
  EXPECT_EQ(programa.Arquivos("cnv").size(), 1u);
}

TEST(ConverterCli, EntradaQueNaoEArquivoComumERecusadaDeImediato) {
  ProgramaCli programa;
  const auto pasta = programa.Pasta() / "uma pasta";
  std::filesystem::create_directories(pasta);
  const auto fifo = programa.Pasta() / "fila";
  // Mode 0600 gives the FIFO to the owner only; if mkfifo fails the test stops here.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  struct Caso {
    std::filesystem::path caminho;
    std::string natureza;
  };
  // Reading the FIFO would wait for a writer forever: it must not be opened.
  const std::vector<Caso> casos = {
      {pasta, "uma pasta"},
      {fifo, "um pipe (FIFO)"},
      {"/dev/null", "um dispositivo"},
  };
  for (const std::string tipo : {"simples", "planilha", "header-detalhe"}) {
    for (const Caso& caso : casos) {
      const Execucao execucao = programa.Converte(
          {"--tipo", tipo, "--parametrizacao", "Teste", "--arquivo", caso.caminho.string()});
      EXPECT_EQ(execucao.codigo, 2) << caso.caminho;
      EXPECT_EQ(execucao.erros, "O arquivo \"" + caso.caminho.string() + "\" n\u00e3o \u00e9 um arquivo comum: \u00e9 " +
                                    caso.natureza + ".\n");
      EXPECT_TRUE(execucao.saida.empty());
    }
  }
  EXPECT_TRUE(programa.Arquivos("cnv").empty());
}

// Occurrences of `trecho` in `texto`.
std::size_t Conta(const std::string& texto, const std::string& trecho) {
  std::size_t quantos = 0;
  // The search resumes one character after each match, so overlapping occurrences are counted too.
  for (auto p = texto.find(trecho); p != std::string::npos; p = texto.find(trecho, p + 1)) ++quantos;
  return quantos;
}

TEST(ConverterCli, NoTerminalOsErrosDosPrimeiros100RegistrosEOLogComTodos) {
  struct Caso {
    int registros;
    std::size_t mostrados;
    bool avisoDeCorte;
  };
  const std::vector<Caso> casos = {{1, 1, false}, {100, 100, false}, {101, 100, true}, {250, 100, true}};
  const std::string problema = "Destino - Valor fora da faixa aceita. (XX) / (XX).";
  for (const Caso& caso : casos) {
    ProgramaCli programa;
    const auto entrada = programa.Pasta() / "erros.txt";
    {
      std::ofstream arquivo(entrada, std::ios::binary);
      for (int i = 0; i < caso.registros; ++i) {
        char numero[16];
        // Zero-pads the record number to six digits, so 1 becomes 000001; the buffer of 16 holds
        // any int with room to spare.
        std::snprintf(numero, sizeof numero, "%06d", i + 1);
        // Every generated line has XX as its destination, so each record yields the same error
        // text.
        arquivo << "12345678000199001" << numero << "21111/01/2021SPXX000000010,001ABC123411\r\n";
      }
    }
    const Execucao execucao = programa.Converte(
        {"--tipo", "simples", "--parametrizacao", "Teste", "--arquivo", entrada.string()});
    EXPECT_EQ(execucao.codigo, 1) << caso.registros;
    EXPECT_EQ(Conta(execucao.erros, problema), caso.mostrados) << caso.registros;
    // The note about the cut appears only above 100 records; exactly 100 shows all of them without
    // it.
    EXPECT_EQ(Conta(execucao.erros, "a lista completa est\u00e1 no arquivo de log"), caso.avisoDeCorte ? 1u : 0u);
    if (caso.avisoDeCorte) {
      EXPECT_NE(execucao.erros.find("(Mostrados os erros dos primeiros 100 de " + std::to_string(caso.registros) +
                                    " registros; a lista completa est\u00e1 no arquivo de log.)\n"),
                std::string::npos)
          << execucao.erros.substr(execucao.erros.size() - 400);
    }
    EXPECT_NE(execucao.erros.find("\nTotal de Erros: " + std::to_string(caso.registros) + "\n"), std::string::npos);
    const auto logs = programa.Arquivos("Log");
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_NE(execucao.erros.find("Arquivo de log salvo em : " + logs[0].string() + "\n"), std::string::npos);
    // The log lists every record's error, while the terminal stops after the first 100 records.
    EXPECT_EQ(Conta(LeArquivo(logs[0]), problema), static_cast<std::size_t>(caso.registros));
  }
}

TEST(ConverterCli, ArquivoGeradoTemAsPermissoesDeUmArquivoDoUsuario) {
  struct Caso {
    std::string umask;
    std::filesystem::perms esperadas;
  };
  using std::filesystem::perms;
  const std::vector<Caso> casos = {
      {"022", perms::owner_read | perms::owner_write | perms::group_read | perms::others_read},
      {"027", perms::owner_read | perms::owner_write | perms::group_read},
      {"002", perms::owner_read | perms::owner_write | perms::group_read | perms::group_write | perms::others_read},
      {"077", perms::owner_read | perms::owner_write},
  };
  for (const Caso& caso : casos) {
    ProgramaCli programa;
    const Execucao execucao =
        programa.Converte({"--tipo", "simples", "--parametrizacao", "Teste", "--arquivo",
                           Fixture("simples.txt").string(), "--linha-final", "1"},
                          "umask " + caso.umask + "; ");
    EXPECT_EQ(execucao.codigo, 0) << execucao.erros;
    const auto cnv = programa.Arquivos("cnv");
    ASSERT_EQ(cnv.size(), 1u) << caso.umask;
    EXPECT_EQ(std::filesystem::status(cnv[0]).permissions(), caso.esperadas) << "umask " << caso.umask;
  }
}

TEST(Cli, AjudaEmCadaComando) {
  ProgramaCli programa;
  struct Caso {
    std::vector<std::string> argumentos;
    std::string trecho;  // a line of the usage shown
  };
  const std::vector<Caso> casos = {
      {{}, "  campos      lista os 51 campos"},
      {{"help"}, "  converter --tipo simples"},
      {{"ajuda"}, "  planilha ARQUIVO\n"},
      {{"--help"}, "  versao      mostra a vers\u00e3o"},
      {{"-h"}, "Pasta do programa (Layouts, cnv, Log): " + programa.Pasta().string() + "\n"},
      {{"converter", "--help"}, "  --linha-final N"},
      {{"converter", "--tipo", "simples", "-h"}, "  --gravar-com-erros  grava"},
      {{"help", "converter"}, "C\u00f3digo de sa\u00edda: 0 tudo convertido"},
      {{"planilha", "--help"}, "  planilha ARQUIVO\n"},
      {{"help", "planilha"}, "  planilha ARQUIVO\n"},
      {{"campos", "--help"}, "  campos      lista os 51 campos"},
      {{"versao", "--help"}, "  versao      mostra a vers\u00e3o"},
      {{"help", "help"}, "  ajuda [COMANDO]"},
  };
  for (const Caso& caso : casos) {
    const Execucao execucao = programa.Executa(caso.argumentos);
    std::string nome;
    for (const std::string& a : caso.argumentos) nome += a + " ";
    EXPECT_EQ(execucao.codigo, 0) << nome;
    // rfind without a position searches the whole output, so this checks only that the usage
    // header appears somewhere in stdout.
    EXPECT_EQ(execucao.saida.rfind("Uso: trelmo-cli COMANDO [OPCOES]\n") == std::string::npos, false) << nome;
    EXPECT_NE(execucao.saida.find(caso.trecho), std::string::npos) << nome << "\n" << execucao.saida;
    EXPECT_TRUE(execucao.erros.empty()) << nome << execucao.erros;
  }
  // Help never converts, so cnv stays empty.
  EXPECT_TRUE(programa.Arquivos("cnv").empty());
}

TEST(Cli, UsoErradoVaiParaOErroPadraoComCodigo2) {
  ProgramaCli programa;
  const std::vector<std::pair<std::vector<std::string>, std::string>> casos = {
      {{"desconhecido"}, "Comando desconhecido: desconhecido\n"},
      {{"help", "desconhecido"}, "Comando desconhecido: desconhecido\n"},
      {{"planilha"}, "Uso: trelmo-cli COMANDO [OPCOES]\n  planilha ARQUIVO\n"},
      {{"campos", "demais"}, "Uso: trelmo-cli COMANDO [OPCOES]\n  campos "},
  };
  for (const auto& [argumentos, inicio] : casos) {
    const Execucao execucao = programa.Executa(argumentos);
    EXPECT_EQ(execucao.codigo, 2) << argumentos[0];
    EXPECT_EQ(execucao.erros.rfind(inicio, 0), 0u) << execucao.erros;
    EXPECT_TRUE(execucao.saida.empty());
  }
}

TEST(Cli, Versao) {
  ProgramaCli programa;
  // The version is converted from Windows-1252 to UTF-8 before comparing; the size check stops an
  // empty version from making the three comparisons pass trivially.
  const std::string esperada = Utf8DeCp1252(PegaVersao()) + "\n";
  ASSERT_GT(esperada.size(), 1u);
  for (const std::string forma : {"versao", "--version", "-V"}) {
    const Execucao execucao = programa.Executa({forma});
    EXPECT_EQ(execucao.codigo, 0) << forma;
    EXPECT_EQ(execucao.saida, esperada) << forma;
    EXPECT_TRUE(execucao.erros.empty());
  }
}

// Splits at `separador`, keeping empty pieces.
std::vector<std::string> Separa(const std::string& texto, char separador) {
  // Starts with one empty piece, so empty text gives one empty piece and a trailing separator adds
  // a final empty piece.
  std::vector<std::string> partes(1);
  for (const char c : texto) {
    if (c == separador) {
      partes.emplace_back();
    } else {
      partes.back() += c;
    }
  }
  return partes;
}

TEST(Cli, CamposListaOs51CamposNaOrdemDoCatalogo) {
  ProgramaCli programa;
  const Execucao execucao = programa.Executa({"campos"});
  EXPECT_EQ(execucao.codigo, 0);
  EXPECT_TRUE(execucao.erros.empty());
  std::vector<std::string> linhas = Separa(execucao.saida, '\n');
  // Output ending in a newline leaves a final empty piece, which is checked and then dropped.
  ASSERT_EQ(linhas.back(), "");
  linhas.pop_back();
  // One header row plus one row per catalogue field.
  ASSERT_EQ(linhas.size(), 1 + kQuantidadeCampos);
  EXPECT_EQ(linhas[0],
            "ORDEM\tCAMPO\tDESCRI\u00c7\u00c3O\tTIPO\tTAMANHO\tOBRIGAT\u00d3RIO\tVALORES ACEITOS");
  for (std::size_t i = 0; i < kQuantidadeCampos; ++i) {
    const std::vector<std::string> colunas = Separa(linhas[i + 1], '\t');
    ASSERT_EQ(colunas.size(), 7u) << linhas[i + 1];
    EXPECT_EQ(colunas[0], std::to_string(i + 1));
    EXPECT_EQ(colunas[1], Catalogo()[i].campo);
    EXPECT_TRUE(colunas[5] == "sim" || colunas[5] == "n\u00e3o") << linhas[i + 1];
  }
  // Rows of each shape: sized text with a list, whole numbers, decimals,
  // dates, optional fields with yes/no lists.
  const std::vector<std::string> esperadas = {
      "1\tmvtmp_codcliente\tCNPJ do Segurado\tInteiro\t\tsim\t",
      "2\tmvtmp_serie\tS\u00e9rie do Documento\tTexto\t5\tsim\t",
      "4\tmvtmp_ramo\tRamo\tTexto\t2\tsim\t21-TN / 27-MULTI-MODAL / 32-RCTRC/VI / 38-RCTFC / 52-RCT/AC / "
      "54-RC/TRC / 55-RCF/DC / 56-RC/AC / 58-INTER-MODAL / 95-RCT-AMB / 96-TR-AMB",
      "5\tmvtmp_tipo_doc\tTipo do Documento\tTexto\t1\tsim\t1-Manifesto / 2-Conhecimento / 3-NF / "
      "4-Ordem Carga / 5-Outros",
  };
  for (const std::string& esperada : esperadas) {
    // stoul reads the leading ordinal and stops at the tab, and since row 0 is the header that
    // ordinal is also the row index.
    const std::size_t ordem = std::stoul(esperada);
    EXPECT_EQ(linhas[ordem], esperada);
  }
  // Row 9 is a decimal field with size "15,2", row 6 a date with an empty size, and row 15 an
  // optional date.
  const std::vector<std::string> valor = Separa(linhas[9], '\t');
  EXPECT_EQ(valor[3], "Decimal");
  EXPECT_EQ(valor[4], "15,2");
  const std::vector<std::string> data = Separa(linhas[6], '\t');
  EXPECT_EQ(data[3], "Data");
  EXPECT_EQ(data[4], "");
  const std::vector<std::string> opcional = Separa(linhas[15], '\t');
  EXPECT_EQ(opcional[3], "Data");
  EXPECT_EQ(opcional[5], "n\u00e3o");
}

}  // namespace
}  // namespace trelmo
