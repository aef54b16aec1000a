/*
 * Checks that IndiceLinhas numbers and returns a file's lines exactly as LeitorLinhas hands them
 * out, for every mix of CR, LF and CR LF. Read sizes go down to one byte so that breaks fall on
 * read borders, and the visitor called while the index is built must see the same lines. Further
 * tests cover slices clipped to the file, a file that shrank after indexing and then healed, a
 * missing file failing with the reader's message, progress notices, interruption and the position
 * tip text.
 */
#include "input/indice_linhas.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "engine/linhas_texto.h"
#include "support/pasta_temporaria.h"

namespace trelmo {
namespace {

// Always writes e.txt in binary and truncating, so breaks reach the disk byte for byte and each
// rewrite replaces the earlier content.
std::filesystem::path Grava(const PastaTemporaria& pasta, const std::string& conteudo) {
  const auto arquivo = pasta.caminho() / "e.txt";
  std::ofstream(arquivo, std::ios::binary | std::ios::trunc) << conteudo;
  return arquivo;
}

// The lines of the conversion's reader, which the index must number alike.
std::vector<std::string> LinhasDoLeitor(const std::filesystem::path& arquivo) {
  // UltimaEmBranco::Le keeps a blank last line, matching the "ultima linha em branco fica" case
  // the index must also keep.
  LeitorLinhas leitor(arquivo, UltimaEmBranco::Le);
  std::vector<std::string> linhas;
  for (std::string linha; leitor.Proxima(linha);) linhas.push_back(linha);
  return linhas;
}

struct Caso {
  std::string nome;
  std::string conteudo;
};

std::vector<Caso> Casos() {
  std::vector<Caso> casos = {
      {"vazio", ""},
      {"uma linha sem quebra", "abc"},
      {"LF", "a\nbb\nccc"},
      {"CR LF", "a\r\nbb\r\nccc\r\n"},
      {"CR sozinho", "a\rbb\rccc\r"},
      {"mistura", "a\r\nb\nc\rd\n\re"},
      {"quebra final nao conta", "abc\n"},
      {"duas quebras finais contam uma linha vazia", "a\r\n\r\n"},
      {"so quebras", "\r\n\n\r\r\n"},
      {"so uma quebra", "\r"},
      {"linhas vazias no meio", "a\n\n\nb"},
      {"ultima linha em branco fica", "a\r\n   \t "},
      {"bytes altos e de controle", "\xE7\xE3o\x01\t\x7F\r\n\x80\xFF"},
  };
  // Long lines around the 1 MiB read: the CR LF split between two reads.
  const std::string longa((1 << 20) - 1, 'x');
  // longa is one byte short of 1 MiB, so with 1 MiB reads the CR is the last byte of the first
  // read and its LF the first byte of the next.
  casos.push_back({"CR LF partido entre duas leituras", longa + "\r\nfim\r\n"});
  // The CR ends the first read and the next byte is not LF, so it must count as a lone break.
  casos.push_back({"CR no fim da leitura sem LF", longa + "\rfim"});
  // Here the LF is exactly the 1 MiB-th byte, the last of the read, and adds no line since it ends
  // the file.
  casos.push_back({"quebra no ultimo byte da leitura", longa + "\n"});
  // A 3 MiB line spans several reads before its break.
  casos.push_back({"linha maior que a leitura", std::string(3 << 20, 'y') + "\nz"});
  return casos;
}

TEST(IndiceLinhas, NumeraAsLinhasComoOLeitorDaConversao) {
  PastaTemporaria pasta;
  for (const Caso& caso : Casos()) {
    const auto arquivo = Grava(pasta, caso.conteudo);
    const std::vector<std::string> esperadas = LinhasDoLeitor(arquivo);
    // Reads of 1 MiB, and reads so small that every break falls on a border.
    for (const std::size_t leitura : {std::size_t{1} << 20, std::size_t{1}, std::size_t{2}, std::size_t{3}}) {
      // Reads of 1 to 3 bytes are tried only on short contents; the long cases run with 1 MiB
      // reads alone.
      if (leitura < 4 && caso.conteudo.size() > 100) continue;
      // The two empty arguments are the tracking and the visitor, and the last one is the read
      // size.
      const auto indice = IndiceLinhas::Constroi(arquivo, {}, {}, leitura);
      ASSERT_EQ(indice->Quantidade(), static_cast<long long>(esperadas.size()))
          << caso.nome << " " << leitura;
      // Linhas(0, Quantidade()) must give the whole file, and Linha(n) each line by its number
      // from 0.
      EXPECT_EQ(indice->Linhas(0, indice->Quantidade()), esperadas) << caso.nome << " " << leitura;
      for (std::size_t n = 0; n < esperadas.size(); ++n) {
        EXPECT_EQ(indice->Linha(static_cast<long long>(n)), esperadas[n]) << caso.nome << " linha " << n;
      }
    }
  }
}

TEST(IndiceLinhas, VisitaRecebeAsMesmasLinhasInteiras) {
  PastaTemporaria pasta;
  for (const Caso& caso : Casos()) {
    const auto arquivo = Grava(pasta, caso.conteudo);
    const std::vector<std::string> esperadas = LinhasDoLeitor(arquivo);
    for (const std::size_t leitura : {std::size_t{1} << 20, std::size_t{1}, std::size_t{5}}) {
      // The limit of 8 keeps the 5-byte reads off the multi-megabyte cases as well.
      if (leitura < 8 && caso.conteudo.size() > 100) continue;
      std::vector<std::string> visitadas;
      IndiceLinhas::Constroi(
          arquivo, {}, [&](std::string_view linha) { visitadas.emplace_back(linha); }, leitura);
      EXPECT_EQ(visitadas, esperadas) << caso.nome << " " << leitura;
    }
  }
}

TEST(IndiceLinhas, ArquivoAleatorioLidoEmBlocosDeVariosTamanhos) {
  // Breaks of every kind at every distance from a read's border.
  std::mt19937 aleatorio(12345);
  const char kBytes[] = {'a', 'b', ' ', '\r', '\n', '\t', '\xE9'};
  std::string conteudo;
  for (int i = 0; i < 5000; ++i) conteudo += kBytes[aleatorio() % sizeof kBytes];
  PastaTemporaria pasta;
  const auto arquivo = Grava(pasta, conteudo);
  const std::vector<std::string> esperadas = LinhasDoLeitor(arquivo);
  for (const std::size_t leitura : {1, 2, 3, 7, 64, 1000, 4096}) {
    std::vector<std::string> visitadas;
    const auto indice = IndiceLinhas::Constroi(
        arquivo, {}, [&](std::string_view l) { visitadas.emplace_back(l); }, leitura);
    EXPECT_EQ(indice->Linhas(0, indice->Quantidade()), esperadas) << leitura;
    EXPECT_EQ(visitadas, esperadas) << leitura;
  }
}

TEST(IndiceLinhas, TrechosDeLinhasSaoCortadosAsLinhasDoArquivo) {
  PastaTemporaria pasta;
  // The file holds six lines, the fifth one empty: "l1", "l2", "l3", "l4", "" and "l6".
  const auto indice = IndiceLinhas::Constroi(Grava(pasta, "l1\r\nl2\nl3\rl4\r\n\r\nl6"));
  ASSERT_EQ(indice->Quantidade(), 6);
  using V = std::vector<std::string>;
  struct Trecho {
    long long primeira, quantidade;
    V linhas;
  };
  const std::vector<Trecho> trechos = {
      {0, 1, {"l1"}},      {1, 2, {"l2", "l3"}}, {2, 3, {"l3", "l4", ""}},
      {4, 10, {"", "l6"}}, {5, 1, {"l6"}},       {6, 1, {}},
      {100, 5, {}},        {0, 0, {}},           {2, -1, {}},
      {-2, 3, {"l1"}},     {-5, 2, {}},          {0, 1000, {"l1", "l2", "l3", "l4", "", "l6"}},
  };
  for (const Trecho& t : trechos) {
    EXPECT_EQ(indice->Linhas(t.primeira, t.quantidade), t.linhas) << t.primeira << "+" << t.quantidade;
  }
  // A line number outside 0..5 gives an empty string rather than throwing.
  EXPECT_EQ(indice->Linha(-1), "");
  EXPECT_EQ(indice->Linha(6), "");
  EXPECT_EQ(indice->Arquivo().filename(), "e.txt");
}

TEST(IndiceLinhas, ArquivoVazioNaoTemLinhas) {
  PastaTemporaria pasta;
  const auto indice = IndiceLinhas::Constroi(Grava(pasta, ""));
  EXPECT_EQ(indice->Quantidade(), 0);
  EXPECT_TRUE(indice->Linhas(0, 10).empty());
}

TEST(IndiceLinhas, ArquivoQueEncurtouDaErroDeLeitura) {
  PastaTemporaria pasta;
  const auto arquivo = Grava(pasta, "primeira\nsegunda\nterceira\n");
  const auto indice = IndiceLinhas::Constroi(arquivo);
  Grava(pasta, "pri");
  try {
    indice->Linhas(1, 2);
    FAIL() << "leu linhas que o arquivo nao tem mais";
  } catch (const std::runtime_error& erro) {
    EXPECT_STREQ(erro.what(), "Erro de leitura do arquivo.");
  }
  // Once the file is whole again it is read again.
  Grava(pasta, "primeira\nsegunda\nterceira\n");
  // The failed read leaves no lasting state: once the content is back, Linha reads it again.
  EXPECT_EQ(indice->Linha(2), "terceira");
}

TEST(IndiceLinhas, ArquivoInexistenteFalhaComoOLeitor) {
  PastaTemporaria pasta;
  const auto arquivo = pasta.caminho() / "nao-existe.txt";
  std::string doLeitor;
  try {
    LeitorLinhas leitor(arquivo);
  } catch (const std::runtime_error& erro) {
    doLeitor = erro.what();
  }
  // The reader must have thrown for the comparison to mean anything.
  ASSERT_FALSE(doLeitor.empty());
  try {
    IndiceLinhas::Constroi(arquivo);
    FAIL() << "indexou um arquivo que nao existe";
  } catch (const std::runtime_error& erro) {
    EXPECT_EQ(erro.what(), doLeitor);
  }
}

TEST(IndiceLinhas, ProgressoCresceAteOTamanhoDoArquivo) {
  PastaTemporaria pasta;
  for (const std::string& conteudo :
       {std::string(), std::string(10000, 'x') + "\n" + std::string(5000, 'y')}) {
    const auto arquivo = Grava(pasta, conteudo);
    std::vector<std::pair<std::uint64_t, std::uint64_t>> avisos;
    Acompanhamento acompanhamento;
    acompanhamento.progresso = [&](std::uint64_t feito, std::uint64_t total) {
      avisos.emplace_back(feito, total);
    };
    // With 4096-byte reads the 15001-byte file takes four reads, so at most 15001 / 4096 + 2 = 5
    // notices are allowed. The empty file must still get at least one.
    IndiceLinhas::Constroi(arquivo, acompanhamento, {}, 4096);
    ASSERT_FALSE(avisos.empty()) << conteudo.size();
    // At most one notice a read.
    EXPECT_LE(avisos.size(), conteudo.size() / 4096 + 2);
    for (std::size_t i = 1; i < avisos.size(); ++i) EXPECT_LE(avisos[i - 1].first, avisos[i].first);
    for (const auto& [feito, total] : avisos) EXPECT_LE(feito, total);
    // The last notice reports the whole file done, 0 of 0 for the empty file.
    EXPECT_EQ(avisos.back().first, conteudo.size());
    EXPECT_EQ(avisos.back().second, conteudo.size());
  }
}

TEST(IndiceLinhas, InterrupcaoParaALeitura) {
  PastaTemporaria pasta;
  const auto arquivo = Grava(pasta, std::string(100000, 'x'));
  // Stopping before the first read and after some reads.
  for (const int permitidas : {0, 3}) {
    int perguntas = 0;
    Acompanhamento acompanhamento;
    // interrompido is asked before each read and throws LeituraInterrompida once it answers true.
    // With 0 allowed, the first question stops the build before any read. With 3 allowed, the
    // fourth question stops it, well before the 25 reads the 100000-byte file needs, so perguntas
    // ends at permitidas + 1.
    acompanhamento.interrompido = [&] { return perguntas++ >= permitidas; };
    EXPECT_THROW(IndiceLinhas::Constroi(arquivo, acompanhamento, {}, 4096), LeituraInterrompida)
        << permitidas;
    EXPECT_EQ(perguntas, permitidas + 1);
  }
}

TEST(IndiceLinhas, DicaDaPosicao) {
  struct Dica {
    bool headerDetalhe;
    long long linha, coluna, tamanho;
    std::string texto;
  };
  // The parts are joined by CR with no thousands separator. With headerDetalhe set a "Registro:"
  // part leads: in these cases the odd lines name Header and the even line Detalhe.
  const std::vector<Dica> dicas = {
      {true, 3, 5, 5, "Registro: Header\rLinha: 3\rColuna: 5\rTamanho: 5"},
      {true, 4, 1, 12, "Registro: Detalhe\rLinha: 4\rColuna: 1\rTamanho: 12"},
      {true, 1000001, 250, 1, "Registro: Header\rLinha: 1000001\rColuna: 250\rTamanho: 1"},
      {false, 3, 5, 5, "Linha: 3\rColuna: 5\rTamanho: 5"},
      {false, 2, 10, 300, "Linha: 2\rColuna: 10\rTamanho: 300"},
  };
  for (const Dica& d : dicas) {
    EXPECT_EQ(TextoDicaPosicao(d.headerDetalhe, d.linha, d.coluna, d.tamanho), d.texto);
  }
}

}  // namespace
}  // namespace trelmo
