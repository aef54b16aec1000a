/*
 * Assembles the bytes of the .xls test inputs by hand. Campos appends little-endian integers,
 * doubles and text to a vector, Reg wraps a body in a BIFF record header, and the small helpers
 * build the BIFF8 records the reader parses. Junta concatenates records into substreams, Composto
 * places named streams in a version-3 compound file, and LivroBiff8 chains both into a workbook
 * with one worksheet. The free functions keep no state and return new vectors, so their calls can
 * nest in any order.
 */
#pragma once
// Byte-level building of small BIFF record streams and compound files for the
// tests of the .xls reader.

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace trelmo::xls::teste {

using Bytes = std::vector<std::uint8_t>;

// Little-endian fields appended one after the other.
class Campos {
 public:
  Campos& u8(unsigned v) {
    b_.push_back(static_cast<std::uint8_t>(v));
    return *this;
  }
  // Low byte first: u16(0x0809) appends 09 08.
  Campos& u16(unsigned v) { return u8(v & 0xFF).u8((v >> 8) & 0xFF); }
  Campos& u32(std::uint32_t v) { return u16(v & 0xFFFF).u16(v >> 16); }
  // The double's bit pattern goes out as two 32-bit halves, low half first, so 1.0
  // (0x3FF0000000000000) becomes 00 00 00 00 00 00 F0 3F.
  Campos& f64(double d) {
    std::uint64_t v;
    std::memcpy(&v, &d, sizeof v);
    return u32(static_cast<std::uint32_t>(v)).u32(static_cast<std::uint32_t>(v >> 32));
  }
  Campos& bytes(std::string_view texto) {
    b_.insert(b_.end(), texto.begin(), texto.end());
    return *this;
  }
  Campos& utf16(std::u16string_view texto) {
    // Each code unit becomes two bytes, with no terminator added.
    for (const char16_t c : texto) u16(c);
    return *this;
  }
  Campos& zeros(std::size_t n) {
    b_.insert(b_.end(), n, 0);
    return *this;
  }
  const Bytes& b() const { return b_; }
  // This conversion lets a chain like Campos().u16(1).u8(0) be passed wherever Bytes is expected.
  operator Bytes() const { return b_; }

 private:
  Bytes b_;
};

// A record is a 16-bit id, a 16-bit body length taken from dados.size(), then the body;
// Reg(0x000A, {}) gives 0A 00 00 00.
inline Bytes Reg(std::uint16_t id, const Bytes& dados) {
  Bytes r = Campos().u16(id).u16(static_cast<unsigned>(dados.size()));
  r.insert(r.end(), dados.begin(), dados.end());
  return r;
}

inline Bytes Junta(std::initializer_list<Bytes> partes) {
  Bytes r;
  for (const auto& p : partes) r.insert(r.end(), p.begin(), p.end());
  return r;
}

// BIFF8 records.
inline Bytes Bof8(unsigned tipo) { return Reg(0x0809, Campos().u16(0x0600).u16(tipo).u16(0).u16(0).u32(0).u32(0)); }
inline Bytes Eof() { return Reg(0x000A, {}); }
inline Bytes Numero(unsigned l, unsigned c, unsigned xf, double v) {
  return Reg(0x0203, Campos().u16(l).u16(c).u16(xf).f64(v));
}
inline Bytes Rk(unsigned l, unsigned c, unsigned xf, std::uint32_t rk) {
  return Reg(0x027E, Campos().u16(l).u16(c).u16(xf).u32(rk));
}
// LABEL with 8-bit characters (BIFF8 layout: option byte 0).
inline Bytes Label8(unsigned l, unsigned c, std::string_view texto) {
  // The xf index is fixed at 15, the length counts characters, and option byte 0 means one byte
  // per character.
  return Reg(0x0204, Campos().u16(l).u16(c).u16(15).u16(static_cast<unsigned>(texto.size())).u8(0).bytes(texto));
}
inline Bytes LabelSst(unsigned l, unsigned c, std::uint32_t indice) {
  return Reg(0x00FD, Campos().u16(l).u16(c).u16(15).u32(indice));
}
inline Bytes BoundSheet8(std::string_view nome, unsigned tipo = 0) {
  // The first 32-bit field stays 0; then come visibility, sheet type, a one-byte name length and a
  // zero option byte for 8-bit characters.
  return Reg(0x0085, Campos().u32(0).u8(0).u8(tipo).u8(static_cast<unsigned>(nome.size())).u8(0).bytes(nome));
}
inline Bytes Format8(unsigned indice, std::string_view texto) {
  return Reg(0x041E, Campos().u16(indice).u16(static_cast<unsigned>(texto.size())).u8(0).bytes(texto));
}
inline Bytes Xf8(unsigned formato) {
  // Only the format index is set; the rest of the 20-byte body is zero.
  return Reg(0x00E0, Campos().u16(0).u16(formato).u16(0).u16(0).zeros(12));
}
// A BIFF8 formula cell with the cached result in its 8 bytes.
inline Bytes Formula8(unsigned l, unsigned c, unsigned xf, const Bytes& resultado) {
  Bytes d = Campos().u16(l).u16(c).u16(xf);
  d.insert(d.end(), resultado.begin(), resultado.end());
  // The 3 is the byte length of the tokens that follow, so the body is 6 + 8 + 2 + 4 + 2 + 3 = 25
  // bytes.
  const Bytes resto = Campos().u16(0).u32(0).u16(3).u8(0x1E).u16(1);  // flags, chn, a small formula
  d.insert(d.end(), resto.begin(), resto.end());
  return Reg(0x0006, d);
}
inline Bytes ResultadoEspecial(unsigned tipo, unsigned valor) {
  // Eight bytes that fill Formula8's result slot; the 0xFFFF in the top two bytes is what BIFF8
  // uses to mark the slot as not holding a double.
  return Campos().u8(tipo).u8(0).u8(valor).u8(0).u16(0).u16(0xFFFF);
}

// A compound file (version 3, 512-byte sectors) whose root holds the given
// streams; streams shorter than 4096 bytes go to the mini stream.
inline Bytes Composto(const std::vector<std::pair<std::u16string, Bytes>>& fluxos) {
  constexpr std::uint32_t kSetor = 512;
  constexpr std::uint32_t kFim = 0xFFFFFFFE;
  Bytes mini;
  std::vector<std::uint32_t> miniFat;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> inicioTamanho;  // per stream
  std::vector<const Bytes*> grandes;
  for (const auto& [nome, dados] : fluxos) {
    if (dados.size() < 4096) {
      // A small stream starts at the next free 64-byte mini sector: 200 bytes take n = 4 mini
      // sectors, are padded to 256 and chain primeiro to primeiro + 3, then end of chain.
      const auto primeiro = static_cast<std::uint32_t>(mini.size() / 64);
      const std::size_t n = (dados.size() + 63) / 64;
      for (std::size_t i = 0; i < n; ++i) miniFat.push_back(i + 1 < n ? primeiro + static_cast<std::uint32_t>(i) + 1 : kFim);
      mini.insert(mini.end(), dados.begin(), dados.end());
      mini.resize(mini.size() + (n * 64 - dados.size()), 0);
      // An empty stream gets no mini sectors and starts at end of chain with size 0.
      inicioTamanho.emplace_back(n ? primeiro : kFim, static_cast<std::uint32_t>(dados.size()));
    } else {
      // The start stays 0 until regular sectors are handed out; the directory loop takes it from
      // inicioGrandes.
      inicioTamanho.emplace_back(0, static_cast<std::uint32_t>(dados.size()));
      grandes.push_back(&dados);
    }
  }
  const auto setores = [&](std::size_t bytes) { return static_cast<std::uint32_t>((bytes + kSetor - 1) / kSetor); };
  // Each directory entry is 128 bytes and the root comes first, so three streams need 4 * 128 =
  // 512 bytes, one sector.
  const std::uint32_t nDir = setores((fluxos.size() + 1) * 128);
  const std::uint32_t nMiniFat = setores(miniFat.size() * 4);
  const std::uint32_t nMini = setores(mini.size());
  std::uint32_t nGrandes = 0;
  for (const Bytes* g : grandes) nGrandes += setores(g->size());
  const std::uint32_t semFat = nDir + nMiniFat + nMini + nGrandes;
  std::uint32_t nFat = 1;
  while (nFat * 128 < semFat + nFat) ++nFat;
  std::vector<std::uint32_t> fat(nFat * 128, 0xFFFFFFFF);
  std::uint32_t proximo = 0;
  // cadeia hands out consecutive sectors in call order and links them in the FAT; the acrescenta
  // calls below must write the blocks in this same order.
  const auto cadeia = [&](std::uint32_t n) {
    const std::uint32_t primeiro = proximo;
    for (std::uint32_t i = 0; i < n; ++i) fat[proximo + i] = i + 1 < n ? proximo + i + 1 : kFim;
    proximo += n;
    return n ? primeiro : kFim;
  };
  const std::uint32_t dir = cadeia(nDir);
  const std::uint32_t miniFatInicio = cadeia(nMiniFat);
  const std::uint32_t miniInicio = cadeia(nMini);
  std::vector<std::uint32_t> inicioGrandes;
  for (const Bytes* g : grandes) inicioGrandes.push_back(cadeia(setores(g->size())));
  const std::uint32_t fatInicio = proximo;
  // FAT sectors come last and are marked 0xFFFFFFFD, while unused entries stay 0xFFFFFFFF.
  for (std::uint32_t i = 0; i < nFat; ++i) fat[fatInicio + i] = 0xFFFFFFFD;

  Campos cabecalho;
  // Signature, zero class id, minor version 0x3E, major version 3, byte order mark, then sector
  // shift 9 (512 bytes) and mini sector shift 6 (64 bytes).
  cabecalho.u32(0xE011CFD0).u32(0xE11AB1A1).zeros(16).u16(0x3E).u16(3).u16(0xFFFE).u16(9).u16(6).zeros(6);
  // Version 3 needs a directory sector count of 0; the 4096 cutoff matches the split above, and
  // there are no DIFAT sectors.
  cabecalho.u32(0).u32(nFat).u32(dir).u32(0).u32(4096).u32(miniFatInicio).u32(nMiniFat).u32(kFim).u32(0);
  // The 109 slots finish the header at exactly 512 bytes, so sector i begins at byte 512 * (i +
  // 1).
  for (std::uint32_t i = 0; i < 109; ++i) cabecalho.u32(i < nFat ? fatInicio + i : 0xFFFFFFFF);
  Bytes arquivo = cabecalho;

  const auto entrada = [](std::u16string_view nome, unsigned tipo, std::uint32_t direita, std::uint32_t filho,
                          std::uint32_t inicio, std::uint32_t tamanho) {
    Campos e;
    // The name is UTF-16 padded to 64 bytes, and its length counts the terminator in bytes:
    // u"Workbook" gives 18.
    e.utf16(nome).zeros(64 - 2 * nome.size()).u16(static_cast<unsigned>(2 * nome.size() + 2)).u8(tipo).u8(1);
    e.u32(0xFFFFFFFF).u32(direita).u32(filho).zeros(16 + 4 + 16).u32(inicio).u32(tamanho).u32(0);
    return Bytes(e);
  };
  // The root entry records the mini stream's first sector and padded size; its child is entry 1
  // when there are streams.
  Bytes diretorio = entrada(u"Root Entry", 5, 0xFFFFFFFF, fluxos.empty() ? 0xFFFFFFFF : 1, miniInicio,
                            static_cast<std::uint32_t>(mini.size()));
  std::size_t g = 0;
  for (std::size_t i = 0; i < fluxos.size(); ++i) {
    std::uint32_t inicio = inicioTamanho[i].first;
    if (fluxos[i].second.size() >= 4096) inicio = inicioGrandes[g++];
    // The streams form a chain of right siblings: entry i + 1 points to entry i + 2, and the last
    // one points nowhere.
    const Bytes e = entrada(fluxos[i].first, 2, i + 1 < fluxos.size() ? static_cast<std::uint32_t>(i + 2) : 0xFFFFFFFF,
                            0xFFFFFFFF, inicio, inicioTamanho[i].second);
    diretorio.insert(diretorio.end(), e.begin(), e.end());
  }
  // Padding each block to whole sectors keeps every later block on the sector cadeia assigned to
  // it.
  const auto acrescenta = [&](const Bytes& dados, std::uint32_t n) {
    Bytes bloco = dados;
    bloco.resize(static_cast<std::size_t>(n) * kSetor, 0);
    arquivo.insert(arquivo.end(), bloco.begin(), bloco.end());
  };
  acrescenta(diretorio, nDir);
  Campos miniFatBytes;
  for (const std::uint32_t v : miniFat) miniFatBytes.u32(v);
  acrescenta(miniFatBytes, nMiniFat);
  acrescenta(mini, nMini);
  for (const Bytes* gr : grandes) acrescenta(*gr, setores(gr->size()));
  Campos fatBytes;
  for (const std::uint32_t v : fat) fatBytes.u32(v);
  acrescenta(fatBytes, nFat);
  return arquivo;
}

// A BIFF8 workbook: globals (with the given records before their EOF) and one
// worksheet with the given cell records, in a compound file.
inline Bytes LivroBiff8(const Bytes& globais, const Bytes& celulas, std::u16string nomeFluxo = u"Workbook") {
  // The worksheet substream follows right after the globals' EOF, and the globals name one sheet,
  // Dados, after the caller's records.
  const Bytes fluxo = Junta({Bof8(0x0005), globais, BoundSheet8("Dados"), Eof(), Bof8(0x0010), celulas, Eof()});
  return Composto({{nomeFluxo, fluxo}});
}

}  // namespace trelmo::xls::teste
