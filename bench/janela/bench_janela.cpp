// Times the main window from choosing a file to its loaded state, offscreen:
//   bench_janela <kind 0-3> <file> [separator]
// Prints the seconds until the preview, the lists and the total are ready,
// the longest pause of the window's event loop during the read, the time to
// show the last line (or row) and to open the end-line list, and the memory.

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <fstream>
#include <string>

#include "gui/input/VisaoTexto.h"
#include "gui/shell/Dialogos.h"
#include "gui/shell/FrmConversor.h"
#include "gui/shell/Mensagens.h"

namespace {

using namespace trelmo::gui;

class Respostas : public ExecutorDialogos, public ApresentadorMensagens {
 public:
  Respostas(QString caminho, QString separador) : caminho_(std::move(caminho)), separador_(std::move(separador)) {}
  int Executa(QDialog& dialogo) override {
    if (auto* campo = dialogo.findChild<QLineEdit*>(QStringLiteral("TxtNome"))) campo->setText(separador_);
    if (auto* ok = dialogo.findChild<QPushButton*>(QStringLiteral("BtnOk"))) ok->click();
    return dialogo.result();
  }
  QString EscolheArquivo(QFileDialog&) override { return caminho_; }
  int Apresenta(const QString& texto, int, int) override {
    std::fprintf(stderr, "mensagem: %s\n", qPrintable(texto));
    return kRespostaOk;
  }

 private:
  QString caminho_;
  QString separador_;
};

// Resident and peak resident memory of this process, in MiB.
std::pair<double, double> Memoria() {
  std::ifstream status("/proc/self/status");
  std::string chave;
  double atual = 0, pico = 0;
  while (status >> chave) {
    if (chave == "VmRSS:") status >> atual;
    if (chave == "VmHWM:") status >> pico;
  }
  return {atual / 1024, pico / 1024};
}

}  // namespace

int main(int argc, char* argv[]) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication aplicativo(argc, argv);
  if (argc < 3) {
    std::fprintf(stderr, "uso: bench_janela <tipo 0-3> <arquivo> [separador]\n");
    return 2;
  }
  QTemporaryDir pasta;
  qputenv("TRELMO_PASTA", pasta.path().toUtf8());
  qputenv("XDG_CONFIG_HOME", pasta.filePath(QStringLiteral("config")).toUtf8());
  Respostas respostas(QString::fromLocal8Bit(argv[2]), argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString());
  DefineExecutorDialogos(&respostas);
  DefineApresentador(&respostas);

  TFrmConversor janela;
  janela.FormCreate();
  janela.resize(1024, 768);
  janela.show();
  auto* tipos = janela.findChild<QComboBox*>(QStringLiteral("CmbTipoArquivo"));
  const int tipo = std::atoi(argv[1]);
  tipos->setCurrentIndex(tipo);
  emit tipos->activated(tipo);
  QApplication::processEvents();
  const auto [antes, picoAntes] = Memoria();

  // The longest wait between two turns of the event loop while the file is read.
  QElapsedTimer desdeUltimo;
  qint64 maiorPausa = 0;
  QTimer batida;
  QObject::connect(&batida, &QTimer::timeout, [&] {
    maiorPausa = std::max(maiorPausa, desdeUltimo.restart());
  });
  QEventLoop espera;
  QObject::connect(&janela, &TFrmConversor::CargaConcluida, &espera, &QEventLoop::quit);

  QElapsedTimer relogio;
  relogio.start();
  desdeUltimo.start();
  batida.start(5);
  janela.findChild<QPushButton*>(QStringLiteral("BtnArquivo"))->click();
  if (janela.Carregando()) espera.exec();
  QApplication::processEvents();  // the loaded state painted once
  janela.repaint();
  const double carga = relogio.nsecsElapsed() / 1e9;
  batida.stop();

  auto* fim = janela.findChild<QComboBox*>(QStringLiteral("cmbLinhaFinal"));
  std::printf("carregado: %s; linha final %s\n",
              qPrintable(janela.findChild<QLabel*>(QStringLiteral("lblQtde"))->text()), qPrintable(fim->currentText()));
  std::printf("do clique ao estado carregado: %.3f s (maior pausa da janela: %lld ms)\n", carga,
              static_cast<long long>(maiorPausa));

  relogio.restart();
  if (tipo <= 1) {
    auto* visao = janela.findChild<VisaoTexto*>(QStringLiteral("TXTArqTexto"));
    visao->setFocus();
    QKeyEvent fimTexto(QEvent::KeyPress, Qt::Key_End, Qt::ControlModifier);
    QApplication::sendEvent(visao, &fimTexto);
    visao->repaint();
  } else {
    auto* grade = janela.findChild<QTableView*>(QStringLiteral("StgXls"));
    grade->scrollToBottom();
    grade->repaint();
  }
  std::printf("ir para a última linha e pintar: %.3f s\n", relogio.nsecsElapsed() / 1e9);

  relogio.restart();
  fim->showPopup();
  QApplication::processEvents();
  fim->hidePopup();
  std::printf("abrir a lista da linha final: %.3f s\n", relogio.nsecsElapsed() / 1e9);

  const auto [depois, pico] = Memoria();
  std::printf("memória: %.1f MiB antes de escolher, %.1f MiB depois (pico %.1f MiB, +%.1f MiB)\n", antes, depois,
              pico, pico - picoAntes);
  DefineExecutorDialogos(nullptr);
  DefineApresentador(nullptr);
  return 0;
}
