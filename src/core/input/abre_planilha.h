#pragma once
// Opens the first worksheet of a workbook with the reader its extension asks
// for: ".XLSX" in any case the .xlsx reader, any other extension the .xls reader.

#include <filesystem>
#include <memory>

#include "input/grade_planilha.h"

namespace trelmo {

bool EhXlsx(const std::filesystem::path& arquivo);

// Throws std::runtime_error with the reader's text when the workbook cannot be read.
std::unique_ptr<GradePlanilha> AbrePrimeiraPlanilha(const std::filesystem::path& arquivo);

}  // namespace trelmo
