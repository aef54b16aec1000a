#pragma once
// The first worksheet of an .xlsx workbook as preview text.

#include <filesystem>
#include <memory>

#include "input/acompanhamento.h"
#include "input/grade_planilha.h"

namespace trelmo::xlsx {

// Throws std::runtime_error with the reader's failure text, LeituraInterrompida
// when `acompanhamento` asks to stop. Writes no global state: reads on several
// threads at once are safe.
std::unique_ptr<GradePlanilha> AbreGradeXlsx(const std::filesystem::path& arquivo,
                                             const Acompanhamento& acompanhamento = {});

}  // namespace trelmo::xlsx
