/*
 * Checks the content of one element byte by byte against a small subset of XML and hands its tags
 * and character data to the receptor as it goes. Alimenta keeps a token cut at the end of a chunk
 * in resto_ and completes it first. Varre sends each token to Marcacao, FimDeTag or Texto. Each
 * returns the position after what it took, or where a cut token starts (null for a tag), or null
 * with the state set to Incomum. Open element names form a stack, written end to end in abertos_
 * with their offsets in inicios_, so each end tag is checked against the last name pushed.
 */
#include "input/xlsx/varredura_xml.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace trelmo::xlsx {

namespace {

constexpr std::uint8_t kTexto = 1;       // taken as it is in character data
constexpr std::uint8_t kValor = 2;       // taken as it is in an attribute value
constexpr std::uint8_t kInicioNome = 4;  // may start a name
constexpr std::uint8_t kNome = 8;        // may follow in a name

// Bytes 0x80 and above get no class and are checked as UTF-8 by CaractereUtf8; control characters
// other than TAB, LF and CR get none either, so they stop the scan.
constexpr std::array<std::uint8_t, 256> kClasses = [] {
  std::array<std::uint8_t, 256> classes{};
  for (int c = 0x20; c < 0x80; ++c) {
    if (c != '<' && c != '&') classes[c] |= kValor;
    // "]" is left out of kTexto so that Texto stops on it and checks for "]]>".
    if (c != '<' && c != '&' && c != ']') classes[c] |= kTexto;
    const bool letra = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
    if (letra) classes[c] |= kInicioNome;
    if (letra || (c >= '0' && c <= '9') || c == '.' || c == '-' || c == ':') classes[c] |= kNome;
  }
  // Set outright: TAB, LF and CR are plain text but are allowed neither in a name nor in an
  // attribute value, where an XML parser would turn them into spaces.
  classes['\t'] = classes['\n'] = classes['\r'] = kTexto;
  return classes;
}();

bool Eh(char c, std::uint8_t classe) { return (kClasses[static_cast<unsigned char>(c)] & classe) != 0; }
bool EhBranco(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Length (2 to 4) of the UTF-8 form of a character XML allows at `p`; 0 when
// the bytes are not one; -1 when they go on past `fim`.
int CaractereUtf8(const char* p, const char* fim) {
  const auto* b = reinterpret_cast<const unsigned char*>(p);
  int n = 0;
  unsigned minimo = 0x80;
  unsigned maximo = 0xBF;
  if (b[0] >= 0xC2 && b[0] <= 0xDF) {
    n = 2;
  } else if (b[0] >= 0xE0 && b[0] <= 0xEF) {
    n = 3;
    if (b[0] == 0xE0) minimo = 0xA0;  // no overlong form
    if (b[0] == 0xED) maximo = 0x9F;  // no surrogate
  } else if (b[0] >= 0xF0 && b[0] <= 0xF4) {
    n = 4;
    if (b[0] == 0xF0) minimo = 0x90;
    if (b[0] == 0xF4) maximo = 0x8F;  // nothing past U+10FFFF
  } else {
    return 0;
  }
  // The length is checked before the continuation bytes, so a cut sequence gives -1 even if it is
  // already wrong, and gives 0 once more bytes come. Example: E2 82 AC (U+20AC) gives 3; a lead
  // byte of C0, C1, F5 or above, or of 80 to BF, gives 0.
  if (fim - p < n) return -1;
  if (b[1] < minimo || b[1] > maximo) return 0;
  for (int i = 2; i < n; ++i) {
    if ((b[i] & 0xC0) != 0x80) return 0;
  }
  if (b[0] == 0xEF && b[1] == 0xBF && b[2] >= 0xBE) return 0;  // U+FFFE and U+FFFF
  return n;
}

// The character of a predefined entity name, or 0.
char Entidade(std::string_view nome) {
  if (nome == "lt") return '<';
  if (nome == "gt") return '>';
  if (nome == "amp") return '&';
  if (nome == "quot") return '"';
  if (nome == "apos") return '\'';
  // A character reference such as "&#10;" arrives here as "#10", gets 0 and makes Texto stop with
  // Incomum.
  return 0;
}

// Names are short: a loop beats a call to memcmp.
bool Iguais(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i] != b[i]) return false;
  }
  return true;
}

}  // namespace

VarreduraXml::VarreduraXml(ReceptorXml& receptor, std::string externo, std::vector<std::string> prefixos,
                           bool ehRaiz)
    : receptor_(receptor), externo_(std::move(externo)), prefixos_(std::move(prefixos)), ehRaiz_(ehRaiz) {}

const char* VarreduraXml::Incomum() {
  // Returns null so a routine can return Incomum() as its result, which Varre takes as a stop; the
  // state is final, and later Alimenta calls only return it.
  estado_ = Estado::Incomum;
  return nullptr;
}

bool VarreduraXml::PrefixoLigado(std::string_view prefixo) const {
  return std::find(prefixos_.begin(), prefixos_.end(), prefixo) != prefixos_.end();
}

VarreduraXml::Estado VarreduraXml::Alimenta(const char* dados, std::size_t tamanho, bool ultimo) {
  const char* p = dados;
  const char* const fim = dados + tamanho;
  // A token cut at the end of the last bytes is completed first: a tag up to
  // its ">", character data by a few bytes, enough for a character or entity.
  while (estado_ == Estado::Continua && !resto_.empty() && p < fim) {
    // Example: resto_ holds "<c r=" and the new bytes are "\"A1\"><v>1</v>". Only "\"A1\">" is
    // appended, and the tag is scanned from resto_, which empties it. "<v>1</v>" is then scanned
    // in place below.
    const char* corte = fim;
    if (resto_.front() == '<') {
      // A ">" inside an attribute value can end the piece too soon; Marcacao then finds the tag
      // cut, nothing is erased, and the next turn appends up to the following ">".
      if (const void* maior = std::memchr(p, '>', static_cast<std::size_t>(fim - p))) {
        corte = static_cast<const char*>(maior) + 1;
      }
    } else {
      // Eight bytes are enough to decide any cut piece of text: an entity is at most six bytes, a
      // UTF-8 character four, "]]>" three.
      corte = p + std::min<std::ptrdiff_t>(fim - p, 8);
    }
    resto_.append(p, corte);
    p = corte;
    const char* inicio = resto_.data();
    const char* parou = Varre(inicio, inicio + resto_.size());
    // Only the scanned part is dropped; if a cut token is still left, the loop feeds it more.
    if (estado_ == Estado::Continua) resto_.erase(0, static_cast<std::size_t>(parou - inicio));
  }
  if (estado_ == Estado::Continua && resto_.empty()) {
    const char* parou = Varre(p, fim);
    // The tail is copied because dados is not kept between calls.
    if (estado_ == Estado::Continua && parou < fim) resto_.assign(parou, fim);
  }
  // The part ends inside the element: the XML parser has the words for that.
  if (estado_ == Estado::Continua && ultimo) estado_ = raizFechada_ ? Estado::Terminou : Estado::Incomum;
  return estado_;
}

const char* VarreduraXml::Varre(const char* p, const char* fim) {
  while (p < fim && estado_ == Estado::Continua) {
    if (raizFechada_) {
      // After the root: white space only (comments and the like go to the parser).
      while (p < fim && EhBranco(*p)) ++p;
      if (p < fim) Incomum();
      return p;
    }
    const char* q = *p == '<' ? Marcacao(p, fim) : Texto(p, fim);
    // Marcacao returns null for a cut or refused tag, and Texto returns p itself when its first
    // token is cut; either way p is where scanning must resume.
    if (q == nullptr || q == p) return p;
    p = q;
  }
  return p;
}

const char* VarreduraXml::Texto(const char* p, const char* fim) {
  const char* inicio = p;
  const auto entrega = [&](const char* ate) {
    if (ate > inicio) receptor_.TextoElemento(std::string_view(inicio, static_cast<std::size_t>(ate - inicio)));
  };
  while (p < fim) {
    const char c = *p;
    if (Eh(c, kTexto)) {
      ++p;
    } else if (c == '<') {
      break;
    } else if (c == '&') {
      // Text before the "&" goes out first, so that returning p on a cut entity loses nothing.
      entrega(p);
      const char* q = p + 1;
      while (q < fim && *q != ';' && q - p < 6) ++q;
      if (q == fim && q - p < 6) return p;
      if (q == fim || *q != ';') return Incomum();
      const char caractere = Entidade(std::string_view(p + 1, static_cast<std::size_t>(q - p - 1)));
      if (caractere == 0) return Incomum();
      receptor_.TextoElemento(std::string_view(&caractere, 1));
      p = inicio = q + 1;
    } else if (c == ']') {
      // "]]>" may not appear in character data.
      if (fim - p < 3) {
        // Fewer than three bytes are left: the text before is delivered and the "]" is kept as a
        // cut token until more bytes decide it.
        entrega(p);
        return p;
      }
      if (p[1] == ']' && p[2] == '>') return Incomum();
      ++p;
    } else if (static_cast<unsigned char>(c) >= 0x80) {
      const int n = CaractereUtf8(p, fim);
      if (n < 0) {
        entrega(p);
        return p;
      }
      if (n == 0) return Incomum();
      p += n;
    } else {
      return Incomum();  // a control character
    }
  }
  entrega(p);
  return p;
}

const char* VarreduraXml::Marcacao(const char* p, const char* fim) {
  if (fim - p < 2) return nullptr;
  if (p[1] == '/') return FimDeTag(p, fim);
  if (!Eh(p[1], kInicioNome)) return Incomum();  // also "<!" and "<?"
  const char* q = p + 1;
  const char* doisPontos = nullptr;
  while (q < fim && Eh(*q, kNome)) {
    if (*q == ':' && doisPontos == nullptr) doisPontos = q;
    ++q;
  }
  if (q == fim) return nullptr;
  const std::string_view nome(p + 1, static_cast<std::size_t>(q - p - 1));
  std::string_view local = nome;
  if (doisPontos != nullptr) {
    local = std::string_view(doisPontos + 1, static_cast<std::size_t>(q - doisPontos - 1));
    const std::string_view prefixo(p + 1, static_cast<std::size_t>(doisPontos - p - 1));
    // Only the first ":" splits the name; an empty local part, a second ":" or a prefix not in
    // prefixos_ is left to the parser.
    if (local.empty() || local.find(':') != std::string_view::npos || !PrefixoLigado(prefixo)) return Incomum();
  }
  // The attribute views point into the bytes being scanned (dados or resto_), so a receptor that
  // keeps one past InicioElemento must copy it.
  atributos_.clear();
  bool vazio = false;
  for (;;) {
    const char* antes = q;
    while (q < fim && EhBranco(*q)) ++q;
    if (q == fim) return nullptr;
    if (*q == '>') {
      ++q;
      break;
    }
    if (*q == '/') {
      if (q + 1 == fim) return nullptr;
      if (q[1] != '>') return Incomum();
      q += 2;
      vazio = true;
      break;
    }
    // q == antes means there is no white space before this name, as in "<c r=\"1\"s=\"2\">", which
    // XML forbids; the same test catches "<c=" right after the element name.
    if (q == antes || !Eh(*q, kInicioNome)) return Incomum();
    const char* inicioNome = q;
    const char* doisPontosAtributo = nullptr;
    while (q < fim && Eh(*q, kNome)) {
      if (*q == ':' && doisPontosAtributo == nullptr) doisPontosAtributo = q;
      ++q;
    }
    const char* fimNome = q;
    while (q < fim && EhBranco(*q)) ++q;
    if (q == fim) return nullptr;
    if (*q != '=') return Incomum();
    ++q;
    while (q < fim && EhBranco(*q)) ++q;
    if (q == fim) return nullptr;
    const char aspa = *q;
    if (aspa != '"' && aspa != '\'') return Incomum();
    const char* inicioValor = ++q;
    for (;;) {
      if (q == fim) return nullptr;
      if (*q == aspa) break;
      // The quote of the other kind, ">" and "]" are taken as they are; "<", "&", TAB, LF, CR and
      // other control characters stop the scan.
      if (Eh(*q, kValor)) {
        ++q;
        continue;
      }
      const int n = static_cast<unsigned char>(*q) >= 0x80 ? CaractereUtf8(q, fim) : 0;
      if (n < 0) return nullptr;
      if (n == 0) return Incomum();
      q += n;
    }
    const std::string_view valor(inicioValor, static_cast<std::size_t>(q - inicioValor));
    ++q;
    std::string_view localAtributo(inicioNome, static_cast<std::size_t>(fimNome - inicioNome));
    if (doisPontosAtributo != nullptr) {
      const std::string_view prefixo(inicioNome, static_cast<std::size_t>(doisPontosAtributo - inicioNome));
      localAtributo = std::string_view(doisPontosAtributo + 1, static_cast<std::size_t>(fimNome - doisPontosAtributo - 1));
      if (localAtributo.empty() || localAtributo.find(':') != std::string_view::npos) return Incomum();
      // The xml prefix is bound by XML itself. An xmlns:p attribute would declare a namespace,
      // which this scanner never takes, and neither does an unprefixed xmlns.
      if (prefixo != "xml" && (prefixo == "xmlns" || !PrefixoLigado(prefixo))) return Incomum();
    } else if (localAtributo == "xmlns") {
      return Incomum();
    }
    // Two attributes of one local name are left to the parser, whatever their prefixes.
    for (const auto& outro : atributos_) {
      if (outro.local == localAtributo) return Incomum();
    }
    atributos_.push_back({localAtributo, doisPontosAtributo != nullptr, valor});
  }
  receptor_.InicioElemento(local, atributos_);
  // An empty element such as <c r="A1"/> gets both events at once and is never pushed, so no end
  // tag is expected for it.
  if (vazio) {
    receptor_.FimElemento(local);
  } else {
    inicios_.push_back(abertos_.size());
    abertos_.append(nome);
  }
  return q;
}

const char* VarreduraXml::FimDeTag(const char* p, const char* fim) {
  const char* q = p + 2;
  const char* doisPontos = nullptr;
  while (q < fim && Eh(*q, kNome)) {
    if (*q == ':' && doisPontos == nullptr) doisPontos = q;
    ++q;
  }
  const std::string_view nome(p + 2, static_cast<std::size_t>(q - p - 2));
  const std::string_view local =
      doisPontos == nullptr ? nome : std::string_view(doisPontos + 1, static_cast<std::size_t>(q - doisPontos - 1));
  while (q < fim && EhBranco(*q)) ++q;
  if (q == fim) return nullptr;
  if (*q != '>') return Incomum();
  // No element opened inside the content is still open, so this must be the outer element's end
  // tag, compared with externo_ as written, prefix included.
  if (inicios_.empty()) {
    if (!Iguais(nome, externo_)) return Incomum();
    if (ehRaiz_) {
      raizFechada_ = true;
    } else {
      estado_ = Estado::Terminou;
    }
    receptor_.FimElemento(local);
    return q + 1;
  }
  // Example: with abertos_ "rowc" and inicios_ 0 and 3, "</c>" matches "c" from offset 3, and the
  // resize leaves "row".
  if (!Iguais(nome, std::string_view(abertos_).substr(inicios_.back()))) return Incomum();
  receptor_.FimElemento(local);
  abertos_.resize(inicios_.back());
  inicios_.pop_back();
  return q + 1;
}

}  // namespace trelmo::xlsx
