/*
 * Builds what the end of a run shows and saves. DecideLayout picks the outcome from whether there
 * are errors and lines. ListaErrosFinal appends the total to the error items, LinhasJanelaErros
 * splits those items into window lines, and GravaLogErros writes the lines to a timestamped log
 * file. The remaining functions build the question, notice and summary texts from Contadores,
 * using CR as the line break and Windows-1252 bytes for accented letters.
 */
#include "engine/relatorio_erros.h"

#include <fstream>
#include <stdexcept>

#include "engine/linhas_texto.h"
#include "output/nome_livre.h"
#include "shell/utilitarios.h"
#include "text/numeros.h"
#include "text/windows1252.h"

namespace trelmo {
namespace {

// The question, the notice and both summaries all share this reason text.
constexpr std::string_view kMotivoIgnorados =
    "Registros s\xE3o ignorados por n\xE3o ser poss\xEDvel identificar o campo N\xFAmero do Documento.";

std::string Conta(long long numero) { return FormataContagem(static_cast<double>(numero)); }

// Pads to two digits for the timestamp in the log name, so 7 becomes "07".
std::string DoisDigitos(int numero) { return NumeroComZeros(numero, 2); }

}  // namespace

DecisaoLayout DecideLayout(bool haErros, bool haLinhas) {
  // Errors come first: when there are errors, the presence of lines only decides between asking
  // and showing the error window alone.
  if (haErros) return haLinhas ? DecisaoLayout::Perguntar : DecisaoLayout::Nada;
  return haLinhas ? DecisaoLayout::Gravar : DecisaoLayout::NaoRealizada;
}

std::vector<std::string> ListaErrosFinal(const std::vector<std::string>& listaErros, long long errosRegistros) {
  std::vector<std::string> itens = listaErros;
  // The lone CR becomes one empty line in the window, separating the items from the total.
  itens.emplace_back("\r");
  itens.push_back("Total de Erros: " + Conta(errosRegistros));
  return itens;
}

std::vector<std::string> LinhasJanelaErros(const std::vector<std::string>& itens) {
  std::vector<std::string> linhas;
  for (const std::string& item : itens) {
    std::vector<std::string> partes = SeparaLinhas(item);
    // An item that splits into nothing still gives one empty line, so a blank item keeps its place
    // in the window.
    if (partes.empty()) partes.emplace_back();
    for (std::string& parte : partes) linhas.push_back(std::move(parte));
  }
  return linhas;
}

std::filesystem::path GravaLogErros(const std::filesystem::path& pastaPrograma, std::string_view nomeLog,
                                    const Momento& momento, std::string_view sufixo,
                                    const std::vector<std::string>& linhas) {
  // The year is cut to its last two digits by the modulo and every part is padded, giving twelve
  // digits in day, month, year, hour, minute, second order.
  const std::string nome = std::string(nomeLog) + "_Log_Erros_" + DoisDigitos(momento.dia) + DoisDigitos(momento.mes) +
                           DoisDigitos(momento.ano % 100) + DoisDigitos(momento.hora) +
                           DoisDigitos(momento.minuto) + DoisDigitos(momento.segundo) + std::string(sufixo) + ".Log";
  const std::filesystem::path caminho = NomeLivre(pastaPrograma / "Log" / nome);
  // Binary mode writes the explicit CR LF unchanged, and trunc empties any existing file of the
  // name given.
  std::ofstream saida(caminho, std::ios::binary | std::ios::trunc);
  if (!saida) throw std::runtime_error("N\xE3o foi poss\xEDvel criar o arquivo \"" + Cp1252DoCaminho(caminho) + "\".");
  for (const std::string& linha : linhas) saida << linha << "\r\n";
  saida.close();
  // The stream is checked again after close, so a failure while flushing the buffered lines is
  // also reported.
  if (!saida) throw std::runtime_error("Erro ao gravar o arquivo \"" + Cp1252DoCaminho(caminho) + "\".");
  return caminho;
}

std::string TextoPerguntaGravar(const Contadores& c) {
  // Lines are separated by CR alone, and the triple CR leaves blank lines before the reason for
  // ignored records.
  return "Total de registros : " + Conta(c.lidos) + ".\rRegistros V\xE1lidos  : " + Conta(c.validos) +
         ".\rRegistros IGNORADOS: " + Conta(c.ignorados) + ".\rRegistros com ERRO : " + Conta(c.comErro) +
         ".\r\r\r" + std::string(kMotivoIgnorados) + "\r\rDeseja gerar conversor para os registros v\xE1lidos?";
}

std::string TextoNaoRealizada(const Contadores& c) {
  return "Total de registros : " + Conta(c.lidos) + ".\rRegistros IGNORADOS: " + Conta(c.ignorados) + ".\r\r\r" +
         std::string(kMotivoIgnorados) + "\r\rConvers\xE3o N\xC3O foi realizada para este arquivo.";
}

std::string ResumoXml(const Contadores& c) {
  std::string texto = "Convers\xE3o Finalizada.\r\rTotal de registros...........: " + Conta(c.lidos) +
                      ".\rQtdade de doctos gerados.....: " + Conta(c.validos) + ".";
  // The XML summary shows the error and ignored counts only when they are not zero.
  if (c.comErro != 0) texto += "\rQtdade de registros com ERRO.: " + Conta(c.comErro) + ".";
  if (c.ignorados != 0) {
    texto += "\rQtdade de registros IGNORADOS: " + Conta(c.ignorados) + ".\r\r" + std::string(kMotivoIgnorados) + "\r";
  }
  return texto;
}

std::string ResumoLayout(const Contadores& c, std::string_view pastaSaida, std::string_view arquivoSaida) {
  // The layout summary leads with the cargo total formatted by FormataValor. It ends with the
  // output folder and file on lines of their own.
  std::string texto = "Convers\xE3o realizada com SUCESSO.\r\rValor total da IS............: " +
                      FormataValor(c.totalCarga) + ".\rQtdade de doctos gerados.....: " + Conta(c.validos) + ".";
  if (c.ignorados != 0) {
    texto += "\rQtdade de registros IGNORADOS: " + Conta(c.ignorados) + ".\r\r" + std::string(kMotivoIgnorados) + "\r";
  }
  texto += "\rGerado o arquivo:\r";
  texto += pastaSaida;
  texto += "\r";
  texto += arquivoSaida;
  return texto;
}

}  // namespace trelmo
