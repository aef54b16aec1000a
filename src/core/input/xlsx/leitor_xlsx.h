#pragma once
// TLeitorXlsx: the workbook into which an .xlsx file is imported. Of the
// workbook the program uses the first worksheet only: worksheet 0 is the
// worksheet relationship with the lowest Id number, and only its cells are
// read; the other worksheets are listed with their names and no rows.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "input/acompanhamento.h"
#include "input/xlsx/planilha_xlsx.h"
#include "input/xlsx/zip_leitor.h"

namespace trelmo::xlsx {

// Default date and time formats of the worksheets of a TLeitorXlsx made
// without formats of its own. Such a reader cannot be created while either is
// empty. Nothing in the program writes them while a workbook is read: a reader
// that may run on a worker thread takes its formats in its constructor.
inline std::string XlsxDateFormat;
inline std::string XlsxTimeFormat;

class TLeitorXlsx;

// How far the import of the worksheet has come: inflated bytes read of the
// worksheet part, and its declared size.
struct ProgressoXlsx {
  std::uint64_t lidos = 0;
  std::uint64_t total = 0;
};
using ManipuladorProgresso = std::function<void(const TLeitorXlsx&, const ProgressoXlsx&)>;

class TLeitorXlsx {
 public:
  // The default formats of the worksheets are XlsxDateFormat and
  // XlsxTimeFormat. Throws while either is empty.
  TLeitorXlsx();
  // The reader's own default formats. Throws when either is empty.
  TLeitorXlsx(std::string formatoData, std::string formatoHora);

  // Called after every piece of the worksheet read.
  void SetProgresso(ManipuladorProgresso manipulador) { progresso_ = std::move(manipulador); }
  // Reports the inflated bytes of the worksheet part against its declared
  // size (after every piece of at most 64 KiB, and once more at the end with
  // the whole size), and asks for interruption after every piece of the
  // shared strings and of the worksheet: Importa then throws LeituraInterrompida.
  void SetAcompanhamento(Acompanhamento acompanhamento) { acompanhamento_ = std::move(acompanhamento); }

  // Imports a file; the importer is chosen by its extension (".xlsx" in any case).
  void Importa(const std::filesystem::path& arquivo);
  // Imports the bytes of an .xlsx file.
  void Importa(std::unique_ptr<FonteBytes> fonte);

  int QuantidadePlanilhas() const { return static_cast<int>(planilhas_.size()); }
  TXlsxWorkSheet& Planilha(int indice) { return planilhas_.at(static_cast<std::size_t>(indice)); }
  const TXlsxWorkSheet& Planilha(int indice) const { return planilhas_.at(static_cast<std::size_t>(indice)); }
  bool Data1904() const { return data1904_; }

 private:
  std::vector<TXlsxWorkSheet> planilhas_;
  std::string formatoData_;
  std::string formatoHora_;
  bool data1904_ = false;
  ManipuladorProgresso progresso_;
  Acompanhamento acompanhamento_;
};

// Text of the cell at a column and row index (both from 0) of worksheet 0;
// empty for a cell or row beyond the end, or a workbook without worksheets.
std::string GetValueXLSX(int coluna, int linha, const TLeitorXlsx& leitor);

}  // namespace trelmo::xlsx
