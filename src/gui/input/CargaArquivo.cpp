/*
 * Reads a file for the preview on a worker thread: Le picks the reader by file kind and gives it
 * callbacks that store progress in atomics and read the stop flag. Resultado hands the outcome
 * over after Terminou.
 */
#include "gui/input/CargaArquivo.h"

#include <algorithm>

#include "input/abre_planilha.h"
#include "input/grade_planilha.h"
#include "input/indice_linhas.h"
#include "text/split.h"

namespace trelmo::gui {

CargaArquivo::CargaArquivo(QObject* pai) : QObject(pai) {
  connect(&trabalho_, &TrabalhoEmSegundoPlano::Terminou, this, &CargaArquivo::Terminou);
}

CargaArquivo::~CargaArquivo() {
  interromper_ = true;
  trabalho_.Aguarda();
}

// Counters and the last result are reset first, so polling never shows the previous read.
void CargaArquivo::Inicia(TipoArquivo tipo, std::filesystem::path arquivo, std::string separador) {
  feito_ = 0;
  total_ = 0;
  interromper_ = false;
  resultado_ = {};
  trabalho_.Inicia([this, tipo, arquivo = std::move(arquivo), separador = std::move(separador)] {
    // resultado_ is written only on the worker and read only after Terminou.
    resultado_ = Le(tipo, arquivo, separador);
  });
}

ArquivoLidoPrevia CargaArquivo::Le(TipoArquivo tipo, const std::filesystem::path& arquivo,
                                   const std::string& separador) {
  Acompanhamento acompanhamento;
  acompanhamento.progresso = [this](std::uint64_t feito, std::uint64_t total) {
    total_.store(total, std::memory_order_relaxed);
    feito_.store(feito, std::memory_order_relaxed);
  };
  acompanhamento.interrompido = [this] { return interromper_.load(std::memory_order_relaxed); };

  ArquivoLidoPrevia lido;
  switch (tipo) {
    case TipoArquivo::PlanilhaExcel:
      lido.grade = AbrePrimeiraPlanilha(arquivo, acompanhamento);
      break;
    case TipoArquivo::TextoComSeparador: {
      PecasDeLinha pecas;
      std::size_t colunas = 0;
      // Each line is cut as it is indexed to find the widest one, e.g. "a;b" and "a;b;c" with ";"
      // give 3 columns.
      lido.indice = IndiceLinhas::Constroi(arquivo, acompanhamento, [&](std::string_view linha) {
        pecas.Corta(separador, linha);
        colunas = std::max(colunas, pecas.Pecas().size());
      });
      lido.colunas = static_cast<int>(colunas);
      break;
    }
    case TipoArquivo::Simples:
    case TipoArquivo::HeaderDetalhe:
      lido.indice = IndiceLinhas::Constroi(arquivo, acompanhamento);
      break;
  }
  return lido;
}

ArquivoLidoPrevia CargaArquivo::Resultado() {
  trabalho_.RelancaFalha();
  // Exchanging leaves resultado_ empty, so the dialog keeps no reference to the index or
  // worksheet.
  return std::exchange(resultado_, {});
}

}  // namespace trelmo::gui
