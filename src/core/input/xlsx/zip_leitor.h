#pragma once
// ZIP container of .xlsx workbooks: the central directory and its entries,
// stored or compressed with deflate (inflated with zlib), ZIP64 records and
// entries written with data descriptors. Every offset, size and count read
// from the file is checked against the file before it is used, and an entry
// never inflates beyond its declared size nor the reader beyond a total far
// above any real workbook, so a crafted archive cannot exhaust memory.
// Entry names are matched without regard to ASCII case.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace trelmo::xlsx {

// Bytes of an archive, read at any position.
class FonteBytes {
 public:
  virtual ~FonteBytes() = default;
  virtual std::uint64_t Tamanho() const = 0;
  // Reads `quantidade` bytes at `posicao`; throws when they are not all there.
  virtual void Le(std::uint64_t posicao, void* destino, std::size_t quantidade) const = 0;
};

// The file is opened for reading only, without locking out other readers.
std::unique_ptr<FonteBytes> FonteDeArquivo(const std::filesystem::path& arquivo);
// Bytes held by the caller, who keeps them alive while the source is used.
std::unique_ptr<FonteBytes> FonteDeMemoria(const void* dados, std::size_t tamanho);

struct EntradaZip {
  std::string nome;
  std::uint16_t metodo = 0;  // 0 stored, 8 deflate
  std::uint16_t flags = 0;
  std::uint32_t crc = 0;
  std::uint64_t tamanhoCompactado = 0;
  std::uint64_t tamanhoOriginal = 0;
  std::uint64_t posicaoCabecalho = 0;
};

// Receives the inflated bytes of an entry piece by piece; returns false to
// stop reading the entry there (what follows is then neither read nor checked).
using ReceptorBytes = std::function<bool(const char* dados, std::size_t tamanho)>;

class ZipLeitor {
 public:
  // Total of inflated bytes one reader hands out over all its entries.
  static constexpr std::uint64_t kLimitePadrao = 8ULL << 30;

  // Reads the central directory; throws when the bytes are not a readable ZIP archive.
  explicit ZipLeitor(std::unique_ptr<FonteBytes> fonte, std::uint64_t limiteTotal = kLimitePadrao);

  const std::vector<EntradaZip>& Entradas() const { return entradas_; }
  // The entry of that name (ASCII case ignored), or nothing.
  const EntradaZip* Procura(std::string_view nome) const;

  // Inflates an entry, handing the bytes to `receptor` in pieces of at most 64 KiB.
  // Throws when the data is damaged, the method unknown, the entry encrypted,
  // or the inflated bytes exceed the declared size or the total limit.
  void Le(const EntradaZip& entrada, const ReceptorBytes& receptor);
  // The same, but inflating on a thread of its own, a few pieces ahead of the
  // receptor, which runs on the caller's thread: the pieces, their order, and
  // what is thrown (at the piece where Le would throw it) are those of Le.
  // Small entries are read by Le itself.
  void LeAdiantado(const EntradaZip& entrada, const ReceptorBytes& receptor);
  // The whole entry in memory (for the small parts of a workbook).
  std::string LeInteira(const EntradaZip& entrada);

 private:
  void LeDiretorioCentral();
  std::uint64_t InicioDosDados(const EntradaZip& entrada) const;
  // False when the receiver asked to stop.
  bool Entrega(const char* dados, std::size_t tamanho, std::uint64_t& entregues,
               const EntradaZip& entrada, std::uint32_t& crc, const ReceptorBytes& receptor);

  std::unique_ptr<FonteBytes> fonte_;
  std::uint64_t limiteTotal_;
  std::uint64_t totalEntregue_ = 0;
  std::vector<EntradaZip> entradas_;
};

}  // namespace trelmo::xlsx
