// The compound-file container: streams in the mini stream and in sectors,
// and damaged containers that must fail with a clear text.
#include "input/xls/arquivo_composto.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "core/xls/montador_xls.h"

namespace trelmo::xls {
namespace {

using namespace teste;

Bytes Padrao(std::size_t tamanho, unsigned semente) {
  Bytes b(tamanho);
  for (std::size_t i = 0; i < tamanho; ++i) b[i] = static_cast<std::uint8_t>((i * 31 + semente) & 0xFF);
  return b;
}

std::optional<Bytes> Copia(const std::optional<BlocoBytes>& bloco) {
  if (!bloco) return std::nullopt;
  return Bytes(bloco->begin(), bloco->end());
}

std::optional<Bytes> Fluxo(const Bytes& arquivo, const std::u16string& nome) {
  OrigemMemoria origem(arquivo);
  ArquivoComposto composto(origem);
  return Copia(composto.LeFluxo(nome));
}

TEST(ArquivoComposto, ReadsSmallAndLargeStreamsAndListsTheRoot) {
  const Bytes pequeno = Padrao(100, 1);
  const Bytes grande = Padrao(70000, 2);
  const Bytes vazio;
  const Bytes arquivo = Composto({{u"Pequeno", pequeno}, {u"Grande", grande}, {u"Vazio", vazio}});
  OrigemMemoria origem(arquivo);
  ArquivoComposto composto(origem);
  ASSERT_EQ(composto.ElementosRaiz().size(), 3u);
  EXPECT_EQ(composto.ElementosRaiz()[0].nome, u"Pequeno");
  EXPECT_EQ(Copia(composto.LeFluxo(u"Pequeno")), pequeno);
  EXPECT_EQ(Copia(composto.LeFluxo(u"Grande")), grande);
  EXPECT_EQ(Copia(composto.LeFluxo(u"Vazio")), vazio);
  EXPECT_FALSE(composto.LeFluxo(u"pequeno"));  // names are exact here
}

// Offsets inside the file made by Composto() for one stream of `tamanho`
// bytes >= 4096: header, then directory sector 0, stream sectors 1.., FAT last.
constexpr std::size_t kSetor = 512;
std::size_t Setor(std::uint32_t n) { return (n + 1) * kSetor; }

void Poe32(Bytes& b, std::size_t posicao, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[posicao + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

TEST(ArquivoComposto, DamagedContainersFailWithAClearText) {
  const Bytes fluxo = Padrao(5000, 3);  // sectors 1 to 10; FAT in sector 11
  const Bytes bom = Composto({{u"Workbook", fluxo}});
  ASSERT_EQ(Fluxo(bom, u"Workbook"), fluxo);
  const std::size_t fat = Setor(11);
  struct Caso {
    const char* nome;
    std::function<void(Bytes&)> estraga;
  };
  const Caso casos[] = {
      {"cut in the header", [](Bytes& b) { b.resize(300); }},
      {"cut in the stream", [](Bytes& b) { b.resize(Setor(4)); }},
      {"sector size not 512 or 4096", [](Bytes& b) { b[30] = 10; }},
      {"more FAT sectors than the file", [](Bytes& b) { Poe32(b, 44, 5000); }},
      {"FAT sector out of the file", [](Bytes& b) { Poe32(b, 76, 90000); }},
      {"directory chain out of the file", [](Bytes& b) { Poe32(b, 48, 4000); }},
      {"stream chain loops", [&](Bytes& b) { Poe32(b, fat + 4 * 5, 2); }},
      {"stream chain points past the FAT", [&](Bytes& b) { Poe32(b, fat + 4 * 5, 1000000); }},
      {"stream chain too short for its size", [&](Bytes& b) { Poe32(b, fat + 4 * 5, 0xFFFFFFFE); }},
      {"stream larger than the file", [](Bytes& b) { Poe32(b, Setor(0) + 128 + 120, 0x7FFFFFFF); }},
      {"directory tree loops", [](Bytes& b) { Poe32(b, Setor(0) + 128 + 72, 1); }},
      {"directory index out of the table", [](Bytes& b) { Poe32(b, Setor(0) + 76, 77); }},
      {"root entry missing", [](Bytes& b) { b[Setor(0) + 66] = 1; }},
      {"DIFAT chain loops", [](Bytes& b) {
         Poe32(b, 44, 200);  // claims more FAT sectors than the header lists
         Poe32(b, 68, 1);
         Poe32(b, 72, 5);
         Poe32(b, Setor(1) + 508, 1);
       }},
  };
  for (const auto& caso : casos) {
    Bytes arquivo = bom;
    caso.estraga(arquivo);
    try {
      Fluxo(arquivo, u"Workbook");
      ADD_FAILURE() << caso.nome << ": no failure";
    } catch (const std::runtime_error& falha) {
      EXPECT_EQ(std::string(falha.what()).rfind("Arquivo composto danificado: ", 0), 0u) << caso.nome << ": " << falha.what();
    }
  }
}

TEST(ArquivoComposto, MiniStreamDamage) {
  const Bytes arquivo = Composto({{u"Workbook", Padrao(200, 4)}});
  // Directory in sector 0, mini FAT in 1, mini stream in 2; root size 256.
  Bytes semRaiz = arquivo;
  Poe32(semRaiz, Setor(0) + 120, 64);  // mini stream too small for the stream's mini sectors
  EXPECT_THROW(Fluxo(semRaiz, u"Workbook"), std::runtime_error);
  Bytes ciclo = arquivo;
  Poe32(ciclo, Setor(1) + 4, 0);  // mini sector 1 points back to 0
  EXPECT_THROW(Fluxo(ciclo, u"Workbook"), std::runtime_error);
}

// The texts are Windows-1252 bytes like every text of the core.
TEST(ArquivoComposto, FailureTextsAreWindows1252) {
  const Bytes bom = Composto({{u"Workbook", Padrao(5000, 3)}});
  struct Caso {
    const char* nome;
    std::function<void(Bytes&)> estraga;
    std::string texto;
  };
  const Caso casos[] = {
      {"cut in the header", [](Bytes& b) { b.resize(300); }, "cabe\xE7" "alho incompleto"},
      {"sector size not 512 or 4096", [](Bytes& b) { b[30] = 10; }, "tamanho de setor inv\xE1lido"},
      {"directory tree loops", [](Bytes& b) { Poe32(b, Setor(0) + 128 + 72, 1); }, "diret\xF3rio em ciclo"},
  };
  for (const auto& caso : casos) {
    Bytes arquivo = bom;
    caso.estraga(arquivo);
    try {
      Fluxo(arquivo, u"Workbook");
      ADD_FAILURE() << caso.nome << ": no failure";
    } catch (const std::runtime_error& falha) {
      EXPECT_EQ(std::string(falha.what()), "Arquivo composto danificado: " + caso.texto) << caso.nome;
    }
  }
}

// A file whose last sector holds the mini stream and ends right after the
// last byte of its small streams, without the padding of that sector.
TEST(ArquivoComposto, TheLastSectorMayLackItsPadding) {
  const Bytes fluxo = Padrao(100, 5);
  const Bytes inteiro = Composto({{u"Workbook", fluxo}});
  // Composto() lays out: directory 0, mini FAT 1, mini stream 2, FAT 3. Put
  // the FAT in 2 and the mini stream last, in 3.
  Bytes arquivo(inteiro.begin(), inteiro.begin() + static_cast<std::ptrdiff_t>(Setor(2)));
  arquivo.insert(arquivo.end(), inteiro.begin() + static_cast<std::ptrdiff_t>(Setor(3)),
                 inteiro.begin() + static_cast<std::ptrdiff_t>(Setor(4)));
  arquivo.insert(arquivo.end(), inteiro.begin() + static_cast<std::ptrdiff_t>(Setor(2)),
                 inteiro.begin() + static_cast<std::ptrdiff_t>(Setor(3)));
  Poe32(arquivo, 76, 2);                       // the FAT's sector
  Poe32(arquivo, Setor(2) + 4 * 2, 0xFFFFFFFD);  // sector 2 is FAT
  Poe32(arquivo, Setor(2) + 4 * 3, 0xFFFFFFFE);  // sector 3 ends the mini stream's chain
  Poe32(arquivo, Setor(0) + 116, 3);           // the mini stream starts in 3
  ASSERT_EQ(Fluxo(arquivo, u"Workbook"), fluxo);

  struct Caso {
    std::size_t tamanho;
    bool le;
  };
  const Caso casos[] = {
      {Setor(3) + 100, true},   // every byte of the stream, no padding
      {Setor(3) + 101, true},
      {Setor(3) + 99, false},   // its last byte is missing
      {Setor(3) + 1, false},
  };
  for (const auto& caso : casos) {
    Bytes cortado = arquivo;
    cortado.resize(caso.tamanho);
    if (caso.le) {
      EXPECT_EQ(Fluxo(cortado, u"Workbook"), fluxo) << caso.tamanho;
    } else {
      try {
        Fluxo(cortado, u"Workbook");
        ADD_FAILURE() << caso.tamanho << ": no failure";
      } catch (const std::runtime_error& falha) {
        EXPECT_EQ(std::string(falha.what()), "Arquivo composto danificado: fluxo al\xE9m do fim do arquivo")
            << caso.tamanho;
      }
    }
  }
}

}  // namespace
}  // namespace trelmo::xls
