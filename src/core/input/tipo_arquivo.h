#pragma once
// The four kinds of input file, in the order the user picks them.

#include <array>
#include <string>
#include <string_view>

namespace trelmo {

enum class TipoArquivo { Simples = 0, HeaderDetalhe = 1, PlanilhaExcel = 2, TextoComSeparador = 3 };

inline constexpr std::array<std::string_view, 4> kNomesTipoArquivo = {
    "Simples", "Header/Detalhe", "Planilha Excel", "Texto com separador"};

// A header/detail file holds a header and a detail line for each record:
// one with an odd number of lines is refused with this text.
inline constexpr std::string_view kNaoEHeaderDetalhe =
    "O arquivo selecionado n\xE3o se trata de um arquivo do tipo Header/Detalhe.";

// Folder of a kind under "Layouts": its caption with every "/" and blank
// replaced by "_" ("Header/Detalhe" -> "Header_Detalhe").
std::string PastaTipo(std::string_view nomeTipo);

}  // namespace trelmo
