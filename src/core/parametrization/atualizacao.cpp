/*
 * Upgrades a saved file by starting from the catalogue copy and laying the saved mapping values
 * onto it row by row; the result is written over the saved file only after every row has been
 * applied.
 */
#include "parametrization/atualizacao.h"

#include "parametrization/arquivo_parametrizacao.h"
#include "parametrization/leitor_pacote.h"
#include "text/texto.h"

namespace trelmo {

void ValidaXML(const std::filesystem::path& caminho, const std::filesystem::path& temp) {
  const PacoteDados confere = LePacoteDados(LeArquivoInteiro(caminho));
  TabelaParametrizacao padrao = CarregaTabela(temp);
  for (const LinhaPacote& salva : confere.linhas) {
    const std::string* campo = ValorDaLinha(salva, "CAMPO");
    if (campo == nullptr) continue;
    const auto indice = padrao.Localiza(TrimDireita(*campo));
    if (indice < 0) continue;
    for (const CampoPacote& coluna : confere.campos) {
      const auto qual = ColunaPorNome(coluna.nome);
      if (!qual || !EhColunaDeMapeamento(*qual)) continue;
      const std::string* valor = ValorDaLinha(salva, coluna.nome);
      try {
        // A mapping column that the row lacks is written as empty, which clears the catalogue's
        // starting value.
        padrao.Altera(static_cast<std::size_t>(indice), *qual, valor != nullptr ? *valor : std::string());
      } catch (const std::runtime_error& erro) {
        throw std::runtime_error("Campo " + padrao[static_cast<std::size_t>(indice)].campo + ": " + erro.what());
      }
    }
  }
  SalvaTabela(padrao, caminho);
}

}  // namespace trelmo
