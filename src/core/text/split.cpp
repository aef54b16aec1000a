#include "text/split.h"

#include <array>
#include <bit>
#include <stdexcept>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace trelmo {

namespace {

constexpr char kAspas = '"';
constexpr char kBranco = ' ';

// Reads the quoted piece that starts at texto[pos] (an opening quote) into
// `peca` and leaves pos after the closing quote. Two quotes in a row inside
// stand for one; without a closing quote the piece takes the rest of the text.
void LePecaEntreAspas(std::string_view texto, std::size_t& pos, std::string& peca) {
  peca.clear();
  ++pos;
  while (pos < texto.size()) {
    const std::size_t aspas = texto.find(kAspas, pos);
    if (aspas == std::string_view::npos) {
      peca.append(texto.substr(pos));
      pos = texto.size();
      break;
    }
    peca.append(texto.substr(pos, aspas - pos));
    pos = aspas + 1;
    if (pos < texto.size() && texto[pos] == kAspas) {
      peca.push_back(kAspas);
      ++pos;
    } else {
      break;
    }
  }
}

// The cutting itself. Bytes up to `limite` are the white space that is
// skipped between pieces and ends an unquoted piece: 32 when blanks count as
// white space, 31 when blanks belong to the pieces. The NUL byte is white
// space like the other control bytes, not the end of the text.
// The pieces go into `pecas`, whose strings are reused; it ends with exactly
// the pieces of the text.
void Corta(std::string_view texto, char delimitador, unsigned char limite, std::vector<std::string>& pecas) {
  std::size_t quantidade = 0;
  const auto proxima = [&]() -> std::string& {
    if (quantidade == pecas.size()) pecas.emplace_back();
    return pecas[quantidade++];
  };
  const std::size_t n = texto.size();
  const auto espaco = [&](std::size_t k) {
    return static_cast<unsigned char>(texto[k]) <= limite;
  };
  // The bytes that end an unquoted piece, looked up in one step.
  std::array<bool, 256> terminaPeca{};
  for (unsigned c = 0; c <= limite; ++c) terminaPeca[c] = true;
  terminaPeca[static_cast<unsigned char>(delimitador)] = true;

  std::size_t pos = 0;
  while (pos < n && espaco(pos)) ++pos;
  while (pos < n) {
    if (texto[pos] == kAspas) {
      LePecaEntreAspas(texto, pos, proxima());
    } else {
      const std::size_t inicio = pos;
      while (pos < n && !terminaPeca[static_cast<unsigned char>(texto[pos])]) ++pos;
      proxima().assign(texto.substr(inicio, pos - inicio));
    }
    while (pos < n && espaco(pos)) ++pos;
    if (pos < n && texto[pos] == delimitador) {
      if (pos + 1 == n) proxima().clear();
      do {
        ++pos;
      } while (pos < n && espaco(pos));
    }
  }
  pecas.resize(quantidade);
}

void TrocaMarcadorPorBranco(std::string& peca) {
  std::size_t achado = peca.find(kMarcadorEspaco);
  if (achado == std::string::npos) return;
  std::string resultado;
  resultado.reserve(peca.size());
  std::size_t inicio = 0;
  while (achado != std::string::npos) {
    resultado.append(peca, inicio, achado - inicio);
    resultado.push_back(kBranco);
    inicio = achado + kMarcadorEspaco.size();
    achado = peca.find(kMarcadorEspaco, inicio);
  }
  resultado.append(peca, inicio, std::string::npos);
  peca = std::move(resultado);
}

// The bytes that make Split rewrite a piece: control bytes, the quote and
// the "[" that may open a blank marker.
constexpr std::array<bool, 256> MontaReescritos() {
  std::array<bool, 256> reescrito{};
  for (int c = 0; c < 32; ++c) reescrito[static_cast<std::size_t>(c)] = true;
  reescrito[static_cast<unsigned char>(kAspas)] = true;
  reescrito['['] = true;
  return reescrito;
}
constexpr std::array<bool, 256> kReescrito = MontaReescritos();

}  // namespace

void PecasDeLinha::Corta(std::string_view separador, std::string_view texto) {
  if (separador.empty()) throw std::invalid_argument("Separador vazio.");
  pecas_.clear();
  if (CortaNoLugar(separador.front(), texto)) return;
  Split(separador, texto, reescritas_);
  pecas_.assign(reescritas_.begin(), reescritas_.end());
}

bool PecasDeLinha::CortaNoLugar(char delimitador, std::string_view texto) {
  const auto d = static_cast<unsigned char>(delimitador);
  if (texto.empty() || d <= 32 || delimitador == kAspas ||
      kMarcadorEspaco.find(delimitador) != std::string_view::npos) {
    return false;
  }
  if (d != delimitadorDaTabela_) {
    paraEm_ = kReescrito;
    paraEm_[d] = true;
    delimitadorDaTabela_ = d;
  }
  const char* inicio = texto.data();  // of the piece being cut
  const char* atual = inicio;
  const char* const fim = inicio + texto.size();
#if defined(__SSE2__)
  // Sixteen bytes at a time: a mask of the separators among them, and
  // whether any is a byte Split rewrites (below 32, compared with the top
  // bit flipped so that the signed comparison orders them as unsigned).
  const __m128i separador = _mm_set1_epi8(delimitador);
  const __m128i aspas = _mm_set1_epi8(kAspas);
  const __m128i colchete = _mm_set1_epi8('[');
  const __m128i bitAlto = _mm_set1_epi8(static_cast<char>(0x80));
  const __m128i limiteControle = _mm_set1_epi8(static_cast<char>(32 ^ 0x80));
  for (; fim - atual >= 16; atual += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(atual));
    const __m128i controle = _mm_cmplt_epi8(_mm_xor_si128(bytes, bitAlto), limiteControle);
    const __m128i especial = _mm_or_si128(_mm_cmpeq_epi8(bytes, aspas), _mm_cmpeq_epi8(bytes, colchete));
    if (_mm_movemask_epi8(_mm_or_si128(controle, especial)) != 0) return false;
    for (auto achados = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, separador)));
         achados != 0; achados &= achados - 1) {
      const char* posicao = atual + std::countr_zero(achados);
      pecas_.emplace_back(inicio, static_cast<std::size_t>(posicao - inicio));
      inicio = posicao + 1;
    }
  }
#endif
  // The rest, byte by byte.
  for (; atual != fim; ++atual) {
    const auto c = static_cast<unsigned char>(*atual);
    if (!paraEm_[c]) continue;
    if (c != d) return false;  // a byte Split rewrites
    pecas_.emplace_back(inicio, static_cast<std::size_t>(atual - inicio));
    inicio = atual + 1;
  }
  pecas_.emplace_back(inicio, static_cast<std::size_t>(fim - inicio));
  return true;
}

std::vector<std::string> Split(std::string_view separador, std::string_view texto) {
  std::vector<std::string> pecas;
  Split(separador, texto, pecas);
  return pecas;
}

void Split(std::string_view separador, std::string_view texto, std::vector<std::string>& pecas) {
  if (separador.empty()) throw std::invalid_argument("Separador vazio.");
  const char delimitador = separador.front();

  // Blanks are protected by a marker while a text is cut at something other
  // than a blank. The marker is made of bytes above 32 that are neither the
  // quote nor (normally) the separator, so cutting with blanks counted as
  // ordinary bytes gives the same pieces without building the marked copy.
  // Only a separator that is itself one of the marker's characters cuts the
  // marker apart; for that one the marked copy is really built.
  // Cut without the marked copy, a piece holds the marker only when the
  // text does: a quote dropped inside a piece leaves a quote beside it.
  bool comMarcador = true;
  if (delimitador == kBranco) {
    Corta(texto, delimitador, 32, pecas);
    comMarcador = texto.find(kMarcadorEspaco) != std::string_view::npos;
  } else if (kMarcadorEspaco.find(delimitador) == std::string_view::npos) {
    Corta(texto, delimitador, 31, pecas);
    comMarcador = texto.find(kMarcadorEspaco) != std::string_view::npos;
  } else {
    std::string marcado;
    marcado.reserve(texto.size());
    for (char c : texto) {
      if (c == kBranco) {
        marcado.append(kMarcadorEspaco);
      } else {
        marcado.push_back(c);
      }
    }
    Corta(marcado, delimitador, 32, pecas);
  }

  if (!comMarcador) return;
  for (std::string& peca : pecas) TrocaMarcadorPorBranco(peca);
}

bool PecaIntacta(char separador, std::string_view parte) {
  for (const char c : parte) {
    if (kReescrito[static_cast<unsigned char>(c)] || c == kBranco || c == separador) return false;
  }
  return true;
}

}  // namespace trelmo
