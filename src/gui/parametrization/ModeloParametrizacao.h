#pragma once
// The parametrization table as a Qt model: one row per target field, the
// fourteen columns in table order. Every value the user enters goes through
// the core's column rules; a value they refuse keeps the cell as it was and
// is reported.

#include <QAbstractTableModel>
#include <QColor>
#include <QStringList>

#include "input/tipo_arquivo.h"
#include "parametrization/tabela_parametrizacao.h"

namespace trelmo::gui {

class ModeloParametrizacao : public QAbstractTableModel {
  Q_OBJECT

 public:
  // `tabela` (the window's) outlives the model.
  explicit ModeloParametrizacao(TabelaParametrizacao& tabela, QObject* pai = nullptr);

  // Around a replacement of the whole table (a name chosen, the catalogue,
  // a save): views let go of it first and read it again after.
  void IniciaSubstituicao();
  void ConcluiSubstituicao();
  // The kind decides REGISTRO's list; `colunas` is COLUNA's list while a
  // workbook or delimited file stays loaded (empty: COLUNA is typed).
  void DefineTipo(TipoArquivo tipo);
  void DefineColunasPlanilha(const QStringList& colunas);

  static Coluna ColunaDe(int secao) { return static_cast<Coluna>(secao); }
  static int Secao(Coluna coluna) { return static_cast<int>(coluna); }

  // The choices of a cell; empty when the cell is typed (or not editable).
  QStringList Lista(const QModelIndex& indice) const;
  // Whether FORMATO of the row opens a format editor, by the row's TIPO.
  bool TemEditorDeFormato(int linha) const;
  bool Mandatorio(int linha) const;
  QString Observacao(int linha) const;
  // Writes a value through the column rules; false (and a message shown)
  // when they refuse it. The editors of FORMATO and CONDICAO write here too.
  bool Grava(int linha, Coluna coluna, const QString& texto);

  // True after a value was changed since the table was last replaced.
  bool Alterada() const { return alterada_; }
  void MarcaSalva() { alterada_ = false; }

  int rowCount(const QModelIndex& pai = {}) const override;
  int columnCount(const QModelIndex& pai = {}) const override;
  QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;
  bool setData(const QModelIndex& indice, const QVariant& valor, int papel = Qt::EditRole) override;
  Qt::ItemFlags flags(const QModelIndex& indice) const override;
  QVariant headerData(int secao, Qt::Orientation orientacao, int papel = Qt::DisplayRole) const override;

 private:
  TabelaParametrizacao& tabela_;
  TipoArquivo tipo_ = TipoArquivo::Simples;
  QStringList colunasPlanilha_;
  bool alterada_ = false;
};

// Colour of the mandatory rows (red 32, green 178, blue 170).
inline constexpr QRgb kCorMandatorio = qRgb(32, 178, 170);

}  // namespace trelmo::gui
