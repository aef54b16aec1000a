#pragma once
// An .xls workbook (BIFF2 to BIFF8) read into memory: its sheets, each with a
// compact cell store, and the texts the cells point to. Formulas are not
// evaluated: a formula cell holds the result the writer cached.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "input/acompanhamento.h"
#include "input/xls/celulas_xls.h"
#include "input/xls/tabela_textos.h"

namespace trelmo::xls {

struct PlanilhaXls {
  std::string nome;
  CelulasXls celulas;
};

class LivroXls {
 public:
  // The sheet at `indice`; an index past the end appends empty sheets named
  // "Sheet" and their number (from 1) up to it; a negative index means 0.
  PlanilhaXls& Planilha(int indice);
  const std::vector<PlanilhaXls>& Planilhas() const { return planilhas_; }

  // The shared string table.
  TabelaTextos& Compartilhados() { return compartilhados_; }
  // Keeps a cell's own text and gives its index.
  std::uint32_t GuardaTexto(std::string_view texto);

  // Ends a load: sheet 0 exists and every cell store is ready for lookups.
  void Finaliza();

  // The text a text value points to; empty for any other value.
  std::string_view Texto(const ValorXls& valor) const;

 private:
  std::vector<PlanilhaXls> planilhas_;
  TabelaTextos compartilhados_;
  TabelaTextos textos_;
};

// Reads a workbook from a file: a compound file (its workbook stream) or a
// plain BIFF record stream. Sheet 0 always exists afterwards. Throws
// std::runtime_error with the reader's failure text (Windows-1252).
// `acompanhamento` hears the bytes of the record stream read against its size,
// every 64 KiB and once at the end with the whole size, and may stop the read
// at those points (LeituraInterrompida).
LivroXls LeLivroXls(const std::filesystem::path& arquivo, const Acompanhamento& acompanhamento = {});
// The same from the bytes of a whole file.
LivroXls LeLivroXlsDeBytes(std::span<const std::uint8_t> bytes, const Acompanhamento& acompanhamento = {});

}  // namespace trelmo::xls
