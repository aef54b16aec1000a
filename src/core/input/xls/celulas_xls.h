#pragma once
// The cells of one sheet, kept compact: 13 bytes a cell (position, kind and
// an 8-byte value), texts as indexes into the workbook's text lists. Cells
// are appended while the sheet is read; Finaliza() puts them in row and
// column order (the last value written to a cell wins) for lookups.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace trelmo::xls {

enum class TipoValor : std::uint8_t {
  Vazio,
  TextoCompartilhado,  // index into the shared string table
  Texto,               // index into the workbook's own texts
  Numero,
  DataHora,            // serial number of the date and time
  Booleano,            // 0 or 1
  Erro,                // the error code
};

struct ValorXls {
  TipoValor tipo = TipoValor::Vazio;
  double numero = 0;  // or the index of a text
  friend bool operator==(const ValorXls&, const ValorXls&) = default;
};

class CelulasXls {
 public:
  // Rows and columns of a BIFF sheet are 16-bit; an empty value stores nothing.
  void Guarda(std::uint16_t linha, std::uint16_t coluna, ValorXls valor);
  void Finaliza();
  // After Finaliza: rows and columns count only the cells for which
  // `temTexto` holds.
  void Recorta(const std::function<bool(const ValorXls&)>& temTexto);

  // One more than the largest row and column index of a stored cell.
  int Linhas() const { return linhas_; }
  int Colunas() const { return colunas_; }
  std::size_t Quantidade() const { return quantidade_; }

  // The value at (row, column) counted from 0; empty when there is none.
  ValorXls Valor(int linha, int coluna) const;

 private:
  struct Celula {
    std::uint8_t posicao[4];
    std::uint8_t tipo;
    std::uint8_t valor[8];
  };
  static std::uint32_t Posicao(const Celula& celula);
  // Cells live in blocks of a fixed size: growing never moves the cells
  // already stored, so the store never holds two copies of itself.
  static constexpr std::size_t kBitsBloco = 12;
  static constexpr std::size_t kPorBloco = std::size_t{1} << kBitsBloco;
  Celula& Em(std::size_t i) { return blocos_[i >> kBitsBloco][i & (kPorBloco - 1)]; }
  const Celula& Em(std::size_t i) const { return blocos_[i >> kBitsBloco][i & (kPorBloco - 1)]; }
  void Ordena();

  std::vector<std::unique_ptr<Celula[]>> blocos_;
  std::size_t quantidade_ = 0;
  std::vector<std::uint32_t> inicioLinha_;  // first cell of each row, after Finaliza
  std::uint32_t ultimaPosicao_ = 0;
  bool emOrdem_ = true;
  bool finalizado_ = false;
  int linhas_ = 0;
  int colunas_ = 0;
};

}  // namespace trelmo::xls
