#pragma once
// Read-only preview of a fixed-width text file: paints only the lines in
// sight, read on demand through the core's line index, so a file of millions
// of lines opens at once. One byte is one column (a TAB or a control byte
// takes one cell), so the column the user reads is the column the engine
// cuts. A selection never leaves its line; its position is offered as a hint.

#include <QAbstractScrollArea>
#include <QPoint>
#include <QString>
#include <memory>

namespace trelmo {
class IndiceLinhas;
}

namespace trelmo::gui {

class VisaoTexto : public QAbstractScrollArea {
  Q_OBJECT

 public:
  explicit VisaoTexto(QWidget* parent = nullptr);
  ~VisaoTexto() override;

  // The file to show (nullptr: nothing). Clears the selection and scrolls to the top.
  void DefineIndice(std::shared_ptr<const IndiceLinhas> indice);
  std::shared_ptr<const IndiceLinhas> Indice() const;
  // A header/detail file: the hint starts with "Registro: Header|Detalhe".
  void DefineHeaderDetalhe(bool headerDetalhe);

  // Selects `tamanho` bytes of line `linha` from column `coluna` (both from
  // 1), clipped to the line's end; 0 bytes clears the selection.
  void Seleciona(long long linha, long long coluna, long long tamanho);
  bool TemSelecao() const;
  QString TextoSelecionado() const;
  // The hint of the selection, lines separated by CR; empty without selection.
  QString TextoDica() const;
  // First line in sight, from 1 (0 without lines).
  long long PrimeiraLinhaVisivel() const;
  // The point of the viewport where the cursor goes before column `coluna`
  // of line `linha` (both from 1), in the middle of the line's height: a
  // drag from column 5 to column 10 selects columns 5 to 9.
  QPoint PontoDaCelula(long long linha, long long coluna) const;

 signals:
  // Every change of the selection, with the new hint (empty: hint off).
  void DicaAlterada(const QString& dica);

 protected:
  void paintEvent(QPaintEvent* evento) override;
  void resizeEvent(QResizeEvent* evento) override;
  void mousePressEvent(QMouseEvent* evento) override;
  void mouseMoveEvent(QMouseEvent* evento) override;
  void mouseReleaseEvent(QMouseEvent* evento) override;
  void mouseDoubleClickEvent(QMouseEvent* evento) override;
  void keyPressEvent(QKeyEvent* evento) override;
  void changeEvent(QEvent* evento) override;
  void scrollContentsBy(int dx, int dy) override;

 private:
  struct Dados;
  std::unique_ptr<Dados> d_;
};

}  // namespace trelmo::gui
