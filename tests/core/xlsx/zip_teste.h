/*
 * MontaZip walks the parts in order. It appends each local header, the entry's data and an
 * optional data descriptor to `zip`, and builds the matching central-directory entry in a separate
 * string. After the loop it appends the central directory, then the ZIP64 end record and locator
 * if asked, and last the classic end record. Poe16/Poe32/Poe64 write every field little-endian.
 * The CRC and the inflated size come from the uncompressed bytes unless a ParteZip field overrides
 * them, so one archive can carry chosen wrong values.
 */
#pragma once
// Writes small ZIP archives in memory for the tests of the .xlsx reader, with
// the knobs a test needs to make one damaged in a chosen way.

#include <zlib.h>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace trelmo::xlsx::teste {

struct ParteZip {
  std::string nome;
  std::string dados;
  // True stores the raw deflate stream with method 8; false stores the bytes as they are with
  // method 0.
  bool compacta = true;
  bool zip64 = false;        // sizes and offset through the ZIP64 extra field
  bool descritor = false;    // sizes after the data, zero in the local header
  std::optional<std::uint32_t> tamanhoDeclarado = std::nullopt;  // a lie about the inflated size
  // Replaces the CRC in the local header, the descriptor and the central entry alike.
  std::optional<std::uint32_t> crcDeclarado = std::nullopt;
};

// Low byte first: Poe16(s, 0x0102) appends 0x02 then 0x01, and bits above 16 are dropped.
inline void Poe16(std::string& s, std::uint32_t v) {
  s += static_cast<char>(v & 0xFF);
  s += static_cast<char>((v >> 8) & 0xFF);
}
inline void Poe32(std::string& s, std::uint32_t v) {
  Poe16(s, v & 0xFFFF);
  Poe16(s, v >> 16);
}
inline void Poe64(std::string& s, std::uint64_t v) {
  Poe32(s, static_cast<std::uint32_t>(v));
  Poe32(s, static_cast<std::uint32_t>(v >> 32));
}

inline std::string Deflate(const std::string& dados) {
  z_stream z{};
  // Negative window bits give a raw deflate stream with no zlib header or trailer, which is what
  // ZIP method 8 holds.
  if (deflateInit2(&z, 9, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) throw std::runtime_error("deflate");
  // deflateBound sizes the buffer so the single Z_FINISH call below can emit the whole stream.
  std::string saida(deflateBound(&z, static_cast<uLong>(dados.size())) + 16, '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(dados.data()));
  z.avail_in = static_cast<uInt>(dados.size());
  z.next_out = reinterpret_cast<Bytef*>(saida.data());
  z.avail_out = static_cast<uInt>(saida.size());
  deflate(&z, Z_FINISH);
  saida.resize(z.total_out);
  deflateEnd(&z);
  return saida;
}

// The archive; `zip64Fim` writes the ZIP64 end records too.
inline std::string MontaZip(const std::vector<ParteZip>& partes, bool zip64Fim = false) {
  std::string zip;
  std::string central;
  for (const auto& parte : partes) {
    const std::string dados = parte.compacta ? Deflate(parte.dados) : parte.dados;
    const auto crc = parte.crcDeclarado.value_or(static_cast<std::uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(parte.dados.data()), static_cast<uInt>(parte.dados.size()))));
    const std::uint32_t original = parte.tamanhoDeclarado.value_or(static_cast<std::uint32_t>(parte.dados.size()));
    const auto compactado = static_cast<std::uint32_t>(dados.size());
    // Offset of this local header, which the central entry or the ZIP64 extra must point back to.
    const auto posicao = static_cast<std::uint32_t>(zip.size());
    const std::uint16_t flags = parte.descritor ? 0x0008 : 0;
    const std::uint16_t metodo = parte.compacta ? 8 : 0;

    Poe32(zip, 0x04034b50);
    Poe16(zip, 20);
    Poe16(zip, flags);
    Poe16(zip, metodo);
    // DOS time and date are both zero.
    Poe32(zip, 0);
    // With a descriptor the local header carries zeros, and the real CRC and sizes follow the
    // data.
    Poe32(zip, parte.descritor ? 0 : crc);
    Poe32(zip, parte.descritor ? 0 : compactado);
    Poe32(zip, parte.descritor ? 0 : original);
    Poe16(zip, static_cast<std::uint32_t>(parte.nome.size()));
    Poe16(zip, 0);
    zip += parte.nome;
    zip += dados;
    if (parte.descritor) {
      Poe32(zip, 0x08074b50);
      Poe32(zip, crc);
      Poe32(zip, compactado);
      Poe32(zip, original);
    }

    std::string extra;
    // ZIP64 extra with id 1 and 24 bytes: inflated size, compressed size and offset, each 8 bytes.
    // The central fields become 0xFFFFFFFF so a reader must take them from here. The local header
    // gets no extra.
    if (parte.zip64) {
      Poe16(extra, 0x0001);
      Poe16(extra, 24);
      Poe64(extra, original);
      Poe64(extra, compactado);
      Poe64(extra, posicao);
    }
    Poe32(central, 0x02014b50);
    Poe16(central, 45);
    Poe16(central, 20);
    Poe16(central, flags);
    Poe16(central, metodo);
    Poe32(central, 0);
    Poe32(central, crc);
    Poe32(central, parte.zip64 ? 0xFFFFFFFF : compactado);
    Poe32(central, parte.zip64 ? 0xFFFFFFFF : original);
    Poe16(central, static_cast<std::uint32_t>(parte.nome.size()));
    Poe16(central, static_cast<std::uint32_t>(extra.size()));
    Poe16(central, 0);
    Poe16(central, 0);
    Poe16(central, 0);
    Poe32(central, 0);
    Poe32(central, parte.zip64 ? 0xFFFFFFFF : posicao);
    central += parte.nome;
    central += extra;
  }
  const auto inicioCentral = static_cast<std::uint64_t>(zip.size());
  zip += central;
  if (zip64Fim) {
    // Offset of the ZIP64 end record, which the locator written after it stores.
    const auto posicao64 = static_cast<std::uint64_t>(zip.size());
    Poe32(zip, 0x06064b50);
    // Size of the record minus its first 12 bytes.
    Poe64(zip, 44);
    Poe16(zip, 45);
    Poe16(zip, 45);
    Poe32(zip, 0);
    Poe32(zip, 0);
    Poe64(zip, partes.size());
    Poe64(zip, partes.size());
    Poe64(zip, central.size());
    Poe64(zip, inicioCentral);
    Poe32(zip, 0x07064b50);
    Poe32(zip, 0);
    Poe64(zip, posicao64);
    Poe32(zip, 1);
  }
  Poe32(zip, 0x06054b50);
  Poe16(zip, 0);
  Poe16(zip, 0);
  // With zip64Fim, the count, size and offset saturate so a reader must follow the locator;
  // otherwise they are truncated to 16 and 32 bits.
  Poe16(zip, zip64Fim ? 0xFFFF : static_cast<std::uint32_t>(partes.size()));
  Poe16(zip, zip64Fim ? 0xFFFF : static_cast<std::uint32_t>(partes.size()));
  Poe32(zip, zip64Fim ? 0xFFFFFFFF : static_cast<std::uint32_t>(central.size()));
  Poe32(zip, zip64Fim ? 0xFFFFFFFF : static_cast<std::uint32_t>(inicioCentral));
  // No archive comment, so the end record is the last 22 bytes.
  Poe16(zip, 0);
  return zip;
}

}  // namespace trelmo::xlsx::teste
