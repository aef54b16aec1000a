#pragma once
// GrdTemp: the parametrization table in a grid, one row per target field.
// The columns shown follow the input kind; list cells take their value only
// from their list; FORMATO and CONDICAO change through their editors, opened
// by the "Editar" button placed over the focused cell. No row is ever added
// or removed.

#include <QTableView>

#include "input/tipo_arquivo.h"
#include "parametrization/colunas_parametrizacao.h"

class QPushButton;

namespace trelmo::gui {

class ModeloParametrizacao;

class GradeParametrizacao : public QTableView {
  Q_OBJECT

 public:
  explicit GradeParametrizacao(ModeloParametrizacao& modelo, QWidget* pai = nullptr);

  // Titles, widths and the columns of the kind; hides both "Editar" buttons.
  void FormataGrid(TipoArquivo tipo);
  // Commits a value still open in a cell editor (before saving, converting
  // or replacing the table; a mnemonic does not move the focus out of it).
  void ConfirmaEdicao();

 signals:
  // The remark of the current row, for the line under the grid.
  void Observacao(const QString& texto);

 protected:
  void keyPressEvent(QKeyEvent* evento) override;
  void mousePressEvent(QMouseEvent* evento) override;
  void currentChanged(const QModelIndex& atual, const QModelIndex& anterior) override;
  void scrollContentsBy(int dx, int dy) override;
  void resizeEvent(QResizeEvent* evento) override;
  void updateGeometries() override;

 private:
  void MostraObservacao();
  void PosicionaBotoes();
  void AbreLista(const QModelIndex& indice);
  void BtnEditCondicaoClick();
  void BtnEditFormatClick();
  Coluna ColunaAtual() const;

  ModeloParametrizacao& modelo_;
  QPushButton* BtnEditCondicao_;
  QPushButton* BtnEditFormat_;
  bool movendoNaColuna_ = false;  // Up or Down in progress: the remark stays
};

}  // namespace trelmo::gui
