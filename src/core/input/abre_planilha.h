#pragma once
// Opens the first worksheet of a workbook with the reader its extension asks
// for: ".XLSX" in any case the .xlsx reader, any other extension the .xls reader.

#include <filesystem>
#include <memory>

#include "input/acompanhamento.h"
#include "input/grade_planilha.h"

namespace trelmo {

bool EhXlsx(const std::filesystem::path& arquivo);

// Throws std::runtime_error with the reader's text when the workbook cannot be read.
std::unique_ptr<GradePlanilha> AbrePrimeiraPlanilha(const std::filesystem::path& arquivo);
// The same, reporting progress in bytes (inflated bytes of the worksheet part
// of an .xlsx, bytes of the workbook stream of an .xls) and stopping with
// LeituraInterrompida when asked to; the last report has `feito` equal to
// `total`. Safe to call on several threads at once.
std::unique_ptr<GradePlanilha> AbrePrimeiraPlanilha(const std::filesystem::path& arquivo,
                                                    const Acompanhamento& acompanhamento);

}  // namespace trelmo
