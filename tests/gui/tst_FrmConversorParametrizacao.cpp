// The main window's parametrization names, the save dialog, the keys of the
// window, and what it remembers from one session to the next.

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSplitter>
#include <QtTest>

#include "gui/shell/Mensagens.h"
#include "gui/shell/TextoQt.h"
#include "parametrization/arquivo_parametrizacao.h"
#include "parametrization/catalogo.h"
#include "parametrization/nomes_parametrizacao.h"
#include "shell/pastas.h"
#include "support/ApresentadorGravador.h"
#include "support/ExecutorRoteirizado.h"
#include "support/JanelaTeste.h"

namespace trelmo::gui {

namespace {

// Checks the main window's parametrization handling and the state it keeps between sessions:
// saving a table under a typed name through the save dialog, the rules for that name, replacing an
// existing file only on Sim, failures while saving, loading a table when a name is chosen,
// restoring the five stored settings and the divider at the next start, and where Enter and Esc
// go. Each test builds its own window on a fresh program folder, with the message recorder and the
// scripted dialog executor from init. Saved files are read back from the Layouts folder and
// settings from the QSettings store, so the window's writes are checked from outside.
const QString kSelecione = QStringLiteral("Selecione um arquivo.");

// The same store the window reads and writes, so tests can seed it before a start and read it
// after a close.
QSettings Configuracoes() { return QSettings(QStringLiteral("Brivo"), QStringLiteral("Trelmo")); }

// Types `texto` key by key, accented characters included (QTest::keyClicks
// knows only ASCII).
void Digita(QWidget* campo, const QString& texto) {
  // Each character goes as a key press and release with key code 0 and the character as text, so
  // the field's input rules see it as typed.
  for (const QChar caractere : texto) {
    QKeyEvent pressiona(QEvent::KeyPress, 0, Qt::NoModifier, QString(caractere));
    QApplication::sendEvent(campo, &pressiona);
    QKeyEvent solta(QEvent::KeyRelease, 0, Qt::NoModifier, QString(caractere));
    QApplication::sendEvent(campo, &solta);
  }
}

// A script for the save dialog: types `nome` as a user would and presses "&Salvar".
ExecutorRoteirizado::Roteiro SalvaComo(const QString& nome) {
  // The name is captured by value, so the script stays usable after the caller's string is gone.
  return [nome](QDialog& dialogo) {
    auto* campo = dialogo.findChild<QLineEdit*>(QStringLiteral("TxtNome"));
    // The proposed name is removed first, so only `nome` is in the field.
    campo->clear();
    Digita(campo, nome);
    dialogo.findChild<QPushButton*>(QStringLiteral("BtnSalvar"))->click();
  };
}

// A table that differs from the catalogue, saved under `nome` for `tipo`.
TabelaParametrizacao SalvaTabelaAlterada(const std::string& tipo, const std::string& nome, const std::string& posicao) {
  TabelaParametrizacao tabela = TabelaDoCatalogo();
  // The first row's PosIni is changed, so a loaded table can be told apart from the catalogue.
  tabela.Altera(0, Coluna::PosIni, posicao);
  // The returned table is compared later with what is read back from the file.
  return SalvaComNome(tabela, PastaExecutavel(), tipo, nome);
}

}  // namespace

class TestFrmConversorParametrizacao : public QObject {
  Q_OBJECT

 private slots:
  // No window here: each test makes its own, so settings are only loaded where a test calls
  // CarregaConfiguracoes.
  void init() {
    pasta_ = std::make_unique<PastaPrograma>();
    mensagens_ = std::make_unique<ApresentadorGravador>();
    dialogos_ = std::make_unique<ExecutorRoteirizado>();
  }
  void cleanup() {
    dialogos_.reset();
    mensagens_.reset();
    pasta_.reset();
  }

  void savingANameWritesListsAndSelectsIt() {
    TFrmConversor janela;
    janela.FormCreate();
    EscolheTipo(janela, 0);
    // A name with blanks around it, typed in the list, becomes the proposal in the save dialog.
    Controle<QComboBox>(janela, "CmbArquivos")->setEditText(QStringLiteral("  Cliente A  "));
    QString preenchido;
    dialogos_->Roteiriza({[&](QDialog& dialogo) {
      QCOMPARE(dialogo.windowTitle(), QStringLiteral("Salvar como:"));
      preenchido = dialogo.findChild<QLineEdit*>(QStringLiteral("TxtNome"))->text();
      // The script checks the dialog and then saves it as a user would.
      SalvaComo(QStringLiteral("Cliente A"))(dialogo);
    }});
    Controle<QPushButton>(janela, "CmdSalvar")->click();
    QCOMPARE(preenchido, QStringLiteral("Cliente A"));  // the proposal comes trimmed
    // Saved as Layouts/<kind>/<name>.xml under the program folder.
    QVERIFY(QFile::exists(pasta_->programa() + QStringLiteral("/Layouts/Simples/Cliente A.xml")));
    auto* nomes = Controle<QComboBox>(janela, "CmbArquivos");
    // The list holds an empty entry, then the saved names.
    QCOMPARE(Itens(nomes), (QStringList{QString(), "Cliente A"}));
    QCOMPARE(nomes->currentText(), QStringLiteral("Cliente A"));
    QVERIFY(mensagens_->mensagens.isEmpty());
  }

  // What the name field lets through: typing and pasting obey one rule, and
  // a name is saved trimmed.
  void theSaveDialogNameRules_data() {
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QString>("arquivo");  // empty: nothing saved
    QTest::addColumn<QString>("aviso");
    QTest::newRow("letters, digits, blanks") << "Cliente 42" << "Cliente 42.xml" << "";
    // Accented letters, "_", "-" and "." are dropped, so "Ação_1-b.c" is saved as "Ao1bc".
    QTest::newRow("accents, _, - and . are not typed") << QString::fromUtf8("Ação_1-b.c") << "Ao1bc.xml" << "";
    QTest::newRow("blanks around are trimmed") << "  Meu Layout " << "Meu Layout.xml" << "";
    // Blanks only: nothing saved, a notice, and the dialog stays open.
    QTest::newRow("blanks only") << "   " << "" << QString::fromUtf8("Digite um nome válido.");
  }
  void theSaveDialogNameRules() {
    QFETCH(QString, digitado);
    QFETCH(QString, arquivo);
    QFETCH(QString, aviso);
    TFrmConversor janela;
    janela.FormCreate();
    EscolheTipo(janela, 0);
    bool ficouAberto = false;
    dialogos_->Roteiriza({[&](QDialog& dialogo) {
      SalvaComo(digitado)(dialogo);
      // A result other than Accepted after "&Salvar" means the dialog stayed open; "Cancelar" then
      // ends it so the click returns.
      ficouAberto = dialogo.result() != QDialog::Accepted;
      if (ficouAberto) dialogo.findChild<QPushButton*>(QStringLiteral("BtnCancelar"))->click();
    }});
    Controle<QPushButton>(janela, "CmdSalvar")->click();
    const QStringList salvos = QDir(pasta_->programa() + QStringLiteral("/Layouts/Simples")).entryList(QDir::Files);
    QCOMPARE(salvos, arquivo.isEmpty() ? QStringList{} : QStringList{arquivo});
    QCOMPARE(ficouAberto, !aviso.isEmpty());
    if (!aviso.isEmpty()) {
      QCOMPARE(mensagens_->mensagens.value(0).texto, aviso);
      QCOMPARE(mensagens_->mensagens.value(0).tipo, kMsgAviso);
    }
  }

  void anExistingNameIsReplacedOnlyWhenTheUserSaysSo_data() {
    QTest::addColumn<int>("resposta");
    QTest::newRow("Sim replaces") << kRespostaSim;
    QTest::newRow("N\u00E3o keeps the file and the dialog") << kRespostaNao;
    QTest::newRow("the question closed keeps them too") << kRespostaCancelar;
  }
  void anExistingNameIsReplacedOnlyWhenTheUserSaysSo() {
    QFETCH(int, resposta);
    // An existing "Cliente A" whose first PosIni is 77.
    const auto antes = SalvaTabelaAlterada("Simples", "Cliente A", "77");
    TFrmConversor janela;
    janela.FormCreate();
    EscolheTipo(janela, 0);
    mensagens_->Responde({resposta});
    bool ficouAberto = false;
    dialogos_->Roteiriza({[&](QDialog& dialogo) {
      SalvaComo(QStringLiteral("Cliente A"))(dialogo);
      ficouAberto = dialogo.result() != QDialog::Accepted;
      if (ficouAberto) {
        // After a refused overwrite the focus is back on the name field, or on no widget.
        QCOMPARE(QApplication::focusWidget() == nullptr ||
                     QApplication::focusWidget() == dialogo.findChild<QLineEdit*>(QStringLiteral("TxtNome")),
                 true);
        dialogo.findChild<QPushButton*>(QStringLiteral("BtnCancelar"))->click();
      }
    }});
    Controle<QPushButton>(janela, "CmdSalvar")->click();
    QCOMPARE(mensagens_->mensagens.value(0).texto,
             QString::fromUtf8("O nome informado já existe.\r\rDeseja sobrepor?"));
    // The question shows Sim and Não only, though closing it answers kRespostaCancelar.
    QCOMPARE(mensagens_->mensagens.value(0).conjunto, kBotoesSimNao);
    const auto depois = CarregaTabela(ArquivoDoNome(PastaExecutavel(), "Simples", "Cliente A"));
    QCOMPARE(ficouAberto, resposta != kRespostaSim);
    // The file changes only on Sim.
    QCOMPARE(depois == antes, resposta != kRespostaSim);
  }

  // A file that cannot be written is reported; the dialog stays open and
  // the old file whole.
  void aSaveThatFailsIsShownAndTheDialogStaysOpen() {
    // A non-empty folder named "Ocupado.xml" takes the file's place: the name counts as existing,
    // and writing it fails.
    QDir(pasta_->programa()).mkpath(QStringLiteral("Layouts/Simples/Ocupado.xml/dentro"));
    TFrmConversor janela;
    janela.FormCreate();
    EscolheTipo(janela, 0);
    bool ficouAberto = false;
    dialogos_->Roteiriza({[&](QDialog& dialogo) {
      SalvaComo(QStringLiteral("Ocupado"))(dialogo);
      ficouAberto = dialogo.result() != QDialog::Accepted;
      dialogo.findChild<QPushButton*>(QStringLiteral("BtnCancelar"))->click();
    }});
    Controle<QPushButton>(janela, "CmdSalvar")->click();
    QVERIFY(ficouAberto);
    // The folder counts as an existing name, so the overwrite question comes before the failure.
    QCOMPARE(mensagens_->mensagens.size(), 2);  // the overwrite question, then the failure
    QVERIFY2(mensagens_->mensagens[1].texto.startsWith(QString::fromUtf8("Erro ao salvar a parametrização: \r\r")),
             qPrintable(mensagens_->mensagens[1].texto));
    QCOMPARE(mensagens_->mensagens[1].tipo, kMsgErro);
    // A failed save leaves the window's table as the catalogue.
    QCOMPARE(janela.CdsTemp(), TabelaDoCatalogo());
  }

  void choosingANameLoadsItsTable_data() {
    QTest::addColumn<QString>("nome");
    QTest::addColumn<bool>("apagarAntes");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<QString>("posini");  // POSINI of the first row afterwards
    // "Cliente B" (PosIni 5) is chosen first; a missing file for "Cliente A" keeps that table and
    // says so, and the empty entry gives the catalogue, whose first row has no PosIni.
    QTest::newRow("a saved name") << "Cliente A" << false << "" << "77";
    QTest::newRow("a name whose file was deleted keeps the table")
        << "Cliente A" << true << QString::fromUtf8("Arquivo não encontrado.") << "5";
    QTest::newRow("the empty entry gives the catalogue") << "" << false << "" << "";
  }
  void choosingANameLoadsItsTable() {
    QFETCH(QString, nome);
    QFETCH(bool, apagarAntes);
    QFETCH(QString, mensagem);
    QFETCH(QString, posini);
    SalvaTabelaAlterada("Simples", "Cliente A", "77");
    SalvaTabelaAlterada("Simples", "Cliente B", "5");
    TFrmConversor janela;
    janela.FormCreate();
    EscolheTipo(janela, 0);
    auto* nomes = Controle<QComboBox>(janela, "CmbArquivos");
    QCOMPARE(Itens(nomes), (QStringList{QString(), "Cliente A", "Cliente B"}));
    const auto escolhe = [&](const QString& texto) {
      const int indice = nomes->findText(texto);
      nomes->setCurrentIndex(indice);
      // Emitted by hand, since setCurrentIndex does not send activated.
      emit nomes->activated(indice);
    };
    escolhe(QStringLiteral("Cliente B"));
    if (apagarAntes) QFile::remove(pasta_->programa() + QStringLiteral("/Layouts/Simples/Cliente A.xml"));
    escolhe(nome);
    // value(0) gives an empty text when nothing was shown, so the rows without a message expect
    // none.
    QCOMPARE(mensagens_->mensagens.value(0).texto, mensagem);
    const auto& primeira = janela.CdsTemp()[0];
    // A row without PosIni compares as an empty string.
    QCOMPARE(primeira.posIni ? QString::number(*primeira.posIni) : QString(), posini);
  }

  // The five values come back in order at the next start, and the load they
  // lead to happens without asking again.
  void theSettingsComeBackAtTheNextStart() {
    SalvaTabelaAlterada("Texto_com_separador", "Cliente B", "77");
    // Two records, so the restored window should count 2.
    const QString caminho = EscreveArquivo(pasta_->raiz() + QStringLiteral("/entrada.csv"), "1;2;3\n4;5;6\n");
    {
      TFrmConversor janela;
      janela.FormCreate();
      janela.CarregaConfiguracoes();  // first run: nothing stored
      EscolheTipo(janela, 3);
      auto* nomes = Controle<QComboBox>(janela, "CmbArquivos");
      nomes->setCurrentIndex(nomes->findText(QStringLiteral("Cliente B")));
      emit nomes->activated(nomes->currentIndex());
      dialogos_->Escolhe({caminho});
      dialogos_->Roteiriza({[](QDialog& dialogo) {
        dialogo.findChild<QLineEdit*>(QStringLiteral("TxtNome"))->setText(QStringLiteral(";"));
        dialogo.findChild<QPushButton*>(QStringLiteral("BtnOk"))->click();
      }});
      Controle<QPushButton>(janela, "BtnArquivo")->click();
      QVERIFY(EsperaCarga(janela));
      Controle<QComboBox>(janela, "CmbLinha")->setEditText(QStringLiteral("2"));
      // Closing is accepted, and the store is written by then.
      QVERIFY(janela.close());
    }
    QSettings armazenado = Configuracoes();
    QCOMPARE(armazenado.value(QStringLiteral("TipoArquivo")).toInt(), 3);
    QCOMPARE(armazenado.value(QStringLiteral("ArquivoX")).toString(), QStringLiteral("Cliente B"));
    QCOMPARE(armazenado.value(QStringLiteral("Separador")).toString(), QStringLiteral(";"));
    QCOMPARE(armazenado.value(QStringLiteral("LinhaInicial")).toString(), QStringLiteral("2"));
    QCOMPARE(armazenado.value(QStringLiteral("Arquivo")).toString(), caminho);

    TFrmConversor janela;
    janela.FormCreate();
    janela.CarregaConfiguracoes();
    // The restore loads the stored input file again, so the test waits for the load to finish.
    QVERIFY(EsperaCarga(janela));
    QVERIFY2(mensagens_->mensagens.isEmpty(), qPrintable(mensagens_->mensagens.value(0).texto));
    // Dialogs are not cleared between the sessions: the single entry is the separator dialog of
    // the first one.
    QVERIFY(dialogos_->dialogos.size() == 1);  // the separator was not asked again
    QCOMPARE(Controle<QComboBox>(janela, "CmbTipoArquivo")->currentIndex(), 3);
    QCOMPARE(Controle<QComboBox>(janela, "CmbArquivos")->currentText(), QStringLiteral("Cliente B"));
    QCOMPARE(janela.CdsTemp()[0].posIni, std::optional<int>(77));
    QCOMPARE(janela.Separador(), std::string(";"));
    QCOMPARE(janela.LinhaInicial(), std::string("2"));
    QCOMPARE(Controle<QComboBox>(janela, "CmbLinha")->currentText(), QStringLiteral("2"));
    QCOMPARE(Controle<QLabel>(janela, "lblQtde")->text(), QStringLiteral("Total de Registros: 2"));
    QCOMPARE(Controle<QLabel>(janela, "lblArquivo")->text(), QStringLiteral(" ") + caminho);
  }

  void whatIsRestoredWhenTheStoreIsOddOrFilesAreGone_data() {
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("arquivo");
    QTest::addColumn<int>("tipoMostrado");
    QTest::addColumn<QString>("nomeMostrado");
    QTest::addColumn<QString>("status");
    QTest::newRow("a parametrization and a file that were deleted")
        << "0" << "Sumiu" << "/nao/existe.txt" << 0 << "" << kSelecione;
    QTest::newRow("a kind that is not a number stops the restore")
        << "abc" << "Sumiu" << "/nao/existe.txt" << 0 << "" << kSelecione;
    QTest::newRow("a kind outside the list stops the restore")
        << "9" << "Sumiu" << "/nao/existe.txt" << 0 << "" << kSelecione;
  }
  void whatIsRestoredWhenTheStoreIsOddOrFilesAreGone() {
    QFETCH(QString, tipo);
    QFETCH(QString, nome);
    QFETCH(QString, arquivo);
    QFETCH(int, tipoMostrado);
    QFETCH(QString, nomeMostrado);
    QFETCH(QString, status);
    {
      QSettings armazenado = Configuracoes();
      armazenado.setValue(QStringLiteral("TipoArquivo"), tipo);
      armazenado.setValue(QStringLiteral("ArquivoX"), nome);
      armazenado.setValue(QStringLiteral("Separador"), QStringLiteral(";"));
      // An empty start line is restored as "0" and stored that way again at the exit.
      armazenado.setValue(QStringLiteral("LinhaInicial"), QString());
      armazenado.setValue(QStringLiteral("Arquivo"), arquivo);
    }
    TFrmConversor janela;
    janela.FormCreate();
    janela.CarregaConfiguracoes();
    QVERIFY(EsperaCarga(janela));
    QVERIFY(mensagens_->mensagens.isEmpty());
    QCOMPARE(Controle<QComboBox>(janela, "CmbTipoArquivo")->currentIndex(), tipoMostrado);
    QCOMPARE(Controle<QComboBox>(janela, "CmbArquivos")->currentText(), nomeMostrado);
    QCOMPARE(Controle<QLabel>(janela, "PnlStatus")->text(), status);
    // Any kind other than "0" stops the restore before the input file is shown.
    const bool parou = tipo != QStringLiteral("0");
    // A deleted input file is still shown, and remembered again at the exit.
    QCOMPARE(Controle<QLabel>(janela, "lblArquivo")->text(), parou ? QStringLiteral(" ") : QStringLiteral(" ") + arquivo);
    QCOMPARE(janela.LinhaInicial(), std::string("0"));
    QVERIFY(janela.close());
    QCOMPARE(Configuracoes().value(QStringLiteral("LinhaInicial")).toString(), QStringLiteral("0"));
    // A stopped restore does not show the file, so its stored path is only checked when the
    // restore ran through.
    if (!parou) QCOMPARE(Configuracoes().value(QStringLiteral("Arquivo")).toString(), arquivo);
  }

  void theDividerIsRemembered() {
    {
      TFrmConversor janela;
      janela.FormCreate();
      // A fixed size, so both sessions share the same space to divide.
      janela.resize(1024, 768);
      janela.show();
      // The first pane is made the smaller one.
      Controle<QSplitter>(janela, "SplVisualizacao")->setSizes({150, 450});
      QVERIFY(janela.close());
    }
    TFrmConversor janela;
    janela.FormCreate();
    janela.resize(1024, 768);
    janela.show();
    janela.CarregaConfiguracoes();
    const QList<int> tamanhos = Controle<QSplitter>(janela, "SplVisualizacao")->sizes();
    // Only the order of the two sizes is checked, not their exact values.
    QVERIFY2(tamanhos.value(0) < tamanhos.value(1), qPrintable(QString::number(tamanhos.value(0))));
  }

  // Enter and Esc reach the focused control first; only what no control
  // uses presses "&Salvar Parametrização  " or "Sai&r".
  void enterAndEscGoToTheFocusedControlFirst() {
    TFrmConversor janela;
    janela.FormCreate();
    janela.show();
    // Key events need the window to be active.
    QVERIFY(QTest::qWaitForWindowActive(&janela));

    // Enter in the name list with a typed name opens the save dialog with it.
    auto* nomes = Controle<QComboBox>(janela, "CmbArquivos");
    nomes->setFocus();
    nomes->setEditText(QStringLiteral("Novo"));
    QString proposto;
    dialogos_->Roteiriza({[&](QDialog& dialogo) {
      proposto = dialogo.findChild<QLineEdit*>(QStringLiteral("TxtNome"))->text();
    }});
    QTest::keyClick(nomes, Qt::Key_Return);
    QCOMPARE(dialogos_->dialogos, QStringList{QStringLiteral("TFrmSalvar")});
    QCOMPARE(proposto, QStringLiteral("Novo"));
    // Enter opens the dialog; it adds nothing to the list.
    QCOMPARE(Itens(nomes), QStringList{QString()});  // a typed name never becomes an item

    // Enter on a focused button presses that button.
    auto* procurar = Controle<QPushButton>(janela, "BtnArquivo");
    procurar->setFocus();
    QTest::keyClick(procurar, Qt::Key_Return);
    // Enter on "BtnArquivo" opens the file chooser (one filter recorded) and adds no entry to the
    // dialog list.
    QCOMPARE(dialogos_->filtros.size(), 1);
    QCOMPARE(dialogos_->dialogos.size(), 1);

    // Esc with an open list closes the list, not the program.
    auto* tipos = Controle<QComboBox>(janela, "CmbTipoArquivo");
    tipos->setFocus();
    tipos->showPopup();
    // The popup opens asynchronously, so the test waits for it.
    QVERIFY(QTest::qWaitFor([&] { return tipos->view()->isVisible(); }));
    QTest::keyClick(tipos->view(), Qt::Key_Escape);
    QVERIFY(QTest::qWaitFor([&] { return !tipos->view()->isVisible(); }));
    QVERIFY(janela.isVisible());

    // Esc that nothing uses presses "Sai&r".
    QTest::keyClick(tipos, Qt::Key_Escape);
    QVERIFY(!janela.isVisible());
  }

 private:
  std::unique_ptr<PastaPrograma> pasta_;
  std::unique_ptr<ApresentadorGravador> mensagens_;
  std::unique_ptr<ExecutorRoteirizado> dialogos_;
};

}  // namespace trelmo::gui

QTEST_MAIN(trelmo::gui::TestFrmConversorParametrizacao)
#include "tst_FrmConversorParametrizacao.moc"
