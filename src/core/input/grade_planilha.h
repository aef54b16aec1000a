#pragma once
// The first worksheet of a workbook as the preview grid shows it: a number of
// rows and columns and the text of each cell (Windows-1252), empty where there
// is no cell. Rows and columns count from 0.

#include <string>

namespace trelmo {

class GradePlanilha {
 public:
  virtual ~GradePlanilha() = default;
  virtual int Linhas() const = 0;
  virtual int Colunas() const = 0;
  virtual std::string TextoCelula(int linha, int coluna) const = 0;
};

}  // namespace trelmo
