#include "input/xlsx/grade_xlsx.h"

#include "input/xlsx/leitor_xlsx.h"

namespace trelmo::xlsx {

namespace {

class GradeXlsx final : public GradePlanilha {
 public:
  explicit GradeXlsx(std::unique_ptr<TLeitorXlsx> leitor) : leitor_(std::move(leitor)) {}

  // A worksheet without any cell is an empty sheet, however many rows it names.
  int Linhas() const override { return Colunas() == 0 ? 0 : Planilha() ? Planilha()->Linhas() : 0; }
  int Colunas() const override { return Planilha() ? Planilha()->Colunas() : 0; }
  std::string TextoCelula(int linha, int coluna) const override { return GetValueXLSX(coluna, linha, *leitor_); }

 private:
  const TXlsxWorkSheet* Planilha() const {
    return leitor_->QuantidadePlanilhas() > 0 ? &leitor_->Planilha(0) : nullptr;
  }
  std::unique_ptr<TLeitorXlsx> leitor_;
};

}  // namespace

std::unique_ptr<GradePlanilha> AbreGradeXlsx(const std::filesystem::path& arquivo,
                                             const Acompanhamento& acompanhamento) {
  // The preview's default formats of the importer's worksheets.
  auto leitor = std::make_unique<TLeitorXlsx>("dd/mmm/yyyy", "hh:mm:ss");
  leitor->SetAcompanhamento(acompanhamento);
  leitor->Importa(arquivo);
  return std::make_unique<GradeXlsx>(std::move(leitor));
}

}  // namespace trelmo::xlsx
