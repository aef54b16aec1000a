// Times "&Converter" in the main window, offscreen, on a fixed-width file
// with the parametrization "Bench" of the program folder TRELMO_PASTA:
//   bench_conversao <file>                 the whole run
//   bench_conversao <file> <milliseconds>  "Interromper" pressed after that
// Prints the seconds from the click to the end of the run (its summary
// answered), and for an interruption how long the run took to stop.

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileDialog>
#include <QPushButton>
#include <QTimer>
#include <cstdio>

#include "gui/shell/Dialogos.h"
#include "gui/shell/FrmConversor.h"
#include "gui/shell/Mensagens.h"

namespace {

using namespace trelmo::gui;

class Respostas : public ExecutorDialogos, public ApresentadorMensagens {
 public:
  explicit Respostas(QString caminho) : caminho_(std::move(caminho)) {}
  int Executa(QDialog& dialogo) override { return dialogo.result(); }
  QString EscolheArquivo(QFileDialog&) override { return caminho_; }
  int Apresenta(const QString& texto, int, int) override {
    std::printf("  mensagem: %s\n", qPrintable(texto.section(QLatin1Char('\r'), 0, 0)));
    return kRespostaSim;
  }

 private:
  QString caminho_;
};

}  // namespace

int main(int argc, char* argv[]) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication aplicativo(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "uso: bench_conversao <arquivo> [ms ate Interromper]\n");
    return 2;
  }
  Respostas respostas(QString::fromLocal8Bit(argv[1]));
  DefineExecutorDialogos(&respostas);
  DefineApresentador(&respostas);

  TFrmConversor janela;
  janela.FormCreate();
  janela.resize(1024, 768);
  janela.show();
  auto* tipos = janela.findChild<QComboBox*>(QStringLiteral("CmbTipoArquivo"));
  tipos->setCurrentIndex(0);
  emit tipos->activated(0);
  QEventLoop espera;
  QObject::connect(&janela, &TFrmConversor::CargaConcluida, &espera, &QEventLoop::quit);
  janela.findChild<QPushButton*>(QStringLiteral("BtnArquivo"))->click();
  if (janela.Carregando()) espera.exec();
  auto* nomes = janela.findChild<QComboBox*>(QStringLiteral("CmbArquivos"));
  nomes->setCurrentIndex(nomes->findText(QStringLiteral("Bench")));
  emit nomes->activated(nomes->currentIndex());

  QElapsedTimer relogio;
  QElapsedTimer desdeInterromper;
  QObject::connect(&janela, &TFrmConversor::ConversaoConcluida, &espera, &QEventLoop::quit);
  if (argc > 2) {
    QTimer::singleShot(std::atoi(argv[2]), &janela, [&] {
      desdeInterromper.start();
      janela.findChild<QPushButton*>(QStringLiteral("btnInterromperProcessamento"))->click();
    });
  }
  relogio.start();
  janela.findChild<QPushButton*>(QStringLiteral("CmdProcessar"))->click();
  if (janela.Convertendo()) espera.exec();
  std::printf("do clique ao fim da conversão: %.3f s\n", relogio.nsecsElapsed() / 1e9);
  if (desdeInterromper.isValid()) {
    std::printf("de Interromper ao fim (com o arquivo gravado): %.3f s\n", desdeInterromper.nsecsElapsed() / 1e9);
  }
  DefineExecutorDialogos(nullptr);
  DefineApresentador(nullptr);
  return 0;
}
