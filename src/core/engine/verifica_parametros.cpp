/*
 * Checks a parametrization table before a run. The start line and the end line come first, and
 * either one missing ends the check with a single message. Then each row goes through
 * ProblemaDaLinha, which, by input kind, flags a mandatory row with no default that lacks the
 * position fields the kind reads. Each problem is stored as the row's trimmed description followed
 * by its problem text.
 */
#include "engine/verifica_parametros.h"

#include "text/texto.h"

namespace trelmo {
namespace {

// A number is given when present (COLUNA is never stored as 0); a text when
// it is not blank.
bool Informado(const std::optional<int>& numero) { return numero.has_value(); }
bool Informado(const std::string& texto) { return !EstaEmBranco(texto); }

// The problem of one row, or empty.
std::string ProblemaDaLinha(const LinhaParametrizacao& linha, TipoArquivo tipo, TipoSaida saida,
                            int colunasPlanilha) {
  const bool mandatorio = linha.mandatorio == "S";
  const bool padrao = Informado(linha.padrao);
  switch (tipo) {
    case TipoArquivo::Simples:
      // A simple file needs both column and size; for example, column 5 with no size and no
      // default fails.
      if (!(Informado(linha.coluna) && Informado(linha.tamanho)) && !padrao && mandatorio) {
        return " - N\xE3o informado coluna e tamanho nem padr\xE3o.";
      }
      break;
    case TipoArquivo::HeaderDetalhe:
      if (!(Informado(linha.registro) && Informado(linha.coluna) && Informado(linha.tamanho)) && !padrao &&
          mandatorio) {
        return " - N\xE3o informado registro, coluna e tamanho nem padr\xE3o.";
      }
      break;
    case TipoArquivo::PlanilhaExcel:
      // On a spreadsheet, only the mandatory "Ramo" row of the standard layout must have a column
      // or a default.
      if (!Informado(linha.coluna) && !padrao && mandatorio && saida == TipoSaida::LayoutPadrao &&
          Trim(linha.descricao) == "Ramo") {
        return " - N\xE3o informado coluna nem padr\xE3o.";
      }
      // This is checked for any row with a column, mandatory or not. For example, column 12 fails
      // against a 10-column preview.
      if (linha.coluna && *linha.coluna > colunasPlanilha) return " - Coluna n\xE3o existente na planilha.";
      break;
    case TipoArquivo::TextoComSeparador:
      break;
  }
  return {};
}

}  // namespace

std::vector<std::string> VerificacaoParametros::ItensJanela() const {
  std::vector<std::string> itens;
  for (const std::string& problema : problemas) {
    // Empty items go only between problems, so three problems give five items.
    if (!itens.empty()) itens.emplace_back();
    itens.push_back(problema);
  }
  return itens;
}

VerificacaoParametros ValidaParametros(const TabelaParametrizacao& tabela, TipoArquivo tipo, TipoSaida saida,
                                       int linhaInicial, std::optional<int> linhaFinal, int colunasPlanilha) {
  VerificacaoParametros verificacao;
  // The first missing limit returns at once, and no row is checked.
  if (linhaInicial < 0) {
    verificacao.mensagem = kMensagemSemLinhaInicial;
    return verificacao;
  }
  if (!linhaFinal) {
    verificacao.mensagem = kMensagemSemLinhaFinal;
    return verificacao;
  }
  for (const LinhaParametrizacao& linha : tabela.Linhas()) {
    const std::string problema = ProblemaDaLinha(linha, tipo, saida, colunasPlanilha);
    if (!problema.empty()) verificacao.problemas.push_back(Trim(linha.descricao) + problema);
  }
  return verificacao;
}

}  // namespace trelmo
