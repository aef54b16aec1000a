#pragma once
// The check made before a run (ValidaParametros): the start and end lines,
// then every parametrization row against what the input kind needs.

#include <optional>
#include <string>
#include <vector>

#include "engine/contexto_validacao.h"
#include "input/tipo_arquivo.h"
#include "parametrization/tabela_parametrizacao.h"

namespace trelmo {

inline constexpr std::string_view kMensagemSemLinhaInicial =
    "\xC9 necess\xE1rio informar a partir de qual linha est\xE3o os dados.";
inline constexpr std::string_view kMensagemSemLinhaFinal =
    "\xC9 necess\xE1rio informar at\xE9 qual linha est\xE3o os dados.";

// "&Converter" without a parametrization name.
inline constexpr std::string_view kSemParametrizacao =
    "Nenhuma parametriza\xE7\xE3o selecionada!\r\rFavor selecionar uma parametriza\xE7\xE3o para que a "
    "convers\xE3o seja realizada";

struct VerificacaoParametros {
  // A start line below 0 or no end line: the one message shown, no window.
  std::string mensagem;
  // One line per problem: the row's DESCRICAO trimmed and the problem text.
  std::vector<std::string> problemas;

  bool Aprovada() const { return mensagem.empty() && problemas.empty(); }
  // The error window's items: the problems with an empty item between two.
  std::vector<std::string> ItensJanela() const;
};

// `colunasPlanilha` is the number of worksheet columns of the preview
// (spreadsheet kind only).
VerificacaoParametros ValidaParametros(const TabelaParametrizacao& tabela, TipoArquivo tipo, TipoSaida saida,
                                       int linhaInicial, std::optional<int> linhaFinal, int colunasPlanilha);

}  // namespace trelmo
