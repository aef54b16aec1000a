/*
 * Runs the whole program through ExecutaTrelmo, with a throw-away program folder, a lock file in a
 * temporary directory and an ApresentadorGravador that records every message. One case holds the
 * lock first and expects a refusal that leaves the folder untouched. The other cases let a timer
 * on the running event loop find the visible FrmConversor window, check it and close it, which
 * lets ExecutaTrelmo return. Each fixture is a local, so its destructor puts back the environment
 * and the presenter when the case ends.
 */
#include <QLabel>
#include <QtTest>

#include "gui/shell/Aplicativo.h"
#include "support/ApresentadorGravador.h"
#include "support/PastaPrograma.h"

namespace trelmo::gui {

class TestAplicativo : public QObject {
  Q_OBJECT

 private slots:
  void aSecondInstanceIsRefusedWithoutTouchingAnything() {
    PastaPrograma pasta;
    QTemporaryDir bloqueios;
    // The lock path lives in a temporary directory, so the case only competes with the
    // InstanciaUnica it makes itself.
    const std::filesystem::path arquivo = bloqueios.filePath(QStringLiteral("BRIVO_TRELMO.lock")).toStdString();
    const InstanciaUnica primeira(arquivo);
    QVERIFY(primeira.Adquirida());

    ApresentadorGravador mensagens;
    // With the lock already taken, the run must end with 1 and exactly one OK-only error. The
    // program folder must stay empty and no Log folder may appear, so the lock is checked before
    // anything is prepared.
    QCOMPARE(ExecutaTrelmo(*qApp, arquivo), 1);
    QCOMPARE(mensagens.mensagens.size(), 1);
    QCOMPARE(mensagens.mensagens[0].texto, QString::fromUtf8("O aplicativo já está sendo executado."));
    QCOMPARE(mensagens.mensagens[0].tipo, kMsgErro);
    QCOMPARE(mensagens.mensagens[0].conjunto, kBotoesOk);
    QVERIFY(QDir(pasta.programa()).isEmpty());
    QVERIFY(!QDir(pasta.pastaLog()).exists());
  }

  void theFirstInstanceOpensTheWindow() {
    PastaPrograma pasta;
    QTemporaryDir bloqueios;
    const std::filesystem::path arquivo = bloqueios.filePath(QStringLiteral("BRIVO_TRELMO.lock")).toStdString();
    ApresentadorGravador mensagens;
    bool abriu = false;
    // A zero-delay single shot fires once the event loop inside ExecutaTrelmo starts. Closing the
    // window is expected to end the run with 0. Exit code 2 makes the comparison below fail when
    // no FrmConversor was visible.
    QTimer::singleShot(0, [&abriu] {
      for (QWidget* janela : QApplication::topLevelWidgets()) {
        if (janela->objectName() == QStringLiteral("FrmConversor") && janela->isVisible()) {
          abriu = true;
          janela->close();
        }
      }
      if (!abriu) QApplication::exit(2);
    });
    QCOMPARE(ExecutaTrelmo(*qApp, arquivo), 0);
    QVERIFY(abriu);
    QVERIFY(mensagens.mensagens.isEmpty());
    // The cnv folder is proof that the window's start-up preparation ran in the temporary program
    // folder.
    QVERIFY(QDir(pasta.programa()).exists(QStringLiteral("cnv")));
  }

  // A remembered input file is read once the window is on screen, and the
  // window is the one that shows it.
  void theRememberedFileLoadsAfterTheWindowIsShown() {
    PastaPrograma pasta;
    QTemporaryDir bloqueios;
    const std::filesystem::path arquivo = bloqueios.filePath(QStringLiteral("BRIVO_TRELMO.lock")).toStdString();
    const QString entrada = pasta.raiz() + QStringLiteral("/entrada.txt");
    QFile escrita(entrada);
    QVERIFY(escrita.open(QIODevice::WriteOnly));
    escrita.write("1\n2\n3\n");
    escrita.close();
    // PastaPrograma has redirected the user settings, so this remembered Arquivo only reaches the
    // temporary config folder.
    QSettings(QStringLiteral("Brivo"), QStringLiteral("Trelmo")).setValue(QStringLiteral("Arquivo"), entrada);

    ApresentadorGravador mensagens;
    bool visivelAntesDaCarga = false;
    QString total;
    QTimer vigia;
    QElapsedTimer prazo;
    prazo.start();
    // The watcher runs on every pass of the loop. While lblQtde is empty the load has not ended,
    // so it only notes whether the window was already visible and returns. After 20 s it reads the
    // label and closes the window anyway, so a hung load cannot block the run.
    QObject::connect(&vigia, &QTimer::timeout, [&] {
      for (QWidget* janela : QApplication::topLevelWidgets()) {
        if (janela->objectName() != QStringLiteral("FrmConversor")) continue;
        const auto* qtde = janela->findChild<QLabel*>(QStringLiteral("lblQtde"));
        if (qtde->text().isEmpty()) {
          visivelAntesDaCarga = visivelAntesDaCarga || janela->isVisible();
          if (prazo.elapsed() < 20000) return;
        }
        total = qtde->text();
        janela->close();
      }
    });
    // Interval 0 makes the watcher fire on each pass of the loop that ExecutaTrelmo starts.
    vigia.start(0);
    QCOMPARE(ExecutaTrelmo(*qApp, arquivo), 0);
    // The window must have been visible while the total was still empty, so it appeared before the
    // three-line file was counted.
    QVERIFY(visivelAntesDaCarga);
    QCOMPARE(total, QStringLiteral("Total de Registros: 3"));
    QVERIFY(mensagens.mensagens.isEmpty());
  }
};

}  // namespace trelmo::gui

QTEST_MAIN(trelmo::gui::TestAplicativo)
#include "tst_Aplicativo.moc"
