#include "gui/input/VisaoTexto.h"

#include <QClipboard>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>
#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <exception>
#include <string>
#include <vector>

#include "gui/shell/Fontes.h"
#include "gui/shell/TextoQt.h"
#include "input/indice_linhas.h"

namespace trelmo::gui {
namespace {

constexpr int kMargem = 4;                  // pixels before the first column and above the first line
constexpr char16_t kCelulaControle = 0xB7;  // a TAB or a control byte: one visible cell


QString DicaVisivel(QString dica) { return dica.replace(QChar(u'\r'), QChar(u'\n')); }

}  // namespace

struct VisaoTexto::Dados {
  explicit Dados(VisaoTexto* visao) : q(visao) {}

  VisaoTexto* q;
  std::shared_ptr<const IndiceLinhas> indice;
  bool headerDetalhe = false;

  // Cells of the font.
  qreal largura = 8;
  int altura = 16;
  int ascendente = 12;
  std::array<char16_t, 256> desenho{};  // what is drawn for each byte

  // The lines read last: [cachePrimeira, cachePrimeira + cache.size()).
  long long cachePrimeira = 0;
  std::vector<std::string> cache;
  // The horizontal bar's range: the widest line read so far. It only grows
  // while a file is shown, so the bar does not jump while the user scrolls
  // down; a wide line far below the ones read is reached once it is read.
  long long colunas = 0;

  // Cursor and selection, from 0. The selection is columns between the
  // anchor and the cursor of the cursor's line: it never leaves its line.
  long long linha = 0;
  long long ancora = 0;
  long long coluna = 0;
  long long colunaDesejada = 0;  // the column kept while moving up and down
  bool arrastando = false;

  // The selection the hint was last made for (linhaDica < 0: none).
  long long linhaDica = -1;
  long long inicioDica = 0;
  long long fimDica = 0;

  long long Total() const { return indice ? indice->Quantidade() : 0; }
  long long Inicio() const { return std::min(ancora, coluna); }
  long long Fim() const { return std::max(ancora, coluna); }
  bool TemSelecao() const { return indice && ancora != coluna; }

  int LinhasVisiveis() const { return std::max(1, (q->viewport()->height() - kMargem) / altura); }
  int ColunasVisiveis() const {
    return std::max(1, static_cast<int>((q->viewport()->width() - kMargem) / largura));
  }
  long long Primeira() const { return q->verticalScrollBar()->value(); }
  long long Deslocamento() const { return q->horizontalScrollBar()->value(); }

  void Metricas() {
    const QFont fonte = q->font();
    const QFontMetricsF medidas(fonte);
    // The advance of a run of cells, as the text is laid out when drawn.
    largura = std::max<qreal>(1, medidas.horizontalAdvance(QString(100, QChar(u'M'))) / 100);
    altura = std::max(1, static_cast<int>(std::ceil(medidas.lineSpacing())));
    ascendente = static_cast<int>(std::ceil(medidas.ascent()));
    for (int byte = 0; byte < 256; ++byte) {
      const char c = static_cast<char>(byte);
      const QString unidade = ParaQString(std::string_view(&c, 1));
      char16_t u = unidade.size() == 1 ? unidade.at(0).unicode() : u'?';
      // Control bytes (C0, DEL, and the C1 codes Windows-1252 leaves
      // undefined) and TAB are drawn as one cell.
      if (u < 0x20 || (u >= 0x7F && u <= 0x9F)) {
        u = kCelulaControle;
      } else if (!medidas.inFont(QChar(u)) ||
                 std::abs(medidas.horizontalAdvance(QChar(u)) - largura) > largura / 16) {
        // A glyph from another font, or wider than a cell, would shift the columns after it.
        u = u'?';
      }
      desenho[static_cast<std::size_t>(byte)] = u;
    }
  }

  // Makes sure lines [primeira, primeira + quantas) are in the cache, reading
  // some lines before and after them too. False when the file can no longer
  // be read: nothing is shown for those lines.
  bool Busca(long long primeira, long long quantas) {
    const long long total = Total();
    primeira = std::clamp(primeira, 0LL, total);
    quantas = std::min(quantas, total - primeira);
    if (quantas <= 0) return true;
    if (primeira >= cachePrimeira &&
        primeira + quantas <= cachePrimeira + static_cast<long long>(cache.size())) {
      return true;
    }
    const long long de = std::max(0LL, primeira - quantas);
    try {
      cache = indice->Linhas(de, (primeira - de) + 2 * quantas);
      cachePrimeira = de;
    } catch (const std::exception&) {
      cache.clear();
      cachePrimeira = 0;
      return false;
    }
    long long maior = colunas;
    for (const std::string& texto : cache) maior = std::max(maior, static_cast<long long>(texto.size()));
    if (maior != colunas) {
      colunas = maior;
      AtualizaBarras();
    }
    return true;
  }

  // Line `n` (from 0), or null when it can not be read.
  const std::string* Linha(long long n) {
    if (n < 0 || n >= Total() || !Busca(n, LinhasVisiveis())) return nullptr;
    const long long i = n - cachePrimeira;
    if (i < 0 || i >= static_cast<long long>(cache.size())) return nullptr;
    return &cache[static_cast<std::size_t>(i)];
  }

  long long Comprimento(long long n) {
    const std::string* texto = Linha(n);
    return texto ? static_cast<long long>(texto->size()) : 0;
  }

  void AtualizaBarras() {
    const int linhasVisiveis = LinhasVisiveis();
    const int colunasVisiveis = ColunasVisiveis();
    // The vertical bar counts lines in an int: enough for any text file
    // a person previews (2,147,483,647 lines).
    QScrollBar* vertical = q->verticalScrollBar();
    vertical->setRange(
        0, static_cast<int>(std::clamp(Total() - linhasVisiveis, 0LL, static_cast<long long>(INT_MAX))));
    vertical->setPageStep(linhasVisiveis);
    vertical->setSingleStep(1);
    // One column more than the widest line, for the cursor after its end.
    QScrollBar* horizontal = q->horizontalScrollBar();
    horizontal->setRange(
        0, static_cast<int>(std::clamp(colunas + 1 - colunasVisiveis, 0LL, static_cast<long long>(INT_MAX))));
    horizontal->setPageStep(colunasVisiveis);
    horizontal->setSingleStep(1);
  }

  // Scrolls so that the cursor is in sight.
  void MostraCursor(bool tambemVertical = true) {
    if (tambemVertical) {
      const int visiveis = LinhasVisiveis();
      QScrollBar* vertical = q->verticalScrollBar();
      if (linha < Primeira()) {
        vertical->setValue(static_cast<int>(linha));
      } else if (linha >= Primeira() + visiveis) {
        vertical->setValue(static_cast<int>(linha - visiveis + 1));
      }
    }
    const int visiveis = ColunasVisiveis();
    QScrollBar* horizontal = q->horizontalScrollBar();
    if (coluna < Deslocamento()) {
      horizontal->setValue(static_cast<int>(coluna));
    } else if (coluna >= Deslocamento() + visiveis) {
      horizontal->setValue(static_cast<int>(coluna - visiveis + 1));
    }
  }

  // Tells the hint of the selection when it changed (or always, `forca`).
  void Notifica(bool forca = false) {
    const long long linhaAgora = TemSelecao() ? linha : -1;
    const long long inicio = linhaAgora >= 0 ? Inicio() : 0;
    const long long fim = linhaAgora >= 0 ? Fim() : 0;
    q->viewport()->update();
    if (!forca && linhaAgora == linhaDica && inicio == inicioDica && fim == fimDica) return;
    linhaDica = linhaAgora;
    inicioDica = inicio;
    fimDica = fim;
    const QString dica = q->TextoDica();
    q->setToolTip(DicaVisivel(dica));
    emit q->DicaAlterada(dica);
  }

  // Puts the cursor at column `c` of line `n`; the anchor stays with
  // `estende`, otherwise it follows the cursor (no selection).
  void Move(long long n, long long c, bool estende) {
    linha = n;
    coluna = std::clamp(c, 0LL, Comprimento(n));
    if (!estende) ancora = coluna;
  }

  // The line and the column between two cells nearest to a point of the viewport.
  long long LinhaDoPonto(const QPoint& ponto) const {
    return Primeira() + static_cast<long long>(std::floor(static_cast<double>(ponto.y() - kMargem) / altura));
  }
  long long ColunaDoPonto(const QPoint& ponto) const {
    return std::max(
        0LL, Deslocamento() + static_cast<long long>(std::floor((ponto.x() - kMargem) / largura + 0.5)));
  }

  // A drag or a Shift move to line `n`: the selection stays on the
  // anchor's line, up to its start (above it) or its end (below it).
  void EstendeAte(long long n, long long c) {
    if (n < linha) {
      c = 0;
    } else if (n > linha) {
      c = Comprimento(linha);
    }
    Move(linha, c, true);
  }

  void MostraDicaNoMouse(const QPoint& global) {
    if (TemSelecao()) QToolTip::showText(global, DicaVisivel(q->TextoDica()), q->viewport());
  }

  QString Desenho(std::string_view bytes) const {
    QString texto(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    QChar* destino = texto.data();
    for (const char c : bytes) *destino++ = QChar(desenho[static_cast<unsigned char>(c)]);
    return texto;
  }
};

VisaoTexto::VisaoTexto(QWidget* parent) : QAbstractScrollArea(parent), d_(std::make_unique<Dados>(this)) {
  setFont(FonteMonoespacada());
  d_->Metricas();
  setFocusPolicy(Qt::StrongFocus);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  viewport()->setCursor(Qt::IBeamCursor);
  viewport()->setBackgroundRole(QPalette::Base);
  d_->AtualizaBarras();
}

VisaoTexto::~VisaoTexto() = default;

void VisaoTexto::DefineIndice(std::shared_ptr<const IndiceLinhas> indice) {
  d_->indice = std::move(indice);
  d_->cache.clear();
  d_->cachePrimeira = 0;
  d_->colunas = 0;
  d_->linha = d_->ancora = d_->coluna = d_->colunaDesejada = 0;
  d_->arrastando = false;
  d_->AtualizaBarras();
  verticalScrollBar()->setValue(0);
  horizontalScrollBar()->setValue(0);
  d_->Busca(0, d_->LinhasVisiveis() + 1);
  d_->Notifica();
}

std::shared_ptr<const IndiceLinhas> VisaoTexto::Indice() const { return d_->indice; }

void VisaoTexto::DefineHeaderDetalhe(bool headerDetalhe) {
  if (d_->headerDetalhe == headerDetalhe) return;
  d_->headerDetalhe = headerDetalhe;
  if (d_->TemSelecao()) d_->Notifica(true);
}

void VisaoTexto::Seleciona(long long linha, long long coluna, long long tamanho) {
  if (linha < 1 || linha > d_->Total() || coluna < 1 || tamanho <= 0) {
    d_->ancora = d_->coluna;
  } else {
    d_->Move(linha - 1, coluna - 1, false);
    const long long inicio = d_->coluna;
    d_->Move(linha - 1, inicio + tamanho, true);
    d_->colunaDesejada = d_->coluna;
    d_->MostraCursor();
    if (d_->Inicio() < d_->Deslocamento()) horizontalScrollBar()->setValue(static_cast<int>(d_->Inicio()));
  }
  d_->Notifica();
}

bool VisaoTexto::TemSelecao() const { return d_->TemSelecao(); }

QString VisaoTexto::TextoSelecionado() const {
  if (!d_->TemSelecao()) return {};
  const std::string* texto = d_->Linha(d_->linha);
  if (texto == nullptr) return {};
  return ParaQString(std::string_view(*texto).substr(static_cast<std::size_t>(d_->Inicio()),
                                                     static_cast<std::size_t>(d_->Fim() - d_->Inicio())));
}

QString VisaoTexto::TextoDica() const {
  if (!d_->TemSelecao()) return {};
  return ParaQString(
      TextoDicaPosicao(d_->headerDetalhe, d_->linha + 1, d_->Inicio() + 1, d_->Fim() - d_->Inicio()));
}

long long VisaoTexto::PrimeiraLinhaVisivel() const { return d_->Total() > 0 ? d_->Primeira() + 1 : 0; }

QPoint VisaoTexto::PontoDaCelula(long long linha, long long coluna) const {
  const double x = kMargem + static_cast<double>(coluna - 1 - d_->Deslocamento()) * d_->largura;
  const long long y = kMargem + (linha - 1 - d_->Primeira()) * d_->altura + d_->altura / 2;
  return QPoint(static_cast<int>(std::lround(x)), static_cast<int>(y));
}

void VisaoTexto::paintEvent(QPaintEvent* evento) {
  QPainter pintor(viewport());
  pintor.fillRect(evento->rect(), palette().base());
  if (d_->Total() == 0) return;
  const long long primeira = d_->Primeira();
  const int quantas = d_->LinhasVisiveis() + 1;  // and the part of the line below the last whole one
  if (!d_->Busca(primeira, quantas)) return;
  const long long deslocamento = d_->Deslocamento();
  const auto colunas = static_cast<std::size_t>(d_->ColunasVisiveis() + 1);
  pintor.setFont(font());
  const QColor corTexto = palette().color(QPalette::Text);
  for (long long n = primeira; n < primeira + quantas && n < d_->Total(); ++n) {
    const long long i = n - d_->cachePrimeira;
    if (i < 0 || i >= static_cast<long long>(d_->cache.size())) break;
    const std::string_view texto = d_->cache[static_cast<std::size_t>(i)];
    const int topo = kMargem + static_cast<int>(n - primeira) * d_->altura;
    const QString visivel = static_cast<long long>(texto.size()) > deslocamento
                                ? d_->Desenho(texto.substr(static_cast<std::size_t>(deslocamento), colunas))
                                : QString();
    const QPointF base(kMargem, topo + d_->ascendente);
    pintor.setPen(corTexto);
    pintor.drawText(base, visivel);
    if (n != d_->linha) continue;
    if (d_->TemSelecao()) {
      const qreal x0 = kMargem + static_cast<qreal>(d_->Inicio() - deslocamento) * d_->largura;
      const qreal x1 = kMargem + static_cast<qreal>(d_->Fim() - deslocamento) * d_->largura;
      const QRectF faixa(QPointF(std::max<qreal>(x0, 0), topo), QPointF(x1, topo + d_->altura));
      if (faixa.width() > 0) {
        pintor.fillRect(faixa, palette().color(QPalette::Highlight));
        pintor.save();
        pintor.setClipRect(faixa);
        pintor.setPen(palette().color(QPalette::HighlightedText));
        pintor.drawText(base, visivel);
        pintor.restore();
      }
    }
    if (hasFocus()) {
      const qreal x = kMargem + static_cast<qreal>(d_->coluna - deslocamento) * d_->largura;
      if (x >= 0) pintor.fillRect(QRectF(x - 1, topo, 2, d_->altura), corTexto);
    }
  }
}

void VisaoTexto::resizeEvent(QResizeEvent* evento) {
  QAbstractScrollArea::resizeEvent(evento);
  d_->AtualizaBarras();
}

void VisaoTexto::mousePressEvent(QMouseEvent* evento) {
  if (evento->button() != Qt::LeftButton) {
    QAbstractScrollArea::mousePressEvent(evento);
    return;
  }
  setFocus(Qt::MouseFocusReason);
  if (d_->Total() == 0) return;
  const QPoint ponto = evento->position().toPoint();
  const long long n = std::clamp(d_->LinhaDoPonto(ponto), 0LL, d_->Total() - 1);
  const long long c = d_->ColunaDoPonto(ponto);
  if ((evento->modifiers() & Qt::ShiftModifier) && n == d_->linha) {
    d_->Move(n, c, true);
  } else {
    d_->Move(n, c, false);
  }
  d_->colunaDesejada = d_->coluna;
  d_->arrastando = true;
  d_->Notifica();
}

void VisaoTexto::mouseMoveEvent(QMouseEvent* evento) {
  if (!d_->arrastando) {
    QAbstractScrollArea::mouseMoveEvent(evento);
    return;
  }
  const QPoint ponto = evento->position().toPoint();
  d_->EstendeAte(d_->LinhaDoPonto(ponto), d_->ColunaDoPonto(ponto));
  d_->colunaDesejada = d_->coluna;
  d_->MostraCursor(false);
  d_->Notifica();
}

void VisaoTexto::mouseReleaseEvent(QMouseEvent* evento) {
  if (!d_->arrastando || evento->button() != Qt::LeftButton) {
    QAbstractScrollArea::mouseReleaseEvent(evento);
    return;
  }
  const QPoint ponto = evento->position().toPoint();
  d_->EstendeAte(d_->LinhaDoPonto(ponto), d_->ColunaDoPonto(ponto));
  d_->colunaDesejada = d_->coluna;
  d_->arrastando = false;
  d_->Notifica();
  d_->MostraDicaNoMouse(evento->globalPosition().toPoint());
}

// A double click selects the run of non-blank bytes under the mouse: in a
// fixed-width file, usually one value, whose column and size the hint gives.
void VisaoTexto::mouseDoubleClickEvent(QMouseEvent* evento) {
  if (evento->button() != Qt::LeftButton || d_->Total() == 0) {
    QAbstractScrollArea::mouseDoubleClickEvent(evento);
    return;
  }
  const QPoint ponto = evento->position().toPoint();
  const long long n = d_->LinhaDoPonto(ponto);
  const long long celula =
      d_->Deslocamento() + static_cast<long long>(std::floor((ponto.x() - kMargem) / d_->largura));
  const std::string* texto = d_->Linha(n);
  if (texto == nullptr || celula < 0 || celula >= static_cast<long long>(texto->size())) return;
  const auto EmBranco = [&](long long i) {
    return static_cast<unsigned char>((*texto)[static_cast<std::size_t>(i)]) <= 32;
  };
  if (EmBranco(celula)) return;
  long long inicio = celula;
  long long fim = celula + 1;
  while (inicio > 0 && !EmBranco(inicio - 1)) --inicio;
  while (fim < static_cast<long long>(texto->size()) && !EmBranco(fim)) ++fim;
  d_->Move(n, inicio, false);
  d_->Move(n, fim, true);
  d_->colunaDesejada = d_->coluna;
  d_->arrastando = false;
  d_->Notifica();
  d_->MostraDicaNoMouse(evento->globalPosition().toPoint());
}

// Arrows, PageUp/PageDown and Home/End move the cursor (Ctrl+Home/End: to
// the file's first or last line); with Shift they extend the selection
// within its line, up or down to the line's start or end. Ctrl+A selects
// the cursor's line, the most a selection can hold; Ctrl+C copies it.
void VisaoTexto::keyPressEvent(QKeyEvent* evento) {
  const long long total = d_->Total();
  if (total == 0) {
    QAbstractScrollArea::keyPressEvent(evento);
    return;
  }
  if (evento->matches(QKeySequence::Copy)) {
    if (d_->TemSelecao()) QGuiApplication::clipboard()->setText(TextoSelecionado());
    return;
  }
  if (evento->matches(QKeySequence::SelectAll)) {
    d_->Move(d_->linha, 0, false);
    d_->Move(d_->linha, d_->Comprimento(d_->linha), true);
    d_->colunaDesejada = d_->coluna;
    d_->MostraCursor();
    d_->Notifica();
    return;
  }
  const bool estende = evento->modifiers() & Qt::ShiftModifier;
  const bool controle = evento->modifiers() & Qt::ControlModifier;
  const long long pagina = d_->LinhasVisiveis();
  long long linha = d_->linha;
  long long coluna = d_->coluna;
  bool vertical = false;
  switch (evento->key()) {
    case Qt::Key_Left:
      --coluna;
      break;
    case Qt::Key_Right:
      ++coluna;
      break;
    case Qt::Key_Home:
      coluna = 0;
      if (controle) linha = 0;
      break;
    case Qt::Key_End:
      if (controle) linha = total - 1;
      coluna = LLONG_MAX;
      break;
    case Qt::Key_Up:
      linha -= 1;
      vertical = true;
      break;
    case Qt::Key_Down:
      linha += 1;
      vertical = true;
      break;
    case Qt::Key_PageUp:
      linha -= pagina;
      vertical = true;
      break;
    case Qt::Key_PageDown:
      linha += pagina;
      vertical = true;
      break;
    default:
      QAbstractScrollArea::keyPressEvent(evento);
      return;
  }
  linha = std::clamp(linha, 0LL, total - 1);
  if (estende) {
    d_->EstendeAte(linha, coluna);
  } else {
    if (vertical) {
      // A page move takes the view along with the cursor.
      if (evento->key() == Qt::Key_PageUp || evento->key() == Qt::Key_PageDown) {
        verticalScrollBar()->setValue(static_cast<int>(d_->Primeira() + (linha - d_->linha)));
      }
      coluna = d_->colunaDesejada;
    }
    d_->Move(linha, coluna, false);
  }
  if (!vertical) d_->colunaDesejada = d_->coluna;
  d_->MostraCursor();
  d_->Notifica();
}

void VisaoTexto::changeEvent(QEvent* evento) {
  QAbstractScrollArea::changeEvent(evento);
  if (evento->type() == QEvent::FontChange) {
    d_->Metricas();
    d_->AtualizaBarras();
    viewport()->update();
  } else if (evento->type() == QEvent::PaletteChange) {
    viewport()->update();
  }
}

void VisaoTexto::scrollContentsBy(int, int) { viewport()->update(); }

}  // namespace trelmo::gui
