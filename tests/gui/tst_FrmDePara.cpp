// The condition editor driven as a user drives it: rows loaded, added and
// deleted, the notices and the question, keys, and what it hands back.

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>
#include <memory>

#include "gui/rules/FrmDePara.h"
#include "gui/shell/Mensagens.h"
#include "gui/shell/TextoQt.h"
#include "rules/editor_condicao.h"
#include "support/ApresentadorGravador.h"

namespace trelmo::gui {

namespace {

using Linhas = QList<QStringList>;

// Exact texts the dialog must show: three warnings that refuse a row and the question asked before
// a deletion. A change of wording in the dialog breaks these comparisons.
const QString kOperadorInvalido = QStringLiteral("Condi\u00E7\u00E3o De - Para inv\u00E1lida.");
const QString kDeParaInvalido = QStringLiteral("De -> Para inv\u00E1lido.");
const QString kRepetido = QStringLiteral("J\u00E1 existe um registro com esses dados.");
const QString kPergunta = QStringLiteral("Deseja realmente excluir o registro selecionado?");

// The help must match character for character. showsItsControls also requires its nine lines to
// fit without a scroll bar.
const QString kAjuda = QStringLiteral(
    "Ordem de aplica\u00E7\u00E3o para a Condi\u00E7\u00E3o:\n"
    "\n"
    " 1) RAMO: prevalece sobre todas as outras condi\u00E7\u00F5es caso o Ramo do registro lido seja igual ao da "
    "instru\u00E7\u00E3o 'De'.\n"
    " 2) ELSE-RAMO: caso nenhuma outra condi\u00E7\u00E3o seja atendida e o Ramo do registro lido seja igual ao da "
    "instru\u00E7\u00E3o 'De'.\n"
    " 3) ELSE: caso nenhuma outra condi\u00E7\u00E3o seja atendida.\n"
    "\n"
    "Instru\u00E7\u00E3o 'Para':\n"
    "- quando for igual a VAZIO o resultado retornado ser\u00E1 espa\u00E7o em branco.\n"
    "- quando for espa\u00E7o em branco o resultado retornado ser\u00E1 o que foi lido do registro.");

// Builds the numeric-De warning for one operator; for example Numerico("ESQUERDA") puts ESQUERDA
// in place of %1. It is used for both ESQUERDA and DIREITA rows.
QString Numerico(const QString& operador) {
  return QStringLiteral("Informar campo De num\u00E9rico para Condi\u00E7\u00E3o %1.").arg(operador);
}

// The settings store the phone test writes to. initTestCase has moved the user scope into a
// temporary directory, so writes made here land there.
QSettings Configuracoes() { return QSettings(QStringLiteral("Brivo"), QStringLiteral("Trelmo")); }

template <typename T = QWidget>
T* Controle(const QWidget& janela, const char* nome) {
  // Looks the child up by object name. qFatal stops the whole run, not just the current test, so a
  // renamed control shows at once instead of as a null dereference.
  T* controle = janela.findChild<T*>(QLatin1String(nome));
  if (controle == nullptr) qFatal("control %s missing", nome);
  return controle;
}

// Types `texto` key by key, as a user would (QTest::keyClicks knows only ASCII).
void Digita(QWidget* campo, const QString& texto) {
  // Each character goes as a press and a release with key code 0 and the character as the event
  // text. The field inserts that text, and any per-keystroke filtering the dialog does runs on it.
  for (const QChar caractere : texto) {
    QKeyEvent pressiona(QEvent::KeyPress, 0, Qt::NoModifier, QString(caractere));
    QApplication::sendEvent(campo, &pressiona);
    QKeyEvent solta(QEvent::KeyRelease, 0, Qt::NoModifier, QString(caractere));
    QApplication::sendEvent(campo, &solta);
  }
}

// The grid as the user sees it.
Linhas Grade(const TFrmDePara& dialogo) {
  // Reads the display text of each cell from the grid's model, so blanks compare as empty strings.
  // An empty condition still yields one row of three blanks.
  const QAbstractItemModel* modelo = Controle<QTableView>(dialogo, "StgDePara")->model();
  Linhas linhas;
  for (int linha = 0; linha < modelo->rowCount(); ++linha) {
    QStringList celulas;
    for (int coluna = 0; coluna < modelo->columnCount(); ++coluna) {
      celulas << modelo->index(linha, coluna).data().toString();
    }
    linhas << celulas;
  }
  return linhas;
}

// The blank row the grid keeps when it holds nothing else: three empty cells.
const QStringList kVazia{QString(), QString(), QString()};

// Fills the entry line: the operator chosen from the list ("" leaves it
// without a choice), De and Para typed.
void Preenche(const TFrmDePara& dialogo, const QString& operador, const QString& de, const QString& para) {
  auto* operadores = Controle<QComboBox>(dialogo, "CmbCondicao");
  // findText on an empty name gives -1 here, and setCurrentIndex(-1) leaves the list without a
  // choice. A nonempty name that is not in the list stops the run instead of silently testing the
  // no-operator case.
  operadores->setCurrentIndex(operadores->findText(operador));
  if (!operador.isEmpty() && operadores->currentIndex() < 0) qFatal("no operator %s", qPrintable(operador));
  auto* txtDe = Controle<QLineEdit>(dialogo, "TxtDe");
  auto* txtPara = Controle<QLineEdit>(dialogo, "TxtPara");
  // Cleared first because Digita inserts at the cursor and would append to whatever an earlier
  // step left.
  txtDe->clear();
  txtPara->clear();
  Digita(txtDe, de);
  Digita(txtPara, para);
}

void Adiciona(const TFrmDePara& dialogo, const QString& operador, const QString& de, const QString& para) {
  Preenche(dialogo, operador, de, para);
  // Clicks Adicionar instead of pressing Enter, so these tests reach the add checks apart from the
  // key handling that enterInTheEntryLineAdds covers.
  Controle<QPushButton>(dialogo, "btnAdicionar")->click();
}

// Object name of the widget with keyboard focus, or empty when none has it. Focus checks depend on
// Abre having made the window active.
QString NomeDoFoco() { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); }

// A shown dialog, its window active so focus can be followed.
std::unique_ptr<TFrmDePara> Abre(const QString& condicao) {
  auto dialogo = std::make_unique<TFrmDePara>(condicao);
  dialogo->show();
  // Only warns. Where the window never becomes active the run goes on, and the focus comparisons
  // that follow fail with this line in the log as the cause.
  if (!QTest::qWaitForWindowActive(dialogo.get())) qWarning("the dialog did not become active");
  return dialogo;
}

}  // namespace

class TestFrmDePara : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    // The settings of these tests never reach the user's own.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, configuracao_.path());
    // Both native and INI formats are redirected. configuracao_ lives as long as this object, so
    // the directory stays for the whole run.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, configuracao_.path());
  }
  void init() {
    // Each test starts with no support phone set, so a value written by
    // theSizeMessageNamesThePhone cannot reach later tests.
    Configuracoes().remove(kChaveTelefoneSuporte);
    // A fresh recorder for each test, so message counts start at zero and answers queued by one
    // test are not left for the next.
    mensagens_ = std::make_unique<ApresentadorGravador>();
  }
  void cleanup() { mensagens_.reset(); }

  void showsItsControls() {
    const auto dialogo = Abre(QString());
    QCOMPARE(dialogo->objectName(), QStringLiteral("TFrmDePara"));
    QCOMPARE(dialogo->windowTitle(), QStringLiteral("Condi\u00E7\u00E3o:"));
    // No close button in the title bar. Closing is left to Salvar, Cancelar and Esc, as
    // closesOnlyThroughItsButtons checks.
    QVERIFY(!(dialogo->windowFlags() & Qt::WindowCloseButtonHint));

    auto* operadores = Controle<QComboBox>(*dialogo, "CmbCondicao");
    QStringList itens;
    for (int i = 0; i < operadores->count(); ++i) itens << operadores->itemText(i);
    QCOMPARE(itens, (QStringList{"RAMO", "=", "<>", "<", ">", "<=", ">=", "ELSE-RAMO", "ELSE", "ESQUERDA",
                                 "DIREITA"}));
    QVERIFY(!operadores->isEditable());
    // Eleven visible items, matching the eleven operators listed above, so the list opens with
    // every operator in view.
    QCOMPARE(operadores->maxVisibleItems(), 11);
    QCOMPARE(operadores->currentIndex(), -1);
    QCOMPARE(NomeDoFoco(), QStringLiteral("CmbCondicao"));

    auto* grade = Controle<QTableView>(*dialogo, "StgDePara");
    QStringList titulos;
    for (int coluna = 0; coluna < grade->model()->columnCount(); ++coluna) {
      titulos << grade->model()->headerData(coluna, Qt::Horizontal).toString();
    }
    QCOMPARE(titulos, (QStringList{QStringLiteral("Condi\u00E7\u00E3o"), "De", "Para"}));
    // Widths of 67 + 266 + 266 = 599 pixels, which the viewport must hold at least.
    QCOMPARE(grade->columnWidth(0), 67);
    QCOMPARE(grade->columnWidth(1), 266);
    QCOMPARE(grade->columnWidth(2), 266);
    QCOMPARE(grade->selectionBehavior(), QAbstractItemView::SelectRows);
    QCOMPARE(grade->selectionMode(), QAbstractItemView::SingleSelection);
    QCOMPARE(grade->editTriggers(), QAbstractItemView::NoEditTriggers);
    // Row 0 exists even for an empty condition because of the blank row, so this flag check always
    // has a cell to read.
    QVERIFY(!(grade->model()->index(0, 0).flags() & Qt::ItemIsEditable));
    QVERIFY(!grade->tabKeyNavigation());
    QCOMPARE(Grade(*dialogo), (Linhas{kVazia}));
    // All three columns in sight, none cut.
    QVERIFY(grade->viewport()->width() >= 67 + 266 + 266);

    QStringList rotulos;
    for (const QLabel* rotulo : dialogo->findChildren<QLabel*>()) rotulos << rotulo->text();
    QVERIFY(rotulos.contains(QStringLiteral("De: ")));
    QVERIFY(rotulos.contains(QStringLiteral("Para: ")));

    const struct {
      const char* nome;
      QString legenda;
    } botoes[] = {{"btnAdicionar", "Adicionar"},
                  {"btnExcluir", "Excluir"},
                  {"BtnSalvar", "&Salvar"},
                  {"BtnCancelar", "Ca&ncelar"}};
    // Captions include their ampersands, since these set the Alt shortcuts. Only Adicionar may be
    // the default button.
    for (const auto& botao : botoes) {
      QCOMPARE(Controle<QPushButton>(*dialogo, botao.nome)->text(), botao.legenda);
      // Enter adds the entry line's row
      QCOMPARE(Controle<QPushButton>(*dialogo, botao.nome)->isDefault(), QByteArray(botao.nome) == "btnAdicionar");
    }

    const struct {
      const char* nome;
      QString acessivel;
    } acessiveis[] = {{"CmbCondicao", "Operador"}, {"TxtDe", "De"}, {"TxtPara", "Para"},
                      {"btnAdicionar", "Adicionar"}, {"btnExcluir", "Excluir"},
                      {"StgDePara", QStringLiteral("Condi\u00E7\u00F5es")}, {"BtnSalvar", "Salvar"},
                      {"BtnCancelar", "Cancelar"}};
    for (const auto& controle : acessiveis) {
      // Controle with its default QWidget type is enough here, since accessibleName is a QWidget
      // property.
      QCOMPARE(Controle(*dialogo, controle.nome)->accessibleName(), controle.acessivel);
    }

    auto* ajuda = Controle<QTextEdit>(*dialogo, "TxtAjuda");
    QCOMPARE(ajuda->toPlainText(), kAjuda);
    // The help splits into nine lines, blank ones included.
    QCOMPARE(ajuda->toPlainText().split(QLatin1Char('\n')).size(), 9);
    QVERIFY(ajuda->isReadOnly());
    QCOMPARE(ajuda->frameShape(), QFrame::NoFrame);
    // Every line of the help fits without scrolling.
    QCOMPARE(ajuda->verticalScrollBar()->maximum(), 0);
    // Top to bottom: entry line, grid, buttons, help.
    const auto topo = [&](const char* nome) { return Controle(*dialogo, nome)->mapTo(dialogo.get(), QPoint()).y(); };
    QVERIFY(topo("CmbCondicao") < topo("StgDePara"));
    QVERIFY(topo("StgDePara") < topo("BtnSalvar"));
    QVERIFY(topo("BtnSalvar") < topo("TxtAjuda"));
    // Opening the dialog raises no notice.
    QCOMPARE(mensagens_->mensagens.size(), 0);
  }

  // Tab goes around the entry line and the buttons; the grid is skipped.
  void tabSkipsTheGrid() {
    // A loaded row gives the grid content. Seven Tab presses still pass every other stop once and
    // wrap back to the operator list.
    const auto dialogo = Abre(QStringLiteral("=|SP|35"));
    QCOMPARE(NomeDoFoco(), QStringLiteral("CmbCondicao"));
    const QStringList ordem{"TxtDe", "TxtPara", "btnAdicionar", "btnExcluir", "BtnSalvar", "BtnCancelar",
                            "CmbCondicao"};
    for (const QString& proximo : ordem) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QCOMPARE(NomeDoFoco(), proximo);
    }
  }

  void loadingShowsTheRows_data() {
    QTest::addColumn<QString>("condicao");
    QTest::addColumn<Linhas>("linhas");
    QTest::addColumn<QString>("salva");  // what "&Salvar" hands back untouched
    // Blank input, even spaces alone, loads as the one blank row and saves as an empty string.
    QTest::newRow("empty") << "" << Linhas{kVazia} << "";
    QTest::newRow("blanks") << "   " << Linhas{kVazia} << "";
    QTest::newRow("two rows") << "ELSE||0;=|SP|35" << Linhas{{"ELSE", "", "0"}, {"=", "SP", "35"}}
                              << "ELSE||0;=|SP|35";
    // Rows split on ';' and fields on '|', with each field trimmed but inner spaces kept. Saving
    // rebuilds the text without the trimmed spaces.
    QTest::newRow("trimmed, blanks inside kept")
        << " = | S\u00C3O PAULO | 35 ;RAMO|52|X" << Linhas{{"=", "S\u00C3O PAULO", "35"}, {"RAMO", "52", "X"}}
        << "=|S\u00C3O PAULO|35;RAMO|52|X";
    // broken stored conditions open, so they can be repaired
    QTest::newRow("a row of two fields") << "=|A" << Linhas{{"=", "A", ""}} << "=|A|";
    QTest::newRow("an operator alone") << "ELSE" << Linhas{{"ELSE", "", ""}} << "ELSE||";
    // A trailing ';' shows an extra blank row, while leading empty rows are dropped. Blank rows
    // are never written on save.
    QTest::newRow("a trailing ;") << "=|A|B;" << Linhas{{"=", "A", "B"}, kVazia} << "=|A|B";
    QTest::newRow("blank rows") << ";;=|A|B" << Linhas{{"=", "A", "B"}} << "=|A|B";
    QTest::newRow("a cut without a count") << "ESQUERDA|abc|" << Linhas{{"ESQUERDA", "abc", ""}}
                                           << "ESQUERDA|abc|";
    // A field in double quotes may hold '|'. It shows without the quotes and is saved quoted
    // again.
    QTest::newRow("a quoted field keeps its |") << "=|\"A|B\"|Y" << Linhas{{"=", "A|B", "Y"}} << "=|\"A|B\"|Y";
  }
  void loadingShowsTheRows() {
    QFETCH(QString, condicao);
    QFETCH(Linhas, linhas);
    QFETCH(QString, salva);
    const auto dialogo = Abre(condicao);
    QCOMPARE(Grade(*dialogo), linhas);
    QCOMPARE(mensagens_->mensagens.size(), 0);
    // Salvar is clicked with nothing changed, so Condicao() shows how the loaded rows are written
    // back. The dialog must hide and report Accepted.
    Controle<QPushButton>(*dialogo, "BtnSalvar")->click();
    QCOMPARE(dialogo->result(), int(QDialog::Accepted));
    QVERIFY(!dialogo->isVisible());
    QCOMPARE(dialogo->Condicao(), salva);
  }

  void addingRowsAndSaving() {
    const auto dialogo = Abre(QString());
    // ELSE with an empty De is accepted, since De and Para differ.
    Adiciona(*dialogo, QStringLiteral("ELSE"), QString(), QStringLiteral("0"));
    QCOMPARE(Grade(*dialogo), (Linhas{{"ELSE", "", "0"}}));
    // the entry line is emptied for the next row
    QCOMPARE(Controle<QComboBox>(*dialogo, "CmbCondicao")->currentIndex(), -1);
    QCOMPARE(Controle<QLineEdit>(*dialogo, "TxtDe")->text(), QString());
    QCOMPARE(Controle<QLineEdit>(*dialogo, "TxtPara")->text(), QString());
    QCOMPARE(NomeDoFoco(), QStringLiteral("CmbCondicao"));
    // De typed with spaces around it is kept trimmed, as the grid row SP shows.
    Adiciona(*dialogo, QStringLiteral("="), QStringLiteral(" SP "), QStringLiteral("35"));
    QCOMPARE(Grade(*dialogo), (Linhas{{"ELSE", "", "0"}, {"=", "SP", "35"}}));
    QCOMPARE(mensagens_->mensagens.size(), 0);
    Controle<QPushButton>(*dialogo, "BtnSalvar")->click();
    QCOMPARE(dialogo->result(), int(QDialog::Accepted));
    QCOMPARE(dialogo->Condicao(), QStringLiteral("ELSE||0;=|SP|35"));
  }

  void addingWritesOverAnEmptyLastRow() {
    // The trailing ';' leaves a blank last row. The new row takes its place instead of becoming a
    // third row.
    const auto dialogo = Abre(QStringLiteral("=|A|B;"));
    Adiciona(*dialogo, QStringLiteral("<>"), QStringLiteral("C"), QStringLiteral("D"));
    QCOMPARE(Grade(*dialogo), (Linhas{{"=", "A", "B"}, {"<>", "C", "D"}}));
  }

  void aRefusedRowShowsWhyAndAddsNothing_data() {
    QTest::addColumn<QString>("condicao");
    QTest::addColumn<QString>("operador");
    QTest::addColumn<QString>("de");
    QTest::addColumn<QString>("para");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<QString>("foco");
    // Each row names the warning and the control that must get the focus: the operator list for a
    // missing operator or a repeated row, Para when De equals Para (both empty counts as equal),
    // and De for a count or size problem.
    QTest::newRow("no operator") << "" << "" << "X" << "Y" << kOperadorInvalido << "CmbCondicao";
    QTest::newRow("De equals Para") << "" << "=" << "X" << "X" << kDeParaInvalido << "TxtPara";
    QTest::newRow("De and Para empty") << "" << "ELSE" << "" << "" << kDeParaInvalido << "TxtPara";
    QTest::newRow("the same row twice") << "=|SP|35" << "=" << "SP" << "35" << kRepetido << "CmbCondicao";
    QTest::newRow("ESQUERDA with De 3a") << "" << "ESQUERDA" << "3a" << "" << Numerico("ESQUERDA") << "TxtDe";
    QTest::newRow("DIREITA with De empty") << "" << "DIREITA" << "" << "X" << Numerico("DIREITA") << "TxtDe";
    // The loaded text is 2 + 986 + 2 = 990 characters. The new row adds ';' plus '=|ABCD|XYZ',
    // that is 1 + 10 = 11, giving 1001, one over the 1000 the message names.
    QTest::newRow("longer than the column")
        << "=|" + QString(986, QLatin1Char('A')) + "|B" << "=" << "ABCD" << "XYZ"
        << ParaQString(MensagemTamanhoCondicao(1001, "")) << "TxtDe";
  }
  void aRefusedRowShowsWhyAndAddsNothing() {
    QFETCH(QString, condicao);
    QFETCH(QString, operador);
    QFETCH(QString, de);
    QFETCH(QString, para);
    QFETCH(QString, mensagem);
    QFETCH(QString, foco);
    const auto dialogo = Abre(condicao);
    const Linhas antes = Grade(*dialogo);
    Controle(*dialogo, "TxtDe")->setFocus();  // the focus moves to the control named
    Adiciona(*dialogo, operador, de, para);
    // Exactly one notice, and it is a warning.
    QCOMPARE(mensagens_->mensagens.size(), 1);
    QCOMPARE(mensagens_->mensagens[0].texto, mensagem);
    QCOMPARE(mensagens_->mensagens[0].tipo, kMsgAviso);
    QCOMPARE(NomeDoFoco(), foco);
    QCOMPARE(Grade(*dialogo), antes);
    // the entry line keeps what was typed, to be corrected
    QCOMPARE(Controle<QComboBox>(*dialogo, "CmbCondicao")->currentText(), operador);
    QCOMPARE(Controle<QLineEdit>(*dialogo, "TxtDe")->text(), de);
  }

  void aNumericCountIsAdded() {
    const auto dialogo = Abre(QString());
    Adiciona(*dialogo, QStringLiteral("ESQUERDA"), QStringLiteral("3a"), QString());
    QCOMPARE(Grade(*dialogo), (Linhas{kVazia}));
    // The recorder keeps every message of the test, so the refused attempt's warning is cleared
    // before checking that the second attempt adds silently. '3' passes where '3a' did not.
    mensagens_->mensagens.clear();
    Adiciona(*dialogo, QStringLiteral("ESQUERDA"), QStringLiteral("3"), QString());
    QCOMPARE(mensagens_->mensagens.size(), 0);
    QCOMPARE(Grade(*dialogo), (Linhas{{"ESQUERDA", "3", ""}}));
  }

  // The size message names the support telephone of the deployment, when
  // there is one.
  void theSizeMessageNamesThePhone_data() {
    QTest::addColumn<QVariant>("telefone");  // invalid: no setting
    QTest::addColumn<QString>("mensagem");
    const QString inicio = QStringLiteral(
        "Condi\u00E7\u00E3o com tamanho 1001, acima do tamanho dimensionado para o campo de 1000 caracteres.\r"
        "Reprograme a condi\u00E7\u00E3o ou contate o suporte t\u00E9cnico Brivo");
    // When the phone is set and not blank it is appended after " em ". Otherwise the sentence ends
    // with a full stop, so a blank setting counts as absent.
    QTest::newRow("set") << QVariant(QStringLiteral("(11) 4004-0000")) << inicio + " em (11) 4004-0000.";
    QTest::newRow("absent") << QVariant() << inicio + ".";
    QTest::newRow("blank") << QVariant(QStringLiteral("   ")) << inicio + ".";
  }
  void theSizeMessageNamesThePhone() {
    QFETCH(QVariant, telefone);
    QFETCH(QString, mensagem);
    // Written only for a valid variant, so "absent" leaves the key as init removed it.
    if (telefone.isValid()) Configuracoes().setValue(kChaveTelefoneSuporte, telefone);
    // Same 990-character text as in the refused-row data. Adding ';=|ABCD|XYZ' reaches 1001 and is
    // refused.
    const auto dialogo = Abre("=|" + QString(986, QLatin1Char('A')) + "|B");
    Adiciona(*dialogo, QStringLiteral("="), QStringLiteral("ABCD"), QStringLiteral("XYZ"));
    QCOMPARE(mensagens_->mensagens.size(), 1);
    QCOMPARE(mensagens_->mensagens[0].texto, mensagem);
    QCOMPARE(NomeDoFoco(), QStringLiteral("TxtDe"));
    QCOMPARE(Grade(*dialogo).size(), 1);
  }

  // The size counts the characters as the file holds them, one byte each.
  void accentedCharactersCountOnce() {
    // With 985 of these the loaded text is 989 characters. Counting each Ç as its two UTF-8 bytes
    // would give 1974 and the add would be refused.
    const auto dialogo = Abre("=|" + QString(985, QChar(0x00C7)) + "|B");
    Adiciona(*dialogo, QStringLiteral("="), QStringLiteral("\u00C7\u00C7\u00C7"), QStringLiteral("XYZ"));
    QCOMPARE(mensagens_->mensagens.size(), 0);  // 989 + 11 = 1000
    QCOMPARE(Grade(*dialogo).size(), 2);
  }

  // Enter in the entry line presses "Adicionar", wherever in it.
  void enterInTheEntryLineAdds_data() {
    QTest::addColumn<QString>("controle");
    QTest::newRow("operator") << "CmbCondicao";
    QTest::newRow("De") << "TxtDe";
    QTest::newRow("Para") << "TxtPara";
  }
  void enterInTheEntryLineAdds() {
    QFETCH(QString, controle);
    const auto dialogo = Abre(QString());
    // Fills the entry line without clicking, so only the Enter key can add the row.
    Preenche(*dialogo, QStringLiteral("="), QStringLiteral("SP"), QStringLiteral("35"));
    QWidget* alvo = Controle(*dialogo, qPrintable(controle));
    alvo->setFocus();
    QTest::keyClick(alvo, Qt::Key_Return);
    QCOMPARE(Grade(*dialogo), (Linhas{{"=", "SP", "35"}}));
    // The Enter adds the row and leaves the dialog open; it is not taken as accepting the dialog.
    QVERIFY(dialogo->isVisible());
    // and with nothing chosen, the first check speaks
    Controle(*dialogo, qPrintable(controle))->setFocus();
    QTest::keyClick(alvo, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(mensagens_->mensagens.size(), 1);
    QCOMPARE(mensagens_->mensagens[0].texto, kOperadorInvalido);
    QVERIFY(dialogo->isVisible());
  }

  // Enter in the grid saves, but only with an operator chosen.
  void enterInTheGridSavesWhenAnOperatorIsChosen() {
    const auto dialogo = Abre(QStringLiteral("=|SP|35"));
    auto* grade = Controle<QTableView>(*dialogo, "StgDePara");
    grade->setFocus();
    // With no operator chosen, Enter in the grid does nothing: the dialog stays open and
    // Condicao() is still empty, as it is before any save.
    QTest::keyClick(grade, Qt::Key_Return);
    QVERIFY(dialogo->isVisible());
    QCOMPARE(dialogo->Condicao(), QString());
    // Choosing the first operator only enables saving. Nothing is added, as the saved text still
    // holds the single loaded row.
    Controle<QComboBox>(*dialogo, "CmbCondicao")->setCurrentIndex(0);
    grade->setFocus();
    QTest::keyClick(grade, Qt::Key_Return);
    QVERIFY(!dialogo->isVisible());
    QCOMPARE(dialogo->result(), int(QDialog::Accepted));
    QCOMPARE(dialogo->Condicao(), QStringLiteral("=|SP|35"));
  }

  void deletingARow_data() {
    QTest::addColumn<QString>("condicao");
    QTest::addColumn<int>("linha");
    QTest::addColumn<bool>("pelaTecla");  // Delete in the grid, else "Excluir"
    QTest::addColumn<int>("resposta");
    QTest::addColumn<Linhas>("linhas");
    QTest::addColumn<QString>("salva");
    // Three rows with distinct De values, so each case shows which row went.
    const QString tres = QStringLiteral("=|A|1;=|B|2;=|C|3");
    const Linhas todas{{"=", "A", "1"}, {"=", "B", "2"}, {"=", "C", "3"}};
    QTest::newRow("Sim deletes the middle row") << tres << 1 << false << kRespostaSim
                                                << Linhas{{"=", "A", "1"}, {"=", "C", "3"}} << "=|A|1;=|C|3";
    QTest::newRow("N\u00E3o keeps it") << tres << 1 << false << kRespostaNao << todas << tres;
    // Closing the question deletes the row just as Sim does; only Não keeps it.
    QTest::newRow("the question closed deletes it") << tres << 1 << false << kRespostaCancelar
                                                    << Linhas{{"=", "A", "1"}, {"=", "C", "3"}} << "=|A|1;=|C|3";
    QTest::newRow("Delete in the grid, first row") << tres << 0 << true << kRespostaSim
                                                   << Linhas{{"=", "B", "2"}, {"=", "C", "3"}} << "=|B|2;=|C|3";
    QTest::newRow("Delete in the grid, last row") << tres << 2 << true << kRespostaSim
                                                  << Linhas{{"=", "A", "1"}, {"=", "B", "2"}} << "=|A|1;=|B|2";
    QTest::newRow("Delete in the grid, N\u00E3o") << tres << 2 << true << kRespostaNao << todas << tres;
    // Deleting the only row leaves the blank row, and saving then hands back an empty string.
    QTest::newRow("the only row is emptied") << "=|SP|35" << 0 << false << kRespostaSim << Linhas{kVazia} << "";
    QTest::newRow("the only row, question closed") << "=|SP|35" << 0 << true << kRespostaCancelar << Linhas{kVazia}
                                                   << "";
  }
  void deletingARow() {
    QFETCH(QString, condicao);
    QFETCH(int, linha);
    QFETCH(bool, pelaTecla);
    QFETCH(int, resposta);
    QFETCH(Linhas, linhas);
    QFETCH(QString, salva);
    const auto dialogo = Abre(condicao);
    auto* grade = Controle<QTableView>(*dialogo, "StgDePara");
    grade->selectRow(linha);
    // Queued before the click or key press, because the question is asked while that event is
    // handled.
    mensagens_->Responde({resposta});
    if (pelaTecla) {
      grade->setFocus();
      QTest::keyClick(grade, Qt::Key_Delete);
    } else {
      Controle<QPushButton>(*dialogo, "btnExcluir")->click();
    }
    // One question of the question type with the Sim/Não button set, whichever way the deletion
    // was started.
    QCOMPARE(mensagens_->mensagens.size(), 1);
    QCOMPARE(mensagens_->mensagens[0].texto, kPergunta);
    QCOMPARE(mensagens_->mensagens[0].tipo, kMsgPergunta);
    QCOMPARE(mensagens_->mensagens[0].conjunto, kBotoesSimNao);
    QCOMPARE(Grade(*dialogo), linhas);
    // some row stays selected, for the next deletion
    QCOMPARE(grade->selectionModel()->selectedRows().size(), 1);
    Controle<QPushButton>(*dialogo, "BtnSalvar")->click();
    QCOMPARE(dialogo->Condicao(), salva);
  }

  void deletingWithNothingToDeleteAsksNothing_data() {
    QTest::addColumn<QString>("condicao");
    QTest::addColumn<bool>("semSelecao");
    // Two rows with the selection cleared, and the blank row of an empty condition left as opened.
    // Neither case has a row to delete.
    QTest::newRow("no row selected") << "=|A|1;=|B|2" << true;
    QTest::newRow("the one empty row") << "" << false;
  }
  void deletingWithNothingToDeleteAsksNothing() {
    QFETCH(QString, condicao);
    QFETCH(bool, semSelecao);
    const auto dialogo = Abre(condicao);
    auto* grade = Controle<QTableView>(*dialogo, "StgDePara");
    if (semSelecao) grade->clearSelection();
    const Linhas antes = Grade(*dialogo);
    // Both ways of deleting are tried. Neither may ask the question or change the grid.
    Controle<QPushButton>(*dialogo, "btnExcluir")->click();
    grade->setFocus();
    QTest::keyClick(grade, Qt::Key_Delete);
    QCOMPARE(mensagens_->mensagens.size(), 0);
    QCOMPARE(Grade(*dialogo), antes);
  }

  // De and Para refuse, as they are typed, what a condition text cannot
  // hold; one notice tells why and the focus comes back to the field.
  void typedSeparatorsAreRefused_data() {
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QString>("fica");
    QTest::addColumn<QString>("mensagem");  // empty: no notice
    const QString pontoEVirgula = QStringLiteral(
        "O caractere \";\" n\u00E3o pode ser usado em De ou Para: ele separa as condi\u00E7\u00F5es.");
    const QString barra = QStringLiteral(
        "O caractere \"|\" n\u00E3o pode ser usado em De ou Para: ele separa os campos da condi\u00E7\u00E3o.");
    const QString aspas =
        QStringLiteral("De ou Para n\u00E3o pode come\u00E7ar com aspas (\"): o texto seria lido sem elas.");
    // Separators are dropped from the typed text and the rest is kept: 'SP;RJ' leaves 'SPRJ'.
    QTest::newRow("; in De") << "TxtDe" << "SP;RJ" << "SPRJ" << pontoEVirgula;
    QTest::newRow("| in Para") << "TxtPara" << "A|B" << "AB" << barra;
    // A quote is refused only as the first non-blank character. '"X"' keeps its closing quote, and
    // ' "X' keeps its leading space.
    QTest::newRow("a leading quote") << "TxtDe" << "\"X\"" << "X\"" << aspas;
    QTest::newRow("a quote after blanks") << "TxtPara" << " \"X" << " X" << aspas;
    QTest::newRow("a quote inside is fine") << "TxtDe" << "A\"B" << "A\"B" << "";
    QTest::newRow("accents are fine") << "TxtPara" << "S\u00C3O PAULO \u20AC" << "S\u00C3O PAULO \u20AC" << "";
    // A character that Windows-1252 cannot hold is dropped and named in the notice, while the
    // accented letters in the row above pass.
    QTest::newRow("outside Windows-1252") << "TxtDe" << "A\u4E2DB" << "AB"
                                          << QStringLiteral("O caractere \u201C\u4E2D\u201D n\u00E3o existe na "
                                                            "codifica\u00E7\u00E3o dos arquivos (Windows-1252) e "
                                                            "n\u00E3o pode ser usado em De ou Para.");
  }
  void typedSeparatorsAreRefused() {
    QFETCH(QString, campo);
    QFETCH(QString, digitado);
    QFETCH(QString, fica);
    QFETCH(QString, mensagem);
    const auto dialogo = Abre(QString());
    auto* linha = Controle<QLineEdit>(*dialogo, qPrintable(campo));
    linha->setFocus();
    Digita(linha, digitado);
    QCOMPARE(linha->text(), fica);
    // The notice is checked only after processEvents, so it may come from a queued call instead of
    // during the key press. The focus must still end in the field.
    QCoreApplication::processEvents();
    QCOMPARE(mensagens_->mensagens.size(), mensagem.isEmpty() ? 0 : 1);
    if (!mensagem.isEmpty()) {
      QCOMPARE(mensagens_->mensagens[0].texto, mensagem);
      QCOMPARE(mensagens_->mensagens[0].tipo, kMsgAviso);
    }
    QCOMPARE(NomeDoFoco(), campo);
  }

  void pastedSeparatorsAreRefused_data() {
    QTest::addColumn<QString>("colado");
    QTest::addColumn<QString>("fica");
    QTest::addColumn<bool>("avisa");
    // A paste holding ';', '|' or a tab is dropped whole, leaving 'ab', and warns once. A plain
    // paste goes in at the cursor: 'a' + 'SP' + 'b'.
    QTest::newRow("with ;") << "SP;RJ" << "ab" << true;
    QTest::newRow("with |") << "1|2" << "ab" << true;
    QTest::newRow("with a tab") << "1\t2" << "ab" << true;
    QTest::newRow("plain") << "SP" << "aSPb" << false;
  }
  void pastedSeparatorsAreRefused() {
    QFETCH(QString, colado);
    QFETCH(QString, fica);
    QFETCH(bool, avisa);
    const auto dialogo = Abre(QString());
    auto* txtPara = Controle<QLineEdit>(*dialogo, "TxtPara");
    txtPara->setFocus();
    Digita(txtPara, QStringLiteral("ab"));
    // The cursor sits between a and b, so an accepted paste shows up in the middle of the text.
    txtPara->setCursorPosition(1);
    QApplication::clipboard()->setText(colado);
    txtPara->paste();
    QCOMPARE(txtPara->text(), fica);
    QCoreApplication::processEvents();
    QCOMPARE(mensagens_->mensagens.size(), avisa ? 1 : 0);
  }

  // Only the buttons close it; Esc presses "Ca&ncelar".
  void closesOnlyThroughItsButtons() {
    const auto dialogo = Abre(QStringLiteral("=|SP|35"));
    // close() and reject() called from code leave the dialog shown. Esc, after a row was added,
    // hides it as Rejected, and Condicao() stays empty, so the added row is not handed back.
    dialogo->close();
    QVERIFY(dialogo->isVisible());
    dialogo->reject();
    QVERIFY(dialogo->isVisible());
    Adiciona(*dialogo, QStringLiteral("ELSE"), QString(), QStringLiteral("0"));
    QTest::keyClick(Controle(*dialogo, "TxtDe"), Qt::Key_Escape);
    QVERIFY(!dialogo->isVisible());
    QCOMPARE(dialogo->result(), int(QDialog::Rejected));
    QCOMPARE(dialogo->Condicao(), QString());
  }

  void cancelHandsNothingBack() {
    const auto dialogo = Abre(QStringLiteral("=|SP|35"));
    Adiciona(*dialogo, QStringLiteral("ELSE"), QString(), QStringLiteral("0"));
    // Cancelar after an add hands back nothing, the same as Esc.
    Controle<QPushButton>(*dialogo, "BtnCancelar")->click();
    QVERIFY(!dialogo->isVisible());
    QCOMPARE(dialogo->result(), int(QDialog::Rejected));
    QCOMPARE(dialogo->Condicao(), QString());
  }

 private:
  // Temporary directory that holds the test settings for the whole run. It is removed when the
  // test object is destroyed.
  QTemporaryDir configuracao_;
  // Records each message the dialog shows and gives the answers queued with Responde. init and
  // cleanup replace it for each test.
  std::unique_ptr<ApresentadorGravador> mensagens_;
};

}  // namespace trelmo::gui

// QTEST_MAIN builds the QApplication the dialogs need and runs each private slot. It calls init
// and cleanup around every test, and runs a test once per row of its _data function.
QTEST_MAIN(trelmo::gui::TestFrmDePara)
#include "tst_FrmDePara.moc"
