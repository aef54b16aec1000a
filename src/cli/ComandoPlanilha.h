#pragma once
// trelmo-cli planilha ARQUIVO: the first worksheet as the preview grid shows it.

#include <filesystem>
#include <iosfwd>
#include <string_view>

#include "input/grade_planilha.h"

namespace trelmo::cli {

// One line per grid row, the cell texts joined by TAB, each in UTF-8 with
// backslash, TAB, CR and LF written as \\, \t, \r and \n.
void ImprimeGrade(const GradePlanilha& grade, std::ostream& saida);

// Exit code: 0, or 2 after printing the reader's failure on `erros`.
int ExecutaPlanilha(const std::filesystem::path& arquivo, std::ostream& saida, std::ostream& erros);

}  // namespace trelmo::cli
