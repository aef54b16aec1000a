// Screenshots of the user's guide: the real main window, offscreen, on the
// examples of examples/ (a copy of it is the program folder). Writes PNGs
// into the folder given; run by scripts/capturas, never by the tests.
//   QT_QPA_PLATFORM=offscreen capturas_exemplos <examples> <docs/img>

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>
#include <filesystem>

#include "gui/input/VisaoTexto.h"
#include "gui/shell/Mensagens.h"
#include "shell/pastas.h"
#include "support/ApresentadorGravador.h"
#include "support/ExecutorRoteirizado.h"
#include "support/JanelaTeste.h"

namespace trelmo::gui {
namespace {

QString destino;
int falhas = 0;

void Salva(QWidget& widget, const char* nome) {
  const QString arquivo = QDir(destino).filePath(QLatin1String(nome));
  if (!widget.grab().save(arquivo, "PNG")) {
    std::fprintf(stderr, "nao gravou %s\n", qPrintable(arquivo));
    ++falhas;
    return;
  }
  std::printf("%s\n", qPrintable(arquivo));
}

// A script that shows the dialog, saves its picture and cancels it.
ExecutorRoteirizado::Roteiro Fotografa(const char* nome) {
  return [nome](QDialog& dialogo) {
    dialogo.show();
    QTest::qWait(100);
    Salva(dialogo, nome);
    dialogo.hide();
  };
}

int ColunaDoTitulo(const QTableView* grade, const QString& titulo) {
  for (int c = 0; c < grade->model()->columnCount(); ++c) {
    if (grade->model()->headerData(c, Qt::Horizontal).toString() == titulo) return c;
  }
  std::fprintf(stderr, "coluna %s ausente\n", qPrintable(titulo));
  ++falhas;
  return 0;
}

// Opens the editor of `coluna` on the grid row of `linha` (from 0).
void AbreEditor(TFrmConversor& janela, int linha, const QString& coluna, const char* botao) {
  auto* grade = Controle<QTableView>(janela, "GrdTemp");
  const QModelIndex indice = grade->model()->index(linha, ColunaDoTitulo(grade, coluna));
  grade->setCurrentIndex(indice);
  grade->scrollTo(indice);
  QTest::qWait(100);
  grade->findChild<QPushButton*>(QLatin1String(botao))->click();
  QTest::qWait(100);
}

int Executa(const QString& exemplos) {
  QTemporaryDir raiz;
  const QString programa = raiz.filePath(QStringLiteral("programa"));
  std::filesystem::copy(exemplos.toStdString(), programa.toStdString(), std::filesystem::copy_options::recursive);
  qputenv(kVariavelPasta, programa.toUtf8());
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, raiz.filePath(QStringLiteral("config")));

  ApresentadorGravador mensagens;
  ExecutorRoteirizado dialogos;
  TFrmConversor janela;
  janela.FormCreate();
  janela.resize(1100, 760);
  janela.show();

  // Simples: the file, the parametrization "Exemplo" and a selection in the preview.
  EscolheTipo(janela, 0);
  dialogos.Escolhe({QDir(programa).filePath(QStringLiteral("simples.txt"))});
  Controle<QPushButton>(janela, "BtnArquivo")->click();
  EsperaCarga(janela);
  auto* nomes = Controle<QComboBox>(janela, "CmbArquivos");
  nomes->setCurrentIndex(nomes->findText(QStringLiteral("Exemplo")));
  emit nomes->activated(nomes->currentIndex());
  Controle<VisaoTexto>(janela, "TXTArqTexto")->Seleciona(1, 39, 12);
  QTest::qWait(200);
  Salva(janela, "janela_simples.png");
  Salva(*Controle<QTableView>(janela, "GrdTemp"), "grade_simples.png");

  // The editors of the date format (row 6) and of the movement condition (row 13).
  dialogos.Roteiriza({Fotografa("formato_data.png")});
  AbreEditor(janela, 5, QStringLiteral("Formato"), "BtnEditFormat");
  dialogos.Roteiriza({Fotografa("condicao.png")});
  AbreEditor(janela, 12, QString::fromUtf8("Condição"), "BtnEditCondicao");

  // The conversion: the error window, then "Sim" to the question.
  dialogos.Roteiriza({Fotografa("erros.png")});
  mensagens.Responde({kRespostaSim, kRespostaSim, kRespostaSim});
  QSignalSpy concluida(&janela, &TFrmConversor::ConversaoConcluida);
  Controle<QPushButton>(janela, "CmdProcessar")->click();
  if (!concluida.wait(30000) && concluida.isEmpty()) {
    std::fprintf(stderr, "a conversao nao terminou\n");
    ++falhas;
  }

  // The workbook example in its grid preview.
  EscolheTipo(janela, 2);
  dialogos.Escolhe({QDir(programa).filePath(QStringLiteral("planilha.xlsx"))});
  Controle<QPushButton>(janela, "BtnArquivo")->click();
  EsperaCarga(janela);
  nomes->setCurrentIndex(nomes->findText(QStringLiteral("Exemplo")));
  emit nomes->activated(nomes->currentIndex());
  QTest::qWait(200);
  Salva(janela, "janela_planilha.png");
  return falhas == 0 ? 0 : 1;
}

}  // namespace
}  // namespace trelmo::gui

int main(int argc, char** argv) {
  QApplication aplicativo(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "uso: capturas_exemplos EXEMPLOS PASTA-DAS-IMAGENS\n");
    return 2;
  }
  trelmo::gui::destino = QString::fromLocal8Bit(argv[2]);
  QDir().mkpath(trelmo::gui::destino);
  return trelmo::gui::Executa(QString::fromLocal8Bit(argv[1]));
}
