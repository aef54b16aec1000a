// The four format dialogs driven offscreen: what they show for a stored
// FORMATO, what the order boxes and check boxes do, the text they save, the
// checks before saving, the keys the one-character fields take, and closing.

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>

#include "gui/rules/EditorFormato.h"
#include "gui/rules/FrmFormatoChar.h"
#include "gui/rules/FrmFormatoData.h"
#include "gui/rules/FrmFormatoDecimal.h"
#include "gui/rules/FrmFormatoHora.h"
#include "gui/shell/Mensagens.h"
#include "support/ApresentadorGravador.h"

namespace trelmo::gui {

namespace {

// These are the four notices the checks before saving can raise; checksBeforeSaving compares the
// recorded notice text against them.
const QString kSelecioneItem = QString::fromUtf8("Selecione um ítem válido.");
const QString kDigiteSeparador = QString::fromUtf8("Digite um separador válido.");
const QString kSelecioneQuantidade = QString::fromUtf8("Selecione uma quantidade válida.");
const QString kDigiteQuantidade = QString::fromUtf8("Digite uma quantidade válida.");

// The controls of the dialogs, in the order they are described.
const char* const kControles[] = {"ChkSegundos",  "CmbOrdem1",   "CmbOrdem2",      "cmbOrdem3",    "ChkSeparador",
                                  "TxtSeparador", "txtQtdAno",   "txtQtdDecimais", "ChkCaracteres"};

// A dialog for the type text, shown as the grid shows it (never exec()).
std::unique_ptr<TFrmFormato> Abre(const QString& tipo, const QString& formato) {
  // A null pointer is returned for type texts that have no dialog, such as "Inteiro", and show()
  // is skipped for it. Callers that dereference the result pass only types that open a dialog.
  std::unique_ptr<TFrmFormato> dialogo = CriaEditorFormato(tipo.toStdString(), formato, nullptr);
  if (dialogo) dialogo->show();
  return dialogo;
}

// The state of every control the dialog has, "name=value", " (off)" when
// disabled; check boxes show S or N, lists their choice.
QString Controles(const QWidget& dialogo) {
  QStringList descricao;
  // The names are walked in kControles order, not in layout order, and a name the dialog lacks is
  // skipped. Each dialog therefore describes only its own controls, for example "ChkSeparador=N;
  // TxtSeparador= (off)".
  for (const char* nome : kControles) {
    auto* controle = dialogo.findChild<QWidget*>(QLatin1String(nome));
    if (controle == nullptr) continue;
    QString valor;
    if (auto* caixa = qobject_cast<QCheckBox*>(controle)) {
      valor = caixa->isChecked() ? QStringLiteral("S") : QStringLiteral("N");
    } else if (auto* lista = qobject_cast<QComboBox*>(controle)) {
      valor = lista->currentText();
    } else if (auto* campo = qobject_cast<QLineEdit*>(controle)) {
      // cmbOrdem3 is a QLineEdit despite its name, so its text is read here. A widget of any other
      // class gets an empty value.
      valor = campo->text();
    }
    descricao << QLatin1String(nome) + QLatin1Char('=') + valor +
                     (controle->isEnabled() ? QString() : QStringLiteral(" (off)"));
  }
  return descricao.join(QStringLiteral("; "));
}

// Lists every item text of the box in order, with no regard to which item is current.
QStringList Itens(const QComboBox* lista) {
  QStringList itens;
  for (int i = 0; i < lista->count(); ++i) itens << lista->itemText(i);
  return itens;
}

// Types `texto` key by key, accented characters included.
void Digita(QWidget* campo, const QString& texto) {
  for (const QChar caractere : texto) {
    // Each character is sent as a press and a release with key code 0 and only the text set. The
    // field's input rules then see it as a typed character, even one that has no key of its own,
    // such as an accented letter or the euro sign.
    QKeyEvent pressiona(QEvent::KeyPress, 0, Qt::NoModifier, QString(caractere));
    QApplication::sendEvent(campo, &pressiona);
    QKeyEvent solta(QEvent::KeyRelease, 0, Qt::NoModifier, QString(caractere));
    QApplication::sendEvent(campo, &solta);
  }
}

// One step of a user: "Nome=Valor" chooses an item of a list or sets a
// check box (S/N) by clicking it; "Nome<texto" empties a field and types.
bool Faz(QWidget& dialogo, const QString& passo) {
  // When a '<' is present it decides the split, even if an '=' comes earlier. "TxtSeparador< "
  // types one space, while "Nome=a<b" looks for a control named "Nome=a" and fails.
  const qsizetype digita = passo.indexOf(QLatin1Char('<'));
  const qsizetype escolhe = passo.indexOf(QLatin1Char('='));
  const qsizetype corte = digita >= 0 ? digita : escolhe;
  if (corte < 0) return false;
  const QString nome = passo.left(corte);
  const QString valor = passo.mid(corte + 1);
  auto* controle = dialogo.findChild<QWidget*>(nome);
  // A step aimed at a disabled control fails. Since the callers wrap Faz in QVERIFY2, every step
  // also asserts that the dialog left that control enabled.
  if (controle == nullptr || !controle->isEnabled()) return false;
  if (digita >= 0) {
    auto* campo = qobject_cast<QLineEdit*>(controle);
    if (campo == nullptr) return false;
    // The field is focused and emptied before typing, because the one-character fields would
    // refuse a second character.
    campo->setFocus();
    campo->clear();
    Digita(campo, valor);
    return true;
  }
  if (auto* caixa = qobject_cast<QCheckBox*>(controle)) {
    // Clicking only when the state differs lets the dialog's reactions to a user click run, such
    // as enabling fields or moving focus. Any value other than "S" means unchecked.
    if (caixa->isChecked() != (valor == QLatin1String("S"))) caixa->click();
    return true;
  }
  if (auto* lista = qobject_cast<QComboBox*>(controle)) {
    // The text must match an item exactly; an item the box does not offer makes the step fail
    // instead of choosing nothing.
    const int indice = lista->findText(valor, Qt::MatchExactly);
    if (indice < 0) return false;
    lista->setCurrentIndex(indice);
    return true;
  }
  return false;
}

// Returns null when the dialog has no button of that name.
QPushButton* Botao(QWidget& dialogo, const char* nome) {
  return dialogo.findChild<QPushButton*>(QLatin1String(nome));
}

}  // namespace

class TestFrmFormato : public QObject {
  Q_OBJECT

 private slots:
  // Each test starts with a fresh recorder, and the tests read the notices raised from its
  // mensagens list. Resetting it in cleanup keeps one test's notices out of the next.
  void init() { mensagens_ = std::make_unique<ApresentadorGravador>(); }
  void cleanup() { mensagens_.reset(); }

  // The grid opens the dialog by the row's type text.
  void theTypeTextChoosesTheDialog_data() {
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("dialogo");  // empty: none
    // The dialog is picked by a substring of the type text, so suffixes such as "(20)" do not
    // matter. Case does matter. When several names appear, Decimal wins over Data, Data over Hora
    // and Hora over Texto, as the last three rows show.
    QTest::newRow("text") << "Texto(20)" << "TFrmFormatoChar";
    QTest::newRow("date") << "Data" << "TFrmFormatoData";
    QTest::newRow("time") << "Hora" << "TFrmFormatoHora";
    QTest::newRow("decimal") << "Decimal(15,2)" << "TFrmFormatoDecimal";
    QTest::newRow("integer") << "Inteiro" << "";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("case matters") << "texto(5)" << "";
    QTest::newRow("Decimal before Data") << "Data Decimal" << "TFrmFormatoDecimal";
    QTest::newRow("Data before Hora") << "DataHora" << "TFrmFormatoData";
    QTest::newRow("Hora before Texto") << "Texto Hora" << "TFrmFormatoHora";
  }
  void theTypeTextChoosesTheDialog() {
    QFETCH(QString, tipo);
    QFETCH(QString, dialogo);
    const std::unique_ptr<TFrmFormato> aberto = CriaEditorFormato(tipo.toStdString(), QString(), nullptr);
    // An empty expected name stands for a null result. For a dialog both its objectName and its
    // namespaced class name must match.
    QCOMPARE(aberto ? aberto->objectName() : QString(), dialogo);
    if (aberto) QCOMPARE(aberto->metaObject()->className(), "trelmo::gui::" + dialogo);
  }

  // Caption, buttons and the label of every control, by the control it names.
  void captionButtonsAndLabels_data() {
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QStringList>("rotulos");  // "control|label text|accessible name"
    const QString caracteres =
        QString::fromUtf8("ChkCaracteres|Retirar caracteres especiais\n(inclusive espaço em branco) : |"
                          "Retirar caracteres especiais");
    QTest::newRow("text") << "Texto(1)" << QStringList{caracteres};
    QTest::newRow("date") << "Data"
                          << QStringList{QStringLiteral("CmbOrdem1|Ordem: |Ordem"),
                                         QStringLiteral("ChkSeparador|Possui separador: |Possui separador"),
                                         QStringLiteral("TxtSeparador|Separador: |Separador"),
                                         QString::fromUtf8("txtQtdAno|Quantidade de dígitos do ano: |"
                                                           "Quantidade de dígitos do ano"),
                                         caracteres};
    QTest::newRow("time") << "Hora"
                          << QStringList{QStringLiteral("ChkSegundos|Possui segundos: |Possui segundos"),
                                         QStringLiteral("CmbOrdem1|Ordem: |Ordem"),
                                         QStringLiteral("ChkSeparador|Possui separador: |Possui separador"),
                                         QStringLiteral("TxtSeparador|Separador: |Separador"), caracteres};
    QTest::newRow("decimal")
        << "Decimal(15,2)"
        << QStringList{QStringLiteral("ChkSeparador|Possui separador decimal: |Possui separador decimal"),
                       QStringLiteral("TxtSeparador|Separador: |Separador"),
                       QStringLiteral("txtQtdDecimais|Quantidade de casas decimais: |Quantidade de casas decimais"),
                       caracteres};
  }
  void captionButtonsAndLabels() {
    QFETCH(QString, tipo);
    QFETCH(QStringList, rotulos);
    // Every row here names a type that opens a dialog, so the pointer is used without a null
    // check.
    const auto dialogo = Abre(tipo, QString());
    QCOMPARE(dialogo->windowTitle(), QStringLiteral("Formato:"));
    // The dialog shows no close box; closesOnlyThroughItsButtons checks that close() is refused as
    // well.
    QVERIFY(!(dialogo->windowFlags() & Qt::WindowCloseButtonHint));
    QPushButton* salvar = Botao(*dialogo, "BtnSalvar");
    QPushButton* cancelar = Botao(*dialogo, "BtnCancelar");
    QVERIFY(salvar && cancelar);
    QCOMPARE(salvar->text(), QStringLiteral("&Salvar"));
    // Being the default button is what lets Enter save from controls that do not use the key
    // themselves, as enterSaves shows.
    QVERIFY(salvar->isDefault());
    QCOMPARE(salvar->accessibleName(), QStringLiteral("Salvar"));
    QCOMPARE(cancelar->text(), QStringLiteral("Ca&ncelar"));
    QCOMPARE(cancelar->accessibleName(), QStringLiteral("Cancelar"));
    QCOMPARE(dialogo->minimumSize(), dialogo->maximumSize());  // fixed size

    QStringList encontrados;
    // Only labels with a buddy count. The containment check together with the equal sizes means
    // each expected label is present and no other buddied label exists.
    for (const QLabel* rotulo : dialogo->findChildren<QLabel*>()) {
      if (rotulo->buddy() == nullptr) continue;
      encontrados << rotulo->buddy()->objectName() + QLatin1Char('|') + rotulo->text() + QLatin1Char('|') +
                         rotulo->buddy()->accessibleName();
    }
    for (const QString& esperado : rotulos) QVERIFY2(encontrados.contains(esperado), qPrintable(esperado));
    QCOMPARE(encontrados.size(), rotulos.size());
    // The order boxes that have no label of their own are named "Ordem" too.
    for (const char* nome : {"CmbOrdem2", "cmbOrdem3"}) {
      if (auto* controle = dialogo->findChild<QWidget*>(QLatin1String(nome))) {
        QCOMPARE(controle->accessibleName(), QStringLiteral("Ordem"));
      }
    }
  }

  // What a stored FORMATO shows when the dialog opens, with the check boxes'
  // rules applied afterwards; broken texts open with what can be read.
  void openingShowsTheStoredFormat_data() {
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("formato");
    QTest::addColumn<QString>("controles");
    QTest::addColumn<QString>("foco");
    // Stored texts are split on '|'. A date is order letters, separator flag, separator, year
    // digits and the remove flag ("DMA|S|/||N"). A time puts the seconds flag first
    // ("S|SHM|S|:|S"). A decimal is separator flag, separator, decimals and remove ("N||2|S"). A
    // text holds the remove flag alone. An empty focus column means the focus is not checked.
    QTest::newRow("text S") << "Texto(1)" << " S " << "ChkCaracteres=S" << "ChkCaracteres";
    QTest::newRow("text other") << "Texto(1)" << "N" << "ChkCaracteres=N" << "ChkCaracteres";
    QTest::newRow("date empty")
        << "Data" << ""
        << "CmbOrdem1=; CmbOrdem2= (off); cmbOrdem3= (off); ChkSeparador=N; TxtSeparador= (off); txtQtdAno=; "
           "ChkCaracteres=N"
        << "CmbOrdem1";
    QTest::newRow("date separated")
        << "Data" << "DMA|S|/||N"
        << QString::fromUtf8("CmbOrdem1=Dia; CmbOrdem2=Mês; cmbOrdem3=Ano (off); ChkSeparador=S; TxtSeparador=/; "
                             "txtQtdAno= (off); ChkCaracteres=N")
        << "CmbOrdem1";
    // The 4 is not shown: with a separator the year-digit field is cleared and disabled.
    QTest::newRow("date year digits dropped when separated")
        << "Data" << "DMA|S|/|4|N"
        << QString::fromUtf8("CmbOrdem1=Dia; CmbOrdem2=Mês; cmbOrdem3=Ano (off); ChkSeparador=S; TxtSeparador=/; "
                             "txtQtdAno= (off); ChkCaracteres=N")
        << "CmbOrdem1";
    QTest::newRow("date fixed positions")
        << "Data" << "AMD|N||4|S"
        << QString::fromUtf8("CmbOrdem1=Ano; CmbOrdem2=Mês; cmbOrdem3=Dia (off); ChkSeparador=N; "
                             "TxtSeparador= (off); txtQtdAno=4; ChkCaracteres=S")
        << "CmbOrdem1";
    // A text whose order part cannot be read opens with everything empty and raises no notice.
    QTest::newRow("date text format left in it")
        << "Data" << "S"
        << "CmbOrdem1=; CmbOrdem2= (off); cmbOrdem3= (off); ChkSeparador=N; TxtSeparador= (off); txtQtdAno=; "
           "ChkCaracteres=N"
        << "CmbOrdem1";
    // This text has only four parts, and the separator is shown upper-cased.
    QTest::newRow("date lower-case separator, earlier version")
        << "Data" << "MDA|S|x|"
        << QString::fromUtf8("CmbOrdem1=Mês; CmbOrdem2=Dia; cmbOrdem3=Ano (off); ChkSeparador=S; TxtSeparador=X; "
                             "txtQtdAno= (off); ChkCaracteres=N")
        << "CmbOrdem1";
    QTest::newRow("time without seconds")
        << "Hora" << "N|HM|N||N"
        << "ChkSegundos=N; CmbOrdem1=Hora; CmbOrdem2=Minuto (off); cmbOrdem3= (off); ChkSeparador=N; "
           "TxtSeparador= (off); ChkCaracteres=N"
        << "";
    QTest::newRow("time with seconds and separator")
        << "Hora" << "S|SHM|S|:|S"
        << "ChkSegundos=S; CmbOrdem1=Segundo; CmbOrdem2=Hora; cmbOrdem3=Minuto (off); ChkSeparador=S; "
           "TxtSeparador=:; ChkCaracteres=S"
        << "TxtSeparador";
    // Without seconds the first box offers no "Segundo", so the order "SH" cannot be shown and the
    // boxes open empty.
    QTest::newRow("time with a letter not offered")
        << "Hora" << "N|SH|N||N"
        << "ChkSegundos=N; CmbOrdem1=; CmbOrdem2= (off); cmbOrdem3= (off); ChkSeparador=N; TxtSeparador= (off); "
           "ChkCaracteres=N"
        << "";
    QTest::newRow("decimal separated")
        << "Decimal(15,2)" << "S|,||N"
        << "ChkSeparador=S; TxtSeparador=,; txtQtdDecimais= (off); ChkCaracteres=N" << "TxtSeparador";
    QTest::newRow("decimal implied")
        << "Decimal(15,2)" << "N||2|S"
        << "ChkSeparador=N; TxtSeparador= (off); txtQtdDecimais=2; ChkCaracteres=S" << "txtQtdDecimais";
    // "12" is refused by the one-digit decimals field, and the missing fourth part leaves the
    // remove box unchecked.
    QTest::newRow("decimal garbage")
        << "Decimal(15,2)" << "N||12"
        << "ChkSeparador=N; TxtSeparador= (off); txtQtdDecimais=; ChkCaracteres=N" << "txtQtdDecimais";
  }
  void openingShowsTheStoredFormat() {
    QFETCH(QString, tipo);
    QFETCH(QString, formato);
    QFETCH(QString, controles);
    QFETCH(QString, foco);
    const auto dialogo = Abre(tipo, formato);
    QCOMPARE(Controles(*dialogo), controles);
    if (!foco.isEmpty()) {
      QVERIFY(dialogo->focusWidget() != nullptr);
      QCOMPARE(dialogo->focusWidget()->objectName(), foco);
    }
    // Opening never raises a notice, even for the broken texts above.
    QVERIFY(mensagens_->mensagens.isEmpty());
    // Nothing saved yet: the row keeps its text.
    QCOMPARE(dialogo->Formato(), formato);
  }

  // The user's steps and the FORMATO "&Salvar" then writes.
  void savingWritesTheChoices_data() {
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("formato");
    QTest::addColumn<QStringList>("passos");
    QTest::addColumn<QString>("salvo");
    QTest::newRow("text checked") << "Texto(1)" << "" << QStringList{"ChkCaracteres=S"} << "S";
    // Unchecking the only box of the text dialog saves an empty text rather than "N".
    QTest::newRow("text unchecked clears") << "Texto(1)" << "S" << QStringList{"ChkCaracteres=N"} << "";
    QTest::newRow("text kept") << "Texto(1)" << "S" << QStringList{} << "S";
    QTest::newRow("date separated")
        << "Data" << ""
        << QStringList{"CmbOrdem1=Dia", QString::fromUtf8("CmbOrdem2=Mês"), "ChkSeparador=S", "TxtSeparador</"}
        << "DMA|S|/||N";
    QTest::newRow("date fixed, remove")
        << "Data" << ""
        << QStringList{"CmbOrdem1=Ano", "CmbOrdem2=Dia", "txtQtdAno=2", "ChkCaracteres=S"} << "ADM|N||2|S";
    QTest::newRow("date reopened unchanged") << "Data" << "MDA|N||4|N" << QStringList{} << "MDA|N||4|N";
    // A separator typed in lower case is saved upper-cased.
    QTest::newRow("date separator typed lower case")
        << "Data" << "DMA|N||4|N" << QStringList{"ChkSeparador=S", "TxtSeparador<x"} << "DMA|S|X||N";
    // Turning the separator off drops the old "-" from the saved text, and the year digits come
    // back.
    QTest::newRow("date: separator then back to year digits")
        << "Data" << "DMA|S|-||N" << QStringList{"ChkSeparador=N", "txtQtdAno=4"} << "DMA|N||4|N";
    QTest::newRow("time without seconds, minute first")
        << "Hora" << "" << QStringList{"CmbOrdem1=Minuto"} << "N|MH|N||N";
    QTest::newRow("time with seconds and separator")
        << "Hora" << ""
        << QStringList{"ChkSegundos=S", "CmbOrdem1=Hora", "CmbOrdem2=Minuto", "ChkSeparador=S", "TxtSeparador<:"}
        << "S|HMS|S|:|N";
    // Dropping seconds takes "S" out of the order, "HSM" becoming "HM", and keeps the separator
    // and remove flag.
    QTest::newRow("time seconds dropped")
        << "Hora" << "S|HSM|S|.|S" << QStringList{"ChkSegundos=N"} << "N|HM|S|.|S";
    // "S" was the first part, so the first box loses its choice and the user picks "Minuto"; the
    // hour then fills the second part.
    QTest::newRow("time seconds dropped, first part with them")
        << "Hora" << "S|SHM|N||N" << QStringList{"ChkSegundos=N", "CmbOrdem1=Minuto"} << "N|MH|N||N";
    QTest::newRow("decimal separated")
        << "Decimal(15,2)" << "" << QStringList{"ChkSeparador=S", "TxtSeparador<,"} << "S|,||N";
    QTest::newRow("decimal implied")
        << "Decimal(15,2)" << "" << QStringList{"txtQtdDecimais<2"} << "N||2|N";
    QTest::newRow("decimal separator to implied, remove")
        << "Decimal(15,2)" << "S|.||N" << QStringList{"ChkSeparador=N", "txtQtdDecimais<0", "ChkCaracteres=S"}
        << "N||0|S";
  }
  void savingWritesTheChoices() {
    QFETCH(QString, tipo);
    QFETCH(QString, formato);
    QFETCH(QStringList, passos);
    QFETCH(QString, salvo);
    const auto dialogo = Abre(tipo, formato);
    for (const QString& passo : passos) QVERIFY2(Faz(*dialogo, passo), qPrintable(passo));
    Botao(*dialogo, "BtnSalvar")->click();
    QVERIFY(mensagens_->mensagens.isEmpty());
    QCOMPARE(dialogo->result(), int(QDialog::Accepted));
    QVERIFY(!dialogo->isVisible());
    QCOMPARE(dialogo->Formato(), salvo);
    // QCOMPARE treats a null and an empty QString as equal, so this line only checks that the
    // saved text is empty exactly when the expected one is.
    QCOMPARE(dialogo->Formato().isNull() || dialogo->Formato().isEmpty(), salvo.isEmpty());
  }

  // The first failing check shows its notice, focuses its control and keeps
  // the dialog open; nothing is saved.
  void checksBeforeSaving_data() {
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("formato");
    QTest::addColumn<QStringList>("passos");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<QString>("foco");
    // The checks run in form order: first the order boxes, then the separator, then year digits or
    // decimals. Only the first failure is reported, so here the separator is valid but the missing
    // order wins.
    QTest::newRow("date: first order") << "Data" << "" << QStringList{"ChkSeparador=S", "TxtSeparador</"}
                                       << kSelecioneItem << "CmbOrdem1";
    QTest::newRow("date: second order") << "Data" << "" << QStringList{"CmbOrdem1=Dia"} << kSelecioneItem
                                        << "CmbOrdem2";
    // Choosing "Ano" first, which was the stored third part, empties the second box, and the check
    // then fails there.
    QTest::newRow("date: second order emptied by the first")
        << "Data" << "DMA|S|/||N" << QStringList{"CmbOrdem1=Ano"} << kSelecioneItem << "CmbOrdem2";
    QTest::newRow("date: separator") << "Data" << "DMA|N||4|N" << QStringList{"ChkSeparador=S"}
                                     << kDigiteSeparador << "TxtSeparador";
    // A separator that is only a blank counts as none.
    QTest::newRow("date: blank separator") << "Data" << "DMA|N||4|N"
                                           << QStringList{"ChkSeparador=S", "TxtSeparador< "} << kDigiteSeparador
                                           << "TxtSeparador";
    QTest::newRow("date: year digits") << "Data" << "DMA|S|/||N" << QStringList{"ChkSeparador=N"}
                                       << kSelecioneQuantidade << "txtQtdAno";
    QTest::newRow("time: first order") << "Hora" << "" << QStringList{} << kSelecioneItem << "CmbOrdem1";
    QTest::newRow("time: second order with seconds")
        << "Hora" << "" << QStringList{"ChkSegundos=S", "CmbOrdem1=Segundo"} << kSelecioneItem << "CmbOrdem2";
    QTest::newRow("time: separator") << "Hora" << "N|HM|N||N" << QStringList{"ChkSeparador=S"}
                                     << kDigiteSeparador << "TxtSeparador";
    QTest::newRow("decimal: separator") << "Decimal(15,2)" << "" << QStringList{"ChkSeparador=S"}
                                        << kDigiteSeparador << "TxtSeparador";
    QTest::newRow("decimal: decimals") << "Decimal(15,2)" << "" << QStringList{} << kDigiteQuantidade
                                       << "txtQtdDecimais";
    // Turning the separator on and off again empties the decimals field that the stored text had
    // filled.
    QTest::newRow("decimal: decimals emptied by the separator box")
        << "Decimal(15,2)" << "N||2|N" << QStringList{"ChkSeparador=S", "ChkSeparador=N"} << kDigiteQuantidade
        << "txtQtdDecimais";
  }
  void checksBeforeSaving() {
    QFETCH(QString, tipo);
    QFETCH(QString, formato);
    QFETCH(QStringList, passos);
    QFETCH(QString, mensagem);
    QFETCH(QString, foco);
    const auto dialogo = Abre(tipo, formato);
    for (const QString& passo : passos) QVERIFY2(Faz(*dialogo, passo), qPrintable(passo));
    // Focus is moved to the button first, so the focus check proves the dialog moved it to the
    // failing control and did not leave it where the last step put it.
    Botao(*dialogo, "BtnSalvar")->setFocus();
    Botao(*dialogo, "BtnSalvar")->click();
    QCOMPARE(mensagens_->mensagens.size(), 1);
    QCOMPARE(mensagens_->mensagens.front().texto, mensagem);
    QCOMPARE(mensagens_->mensagens.front().tipo, kMsgAviso);
    QVERIFY(dialogo->focusWidget() != nullptr);
    QCOMPARE(dialogo->focusWidget()->objectName(), foco);
    QVERIFY(dialogo->isVisible());
    // The dialog stays open without being accepted, and Formato still returns the text it opened
    // with.
    QVERIFY(dialogo->result() != QDialog::Accepted);
    QCOMPARE(dialogo->Formato(), formato);
  }

  void dateOrderBoxes() {
    const auto dialogo = Abre(QStringLiteral("Data"), QString());
    auto* ordem1 = dialogo->findChild<QComboBox*>(QStringLiteral("CmbOrdem1"));
    auto* ordem2 = dialogo->findChild<QComboBox*>(QStringLiteral("CmbOrdem2"));
    // The third part is a line edit that the dialog fills with the part the two boxes leave over;
    // the user never chooses it.
    auto* ordem3 = dialogo->findChild<QLineEdit*>(QStringLiteral("cmbOrdem3"));
    const QString mes = QString::fromUtf8("Mês");
    QCOMPARE(Itens(ordem1), (QStringList{"Dia", mes, "Ano"}));
    // Nothing is chosen at first (index -1), and the second box stays disabled until the first has
    // a choice.
    QCOMPARE(ordem1->currentIndex(), -1);
    QVERIFY(!ordem2->isEnabled());
    QVERIFY(Faz(*dialogo, QStringLiteral("CmbOrdem1=Dia")));
    QVERIFY(ordem2->isEnabled());
    QCOMPARE(Itens(ordem2), (QStringList{mes, "Ano"}));
    QCOMPARE(ordem2->currentIndex(), -1);
    QVERIFY(Faz(*dialogo, "CmbOrdem2=" + mes));
    QCOMPARE(ordem3->text(), QStringLiteral("Ano"));
    // Another first part: the second box offers the two others, nothing chosen.
    QVERIFY(Faz(*dialogo, QStringLiteral("CmbOrdem1=Ano")));
    QCOMPARE(Itens(ordem2), (QStringList{"Dia", mes}));
    QCOMPARE(ordem2->currentIndex(), -1);
    QCOMPARE(ordem3->text(), QString());
    QVERIFY(Faz(*dialogo, "CmbOrdem2=" + mes));
    QCOMPARE(ordem3->text(), QStringLiteral("Dia"));
    QVERIFY(Faz(*dialogo, QStringLiteral("txtQtdAno=4")));
    Botao(*dialogo, "BtnSalvar")->click();
    // The saved order reads the three parts in sequence: Ano, Mês and Dia give "AMD".
    QCOMPARE(dialogo->Formato(), QStringLiteral("AMD|N||4|N"));
  }

  void timeOrderBoxes() {
    const auto dialogo = Abre(QStringLiteral("Hora"), QString());
    auto* ordem1 = dialogo->findChild<QComboBox*>(QStringLiteral("CmbOrdem1"));
    auto* ordem2 = dialogo->findChild<QComboBox*>(QStringLiteral("CmbOrdem2"));
    auto* ordem3 = dialogo->findChild<QLineEdit*>(QStringLiteral("cmbOrdem3"));
    // Without seconds only two parts are offered.
    QCOMPARE(Itens(ordem1), (QStringList{"Hora", "Minuto"}));
    // Without seconds the part left is chosen in the disabled second box.
    QVERIFY(Faz(*dialogo, QStringLiteral("CmbOrdem1=Minuto")));
    QCOMPARE(Itens(ordem2), QStringList{"Hora"});
    QCOMPARE(ordem2->currentText(), QStringLiteral("Hora"));
    QVERIFY(!ordem2->isEnabled());
    QCOMPARE(ordem3->text(), QString());
    // Seconds: the first keeps its choice, the second opens.
    QVERIFY(Faz(*dialogo, QStringLiteral("ChkSegundos=S")));
    QCOMPARE(Itens(ordem1), (QStringList{"Hora", "Minuto", "Segundo"}));
    QCOMPARE(ordem1->currentText(), QStringLiteral("Minuto"));
    QVERIFY(ordem2->isEnabled());
    QCOMPARE(Itens(ordem2), (QStringList{"Hora", "Segundo"}));
    QCOMPARE(ordem2->currentText(), QStringLiteral("Hora"));
    QCOMPARE(ordem3->text(), QStringLiteral("Segundo"));
    // "Hora", "Segundo", then no seconds: "Hora", "Minuto" (disabled), no third.
    QVERIFY(Faz(*dialogo, QStringLiteral("CmbOrdem1=Hora")));
    // A new first part clears the second box even while seconds are on.
    QCOMPARE(ordem2->currentIndex(), -1);
    QVERIFY(Faz(*dialogo, QStringLiteral("CmbOrdem2=Segundo")));
    QCOMPARE(ordem3->text(), QStringLiteral("Minuto"));
    QVERIFY(Faz(*dialogo, QStringLiteral("ChkSegundos=N")));
    QCOMPARE(ordem1->currentText(), QStringLiteral("Hora"));
    QCOMPARE(Itens(ordem2), QStringList{"Minuto"});
    // With seconds gone the second box again holds only the part left over, already chosen and
    // disabled, and the third stays empty.
    QCOMPARE(ordem2->currentText(), QStringLiteral("Minuto"));
    QVERIFY(!ordem2->isEnabled());
    QCOMPARE(ordem3->text(), QString());
    Botao(*dialogo, "BtnSalvar")->click();
    QCOMPARE(dialogo->Formato(), QStringLiteral("N|HM|N||N"));
  }

  // The check boxes move the focus to the field they open.
  void separatorBoxesMoveTheFocus_data() {
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("formato");
    // The focus column names where focus lands after checking ChkSeparador.
    QTest::addColumn<QString>("marcado");     // focus after checking
    QTest::addColumn<QString>("desmarcado");  // after unchecking; empty: unchanged
    QTest::newRow("date") << "Data" << "DMA|N||4|N" << "TxtSeparador" << "txtQtdAno";
    QTest::newRow("time") << "Hora" << "N|HM|N||N" << "TxtSeparador" << "";
    QTest::newRow("decimal") << "Decimal(15,2)" << "N||2|N" << "TxtSeparador" << "txtQtdDecimais";
  }
  void separatorBoxesMoveTheFocus() {
    QFETCH(QString, tipo);
    QFETCH(QString, formato);
    QFETCH(QString, marcado);
    QFETCH(QString, desmarcado);
    const auto dialogo = Abre(tipo, formato);
    auto* caixa = dialogo->findChild<QCheckBox*>(QStringLiteral("ChkSeparador"));
    // Focus is put on the box before each click, so any later focus change is the dialog's doing.
    caixa->setFocus();
    caixa->click();
    QCOMPARE(dialogo->focusWidget()->objectName(), marcado);
    caixa->setFocus();
    caixa->click();
    // The time dialog has no field that opens when the separator is off, so focus stays on the
    // box.
    QCOMPARE(dialogo->focusWidget()->objectName(), desmarcado.isEmpty() ? caixa->objectName() : desmarcado);
  }

  // What typing key by key, and pasting the same text into the emptied
  // field, leave in the one-character fields.
  void oneCharacterFields_data() {
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("entrada");
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QString>("colado");
    // Each row gives what typing key by key leaves and what pasting the same text into the emptied
    // field leaves.
    const QString cedilha = QString::fromUtf8("\u00E7");
    const QString euro = QString::fromUtf8("\u20AC");
    QTest::newRow("separator upper case") << "Data" << "TxtSeparador" << "x" << "X" << "X";
    QTest::newRow("separator accented") << "Hora" << "TxtSeparador" << cedilha << cedilha.toUpper() << cedilha.toUpper();
    QTest::newRow("separator one character") << "Decimal(15,2)" << "TxtSeparador" << "/-" << "/" << "/";
    // Digits, the bar "|" and the double quote are refused as separators; the bar is the character
    // that splits the stored text.
    QTest::newRow("separator digit") << "Data" << "TxtSeparador" << "7" << "" << "";
    QTest::newRow("separator bar") << "Data" << "TxtSeparador" << "|" << "" << "";
    QTest::newRow("separator quote") << "Hora" << "TxtSeparador" << "\"" << "" << "";
    // A paste is cut to one character first, and then refused whole.
    QTest::newRow("separator digit then letter") << "Data" << "TxtSeparador" << "1a" << "A" << "";
    QTest::newRow("separator letter then digit") << "Data" << "TxtSeparador" << "a1" << "A" << "A";
    QTest::newRow("separator outside the code page")
        << "Decimal(15,2)" << "TxtSeparador" << QStringLiteral("\u015B") << "" << "";
    // The euro sign passes, while the row above refuses a letter that its row name places outside
    // the code page.
    QTest::newRow("separator euro sign") << "Data" << "TxtSeparador" << euro << euro << euro;
    QTest::newRow("decimals digit") << "Decimal(15,2)" << "txtQtdDecimais" << "7" << "7" << "7";
    QTest::newRow("decimals letter") << "Decimal(15,2)" << "txtQtdDecimais" << "a" << "" << "";
    QTest::newRow("decimals sign") << "Decimal(15,2)" << "txtQtdDecimais" << "-" << "" << "";
    QTest::newRow("decimals one digit") << "Decimal(15,2)" << "txtQtdDecimais" << "12" << "1" << "1";
    // Only ASCII digits are accepted for decimals; the Arabic-Indic digit is refused.
    QTest::newRow("decimals other digits") << "Decimal(15,2)" << "txtQtdDecimais" << QStringLiteral("\u0663") << ""
                                           << "";
  }
  void oneCharacterFields() {
    QFETCH(QString, tipo);
    QFETCH(QString, campo);
    QFETCH(QString, entrada);
    QFETCH(QString, digitado);
    QFETCH(QString, colado);
    const auto dialogo = Abre(tipo, QString());
    auto* separador = dialogo->findChild<QCheckBox*>(QStringLiteral("ChkSeparador"));
    const bool abreSeparador = campo == QLatin1String("TxtSeparador");
    // An empty stored text opens with the separator unchecked. The box is clicked only when the
    // field under test needs the other state: TxtSeparador opens with the box checked,
    // txtQtdDecimais with it unchecked.
    if (separador->isChecked() != abreSeparador) separador->click();
    auto* linha = dialogo->findChild<QLineEdit*>(campo);
    QVERIFY(linha->isEnabled());
    linha->setFocus();
    Digita(linha, entrada);
    QCOMPARE(linha->text(), digitado);
    linha->clear();
    QApplication::clipboard()->setText(entrada);
    // The paste goes through the system clipboard, so it meets the field's rules for pasted text
    // rather than typed keys.
    linha->paste();
    QCOMPARE(linha->text(), colado);
    // Backspace takes the character out again.
    if (!colado.isEmpty()) {
      // The cursor is moved to the end without selecting, so the Backspace deletes the single
      // character.
      linha->end(false);
      QTest::keyClick(linha, Qt::Key_Backspace);
      QCOMPARE(linha->text(), QString());
    }
  }

  // Tab goes through the enabled controls in the order of the form, then the buttons.
  void tabOrderFollowsTheForm_data() {
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("formato");
    QTest::addColumn<QStringList>("ordem");
    QTest::newRow("text") << "Texto(1)" << "" << QStringList{"ChkCaracteres", "BtnSalvar", "BtnCancelar"};
    QTest::newRow("date") << "Data" << "DMA|S|/||N"
                          << QStringList{"CmbOrdem1",     "CmbOrdem2", "ChkSeparador", "TxtSeparador",
                                         "ChkCaracteres", "BtnSalvar", "BtnCancelar"};
    QTest::newRow("date without separator")
        << "Data" << "DMA|N||4|N"
        << QStringList{"CmbOrdem1", "CmbOrdem2", "ChkSeparador", "txtQtdAno", "ChkCaracteres", "BtnSalvar",
                       "BtnCancelar"};
    QTest::newRow("time") << "Hora" << "S|HMS|S|:|N"
                          << QStringList{"ChkSegundos",   "CmbOrdem1", "CmbOrdem2",  "ChkSeparador", "TxtSeparador",
                                         "ChkCaracteres", "BtnSalvar", "BtnCancelar"};
    QTest::newRow("decimal") << "Decimal(15,2)" << "N||2|N"
                             << QStringList{"ChkSeparador", "txtQtdDecimais", "ChkCaracteres", "BtnSalvar",
                                            "BtnCancelar"};
  }
  void tabOrderFollowsTheForm() {
    QFETCH(QString, tipo);
    QFETCH(QString, formato);
    QFETCH(QStringList, ordem);
    const auto dialogo = Abre(tipo, formato);
    QStringList percorrida;
    // The walk starts at the first expected widget and follows the focus chain, keeping only
    // enabled, visible widgets that accept Tab. This skips disabled fields, cmbOrdem3 and the
    // labels.
    QWidget* inicio = dialogo->findChild<QWidget*>(ordem.front());
    QWidget* atual = inicio;
    do {
      if (atual->isEnabled() && atual->isVisible() && (atual->focusPolicy() & Qt::TabFocus)) {
        percorrida << atual->objectName();
      }
      atual = atual->nextInFocusChain();
    } while (atual != inicio && percorrida.size() <= ordem.size());
    QCOMPARE(percorrida, ordem);
  }

  // Only the buttons end the dialog; Esc presses "Ca&ncelar", which writes nothing.
  void closesOnlyThroughItsButtons_data() {
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("formato");
    QTest::newRow("text") << "Texto(1)" << "S";
    QTest::newRow("date") << "Data" << "DMA|S|/||N";
    QTest::newRow("time") << "Hora" << "N|HM|N||N";
    QTest::newRow("decimal") << "Decimal(15,2)" << "N||2|N";
  }
  void closesOnlyThroughItsButtons() {
    QFETCH(QString, tipo);
    QFETCH(QString, formato);
    const auto dialogo = Abre(tipo, formato);
    // close() returns false because the dialog refuses the close event, and reject() called
    // directly does not hide it either.
    QVERIFY(!dialogo->close());
    QVERIFY(dialogo->isVisible());
    dialogo->reject();
    QVERIFY(dialogo->isVisible());
    // A change, then Esc: nothing of it is written.
    dialogo->findChild<QCheckBox*>(QStringLiteral("ChkCaracteres"))->click();
    bool cancelado = false;
    connect(Botao(*dialogo, "BtnCancelar"), &QPushButton::clicked, this, [&] { cancelado = true; });
    // The flag set from BtnCancelar's clicked signal proves Esc goes through that button rather
    // than some other route to rejection.
    QTest::keyClick(dialogo.get(), Qt::Key_Escape);
    QVERIFY(cancelado);
    QVERIFY(!dialogo->isVisible());
    QCOMPARE(dialogo->result(), int(QDialog::Rejected));
    // The change to ChkCaracteres is lost, and Formato returns the opening text.
    QCOMPARE(dialogo->Formato(), formato);
    QVERIFY(mensagens_->mensagens.isEmpty());
  }

  // A runner that fills and presses a dialog without showing it finds the
  // stored format already in the controls.
  void readyBeforeItIsShown() {
    // Built directly and never shown, the dialog already has the stored format in its controls and
    // CmbOrdem1 as its focus widget.
    TFrmFormatoData dialogo(QStringLiteral("DMA|S|/|4|N"));
    QCOMPARE(Controles(dialogo),
             QString::fromUtf8("CmbOrdem1=Dia; CmbOrdem2=Mês; cmbOrdem3=Ano (off); ChkSeparador=S; TxtSeparador=/; "
                               "txtQtdAno= (off); ChkCaracteres=N"));
    QCOMPARE(dialogo.focusWidget()->objectName(), QStringLiteral("CmbOrdem1"));
    QVERIFY(Faz(dialogo, QStringLiteral("ChkCaracteres=S")));
    Botao(dialogo, "BtnSalvar")->click();
    QCOMPARE(dialogo.result(), int(QDialog::Accepted));
    // The 4 was dropped at opening because a separator is set, and only the remove flag changed.
    QCOMPARE(dialogo.Formato(), QStringLiteral("DMA|S|/||S"));
  }

  // Enter presses "&Salvar" when the focused control does not use it.
  void enterSaves() {
    const auto dialogo = Abre(QStringLiteral("Decimal(15,2)"), QStringLiteral("N||2|N"));
    auto* caixa = dialogo->findChild<QCheckBox*>(QStringLiteral("ChkCaracteres"));
    caixa->setFocus();
    // Return on the check box falls to the default button, and the unchanged controls save the
    // same text back.
    QTest::keyClick(caixa, Qt::Key_Return);
    QCOMPARE(dialogo->result(), int(QDialog::Accepted));
    QCOMPARE(dialogo->Formato(), QStringLiteral("N||2|N"));
  }

 private:
  // Holds the recorder created in init; the tests read raised notices from it.
  std::unique_ptr<ApresentadorGravador> mensagens_;
};

}  // namespace trelmo::gui

// QTEST_MAIN builds the application and runs each private slot, using the _data slots for rows.
QTEST_MAIN(trelmo::gui::TestFrmFormato)
#include "tst_FrmFormato.moc"
