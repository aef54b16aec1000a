// The error window: its title, the lines it lists, the saved log's path, copy.

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QtTest>

#include "gui/engine/FrmErros.h"

namespace trelmo::gui {

class TestFrmErros : public QObject {
  Q_OBJECT

 private slots:
  // Fills the window with a heading, five lines and a log path, then checks where each lands and
  // what Ctrl+C copies from the list.
  void showsTheLinesTheLogAndCopiesTheSelection() {
    TFrmErros janela(QStringLiteral("Foram encontrados os seguintes erros durante o processo:"),
                     {"Linha 3:", "Documento 12 - Origem - Valor fora da faixa aceita. (XX) / (XX).", "",
                      "Total de Erros: 1", "Observa\xE7\xE3o"},
                     "/tmp/Log/Trelmo_Log_Erros_010126120000.Log");
    // The caption is the fixed text "Erros:" whatever the heading argument is; the heading goes to
    // lblTitulo instead.
    QCOMPARE(janela.windowTitle(), QStringLiteral("Erros:"));
    QCOMPARE(janela.findChild<QLabel*>(QStringLiteral("lblTitulo"))->text(),
             QStringLiteral("Foram encontrados os seguintes erros durante o processo:"));
    QCOMPARE(janela.findChild<QLabel*>(QStringLiteral("lblLog"))->text(), QStringLiteral("Arquivo de log salvo em : "));
    auto* log = janela.findChild<QLineEdit*>(QStringLiteral("txtlog"));
    QCOMPARE(log->text(), QStringLiteral("/tmp/Log/Trelmo_Log_Erros_010126120000.Log"));
    QVERIFY(log->isReadOnly());
    QCOMPARE(janela.findChild<QPushButton*>(QStringLiteral("CmdSair"))->text(), QStringLiteral("Sai&r"));

    auto* lista = janela.findChild<QListView*>(QStringLiteral("TxtErros"));
    // All five lines become rows, the empty third one included, so blank lines are kept in the
    // list.
    QCOMPARE(lista->model()->rowCount(), 5);
    // The fifth line is given in single-byte escapes, and it must come back as the accented word,
    // so the window does not read the lines as UTF-8.
    QCOMPARE(lista->model()->index(4, 0).data().toString(), QString::fromUtf8("Observação"));
    QCOMPARE(lista->focusPolicy(), Qt::ClickFocus);  // no tab stop
    // Row 1 is selected before row 0, yet the clipboard holds row 0 first: the copy follows the
    // rows' order, joined by "\n" with no newline after the last.
    lista->selectionModel()->select(lista->model()->index(1, 0), QItemSelectionModel::Select);
    lista->selectionModel()->select(lista->model()->index(0, 0), QItemSelectionModel::Select);
    QTest::keyClick(lista, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(),
             QStringLiteral("Linha 3:\nDocumento 12 - Origem - Valor fora da faixa aceita. (XX) / (XX)."));
  }

  // Each row closes the window a different way: 0 clicks the button, 1 sends Esc and 2 calls
  // close().
  void closesBySairEscAndTheCloseBox_data() {
    QTest::addColumn<int>("modo");
    QTest::newRow("Sai&r") << 0;
    QTest::newRow("Esc") << 1;
    QTest::newRow("close box") << 2;
  }
  void closesBySairEscAndTheCloseBox() {
    QFETCH(int, modo);
    TFrmErros janela(QStringLiteral("t"), {"a"}, "/tmp/x.Log");
    janela.show();
    // Waiting for exposure makes sure the key click of mode 1 reaches a shown window.
    QVERIFY(QTest::qWaitForWindowExposed(&janela));
    if (modo == 0) janela.findChild<QPushButton*>(QStringLiteral("CmdSair"))->click();
    if (modo == 1) QTest::keyClick(&janela, Qt::Key_Escape);
    if (modo == 2) janela.close();
    QVERIFY(!janela.isVisible());
  }

  // A million lines are listed without making a text of them.
  void aMillionLinesOpenAtOnce() {
    std::vector<std::string> linhas(1000000, "Documento 1 - Origem - Valor fora da faixa aceita. (XX) / (XX).");
    TFrmErros janela(QStringLiteral("t"), std::move(linhas), "/tmp/x.Log");
    janela.show();
    QVERIFY(QTest::qWaitForWindowExposed(&janela));
    auto* lista = janela.findChild<QListView*>(QStringLiteral("TxtErros"));
    QCOMPARE(lista->model()->rowCount(), 1000000);
    lista->scrollToBottom();
    // QTRY_VERIFY keeps polling while events run, because the view may lay out the rows after the
    // scroll. The row at point (2,2) is the top row in the viewport, and it must be past 999000.
    QTRY_VERIFY(lista->indexAt(QPoint(2, 2)).row() > 999000);  // the last lines are in sight
  }
};

}  // namespace trelmo::gui

// The class is declared in this .cpp, so its moc output has to be included at the end.
QTEST_MAIN(trelmo::gui::TestFrmErros)
#include "tst_FrmErros.moc"
