#pragma once
// The first worksheet of an .xlsx workbook as preview text.

#include <filesystem>
#include <memory>

#include "input/grade_planilha.h"

namespace trelmo::xlsx {

// Throws std::runtime_error with the reader's failure text.
std::unique_ptr<GradePlanilha> AbreGradeXlsx(const std::filesystem::path& arquivo);

}  // namespace trelmo::xlsx
