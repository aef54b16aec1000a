/*
 * Shows the parametrization table in a QTableView bound to ModeloParametrizacao, with
 * DelegadoParametrizacao as its item delegate, and keeps two hidden "Editar" buttons on the
 * viewport for CONDICAO and FORMATO. FormataGrid first gives the input kind to the model, then
 * hides and sizes columns. The key and mouse handlers filter what reaches the standard view: list
 * cells change only by picking, and typing in an editor column sends the focus to its button.
 * PosicionaBotoes runs after every change of current cell, scroll, resize, header resize and
 * geometry update, so the shown button follows the focused cell. The button handlers open
 * TFrmDePara or the format dialog on the row's value and write the result back through
 * ModeloParametrizacao::Grava.
 */
#include "gui/parametrization/GradeParametrizacao.h"

#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <algorithm>
#include <exception>

#include "gui/parametrization/DelegadoParametrizacao.h"
#include "gui/parametrization/ModeloParametrizacao.h"
#include "gui/rules/EditorFormato.h"
#include "gui/rules/FrmDePara.h"
#include "gui/shell/Dialogos.h"
#include "gui/shell/Mensagens.h"
#include "gui/shell/TextoQt.h"

namespace trelmo::gui {

namespace {

// Fixed width of each "Editar" button; PosicionaBotoes also uses it to keep the button inside the
// viewport.
constexpr int kLarguraBotao = 41;

struct FormaColuna {
  Coluna coluna;
  int largura;
};

// Widths of the columns the grid can show, in table order.
constexpr FormaColuna kFormas[] = {
    {Coluna::Descricao, 200}, {Coluna::Tipo, 90},     {Coluna::Registro, 60},  {Coluna::Coluna, 50},
    {Coluna::PosIni, 150},    {Coluna::Tamanho, 74},  {Coluna::Padrao, 120},   {Coluna::Formato, 150},
    {Coluna::Condicao, 150},  {Coluna::Default, 150}, {Coluna::Observacao, 750},
};

// CAMPO, ORDEM and MANDATORIO are always hidden; REGISTRO shows only for HeaderDetalhe, POSINI
// only for PlanilhaExcel, and TAMANHO for every kind except TextoComSeparador. Example: for a
// delimited text file REGISTRO, POSINI and TAMANHO are all hidden.
bool Visivel(Coluna coluna, TipoArquivo tipo) {
  switch (coluna) {
    case Coluna::Campo:
    case Coluna::Ordem:
    case Coluna::Mandatorio: return false;
    case Coluna::Registro: return tipo == TipoArquivo::HeaderDetalhe;
    case Coluna::PosIni: return tipo == TipoArquivo::PlanilhaExcel;
    case Coluna::Tamanho: return tipo != TipoArquivo::TextoComSeparador;
    default: return true;
  }
}

// Each button starts hidden; only PosicionaBotoes shows it and gives it a place.
QPushButton* BotaoEditar(const char* nome, const QString& nomeAcessivel, QWidget* pai) {
  auto* botao = new QPushButton(QStringLiteral("Editar"), pai);
  botao->setObjectName(QLatin1String(nome));
  botao->setAccessibleName(nomeAcessivel);
  botao->setAutoDefault(true);  // Enter and Space press it once it has the focus
  botao->setVisible(false);
  return botao;
}

}  // namespace

// Both buttons are children of viewport(), so their geometry is in viewport coordinates, the same
// ones visualRect returns and PosicionaBotoes uses.
GradeParametrizacao::GradeParametrizacao(ModeloParametrizacao& modelo, QWidget* pai)
    : QTableView(pai),
      modelo_(modelo),
      BtnEditCondicao_(BotaoEditar("BtnEditCondicao", QStringLiteral("Editar condi\u00E7\u00E3o"), viewport())),
      BtnEditFormat_(BotaoEditar("BtnEditFormat", QStringLiteral("Editar formato"), viewport())) {
  setObjectName(QStringLiteral("GrdTemp"));
  setModel(&modelo_);
  setItemDelegate(new DelegadoParametrizacao(modelo_, this));
  setTabKeyNavigation(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  // Editing starts on a double click, the platform edit key or any key; keyPressEvent drops the
  // keys that must not start typing in list or editor cells.
  setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                  QAbstractItemView::AnyKeyPressed);
  horizontalHeader()->setSectionsMovable(false);
  horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // Row height is the font height plus 6 px and cannot be changed by dragging.
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
  verticalHeader()->setFixedWidth(12);  // the row indicator
  connect(horizontalHeader(), &QHeaderView::sectionResized, this, &GradeParametrizacao::PosicionaBotoes);
  // After a table replacement the old current cell means nothing, so both buttons hide until the
  // next PosicionaBotoes shows one.
  connect(&modelo_, &QAbstractItemModel::modelReset, this, [this] {
    BtnEditCondicao_->setVisible(false);
    BtnEditFormat_->setVisible(false);
  });
  connect(BtnEditCondicao_, &QPushButton::clicked, this, &GradeParametrizacao::BtnEditCondicaoClick);
  connect(BtnEditFormat_, &QPushButton::clicked, this, &GradeParametrizacao::BtnEditFormatClick);
}

// The model gets the kind before anything else because its REGISTRO list depends on it. Widths are
// set for every entry of kFormas, hidden columns included, so they are already right when another
// kind shows them. An exception is reported and leaves in place the steps done before it.
void GradeParametrizacao::FormataGrid(TipoArquivo tipo) {
  try {
    modelo_.DefineTipo(tipo);
    for (int secao = 0; secao < modelo_.columnCount(); ++secao) {
      setColumnHidden(secao, !Visivel(ModeloParametrizacao::ColunaDe(secao), tipo));
    }
    for (const FormaColuna& forma : kFormas) setColumnWidth(ModeloParametrizacao::Secao(forma.coluna), forma.largura);
    BtnEditCondicao_->setVisible(false);
    BtnEditFormat_->setVisible(false);
  } catch (const std::exception& erro) {
    MostraErro(QStringLiteral("Erro ao formatar grid: "), TextoDaFalha(erro));
  }
}

// Acts only while a cell editor is open: commitData makes the delegate write the editor's value
// into the model, then closeEditor removes the editor without moving to another cell.
void GradeParametrizacao::ConfirmaEdicao() {
  if (state() != QAbstractItemView::EditingState) return;
  if (QWidget* editor = indexWidget(currentIndex())) {
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
  }
}

Coluna GradeParametrizacao::ColunaAtual() const { return ModeloParametrizacao::ColunaDe(currentIndex().column()); }

void GradeParametrizacao::MostraObservacao() { emit Observacao(modelo_.Observacao(currentIndex().row())); }

// Order matters: Delete and Insert are consumed first, then printable characters in editor or list
// cells, and only what is left reaches QTableView.
void GradeParametrizacao::keyPressEvent(QKeyEvent* evento) {
  const QModelIndex atual = currentIndex();
  // Keypad keys carry KeypadModifier; it is dropped so keypad Delete, Up and Down count as the
  // plain keys.
  const Qt::KeyboardModifiers modificadores = evento->modifiers() & ~Qt::KeypadModifier;
  const bool listaComItens = atual.isValid() && !modelo_.Lista(atual).isEmpty();

  // Nothing is cleared by Delete in a list cell, and Ctrl+Delete removes no row.
  if (evento->key() == Qt::Key_Delete && (listaComItens || modificadores == Qt::ControlModifier)) {
    evento->accept();
    return;
  }
  if (evento->key() == Qt::Key_Insert) {  // no row is ever added
    evento->accept();
    return;
  }
  const QString texto = evento->text();
  // A printable character typed with no Ctrl, Alt or Meta (Shift is allowed); with AnyKeyPressed
  // it would otherwise open the cell editor holding that character.
  const bool caractere = atual.isValid() && !texto.isEmpty() && texto.front().isPrint() &&
                         !(modificadores & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
  if (caractere) {
    const Coluna coluna = ColunaAtual();
    // In CONDICAO, or in FORMATO of a row whose type has a format editor, the character only moves
    // the focus to the button, which is placed first so it is visible; the character itself is
    // dropped.
    if (coluna == Coluna::Condicao || (coluna == Coluna::Formato && modelo_.TemEditorDeFormato(atual.row()))) {
      QPushButton* botao = coluna == Coluna::Condicao ? BtnEditCondicao_ : BtnEditFormat_;
      PosicionaBotoes();
      botao->setFocus();
      evento->accept();
      return;
    }
    // In list cells and in FORMATO without a format editor, typed characters are dropped, so they
    // cannot open a free-text editor there.
    if (listaComItens || coluna == Coluna::Formato) {
      evento->accept();
      return;
    }
  }
  // True only around the base handler, so currentChanged can tell a plain Up or Down move, which
  // keeps the column, from other moves and leave the remark line unchanged for it.
  movendoNaColuna_ = modificadores == Qt::NoModifier && (evento->key() == Qt::Key_Up || evento->key() == Qt::Key_Down);
  QTableView::keyPressEvent(evento);
  movendoNaColuna_ = false;
}

// The base handler runs first, so the clicked cell is already current when the remark is shown and
// the list opened; only left clicks on a cell go further.
void GradeParametrizacao::mousePressEvent(QMouseEvent* evento) {
  QTableView::mousePressEvent(evento);
  const QModelIndex clicado = indexAt(evento->position().toPoint());
  if (!clicado.isValid() || evento->button() != Qt::LeftButton) return;
  MostraObservacao();
  if (!modelo_.Lista(clicado).isEmpty()) AbreLista(clicado);
}

// A click on a list cell opens its editor with the list dropped down.
void GradeParametrizacao::AbreLista(const QModelIndex& indice) {
  // A second click on the cell already being edited does nothing, so the open list is not opened
  // again.
  if (state() == QAbstractItemView::EditingState && currentIndex() == indice) return;
  setCurrentIndex(indice);
  edit(indice);
  // The list drops down only when the delegate's editor is a QComboBox; any other editor just
  // opens.
  if (auto* escolha = qobject_cast<QComboBox*>(indexWidget(indice))) escolha->showPopup();
}

void GradeParametrizacao::currentChanged(const QModelIndex& atual, const QModelIndex& anterior) {
  QTableView::currentChanged(atual, anterior);
  // Every other change of cell, including one to another column, sends the current row's remark.
  if (!movendoNaColuna_ || atual.column() != anterior.column()) MostraObservacao();
  PosicionaBotoes();
}

void GradeParametrizacao::scrollContentsBy(int dx, int dy) {
  QTableView::scrollContentsBy(dx, dy);
  PosicionaBotoes();
}

void GradeParametrizacao::resizeEvent(QResizeEvent* evento) {
  QTableView::resizeEvent(evento);
  PosicionaBotoes();
}

void GradeParametrizacao::updateGeometries() {
  QTableView::updateGeometries();
  PosicionaBotoes();
}

// The button of the focused cell sits over its right end, never past the
// grid's right edge; it hides when the cell is not in sight.
void GradeParametrizacao::PosicionaBotoes() {
  const QModelIndex atual = currentIndex();
  QPushButton* mostrar = nullptr;
  // A button can be shown only while the grid is enabled and a cell is current; CONDICAO and
  // FORMATO are different columns, so at most one of the two is picked.
  if (atual.isValid() && isEnabled()) {
    if (ColunaAtual() == Coluna::Condicao) mostrar = BtnEditCondicao_;
    if (ColunaAtual() == Coluna::Formato && modelo_.TemEditorDeFormato(atual.row())) mostrar = BtnEditFormat_;
  }
  const QRect celula = atual.isValid() ? visualRect(atual) : QRect();
  // The picked button is dropped as well when the cell's rectangle is empty or lies outside the
  // viewport, as after scrolling it away.
  if (mostrar != nullptr && (celula.isEmpty() || !viewport()->rect().intersects(celula))) mostrar = nullptr;
  for (QPushButton* botao : {BtnEditCondicao_, BtnEditFormat_}) {
    if (botao != mostrar) botao->setVisible(false);
  }
  if (mostrar == nullptr) return;
  // Left edge 26 px left of the cell's right end, but never more than the viewport width minus the
  // button width. Example: cell right 499 in a 600 px viewport gives min(474, 559) = 474; in a 480
  // px viewport min(474, 439) = 439, so the 41 px button still ends inside the grid.
  const int esquerda = std::min(celula.right() + 1 - 26, viewport()->width() - kLarguraBotao);
  mostrar->setGeometry(esquerda, celula.top(), kLarguraBotao, celula.height());
  mostrar->setVisible(true);
  // Raised above its siblings in the viewport, such as an open cell editor.
  mostrar->raise();
}

// Opens TFrmDePara on the row's CONDICAO text and writes its result through Grava only on
// Accepted; Grava itself reports a value the column rules refuse. The focus goes back to the grid
// in every case, after an error too.
void GradeParametrizacao::BtnEditCondicaoClick() {
  const QModelIndex atual = currentIndex();
  if (!atual.isValid()) return;
  try {
    const QModelIndex celula = modelo_.index(atual.row(), ModeloParametrizacao::Secao(Coluna::Condicao));
    TFrmDePara dialogo(celula.data(Qt::EditRole).toString(), window());
    if (ExecutaDialogo(dialogo) == QDialog::Accepted) modelo_.Grava(atual.row(), Coluna::Condicao, dialogo.Condicao());
  } catch (const std::exception& erro) {
    MostraErro(QStringLiteral("Erro ao abrir tela de condi\u00E7\u00E3o: "), TextoDaFalha(erro));
  }
  setFocus();
}

void GradeParametrizacao::BtnEditFormatClick() {
  const QModelIndex atual = currentIndex();
  if (!atual.isValid()) return;
  try {
    const QModelIndex celula = modelo_.index(atual.row(), ModeloParametrizacao::Secao(Coluna::Formato));
    const QString tipo = modelo_.index(atual.row(), ModeloParametrizacao::Secao(Coluna::Tipo)).data().toString();
    // The dialog is chosen by the row's TIPO text; for a type without one CriaEditorFormato gives
    // nullptr and nothing is opened or written.
    auto editor = CriaEditorFormato(DeQString(tipo), celula.data(Qt::EditRole).toString(), window());
    if (editor && ExecutaDialogo(*editor) == QDialog::Accepted) {
      modelo_.Grava(atual.row(), Coluna::Formato, editor->Formato());
    }
  } catch (const std::exception& erro) {
    MostraErro(QStringLiteral("Erro ao abrir tela de formato: "), TextoDaFalha(erro));
  }
  setFocus();
}

}  // namespace trelmo::gui
