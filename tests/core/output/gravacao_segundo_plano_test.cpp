#include "output/gravacao_segundo_plano.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <random>
#include <string>

#include "shell/utilitarios.h"
#include "support/pasta_temporaria.h"

namespace trelmo {
namespace {

TEST(GravacaoSegundoPlano, BytesChegamNaOrdemAtravesDosBlocos) {
  // Pieces from one byte to several blocks long, so that pieces end exactly
  // at, just before and across the blocks' edges, some of them handed over
  // as whole texts.
  PastaTemporaria pasta;
  const auto caminho = pasta.caminho() / "saida.bin";
  const int descritor = ::open(caminho.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ASSERT_GE(descritor, 0);
  std::string esperado;
  {
    GravacaoSegundoPlano gravacao(descritor);
    std::mt19937 sorteio(3);
    for (int i = 0; i < 400; ++i) {
      const std::size_t tamanho = i % 50 == 0 ? 300'000 : 1 + sorteio() % 4000;
      std::string pedaco(tamanho, static_cast<char>('a' + i % 26));
      pedaco.front() = static_cast<char>('0' + i % 10);
      esperado += pedaco;
      if (i % 7 == 3) {
        // Whole texts handed over between bytes written piece by piece.
        ASSERT_TRUE(gravacao.EntregaTexto(pedaco));
        EXPECT_TRUE(pedaco.empty());
      } else {
        ASSERT_TRUE(gravacao.Escreve(pedaco));
      }
    }
    ASSERT_TRUE(gravacao.Termina());
  }
  ::close(descritor);
  EXPECT_EQ(LeArquivo(caminho), esperado);
}

TEST(GravacaoSegundoPlano, FalhaDeEscritaChegaAQuemEscreve) {
  const int descritor = ::open("/dev/full", O_WRONLY);
  if (descritor < 0) GTEST_SKIP() << "/dev/full n\xE3o existe nesta m\xE1quina";
  GravacaoSegundoPlano gravacao(descritor);
  const std::string bloco(100'000, 'x');
  bool aceitou = true;
  for (int i = 0; i < 100 && aceitou; ++i) aceitou = gravacao.Escreve(bloco);
  EXPECT_FALSE(aceitou && gravacao.Termina());
  EXPECT_FALSE(gravacao.Termina());
  ::close(descritor);
}

}  // namespace
}  // namespace trelmo
