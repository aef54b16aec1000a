#include "gui/input/CargaArquivo.h"

#include <QThread>
#include <algorithm>

#include "input/abre_planilha.h"
#include "input/grade_planilha.h"
#include "input/indice_linhas.h"
#include "text/split.h"

namespace trelmo::gui {

CargaArquivo::CargaArquivo(QObject* pai) : QObject(pai) {}

CargaArquivo::~CargaArquivo() {
  if (thread_ != nullptr) {
    interromper_ = true;
    thread_->wait();
    delete thread_;
  }
}

void CargaArquivo::Inicia(TipoArquivo tipo, std::filesystem::path arquivo, std::string separador) {
  feito_ = 0;
  total_ = 0;
  interromper_ = false;
  resultado_ = {};
  falha_ = nullptr;
  thread_ = QThread::create([this, tipo, arquivo = std::move(arquivo), separador = std::move(separador)] {
    try {
      resultado_ = Le(tipo, arquivo, separador);
    } catch (...) {
      falha_ = std::current_exception();
    }
  });
  connect(thread_, &QThread::finished, this, [this] {
    thread_->deleteLater();
    thread_ = nullptr;
    emit Terminou();
  });
  thread_->start();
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
  if (falha_) std::rethrow_exception(std::exchange(falha_, nullptr));
  return std::exchange(resultado_, {});
}

}  // namespace trelmo::gui
