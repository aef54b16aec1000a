/*
 * Checks that LeitorLinhas, ContaLinhas, SeparaLinhas and MedeLinhas all follow one line rule. CR
 * LF, LF and CR each end a line, LF then CR counts as two breaks, a final break adds no line, and
 * bytes and blanks are kept as they are. Further tests cover CR LF split across the reader's 1 MiB
 * fills and UltimaEmBranco::Ignora dropping only a blank last line. NoFim, a missing file, and
 * MedeLinhas matching the reader's count and last-line blankness are also covered.
 */
#include "engine/linhas_texto.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "support/pasta_temporaria.h"
#include "text/texto.h"

namespace trelmo {
namespace {

// Reads through the string_view overload and checks that Numero counts the lines handed out so
// far, starting at 1.
std::vector<std::string> LeTodas(const std::filesystem::path& arquivo,
                                 UltimaEmBranco ultima = UltimaEmBranco::Le) {
  LeitorLinhas leitor(arquivo, ultima);
  std::vector<std::string> linhas;
  std::string_view linha;
  while (leitor.Proxima(linha)) {
    linhas.emplace_back(linha);
    EXPECT_EQ(leitor.Numero(), static_cast<long long>(linhas.size()));
  }
  return linhas;
}

struct Caso {
  std::string nome;
  std::string conteudo;
  std::vector<std::string> linhas;
};

const std::vector<Caso> kCasos = {
    {"vazio", "", {}},
    {"uma linha sem quebra", "abc", {"abc"}},
    {"quebra final nao conta", "abc\r\n", {"abc"}},
    {"linha vazia antes da quebra final conta", "a\r\n\r\n", {"a", ""}},
    {"so uma quebra", "\r\n", {""}},
    {"LF sozinho", "a\nb\n", {"a", "b"}},
    {"CR sozinho", "a\rb\r", {"a", "b"}},
    {"LF CR sao duas quebras", "a\n\rb", {"a", "", "b"}},
    {"mistura", "a\r\nb\nc\rd", {"a", "b", "c", "d"}},
    {"bytes altos e brancos preservados", " \xE7\xE3o \t", {" \xE7\xE3o \t"}},
};

TEST(LinhasTexto, ArquivoELinhasEmMemoriaSeguemAMesmaRegra) {
  PastaTemporaria pasta;
  for (const Caso& caso : kCasos) {
    const auto arquivo = pasta.caminho() / "e.txt";
    std::ofstream(arquivo, std::ios::binary) << caso.conteudo;
    EXPECT_EQ(LeTodas(arquivo), caso.linhas) << caso.nome;
    EXPECT_EQ(ContaLinhas(arquivo), static_cast<long long>(caso.linhas.size())) << caso.nome;
    EXPECT_EQ(SeparaLinhas(caso.conteudo), caso.linhas) << caso.nome;
  }
}

TEST(LinhasTexto, CrLfPartidoEntreDuasLeiturasEhUmaQuebra) {
  PastaTemporaria pasta;
  const auto arquivo = pasta.caminho() / "e.txt";
  // The reader fills 1 MiB at a time: the CR is the last byte of the first fill.
  for (const std::size_t tamanho : {std::size_t{1 << 20} - 1, std::size_t{1 << 20}, std::size_t{3 << 20}}) {
    const std::string longa(tamanho, 'x');
    std::ofstream(arquivo, std::ios::binary | std::ios::trunc) << longa << "\r\nfim\r";
    const auto linhas = LeTodas(arquivo);
    ASSERT_EQ(linhas.size(), 2u) << tamanho;
    EXPECT_EQ(linhas[0], longa);
    EXPECT_EQ(linhas[1], "fim");
  }
}

TEST(LinhasTexto, SoAUltimaLinhaEmBrancoPodeSerIgnorada) {
  // Blank lines across the reader's 1 MiB fills: the one before another
  // line is handed out whole, the last one is not handed out.
  PastaTemporaria pasta;
  const auto arquivo = pasta.caminho() / "e.txt";
  const std::string longa((1 << 20) - 5, 'x');
  const std::string branca(12, ' ');
  struct Caso {
    std::string conteudo;
    std::vector<std::string> linhas;
  };
  // A blank line followed by another line is kept. A blank last line is dropped whether or not a
  // break follows it. " \t" alone gives no lines, and empty lines before "b" stay because they are
  // not last.
  const std::vector<Caso> casos = {
      {longa + "\r\n" + branca + "\r\nfim", {longa, branca, "fim"}},
      {longa + "\r\n" + branca + "\r\n", {longa}},
      {longa + "\r\n" + branca, {longa}},
      {"a\r\n\r\n", {"a"}},
      {" \t", {}},
      {"\r\n\r\nb", {"", "", "b"}},
  };
  for (std::size_t i = 0; i < casos.size(); ++i) {
    std::ofstream(arquivo, std::ios::binary | std::ios::trunc) << casos[i].conteudo;
    EXPECT_EQ(LeTodas(arquivo, UltimaEmBranco::Ignora), casos[i].linhas) << "caso " << i;
  }
}

TEST(LinhasTexto, NoFimDizSeHaOutraLinha) {
  PastaTemporaria pasta;
  const auto arquivo = pasta.caminho() / "e.txt";
  std::ofstream(arquivo, std::ios::binary) << "a\r\nb\r\n";
  LeitorLinhas leitor(arquivo);
  std::string linha;
  ASSERT_TRUE(leitor.Proxima(linha));
  // NoFim is false while "b" remains and true after it, since the final CR LF adds no line.
  EXPECT_FALSE(leitor.NoFim());
  ASSERT_TRUE(leitor.Proxima(linha));
  EXPECT_TRUE(leitor.NoFim());
  EXPECT_FALSE(leitor.Proxima(linha));
}

TEST(LinhasTexto, ArquivoInexistente) {
  PastaTemporaria pasta;
  EXPECT_THROW(LeitorLinhas(pasta.caminho() / "nao.txt"), std::runtime_error);
  EXPECT_THROW(MedeLinhas(pasta.caminho() / "nao.txt"), std::runtime_error);
}

TEST(MedeLinhas, ContaEVeAUltimaComoOLeitor) {
  // Random files of breaks, blanks and text, measured with reads so short
  // that CR LF falls across them, and with long last lines: the count and
  // the last line's blankness are those of the lines the reader hands out.
  PastaTemporaria pasta;
  const auto arquivo = pasta.caminho() / "e.txt";
  // The NUL is appended on its own because building a std::string from a char pointer would stop
  // at it.
  const std::string alfabeto = std::string("\r\n \ta\xE9") + '\0';
  std::mt19937 sorteio(12);
  for (int i = 0; i < 1500; ++i) {
    std::string conteudo;
    const std::size_t tamanho = sorteio() % 40;
    for (std::size_t k = 0; k < tamanho; ++k) conteudo += alfabeto[sorteio() % alfabeto.size()];
    // Every 100th case adds a run of about 10000 bytes, of spaces on every 200th case, so a long
    // last line may be blank.
    if (i % 100 == 0) conteudo += std::string(10000 + sorteio() % 3, i % 200 == 0 ? ' ' : 'x');
    // Every third case ends with a break: CR LF when the case number is even, a lone CR when it is
    // odd.
    if (i % 3 == 0) conteudo += i % 2 == 0 ? "\r\n" : "\r";
    std::ofstream(arquivo, std::ios::binary | std::ios::trunc) << conteudo;
    const std::vector<std::string> linhas = LeTodas(arquivo);
    const bool ultimaEmBranco = !linhas.empty() && EstaEmBranco(linhas.back());
    std::vector<std::string> semUltima = linhas;
    if (ultimaEmBranco) semUltima.pop_back();
    // Ignora must drop exactly the last line and only when EstaEmBranco holds for it.
    ASSERT_EQ(LeTodas(arquivo, UltimaEmBranco::Ignora), semUltima) << i;
    // Reads of 1 to 3 bytes make CR LF straddle a read border. MedeLinhas must still count the
    // lines the reader hands out and see whether the last one is blank.
    for (const std::size_t leitura : {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{1} << 20}) {
      const MedidaLinhas medida = MedeLinhas(arquivo, leitura);
      ASSERT_EQ(medida.linhas, static_cast<long long>(linhas.size())) << i << " " << leitura;
      ASSERT_EQ(medida.ultimaEmBranco, ultimaEmBranco) << i << " " << leitura;
    }
  }
}

}  // namespace
}  // namespace trelmo
