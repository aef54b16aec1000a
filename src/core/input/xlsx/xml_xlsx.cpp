/*
 * Drives expat over a workbook part given in pieces, with namespaces resolved and "|" between URI
 * and local name. It passes each start tag, end tag and run of character data to the subclass's
 * Inicio, Fim and Texto. The static callbacks find the reader through the parser's user data, and
 * an exception from a handler is stored and raised again from Alimenta after XML_Parse returns.
 * Along the way the reader notes the encoding, any document type declaration, the depth and the
 * prefixes bound at each depth. EntregaRestoDaParte needs these: called from Inicio, it suspends
 * the parser after the current start tag, and Alimenta then sends every later byte to Prossegue.
 */
#include "input/xlsx/xml_xlsx.h"

#include <expat.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <stdexcept>

namespace trelmo::xlsx {

namespace {

constexpr char kSeparadorNamespace = '|';
// Alimenta gives expat at most 1 MiB per XML_Parse call, so each length fits the int that call
// takes.
constexpr std::size_t kPedacoXml = 1 << 20;

}  // namespace

std::string_view NomeLocal(const char* nome) {
  // The last "|" is taken, so the local name comes out right even if the URI holds one.
  const char* separador = std::strrchr(nome, kSeparadorNamespace);
  return separador ? std::string_view(separador + 1) : std::string_view(nome);
}

std::string_view NamespaceDe(const char* nome) {
  const char* separador = std::strrchr(nome, kSeparadorNamespace);
  return separador ? std::string_view(nome, static_cast<std::size_t>(separador - nome)) : std::string_view();
}

bool EhNamespacePlanilha(std::string_view ns) {
  return ns == kNamespacePlanilha || ns == kNamespacePlanilhaEstrito;
}

const char* Atributo(const char** atributos, std::string_view local) {
  for (std::size_t i = 0; atributos[i] != nullptr; i += 2) {
    if (NomeLocal(atributos[i]) == local) return atributos[i + 1];
  }
  return nullptr;
}

const char* AtributoNoNamespace(const char** atributos, std::string_view local, std::string_view nsTermina) {
  for (std::size_t i = 0; atributos[i] != nullptr; i += 2) {
    // An unprefixed attribute has no namespace, so it matches only when nsTermina is empty.
    if (NomeLocal(atributos[i]) == local && NamespaceDe(atributos[i]).ends_with(nsTermina)) {
      return atributos[i + 1];
    }
  }
  return nullptr;
}

LeitorXml::LeitorXml(std::string parte)
    : parte_(std::move(parte)), parser_(XML_ParserCreateNS(nullptr, kSeparadorNamespace)) {
  if (parser_ == nullptr) throw std::bad_alloc();
  XML_SetUserData(parser_, this);
  XML_SetElementHandler(parser_, &LeitorXml::InicioExpat, &LeitorXml::FimExpat);
  XML_SetCharacterDataHandler(parser_, &LeitorXml::TextoExpat);
  // Any entity declaration, internal or external, stops the parser: a part
  // of a workbook never needs one. Parameter entities and external DTDs are
  // never loaded (no XML_SetParamEntityParsing, no external entity handler).
  XML_SetEntityDeclHandler(parser_, &LeitorXml::EntidadeExpat);
  XML_SetStartNamespaceDeclHandler(parser_, &LeitorXml::NamespaceExpat);
  XML_SetXmlDeclHandler(parser_, &LeitorXml::DeclaracaoXmlExpat);
  XML_SetStartDoctypeDeclHandler(parser_, &LeitorXml::DoctypeExpat);
}

LeitorXml::~LeitorXml() { XML_ParserFree(parser_); }

// A failure of a handler does not unwind through the parser's C frames: it
// stops the parser and is raised again once XML_Parse has returned.
template <typename Acao>
void LeitorXml::Protege(void* dados, Acao acao) {
  auto* leitor = static_cast<LeitorXml*>(dados);
  try {
    acao(*leitor);
  } catch (...) {
    leitor->falha_ = std::current_exception();
    XML_StopParser(leitor->parser_, XML_FALSE);
  }
}

void LeitorXml::InicioExpat(void* dados, const char* nome, const char** atributos) {
  // Raised before Inicio, so the element counts in the depth there. Prefixes it declares, recorded
  // just before at profundidade_ + 1, already count as bound.
  ++static_cast<LeitorXml*>(dados)->profundidade_;
  Protege(dados, [&](LeitorXml& leitor) { leitor.Inicio(nome, atributos); });
}

void LeitorXml::FimExpat(void* dados, const char* nome) {
  auto* leitor = static_cast<LeitorXml*>(dados);
  Protege(dados, [&](LeitorXml& l) { l.Fim(nome); });
  // Lowered only after Fim; the loop then drops the prefixes bound by the element just closed.
  // Example: the root binds x at depth 1; at its end the depth falls to 0 and (x, 1) is removed.
  --leitor->profundidade_;
  while (!leitor->prefixos_.empty() && leitor->prefixos_.back().second > leitor->profundidade_) {
    leitor->prefixos_.pop_back();
  }
}

// A declaration comes before the start of the element that makes it.
void LeitorXml::NamespaceExpat(void* dados, const char* prefixo, const char*) {
  auto* leitor = static_cast<LeitorXml*>(dados);
  // A default namespace (null prefix) is not recorded; profundidade_ + 1 is the depth the element
  // about to start will have.
  if (prefixo != nullptr) leitor->prefixos_.emplace_back(prefixo, leitor->profundidade_ + 1);
}

void LeitorXml::DeclaracaoXmlExpat(void* dados, const char*, const char* codificacao, int) {
  if (codificacao == nullptr) return;
  const std::string_view nome(codificacao);
  static constexpr std::string_view kUtf8 = "utf-8";
  // ASCII case is ignored: "UTF-8" passes, while "utf8" or "UTF-16" does not.
  static_cast<LeitorXml*>(dados)->codificacaoUtf8_ =
      nome.size() == kUtf8.size() && std::equal(nome.begin(), nome.end(), kUtf8.begin(), [](char a, char b) {
        return (a >= 'A' && a <= 'Z' ? static_cast<char>(a - 'A' + 'a') : a) == b;
      });
}

void LeitorXml::DoctypeExpat(void* dados, const char*, const char*, const char*, int) {
  static_cast<LeitorXml*>(dados)->doctype_ = true;
}

bool LeitorXml::EntregaRestoDaParte() {
  if (entregue_ || !inicioUtf8_ || !codificacaoUtf8_ || doctype_) return false;
  int deslocamento = 0;
  int tamanho = 0;
  const char* contexto = XML_GetInputContext(parser_, &deslocamento, &tamanho);
  const int bytes = XML_GetCurrentByteCount(parser_);
  // The start tag must lie whole in the bytes the parser still holds, from deslocamento on, or its
  // name cannot be read and there is no handover.
  if (contexto == nullptr || bytes < 3 || deslocamento < 0 || tamanho - deslocamento < bytes) return false;
  const std::string_view tag(contexto + deslocamento, static_cast<std::size_t>(bytes));
  // A tag ending in "/>" is an empty element, whose end expat reports at once, so there is no
  // content to hand over.
  if (tag.front() != '<' || tag.back() != '>' || tag[tag.size() - 2] == '/') return false;
  nomeEntregue_ = tag.substr(1, tag.find_first_of(" \t\r\n/>", 1) - 1);
  // The byte index of the tag's start plus its length is the offset in the part of the first
  // content byte, which Alimenta looks for.
  posicaoEntrega_ = static_cast<std::uint64_t>(XML_GetCurrentByteIndex(parser_)) + static_cast<std::uint64_t>(bytes);
  // A resumable stop: XML_Parse returns XML_STATUS_SUSPENDED once this handler returns, and
  // Alimenta takes over from there.
  if (XML_StopParser(parser_, XML_TRUE) != XML_STATUS_OK) return false;
  entregue_ = true;
  return true;
}

// The base reader wants nothing after a handover, so its Alimenta then returns false.
bool LeitorXml::Prossegue(const char*, std::size_t, bool) { return false; }

std::vector<std::string> LeitorXml::PrefixosEmVigor() const {
  std::vector<std::string> prefixos;
  for (const auto& [prefixo, profundidade] : prefixos_) prefixos.push_back(prefixo);
  return prefixos;
}

void LeitorXml::TextoExpat(void* dados, const char* texto, int tamanho) {
  Protege(dados, [&](LeitorXml& leitor) { leitor.Texto(texto, tamanho); });
}

void LeitorXml::EntidadeExpat(void* dados, const char*, int, const char*, int, const char*, const char*,
                              const char*, const char*) {
  auto* leitor = static_cast<LeitorXml*>(dados);
  leitor->entidade_ = true;
  XML_StopParser(leitor->parser_, XML_FALSE);
}

void LeitorXml::Encerra() {
  if (!encerrado_) {
    encerrado_ = true;
    // After a handover the parser stays suspended and is not stopped; encerrado_ alone makes
    // Alimenta refuse later bytes.
    if (!entregue_) XML_StopParser(parser_, XML_FALSE);
  }
}

void LeitorXml::FalhaXml() const {
  if (entidade_) {
    throw std::runtime_error("Erro no XML da parte " + parte_ +
                             " do arquivo .xlsx: declara\xE7\xE3o de entidade n\xE3o \xE9 aceita.");
  }
  // expat counts columns from 0, hence the + 1.
  throw std::runtime_error("Erro no XML da parte " + parte_ + " do arquivo .xlsx, linha " +
                           std::to_string(XML_GetCurrentLineNumber(parser_)) + ", coluna " +
                           std::to_string(XML_GetCurrentColumnNumber(parser_) + 1) + ": " +
                           XML_ErrorString(XML_GetErrorCode(parser_)) + ".");
}

bool LeitorXml::Alimenta(const char* dados, std::size_t tamanho, bool ultimo) {
  if (entregue_) return !encerrado_ && Prossegue(dados, tamanho, ultimo);
  if (primeiros_.size() < 3) {
    // UTF-16 starts with a byte order mark or a zero byte beside the "<".
    primeiros_.append(dados, std::min(tamanho, 3 - primeiros_.size()));
    const auto b = [&](std::size_t i) { return static_cast<unsigned char>(primeiros_[i]); };
    inicioUtf8_ = primeiros_.size() == 3 &&
                  ((b(0) == '<' && b(1) != 0) || (b(0) == 0xEF && b(1) == 0xBB && b(2) == 0xBF));
  }
  while (!encerrado_) {
    const std::size_t n = std::min(tamanho, kPedacoXml);
    // The final flag goes only with the last piece of the last call; a call with no bytes still
    // passes it.
    const bool fim = ultimo && n == tamanho;
    XML_Status estado = XML_Parse(parser_, dados, static_cast<int>(n), fim ? XML_TRUE : XML_FALSE);
    while (estado == XML_STATUS_SUSPENDED) {
      // Handed over at the end of a start tag, which lies in these bytes.
      if (posicaoEntrega_ > alimentados_ && posicaoEntrega_ - alimentados_ <= n) {
        const auto pula = static_cast<std::size_t>(posicaoEntrega_ - alimentados_);
        return Prossegue(dados + pula, tamanho - pula, ultimo);
      }
      entregue_ = false;
      estado = XML_ResumeParser(parser_);
    }
    if (estado == XML_STATUS_ERROR) {
      // A handler's exception is raised first; a stop by Encerra with no entity declared is a
      // successful early end.
      if (falha_) std::rethrow_exception(falha_);
      if (encerrado_ && !entidade_) return false;
      FalhaXml();
    }
    alimentados_ += n;
    dados += n;
    tamanho -= n;
    if (tamanho == 0) break;
  }
  return !encerrado_;
}

// The result is dropped: a reader that ended early has simply stopped.
void LeitorXml::LeTudo(std::string_view xml) { Alimenta(xml.data(), xml.size(), true); }

}  // namespace trelmo::xlsx
