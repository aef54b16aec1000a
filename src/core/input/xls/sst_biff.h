#pragma once
// The shared string table (SST) of a BIFF8 workbook, read across its CONTINUE
// records.

#include <cstddef>

#include "input/xls/registros_biff.h"
#include "input/xls/tabela_textos.h"

namespace trelmo::xls {

// Reads the strings of the SST record `sst` and of the CONTINUE records that
// follow it in `fluxo`, appending them (Windows-1252, LF as CR LF) to
// `tabela`. Throws std::runtime_error with the reader's text on an option
// byte it cannot read or a missing CONTINUE record.
void LeSst(const Registro& sst, FluxoRegistros& fluxo, std::size_t limite, TabelaTextos& tabela);

}  // namespace trelmo::xls
