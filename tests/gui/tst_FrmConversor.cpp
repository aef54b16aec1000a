/*
 * Checks TFrmConversor on its own, without the program's entry point. It covers what FormCreate
 * prepares in a fresh program folder, how it reports a folder or file it cannot make, the names
 * and captions of the controls, the status panel and the three ways to close the window. init
 * gives each case a new PastaPrograma and cleanup destroys it, so every case starts with an empty
 * folder, log and settings. Each case that calls FormCreate first installs an
 * ApresentadorGravador, so start-up messages are recorded rather than shown.
 */
#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QtTest>

#include "gui/shell/FrmConversor.h"
#include "gui/shell/Mensagens.h"
#include "parametrization/catalogo.h"
#include "parametrization/escritor_pacote.h"
#include "shell/versao.h"
#include "gui/shell/TextoQt.h"
#include "support/ApresentadorGravador.h"
#include "support/PastaPrograma.h"

namespace trelmo::gui {

class TestFrmConversor : public QObject {
  Q_OBJECT

 private slots:
  // The folder must exist and TRELMO_PASTA must be set before any window reads them. cleanup runs
  // after the case's own locals are destroyed.
  void init() { pasta_ = std::make_unique<PastaPrograma>(); }
  void cleanup() { pasta_.reset(); }

  void firstStartPreparesAnEmptyProgramFolder() {
    ApresentadorGravador mensagens;
    TFrmConversor janela;
    janela.FormCreate();

    // On failure, QVERIFY2 prints the first recorded text. value(0) gives an empty text instead of
    // an out-of-range read when the list is empty.
    QVERIFY2(mensagens.mensagens.isEmpty(), qPrintable(mensagens.mensagens.value(0).texto));
    const QDir programa(pasta_->programa());
    // These are the folders FormCreate must make under the program folder, including one per
    // layout kind.
    for (const char* pasta : {"Log", "Layouts", "cnv", "Layouts/Simples", "Layouts/Header_Detalhe",
                              "Layouts/Planilha_Excel", "Layouts/Texto_com_separador"}) {
      QVERIFY2(programa.exists(QLatin1String(pasta)), pasta);
    }
    QCOMPARE(janela.windowTitle(), QStringLiteral("Trelmo - ") + ParaQString(PegaVersao()));
    QCOMPARE(TituloAplicativo(), janela.windowTitle());

    // The name index of the converted record: a blank, then 51 names without regard to case.
    const auto* cmbExcel = janela.findChild<QComboBox*>(QStringLiteral("CmbExcel"));
    // 52 items are the blank first item plus the 51 names.
    QCOMPARE(cmbExcel->count(), 52);
    QCOMPARE(cmbExcel->itemText(0), QStringLiteral(" "));
    QCOMPARE(cmbExcel->itemText(1), QStringLiteral("mvtmp_avarias"));
    // Starting at 2 leaves the blank out of the order check. Each name must sort strictly after
    // the one before it, ignoring case, so a duplicate would also fail.
    for (int i = 2; i < cmbExcel->count(); ++i) {
      QVERIFY(QString::compare(cmbExcel->itemText(i - 1), cmbExcel->itemText(i), Qt::CaseInsensitive) < 0);
    }
    QCOMPARE(janela.findChild<QComboBox*>(QStringLiteral("CmbTipoArquivo"))->currentText(),
             QStringLiteral("Simples"));
    QCOMPARE(janela.findChild<QLabel*>(QStringLiteral("PnlStatus"))->text(), QStringLiteral("Selecione um arquivo."));
    QVERIFY(!janela.findChild<QPushButton*>(QStringLiteral("CmdProcessar"))->isEnabled());
    // No kind has been prepared yet (-1), even though the kind list already shows Simples.
    QCOMPARE(janela.UltimoTipoArquivo(), -1);
    QCOMPARE(janela.LinhaInicial(), std::string("0"));
    // The table holds the catalogue and its pristine copy is in the program folder.
    QCOMPARE(janela.CdsTemp(), TabelaDoCatalogo());
    // Temp.xml must hold exactly the bytes EscrevePacoteDados writes for the catalogue table.
    QFile temp(programa.filePath(QStringLiteral("Temp.xml")));
    QVERIFY(temp.open(QIODevice::ReadOnly));
    QCOMPARE(temp.readAll().toStdString(), EscrevePacoteDados(TabelaDoCatalogo()));

    // LinhasDoLog splits on CR LF and drops the empty piece after the last break, so four lines
    // remain. They are a title line, then a line at index 1, the column heading at index 2, and
    // one more line.
    const QStringList log = pasta_->LinhasDoLog();
    QCOMPARE(log.size(), 4);
    QVERIFY(log[0].startsWith(QStringLiteral("Trelmo - Brivo - ")));
    QVERIFY(log[0].endsWith(QStringLiteral(" - Log Geral ")));
    QCOMPARE(log[2], QStringLiteral("Hora      Evento"));

    // A second window on the same day must add no lines. LinhasDoLog would also report '<2 log
    // files>' as a single line if this opening started a new file.
    TFrmConversor segundaAbertura;  // same day: the header is not repeated
    segundaAbertura.FormCreate();
    QCOMPARE(pasta_->LinhasDoLog().size(), 4);
  }

  void aTempXmlThatCannotBeReplacedIsReportedAsTheTableFailing() {
    QDir(pasta_->programa()).mkpath(QStringLiteral("Temp.xml/ocupado"));  // a folder where the file goes
    ApresentadorGravador mensagens;
    TFrmConversor janela;
    janela.FormCreate();
    QStringList textos;
    // Only the text before the first CR is compared, because whatever follows it carries the
    // details of the failure.
    for (const auto& mensagem : mensagens.mensagens) textos << mensagem.texto.section(QLatin1Char('\r'), 0, 0);
    // Preparing the first kind rebuilds the table, and start-up rebuilds it once more.
    QCOMPARE(textos, QStringList({QStringLiteral("Erro ao criar tabela: "), QStringLiteral("Erro ao carregar dados: "),
                                  QStringLiteral("Erro ao criar tabela: "), QStringLiteral("Erro ao carregar dados: "),
                                  QString::fromUtf8("Erro ao criar formulário: ")}));
    QCOMPARE(janela.CdsTemp().Tamanho(), std::size_t{51});  // the catalogue rows are in the table all the same
  }

  void everyControlCarriesItsNameAndCaption() {
    TFrmConversor janela;
    // Reads a control's caption by its kind. '<missing>' and '<present>' let one table cover
    // absent controls and controls that have no caption.
    const auto texto = [&](const char* nome) -> QString {
      QObject* controle = janela.findChild<QObject*>(QLatin1String(nome));
      if (controle == nullptr) return QStringLiteral("<missing>");
      if (auto* b = qobject_cast<QAbstractButton*>(controle)) return b->text();
      if (auto* g = qobject_cast<QGroupBox*>(controle)) return g->title();
      if (auto* l = qobject_cast<QLabel*>(controle)) return l->text();
      return QStringLiteral("<present>");
    };
    const QList<std::pair<const char*, QString>> esperados = {
        {"GrpArquivo", QStringLiteral(" Arquivo a ser convertido : ")},
        {"BtnArquivo", QStringLiteral("Procurar")},
        {"lblQtde", QString()},
        {"rbtLayoutPadrao", QString::fromUtf8("Txt-Layout  Padrão ")},
        {"rbtXmlOutros", QStringLiteral("Xml-Outros Docs")},
        {"CmdProcessar", QStringLiteral("&Converter")},
        {"CmdSair", QStringLiteral("Sai&r")},
        {"GrpVisualizacao", QString::fromUtf8(" Visualização : ")},
        {"GrpParametrizacao", QString::fromUtf8(" Parametrização : ")},
        {"CmdSalvar", QString::fromUtf8("&Salvar Parametrização  ")},
        {"BtnEditCondicao", QStringLiteral("Editar")},
        {"BtnEditFormat", QStringLiteral("Editar")},
        {"GrpStatus", QStringLiteral(" Inserindo dados :  ")},
        {"btnInterromperProcessamento", QStringLiteral("Interromper")},
        {"CmbTipoArquivo", QStringLiteral("<present>")},
        {"TxtArquivo", QStringLiteral("<present>")},
        {"CmbLinha", QStringLiteral("<present>")},
        {"cmbLinhaFinal", QStringLiteral("<present>")},
        {"TXTArqTexto", QStringLiteral("<present>")},
        {"StgXls", QStringLiteral("<present>")},
        {"PnlStatus", QString()},
        {"CmbArquivos", QStringLiteral("<present>")},
        {"GrdTemp", QStringLiteral("<present>")},
        {"edtObservacao", QStringLiteral("<present>")},
        {"CmbExcel", QStringLiteral("<present>")},
        {"PnlProgresso", QStringLiteral("<present>")},
        {"Gauge1", QStringLiteral("<present>")},
        {"DlgArquivo", QStringLiteral("<present>")},
    };
    for (const auto& [nome, legenda] : esperados) QCOMPARE(texto(nome), legenda);

    auto* tipos = janela.findChild<QComboBox*>(QStringLiteral("CmbTipoArquivo"));
    QStringList itens;
    for (int i = 0; i < tipos->count(); ++i) itens << tipos->itemText(i);
    QCOMPARE(itens, QStringList({QStringLiteral("Simples"), QStringLiteral("Header/Detalhe"),
                                 QStringLiteral("Planilha Excel"), QStringLiteral("Texto com separador")}));
    // The kind list takes only its four items, while the start-line list also accepts typed text.
    QVERIFY(!tipos->isEditable());
    QVERIFY(janela.findChild<QComboBox*>(QStringLiteral("CmbLinha"))->isEditable());
    QVERIFY(janela.findChild<QRadioButton*>(QStringLiteral("rbtLayoutPadrao"))->isChecked());
    QVERIFY(janela.findChild<QLineEdit*>(QStringLiteral("edtObservacao"))->isReadOnly());
    // These controls are created hidden and stay hidden until a kind or a file needs them.
    for (const char* escondido : {"TxtArquivo", "StgXls", "BtnEditCondicao", "BtnEditFormat", "CmbExcel",
                                  "PnlProgresso"}) {
      QVERIFY2(janela.findChild<QWidget*>(QLatin1String(escondido))->isHidden(), escondido);
    }
  }

  void atualizaStatusShowsOrHidesThePanel_data() {
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<bool>("visivel");
    QTest::newRow("message") << QStringLiteral("Carregando...") << true;
    QTest::newRow("empty") << QString() << false;
    // Text made only of blanks and tabs counts as empty, so the panel hides for it as well.
    QTest::newRow("blanks and tabs") << QStringLiteral("  \t ") << false;
  }
  void atualizaStatusShowsOrHidesThePanel() {
    QFETCH(QString, mensagem);
    QFETCH(bool, visivel);
    TFrmConversor janela;
    // Showing 'antes' first puts the panel in its shown state. Each row then checks a real change,
    // or its absence, instead of the constructor's state.
    janela.AtualizaStatus(QStringLiteral("antes"));
    janela.AtualizaStatus(mensagem);
    QCOMPARE(janela.findChild<QLabel*>(QStringLiteral("PnlStatus"))->isHidden(), !visivel);
    // The panel and these three controls are opposites: while a status shows, converting and
    // choosing lines are disabled.
    for (const char* nome : {"CmdProcessar", "CmbLinha", "cmbLinhaFinal"}) {
      QCOMPARE(janela.findChild<QWidget*>(QLatin1String(nome))->isEnabled(), !visivel);
    }
  }

  void aLogFolderThatCannotBeMadeIsReportedAndTheWindowStillOpens() {
    QFile ocupado(pasta_->programa() + QStringLiteral("/Log"));  // a file where the folder goes
    QVERIFY(ocupado.open(QIODevice::WriteOnly));
    ocupado.close();
    ApresentadorGravador mensagens;
    TFrmConversor janela;
    janela.FormCreate();
    // Exactly one error is expected. Its text is the form-creation prefix, two CRs and a non-empty
    // reason, and the Layouts folder is never made.
    QCOMPARE(mensagens.mensagens.size(), 1);
    QVERIFY(mensagens.mensagens[0].texto.startsWith(QString::fromUtf8("Erro ao criar formulário: \r\r")));
    QVERIFY(mensagens.mensagens[0].texto.size() > QString::fromUtf8("Erro ao criar formulário: \r\r").size());
    QCOMPARE(mensagens.mensagens[0].tipo, kMsgErro);
    QVERIFY(!QDir(pasta_->programa()).exists(QStringLiteral("Layouts")));  // the rest was skipped
    // Despite the failed preparation, the window must still show.
    janela.show();
    QVERIFY(janela.isVisible());
  }

  void closesBySairEscAndTheCloseBox_data() {
    QTest::addColumn<int>("modo");
    QTest::newRow("Sai&r") << 0;
    QTest::newRow("Esc") << 1;
    QTest::newRow("close box") << 2;
  }
  void closesBySairEscAndTheCloseBox() {
    QFETCH(int, modo);
    TFrmConversor janela;
    janela.show();
    // The window must be active so that the Esc key reaches it.
    QVERIFY(QTest::qWaitForWindowActive(&janela));
    if (modo == 0) janela.findChild<QPushButton*>(QStringLiteral("CmdSair"))->click();
    if (modo == 1) QTest::keyClick(&janela, Qt::Key_Escape);
    // close() returns true only when the window accepted the close event.
    if (modo == 2) QVERIFY(janela.close());
    QVERIFY(!janela.isVisible());
  }

 private:
  std::unique_ptr<PastaPrograma> pasta_;
};

}  // namespace trelmo::gui

QTEST_MAIN(trelmo::gui::TestFrmConversor)
#include "tst_FrmConversor.moc"
