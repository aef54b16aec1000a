#pragma once
// Small text operations on Windows-1252 bytes.

#include <string>
#include <string_view>

namespace trelmo {

// Removes every byte of code 32 or less from both ends.
std::string Trim(std::string_view texto);
// The same on the text itself, keeping its storage.
void TrimNoLugar(std::string& texto);
// The same part of the text, without a copy.
inline std::string_view RecorteSemBrancos(std::string_view texto) {
  const auto branco = [](char c) { return static_cast<unsigned char>(c) <= 32; };
  std::size_t inicio = 0;
  std::size_t fim = texto.size();
  while (inicio < fim && branco(texto[inicio])) ++inicio;
  while (fim > inicio && branco(texto[fim - 1])) --fim;
  return texto.substr(inicio, fim - inicio);
}
// Removes every byte of code 32 or less from the right end.
std::string TrimDireita(std::string_view texto);
// True when nothing remains after trimming.
inline bool EstaEmBranco(std::string_view texto) {
  for (const char c : texto) {
    if (static_cast<unsigned char>(c) > 32) return false;
  }
  return true;
}

// Upper case of ASCII letters and of the Windows-1252 accented letters.
std::string Maiusculas(std::string_view texto);

// Copy of the text without its blanks (code 32); tabs and other white space stay.
std::string RemoveBrancos(std::string_view texto);
// The same, written over `destino`.
void RemoveBrancos(std::string_view texto, std::string& destino);

// Keeps ASCII letters and digits, folds the 46 accented letters of the
// Portuguese map to plain ones and drops every other byte.
std::string RemoveChrEspeciais(std::string_view texto);
// The same, in the text itself.
void RemoveChrEspeciaisNoLugar(std::string& texto);

}  // namespace trelmo
