/*
 * Picks the workbook reader by the extension after upper-casing, so ".xlsx" goes to the .xlsx
 * reader. Any other extension, or none, goes to the .xls reader.
 */
#include "input/abre_planilha.h"

#include "input/xls/grade_xls.h"
#include "input/xlsx/grade_xlsx.h"
#include "text/texto.h"

namespace trelmo {

bool EhXlsx(const std::filesystem::path& arquivo) {
  return Maiusculas(arquivo.extension().string()) == ".XLSX";
}

std::unique_ptr<GradePlanilha> AbrePrimeiraPlanilha(const std::filesystem::path& arquivo) {
  // Empty hooks mean nothing is reported and nothing stops the read.
  return AbrePrimeiraPlanilha(arquivo, Acompanhamento{});
}

std::unique_ptr<GradePlanilha> AbrePrimeiraPlanilha(const std::filesystem::path& arquivo,
                                                    const Acompanhamento& acompanhamento) {
  return EhXlsx(arquivo) ? xlsx::AbreGradeXlsx(arquivo, acompanhamento)
                         : xls::AbreGradeXls(arquivo, acompanhamento);
}

}  // namespace trelmo
