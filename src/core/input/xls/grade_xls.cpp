/*
 * Loads an .xls workbook and serves its sheet 0 to the preview grid, turning each stored value
 * into text through the workbook's text tables.
 */
#include "input/xls/grade_xls.h"

#include "input/xls/livro_xls.h"
#include "input/xls/texto_celula_xls.h"

namespace trelmo::xls {

namespace {

// Sheet 0 of a workbook as the preview grid reads it.
class GradeXls : public GradePlanilha {
 public:
  explicit GradeXls(LivroXls livro) : livro_(std::move(livro)), celulas_(livro_.Planilha(0).celulas) {}

  int Linhas() const override { return celulas_.Linhas(); }
  int Colunas() const override { return celulas_.Colunas(); }
  std::string TextoCelula(int linha, int coluna) const override {
    return TextoDoValor(livro_, celulas_.Valor(linha, coluna));
  }

 private:
  LivroXls livro_;
  // Points into livro_'s own sheets, so it is bound after livro_ is moved in; declaring livro_
  // first keeps that order.
  const CelulasXls& celulas_;
};

}  // namespace

std::unique_ptr<GradePlanilha> AbreGradeXls(const std::filesystem::path& arquivo,
                                            const Acompanhamento& acompanhamento) {
  return std::make_unique<GradeXls>(LeLivroXls(arquivo, acompanhamento));
}

}  // namespace trelmo::xls
