#pragma once
// A quick scanner of element content for the plain XML that spreadsheet
// programs write in a worksheet's sheetData, used there in place of the XML
// parser. It takes: start and end tags with ASCII names, at most one prefix
// that is bound; attributes in quotes whose values hold no reference, no "<"
// and no TAB, CR or LF; character data in UTF-8 with the five predefined
// entities. Anything else (a comment, a processing instruction, CDATA, a
// character reference, a name outside ASCII, a namespace declaration, an end
// tag that does not match, a character XML forbids) makes it stop with
// Incomum, and the caller then reads the part again with the XML parser,
// which decides. So whatever it takes, the XML parser takes and reports the
// same way (a CR LF it hands on as it came; the cell rules treat CR, LF and CR
// LF alike).

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace trelmo::xlsx {

// An attribute as the handlers see it: its name without prefix, and whether it had one.
struct AtributoXml {
  std::string_view local;
  bool prefixado = false;
  std::string_view valor;
};

class ReceptorXml {
 public:
  virtual ~ReceptorXml() = default;
  virtual void InicioElemento(std::string_view local, std::span<const AtributoXml> atributos) = 0;
  virtual void FimElemento(std::string_view local) = 0;
  // Character data, possibly in several calls.
  virtual void TextoElemento(std::string_view texto) = 0;
};

class VarreduraXml {
 public:
  enum class Estado { Continua, Terminou, Incomum };

  // Scans the content of an open element whose name is `externo` as written;
  // `prefixos` are the namespace prefixes bound there. With `ehRaiz` the
  // element is the document's root: after its end tag only white space may
  // come (anything else is left to the parser), up to the end of the part.
  VarreduraXml(ReceptorXml& receptor, std::string externo, std::vector<std::string> prefixos, bool ehRaiz = false);

  // Scans the next bytes, `ultimo` after the last ones. Terminou once the end
  // tag of the outer element has been handed to the receptor (of a root, at
  // the end of the part): what follows is not read. Incomum at the first thing
  // it leaves to the XML parser (the receptor may have received events before
  // it). Both are final.
  Estado Alimenta(const char* dados, std::size_t tamanho, bool ultimo);

 private:
  // Scans [p, fim) and returns where it stopped: at `fim`, or at the start of
  // a token that goes on past `fim`, or anywhere once the state is final.
  const char* Varre(const char* p, const char* fim);
  const char* Marcacao(const char* p, const char* fim);
  const char* FimDeTag(const char* p, const char* fim);
  const char* Texto(const char* p, const char* fim);
  bool PrefixoLigado(std::string_view prefixo) const;
  const char* Incomum();

  ReceptorXml& receptor_;
  std::string externo_;
  std::vector<std::string> prefixos_;
  bool ehRaiz_;
  bool raizFechada_ = false;
  Estado estado_ = Estado::Continua;
  std::string resto_;                 // a token cut at the end of the last bytes
  std::string abertos_;               // names of the open elements, one after the other
  std::vector<std::size_t> inicios_;  // where each name starts in abertos_
  std::vector<AtributoXml> atributos_;
};

}  // namespace trelmo::xlsx
