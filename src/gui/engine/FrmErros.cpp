/*
 * Builds the "Erros:" dialog: a title label, a list view over a model that turns each stored
 * Windows-1252 line into a QString only when asked, a read-only field with the log path and
 * "Sair". An event filter on the list and the path field selects the whole path when the field
 * gets focus, and sends the copy key of the list to CopiaSelecao.
 */
#include "gui/engine/FrmErros.h"

#include <QAbstractListModel>
#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "gui/shell/Fontes.h"
#include "gui/shell/TextoQt.h"

namespace trelmo::gui {

namespace {

// The lines of the window, each made a QString only when it is shown.
class ModeloLinhasErro : public QAbstractListModel {
 public:
  // The model takes over the lines by move, so they are held only once.
  ModeloLinhasErro(std::vector<std::string> linhas, QObject* pai)
      : QAbstractListModel(pai), linhas_(std::move(linhas)) {}

  int rowCount(const QModelIndex& pai) const override {
    // Qt counts rows as int, so a list longer than INT_MAX shows only its first INT_MAX lines.
    return pai.isValid() ? 0 : static_cast<int>(std::min<std::size_t>(linhas_.size(), INT_MAX));
  }
  QVariant data(const QModelIndex& indice, int papel) const override {
    if (!indice.isValid() || papel != Qt::DisplayRole) return {};
    // Nothing is cached: each paint converts the line again.
    return ParaQString(linhas_[static_cast<std::size_t>(indice.row())]);
  }

 private:
  std::vector<std::string> linhas_;
};

}  // namespace

TFrmErros::TFrmErros(const QString& titulo, std::vector<std::string> linhas, const std::filesystem::path& log,
                     QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("TFrmErros"));
  setWindowTitle(QStringLiteral("Erros:"));
  setFont(QFont(QStringLiteral("Tahoma"), 8));
  resize(1004, 622);

  auto* lblTitulo = new QLabel(titulo, this);
  lblTitulo->setObjectName(QStringLiteral("lblTitulo"));

  TxtErros_ = new QListView(this);
  TxtErros_->setObjectName(QStringLiteral("TxtErros"));
  TxtErros_->setAccessibleName(QStringLiteral("Erros"));
  // Parenting the model to the list view ties its lifetime to the view.
  TxtErros_->setModel(new ModeloLinhasErro(std::move(linhas), TxtErros_));
  // With uniform sizes the view measures one item instead of every row, which keeps a very long
  // list quick to open.
  TxtErros_->setUniformItemSizes(true);
  TxtErros_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  TxtErros_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  TxtErros_->setFocusPolicy(Qt::ClickFocus);  // no tab stop
  TxtErros_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  TxtErros_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  QFont fonte = FonteMonoespacada();
  fonte.setBold(false);
  fonte.setPointSize(8);
  TxtErros_->setFont(fonte);
  TxtErros_->installEventFilter(this);
  lblTitulo->setBuddy(TxtErros_);

  auto* lblLog = new QLabel(QStringLiteral("Arquivo de log salvo em : "), this);
  lblLog->setObjectName(QStringLiteral("lblLog"));
  txtlog_ = new QLineEdit(TextoDoCaminho(log), this);
  txtlog_->setObjectName(QStringLiteral("txtlog"));
  txtlog_->setAccessibleName(QStringLiteral("Arquivo de log"));
  txtlog_->setReadOnly(true);
  txtlog_->installEventFilter(this);
  lblLog->setBuddy(txtlog_);
  auto* sair = new QPushButton(QStringLiteral("Sai&r"), this);
  sair->setObjectName(QStringLiteral("CmdSair"));
  sair->setAccessibleName(QStringLiteral("Sair"));
  connect(sair, &QPushButton::clicked, this, &QDialog::reject);

  auto* rodape = new QHBoxLayout;
  rodape->addWidget(lblLog);
  rodape->addWidget(txtlog_, 1);
  rodape->addWidget(sair);
  auto* coluna = new QVBoxLayout(this);
  coluna->addWidget(lblTitulo);
  coluna->addWidget(TxtErros_, 1);
  coluna->addLayout(rodape);
}

bool TFrmErros::eventFilter(QObject* objeto, QEvent* evento) {
  if (objeto == txtlog_ && evento->type() == QEvent::FocusIn) {
    // Deferred to the event loop, so the line edit's own focus handling runs first and cannot undo
    // the selection.
    QTimer::singleShot(0, txtlog_, &QLineEdit::selectAll);  // entering the path selects all of it
  }
  if (objeto == TxtErros_ && evento->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(evento)->matches(QKeySequence::Copy)) {
    CopiaSelecao();
    return true;
  }
  return QDialog::eventFilter(objeto, evento);
}

void TFrmErros::CopiaSelecao() const {
  // selectedIndexes comes in selection order; sorting by row puts the text in file order, e.g.
  // picking row 5 and then row 2 copies row 2's line, a newline, then row 5's.
  QModelIndexList selecionadas = TxtErros_->selectionModel()->selectedIndexes();
  std::sort(selecionadas.begin(), selecionadas.end(),
            [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
  QStringList textos;
  for (const QModelIndex& indice : selecionadas) textos << indice.data().toString();
  QApplication::clipboard()->setText(textos.join(QLatin1Char('\n')));
}

}  // namespace trelmo::gui
