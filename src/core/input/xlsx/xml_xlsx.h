#pragma once
// Sequential reading of the XML parts of a workbook with expat, element by
// element. Namespaces are resolved: a handler sees the local name of each
// element and attribute, and may ask for its namespace. No DTD or external
// entity is ever loaded, and a part that declares an entity stops with an
// error, so no entity expansion can blow up.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct XML_ParserStruct;

namespace trelmo::xlsx {

inline constexpr std::string_view kNamespacePlanilha = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
inline constexpr std::string_view kNamespacePlanilhaEstrito = "http://purl.oclc.org/ooxml/spreadsheetml/main";

// A name as the parser hands it: "namespace|local" or just "local".
std::string_view NomeLocal(const char* nome);
std::string_view NamespaceDe(const char* nome);
bool EhNamespacePlanilha(std::string_view ns);

// Value of the attribute with that local name (any namespace unless given), or nothing.
const char* Atributo(const char** atributos, std::string_view local);
const char* AtributoNoNamespace(const char** atributos, std::string_view local, std::string_view nsTermina);

class LeitorXml {
 public:
  // `parte` names the part in error texts.
  explicit LeitorXml(std::string parte);
  virtual ~LeitorXml();
  LeitorXml(const LeitorXml&) = delete;
  LeitorXml& operator=(const LeitorXml&) = delete;

  // Feeds the next bytes of the part; `ultimo` after the last ones. Returns
  // false once the reader has ended early (Encerra) and wants no more bytes.
  // Throws with the parser's message when the XML is malformed.
  bool Alimenta(const char* dados, std::size_t tamanho, bool ultimo);
  // The whole part at once.
  void LeTudo(std::string_view xml);

 protected:
  virtual void Inicio(const char* nome, const char** atributos) = 0;
  virtual void Fim(const char* nome) = 0;
  virtual void Texto(const char* dados, int tamanho) = 0;
  // Ends the reading successfully; what follows in the part is not read.
  void Encerra();

  // Called from Inicio: the parser reads nothing after the start tag of this
  // element, and every later byte of the part goes to Prossegue instead.
  // Only done for a part in UTF-8 without a document type declaration, and
  // for an element that is not empty (<x/>); false, and nothing changes, otherwise.
  bool EntregaRestoDaParte();
  // Receives the bytes of the part after EntregaRestoDaParte, as Alimenta
  // received them; returns false when it wants no more.
  virtual bool Prossegue(const char* dados, std::size_t tamanho, bool ultimo);
  // After EntregaRestoDaParte: the element's name as written (with its
  // prefix), and the prefixes bound where its content starts.
  const std::string& NomeEntregue() const { return nomeEntregue_; }
  std::vector<std::string> PrefixosEmVigor() const;

 private:
  static void InicioExpat(void* dados, const char* nome, const char** atributos);
  static void FimExpat(void* dados, const char* nome);
  static void TextoExpat(void* dados, const char* texto, int tamanho);
  static void NamespaceExpat(void* dados, const char* prefixo, const char* uri);
  static void DeclaracaoXmlExpat(void* dados, const char* versao, const char* codificacao, int autonomo);
  static void DoctypeExpat(void* dados, const char* nome, const char* sistema, const char* publico,
                           int temSubconjunto);
  static void EntidadeExpat(void* dados, const char* nome, int ehParametro, const char* valor, int tamanhoValor,
                            const char* base, const char* sistema, const char* publico, const char* notacao);
  template <typename Acao>
  static void Protege(void* dados, Acao acao);
  [[noreturn]] void FalhaXml() const;

  std::string parte_;
  XML_ParserStruct* parser_;
  bool encerrado_ = false;
  bool entidade_ = false;
  std::exception_ptr falha_;

  // What decides whether the rest of the part can be handed over.
  std::uint64_t alimentados_ = 0;  // bytes given to the parser before the current call
  std::string primeiros_;          // the first three bytes of the part
  bool inicioUtf8_ = false;        // they start UTF-8, not UTF-16
  bool codificacaoUtf8_ = true;    // no encoding declared, or UTF-8
  bool doctype_ = false;
  int profundidade_ = 0;
  std::vector<std::pair<std::string, int>> prefixos_;  // bound prefixes and the depth that binds them
  bool entregue_ = false;
  std::uint64_t posicaoEntrega_ = 0;
  std::string nomeEntregue_;
};

}  // namespace trelmo::xlsx
