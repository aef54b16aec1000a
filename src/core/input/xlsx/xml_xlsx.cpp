#include "input/xlsx/xml_xlsx.h"

#include <expat.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <stdexcept>

namespace trelmo::xlsx {

namespace {

constexpr char kSeparadorNamespace = '|';
constexpr std::size_t kPedacoXml = 1 << 20;

}  // namespace

std::string_view NomeLocal(const char* nome) {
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
  Protege(dados, [&](LeitorXml& leitor) { leitor.Inicio(nome, atributos); });
}

void LeitorXml::FimExpat(void* dados, const char* nome) {
  Protege(dados, [&](LeitorXml& leitor) { leitor.Fim(nome); });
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
    XML_StopParser(parser_, XML_FALSE);
  }
}

void LeitorXml::FalhaXml() const {
  if (entidade_) {
    throw std::runtime_error("Erro no XML da parte " + parte_ +
                             " do arquivo .xlsx: declara\xE7\xE3o de entidade n\xE3o \xE9 aceita.");
  }
  throw std::runtime_error("Erro no XML da parte " + parte_ + " do arquivo .xlsx, linha " +
                           std::to_string(XML_GetCurrentLineNumber(parser_)) + ", coluna " +
                           std::to_string(XML_GetCurrentColumnNumber(parser_) + 1) + ": " +
                           XML_ErrorString(XML_GetErrorCode(parser_)) + ".");
}

bool LeitorXml::Alimenta(const char* dados, std::size_t tamanho, bool ultimo) {
  while (!encerrado_) {
    const std::size_t n = std::min(tamanho, kPedacoXml);
    const bool fim = ultimo && n == tamanho;
    if (XML_Parse(parser_, dados, static_cast<int>(n), fim ? XML_TRUE : XML_FALSE) == XML_STATUS_ERROR) {
      if (falha_) std::rethrow_exception(falha_);
      if (encerrado_ && !entidade_) return false;
      FalhaXml();
    }
    dados += n;
    tamanho -= n;
    if (tamanho == 0) break;
  }
  return !encerrado_;
}

void LeitorXml::LeTudo(std::string_view xml) { Alimenta(xml.data(), xml.size(), true); }

}  // namespace trelmo::xlsx
