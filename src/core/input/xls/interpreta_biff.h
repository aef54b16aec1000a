#pragma once
// What the reader does with each BIFF record: the record table of the
// workbook globals and of the cells.

#include <cstddef>
#include <string>
#include <vector>

#include "input/xls/formatos_xls.h"
#include "input/xls/livro_xls.h"
#include "input/xls/registros_biff.h"

namespace trelmo::xls {

// Version codes: 1 BIFF2, 2 BIFF3, 3 BIFF4, 4 bare BIFF5 record stream,
// 5 compound file whose workbook stream is "Book" (BIFF5), 6 BIFF8 (any other
// stream name, or a bare stream whose BOF says BIFF8), 7 after the Excel 2000
// marker record.
enum VersaoBiff : int { kBiff2 = 1, kBiff3 = 2, kBiff4 = 3, kBiff5Solto = 4, kBiff5 = 5, kBiff8 = 6, kBiff8Excel2000 = 7 };

struct EstadoLeitura {
  explicit EstadoLeitura(LivroXls& livroLido) : livro(livroLido) {}

  LivroXls& livro;
  int versao = kBiff8;
  TabelaFormatos formatos;
  int formatosLidos = 0;  // FORMAT records so far: the index of a BIFF2-BIFF4 format
  double baseData = 0;    // 1462 in the 1904 date system
  std::vector<std::string> nomesPlanilhas;
  int planilhaAtual = -1;  // -1 while the workbook globals are read
  bool pulando = false;    // inside a substream that is not a sheet

  // Longest record data that is read.
  std::size_t Limite() const { return versao >= kBiff8 ? 8224 : 2080; }
  CelulasXls& Celulas() { return livro.Planilha(planilhaAtual).celulas; }
};

// Interprets one record; false when the record is not one the reader
// interprets (BOF and EOF among them). May take following records from
// `fluxo` (CONTINUE of the SST, STRING after a formula). Throws
// std::runtime_error with the reader's text on a protected workbook or a
// shared string table it cannot read.
bool InterpretaRegistro(EstadoLeitura& estado, const Registro& registro, FluxoRegistros& fluxo);

}  // namespace trelmo::xls
