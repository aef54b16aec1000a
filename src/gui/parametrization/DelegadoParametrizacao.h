#pragma once
// The cell editors of the parametrization grid: a drop-down that takes no
// typed characters where a cell has a list of choices, a line that takes
// only digits and a sign in the integer columns, a line as long as the column
// allows elsewhere. Mandatory rows keep their colour when selected.

#include <QStyledItemDelegate>

namespace trelmo::gui {

class ModeloParametrizacao;

class DelegadoParametrizacao : public QStyledItemDelegate {
  Q_OBJECT

 public:
  DelegadoParametrizacao(const ModeloParametrizacao& modelo, QObject* pai = nullptr);

  QWidget* createEditor(QWidget* pai, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override;
  void setEditorData(QWidget* editor, const QModelIndex& indice) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* modelo, const QModelIndex& indice) const override;

 protected:
  void initStyleOption(QStyleOptionViewItem* opcao, const QModelIndex& indice) const override;
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  const ModeloParametrizacao& modelo_;
};

}  // namespace trelmo::gui
