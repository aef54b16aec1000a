#include "text/texto.h"

#include <algorithm>
#include <array>

namespace trelmo {

namespace {

bool EhBrancoOuControle(char c) { return static_cast<unsigned char>(c) <= 32; }

// The Portuguese accented letters in Windows-1252 and the plain letter each one
// folds to, position by position:
//   "àáâäãéèêëíìîïóòõôöúùûüçÀÁÂÄÃÉÈÊËÍÌÎÏÓÒÕÔÖÚÙÛÜÇ"
//   "aaaaaeeeeiiiiooooouuuucAAAAAEEEEIIIIOOOOOUUUUC"
constexpr std::string_view kAcentuadas =
    "\xE0\xE1\xE2\xE4\xE3\xE9\xE8\xEA\xEB\xED\xEC\xEE\xEF\xF3\xF2\xF5\xF4\xF6"
    "\xFA\xF9\xFB\xFC\xE7"
    "\xC0\xC1\xC2\xC4\xC3\xC9\xC8\xCA\xCB\xCD\xCC\xCE\xCF\xD3\xD2\xD5\xD4\xD6"
    "\xDA\xD9\xDB\xDC\xC7";
constexpr std::string_view kSemAcento = "aaaaaeeeeiiiiooooouuuucAAAAAEEEEIIIIOOOOOUUUUC";
static_assert(kAcentuadas.size() == 46 && kSemAcento.size() == 46);

// For every byte: the byte RemoveChrEspeciais writes for it, or 0 to drop it.
constexpr std::array<char, 256> MontaTabelaSimples() {
  std::array<char, 256> tabela{};
  for (int c = '0'; c <= '9'; ++c) tabela[c] = static_cast<char>(c);
  for (int c = 'A'; c <= 'Z'; ++c) tabela[c] = static_cast<char>(c);
  for (int c = 'a'; c <= 'z'; ++c) tabela[c] = static_cast<char>(c);
  for (std::size_t i = 0; i < kAcentuadas.size(); ++i) {
    tabela[static_cast<unsigned char>(kAcentuadas[i])] = kSemAcento[i];
  }
  return tabela;
}
constexpr std::array<char, 256> kTabelaSimples = MontaTabelaSimples();

// Upper case of every byte: ASCII letters, the Latin-1 lower-case letters
// 0xE0..0xFE except the division sign 0xF7, and the four lower-case letters
// Windows-1252 keeps in 0x80..0x9F (š œ ž) plus ÿ, whose capital Ÿ lives there
// too. µ and ß have no capital in the code page and stay as they are.
constexpr std::array<char, 256> MontaTabelaMaiusculas() {
  std::array<char, 256> tabela{};
  for (int c = 0; c < 256; ++c) tabela[c] = static_cast<char>(c);
  for (int c = 'a'; c <= 'z'; ++c) tabela[c] = static_cast<char>(c - 0x20);
  for (int c = 0xE0; c <= 0xFE; ++c) {
    if (c != 0xF7) tabela[c] = static_cast<char>(c - 0x20);
  }
  tabela[0x9A] = static_cast<char>(0x8A);  // š -> Š
  tabela[0x9C] = static_cast<char>(0x8C);  // œ -> Œ
  tabela[0x9E] = static_cast<char>(0x8E);  // ž -> Ž
  tabela[0xFF] = static_cast<char>(0x9F);  // ÿ -> Ÿ
  return tabela;
}
constexpr std::array<char, 256> kTabelaMaiusculas = MontaTabelaMaiusculas();

}  // namespace

std::string Trim(std::string_view texto) { return std::string(RecorteSemBrancos(texto)); }

void TrimNoLugar(std::string& texto) {
  const std::string_view recorte = RecorteSemBrancos(texto);
  const auto inicio = static_cast<std::size_t>(recorte.data() - texto.data());
  texto.resize(inicio + recorte.size());
  texto.erase(0, inicio);
}

std::string TrimDireita(std::string_view texto) {
  std::size_t fim = texto.size();
  while (fim > 0 && EhBrancoOuControle(texto[fim - 1])) --fim;
  return std::string(texto.substr(0, fim));
}


std::string Maiusculas(std::string_view texto) {
  std::string resultado(texto);
  for (char& c : resultado) c = kTabelaMaiusculas[static_cast<unsigned char>(c)];
  return resultado;
}

std::string RemoveBrancos(std::string_view texto) {
  std::string resultado;
  RemoveBrancos(texto, resultado);
  return resultado;
}

void RemoveBrancos(std::string_view texto, std::string& destino) {
  // Copied whole, then the blanks squeezed out in place.
  destino.assign(texto);
  const auto fim = std::remove(destino.begin(), destino.end(), ' ');
  destino.erase(fim, destino.end());
}

std::string RemoveChrEspeciais(std::string_view texto) {
  std::string resultado(texto);
  RemoveChrEspeciaisNoLugar(resultado);
  return resultado;
}

void RemoveChrEspeciaisNoLugar(std::string& texto) {
  // Each byte gives at most one, so the kept ones move only backwards.
  std::size_t escritos = 0;
  for (const char c : texto) {
    const char simples = kTabelaSimples[static_cast<unsigned char>(c)];
    if (simples != 0) texto[escritos++] = simples;
  }
  texto.resize(escritos);
}

}  // namespace trelmo
