#include "input/xls/grade_xls.h"

#include <stdexcept>

namespace trelmo::xls {

// Placeholder until the .xls reader lands.
std::unique_ptr<GradePlanilha> AbreGradeXls(const std::filesystem::path&) {
  throw std::runtime_error("leitor .xls indispon\xEDvel");
}

}  // namespace trelmo::xls
