#include "gui/parametrization/DelegadoParametrizacao.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>

#include "gui/parametrization/ModeloParametrizacao.h"
#include "parametrization/colunas_parametrizacao.h"

namespace trelmo::gui {

namespace {

// A key that would type a character: refused in a list, where values come
// only from the list (and a letter would otherwise jump to an entry).
bool DigitaCaractere(const QKeyEvent& tecla) {
  const QString texto = tecla.text();
  return !texto.isEmpty() && texto.front().isPrint() &&
         !(tecla.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

}  // namespace

DelegadoParametrizacao::DelegadoParametrizacao(const ModeloParametrizacao& modelo, QObject* pai)
    : QStyledItemDelegate(pai), modelo_(modelo) {}

QWidget* DelegadoParametrizacao::createEditor(QWidget* pai, const QStyleOptionViewItem& opcao,
                                              const QModelIndex& indice) const {
  const Coluna coluna = ModeloParametrizacao::ColunaDe(indice.column());
  const QStringList lista = modelo_.Lista(indice);
  if (!lista.isEmpty()) {
    auto* escolha = new QComboBox(pai);
    escolha->setObjectName(QStringLiteral("ListaCelula"));
    escolha->addItems(lista);
    escolha->installEventFilter(const_cast<DelegadoParametrizacao*>(this));
    escolha->view()->installEventFilter(const_cast<DelegadoParametrizacao*>(this));
    // A choice from the list is the value at once.
    auto* delegado = const_cast<DelegadoParametrizacao*>(this);
    connect(escolha, &QComboBox::activated, delegado, [delegado, escolha] {
      emit delegado->commitData(escolha);
      emit delegado->closeEditor(escolha, QAbstractItemDelegate::NoHint);
    });
    return escolha;
  }
  if (coluna == Coluna::Formato) return nullptr;  // changed only through its editor
  auto* linha = qobject_cast<QLineEdit*>(QStyledItemDelegate::createEditor(pai, opcao, indice));
  if (linha == nullptr) return nullptr;
  linha->setObjectName(QStringLiteral("TextoCelula"));
  const DefinicaoColuna& definicao = Definicao(coluna);
  if (definicao.inteiro) {
    linha->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[+-]?[0-9]{0,10}")), linha));
  } else {
    linha->setMaxLength(definicao.largura);
  }
  return linha;
}

void DelegadoParametrizacao::setEditorData(QWidget* editor, const QModelIndex& indice) const {
  if (auto* escolha = qobject_cast<QComboBox*>(editor)) {
    escolha->setCurrentIndex(escolha->findText(indice.data(Qt::EditRole).toString(), Qt::MatchExactly));
    return;
  }
  QStyledItemDelegate::setEditorData(editor, indice);
}

void DelegadoParametrizacao::setModelData(QWidget* editor, QAbstractItemModel* modelo,
                                          const QModelIndex& indice) const {
  if (auto* escolha = qobject_cast<QComboBox*>(editor)) {
    // A stored value the list does not offer stays until an entry is chosen.
    if (escolha->currentIndex() >= 0) modelo->setData(indice, escolha->currentText(), Qt::EditRole);
    return;
  }
  QStyledItemDelegate::setModelData(editor, modelo, indice);
}

void DelegadoParametrizacao::initStyleOption(QStyleOptionViewItem* opcao, const QModelIndex& indice) const {
  QStyledItemDelegate::initStyleOption(opcao, indice);
  if (modelo_.Mandatorio(indice.row())) {
    // The mandatory colour shows whether or not the cell is selected.
    opcao->backgroundBrush = QColor(kCorMandatorio);
    opcao->state &= ~QStyle::State_Selected;
  }
}

bool DelegadoParametrizacao::eventFilter(QObject* objeto, QEvent* evento) {
  if (evento->type() == QEvent::KeyPress && DigitaCaractere(*static_cast<QKeyEvent*>(evento))) {
    const bool lista = qobject_cast<QComboBox*>(objeto) != nullptr || qobject_cast<QAbstractItemView*>(objeto) != nullptr;
    if (lista) return true;
  }
  if (qobject_cast<QAbstractItemView*>(objeto) != nullptr) return false;  // the list's popup: only typing is filtered
  return QStyledItemDelegate::eventFilter(objeto, evento);
}

}  // namespace trelmo::gui
