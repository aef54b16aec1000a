#include "input/xlsx/grade_xlsx.h"

#include <stdexcept>

namespace trelmo::xlsx {

// Placeholder until the .xlsx reader lands.
std::unique_ptr<GradePlanilha> AbreGradeXlsx(const std::filesystem::path&) {
  throw std::runtime_error("leitor .xlsx indispon\xEDvel");
}

}  // namespace trelmo::xlsx
