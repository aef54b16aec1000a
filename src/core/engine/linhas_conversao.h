#pragma once
// The start and end lines of a run as the front ends read them. A run counts
// its lines and rows with 32-bit numbers from 0 (0 counts as the first line
// of a text file), so a line number read as a wider integer is checked here,
// where it is read, before it becomes a DescricaoConversao.

#include <limits>
#include <optional>
#include <string>

namespace trelmo {

inline constexpr long long kMenorLinhaConversao = 0;
inline constexpr long long kMaiorLinhaConversao = std::numeric_limits<int>::max();

// Nothing when `valor` can be a start or end line (0 to 2147483647); else
// "A linha <valor> está fora da faixa aceita (0 a 2147483647)."
inline std::optional<std::string> ProblemaDaLinhaConversao(long long valor) {
  if (valor >= kMenorLinhaConversao && valor <= kMaiorLinhaConversao) return std::nullopt;
  return "A linha " + std::to_string(valor) + " est\xE1 fora da faixa aceita (" +
         std::to_string(kMenorLinhaConversao) + " a " + std::to_string(kMaiorLinhaConversao) + ").";
}

}  // namespace trelmo
