#pragma once
// Reading streams out of a compound file (OLE structured storage), the
// container of BIFF5 and BIFF8 workbooks. Knows nothing of what the streams
// hold. Every sector index, chain and size read from the file is checked
// against the file's real size, so a damaged container fails with a clear
// text instead of reading garbage or looping.

#include <cstdint>
#include <fstream>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace trelmo::xls {

// Bytes read from a file, not zeroed before they are read over.
class BlocoBytes {
 public:
  BlocoBytes() = default;
  explicit BlocoBytes(std::size_t tamanho)
      : dados_(std::make_unique_for_overwrite<std::uint8_t[]>(tamanho)), tamanho_(tamanho) {}
  std::uint8_t* data() { return dados_.get(); }
  const std::uint8_t* data() const { return dados_.get(); }
  std::size_t size() const { return tamanho_; }
  const std::uint8_t* begin() const { return dados_.get(); }
  const std::uint8_t* end() const { return dados_.get() + tamanho_; }
  operator std::span<const std::uint8_t>() const { return {dados_.get(), tamanho_}; }

 private:
  std::unique_ptr<std::uint8_t[]> dados_;
  std::size_t tamanho_ = 0;
};

// Where the container's bytes come from: the whole file in memory, or the
// file on disk read piece by piece (so a large workbook is not held twice).
class OrigemBytes {
 public:
  virtual ~OrigemBytes() = default;
  virtual std::uint64_t Tamanho() const = 0;
  // Copies `quantos` bytes from `posicao`; the caller keeps inside Tamanho().
  virtual void Le(std::uint64_t posicao, std::uint8_t* destino, std::size_t quantos) = 0;
};

class OrigemMemoria : public OrigemBytes {
 public:
  explicit OrigemMemoria(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  std::uint64_t Tamanho() const override { return bytes_.size(); }
  void Le(std::uint64_t posicao, std::uint8_t* destino, std::size_t quantos) override;

 private:
  std::span<const std::uint8_t> bytes_;
};

class OrigemArquivo : public OrigemBytes {
 public:
  // Throws std::runtime_error when the file cannot be opened.
  explicit OrigemArquivo(const std::string& caminho);
  std::uint64_t Tamanho() const override { return tamanho_; }
  void Le(std::uint64_t posicao, std::uint8_t* destino, std::size_t quantos) override;

 private:
  std::ifstream arquivo_;
  std::uint64_t tamanho_ = 0;
};

// True when the bytes start with the compound-file signature.
bool TemAssinaturaComposto(std::span<const std::uint8_t> inicio);

// One element of the root storage.
struct ElementoRaiz {
  std::u16string nome;
  bool ehFluxo = false;
};

class ArquivoComposto {
 public:
  // Reads the header, the sector tables and the directory. Throws
  // std::runtime_error when the container is damaged.
  explicit ArquivoComposto(OrigemBytes& origem);

  // The elements directly inside the root storage, in directory-tree order.
  const std::vector<ElementoRaiz>& ElementosRaiz() const { return elementosRaiz_; }

  // The whole content of the stream of that exact name inside the root
  // storage; nothing when there is no such stream. Throws on a damaged chain.
  std::optional<BlocoBytes> LeFluxo(const std::u16string& nome);

 private:
  struct Entrada {
    std::u16string nome;
    std::uint8_t tipo = 0;
    std::uint32_t esquerda = 0;
    std::uint32_t direita = 0;
    std::uint32_t filho = 0;
    std::uint32_t inicio = 0;
    std::uint64_t tamanho = 0;
  };

  void LeCabecalho();
  void LeFat();
  void LeDiretorio();
  void ListaRaiz();
  std::vector<std::uint32_t> Cadeia(const std::vector<std::uint32_t>& tabela, std::uint32_t inicio,
                                    std::uint64_t limiteSetores) const;
  // With `presentes`, bytes past the end of the file are left zero and their
  // count from the start is written there; without it they are a failure.
  BlocoBytes LeSetores(const std::vector<std::uint32_t>& cadeia, std::uint64_t tamanho,
                       std::size_t* presentes = nullptr);
  BlocoBytes LeMiniSetores(const std::vector<std::uint32_t>& cadeia, std::uint64_t tamanho);
  std::vector<std::uint32_t> LeTabela(const std::vector<std::uint32_t>& setores);
  std::uint64_t SetoresNoArquivo() const;

  OrigemBytes& origem_;
  std::vector<std::uint8_t> cabecalho_;
  unsigned versaoPrincipal_ = 0;
  std::uint32_t tamanhoSetor_ = 512;
  std::uint32_t tamanhoMiniSetor_ = 64;
  std::uint32_t limiteMini_ = 4096;
  std::vector<std::uint32_t> fat_;
  std::vector<std::uint32_t> miniFat_;
  std::vector<Entrada> entradas_;
  std::vector<ElementoRaiz> elementosRaiz_;
  std::vector<std::uint32_t> indicesRaiz_;
  std::optional<BlocoBytes> miniFluxo_;
  // Bytes of the mini stream present in the file: a file may end right after
  // the last small stream, without the padding of its mini sector.
  std::size_t miniPresentes_ = 0;
};

}  // namespace trelmo::xls
