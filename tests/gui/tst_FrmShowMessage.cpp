/*
 * Tests the modal message dialog TfrmShowMessage and the free functions MostraMensagem,
 * MostraPergunta and ArquivoImagemDialogo. Tests that need the dialog to be running call
 * QuandoAbrir first and then make the blocking call. The queued callback runs inside the dialog's
 * own modal loop, checks the buttons and ends the dialog by a click, a key or close(). The other
 * tests build the dialog directly, call Prepara and check its layout, pictures, beeps and
 * dragging. Each test function gets a fresh PastaPrograma, whose log lines are compared after
 * SemHora strips their time of day.
 */
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include "gui/shell/FrmShowMessage.h"
#include "gui/shell/Mensagens.h"
#include "support/PastaPrograma.h"

namespace trelmo::gui {

namespace {

// Runs `acao` on the modal dialog once it is shown by the call that follows.
void QuandoAbrir(std::function<void(TfrmShowMessage&)> acao) {
  // A zero-delay timer fires only when an event loop runs, and here that is the modal loop started
  // by the following MostraMensagem or MostraPergunta call. activeModalWidget is then the dialog.
  // The action is copied into the timer's lambda, so the std::function outlives QuandoAbrir.
  QTimer::singleShot(0, [acao] {
    auto* dialogo = qobject_cast<TfrmShowMessage*>(QApplication::activeModalWidget());
    QVERIFY(dialogo != nullptr);
    acao(*dialogo);
  });
}

QPushButton* Botao(TfrmShowMessage& dialogo, const char* nome) {
  // The button is found by objectName, so names such as "btnOk" must match the dialog's widgets; a
  // missing name yields nullptr.
  return dialogo.findChild<QPushButton*>(QLatin1String(nome));
}

// Removes the time of day from log lines, keeping what follows it.
QStringList SemHora(QStringList linhas) {
  for (auto& linha : linhas) {
    // The pattern is static, so it is compiled once. "^" anchors it to the start of the line, so
    // "12:34:56 Dialog: x" becomes "<hora> Dialog: x", while a line without a leading time, such
    // as an empty continuation line, is left as it is.
    static const QRegularExpression hora(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d "));
    linha.replace(hora, QStringLiteral("<hora> "));
  }
  return linhas;
}

}  // namespace

class TestFrmShowMessage : public QObject {
  Q_OBJECT

 private slots:
  // QtTest calls init and cleanup around every test function and every data row, so each one
  // starts with an empty log.
  void init() { pasta_ = std::make_unique<PastaPrograma>(); }
  void cleanup() { pasta_.reset(); }

  void picturesFollowTheKind_data() {
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("arquivo");
    // Rows map kinds 0, 2, 11 and 18 to their picture files; 19 and -1 fall outside the table and
    // must give an empty name.
    QTest::newRow("notice") << 0 << "dialog_speaker.bmp";
    QTest::newRow("error") << 2 << "dialog_error.bmp";
    QTest::newRow("question") << 11 << "dialog_question.bmp";
    QTest::newRow("last kind") << 18 << "dialog_bug.bmp";
    QTest::newRow("above 18") << 19 << "";
    QTest::newRow("negative") << -1 << "";
  }
  void picturesFollowTheKind() {
    QFETCH(int, tipo);
    QFETCH(QString, arquivo);
    QCOMPARE(ArquivoImagemDialogo(tipo), arquivo);
  }

  void buttonSetsPlaceCaptionsAndAnswer_data() {
    QTest::addColumn<int>("conjunto");
    QTest::addColumn<QString>("ok");
    QTest::addColumn<int>("esquerdaOk");
    QTest::addColumn<bool>("comCancelar");
    QTest::addColumn<QString>("cancelar");
    QTest::addColumn<bool>("clicaCancelar");
    QTest::addColumn<int>("resposta");
    QTest::addColumn<QString>("linhaClique");
    const QString ok = QStringLiteral("Dialog: Clicou OK/SIM");
    const QString cancelar = QStringLiteral("Dialog: Clicou CANCEL/NAO");
    // With only OK (set 0) the button sits at x 208. Sets 1 and 2 move it to 136 and show the
    // second button at 503. The expected return values are 1/2 for set 1 and 6/7 for set 2, while
    // the log line depends only on which of the two buttons was clicked.
    QTest::newRow("set 0, OK") << 0 << "&OK" << 208 << false << "" << false << 1 << ok;
    QTest::newRow("set 1, OK") << 1 << "&OK" << 136 << true << "&Cancelar" << false << 1 << ok;
    QTest::newRow("set 1, Cancelar") << 1 << "&OK" << 136 << true << "&Cancelar" << true << 2 << cancelar;
    QTest::newRow("set 2, Sim") << 2 << "&Sim" << 136 << true << QString::fromUtf8("&Não") << false << 6 << ok;
    QTest::newRow("set 2, N\u00E3o") << 2 << "&Sim" << 136 << true << QString::fromUtf8("&Não") << true << 7
                                     << cancelar;
  }
  void buttonSetsPlaceCaptionsAndAnswer() {
    QFETCH(int, conjunto);
    QFETCH(QString, ok);
    QFETCH(int, esquerdaOk);
    QFETCH(bool, comCancelar);
    QFETCH(QString, cancelar);
    QFETCH(bool, clicaCancelar);
    QFETCH(int, resposta);
    QFETCH(QString, linhaClique);

    // Capturing the fetched locals by reference works because MostraPergunta on the line below
    // blocks in the modal loop until this callback has clicked, so the locals are still alive.
    QuandoAbrir([&](TfrmShowMessage& dialogo) {
      auto* btnOk = Botao(dialogo, "btnOk");
      auto* btnCancelar = Botao(dialogo, "btnCancelar");
      QCOMPARE(btnOk->text(), ok);
      QCOMPARE(btnOk->geometry(), QRect(esquerdaOk, 205, 92, 38));
      QCOMPARE(btnCancelar->isVisible(), comCancelar);
      if (comCancelar) {
        QCOMPARE(btnCancelar->text(), cancelar);
        QCOMPARE(btnCancelar->geometry(), QRect(503, 205, 92, 38));
      }
      (clicaCancelar ? btnCancelar : btnOk)->click();
    });
    // The log must hold exactly two lines: the question text, then the click line.
    QCOMPARE(MostraPergunta(QStringLiteral("Continuar?"), kMsgPergunta, conjunto), resposta);
    QCOMPARE(SemHora(pasta_->LinhasDoLog()),
             QStringList({QStringLiteral("<hora> Dialog: Continuar?"), QStringLiteral("<hora> ") + linhaClique}));
  }

  // "&Sim" / "&Não" / "&Cancelar": three answers; Esc and the close box cancel.
  void theThreeButtonSetAnswersEachButton_data() {
    QTest::addColumn<QString>("acao");
    QTest::addColumn<int>("resposta");
    QTest::newRow("Sim") << "btnOk" << kRespostaSim;
    QTest::newRow("N\u00E3o") << "btnNao" << kRespostaNao;
    QTest::newRow("Cancelar") << "btnCancelar" << kRespostaCancelar;
    // "Esc" is not a button name; the test body treats that row as a key press instead of a click.
    QTest::newRow("Esc") << "Esc" << kRespostaCancelar;
  }
  void theThreeButtonSetAnswersEachButton() {
    QFETCH(QString, acao);
    QFETCH(int, resposta);
    QuandoAbrir([&](TfrmShowMessage& dialogo) {
      QCOMPARE(Botao(dialogo, "btnOk")->text(), QStringLiteral("&Sim"));
      QCOMPARE(Botao(dialogo, "btnNao")->text(), QString::fromUtf8("&Não"));
      QCOMPARE(Botao(dialogo, "btnCancelar")->text(), QStringLiteral("&Cancelar"));
      // With three buttons, Sim and Não sit 94 pixels apart (92 wide plus a 2-pixel gap).
      QCOMPARE(Botao(dialogo, "btnOk")->geometry(), QRect(315, 205, 92, 38));
      QCOMPARE(Botao(dialogo, "btnNao")->geometry(), QRect(409, 205, 92, 38));
      QVERIFY(Botao(dialogo, "btnNao")->isVisible());
      if (acao == QStringLiteral("Esc")) {
        QTest::keyClick(&dialogo, Qt::Key_Escape);
      } else {
        // The row's acao is the button's objectName, converted to Latin-1 for Botao.
        Botao(dialogo, acao.toLatin1().constData())->click();
      }
    });
    QCOMPARE(MostraPergunta(QStringLiteral("Salvar?"), kMsgPergunta, kBotoesSimNaoCancelar), resposta);
  }

  void escDoesNothingInSetZeroAndEnterPressesOk() {
    bool aindaAberto = false;
    QuandoAbrir([&](TfrmShowMessage& dialogo) {
      QTest::keyClick(&dialogo, Qt::Key_Escape);
      // The visibility is read between the two keys, proving Escape alone left the dialog open; it
      // is checked only after MostraMensagem has returned.
      aindaAberto = dialogo.isVisible();
      // Return goes to the read-only memo, not the dialog, so it must still reach the default OK
      // button to end the dialog.
      QTest::keyClick(dialogo.findChild<QPlainTextEdit*>(QStringLiteral("Memo")), Qt::Key_Return);
    });
    MostraMensagem(QStringLiteral("Aviso"), kMsgAviso);
    QVERIFY(aindaAberto);
    QCOMPARE(SemHora(pasta_->LinhasDoLog()).last(), QStringLiteral("<hora> Dialog: Clicou OK/SIM"));
  }

  void escAnswersCancelWhenTheCancelButtonShows() {
    QuandoAbrir([](TfrmShowMessage& dialogo) { QTest::keyClick(&dialogo, Qt::Key_Escape); });
    // When the cancel button is shown as "Não" (set SimNao), Escape answers kRespostaNao, not
    // kRespostaCancelar.
    QCOMPARE(MostraPergunta(QStringLiteral("Sair?"), kMsgPergunta, kBotoesSimNao), kRespostaNao);
  }

  void closingByTheWindowAnswersTwo() {
    QuandoAbrir([](TfrmShowMessage& dialogo) { dialogo.close(); });
    // Even the OK-only set answers kRespostaCancelar when the window is closed rather than a
    // button pressed.
    QCOMPARE(MostraPergunta(QStringLiteral("Sair?"), kMsgPergunta, kBotoesOk), kRespostaCancelar);
  }

  void everyKeyBeepsOnce() {
    TfrmShowMessage dialogo;
    int bipes = 0;
    // DefineBipe swaps the beep for a counter. The dialog is only shown, not run modally, so the
    // keys can be sent directly.
    dialogo.DefineBipe([&] { ++bipes; });
    dialogo.Prepara(QStringLiteral("Aviso"), kMsgAviso, kBotoesSimNao);
    dialogo.show();
    auto* memo = dialogo.findChild<QPlainTextEdit*>(QStringLiteral("Memo"));
    QTest::keyClick(memo, Qt::Key_Down);  // used by the memo
    QTest::keyClick(memo, Qt::Key_A);     // travels on to the dialog
    QTest::keyClick(&dialogo, Qt::Key_B);
    // Down is used by the memo, A passes through it to the dialog, and B goes to the dialog
    // directly; each beeps once, giving 3.
    QCOMPARE(bipes, 3);
  }

  void twoCarriageReturnsLeaveOneEmptyLine() {
    // "\r\r" is two line breaks in a row: the memo shows them as "\n\n", one empty line between
    // the two parts.
    const QString texto = QStringLiteral("Erro ao criar tabela: \r\rmotivo");
    QuandoAbrir([](TfrmShowMessage& dialogo) {
      QCOMPARE(dialogo.findChild<QPlainTextEdit*>(QStringLiteral("Memo"))->toPlainText(),
               QStringLiteral("Erro ao criar tabela: \n\nmotivo"));
      Botao(dialogo, "btnOk")->click();
    });
    MostraMensagem(texto, kMsgErro);
    // The message spans three log lines: only the first carries a time, the second is empty, and
    // the click line follows them, hence mid(0, 3).
    QCOMPARE(SemHora(pasta_->LinhasDoLog()).mid(0, 3),
             QStringList({QStringLiteral("<hora> Dialog: Erro ao criar tabela: "), QString(),
                          QStringLiteral("motivo")}));
  }

  // Without an Img folder every kind still shows a picture of its meaning:
  // the icon theme's, or Qt's own message-box icon.
  void withoutTheImgFolderAPictureOfTheSameMeaning_data() {
    QTest::addColumn<int>("tipo");
    QTest::newRow("notice") << kMsgAviso;
    QTest::newRow("error") << kMsgErro;
    QTest::newRow("question") << kMsgPergunta;
    QTest::newRow("warning") << 7;
    QTest::newRow("last kind") << 18;
  }
  void withoutTheImgFolderAPictureOfTheSameMeaning() {
    QFETCH(int, tipo);
    // This test relies on a fresh PastaPrograma having no Img folder.
    QVERIFY(!QDir(pasta_->raiz() + QStringLiteral("/Img")).exists());
    TfrmShowMessage dialogo;
    dialogo.Prepara(QStringLiteral("x"), tipo, kBotoesOk);
    auto* image = dialogo.findChild<QLabel*>(QStringLiteral("Image"));
    QVERIFY(!image->pixmap().isNull());
    QVERIFY(image->pixmap().width() > 0 && image->pixmap().height() > 0);
    // The label is sized to the pixmap's device-independent size, so on a scaled screen it matches
    // logical pixels.
    QCOMPARE(image->geometry().size(), image->pixmap().deviceIndependentSize().toSize());
    // Not a blank square: the picture has more than one colour.
    const QImage pontos = image->pixmap().toImage();
    const QRgb primeiro = pontos.pixel(0, 0);
    bool variado = false;
    // The scan stops at the first pixel that differs from the top-left one; a uniform fill leaves
    // variado false.
    for (int y = 0; y < pontos.height() && !variado; ++y) {
      for (int x = 0; x < pontos.width() && !variado; ++x) variado = pontos.pixel(x, y) != primeiro;
    }
    QVERIFY(variado);
  }

  void theKindsFileInImgComesFirst() {
    QDir(pasta_->raiz()).mkpath(QStringLiteral("Img"));
    QImage imagem(40, 30, QImage::Format_RGB32);
    imagem.fill(Qt::red);
    // A 40x30 red BMP under the kind's own file name; the dialog must use it instead of the
    // built-in icon and place it at (8, 16) with its own size.
    QVERIFY(imagem.save(pasta_->raiz() + QStringLiteral("/Img/dialog_error.bmp"), "BMP"));
    TfrmShowMessage comImagem;
    comImagem.Prepara(QStringLiteral("x"), kMsgErro, kBotoesOk);
    auto* image = comImagem.findChild<QLabel*>(QStringLiteral("Image"));
    QCOMPARE(image->pixmap().size(), QSize(40, 30));
    QCOMPARE(image->geometry(), QRect(8, 16, 40, 30));
  }

  void looksAsDesigned() {
    // The title is global to the application; the last line of this test restores "Trelmo" for
    // later tests.
    DefineTituloAplicativo(QStringLiteral("Trelmo - Teste"));
    TfrmShowMessage dialogo;
    QCOMPARE(dialogo.size(), QSize(598, 245));
    QCOMPARE(dialogo.windowTitle(), QStringLiteral("Trelmo - Teste"));
    QVERIFY(dialogo.windowFlags() & Qt::WindowStaysOnTopHint);
    // There is no close box in the flags; closingByTheWindowAnswersTwo uses close() directly.
    QVERIFY(!(dialogo.windowFlags() & Qt::WindowCloseButtonHint));
    QVERIFY(!(dialogo.windowFlags() & Qt::WindowMinMaxButtonsHint));
    QCOMPARE(dialogo.palette().color(QPalette::Window), QColor(128, 128, 128));
    auto* memo = dialogo.findChild<QPlainTextEdit*>(QStringLiteral("Memo"));
    QCOMPARE(memo->geometry(), QRect(141, 16, 445, 178));
    QVERIFY(memo->isReadOnly());
    QVERIFY(Botao(dialogo, "btnOk")->isDefault());
    DefineTituloAplicativo(QStringLiteral("Trelmo"));
  }

  void dragsFromAnyPointOfItsSurface() {
    TfrmShowMessage dialogo;
    dialogo.Prepara(QStringLiteral("x"), kMsgAviso, kBotoesOk);
    dialogo.move(100, 100);
    dialogo.show();
    // Waiting for exposure lets pos() and mapToGlobal reflect the placed window before the drag
    // starts.
    QVERIFY(QTest::qWaitForWindowExposed(&dialogo));
    auto* alvo = dialogo.findChild<QPlainTextEdit*>(QStringLiteral("Memo"))->viewport();
    const QPoint antes = dialogo.pos();
    QTest::mousePress(alvo, Qt::LeftButton, {}, QPoint(10, 10));
    // The move is built by hand so its buttons mask carries the left button, letting the handler
    // treat it as a drag. Moving from (10,10) to (40,30) must shift the dialog by (30,20).
    QMouseEvent movimento(QEvent::MouseMove, QPointF(40, 30), alvo->mapToGlobal(QPointF(40, 30)),
                          Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(alvo, &movimento);
    QTest::mouseRelease(alvo, Qt::LeftButton, {}, QPoint(40, 30));
    QCOMPARE(dialogo.pos() - antes, QPoint(30, 20));
  }

 private:
  std::unique_ptr<PastaPrograma> pasta_;
};

}  // namespace trelmo::gui

// QTEST_MAIN creates the QApplication and runs each private slot; the .moc include is needed
// because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(trelmo::gui::TestFrmShowMessage)
#include "tst_FrmShowMessage.moc"
