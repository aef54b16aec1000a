/*
 * Tests of layout file naming and of ArquivoLayoutTemporario. The temporary file is created in a
 * folder when the object is built and is filled line by line. Conclui renames it to a final name,
 * while Descarta or destruction removes it. Lines end in CRLF, a taken name gets a numeric
 * counter, the finished file follows the user's umask, and a missing folder throws
 * std::runtime_error.
 */
#include "output/arquivo_layout.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

#include "output/nome_livre.h"
#include "support/pasta_temporaria.h"

namespace trelmo {
namespace {

// Counts every entry in the folder. This shows whether a temporary file is still present, or
// whether only the final file remains.
std::size_t Arquivos(const std::filesystem::path& pasta) {
  std::size_t quantos = 0;
  for ([[maybe_unused]] const auto& entrada : std::filesystem::directory_iterator(pasta)) ++quantos;
  return quantos;
}

TEST(ArquivoLayout, NomeComDataHoraESufixo) {
  // The date is written as day, month and two-digit year, then hours, minutes and seconds: 9 June
  // 2021 14:03:07 gives 090621_140307, followed by the suffix and then .txt.
  EXPECT_EQ(NomeArquivoLayout("Trelmo", Momento{2021, 6, 9, 14, 3, 7}, "_PC01"), "Trelmo_090621_140307_PC01.txt");
  // An empty suffix adds nothing, and the year 2000 is written as 00.
  EXPECT_EQ(NomeArquivoLayout("Trelmo", Momento{2000, 12, 31, 0, 0, 0}, ""), "Trelmo_311200_000000.txt");
}

TEST(ArquivoLayout, ConcluidoTomaONomeFinalComAsLinhasEmCrLf) {
  PastaTemporaria pasta;
  ArquivoLayoutTemporario arquivo(pasta.caminho());
  arquivo.AdicionaLinha("um");
  arquivo.AdicionaLinha("dois");
  const auto final = arquivo.Conclui(pasta.caminho() / "saida.txt");
  EXPECT_EQ(final, pasta.caminho() / "saida.txt");
  EXPECT_EQ(LeArquivo(final), "um\r\ndois\r\n");
  // A single file remains, so the temporary was renamed into place, not copied beside itself.
  EXPECT_EQ(Arquivos(pasta.caminho()), 1u);
}

// Written private, the finished file takes the permissions the umask gives
// every new file of the user.
TEST(ArquivoLayout, ConcluidoTomaAsPermissoesDaMascaraDoUsuario) {
  for (const mode_t mascara : {mode_t{022}, mode_t{077}, mode_t{002}}) {
    // The mask is set before the temporary file exists and restored right after Conclui, so later
    // tests see the old mask.
    const mode_t anterior = ::umask(mascara);
    PastaTemporaria pasta;
    ArquivoLayoutTemporario arquivo(pasta.caminho());
    arquivo.AdicionaLinha("um");
    const auto final = arquivo.Conclui(pasta.caminho() / "saida.txt");
    ::umask(anterior);
    struct stat estado {};
    ASSERT_EQ(::stat(final.c_str(), &estado), 0);
    // The expected mode is 0666 minus the mask: 022 gives 0644, 077 gives 0600, and 002 gives
    // 0664.
    EXPECT_EQ(estado.st_mode & 0777, 0666 & ~mascara) << std::oct << mascara;
  }
}

TEST(ArquivoLayout, DescartadoOuAbandonadoNaoDeixaArquivo) {
  PastaTemporaria pasta;
  {
    ArquivoLayoutTemporario arquivo(pasta.caminho());
    arquivo.AdicionaLinha("linha");
    // The temporary file already exists in the folder while it is being written.
    EXPECT_EQ(Arquivos(pasta.caminho()), 1u);
  }
  // Leaving scope without Conclui removes the temporary file.
  EXPECT_EQ(Arquivos(pasta.caminho()), 0u);
  ArquivoLayoutTemporario outro(pasta.caminho());
  // Descarta removes it as well, even when no line was added.
  outro.Descarta();
  EXPECT_EQ(Arquivos(pasta.caminho()), 0u);
}

TEST(ArquivoLayout, NomeOcupadoRecebeContador) {
  PastaTemporaria pasta;
  const auto desejado = pasta.caminho() / "Trelmo_090621_140307.txt";
  // Every pass asks for the same name. The second pass gets _2 and the third gets _3, placed
  // before the extension.
  for (const std::string esperado : {"Trelmo_090621_140307.txt", "Trelmo_090621_140307_2.txt",
                                     "Trelmo_090621_140307_3.txt"}) {
    ArquivoLayoutTemporario arquivo(pasta.caminho());
    arquivo.AdicionaLinha(esperado);
    const auto final = arquivo.Conclui(desejado);
    EXPECT_EQ(final.filename(), esperado);
    EXPECT_EQ(LeArquivo(final), esperado + "\r\n");  // no earlier file replaced
  }
}

TEST(ArquivoLayout, PastaInexistenteFalha) {
  PastaTemporaria pasta;
  // The missing subfolder makes construction throw before any line is added.
  EXPECT_THROW(ArquivoLayoutTemporario(pasta.caminho() / "cnv"), std::runtime_error);
}

}  // namespace
}  // namespace trelmo
