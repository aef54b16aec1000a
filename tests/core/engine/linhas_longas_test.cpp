#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/linhas_texto.h"
#include "support/pasta_temporaria.h"

namespace trelmo {
namespace {

// Files of a few megabytes whose lines are long or short and end at CR LF,
// LF or CR in every mix (line breaks fall across the reader's buffer), read
// as views and as copies, against the same rule applied to the text in memory.
TEST(LinhasLongas, FilesOfEveryLineBreakMixReadAsTheTextInMemory) {
  PastaTemporaria pasta;
  std::mt19937 gerador(17);
  const std::vector<std::string_view> quebras = {"\r\n", "\n", "\r"};
  for (int arquivo = 0; arquivo < 6; ++arquivo) {
    std::string texto;
    while (texto.size() < 3'000'000) {
      const auto tamanho = gerador() % 4 == 0 ? gerador() % 5000 : gerador() % 130;
      texto.append(tamanho, static_cast<char>('a' + gerador() % 26));
      // files 0 to 2 use one kind of line break; the others mix them
      texto += arquivo < 3 ? quebras[static_cast<std::size_t>(arquivo)] : quebras[gerador() % 3];
    }
    if (arquivo % 2 == 1) texto += "sem quebra no fim";
    const std::filesystem::path caminho = pasta.caminho() / ("linhas" + std::to_string(arquivo) + ".txt");
    std::ofstream(caminho, std::ios::binary) << texto;

    const std::vector<std::string> esperadas = SeparaLinhas(texto);
    LeitorLinhas vistas(caminho);
    LeitorLinhas copias(caminho);
    std::string_view vista;
    std::string copia;
    for (const std::string& esperada : esperadas) {
      ASSERT_TRUE(vistas.Proxima(vista));
      ASSERT_TRUE(copias.Proxima(copia));
      ASSERT_EQ(vista, esperada) << "arquivo " << arquivo << " linha " << vistas.Numero();
      ASSERT_EQ(copia, esperada) << "arquivo " << arquivo << " linha " << copias.Numero();
    }
    EXPECT_FALSE(vistas.Proxima(vista));
    EXPECT_FALSE(copias.Proxima(copia));
    EXPECT_EQ(ContaLinhas(caminho), static_cast<long long>(esperadas.size()));
  }
}

}  // namespace
}  // namespace trelmo
