/*
 * Parses the small workbook parts with event readers built on LeitorXml: each reader's
 * Inicio/Fim/Texto callbacks collect into public fields, and a free function runs LeTudo over the
 * whole part, then shapes the result. LeEstilos maps each cellXfs entry's number format to a type
 * and form. LeRelacoes keeps the worksheet relationships ordered by the digits of their Ids, and
 * LeWorkbook then fills names and states into those entries by Id and reports the 1904 date
 * system. Shared strings are fed piece by piece through TextosCompartilhados::Alimenta, which
 * keeps each string's raw XML text end to end in one buffer with its end offsets; Celula converts
 * one string to cell text on first use. When the quick scanner gives up, Alimenta stops and
 * Recomecar reports that the part must be read again.
 */
#include "input/xlsx/partes_xlsx.h"

#include <algorithm>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>

#include "input/xlsx/texto_xlsx.h"
#include "input/xlsx/varredura_xml.h"
#include "input/xlsx/xml_xlsx.h"

namespace trelmo::xlsx {

namespace {

// ---- styles ---------------------------------------------------------------

class LeitorEstilos final : public LeitorXml {
 public:
  LeitorEstilos() : LeitorXml("xl/styles.xml") {}

  // Keyed by numFmtId; an id that appears twice keeps its last formatCode.
  std::map<std::uint64_t, std::string> codigos;  // numFmt entries
  // One entry per xf of cellXfs, in document order, so an entry's index is the cell style index
  // that cells name; a missing or unreadable numFmtId counts as 0.
  std::vector<std::uint64_t> formatos;           // numFmtId of each cellXfs entry

 protected:
  // profundidade_ still holds the depth of this element here (root 0, numFmts 1, numFmt 2), so the
  // depth-2 tests accept only direct children of a section.
  void Inicio(const char* nome, const char** atributos) override {
    const std::string_view local = NomeLocal(nome);
    if (local == "numFmts" || local == "cellXfs") {
      secao_ = std::string(local);
    } else if (local == "numFmt" && secao_ == "numFmts" && profundidade_ == 2) {
      const char* id = Atributo(atributos, "numFmtId");
      const char* codigo = Atributo(atributos, "formatCode");
      const auto numero = id ? LeNaturalXlsx(id) : std::nullopt;
      if (numero && codigo) codigos[*numero] = codigo;
    } else if (local == "xf" && secao_ == "cellXfs" && profundidade_ == 2) {
      const char* id = Atributo(atributos, "numFmtId");
      formatos.push_back(id ? LeNaturalXlsx(id).value_or(0) : 0);
    }
    ++profundidade_;
  }
  void Fim(const char*) override {
    // After the decrement the value is the depth of the closing element, so reaching 1 means a
    // section child of the root has ended.
    if (--profundidade_ == 1) secao_.clear();
  }
  void Texto(const char*, int) override {}

 private:
  int profundidade_ = 0;
  std::string secao_;
};

// ---- relationships --------------------------------------------------------

constexpr std::string_view kTipoPlanilha = "/relationships/worksheet";

class LeitorRelacoes final : public LeitorXml {
 public:
  LeitorRelacoes() : LeitorXml("xl/_rels/workbook.xml.rels") {}
  std::vector<EntradaPlanilha> entradas;

 protected:
  void Inicio(const char* nome, const char** atributos) override {
    if (NomeLocal(nome) != "Relationship") return;
    const char* tipo = Atributo(atributos, "Type");
    const char* id = Atributo(atributos, "Id");
    const char* alvo = Atributo(atributos, "Target");
    // Only relationships whose Type ends in the worksheet suffix and that have a Target are kept;
    // every other relationship is skipped.
    if (tipo == nullptr || !std::string_view(tipo).ends_with(kTipoPlanilha) || alvo == nullptr) return;
    EntradaPlanilha entrada;
    entrada.id = id ? id : "";
    const std::string_view destino(alvo);
    // A Target with a leading slash or backslash is taken from the package root without that
    // character, and any other Target is taken as relative to xl/: "worksheets/sheet1.xml" becomes
    // "xl/worksheets/sheet1.xml" and "/xl/worksheets/sheet2.xml" becomes
    // "xl/worksheets/sheet2.xml".
    if (!destino.empty() && (destino.front() == '/' || destino.front() == '\\')) {
      entrada.parte = std::string(destino.substr(1));
    } else {
      entrada.parte = "xl/" + std::string(destino);
    }
    entradas.push_back(std::move(entrada));
  }
  void Fim(const char*) override {}
  void Texto(const char*, int) override {}
};

// The number formed by the digits of an Id, as digits without leading zeros
// (compared by length, then by digits, so no size of number overflows).
std::string DigitosDoId(std::string_view id, std::size_t posicao) {
  std::string digitos;
  for (const char c : id) {
    // Leading zeros are dropped, so "rId007" gives "7" and equals "rId7" in the ordering.
    if (c >= '0' && c <= '9' && !(digitos.empty() && c == '0')) digitos += c;
  }
  bool temDigito = std::any_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; });
  // An Id without any digit sorts as its position plus one: the third entry, Id "sheet", sorts as
  // "3".
  return temDigito ? digitos : std::to_string(posicao + 1);
}

// ---- workbook -------------------------------------------------------------

class LeitorWorkbook final : public LeitorXml {
 public:
  explicit LeitorWorkbook(std::vector<EntradaPlanilha>& entradas)
      : LeitorXml("xl/workbook.xml"), entradas_(entradas) {}
  bool temDocumento = false;
  bool data1904 = false;

 protected:
  void Inicio(const char* nome, const char** atributos) override {
    const std::string_view local = NomeLocal(nome);
    const bool principal = EhNamespacePlanilha(NamespaceDe(nome));
    // Only the first element decides temDocumento: it must be named workbook and be in the
    // spreadsheet namespace. Otherwise every later element is ignored and LeWorkbook throws.
    if (profundidade_++ == 0) {
      temDocumento = principal && local == "workbook";
      return;
    }
    if (!temDocumento || !principal) return;
    // The increment already counts this element, so 2 is a direct child of workbook and 3 a sheet
    // under sheets.
    if (local == "workbookPr" && profundidade_ == 2) {
      if (const char* valor = Atributo(atributos, "date1904")) {
        const std::string_view v(valor);
        // Only "1" or "true" turn on the 1904 system; any other value leaves it off.
        data1904 = v == "1" || v == "true";
      }
    } else if (local == "sheet" && profundidade_ == 3) {
      // The Id comes from the id attribute in the relationships namespace; a sheet without one
      // names no entry.
      const char* id = AtributoNoNamespace(atributos, "id", "relationships");
      if (id == nullptr) return;
      // Every entry with this Id is filled, so duplicated Ids share the name. Entries that no
      // sheet names keep an empty nome and estado.
      for (auto& entrada : entradas_) {
        if (entrada.id == id) {
          const char* nomePlanilha = Atributo(atributos, "name");
          const char* estado = Atributo(atributos, "state");
          entrada.nome = nomePlanilha ? TextoDeXml(nomePlanilha) : "";
          entrada.estado = estado ? estado : "visible";
        }
      }
    }
  }
  void Fim(const char*) override { --profundidade_; }
  void Texto(const char*, int) override {}

 private:
  std::vector<EntradaPlanilha>& entradas_;
  int profundidade_ = 0;
};

}  // namespace

std::vector<EstiloCelula> LeEstilos(std::string_view xml) {
  LeitorEstilos leitor;
  leitor.LeTudo(xml);
  std::vector<EstiloCelula> estilos;
  estilos.reserve(leitor.formatos.size());
  // Caches the classified style per numFmtId, so a code shared by many xf entries is parsed once.
  std::map<std::uint64_t, EstiloCelula> porFormato;
  for (const std::uint64_t id : leitor.formatos) {
    auto achado = porFormato.find(id);
    if (achado == porFormato.end()) {
      std::optional<std::string> codigo;
      // A numFmt of the part takes precedence over a built-in code; without either, the style
      // keeps its defaults (Numero, DataEHora).
      if (const auto proprio = leitor.codigos.find(id); proprio != leitor.codigos.end()) {
        codigo = proprio->second;
      } else if (id <= 1000) {
        codigo = CodigoEmbutido(static_cast<int>(id));
      }
      EstiloCelula estilo;
      if (codigo) {
        estilo.tipo = TipoDoFormato(*codigo);
        estilo.forma = FormaDoFormato(*codigo);
      }
      achado = porFormato.emplace(id, estilo).first;
    }
    estilos.push_back(achado->second);
  }
  return estilos;
}

std::vector<EntradaPlanilha> LeRelacoes(std::string_view xml) {
  LeitorRelacoes leitor;
  leitor.LeTudo(xml);
  std::vector<std::pair<std::string, std::size_t>> ordem;
  // Each entry is paired with its digit key and its original index, so the sort moves only small
  // pairs.
  for (std::size_t i = 0; i < leitor.entradas.size(); ++i) ordem.emplace_back(DigitosDoId(leitor.entradas[i].id, i), i);
  // For digit strings without leading zeros, shorter means smaller, so "9" (rId9) comes before
  // "10" (rId10). stable_sort keeps file order for equal keys.
  std::stable_sort(ordem.begin(), ordem.end(), [](const auto& a, const auto& b) {
    if (a.first.size() != b.first.size()) return a.first.size() < b.first.size();
    return a.first < b.first;
  });
  std::vector<EntradaPlanilha> entradas;
  entradas.reserve(ordem.size());
  for (const auto& [digitos, i] : ordem) entradas.push_back(std::move(leitor.entradas[i]));
  return entradas;
}

bool LeWorkbook(std::string_view xml, std::vector<EntradaPlanilha>& entradas) {
  LeitorWorkbook leitor(entradas);
  leitor.LeTudo(xml);
  // A part that parsed without a workbook root is an error, not an empty workbook.
  if (!leitor.temDocumento) {
    throw std::runtime_error("O arquivo .xlsx n\xE3o tem o elemento workbook na parte xl/workbook.xml.");
  }
  return leitor.data1904;
}

// ---- shared strings -------------------------------------------------------

class TextosCompartilhados::Leitor final : public LeitorXml, private ReceptorXml {
 public:
  explicit Leitor(TextosCompartilhados& dono) : LeitorXml("xl/sharedStrings.xml"), dono_(dono) {}

  bool Recomecar() const { return recomecar_; }

 protected:
  void Inicio(const char* nome, const char**) override {
    // The parser path passes no attributes and goes through the same handlers the quick scanner
    // calls, so both paths build the same strings.
    InicioElemento(NomeLocal(nome), {});
    // Past the root's start tag the quick scanner may read the rest.
    if (!raizVista_) {
      raizVista_ = true;
      // This happens once, at the root's start tag, so the scanner reads only what follows the
      // root.
      if (dono_.varreduraRapida_) EntregaRestoDaParte();
    }
  }
  void Fim(const char* nome) override { FimElemento(NomeLocal(nome)); }
  void Texto(const char* dados, int tamanho) override {
    TextoElemento(std::string_view(dados, static_cast<std::size_t>(tamanho)));
  }
  bool Prossegue(const char* dados, std::size_t tamanho, bool ultimo) override {
    if (!varredura_) {
      ReceptorXml& receptor = *this;
      // Built on the first call, with this object's ReceptorXml side as receiver, so the scanner's
      // events reach the handlers below.
      varredura_ = std::make_unique<VarreduraXml>(receptor, NomeEntregue(), PrefixosEmVigor(), true);
    }
    const VarreduraXml::Estado estado = varredura_->Alimenta(dados, tamanho, ultimo);
    // Incomum marks the part to be read again. Any state other than Continua stops the feeding.
    recomecar_ = estado == VarreduraXml::Estado::Incomum;
    return estado == VarreduraXml::Estado::Continua;
  }

 private:
  void InicioElemento(std::string_view local, std::span<const AtributoXml>) override {
    // profundidadeSi_ is 1 at an si and 0 outside one; elements outside an si are ignored.
    if (profundidadeSi_ == 0) {
      if (local == "si") profundidadeSi_ = 1;
      return;
    }
    ++profundidadeSi_;
    // At depth 2, a t directly under si is captured, and an r starts a run. At depth 3, only a t
    // inside a run is captured, so a t under any other child of si is left out.
    if (profundidadeSi_ == 2) {
      emRun_ = local == "r";
      capturando_ = local == "t";
    } else if (profundidadeSi_ == 3 && emRun_) {
      capturando_ = local == "t";
    }
  }
  void FimElemento(std::string_view) override {
    if (profundidadeSi_ == 0) return;
    // Closing an si records where its text ends, so string k spans brutos_ from fins_[k-1] (or 0)
    // to fins_[k]. Capture stops at every closing tag.
    if (--profundidadeSi_ == 0) {
      dono_.fins_.push_back(dono_.brutos_.size());
      emRun_ = false;
    }
    capturando_ = false;
  }
  void TextoElemento(std::string_view texto) override {
    // The raw XML text is kept unconverted; conversion waits until a cell uses the string.
    if (capturando_) dono_.brutos_ += texto;
  }

  TextosCompartilhados& dono_;
  bool raizVista_ = false;
  std::unique_ptr<VarreduraXml> varredura_;
  bool recomecar_ = false;
  int profundidadeSi_ = 0;
  bool emRun_ = false;
  bool capturando_ = false;
};

bool TextosCompartilhados::Alimenta(const char* dados, std::size_t tamanho, bool ultimo) {
  // After a restart is flagged, every further piece is refused at once.
  if (recomecar_) return false;
  if (!leitor_) leitor_ = std::make_shared<Leitor>(*this);
  leitor_->Alimenta(dados, tamanho, ultimo);
  if (leitor_->Recomecar()) {
    recomecar_ = true;
    leitor_.reset();
    return false;
  }
  if (ultimo) {
    leitor_.reset();
    // These are sized only after the last piece. Until then prontas_ is empty and Celula returns
    // an empty cell for every index.
    celulas_.assign(fins_.size(), CelulaXlsx{});
    prontas_.assign(fins_.size(), false);
  }
  return true;
}

CelulaXlsx TextosCompartilhados::Celula(std::uint64_t indice, std::string& textos) {
  if (indice >= prontas_.size()) return {};
  const auto i = static_cast<std::size_t>(indice);
  if (!prontas_[i]) {
    // With fins_ = {3, 8}, string 1 is brutos_[3, 8).
    const std::size_t inicio = i == 0 ? 0 : fins_[i - 1];
    // comeco marks where this string's text starts in the sheet's buffer, before the conversion
    // appends it.
    const std::size_t comeco = textos.size();
    AcrescentaTextoDeXml(std::string_view(brutos_).substr(inicio, fins_[i] - inicio), textos);
    // CelulaXlsx holds 32-bit offsets, so a buffer past that size cannot be addressed.
    if (textos.size() > std::numeric_limits<std::uint32_t>::max()) {
      throw std::runtime_error("A planilha do arquivo .xlsx excede os limites do Excel.");
    }
    celulas_[i] = CelulaXlsx{static_cast<std::uint32_t>(comeco), static_cast<std::uint32_t>(textos.size() - comeco)};
    // Later uses return the cached place without writing again, until EsqueceCelulas clears
    // prontas_.
    prontas_[i] = true;
  }
  return celulas_[i];
}

}  // namespace trelmo::xlsx
