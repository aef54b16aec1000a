#pragma once
// The first worksheet of an .xls workbook as preview text.

#include <filesystem>
#include <memory>

#include "input/acompanhamento.h"
#include "input/grade_planilha.h"

namespace trelmo::xls {

// Throws std::runtime_error with the reader's failure text, LeituraInterrompida
// when `acompanhamento` asks to stop.
std::unique_ptr<GradePlanilha> AbreGradeXls(const std::filesystem::path& arquivo,
                                            const Acompanhamento& acompanhamento = {});

}  // namespace trelmo::xls
