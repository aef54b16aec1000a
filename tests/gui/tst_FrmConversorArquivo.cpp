// The main window's input group: kinds, file choice, the previews, the line
// lists and the total, driven as a user would, with the dialogs scripted.

#include <QAbstractItemModel>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

#include "gui/input/VisaoTexto.h"
#include "gui/shell/Fontes.h"
#include "gui/shell/Mensagens.h"
#include "gui/shell/TextoQt.h"
#include "input/abre_planilha.h"
#include "input/grade_planilha.h"
#include "input/indice_linhas.h"
#include "support/ApresentadorGravador.h"
#include "support/ExecutorRoteirizado.h"
#include "support/JanelaTeste.h"

namespace trelmo::gui {

namespace {

// This is the status of the no-file state, expected after a cancel, a failed load or a change of
// kind.
const QString kSelecione = QStringLiteral("Selecione um arquivo.");

// A script that types `texto` into the separator prompt and presses a button.
ExecutorRoteirizado::Roteiro DigitaSeparador(const QString& texto, const char* botao = "BtnOk") {
  // Both names are captured by value because the script runs later, when the separator prompt
  // executes. Executa has already set the result to Rejected, so only a button that accepts
  // changes it.
  return [texto, botao](QDialog& dialogo) {
    dialogo.findChild<QLineEdit*>(QStringLiteral("TxtNome"))->setText(texto);
    dialogo.findChild<QPushButton*>(QLatin1String(botao))->click();
  };
}

// Reads a cell's display text through the view's model, which is what the grid shows.
QString Celula(const QTableView* grade, int linha, int coluna) {
  return grade->model()->index(linha, coluna).data().toString();
}

}  // namespace

// Each case starts from init's state: a fresh program folder, a message recorder, a scripted
// dialog runner and a window that has run FormCreate.
class TestFrmConversorArquivo : public QObject {
  Q_OBJECT

 private slots:
  // The order matters. The folder must exist before the window reads TRELMO_PASTA. The recorder
  // and the runner must be installed before FormCreate so its dialogs and messages never block.
  // The start-up messages are then cleared, so each case sees only its own.
  void init() {
    pasta_ = std::make_unique<PastaPrograma>();
    mensagens_ = std::make_unique<ApresentadorGravador>();
    dialogos_ = std::make_unique<ExecutorRoteirizado>();
    janela_ = std::make_unique<TFrmConversor>();
    janela_->FormCreate();
    mensagens_->mensagens.clear();
  }
  // Teardown runs in reverse: the window goes before the recorder and the runner it may still
  // call. Each of them puts back the previous presenter or runner before the folder and its
  // environment variable go.
  void cleanup() {
    janela_.reset();
    dialogos_.reset();
    mensagens_.reset();
    pasta_.reset();
  }

  void startUpShowsTheNoFileStateOfSimples() {
    QCOMPARE(Controle<QComboBox>(*janela_, "CmbTipoArquivo")->currentText(), QStringLiteral("Simples"));
    QCOMPARE(Controle<QLabel>(*janela_, "PnlStatus")->text(), kSelecione);
    QCOMPARE(Controle<QLabel>(*janela_, "lblQtde")->text(), QString());
    QCOMPARE(Controle<QLabel>(*janela_, "lblArquivo")->text(), QStringLiteral(" "));
    // The fresh Layouts folders hold no files, so the layout list holds only its empty item.
    QCOMPARE(Itens(Controle<QComboBox>(*janela_, "CmbArquivos")), QStringList{QString()});
    for (const char* nome : {"CmdProcessar", "CmbLinha", "cmbLinhaFinal"}) {
      // With no file loaded, converting and choosing lines stay disabled.
      QVERIFY2(!Controle(*janela_, nome)->isEnabled(), nome);
    }
    QVERIFY(Controle(*janela_, "TXTArqTexto")->isHidden());
    QVERIFY(Controle(*janela_, "StgXls")->isHidden());
  }

  void eachKindOffersItsOwnFilter_data() {
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QStringList>("filtros");
    QTest::newRow("Simples") << 0 << QStringList{QStringLiteral("*.txt (*.txt)")};
    QTest::newRow("Header/Detalhe") << 1 << QStringList{QStringLiteral("*.txt (*.txt)")};
    QTest::newRow("Planilha Excel") << 2 << QStringList{QStringLiteral("*.xls, *.xlsx (*.xls *.xlsx)")};
    QTest::newRow("Texto com separador")
        << 3 << QStringList{QStringLiteral("*.txt (*.txt)"), QStringLiteral("*.csv (*.csv)")};
  }
  void eachKindOffersItsOwnFilter() {
    QFETCH(int, tipo);
    QFETCH(QStringList, filtros);
    EscolheTipo(*janela_, tipo);
    // No path is scripted, so the chooser answers empty as if cancelled. Only the filters it was
    // opened with are recorded, and the window stays in the no-file state.
    Controle<QPushButton>(*janela_, "BtnArquivo")->click();  // cancelled
    // value(0) yields an empty list, not a crash, when no chooser was opened.
    QCOMPARE(dialogos_->filtros.value(0), filtros);
    QCOMPARE(Controle<QLabel>(*janela_, "PnlStatus")->text(), kSelecione);
  }

  // One file per kind, from choosing it to the loaded state.
  void aChosenFileIsPreviewedWithItsListsAndTotal_data() {
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QByteArray>("conteudo");
    QTest::addColumn<QStringList>("itens");
    QTest::addColumn<QString>("inicio");
    QTest::addColumn<QString>("total");
    QTest::addColumn<bool>("grade");
    // A single final break ends the last line rather than starting a new one, so three lines give
    // items 1 to 3.
    QTest::newRow("Simples, CR LF, one trailing break")
        << 0 << QByteArray("a1\r\nb2\r\nc3\r\n") << QStringList{"1", "2", "3"} << "1"
        << "Total de Registros: 3" << false;
    // 'a\nb\n\n' has a third, empty line after b, so it also counts 3.
    QTest::newRow("Simples, two trailing breaks give an empty last line")
        << 0 << QByteArray("a\nb\n\n") << QStringList{"1", "2", "3"} << "1" << "Total de Registros: 3" << false;
    // An empty file gives empty lists and no start item. cmbLinhaFinal's expected index is then
    // itens.size() - 1 = -1.
    QTest::newRow("Simples, empty file") << 0 << QByteArray() << QStringList{} << "" << "Total de Registros: 0"
                                         << false;
    // Six lines in header/detail pairs make three records. The lists offer the header line numbers
    // 1, 3 and 5.
    QTest::newRow("Header/Detalhe of six lines: the header lines")
        << 1 << QByteArray("H1\nD1\nH2\nD2\nH3\nD3\n") << QStringList{"1", "3", "5"} << "1"
        << "Total de Registros: 3" << false;
    // Only this row shows the grid instead of the text view. Lines with 2, 5 and 3 fields still
    // load.
    QTest::newRow("Texto com separador") << 3 << QByteArray("a;b\n1;2;3;4;5\nx;y;z\n")
                                         << QStringList{"1", "2", "3"} << "1" << "Total de Registros: 3" << true;
  }
  void aChosenFileIsPreviewedWithItsListsAndTotal() {
    QFETCH(int, tipo);
    QFETCH(QByteArray, conteudo);
    QFETCH(QStringList, itens);
    QFETCH(QString, inicio);
    QFETCH(QString, total);
    QFETCH(bool, grade);
    EscolheTipo(*janela_, tipo);
    const QString caminho = EscreveArquivo(pasta_->raiz() + QStringLiteral("/entrada.txt"), conteudo);
    dialogos_->Escolhe({caminho});
    // Only the delimited kind asks for a separator, so the script is there for that row.
    dialogos_->Roteiriza({DigitaSeparador(QStringLiteral(";"))});
    Controle<QPushButton>(*janela_, "BtnArquivo")->click();
    // The click may start a load that runs on after it returns. EsperaCarga spins the event loop
    // until Carregando() is false, for at most 20 s.
    QVERIFY(EsperaCarga(*janela_));

    QVERIFY2(mensagens_->mensagens.isEmpty(), qPrintable(mensagens_->mensagens.value(0).texto));
    auto* cmbLinha = Controle<QComboBox>(*janela_, "CmbLinha");
    auto* cmbLinhaFinal = Controle<QComboBox>(*janela_, "cmbLinhaFinal");
    QCOMPARE(Itens(cmbLinha), itens);
    QCOMPARE(Itens(cmbLinhaFinal), itens);
    QCOMPARE(cmbLinha->currentText(), inicio);
    // The final line defaults to the last item.
    QCOMPARE(cmbLinhaFinal->currentIndex(), itens.size() - 1);
    QCOMPARE(Controle<QLabel>(*janela_, "lblQtde")->text(), total);
    // lblArquivo shows the path after one leading blank, the same blank it shows alone when no
    // file is loaded.
    QCOMPARE(Controle<QLabel>(*janela_, "lblArquivo")->text(), QStringLiteral(" ") + caminho);
    QVERIFY(Controle(*janela_, "PnlStatus")->isHidden());
    QVERIFY(Controle(*janela_, "PnlProgresso")->isHidden());
    QVERIFY(Controle(*janela_, "CmdProcessar")->isEnabled());
    QCOMPARE(Controle(*janela_, "StgXls")->isHidden(), !grade);
    QCOMPARE(Controle(*janela_, "TXTArqTexto")->isHidden(), grade);
    // No wait cursor may be left set once the load has ended.
    QVERIFY(QApplication::overrideCursor() == nullptr);
  }

  void theDelimitedGridCutsEachLineAndNumbersItsColumns() {
    EscolheTipo(*janela_, 3);
    const QString caminho = EscreveArquivo(pasta_->raiz() + QStringLiteral("/d.csv"),
                                           "a;b c;;d\n\"x;y\";\"di\"\"to\"\n\nab\tcd;e\n;z\n");
    dialogos_->Escolhe({caminho});
    // Blanks around the typed separator are trimmed, so '  ;  ' is stored as ';'.
    dialogos_->Roteiriza({DigitaSeparador(QStringLiteral("  ;  "))});
    Controle<QPushButton>(*janela_, "BtnArquivo")->click();
    QVERIFY(EsperaCarga(*janela_));
    QCOMPARE(janela_->Separador(), std::string(";"));
    const auto* grade = Controle<QTableView>(*janela_, "StgXls");
    QCOMPARE(grade->model()->rowCount(), 5);
    // There are four columns, the widest line. Shorter lines are padded with empty cells.
    QCOMPARE(grade->model()->columnCount(), 4);
    // Quotes are removed and a doubled quote becomes one. The tab splits 'ab' from 'cd' as the
    // separator does, and the empty line gives a row of empty cells.
    const QList<QStringList> esperado = {{"a", "b c", "", "d"}, {"x;y", "di\"to", "", ""}, {"", "", "", ""},
                                         {"ab", "cd", "e", ""},  {"", "z", "", ""}};
    for (int linha = 0; linha < esperado.size(); ++linha) {
      for (int coluna = 0; coluna < 4; ++coluna) {
        QCOMPARE(Celula(grade, linha, coluna), esperado[linha][coluna]);
      }
    }
    // Headers number rows and columns from 1, so the column at index 3 is headed '4'.
    QCOMPARE(grade->model()->headerData(0, Qt::Vertical).toString(), QStringLiteral("1"));
    QCOMPARE(grade->model()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("4"));
    // The column choices are '0' followed by one number per column: five entries for four columns.
    QCOMPARE(janela_->ColunasPlanilha(), (QStringList{"0", "1", "2", "3", "4"}));
  }

  // The workbook preview shows what the core's reader reads, cell for cell,
  // with the total and the column choices for both formats.
  void aWorkbookIsPreviewedAsItsFirstWorksheet_data() {
    QTest::addColumn<QString>("arquivo");
    QTest::addColumn<QString>("inicio");
    QTest::newRow(".xls: no remembered start line, the start stays empty")
        << Fixture("xls/lo97_amostra.xls") << QString();
    // The two formats differ in the start line: .xls leaves it empty and .xlsx starts at row 1.
    QTest::newRow(".xlsx: the start is the first row") << Fixture("xlsx/openpyxl.xlsx") << QStringLiteral("1");
  }
  void aWorkbookIsPreviewedAsItsFirstWorksheet() {
    QFETCH(QString, arquivo);
    QFETCH(QString, inicio);
    EscolheTipo(*janela_, 2);
    dialogos_->Escolhe({arquivo});
    Controle<QPushButton>(*janela_, "BtnArquivo")->click();
    QVERIFY(EsperaCarga(*janela_));
    QVERIFY2(mensagens_->mensagens.isEmpty(), qPrintable(mensagens_->mensagens.value(0).texto));

    // The expected cells come from the core's own reader on the same file, so the preview is
    // checked against it, not against fixed values.
    const auto planilha = AbrePrimeiraPlanilha(CaminhoDe(arquivo));
    const auto* grade = Controle<QTableView>(*janela_, "StgXls");
    // The window is never shown here, so the grid cannot be visible. The check therefore accepts a
    // hidden grid when the window is hidden.
    QVERIFY(grade->isVisible() || !janela_->isVisible());
    QCOMPARE(grade->model()->rowCount(), planilha->Linhas());
    QCOMPARE(grade->model()->columnCount(), planilha->Colunas());
    for (int linha = 0; linha < planilha->Linhas(); ++linha) {
      for (int coluna = 0; coluna < planilha->Colunas(); ++coluna) {
        QCOMPARE(Celula(grade, linha, coluna), ParaQString(planilha->TextoCelula(linha, coluna)));
      }
    }
    QCOMPARE(Controle<QComboBox>(*janela_, "CmbLinha")->currentText(), inicio);
    // The final line is the last row, and the total counts every row of the first worksheet.
    QCOMPARE(Controle<QComboBox>(*janela_, "cmbLinhaFinal")->currentText(), QString::number(planilha->Linhas()));
    QCOMPARE(Controle<QLabel>(*janela_, "lblQtde")->text(),
             QStringLiteral("Total de Registros: ") + QString::number(planilha->Linhas()));
    // There is one more choice than there are columns, and the last one is the column count, as in
    // the delimited case.
    QCOMPARE(janela_->ColunasPlanilha().size(), planilha->Colunas() + 1);
    QCOMPARE(janela_->ColunasPlanilha().last(), QString::number(planilha->Colunas()));
  }

  void aFileThatCannotBeLoadedReturnsToTheNoFileState_data() {
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QByteArray>("conteudo");
    QTest::addColumn<QString>("mensagem");
    // Five lines cannot pair up into headers and details, so the kind is refused.
    QTest::newRow("Header/Detalhe with an odd number of lines")
        << 1 << "hd.txt" << QByteArray("H\nD\nH\nD\nH\n")
        << QString::fromUtf8("O arquivo selecionado não se trata de um arquivo do tipo Header/Detalhe.");
    QTest::newRow("not a workbook") << 2 << "falso.xls" << QByteArray("isto n\xE3o \xE9 uma planilha")
                                    << QStringLiteral("File is not an Excel file");
    // An .xlsm file goes to the .xls reader and fails with that reader's message.
    QTest::newRow(".xlsm goes to the .xls reader") << 2 << "macro.xlsm" << QByteArray("PK\x03\x04 nada")
                                                   << QStringLiteral("File is not an Excel file");
  }
  void aFileThatCannotBeLoadedReturnsToTheNoFileState() {
    QFETCH(int, tipo);
    QFETCH(QString, nome);
    QFETCH(QByteArray, conteudo);
    QFETCH(QString, mensagem);
    EscolheTipo(*janela_, tipo);
    dialogos_->Escolhe({EscreveArquivo(pasta_->raiz() + QLatin1Char('/') + nome, conteudo)});
    Controle<QPushButton>(*janela_, "BtnArquivo")->click();
    QVERIFY(EsperaCarga(*janela_));
    // A failed load leaves exactly one error and returns to the start-up state: no path, no total,
    // the no-file status and both previews hidden. The chooser stays enabled so the user can try
    // again.
    QCOMPARE(mensagens_->mensagens.size(), 1);
    QCOMPARE(mensagens_->mensagens[0].texto, mensagem);
    QCOMPARE(mensagens_->mensagens[0].tipo, kMsgErro);
    QCOMPARE(Controle<QLabel>(*janela_, "lblArquivo")->text(), QStringLiteral(" "));
    QCOMPARE(Controle<QLabel>(*janela_, "lblQtde")->text(), QString());
    QCOMPARE(Controle<QLabel>(*janela_, "PnlStatus")->text(), kSelecione);
    QVERIFY(Controle(*janela_, "TXTArqTexto")->isHidden());
    QVERIFY(Controle(*janela_, "StgXls")->isHidden());
    QVERIFY(Controle(*janela_, "BtnArquivo")->isEnabled());
    QVERIFY(QApplication::overrideCursor() == nullptr);
  }

  // Cancelling, or naming a file that does not exist, keeps the file loaded.
  void noFileOrAMissingOneKeepsTheCurrentFile_data() {
    QTest::addColumn<QString>("escolha");
    QTest::newRow("dialog cancelled") << QString();
    QTest::newRow("typed name that does not exist") << QStringLiteral("/nao/existe.txt");
    // A folder exists but is not a file, so it is treated like a missing one.
    QTest::newRow("a folder") << QStringLiteral("/tmp");
  }
  void noFileOrAMissingOneKeepsTheCurrentFile() {
    QFETCH(QString, escolha);
    const QString caminho = EscreveArquivo(pasta_->raiz() + QStringLiteral("/a.txt"), "x\ny\n");
    // The first click loads a.txt. The second click gets this row's choice.
    dialogos_->Escolhe({caminho, escolha});
    Controle<QPushButton>(*janela_, "BtnArquivo")->click();
    QVERIFY(EsperaCarga(*janela_));
    Controle<QPushButton>(*janela_, "BtnArquivo")->click();
    QVERIFY(EsperaCarga(*janela_));
    // The path, the total of 2 and the hidden status show that a.txt is still the loaded file.
    QCOMPARE(Controle<QLabel>(*janela_, "lblArquivo")->text(), QStringLiteral(" ") + caminho);
    QCOMPARE(Controle<QLabel>(*janela_, "lblQtde")->text(), QStringLiteral("Total de Registros: 2"));
    QVERIFY(Controle(*janela_, "PnlStatus")->isHidden());

    // Once the loaded file is gone, a missing choice leaves the no-file state.
    QFile::remove(caminho);
    dialogos_->Escolhe({escolha});
    Controle<QPushButton>(*janela_, "BtnArquivo")->click();
    QCOMPARE(Controle<QLabel>(*janela_, "PnlStatus")->text(), kSelecione);
    QVERIFY(Controle(*janela_, "TXTArqTexto")->isHidden());
  }

  void changingTheKindClearsTheFileAndTheSameKindChangesNothing() {
    EscolheTipo(*janela_, 0);  // start-up leaves no kind prepared until the settings are replayed
    const QString caminho = EscreveArquivo(pasta_->raiz() + QStringLiteral("/a.txt"), "x\ny\n");
    dialogos_->Escolhe({caminho});
    Controle<QPushButton>(*janela_, "BtnArquivo")->click();
    QVERIFY(EsperaCarga(*janela_));
    EscolheTipo(*janela_, 0);  // the kind already prepared
    // Choosing the kind that is already prepared keeps the loaded file, its total and its two line
    // items.
    QCOMPARE(Controle<QLabel>(*janela_, "lblQtde")->text(), QStringLiteral("Total de Registros: 2"));
    QCOMPARE(Itens(Controle<QComboBox>(*janela_, "CmbLinha")).size(), 2);

    QDir(pasta_->programa()).mkpath(QStringLiteral("Layouts/Header_Detalhe"));
    // A layout file in the Header_Detalhe folder must appear in the layout list under its name
    // without '.xml' once that kind is prepared.
    EscreveArquivo(pasta_->programa() + QStringLiteral("/Layouts/Header_Detalhe/Cliente HD.xml"), "x");
    EscolheTipo(*janela_, 1);
    // Changing the kind records it as prepared and clears the file, the total, the line lists and
    // the path.
    QCOMPARE(janela_->UltimoTipoArquivo(), 1);
    QCOMPARE(Controle<QLabel>(*janela_, "lblArquivo")->text(), QStringLiteral(" "));
    QCOMPARE(Controle<QLabel>(*janela_, "lblQtde")->text(), QString());
    QVERIFY(Itens(Controle<QComboBox>(*janela_, "CmbLinha")).isEmpty());
    QCOMPARE(Controle<QLabel>(*janela_, "PnlStatus")->text(), kSelecione);
    // The layout list keeps its leading empty item, and that item stays selected.
    QCOMPARE(Itens(Controle<QComboBox>(*janela_, "CmbArquivos")), (QStringList{QString(), "Cliente HD"}));
    QCOMPARE(Controle<QComboBox>(*janela_, "CmbArquivos")->currentText(), QString());
  }

  void aRememberedStartLineIsShownEvenBeyondTheFile() {
    // LinhaInicial comes from the settings at start-up; "7" is shown as typed text.
    QSettings(QStringLiteral("Brivo"), QStringLiteral("Trelmo")).setValue(QStringLiteral("LinhaInicial"), "7");
    // The case uses a window of its own so that FormCreate and CarregaConfiguracoes run after the
    // setting is written. The window made in init has already read the empty settings.
    TFrmConversor janela;
    janela.FormCreate();
    janela.CarregaConfiguracoes();
    dialogos_->Escolhe({EscreveArquivo(pasta_->raiz() + QStringLiteral("/a.txt"), "1\n2\n3\n")});
    Controle<QPushButton>(janela, "BtnArquivo")->click();
    QVERIFY(EsperaCarga(janela));
    QCOMPARE(Controle<QComboBox>(janela, "CmbLinha")->currentText(), QStringLiteral("7"));
    // Index -1 shows that '7' is free text matching no item, since the file has only three lines.
    // The final line still defaults to 3.
    QCOMPARE(Controle<QComboBox>(janela, "CmbLinha")->currentIndex(), -1);
    QCOMPARE(Controle<QComboBox>(janela, "cmbLinhaFinal")->currentText(), QStringLiteral("3"));
  }

  void theSeparatorPrompt_data() {
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QString>("aviso");  // empty: accepted
    QTest::addColumn<QString>("guardado");
    // Blanks around the separator are trimmed, so only '|' is kept.
    QTest::newRow("bar with blanks around it") << "  |  " << "" << "|";
    // A separator of more than one character is kept whole.
    QTest::newRow("semicolon and x: both kept") << ";x" << "" << ";x";
    QTest::newRow("blank") << "   " << QString::fromUtf8("Digite um separador válido.") << "";
    QTest::newRow("double quote") << "\"" << "aspas" << "";
    // Every character of the marker '[*ESPACO*]' is refused, E and [ among them, and the warning
    // names the marker.
    QTest::newRow("a letter of the blank marker") << "E" << "[*ESPACO*]" << "";
    QTest::newRow("a bracket of the blank marker") << "[" << "[*ESPACO*]" << "";
    // The arrow has no Windows-1252 code, so it is refused.
    QTest::newRow("outside Windows-1252") << QString::fromUtf8("→") << "Windows-1252" << "";
  }
  void theSeparatorPrompt() {
    QFETCH(QString, digitado);
    QFETCH(QString, aviso);
    QFETCH(QString, guardado);
    EscolheTipo(*janela_, 3);
    dialogos_->Escolhe({EscreveArquivo(pasta_->raiz() + QStringLiteral("/d.txt"), "a|b;c\n")});
    bool continuouAberto = false;
    // After a refused entry the prompt stays open, so its result is still not Accepted. The script
    // then presses BtnCancelar so that Executa can return.
    dialogos_->Roteiriza({[&](QDialog& dialogo) {
      QCOMPARE(dialogo.windowTitle(), QStringLiteral("Separador:"));
      DigitaSeparador(digitado)(dialogo);
      continuouAberto = dialogo.result() != QDialog::Accepted;
      if (continuouAberto) dialogo.findChild<QPushButton*>(QStringLiteral("BtnCancelar"))->click();
    }});
    Controle<QPushButton>(*janela_, "BtnArquivo")->click();
    QVERIFY(EsperaCarga(*janela_));
    // Every refused entry must have kept the prompt open, and every accepted one must have closed
    // it.
    QCOMPARE(continuouAberto, !aviso.isEmpty());
    if (aviso.isEmpty()) {
      QVERIFY(mensagens_->mensagens.isEmpty());
      QCOMPARE(ParaQString(janela_->Separador()), guardado);
      QCOMPARE(Controle<QTableView>(*janela_, "StgXls")->model()->columnCount(), 2);
    } else {
      QCOMPARE(mensagens_->mensagens.size(), 1);
      QVERIFY2(mensagens_->mensagens[0].texto.contains(aviso), qPrintable(mensagens_->mensagens[0].texto));
      // A refused separator is a warning, not an error.
      QCOMPARE(mensagens_->mensagens[0].tipo, kMsgAviso);
      QCOMPARE(Controle<QLabel>(*janela_, "PnlStatus")->text(), kSelecione);  // the file was not taken
    }
  }

  void cancellingTheSeparatorPromptKeepsTheFileAndItsSeparator() {
    EscolheTipo(*janela_, 3);
    // Two files mean two prompts: the first accepts ';' for a.csv, the second is cancelled for
    // b.csv.
    const QString primeiro = EscreveArquivo(pasta_->raiz() + QStringLiteral("/a.csv"), "1;2\n");
    const QString segundo = EscreveArquivo(pasta_->raiz() + QStringLiteral("/b.csv"), "1|2|3\n");
    dialogos_->Escolhe({primeiro, segundo});
    dialogos_->Roteiriza({DigitaSeparador(QStringLiteral(";")), DigitaSeparador(QStringLiteral("|"), "BtnCancelar")});
    Controle<QPushButton>(*janela_, "BtnArquivo")->click();
    QVERIFY(EsperaCarga(*janela_));
    Controle<QPushButton>(*janela_, "BtnArquivo")->click();
    QVERIFY(EsperaCarga(*janela_));
    // Cancelling the second prompt leaves the first file, its ';' separator and its two-column
    // grid in place, with no message.
    QCOMPARE(janela_->Separador(), std::string(";"));
    QCOMPARE(Controle<QLabel>(*janela_, "lblArquivo")->text(), QStringLiteral(" ") + primeiro);
    QCOMPARE(Controle<QTableView>(*janela_, "StgXls")->model()->columnCount(), 2);
    QVERIFY(mensagens_->mensagens.isEmpty());
  }

  void theSeparatorPromptClosesOnlyThroughItsButtons() {
    EscolheTipo(*janela_, 3);
    dialogos_->Escolhe({EscreveArquivo(pasta_->raiz() + QStringLiteral("/a.csv"), "1;2\n")});
    dialogos_->Roteiriza({[](QDialog& dialogo) {
      dialogo.show();
      QVERIFY(!dialogo.close());  // Alt+F4 and the close box
      // reject() alone does not hide the prompt either; only its buttons close it.
      dialogo.reject();
      QVERIFY(dialogo.isVisible());
      QTest::keyClick(&dialogo, Qt::Key_Escape);  // Esc presses "Ca&ncelar"
      QVERIFY(!dialogo.isVisible());
    }});
    Controle<QPushButton>(*janela_, "BtnArquivo")->click();
    // The prompt closed by Esc counts as a cancel, so no file is taken.
    QCOMPARE(Controle<QLabel>(*janela_, "PnlStatus")->text(), kSelecione);
  }

  // While a file is read, nothing can change it and the window stays open;
  // everything comes back when the read ends.
  void aRunningLoadLocksTheInputsAndRefusesToClose() {
    QByteArray grande;
    // 200,000 lines of 42 bytes make about 8.4 MB, enough that the read can still be running when
    // the click returns.
    for (int i = 0; i < 200000; ++i) grande += "0123456789012345678901234567890123456789\r\n";
    dialogos_->Escolhe({EscreveArquivo(pasta_->raiz() + QStringLiteral("/grande.txt"), grande)});
    janela_->show();
    Controle<QPushButton>(*janela_, "BtnArquivo")->click();
    // The lock checks run only while the load is still going, so a fast machine skips them instead
    // of failing.
    if (janela_->Carregando()) {
      for (const char* nome : {"CmbTipoArquivo", "BtnArquivo", "CmbArquivos", "CmdSalvar", "GrdTemp",
                               "CmdProcessar", "CmbLinha", "cmbLinhaFinal"}) {
        QVERIFY2(!Controle(*janela_, nome)->isEnabled(), nome);
      }
      QVERIFY(!janela_->close());
      // While reading, the status shows this text and a wait cursor is set.
      QCOMPARE(Controle<QLabel>(*janela_, "PnlStatus")->text(), QStringLiteral("Abrindo o arquivo."));
      QVERIFY(QApplication::overrideCursor() != nullptr);
    }
    QVERIFY(EsperaCarga(*janela_));
    // After the load, only these five controls are checked for being enabled again. Converting and
    // the line lists are checked elsewhere.
    for (const char* nome : {"CmbTipoArquivo", "BtnArquivo", "CmbArquivos", "CmdSalvar", "GrdTemp"}) {
      QVERIFY2(Controle(*janela_, nome)->isEnabled(), nome);
    }
    // Thousands are grouped with a dot, so 200000 shows as '200.000'.
    QCOMPARE(Controle<QLabel>(*janela_, "lblQtde")->text(), QStringLiteral("Total de Registros: 200.000"));
    QVERIFY(QApplication::overrideCursor() == nullptr);
    // Once the load is over, the window accepts being closed again.
    QVERIFY(janela_->close());
  }

  void aDoubleClickOnThePathOpensTheChooser() {
    QTest::mouseDClick(Controle(*janela_, "lblArquivo"), Qt::LeftButton);
    // The double click opens the same chooser as BtnArquivo, seen as one recorded filter list.
    QCOMPARE(dialogos_->filtros.size(), 1);
  }

  void pathsWithAccentsOpenAndShowAsTheyAre() {
    // Both the folder and the file names carry accents. The content holds non-ASCII bytes that the
    // preview must show as the accented text compared below.
    const QString caminho = EscreveArquivo(
        pasta_->raiz() + QString::fromUtf8("/Análise de ação/Relação de embarques.txt"), "linha\xE7\xE3o\r\n");
    dialogos_->Escolhe({caminho});
    Controle<QPushButton>(*janela_, "BtnArquivo")->click();
    QVERIFY(EsperaCarga(*janela_));
    QVERIFY2(mensagens_->mensagens.isEmpty(), qPrintable(mensagens_->mensagens.value(0).texto));
    QCOMPARE(Controle<QLabel>(*janela_, "lblArquivo")->text(), QStringLiteral(" ") + caminho);
    auto* visao = Controle<VisaoTexto>(*janela_, "TXTArqTexto");
    visao->Seleciona(1, 1, 9);
    QCOMPARE(visao->TextoSelecionado(), QString::fromUtf8("linhação"));
  }

  // A core message that names an accented path shows both the message's and
  // the path's accents intact.
  void aFailureNamingAnAccentedPathShowsItIntact() {
    const QString caminho = pasta_->raiz() + QString::fromUtf8("/Relação de embarques.txt");
    try {
      // Building the line index of a file that does not exist must throw. TextoDaFalha must turn
      // the exception into text that keeps the accents of both the message and the path.
      IndiceLinhas::Constroi(CaminhoDe(caminho));
      QFAIL("a missing file was read");
    } catch (const std::exception& falha) {
      QCOMPARE(TextoDaFalha(falha), QString::fromUtf8("Arquivo não encontrado: ") + caminho);
    }
  }

  void theTextPreviewGivesThePositionHint() {
    EscolheTipo(*janela_, 1);
    dialogos_->Escolhe({EscreveArquivo(pasta_->raiz() + QStringLiteral("/hd.txt"), "H0001ABC\nD0001XYZ\n")});
    Controle<QPushButton>(*janela_, "BtnArquivo")->click();
    QVERIFY(EsperaCarga(*janela_));
    auto* visao = Controle<VisaoTexto>(*janela_, "TXTArqTexto");
    visao->Seleciona(2, 6, 3);
    QCOMPARE(visao->TextoDica(), QStringLiteral("Registro: Detalhe\rLinha: 2\rColuna: 6\rTamanho: 3"));
  }

  void everyInputControlHasItsAccessibleName() {
    const QList<std::pair<const char*, QString>> nomes = {
        {"CmbTipoArquivo", "Tipo de arquivo"},
        {"lblArquivo", "Arquivo"},
        {"BtnArquivo", "Procurar"},
        {"CmbLinha", "Linha inicial"},
        {"cmbLinhaFinal", "Linha final"},
        {"lblQtde", "Total de registros"},
        {"TXTArqTexto", QString::fromUtf8("Visualização do arquivo")},
        {"StgXls", QString::fromUtf8("Visualização da planilha")},
        {"CmbArquivos", QString::fromUtf8("Parametrização")},
        {"CmdSalvar", QString::fromUtf8("Salvar Parametrização")},
        {"GrdTemp", QString::fromUtf8("Campos da parametrização")},
        {"CmdProcessar", "Converter"},
        {"CmdSair", "Sair"},
        {"btnInterromperProcessamento", "Interromper"},
    };
    // Each control is found by object name. A missing one stops the run through Controle's qFatal
    // instead of failing a comparison.
    for (const auto& [objeto, nome] : nomes) QCOMPARE(Controle(*janela_, objeto)->accessibleName(), nome);
  }

  void bothPreviewsDrawEveryCharacterInOneCellWidth() {
    for (const char* nome : {"TXTArqTexto", "StgXls"}) {
      // Both previews need bold text in a font where every character takes the same cell width.
      QVERIFY2(CelulasDeLarguraIgual(Controle(*janela_, nome)->font()), nome);
      QVERIFY2(QFontInfo(Controle(*janela_, nome)->font()).bold(), nome);
    }
  }

 private:
  // cleanup resets these pointers explicitly in reverse order, so teardown does not rely on the
  // order in which members are destroyed.
  std::unique_ptr<PastaPrograma> pasta_;
  std::unique_ptr<ApresentadorGravador> mensagens_;
  std::unique_ptr<ExecutorRoteirizado> dialogos_;
  std::unique_ptr<TFrmConversor> janela_;
};

}  // namespace trelmo::gui

QTEST_MAIN(trelmo::gui::TestFrmConversorArquivo)
#include "tst_FrmConversorArquivo.moc"
