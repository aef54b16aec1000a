#pragma once
// The first worksheet of an .xls workbook as preview text.

#include <filesystem>
#include <memory>

#include "input/grade_planilha.h"

namespace trelmo::xls {

// Throws std::runtime_error with the reader's failure text.
std::unique_ptr<GradePlanilha> AbreGradeXls(const std::filesystem::path& arquivo);

}  // namespace trelmo::xls
