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
    const std::filesystem::path arquivo = bloqueios.filePath(QStringLiteral("BRIVO_TRELMO.lock")).toStdString();
    const InstanciaUnica primeira(arquivo);
    QVERIFY(primeira.Adquirida());

    ApresentadorGravador mensagens;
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
    QVERIFY(QDir(pasta.programa()).exists(QStringLiteral("cnv")));
  }
};

}  // namespace trelmo::gui

QTEST_MAIN(trelmo::gui::TestAplicativo)
#include "tst_Aplicativo.moc"
