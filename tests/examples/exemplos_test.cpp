// The examples of examples/ never rot: their saved parametrizations still load
// as the tables parametrizacoes_exemplo.h builds, and the real trelmo-cli,
// run on every example in a copy of examples/ as the program folder, writes
// byte for byte the standard-layout file, the XML documents, the summary and
// the error list kept in examples/esperado.
//
// With TRELMO_GRAVAR_ESPERADO=1 the conversion test writes examples/esperado
// from the current program instead of comparing (and reports itself skipped).

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "parametrization/arquivo_parametrizacao.h"
#include "parametrization/nomes_parametrizacao.h"
#include "parametrizacoes_exemplo.h"
#include "support/pasta_temporaria.h"

namespace trelmo {
namespace {

namespace fs = std::filesystem;

const fs::path kExemplos = TRELMO_EXEMPLOS;

std::string Aspas(const std::string& texto) {
  std::string resultado = "'";
  for (const char c : texto) resultado += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return resultado + "'";
}

void Grava(const fs::path& arquivo, const std::string& texto) {
  fs::create_directories(arquivo.parent_path());
  std::ofstream saida(arquivo, std::ios::binary | std::ios::trunc);
  saida << texto;
  ASSERT_TRUE(saida.good()) << arquivo;
}

bool Gravando() {
  const char* valor = std::getenv("TRELMO_GRAVAR_ESPERADO");
  return valor != nullptr && std::string(valor) == "1";
}

// A program folder holding a copy of examples/ (Layouts, the XML template and
// the input files).
class PastaExemplos {
 public:
  PastaExemplos() {
    fs::copy(kExemplos, Pasta(), fs::copy_options::recursive);
    fs::remove_all(Pasta() / "esperado");
  }
  const fs::path& Pasta() const { return pasta_.caminho(); }

 private:
  PastaTemporaria pasta_;
};

struct Execucao {
  int codigo = -1;
  std::string saida;
  std::string erros;
};

Execucao Converte(const fs::path& pasta, const std::vector<std::string>& argumentos) {
  std::string comando = "TRELMO_PASTA=" + Aspas(pasta.string()) + " " + Aspas(TRELMO_CLI) + " converter";
  for (const std::string& a : argumentos) comando += " " + Aspas(a);
  const fs::path saida = pasta / "saida.out";
  const fs::path erros = pasta / "erros.out";
  comando += " >" + Aspas(saida.string()) + " 2>" + Aspas(erros.string());
  const int estado = std::system(comando.c_str());
  Execucao execucao;
  execucao.codigo = WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
  execucao.saida = LeArquivo(saida);
  execucao.erros = LeArquivo(erros);
  fs::remove(saida);
  fs::remove(erros);
  return execucao;
}

std::vector<fs::path> Arquivos(const fs::path& pasta) {
  std::vector<fs::path> arquivos;
  if (!fs::exists(pasta)) return arquivos;
  for (const auto& e : fs::directory_iterator(pasta)) {
    if (e.is_regular_file()) arquivos.push_back(e.path());
  }
  std::sort(arquivos.begin(), arquivos.end());
  return arquivos;
}

// Every occurrence of `de` in `texto` replaced by `para`.
std::string Troca(std::string texto, const std::string& de, const std::string& para) {
  if (de.empty()) return texto;
  for (std::size_t i = texto.find(de); i != std::string::npos; i = texto.find(de, i + para.size())) {
    texto.replace(i, de.size(), para);
  }
  return texto;
}

TEST(Exemplos, ParametrizacoesGravadasSaoAsDoGerador) {
  const PastaExemplos programa;
  for (const auto& p : exemplos::Todas()) {
    const fs::path arquivo = programa.Pasta() / "Layouts" / p.pasta / "Exemplo.xml";
    ASSERT_TRUE(fs::is_regular_file(arquivo)) << arquivo;
    EXPECT_EQ(ArquivoDoNome(programa.Pasta(), p.tipo, "Exemplo"), arquivo);
    const TabelaParametrizacao carregada = CarregaTabela(arquivo);
    EXPECT_TRUE(carregada == p.tabela) << p.tipo << ": rode gera_parametrizacoes examples/ de novo";
  }
}

struct Caso {
  std::string nome;  // the folder in examples/esperado
  std::string tipo;
  std::string arquivo;
  std::vector<std::string> extras;
};

const std::vector<Caso> kCasos = {
    {"simples", "simples", "simples.txt", {}},
    {"header_detalhe", "header-detalhe", "header_detalhe.txt", {}},
    {"planilha", "planilha", "planilha.xlsx", {"--linha-inicial", "2"}},
    {"separador", "separador", "separador.csv", {"--separador", ";", "--linha-inicial", "2"}},
};

TEST(Exemplos, ConversoesIguaisAoEsperado) {
  std::vector<std::string> gravados;
  for (const Caso& caso : kCasos) {
    for (const std::string saida : {"layout", "xml"}) {
      SCOPED_TRACE(caso.nome + " " + saida);
      const PastaExemplos programa;
      std::vector<std::string> argumentos = {"--tipo",    caso.tipo, "--parametrizacao", "Exemplo",
                                             "--arquivo", (programa.Pasta() / caso.arquivo).string(),
                                             "--saida",   saida,     "--gravar-com-erros"};
      argumentos.insert(argumentos.end(), caso.extras.begin(), caso.extras.end());
      const Execucao execucao = Converte(programa.Pasta(), argumentos);
      // Every example holds one record with an error: converted with problems.
      EXPECT_EQ(execucao.codigo, 1) << execucao.saida << execucao.erros;

      const std::vector<fs::path> cnv = Arquivos(programa.Pasta() / "cnv");
      ASSERT_FALSE(cnv.empty()) << execucao.saida << execucao.erros;
      if (saida == "layout") {
        ASSERT_EQ(cnv.size(), 1u);
      }
      // The files carry the date and time in their names: fixed names here,
      // and the same replacement in what the program printed.
      std::string resumo = Troca(execucao.saida, programa.Pasta().string(), "<PASTA>");
      std::string erros = Troca(execucao.erros, programa.Pasta().string(), "<PASTA>");
      std::vector<std::pair<std::string, std::string>> arquivos;  // fixed name, contents
      for (std::size_t i = 0; i < cnv.size(); ++i) {
        const std::string fixo = saida == "layout" ? "layout.txt" : "documento_" + std::to_string(i + 1) + ".XML";
        resumo = Troca(resumo, cnv[i].filename().string(), fixo);
        erros = Troca(erros, cnv[i].filename().string(), fixo);
        arquivos.emplace_back(fixo, LeArquivo(cnv[i]));
      }
      for (const fs::path& log : Arquivos(programa.Pasta() / "Log")) {
        resumo = Troca(resumo, log.filename().string(), "<LOG>");
        erros = Troca(erros, log.filename().string(), "<LOG>");
      }
      arquivos.emplace_back("resumo.txt", resumo);
      arquivos.emplace_back("erros.txt", erros);

      const fs::path esperado = kExemplos / "esperado" / caso.nome / saida;
      if (Gravando()) {
        fs::remove_all(esperado);
        for (const auto& [nome, texto] : arquivos) Grava(esperado / nome, texto);
        gravados.push_back(esperado.string());
        continue;
      }
      std::vector<std::string> nomesEsperados;
      for (const fs::path& e : Arquivos(esperado)) nomesEsperados.push_back(e.filename().string());
      std::vector<std::string> nomesObtidos;
      for (const auto& a : arquivos) nomesObtidos.push_back(a.first);
      std::sort(nomesObtidos.begin(), nomesObtidos.end());
      EXPECT_EQ(nomesObtidos, nomesEsperados);
      for (const auto& [nome, texto] : arquivos) {
        EXPECT_EQ(texto, LeArquivo(esperado / nome)) << (esperado / nome);
      }
    }
  }
  if (Gravando()) GTEST_SKIP() << "examples/esperado gravado (" << gravados.size() << " pastas)";
}

}  // namespace
}  // namespace trelmo
