#pragma once
// Qt models over what a preview read: the numbers of the line lists and the
// cells of the grid preview. They make a text when a view asks for it, so a
// file of a million lines costs no million items.

#include <QAbstractListModel>
#include <QAbstractTableModel>
#include <QString>
#include <memory>
#include <string>
#include <vector>

namespace trelmo {
class GradePlanilha;
class IndiceLinhas;
}  // namespace trelmo

namespace trelmo::gui {

// The items of a line list: "1", "2", .. or, for header/detail files, the
// header lines "1", "3", ... Row r shows primeiro + r * passo.
class ModeloNumerosLinha : public QAbstractListModel {
  Q_OBJECT

 public:
  using QAbstractListModel::QAbstractListModel;

  void Define(long long quantidade, int passo);
  long long Quantidade() const { return quantidade_; }
  // Row of the item whose text is `texto`, or -1 when no item has it.
  int LinhaDoTexto(const QString& texto) const;

  int rowCount(const QModelIndex& pai = {}) const override;
  QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;

 private:
  long long quantidade_ = 0;
  int passo_ = 1;
};

// Base of the grid previews: cells read on demand, the header sections
// numbering rows and columns from 1.
class ModeloGradePrevia : public QAbstractTableModel {
  Q_OBJECT

 public:
  using QAbstractTableModel::QAbstractTableModel;

  QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;
  QVariant headerData(int secao, Qt::Orientation orientacao, int papel = Qt::DisplayRole) const override;

 protected:
  // The text of a cell (row and column from 0), Windows-1252.
  virtual std::string Texto(int linha, int coluna) const = 0;
};

// The first worksheet of a workbook.
class ModeloGradePlanilha : public ModeloGradePrevia {
  Q_OBJECT

 public:
  explicit ModeloGradePlanilha(std::shared_ptr<const GradePlanilha> grade, QObject* pai = nullptr);

  int rowCount(const QModelIndex& pai = {}) const override;
  int columnCount(const QModelIndex& pai = {}) const override;

 protected:
  std::string Texto(int linha, int coluna) const override;

 private:
  std::shared_ptr<const GradePlanilha> grade_;
};

// A delimited text file: the lines through the line index, each cut with the
// separator when it comes into sight; the last few blocks of cut lines kept.
class ModeloGradeSeparador : public ModeloGradePrevia {
  Q_OBJECT

 public:
  ModeloGradeSeparador(std::shared_ptr<const IndiceLinhas> indice, std::string separador, int colunas,
                       QObject* pai = nullptr);
  ~ModeloGradeSeparador() override;

  int rowCount(const QModelIndex& pai = {}) const override;
  int columnCount(const QModelIndex& pai = {}) const override;

 protected:
  std::string Texto(int linha, int coluna) const override;

 private:
  struct Bloco;
  const Bloco& BlocoDaLinha(int linha) const;

  std::shared_ptr<const IndiceLinhas> indice_;
  std::string separador_;
  int colunas_;
  mutable std::vector<std::unique_ptr<Bloco>> blocos_;  // most recently used first
};

}  // namespace trelmo::gui
