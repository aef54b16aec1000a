// The parametrization grid in the main window: its columns per kind, the
// lists and the refused keys, the "Editar" buttons, the remark line, unsaved
// edits, and a mapping built, saved and read back through the grid.

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "gui/parametrization/GradeParametrizacao.h"
#include "gui/parametrization/ModeloParametrizacao.h"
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

// These are row numbers of catalogue fields in the grid, passed as the model's row; row 7
// (mvtmp_origem) is used inline further down.
constexpr int kCodCliente = 0;  // mvtmp_codcliente, Inteiro
constexpr int kNumero = 2;      // mvtmp_numero, Inteiro, FORMATO from a list
constexpr int kRamo = 3;        // mvtmp_ramo, Texto(2), PADRAO from a list
constexpr int kEmissao = 5;     // mvtmp_data_emissao, Data
constexpr int kValor = 8;       // mvtmp_valor_merc, Decimal(15,2)
constexpr int kPlaca = 10;      // mvtmp_placa, Texto(7), PADRAO typed

// Every column lookup goes through Secao, so the tests do not depend on where a Coluna sits among
// the model's sections.
int S(Coluna coluna) { return ModeloParametrizacao::Secao(coluna); }

QStringList TitulosVisiveis(const QTableView& grade) {
  QStringList titulos;
  // The header is walked in visual order, with logicalIndex translating it back, so titles come
  // out as displayed; hidden sections are skipped.
  for (int visual = 0; visual < grade.horizontalHeader()->count(); ++visual) {
    const int secao = grade.horizontalHeader()->logicalIndex(visual);
    if (!grade.isColumnHidden(secao)) titulos << grade.model()->headerData(secao, Qt::Horizontal).toString();
  }
  return titulos;
}


}  // namespace

class TestGradeParametrizacao : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    pasta_ = std::make_unique<PastaPrograma>();
    mensagens_ = std::make_unique<ApresentadorGravador>();
    dialogos_ = std::make_unique<ExecutorRoteirizado>();
    janela_ = std::make_unique<TFrmConversor>();
    // FormCreate runs before show. The window must become active because the keyboard tests need
    // focus in it. Kind 0 is chosen before the grid is fetched, and messages raised during
    // start-up are cleared so each test counts only its own.
    janela_->FormCreate();
    janela_->resize(1024, 768);
    janela_->show();
    QVERIFY(QTest::qWaitForWindowActive(janela_.get()));
    EscolheTipo(*janela_, 0);
    grade_ = Controle<GradeParametrizacao>(*janela_, "GrdTemp");
    mensagens_->mensagens.clear();
  }
  void cleanup() {
    // Teardown runs in reverse order of creation, with the window destroyed before the executor
    // and recorder it was created after.
    mensagens_->Responde({kRespostaNao});  // drop what a test left unsaved
    janela_.reset();
    dialogos_.reset();
    mensagens_.reset();
    pasta_.reset();
  }

  void theColumnsFollowTheKind_data() {
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QStringList>("titulos");
    const QString p = QString::fromUtf8("Padrão"), c = QString::fromUtf8("Condição"),
                  o = QString::fromUtf8("Observações");
    // Registro appears only for Header/Detalhe and Posição Inicial only for Planilha Excel; Texto
    // com separador has no Tamanho.
    QTest::newRow("Simples") << 0
                             << QStringList{"Campo", "Tipo", "Coluna", "Tamanho", p, "Formato", c, "Default", o};
    QTest::newRow("Header/Detalhe")
        << 1 << QStringList{"Campo", "Tipo", "Registro", "Coluna", "Tamanho", p, "Formato", c, "Default", o};
    QTest::newRow("Planilha Excel") << 2
                                    << QStringList{"Campo", "Tipo", "Coluna", QString::fromUtf8("Posição Inicial"),
                                                   "Tamanho", p, "Formato", c, "Default", o};
    QTest::newRow("Texto com separador")
        << 3 << QStringList{"Campo", "Tipo", "Coluna", p, "Formato", c, "Default", o};
  }
  void theColumnsFollowTheKind() {
    QFETCH(int, tipo);
    QFETCH(QStringList, titulos);
    EscolheTipo(*janela_, tipo);
    QCOMPARE(TitulosVisiveis(*grade_), titulos);
    // Every kind shows the same 51 fields, from "CNPJ do Segurado" at row 0 to "Cod. País
    // Destinatario" at row 50, with fixed widths for description and remarks.
    QCOMPARE(grade_->model()->rowCount(), 51);
    QCOMPARE(grade_->columnWidth(S(Coluna::Descricao)), 200);
    QCOMPARE(grade_->columnWidth(S(Coluna::Observacao)), 750);
    QCOMPARE(grade_->model()->index(0, S(Coluna::Descricao)).data().toString(), QStringLiteral("CNPJ do Segurado"));
    QCOMPARE(grade_->model()->index(50, S(Coluna::Descricao)).data().toString(),
             QString::fromUtf8("Cod. País Destinatario"));
  }

  // What a click and a typed character do in each kind of cell.
  void listCellsTakeOnlyTheirListAndTypedCellsTakeText() {
    // A letter in PADRAO of mvtmp_ramo does nothing; a click drops its list.
    const QModelIndex ramo = grade_->model()->index(kRamo, S(Coluna::Padrao));
    grade_->setFocus();
    grade_->setCurrentIndex(ramo);
    QTest::keyClick(grade_, Qt::Key_2);
    // A key in a list cell opens no editor and writes nothing; only a mouse click opens the
    // QComboBox.
    QVERIFY(grade_->indexWidget(ramo) == nullptr);  // no editor opened
    QCOMPARE(ramo.data().toString(), QString());
    QTest::mouseClick(grade_->viewport(), Qt::LeftButton, {}, grade_->visualRect(ramo).center());
    auto* lista = qobject_cast<QComboBox*>(grade_->indexWidget(ramo));
    QVERIFY(lista != nullptr);
    // The popup opens asynchronously, so the test waits for its view to show.
    QVERIFY(QTest::qWaitFor([&] { return lista->view()->isVisible(); }));
    // The empty first item lets a list cell be cleared.
    QCOMPARE(lista->itemText(0), QString());
    QCOMPARE(lista->itemText(1), QStringLiteral("21-TN"));
    QTest::keyClick(lista->view(), Qt::Key_9);  // typing in the open list picks nothing either
    // The typed 9 must not move the highlighted row away from the combo's current item.
    QCOMPARE(lista->view()->currentIndex().row(), lista->currentIndex());
    lista->setCurrentIndex(1);
    // setCurrentIndex does not emit activated; the signal is emitted by hand because the cell is
    // written only on activation.
    emit lista->activated(1);
    QCOMPARE(ramo.data().toString(), QStringLiteral("21-TN"));

    // PADRAO of mvtmp_placa is typed freely, up to 25 characters.
    const QModelIndex placa = grade_->model()->index(kPlaca, S(Coluna::Padrao));
    grade_->setCurrentIndex(placa);
    QTest::keyClick(grade_, 'A');  // the first key opens the cell's editor with it
    auto* texto = qobject_cast<QLineEdit*>(grade_->indexWidget(placa));
    QVERIFY(texto != nullptr);
    QTest::keyClicks(texto, QStringLiteral("BC1234 e mais texto longo demais"));
    // The editor caps the text at 25 characters: the first key's "A" plus 24 typed characters
    // gives "ABC1234 e mais texto long".
    QCOMPARE(texto->text().size(), 25);
    QTest::keyClick(texto, Qt::Key_Return);  // commits the cell, presses nothing else
    QTRY_COMPARE(placa.data().toString(), QStringLiteral("ABC1234 e mais texto long"));  // committed from the event loop
    // Return committed only the cell; no dialog was opened through a default button.
    QVERIFY(dialogos_->dialogos.isEmpty());
  }

  void aTypedCharacterInFormatOrConditionGoesToItsEditButton_data() {
    QTest::addColumn<int>("linha");
    QTest::addColumn<int>("coluna");
    QTest::addColumn<QString>("botao");  // empty: nothing happens
    // Decimal and date FORMATO cells and every CONDICAO cell have an edit button; an integer
    // FORMATO has none, so its row expects nothing.
    QTest::newRow("FORMATO of a decimal") << kValor << S(Coluna::Formato) << "BtnEditFormat";
    QTest::newRow("FORMATO of a date") << kEmissao << S(Coluna::Formato) << "BtnEditFormat";
    QTest::newRow("FORMATO of an integer") << kCodCliente << S(Coluna::Formato) << "";
    QTest::newRow("CONDICAO") << kCodCliente << S(Coluna::Condicao) << "BtnEditCondicao";
  }
  void aTypedCharacterInFormatOrConditionGoesToItsEditButton() {
    QFETCH(int, linha);
    QFETCH(int, coluna);
    QFETCH(QString, botao);
    const QModelIndex celula = grade_->model()->index(linha, coluna);
    grade_->setFocus();
    grade_->setCurrentIndex(celula);
    QTest::keyClick(grade_, Qt::Key_X);
    QVERIFY(grade_->indexWidget(celula) == nullptr);
    // The typed X reaches neither an editor nor the cell: it only moves focus to the button.
    QCOMPARE(celula.data().toString(), QString());
    if (botao.isEmpty()) {
      QCOMPARE(QApplication::focusWidget(), grade_);
      // For the integer row, focus stays on the grid and the format button remains hidden.
      QVERIFY(Controle(*janela_, "BtnEditFormat")->isHidden());
      return;
    }
    auto* editar = Controle<QPushButton>(*janela_, botao.toLatin1().constData());
    QVERIFY(editar->isVisible());
    QCOMPARE(QApplication::focusWidget(), editar);
    // Over the right end of the focused cell, 41 pixels wide, as tall as the cell.
    const QRect rect = grade_->visualRect(celula);
    // The 41-wide button starts 26 pixels left of the cell's right end, so it overhangs by 15, but
    // it is clamped inside the viewport. For example, a cell with right() 599 in a 600-wide
    // viewport gives min(574, 559) = 559.
    QCOMPARE(editar->geometry(),
             QRect(std::min(rect.right() + 1 - 26, grade_->viewport()->width() - 41), rect.top(), 41, rect.height()));
    QTest::keyClick(editar, Qt::Key_Return);  // Enter presses the focused button: its editor opens
    // The executor records each dialog it runs, so exactly one means the button's editor opened
    // once.
    QCOMPARE(dialogos_->dialogos.size(), 1);
  }

  void theEditButtonsFollowTheFocusedCell() {
    auto* formato = Controle<QPushButton>(*janela_, "BtnEditFormat");
    grade_->setCurrentIndex(grade_->model()->index(kValor, S(Coluna::Formato)));
    QVERIFY(formato->isVisible());
    grade_->setCurrentIndex(grade_->model()->index(kValor, S(Coluna::Padrao)));
    QVERIFY(formato->isHidden());
    grade_->setCurrentIndex(grade_->model()->index(kValor, S(Coluna::Formato)));
    // After the column is widened the button's x is recomputed from the new cell rectangle.
    grade_->setColumnWidth(S(Coluna::Formato), 300);
    const QRect rect = grade_->visualRect(grade_->currentIndex());
    QCOMPARE(formato->x(), std::min(rect.right() + 1 - 26, grade_->viewport()->width() - 41));
    grade_->scrollToBottom();
    QVERIFY(formato->isHidden());  // its cell scrolled out of sight
    // mvtmp_numero has a list in FORMATO, not the button.
    grade_->scrollToTop();
    grade_->setCurrentIndex(grade_->model()->index(kNumero, S(Coluna::Formato)));
    QVERIFY(formato->isHidden());
    // mvtmp_numero's FORMATO already reads "6-Digitos" before any edit, and it has a list instead
    // of the button.
    QCOMPARE(grade_->model()->index(kNumero, S(Coluna::Formato)).data().toString(), QStringLiteral("6-Digitos"));
  }

  void integerCellsAndRefusedValues_data() {
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QString>("guardado");
    QTest::addColumn<bool>("recusado");
    // The columns are the typed text, the stored value and whether an error message is expected.
    // "0" is stored as empty, letters are dropped by the editor, and an 11-digit number is refused
    // with the earlier "7" left in place.
    QTest::newRow("a number") << "12" << "12" << false;
    QTest::newRow("0 is stored as empty") << "0" << "" << false;
    QTest::newRow("letters are not typed") << "1a2" << "12" << false;
    QTest::newRow("beyond 32 bits is refused, the value kept") << "99999999999" << "7" << true;
  }
  void integerCellsAndRefusedValues() {
    QFETCH(QString, digitado);
    QFETCH(QString, guardado);
    QFETCH(bool, recusado);
    auto* modelo = qobject_cast<ModeloParametrizacao*>(grade_->model());
    // Seeding "7" gives the refused row an old value to keep; Grava must report success.
    QVERIFY(modelo->Grava(kPlaca, Coluna::Coluna, QStringLiteral("7")));
    const QModelIndex coluna = grade_->model()->index(kPlaca, S(Coluna::Coluna));
    grade_->setFocus();
    grade_->setCurrentIndex(coluna);
    QTest::keyClick(grade_, Qt::Key_F2);
    auto* editor = qobject_cast<QLineEdit*>(grade_->indexWidget(coluna));
    QVERIFY(editor != nullptr);
    // F2 opens the editor holding "7"; selecting all makes the typed text replace it, and Tab
    // commits.
    editor->selectAll();
    QTest::keyClicks(editor, digitado);
    QTest::keyClick(editor, Qt::Key_Tab);
    QCOMPARE(coluna.data().toString(), guardado);
    QCOMPARE(mensagens_->mensagens.size(), recusado ? 1 : 0);
    // Only a refused value records a message, and it must be of the error kind.
    if (recusado) QCOMPARE(mensagens_->mensagens[0].tipo, kMsgErro);
  }

  void noRowIsEverAddedOrDeleted() {
    const QString ramoAntes = QStringLiteral("21-TN");
    auto* modelo = qobject_cast<ModeloParametrizacao*>(grade_->model());
    modelo->Grava(kRamo, Coluna::Padrao, ramoAntes);
    grade_->setFocus();
    grade_->setCurrentIndex(grade_->model()->index(50, S(Coluna::Padrao)));
    // Down from the last row (50), Insert and Ctrl+Delete are each tried; none may add or remove a
    // row.
    QTest::keyClick(grade_, Qt::Key_Down);
    QTest::keyClick(grade_, Qt::Key_Insert);
    QTest::keyClick(grade_, Qt::Key_Delete, Qt::ControlModifier);
    grade_->setCurrentIndex(grade_->model()->index(kRamo, S(Coluna::Padrao)));
    // Delete in a list cell must not clear its value either.
    QTest::keyClick(grade_, Qt::Key_Delete);
    QCOMPARE(grade_->model()->rowCount(), 51);
    QCOMPARE(grade_->model()->index(kRamo, S(Coluna::Padrao)).data().toString(), ramoAntes);
  }

  void theMandatoryRowsKeepTheirColourWhenSelected() {
    grade_->setFocus();
    const QModelIndex obrigatoria = grade_->model()->index(0, S(Coluna::Tipo));
    const QModelIndex opcional = grade_->model()->index(20, S(Coluna::Tipo));
    grade_->setCurrentIndex(obrigatoria);
    grade_->selectionModel()->select(obrigatoria, QItemSelectionModel::ClearAndSelect);
    const QImage imagem = grade_->viewport()->grab().toImage();
    const QRect rect = grade_->visualRect(obrigatoria);
    // The focused cell may get a faint tint from the style, never the selection colour.
    const QColor pintada = imagem.pixelColor(rect.right() - 3, rect.center().y());
    const QColor mandatoria(kCorMandatorio);
    QVERIFY2(std::abs(pintada.red() - mandatoria.red()) <= 8 && std::abs(pintada.green() - mandatoria.green()) <= 8 &&
                 std::abs(pintada.blue() - mandatoria.blue()) <= 8,
             qPrintable(pintada.name()));
    QCOMPARE(obrigatoria.data(Qt::BackgroundRole).value<QColor>(), QColor(kCorMandatorio));
    QVERIFY(!opcional.data(Qt::BackgroundRole).isValid());
    int mandatorias = 0;
    for (int linha = 0; linha < 51; ++linha) {
      // Only mandatory rows carry a background role, so counting valid ones over all 51 rows must
      // give 13.
      mandatorias += grade_->model()->index(linha, 0).data(Qt::BackgroundRole).isValid() ? 1 : 0;
    }
    QCOMPARE(mandatorias, 13);
  }

  // Up and Down alone leave the remark line; a change of column refreshes it.
  void theRemarkLineFollowsTheColumnMovesNotUpAndDown() {
    auto* observacao = Controle<QLineEdit>(*janela_, "edtObservacao");
    const auto obs = [&](int linha) { return grade_->model()->index(linha, S(Coluna::Observacao)).data().toString(); };
    grade_->setFocus();
    QTest::mouseClick(grade_->viewport(), Qt::LeftButton, {},
                      grade_->visualRect(grade_->model()->index(kRamo, S(Coluna::Tipo))).center());
    QCOMPARE(observacao->text(), obs(kRamo));
    QTest::keyClick(grade_, Qt::Key_Down);
    QTest::keyClick(grade_, Qt::Key_Down);
    QCOMPARE(observacao->text(), obs(kRamo));
    QTest::keyClick(grade_, Qt::Key_Right);
    // The column change refreshes the line for the current row, two below kRamo.
    QCOMPARE(observacao->text(), obs(kRamo + 2));
    // The two remarks differ, so the earlier unchanged text really shows Up/Down did not refresh
    // it.
    QVERIFY(obs(kRamo) != obs(kRamo + 2));
  }

  // Enter and Esc in a cell editor stay in the cell: Esc cancels the edit and
  // the program stays open.
  void enterAndEscInACellEditorStayInTheCell() {
    const QModelIndex placa = grade_->model()->index(kPlaca, S(Coluna::Padrao));
    grade_->setFocus();
    grade_->setCurrentIndex(placa);
    QTest::keyClick(grade_, 'X');
    auto* editor = qobject_cast<QLineEdit*>(grade_->indexWidget(placa));
    QVERIFY(editor != nullptr);
    QTest::keyClick(editor, Qt::Key_Escape);
    // Esc in the editor must not reach the window and close the program; the cell stays empty and
    // no dialog opens.
    QVERIFY(janela_->isVisible());
    QCOMPARE(placa.data().toString(), QString());
    QVERIFY(dialogos_->dialogos.isEmpty());
  }

  // A value still open in a cell is part of what "&Salvar Parametrização  "
  // saves, also when the button is pressed without taking the focus (by its
  // mnemonic).
  void anOpenCellIsCommittedBeforeSaving() {
    const QModelIndex placa = grade_->model()->index(kPlaca, S(Coluna::Padrao));
    grade_->setFocus();
    grade_->setCurrentIndex(placa);
    QTest::keyClick(grade_, 'A');
    QVERIFY(grade_->indexWidget(placa) != nullptr);
    // "ABC" sits uncommitted in the open editor while the save runs.
    QTest::keyClicks(grade_->indexWidget(placa), QStringLiteral("BC"));
    // The scripted save dialog types the name "Com Placa" and presses its save button.
    dialogos_->Roteiriza({[](QDialog& dialogo) {
      dialogo.findChild<QLineEdit*>(QStringLiteral("TxtNome"))->setText(QStringLiteral("Com Placa"));
      dialogo.findChild<QPushButton*>(QStringLiteral("BtnSalvar"))->click();
    }});
    // Pressed without taking the focus from the cell editor, as its mnemonic presses it.
    Controle<QPushButton>(*janela_, "CmdSalvar")->click();
    QCOMPARE(dialogos_->dialogos, QStringList{QStringLiteral("TFrmSalvar")});
    // The file is read back from the executable's folder under kind "Simples"; the editor's text
    // must be in it.
    const auto salva = CarregaTabela(ArquivoDoNome(PastaExecutavel(), "Simples", "Com Placa"));
    QCOMPARE(salva[kPlaca].padrao, std::string("ABC"));
  }

  void theColumnListStaysWhileItsFileIsLoaded() {
    EscolheTipo(*janela_, 3);
    // A catalogue saved as "Cliente" gives CmbArquivos a name to reload.
    SalvaComNome(TabelaDoCatalogo(), PastaExecutavel(), "Texto_com_separador", "Cliente");
    // Escolhe supplies the file the open dialog returns: a one-line CSV with three fields. The
    // scripted dialog sets ";" as the separator.
    dialogos_->Escolhe({EscreveArquivo(pasta_->raiz() + QStringLiteral("/d.csv"), "1;2;3\n")});
    dialogos_->Roteiriza({[](QDialog& dialogo) {
      dialogo.findChild<QLineEdit*>(QStringLiteral("TxtNome"))->setText(QStringLiteral(";"));
      dialogo.findChild<QPushButton*>(QStringLiteral("BtnOk"))->click();
    }});
    Controle<QPushButton>(*janela_, "BtnArquivo")->click();
    // Loading completes asynchronously; EsperaCarga waits for it before the list is read.
    QVERIFY(EsperaCarga(*janela_));
    auto* modelo = qobject_cast<ModeloParametrizacao*>(grade_->model());
    const QStringList esperada{"0", "1", "2", "3"};
    QCOMPARE(modelo->Lista(modelo->index(0, S(Coluna::Coluna))), esperada);
    auto* nomes = Controle<QComboBox>(*janela_, "CmbArquivos");
    nomes->setCurrentIndex(nomes->findText(QStringLiteral("Cliente")));
    // Reloading a saved table must keep the column list taken from the data file.
    emit nomes->activated(nomes->currentIndex());  // the table is reloaded
    QCOMPARE(modelo->Lista(modelo->index(0, S(Coluna::Coluna))), esperada);
    EscolheTipo(*janela_, 2);
    // Changing the kind clears that list.
    QVERIFY(modelo->Lista(modelo->index(0, S(Coluna::Coluna))).isEmpty());
  }

  // Unsaved edits are never dropped without a question.
  void unsavedEditsAreAskedAbout_data() {
    QTest::addColumn<int>("resposta");
    QTest::addColumn<int>("tipoDepois");
    QTest::addColumn<QString>("placaDepois");
    // Each row gives the answer to the "save changes?" question, then the kind and plate expected
    // afterwards; only Sim uses the scripted save dialog.
    QTest::newRow("Cancelar keeps the kind and the edit") << kRespostaCancelar << 0 << "ABC";
    QTest::newRow("N\u00E3o drops the edit") << kRespostaNao << 1 << "";
    QTest::newRow("Sim saves, then changes the kind") << kRespostaSim << 1 << "";
  }
  void unsavedEditsAreAskedAbout() {
    QFETCH(int, resposta);
    QFETCH(int, tipoDepois);
    QFETCH(QString, placaDepois);
    auto* modelo = qobject_cast<ModeloParametrizacao*>(grade_->model());
    // Grava leaves an unsaved edit, so changing the kind must ask first.
    QVERIFY(modelo->Grava(kPlaca, Coluna::Padrao, QStringLiteral("ABC")));
    mensagens_->Responde({resposta});
    dialogos_->Roteiriza({[](QDialog& dialogo) {
      dialogo.findChild<QLineEdit*>(QStringLiteral("TxtNome"))->setText(QStringLiteral("Guardada"));
      dialogo.findChild<QPushButton*>(QStringLiteral("BtnSalvar"))->click();
    }});
    EscolheTipo(*janela_, 1);
    // value(0) returns an empty entry when nothing was recorded, so a missing question fails the
    // comparison instead of reading out of range.
    QCOMPARE(mensagens_->mensagens.value(0).texto, QString::fromUtf8("Deseja salvar as alterações da parametrização?"));
    QCOMPARE(mensagens_->mensagens.value(0).conjunto, kBotoesSimNaoCancelar);
    QCOMPARE(Controle<QComboBox>(*janela_, "CmbTipoArquivo")->currentIndex(), tipoDepois);
    QCOMPARE(modelo->index(kPlaca, S(Coluna::Padrao)).data().toString(), placaDepois);
    if (resposta == kRespostaSim) {
      QCOMPARE(CarregaTabela(ArquivoDoNome(PastaExecutavel(), "Simples", "Guardada"))[kPlaca].padrao, std::string("ABC"));
    }
    // Closing asks too while an edit is unsaved.
    if (resposta == kRespostaCancelar) {
      mensagens_->Responde({kRespostaCancelar});
      // With Cancelar the close is refused; with Não the window closes and drops the edit.
      QVERIFY(!janela_->close());
      mensagens_->Responde({kRespostaNao});
      QVERIFY(janela_->close());
    }
  }

  // Saving on the way to another name proposes the name being left, and the
  // chosen name loads afterwards.
  void savingBeforeAnotherNameKeepsTheNameBeingLeft() {
    SalvaComNome(TabelaDoCatalogo(), PastaExecutavel(), "Simples", "Antigo");
    SalvaComNome(TabelaDoCatalogo(), PastaExecutavel(), "Simples", "Novo");
    EscolheTipo(*janela_, 1);
    // Switching away and back refreshes CmbArquivos so it lists both saved names.
    EscolheTipo(*janela_, 0);  // lists both names
    auto* nomes = Controle<QComboBox>(*janela_, "CmbArquivos");
    const auto escolhe = [&](const QString& nome) {
      nomes->setCurrentIndex(nomes->findText(nome));
      emit nomes->activated(nomes->currentIndex());
    };
    escolhe(QStringLiteral("Antigo"));
    auto* modelo = qobject_cast<ModeloParametrizacao*>(grade_->model());
    QVERIFY(modelo->Grava(kPlaca, Coluna::Padrao, QStringLiteral("ABC")));
    QString proposto;
    // The first Sim answers "save changes?" and the second confirms replacing the existing
    // "Antigo" file.
    mensagens_->Responde({kRespostaSim, kRespostaSim});  // save, and replace the existing file
    dialogos_->Roteiriza({[&](QDialog& dialogo) {
      proposto = dialogo.findChild<QLineEdit*>(QStringLiteral("TxtNome"))->text();
      dialogo.findChild<QPushButton*>(QStringLiteral("BtnSalvar"))->click();
    }});
    escolhe(QStringLiteral("Novo"));
    // The save dialog must propose the name being left, not the one just chosen.
    QCOMPARE(proposto, QStringLiteral("Antigo"));
    QCOMPARE(CarregaTabela(ArquivoDoNome(PastaExecutavel(), "Simples", "Antigo"))[kPlaca].padrao, std::string("ABC"));
    // The edit goes only to "Antigo"; "Novo" is loaded untouched and shown with an empty plate.
    QCOMPARE(CarregaTabela(ArquivoDoNome(PastaExecutavel(), "Simples", "Novo"))[kPlaca].padrao, std::string());
    QCOMPARE(nomes->currentText(), QStringLiteral("Novo"));
    QCOMPARE(modelo->index(kPlaca, S(Coluna::Padrao)).data().toString(), QString());
  }

  // A mapping built in the grid as a user builds it, saved, and read back:
  // the file is the one the core writes for the same table.
  void aMappingBuiltInTheGridIsSavedAsTheCoreWritesIt() {
    grade_->setFocus();
    const auto edita = [&](int linha, Coluna coluna, const QString& texto) {
      const QModelIndex celula = grade_->model()->index(linha, S(coluna));
      grade_->setCurrentIndex(celula);
      // Each edit opens the editor with F2, replaces its whole text and commits with Tab.
      QTest::keyClick(grade_, Qt::Key_F2);
      auto* editor = qobject_cast<QLineEdit*>(grade_->indexWidget(celula));
      QVERIFY(editor != nullptr);
      editor->selectAll();
      QTest::keyClicks(editor, texto);
      QTest::keyClick(editor, Qt::Key_Tab);
    };
    edita(kCodCliente, Coluna::Coluna, QStringLiteral("1"));
    edita(kCodCliente, Coluna::Tamanho, QStringLiteral("14"));
    edita(kEmissao, Coluna::Coluna, QStringLiteral("15"));
    edita(kEmissao, Coluna::Tamanho, QStringLiteral("10"));
    edita(kPlaca, Coluna::Padrao, QStringLiteral("AAA0000"));

    const QModelIndex ramo = grade_->model()->index(kRamo, S(Coluna::Padrao));
    QTest::mouseClick(grade_->viewport(), Qt::LeftButton, {}, grade_->visualRect(ramo).center());
    auto* lista = qobject_cast<QComboBox*>(grade_->indexWidget(ramo));
    QVERIFY(lista != nullptr);
    lista->setCurrentIndex(lista->findText(QStringLiteral("54-RC/TRC")));
    emit lista->activated(lista->currentIndex());
    // The popup is closed so that later clicks reach the window, not the list.
    lista->hidePopup();

    // The scripts run in the order the dialogs open: date format, condition, then save.
    dialogos_->Roteiriza({
        [](QDialog& formato) {  // date: day, month, year, separated by "/"
          for (const auto& [nome, texto] : {std::pair{"CmbOrdem1", QStringLiteral("Dia")},
                                           std::pair{"CmbOrdem2", QString::fromUtf8("Mês")}}) {
            auto* caixa = formato.findChild<QComboBox*>(QLatin1String(nome));
            caixa->setCurrentIndex(caixa->findText(texto));
          }
          formato.findChild<QCheckBox*>(QStringLiteral("ChkSeparador"))->setChecked(true);
          formato.findChild<QLineEdit*>(QStringLiteral("TxtSeparador"))->setText(QStringLiteral("/"));
          formato.findChild<QPushButton*>(QStringLiteral("BtnSalvar"))->click();
        },
        [](QDialog& condicao) {  // "SP" becomes "35"
          auto* operador = condicao.findChild<QComboBox*>(QStringLiteral("CmbCondicao"));
          operador->setCurrentIndex(operador->findText(QStringLiteral("=")));
          condicao.findChild<QLineEdit*>(QStringLiteral("TxtDe"))->setText(QStringLiteral("SP"));
          condicao.findChild<QLineEdit*>(QStringLiteral("TxtPara"))->setText(QStringLiteral("35"));
          condicao.findChild<QPushButton*>(QStringLiteral("btnAdicionar"))->click();
          condicao.findChild<QPushButton*>(QStringLiteral("BtnSalvar"))->click();
        },
        [](QDialog& salvar) {
          salvar.findChild<QLineEdit*>(QStringLiteral("TxtNome"))->setText(QStringLiteral("Mapa"));
          salvar.findChild<QPushButton*>(QStringLiteral("BtnSalvar"))->click();
        },
    });
    // Focus returns to the grid so the edit buttons follow its current cell.
    grade_->setFocus();
    grade_->setCurrentIndex(grade_->model()->index(kEmissao, S(Coluna::Formato)));
    Controle<QPushButton>(*janela_, "BtnEditFormat")->click();
    grade_->setCurrentIndex(grade_->model()->index(7, S(Coluna::Condicao)));  // mvtmp_origem
    Controle<QPushButton>(*janela_, "BtnEditCondicao")->click();
    Controle<QPushButton>(*janela_, "CmdSalvar")->click();
    // Any recorded message means a step failed; its text is printed.
    QVERIFY2(mensagens_->mensagens.isEmpty(), qPrintable(mensagens_->mensagens.value(0).texto));
    // The dialog classes must have opened in exactly this order.
    QCOMPARE(dialogos_->dialogos, (QStringList{"TFrmFormatoData", "TFrmDePara", "TFrmSalvar"}));

    TabelaParametrizacao esperada = TabelaDoCatalogo();
    esperada.Altera(kCodCliente, Coluna::Coluna, "1");
    esperada.Altera(kCodCliente, Coluna::Tamanho, "14");
    esperada.Altera(kEmissao, Coluna::Coluna, "15");
    esperada.Altera(kEmissao, Coluna::Tamanho, "10");
    esperada.Altera(kPlaca, Coluna::Padrao, "AAA0000");
    esperada.Altera(kRamo, Coluna::Padrao, "54-RC/TRC");
    // These are the values the format and condition dialogs are expected to write for the choices
    // scripted above.
    esperada.Altera(kEmissao, Coluna::Formato, "DMA|S|/||N");
    esperada.Altera(7, Coluna::Condicao, "=|SP|35");
    const QString referencia = pasta_->raiz() + QStringLiteral("/referencia.xml");
    // The reference is written by the core's own SalvaTabela, so byte equality proves the grid
    // saved the same file.
    SalvaTabela(esperada, CaminhoDe(referencia));
    QFile salvo(pasta_->programa() + QStringLiteral("/Layouts/Simples/Mapa.xml"));
    QFile esperado(referencia);
    QVERIFY(salvo.open(QIODevice::ReadOnly) && esperado.open(QIODevice::ReadOnly));
    QCOMPARE(salvo.readAll(), esperado.readAll());

    // Read back: the empty entry gives the catalogue, the name gives the mapping again.
    auto* nomes = Controle<QComboBox>(*janela_, "CmbArquivos");
    // Selecting the empty entry first forces "Mapa" to be loaded from disk rather than kept from
    // the grid.
    for (const QString& nome : {QString(), QStringLiteral("Mapa")}) {
      nomes->setCurrentIndex(nomes->findText(nome));
      emit nomes->activated(nomes->currentIndex());
    }
    // The reloaded table must equal the expected one field by field.
    QCOMPARE(janela_->CdsTemp(), esperada);
    QCOMPARE(grade_->model()->index(kEmissao, S(Coluna::Formato)).data().toString(), QStringLiteral("DMA|S|/||N"));
  }

 private:
  std::unique_ptr<PastaPrograma> pasta_;
  std::unique_ptr<ApresentadorGravador> mensagens_;
  std::unique_ptr<ExecutorRoteirizado> dialogos_;
  std::unique_ptr<TFrmConversor> janela_;
  // grade_ points into janela_'s children, so it is valid only while janela_ lives; init fetches
  // it again for each test.
  GradeParametrizacao* grade_ = nullptr;
};

}  // namespace trelmo::gui

QTEST_MAIN(trelmo::gui::TestGradeParametrizacao)
#include "tst_GradeParametrizacao.moc"
