#pragma once
// Builds small .xlsx workbooks in memory for the tests of the reader.

#include <string>
#include <vector>

#include "core/xlsx/zip_teste.h"

namespace trelmo::xlsx::teste {

inline const std::string kNsPlanilha = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
inline const std::string kNsRelacoes = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
inline const std::string kTipoPlanilha =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet";

struct PlanilhaTeste {
  std::string id;      // relationship Id
  std::string nome;    // tab name
  std::string alvo;    // Target of the relationship
  std::string xml;     // the worksheet part; empty leaves the part out
};

// A worksheet part around the given sheetData content.
inline std::string Worksheet(const std::string& linhas, const std::string& depois = "<pageMargins/>") {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><worksheet xmlns=\"" + kNsPlanilha +
         "\"><dimension ref=\"A1\"/><sheetData>" + linhas + "</sheetData>" + depois + "</worksheet>";
}

// Styles: cellXfs of the given numFmtIds, with numFmt entries 164 "dd/mm/yyyy"
// and 165 "dd/mm/yyyy hh:mm".
inline std::string Estilos(const std::vector<int>& formatos) {
  std::string xml = "<styleSheet xmlns=\"" + kNsPlanilha +
                    "\"><numFmts count=\"2\"><numFmt numFmtId=\"164\" formatCode=\"dd/mm/yyyy\"/>"
                    "<numFmt numFmtId=\"165\" formatCode=\"dd/mm/yyyy hh:mm\"/></numFmts>"
                    "<cellStyleXfs count=\"1\"><xf numFmtId=\"14\"/></cellStyleXfs><cellXfs>";
  for (const int id : formatos) xml += "<xf numFmtId=\"" + std::to_string(id) + "\"/>";
  return xml + "</cellXfs><dxfs><dxf><numFmt numFmtId=\"0\" formatCode=\"h:mm\"/></dxf></dxfs></styleSheet>";
}

inline std::string Compartilhados(const std::vector<std::string>& sis) {
  std::string xml = "<sst xmlns=\"" + kNsPlanilha + "\">";
  for (const auto& si : sis) xml += "<si>" + si + "</si>";
  return xml + "</sst>";
}

struct LivroTeste {
  std::vector<PlanilhaTeste> planilhas;
  std::string workbookPr;              // attributes of workbookPr
  std::string estilos;                 // empty: no styles part
  std::string compartilhados;          // empty: no shared-strings part
  std::string workbook;                // replaces the generated workbook.xml when not empty
  std::string relacoes;                // replaces the generated relationships when not empty
};

inline std::string MontaLivro(const LivroTeste& livro) {
  std::string relacoes = "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
  std::string folhas;
  std::vector<ParteZip> partes;
  for (const auto& planilha : livro.planilhas) {
    relacoes += "<Relationship Id=\"" + planilha.id + "\" Type=\"" + kTipoPlanilha + "\" Target=\"" + planilha.alvo +
                "\"/>";
    folhas += "<sheet name=\"" + planilha.nome + "\" sheetId=\"1\" r:id=\"" + planilha.id + "\"/>";
    if (!planilha.xml.empty()) {
      std::string parte = planilha.alvo;
      if (parte.front() == '/' || parte.front() == '\\') {
        parte.erase(0, 1);
      } else {
        parte = "xl/" + parte;
      }
      partes.push_back({.nome = parte, .dados = planilha.xml});
    }
  }
  relacoes += "<Relationship Id=\"rId99\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
              "styles\" Target=\"styles.xml\"/></Relationships>";
  const std::string workbook = "<?xml version=\"1.0\"?><workbook xmlns=\"" + kNsPlanilha + "\" xmlns:r=\"" +
                               kNsRelacoes + "\"><workbookPr " + livro.workbookPr + "/><sheets>" + folhas +
                               "</sheets></workbook>";
  partes.push_back({.nome = "[Content_Types].xml", .dados = "<Types/>"});
  partes.push_back({.nome = "xl/workbook.xml", .dados = livro.workbook.empty() ? workbook : livro.workbook});
  partes.push_back({.nome = "xl/_rels/workbook.xml.rels", .dados = livro.relacoes.empty() ? relacoes : livro.relacoes});
  if (!livro.estilos.empty()) partes.push_back({.nome = "xl/styles.xml", .dados = livro.estilos});
  if (!livro.compartilhados.empty()) {
    partes.push_back({.nome = "xl/sharedStrings.xml", .dados = livro.compartilhados});
  }
  return MontaZip(partes);
}

// A workbook of one worksheet with the given sheetData content.
inline LivroTeste LivroSimples(const std::string& linhas) {
  LivroTeste livro;
  livro.planilhas.push_back({"rId1", "Plan1", "worksheets/sheet1.xml", Worksheet(linhas)});
  return livro;
}

}  // namespace trelmo::xlsx::teste
