/*
 * Tests the ZIP reader against archives built in memory by MontaZip, whose entries can be stored
 * or deflated, carry a data descriptor or ZIP64 fields, or declare a wrong size or CRC. LeParte
 * finds an entry by name and reads it whole. MensagemDe turns a thrown runtime_error into its
 * text, so damaged cases can be matched on a fragment of the message. Later tests patch bytes of a
 * built archive in the end record, central directory and local header, check the cap on total
 * inflated bytes, and compare reading ahead with reading in place piece by piece.
 */
#include "input/xlsx/zip_leitor.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/xlsx/zip_teste.h"

namespace trelmo::xlsx {
namespace {

using teste::MontaZip;
using teste::ParteZip;

// Builds exactly tamanho bytes of repetitive tag text with a changing number in each tag; the
// resize may cut the last tag.
std::string Repetido(std::size_t tamanho) {
  std::string texto;
  for (std::size_t i = 0; texto.size() < tamanho; ++i) texto += "<c r=\"A" + std::to_string(i) + "\"/>";
  texto.resize(tamanho);
  return texto;
}

std::string LeParte(const std::string& zip, const std::string& nome) {
  ZipLeitor leitor(FonteDeMemoria(zip.data(), zip.size()));
  const EntradaZip* entrada = leitor.Procura(nome);
  // A missing entry becomes a runtime_error, so MensagemDe reports it like any other failure.
  if (entrada == nullptr) throw std::runtime_error("sem a parte " + nome);
  return leitor.LeInteira(*entrada);
}

std::string MensagemDe(const std::string& zip, const std::string& nome) {
  try {
    LeParte(zip, nome);
  } catch (const std::runtime_error& falha) {
    return falha.what();
  }
  // An empty message means the read succeeded.
  return "";
}

TEST(ZipLeitor, ReadsEveryWayAnEntryMayBeStored) {
  // Big enough that inflating takes several 64 KiB pieces.
  const std::string grande = Repetido(300 * 1024);
  struct Caso {
    const char* descricao;
    ParteZip parte;
    bool zip64Fim;
  };
  const std::vector<Caso> casos = {
      {"stored", {.nome = "xl/a.xml", .dados = grande, .compacta = false}, false},
      {"deflate", {.nome = "xl/a.xml", .dados = grande}, false},
      {"empty deflate entry", {.nome = "xl/a.xml", .dados = ""}, false},
      {"empty stored entry", {.nome = "xl/a.xml", .dados = "", .compacta = false}, false},
      {"data descriptor", {.nome = "xl/a.xml", .dados = grande, .descritor = true}, false},
      {"ZIP64 extra field", {.nome = "xl/a.xml", .dados = grande, .zip64 = true}, false},
      {"ZIP64 end records", {.nome = "xl/a.xml", .dados = grande}, true},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.descricao);
    // Another entry comes first, so the tested entry never starts at offset zero.
    const std::string zip = MontaZip({{.nome = "outra.xml", .dados = "x"}, caso.parte}, caso.zip64Fim);
    EXPECT_EQ(LeParte(zip, "xl/a.xml"), caso.parte.dados);
  }
}

TEST(ZipLeitor, MatchesNamesIgnoringAsciiCase) {
  const std::string zip = MontaZip({{.nome = "XL/Workbook.XML", .dados = "primeira"}, {.nome = "xl/a.xml", .dados = "a"}});
  EXPECT_EQ(LeParte(zip, "xl/workbook.xml"), "primeira");
  ZipLeitor leitor(FonteDeMemoria(zip.data(), zip.size()));
  // The whole name must match; a shorter prefix of it finds nothing.
  EXPECT_EQ(leitor.Procura("xl/workbook.xm"), nullptr);
  EXPECT_EQ(leitor.Entradas().size(), 2u);
}

// Two entries of one name (in any case) leave the part undecided: the
// archive is refused, naming the part.
TEST(ZipLeitor, RefusesTwoEntriesOfOneName) {
  struct Caso {
    std::vector<std::string> nomes;
    std::string repetido;  // empty: read
  };
  const std::vector<Caso> casos = {
      {{"xl/workbook.xml", "xl/styles.xml", "xl/workbook.xml"}, "xl/workbook.xml"},
      {{"XL/Workbook.XML", "xl/workbook.xml"}, "xl/workbook.xml"},
      {{"b.xml", "a.xml", "[Content_Types].xml", "a.xml"}, "a.xml"},
      {{"xl/workbook.xml", "xl/workbook.xml.rels", "xl/_rels/workbook.xml.rels"}, ""},
  };
  for (const auto& caso : casos) {
    std::vector<ParteZip> partes;
    for (const auto& nome : caso.nomes) partes.push_back({.nome = nome, .dados = "x"});
    const std::string zip = MontaZip(partes);
    // The last case has names that share parts but differ, and they must not be taken for repeats.
    if (caso.repetido.empty()) {
      EXPECT_EQ(LeParte(zip, caso.nomes.front()), "x");
    } else {
      EXPECT_EQ(MensagemDe(zip, caso.nomes.front()),
                "O arquivo .xlsx n\xE3o \xE9 v\xE1lido: ele tem duas partes com o nome " + caso.repetido + ".");
    }
  }
}

TEST(ZipLeitor, FindsTheEndRecordBehindACommentHoldingItsSignature) {
  std::string zip = MontaZip({{.nome = "a.xml", .dados = "conteudo"}});
  // The end record gets a comment that itself holds an end-record signature.
  zip[zip.size() - 2] = 8;
  zip += std::string("PK\x05\x06xyzw", 8);
  EXPECT_EQ(LeParte(zip, "a.xml"), "conteudo");
}

TEST(ZipLeitor, RefusesBytesThatAreNoReadableArchive) {
  const std::string valido = MontaZip({{.nome = "a.xml", .dados = "conteudo"}});
  std::vector<std::pair<const char*, std::string>> casos = {
      {"empty", ""},
      {"text", "isto n\xE3o \xE9 um zip, apenas um texto qualquer com mais de 22 bytes"},
      {"cut before the end record", valido.substr(0, valido.size() - 5)},
      {"cut in the middle", valido.substr(0, valido.size() / 2)},
  };
  // The central directory says it starts beyond the file.
  std::string deslocado = valido;
  // This byte is the low byte of the central directory offset, which sits four bytes before the
  // comment length.
  deslocado[deslocado.size() - 6] = '\x7F';
  casos.emplace_back("central directory offset beyond the file", deslocado);
  // The count of entries is far above what the directory can hold.
  std::string contagem = valido;
  // These two bytes are the total entry count, set to 0x7FFF: far more central directory headers
  // than the bytes before the end record can hold.
  contagem[contagem.size() - 12] = '\xFF';
  contagem[contagem.size() - 11] = '\x7F';
  casos.emplace_back("entry count larger than the directory", contagem);

  for (const auto& [descricao, bytes] : casos) {
    SCOPED_TRACE(descricao);
    try {
      ZipLeitor leitor(FonteDeMemoria(bytes.data(), bytes.size()));
      FAIL() << "aceitou bytes que n\xE3o s\xE3o um ZIP";
    } catch (const std::runtime_error& falha) {
      // Every refusal of this kind names ZIP in its message.
      EXPECT_NE(std::string(falha.what()).find("ZIP"), std::string::npos) << falha.what();
    }
  }
}

TEST(ZipLeitor, StopsOnDamagedOrOversizedEntries) {
  const std::string grande = Repetido(200 * 1024);
  struct Caso {
    const char* descricao;
    ParteZip parte;
    const char* trecho;  // part of the expected message
  };
  // Only inflating past the declared size has its own message; the other mismatches are reported
  // as damage.
  const std::vector<Caso> casos = {
      {"inflates beyond its declared size", {.nome = "a.xml", .dados = grande, .tamanhoDeclarado = 1000}, "maior do que o tamanho"},
      {"stored beyond its declared size", {.nome = "a.xml", .dados = grande, .compacta = false, .tamanhoDeclarado = 1000}, "danificada"},
      {"inflates short of its declared size", {.nome = "a.xml", .dados = "curto", .tamanhoDeclarado = 50}, "danificada"},
      {"wrong CRC", {.nome = "a.xml", .dados = grande, .crcDeclarado = 1234}, "danificada"},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.descricao);
    EXPECT_NE(MensagemDe(MontaZip({caso.parte}), "a.xml").find(caso.trecho), std::string::npos)
        << MensagemDe(MontaZip({caso.parte}), "a.xml");
  }
}

TEST(ZipLeitor, StopsOnGarbageDeflateDataAndUnknownMethods) {
  std::string zip = MontaZip({{.nome = "a.xml", .dados = Repetido(5000)}});
  // Damage the compressed bytes right after the local header and name.
  for (std::size_t i = 30 + 5; i < 30 + 5 + 20; ++i) zip[i] = '\xFF';
  EXPECT_NE(MensagemDe(zip, "a.xml").find("danificada"), std::string::npos);

  std::string metodo = MontaZip({{.nome = "a.xml", .dados = "abc", .compacta = false}});
  const std::size_t central = metodo.rfind(std::string("PK\x01\x02", 4));
  // The compression method is at offset 10 of a central directory header.
  metodo[central + 10] = 12;  // bzip2
  EXPECT_NE(MensagemDe(metodo, "a.xml").find("m\xE9todo"), std::string::npos);

  std::string cifrado = MontaZip({{.nome = "a.xml", .dados = "abc", .compacta = false}});
  // Offset 8 holds the general-purpose flags, and bit 0 set marks the entry as encrypted.
  cifrado[cifrado.rfind(std::string("PK\x01\x02", 4)) + 8] = 1;
  EXPECT_NE(MensagemDe(cifrado, "a.xml").find("criptografada"), std::string::npos);
}

TEST(ZipLeitor, KeepsTheTotalOfInflatedBytesUnderItsLimit) {
  const std::string zip = MontaZip({{.nome = "a.xml", .dados = std::string(100000, 'a')}, {.nome = "b.xml", .dados = std::string(100000, 'b')}});
  // The cap counts inflated bytes summed over every read by this reader: the first 100000 fit
  // under 150000, and the second read would pass it.
  ZipLeitor leitor(FonteDeMemoria(zip.data(), zip.size()), 150000);
  EXPECT_EQ(leitor.LeInteira(*leitor.Procura("a.xml")).size(), 100000u);
  try {
    leitor.LeInteira(*leitor.Procura("b.xml"));
    FAIL() << "passou do limite";
  } catch (const std::runtime_error& falha) {
    EXPECT_NE(std::string(falha.what()).find("limite"), std::string::npos) << falha.what();
  }
}

TEST(ZipLeitor, StopsReadingWhenTheReceiverHasEnough) {
  const std::string zip = MontaZip({{.nome = "a.xml", .dados = Repetido(400 * 1024)}});
  ZipLeitor leitor(FonteDeMemoria(zip.data(), zip.size()));
  std::size_t recebidos = 0;
  int pedacos = 0;
  leitor.Le(*leitor.Procura("a.xml"), [&](const char*, std::size_t tamanho) {
    recebidos += tamanho;
    // The receptor returns false on the second piece, so reading must stop after exactly two
    // pieces of at most 64 KiB each.
    return ++pedacos < 2;
  });
  EXPECT_EQ(pedacos, 2);
  EXPECT_LE(recebidos, 2u * 64 * 1024);
}

// What a reading gave: the pieces in order and the failure text.
struct Recebido {
  std::vector<std::string> pedacos;
  std::string falha;
  bool operator==(const Recebido&) const = default;
};

// Reads entry a.xml with Le or LeAdiantado; the receptor stops after
// `ateParar` pieces (0: never) or throws at piece `lancaEm` (0: never).
Recebido Recebe(const std::string& zip, bool adiantado, int ateParar = 0, int lancaEm = 0) {
  ZipLeitor leitor(FonteDeMemoria(zip.data(), zip.size()));
  Recebido recebido;
  // Each piece is recorded before deciding to stop or throw, so that piece is counted as well.
  const ReceptorBytes receptor = [&](const char* dados, std::size_t tamanho) {
    recebido.pedacos.emplace_back(dados, tamanho);
    const int n = static_cast<int>(recebido.pedacos.size());
    if (n == lancaEm) throw std::runtime_error("receptor");
    return n != ateParar;
  };
  try {
    if (adiantado) {
      leitor.LeAdiantado(*leitor.Procura("a.xml"), receptor);
    } else {
      leitor.Le(*leitor.Procura("a.xml"), receptor);
    }
  } catch (const std::runtime_error& falha) {
    recebido.falha = falha.what();
  }
  return recebido;
}

// LeAdiantado must give the same pieces, with the same sizes, and the same failure text as Le.
// This holds for large and small entries, a wrong CRC whether or not the receptor stops first, an
// overrun of the declared size, and a receptor that stops or throws.
TEST(ZipLeitor, ReadingAheadGivesThePiecesAndFailuresOfTheReadingInPlace) {
  const std::string grande = Repetido(3 * 1024 * 1024 + 123);
  struct Caso {
    const char* descricao;
    ParteZip parte;
    int ateParar;
    int lancaEm;
  };
  const std::vector<Caso> casos = {
      {"compressed", {.nome = "a.xml", .dados = grande}, 0, 0},
      {"stored", {.nome = "a.xml", .dados = grande, .compacta = false}, 0, 0},
      {"small, read in place", {.nome = "a.xml", .dados = Repetido(1000)}, 0, 0},
      {"wrong CRC", {.nome = "a.xml", .dados = grande, .crcDeclarado = 1234}, 0, 0},
      {"wrong CRC, but the receptor stops before the end", {.nome = "a.xml", .dados = grande, .crcDeclarado = 1234}, 3, 0},
      {"inflates beyond its declared size", {.nome = "a.xml", .dados = grande, .tamanhoDeclarado = 2 * 1024 * 1024}, 0, 0},
      {"the receptor stops at once", {.nome = "a.xml", .dados = grande}, 1, 0},
      {"the receptor throws", {.nome = "a.xml", .dados = grande}, 0, 5},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.descricao);
    const std::string zip = MontaZip({caso.parte});
    const Recebido noLugar = Recebe(zip, false, caso.ateParar, caso.lancaEm);
    EXPECT_EQ(Recebe(zip, true, caso.ateParar, caso.lancaEm), noLugar);
    // Every case delivers at least one piece before any failure.
    EXPECT_FALSE(noLugar.pedacos.empty());
  }
}

}  // namespace
}  // namespace trelmo::xlsx
