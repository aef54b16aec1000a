#pragma once
// Small text utilities used to build dated file names and fixed-width fields.

#include <string>
#include <string_view>

namespace trelmo {

// Decimal text of `numero` with "0" added on the left up to `largura`; a longer
// text is returned whole: (7, 2) -> "07", (2021, 2) -> "2021".
std::string NumeroComZeros(long long numero, int largura);

// Puts `enchimento` in front of `texto` (largura - length) times, then keeps
// the first `largura` characters: ("7", 3, "0") -> "007", ("12345", 3, "0") -> "123".
std::string CompletaEsquerda(std::string_view texto, int largura, std::string_view enchimento);

}  // namespace trelmo
