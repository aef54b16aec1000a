/*
 * Tests the VisaoTexto text view with Qt Test. Before each test, init creates a fresh shown view
 * and loads an index built from kConteudo written into the temporary folder pasta_, and cleanup
 * destroys it. Tests drive the view through Seleciona, simulated drags, double clicks and key
 * presses. They then compare the selected text, the hint with its fields split by '\r', the
 * tooltip (the same hint with '\n') and the DicaAlterada signal. Pintados grabs the viewport to
 * tell whether anything was drawn.
 */
#include <QClipboard>
#include <QFile>
#include <QFontInfo>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <iterator>
#include <memory>
#include <string>

#include "gui/input/VisaoTexto.h"
#include "gui/shell/Fontes.h"
#include "input/indice_linhas.h"

namespace trelmo::gui {

namespace {

// Lines of the fixture: a TAB, Windows-1252 letters, an empty line.
const std::string kConteudo =
    "HDR0001ABCDEFGHIJ\r\n"
    "DET\t0002 valor  42\r\n"
    "HDR0003XYZ\n"
    "\r"
    "\xE7\xE3o final\r\n";

// Builds an expected hint from a Latin-1 literal, so rows can write hints with '\r' between
// fields.
QString Dica(const char* texto) { return QString::fromLatin1(texto); }

}  // namespace

class TestVisaoTexto : public QObject {
  Q_OBJECT

 private slots:
  // Waits for the window to be exposed so the later pixel positions from PontoDaCelula and the
  // grabs refer to a shown viewport.
  void init() {
    visao_ = std::make_unique<VisaoTexto>();
    visao_->resize(420, 260);
    visao_->show();
    QVERIFY(QTest::qWaitForWindowExposed(visao_.get()));
    visao_->DefineIndice(Indice("e.txt", kConteudo));
  }
  void cleanup() { visao_.reset(); }

  void fonteMonoespacadaENegrito() {
    QVERIFY(CelulasDeLarguraIgual(visao_->font()));
    QVERIFY(QFontInfo(visao_->font()).bold());
  }

  void selecaoDaDica_data() {
    QTest::addColumn<bool>("headerDetalhe");
    QTest::addColumn<int>("linha");
    QTest::addColumn<int>("coluna");
    QTest::addColumn<int>("tamanho");
    QTest::addColumn<QString>("dica");
    QTest::addColumn<QString>("texto");
    QTest::newRow("header") << true << 3 << 5 << 5
                            << Dica("Registro: Header\rLinha: 3\rColuna: 5\rTamanho: 5") << "003XY";
    QTest::newRow("detalhe, TAB e uma coluna")
        << true << 2 << 1 << 5 << Dica("Registro: Detalhe\rLinha: 2\rColuna: 1\rTamanho: 5") << "DET\t0";
    QTest::newRow("simples") << false << 3 << 5 << 5 << Dica("Linha: 3\rColuna: 5\rTamanho: 5") << "003XY";
    QTest::newRow("cortada no fim da linha")
        << false << 3 << 8 << 100 << Dica("Linha: 3\rColuna: 8\rTamanho: 3") << "XYZ";
    QTest::newRow("bytes Windows-1252")
        << false << 5 << 1 << 3 << Dica("Linha: 5\rColuna: 1\rTamanho: 3") << QString::fromUtf8("ção");
    QTest::newRow("linha vazia") << false << 4 << 1 << 1 << QString() << QString();
    QTest::newRow("depois do fim da linha") << false << 3 << 11 << 2 << QString() << QString();
    QTest::newRow("tamanho zero") << true << 1 << 1 << 0 << QString() << QString();
    QTest::newRow("linha zero") << false << 0 << 1 << 2 << QString() << QString();
    QTest::newRow("depois da ultima linha") << false << 6 << 1 << 2 << QString() << QString();
  }
  // A selection is expected exactly when the row has a hint. Each test starts with no selection,
  // so a rejected request must emit nothing.
  void selecaoDaDica() {
    QFETCH(bool, headerDetalhe);
    QFETCH(int, linha);
    QFETCH(int, coluna);
    QFETCH(int, tamanho);
    QFETCH(QString, dica);
    QFETCH(QString, texto);
    visao_->DefineHeaderDetalhe(headerDetalhe);
    QSignalSpy avisos(visao_.get(), &VisaoTexto::DicaAlterada);
    visao_->Seleciona(linha, coluna, tamanho);
    QCOMPARE(visao_->TemSelecao(), !dica.isEmpty());
    QCOMPARE(visao_->TextoDica(), dica);
    QCOMPARE(visao_->TextoSelecionado(), texto);
    QCOMPARE(visao_->toolTip(), QString(dica).replace('\r', '\n'));
    if (dica.isEmpty()) {
      QCOMPARE(avisos.count(), 0);  // nothing was selected before either
    } else {
      QCOMPARE(avisos.count(), 1);
      // The signal's only argument is the new hint text.
      QCOMPARE(avisos.last().at(0).toString(), dica);
    }
  }

  void arrastoDoMouse_data() {
    QTest::addColumn<QPoint>("de");   // (line, column) of the press
    QTest::addColumn<QPoint>("ate");  // and of the release
    QTest::addColumn<QString>("dica");
    QTest::addColumn<QString>("texto");
    QTest::newRow("dentro da linha") << QPoint(3, 5) << QPoint(3, 10)
                                     << Dica("Linha: 3\rColuna: 5\rTamanho: 5") << "003XY";
    QTest::newRow("para a esquerda") << QPoint(3, 10) << QPoint(3, 5)
                                     << Dica("Linha: 3\rColuna: 5\rTamanho: 5") << "003XY";
    QTest::newRow("por cima do TAB") << QPoint(2, 3) << QPoint(2, 7)
                                     << Dica("Linha: 2\rColuna: 3\rTamanho: 4") << "T\t00";
    QTest::newRow("para a linha de baixo: ate o fim da primeira")
        << QPoint(1, 4) << QPoint(2, 6) << Dica("Linha: 1\rColuna: 4\rTamanho: 14") << "0001ABCDEFGHIJ";
    QTest::newRow("para a linha de cima: ate o inicio da primeira")
        << QPoint(3, 5) << QPoint(1, 2) << Dica("Linha: 3\rColuna: 1\rTamanho: 4") << "HDR0";
    QTest::newRow("alem do fim da linha")
        << QPoint(3, 8) << QPoint(3, 30) << Dica("Linha: 3\rColuna: 8\rTamanho: 3") << "XYZ";
    QTest::newRow("clique sem arrasto") << QPoint(3, 5) << QPoint(3, 5) << QString() << QString();
  }
  void arrastoDoMouse() {
    QFETCH(QPoint, de);
    QFETCH(QPoint, ate);
    QFETCH(QString, dica);
    QFETCH(QString, texto);
    QSignalSpy avisos(visao_.get(), &VisaoTexto::DicaAlterada);
    QWidget* area = visao_->viewport();
    const QPoint inicio = visao_->PontoDaCelula(de.x(), de.y());
    const QPoint fim = visao_->PontoDaCelula(ate.x(), ate.y());
    QTest::mousePress(area, Qt::LeftButton, Qt::NoModifier, inicio);
    // Sends a move between press and release so the view sees a real drag, not a bare click.
    QTest::mouseMove(area, (inicio + fim) / 2);
    QTest::mouseMove(area, fim);
    QTest::mouseRelease(area, Qt::LeftButton, Qt::NoModifier, fim);
    QCOMPARE(visao_->TextoDica(), dica);
    QCOMPARE(visao_->TextoSelecionado(), texto);
    if (!dica.isEmpty()) {
      QVERIFY(!avisos.isEmpty());
      QCOMPARE(avisos.last().at(0).toString(), dica);
      QCOMPARE(visao_->toolTip(), QString(dica).replace('\r', '\n'));
    }
  }

  // The 2-pixel offset puts the point inside the cell rather than on its left edge. Column 8 of
  // "DET\t0002 valor  42" lies in "0002", so the double click widens the selection to that run:
  // column 5, size 4.
  void duploCliqueSelecionaOValor() {
    const QPoint ponto = visao_->PontoDaCelula(2, 8) + QPoint(2, 0);  // inside the cell of column 8
    QTest::mouseDClick(visao_->viewport(), Qt::LeftButton, Qt::NoModifier, ponto);
    QCOMPARE(visao_->TextoSelecionado(), QStringLiteral("0002"));
    QCOMPARE(visao_->TextoDica(), Dica("Linha: 2\rColuna: 5\rTamanho: 4"));
  }

  void teclado_data() {
    QTest::addColumn<QPoint>("clique");   // (line, column) where the cursor starts
    QTest::addColumn<QString>("teclas");  // one letter a key: see below
    QTest::addColumn<QString>("dica");
    // > < Shift+Right/Left, E Shift+End, H Shift+Home, D Shift+Down, U Shift+Up,
    // r Right, d Down, u Up, e End, A Ctrl+A, P Shift+PageDown
    QTest::newRow("shift direita") << QPoint(1, 2) << ">>>" << Dica("Linha: 1\rColuna: 2\rTamanho: 3");
    QTest::newRow("shift esquerda") << QPoint(1, 6) << "<<" << Dica("Linha: 1\rColuna: 4\rTamanho: 2");
    QTest::newRow("shift end") << QPoint(1, 8) << "E" << Dica("Linha: 1\rColuna: 8\rTamanho: 10");
    QTest::newRow("shift home") << QPoint(3, 8) << "H" << Dica("Linha: 3\rColuna: 1\rTamanho: 7");
    QTest::newRow("shift baixo fica na linha")
        << QPoint(3, 8) << "D" << Dica("Linha: 3\rColuna: 8\rTamanho: 3");
    QTest::newRow("shift pagina fica na linha")
        << QPoint(1, 17) << "<P" << Dica("Linha: 1\rColuna: 17\rTamanho: 1");
    QTest::newRow("shift cima fica na linha")
        << QPoint(2, 4) << "U" << Dica("Linha: 2\rColuna: 1\rTamanho: 3");
    QTest::newRow("movimento sem shift desfaz") << QPoint(1, 2) << ">>r" << QString();
    QTest::newRow("desce e seleciona") << QPoint(1, 3) << "d>>" << Dica("Linha: 2\rColuna: 3\rTamanho: 2");
    QTest::newRow("end e shift esquerda") << QPoint(3, 1) << "e<" << Dica("Linha: 3\rColuna: 10\rTamanho: 1");
    QTest::newRow("coluna mantida ao passar por linha curta")
        << QPoint(1, 15) << "ddu<" << Dica("Linha: 2\rColuna: 14\rTamanho: 1");
    QTest::newRow("ctrl a seleciona a linha")
        << QPoint(2, 5) << "A" << Dica("Linha: 2\rColuna: 1\rTamanho: 18");
  }
  void teclado() {
    QFETCH(QPoint, clique);
    QFETCH(QString, teclas);
    QFETCH(QString, dica);
    // The click puts the text cursor on the starting cell before any keys are sent.
    QTest::mouseClick(visao_->viewport(), Qt::LeftButton, Qt::NoModifier,
                      visao_->PontoDaCelula(clique.x(), clique.y()));
    struct Tecla {
      char letra;
      Qt::Key tecla;
      Qt::KeyboardModifiers modificadores;
    };
    static const Tecla kTeclas[] = {
        {'>', Qt::Key_Right, Qt::ShiftModifier},    {'<', Qt::Key_Left, Qt::ShiftModifier},
        {'E', Qt::Key_End, Qt::ShiftModifier},      {'H', Qt::Key_Home, Qt::ShiftModifier},
        {'D', Qt::Key_Down, Qt::ShiftModifier},     {'U', Qt::Key_Up, Qt::ShiftModifier},
        {'P', Qt::Key_PageDown, Qt::ShiftModifier}, {'r', Qt::Key_Right, Qt::NoModifier},
        {'d', Qt::Key_Down, Qt::NoModifier},        {'u', Qt::Key_Up, Qt::NoModifier},
        {'e', Qt::Key_End, Qt::NoModifier},         {'A', Qt::Key_A, Qt::ControlModifier},
    };
    // Each character of teclas maps to one key press through kTeclas, and an unmapped character
    // fails the test.
    for (const QChar letra : teclas) {
      const auto* tecla = std::find_if(std::begin(kTeclas), std::end(kTeclas),
                                       [&](const Tecla& t) { return t.letra == letra.toLatin1(); });
      QVERIFY2(tecla != std::end(kTeclas), "tecla desconhecida");
      QTest::keyClick(visao_.get(), tecla->tecla, tecla->modificadores);
    }
    QCOMPARE(visao_->TextoDica(), dica);
  }

  // The copied text keeps the TAB byte as is. A zero-size Seleciona clears the selection, so the
  // second copy must leave the previous clipboard text unchanged.
  void copiaASelecao() {
    QGuiApplication::clipboard()->setText(QStringLiteral("antes"));
    visao_->Seleciona(2, 1, 8);
    QTest::keySequence(visao_.get(), QKeySequence::Copy);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("DET\t0002"));
    // Without a selection the clipboard is left alone.
    visao_->Seleciona(2, 1, 0);
    QTest::keySequence(visao_.get(), QKeySequence::Copy);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("DET\t0002"));
  }

  // Switching header/detalhe on re-emits the hint of the current selection with the "Registro:"
  // field added.
  void headerDetalheMudaADicaDaSelecao() {
    visao_->Seleciona(5, 2, 2);
    QSignalSpy avisos(visao_.get(), &VisaoTexto::DicaAlterada);
    visao_->DefineHeaderDetalhe(true);
    QCOMPARE(avisos.count(), 1);
    QCOMPARE(avisos.last().at(0).toString(), Dica("Registro: Header\rLinha: 5\rColuna: 2\rTamanho: 2"));
  }

  void outroArquivoDesfazASelecao() {
    visao_->Seleciona(3, 2, 2);
    QSignalSpy avisos(visao_.get(), &VisaoTexto::DicaAlterada);
    visao_->DefineIndice(Indice("outro.txt", "linha\n"));
    QVERIFY(!visao_->TemSelecao());
    QCOMPARE(avisos.count(), 1);
    QCOMPARE(avisos.last().at(0).toString(), QString());
    QCOMPARE(visao_->toolTip(), QString());
    QCOMPARE(visao_->PrimeiraLinhaVisivel(), 1);
  }

  void ctrlEndMostraAUltimaLinhaDeUmArquivoGrande() {
    std::string conteudo;
    for (int n = 1; n <= 200000; ++n) conteudo += "linha " + std::to_string(n) + "\r\n";
    visao_->DefineIndice(Indice("grande.txt", conteudo));
    QTest::keyClick(visao_.get(), Qt::Key_End, Qt::ControlModifier);
    QVERIFY(visao_->PrimeiraLinhaVisivel() > 199900);
    QVERIFY(visao_->viewport()->rect().contains(visao_->PontoDaCelula(200000, 1)));
    QTest::keyClick(visao_.get(), Qt::Key_Home, Qt::ShiftModifier);
    QCOMPARE(visao_->TextoSelecionado(), QStringLiteral("linha 200000"));
    const long long antes = visao_->PrimeiraLinhaVisivel();
    QTest::keyClick(visao_.get(), Qt::Key_PageUp);
    QVERIFY(visao_->PrimeiraLinhaVisivel() < antes);
    QTest::keyClick(visao_.get(), Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(visao_->PrimeiraLinhaVisivel(), 1);
    QVERIFY(!Pintados().isEmpty());
  }

  void semLinhasNaoMostraNada_data() {
    QTest::addColumn<bool>("arquivoVazio");
    QTest::newRow("arquivo vazio") << true;
    QTest::newRow("sem arquivo") << false;
  }
  void semLinhasNaoMostraNada() {
    QFETCH(bool, arquivoVazio);
    QVERIFY(!Pintados().isEmpty());
    visao_->DefineIndice(arquivoVazio ? Indice("vazio.txt", std::string()) : nullptr);
    QCOMPARE(visao_->PrimeiraLinhaVisivel(), 0);
    visao_->Seleciona(1, 1, 1);
    QTest::mouseClick(visao_->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    QTest::keyClick(visao_.get(), Qt::Key_End, Qt::ShiftModifier);
    QTest::keyClick(visao_.get(), Qt::Key_A, Qt::ControlModifier);
    QVERIFY(!visao_->TemSelecao());
    QCOMPARE(visao_->TextoDica(), QString());
    QVERIFY(Pintados().isEmpty());
  }

  // The file is emptied after it was indexed, so the index points past the real data. Painting
  // must still give an image, and a selection reads back as empty text.
  void arquivoQueSumiuNaoQuebraAPintura() {
    const auto indice = Indice("some.txt", kConteudo);
    QVERIFY(QFile::resize(pasta_.filePath("some.txt"), 0));
    // A fresh view, so that nothing is in its cache.
    VisaoTexto outra;
    outra.resize(300, 200);
    outra.show();
    QVERIFY(QTest::qWaitForWindowExposed(&outra));
    outra.DefineIndice(indice);
    QVERIFY(!outra.grab().isNull());
    outra.Seleciona(1, 1, 3);
    QCOMPARE(outra.TextoSelecionado(), QString());
  }

 private:
  // Returns nullptr when the file cannot be opened. Otherwise it indexes the file through its path
  // in the local file-name encoding.
  std::shared_ptr<const IndiceLinhas> Indice(const QString& nome, const std::string& conteudo) {
    QFile arquivo(pasta_.filePath(nome));
    if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate)) return nullptr;
    arquivo.write(conteudo.data(), static_cast<qint64>(conteudo.size()));
    arquivo.close();
    return IndiceLinhas::Constroi(std::filesystem::path(QFile::encodeName(arquivo.fileName()).toStdString()));
  }

  // The points of the viewport painted in another colour than the background.
  QList<QPoint> Pintados() {
    // Removes focus so the text cursor is not drawn and counted as painted pixels.
    visao_->clearFocus();  // no cursor
    const QImage imagem = visao_->viewport()->grab().toImage();
    const QRgb fundo = visao_->palette().color(QPalette::Base).rgb();
    QList<QPoint> pontos;
    for (int y = 0; y < imagem.height(); ++y) {
      for (int x = 0; x < imagem.width(); ++x) {
        if (imagem.pixel(x, y) != fundo) pontos.append(QPoint(x, y));
      }
    }
    return pontos;
  }

  // Declared before visao_, so the folder is destroyed after the view.
  QTemporaryDir pasta_;
  std::unique_ptr<VisaoTexto> visao_;
};

}  // namespace trelmo::gui

QTEST_MAIN(trelmo::gui::TestVisaoTexto)
#include "tst_VisaoTexto.moc"
