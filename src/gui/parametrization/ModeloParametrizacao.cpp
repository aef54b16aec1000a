/*
 * Presents the window's TabelaParametrizacao as a QAbstractTableModel: rows are table entries,
 * sections are the Coluna values cast directly, and each cell's text comes from TextoDaColuna.
 * Every write, whether from the delegate through setData or from the FORMATO and CONDICAO dialogs,
 * goes through Grava, which hands it to the table's Altera, reports a refusal and marks the model
 * as changed. Lista builds the choices of list cells from the current kind, the loaded workbook
 * columns and the catalogue. A whole-table replacement has to sit between IniciaSubstituicao and
 * ConcluiSubstituicao, and the second call also clears the changed flag.
 */
#include "gui/parametrization/ModeloParametrizacao.h"

#include <QColor>
#include <exception>

#include "gui/shell/Mensagens.h"
#include "gui/shell/TextoQt.h"
#include "parametrization/catalogo.h"
#include "rules/formato.h"

namespace trelmo::gui {

namespace {

// Titles of the columns the grid shows (the others are hidden).
QString Titulo(Coluna coluna) {
  switch (coluna) {
    case Coluna::Descricao: return QStringLiteral("Campo");
    case Coluna::Tipo: return QStringLiteral("Tipo");
    case Coluna::Registro: return QStringLiteral("Registro");
    case Coluna::Coluna: return QStringLiteral("Coluna");
    case Coluna::PosIni: return QStringLiteral("Posi\u00E7\u00E3o Inicial");
    case Coluna::Tamanho: return QStringLiteral("Tamanho");
    case Coluna::Padrao: return QStringLiteral("Padr\u00E3o");
    case Coluna::Formato: return QStringLiteral("Formato");
    case Coluna::Condicao: return QStringLiteral("Condi\u00E7\u00E3o");
    case Coluna::Default: return QStringLiteral("Default");
    case Coluna::Observacao: return QStringLiteral("Observa\u00E7\u00F5es");
    case Coluna::Campo:
    case Coluna::Ordem:
    case Coluna::Mandatorio: break;
  }
  // Columns without a title of their own fall back to the name in the column definitions.
  return ParaQString(Definicao(coluna).nome);
}

// The columns the user types or picks in; FORMATO and CONDICAO change
// through their editors (FORMATO of mvtmp_numero also through its list).
bool Editavel(Coluna coluna) {
  switch (coluna) {
    case Coluna::Registro:
    case Coluna::Coluna:
    case Coluna::PosIni:
    case Coluna::Tamanho:
    case Coluna::Padrao:
    case Coluna::Formato: return true;
    default: return false;
  }
}

QStringList ParaLista(const std::vector<std::string_view>& valores) {
  QStringList lista;
  for (const auto valor : valores) lista << ParaQString(valor);
  return lista;
}

}  // namespace

ModeloParametrizacao::ModeloParametrizacao(TabelaParametrizacao& tabela, QObject* pai)
    : QAbstractTableModel(pai), tabela_(tabela) {}

void ModeloParametrizacao::IniciaSubstituicao() { beginResetModel(); }

void ModeloParametrizacao::ConcluiSubstituicao() {
  alterada_ = false;
  endResetModel();
}

void ModeloParametrizacao::DefineTipo(TipoArquivo tipo) { tipo_ = tipo; }

void ModeloParametrizacao::DefineColunasPlanilha(const QStringList& colunas) { colunasPlanilha_ = colunas; }

// A flat table: only the invisible root has rows and columns.
int ModeloParametrizacao::rowCount(const QModelIndex& pai) const {
  return pai.isValid() ? 0 : static_cast<int>(tabela_.Tamanho());
}

int ModeloParametrizacao::columnCount(const QModelIndex& pai) const {
  return pai.isValid() ? 0 : static_cast<int>(kColunasParametrizacao.size());
}

QVariant ModeloParametrizacao::data(const QModelIndex& indice, int papel) const {
  // An index past the table's current size gives an empty value instead of reading outside the
  // table.
  if (!indice.isValid() || indice.row() >= rowCount()) return {};
  const auto& linha = tabela_[static_cast<std::size_t>(indice.row())];
  switch (papel) {
    case Qt::DisplayRole:
    // Display and edit give the same text, so an editor opens on exactly what the cell shows.
    case Qt::EditRole: return ParaQString(TextoDaColuna(linha, ColunaDe(indice.column())));
    case Qt::BackgroundRole:
      // Only a MANDATORIO of exactly "S" colours the row; any other text leaves the default
      // background.
      if (linha.mandatorio == "S") return QColor(kCorMandatorio);
      return {};
    default: return {};
  }
}

Qt::ItemFlags ModeloParametrizacao::flags(const QModelIndex& indice) const {
  if (!indice.isValid()) return Qt::NoItemFlags;
  Qt::ItemFlags bandeiras = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  // Only Editavel columns get ItemIsEditable; CONDICAO does not, so it changes only through its
  // button, which calls Grava directly.
  if (Editavel(ColunaDe(indice.column()))) bandeiras |= Qt::ItemIsEditable;
  return bandeiras;
}

QVariant ModeloParametrizacao::headerData(int secao, Qt::Orientation orientacao, int papel) const {
  if (orientacao == Qt::Horizontal && papel == Qt::DisplayRole && secao >= 0 && secao < columnCount()) {
    return Titulo(ColunaDe(secao));
  }
  // The vertical header shows no numbers; it is only the narrow row indicator.
  if (orientacao == Qt::Vertical && papel == Qt::DisplayRole) return QString();
  return QAbstractTableModel::headerData(secao, orientacao, papel);
}

bool ModeloParametrizacao::setData(const QModelIndex& indice, const QVariant& valor, int papel) {
  // Only EditRole writes are taken; any other role is refused.
  if (!indice.isValid() || papel != Qt::EditRole) return false;
  return Grava(indice.row(), ColunaDe(indice.column()), valor.toString());
}

bool ModeloParametrizacao::Grava(int linha, Coluna coluna, const QString& texto) {
  if (linha < 0 || linha >= rowCount()) return false;
  const auto posicao = static_cast<std::size_t>(linha);
  const std::string novo = DeQString(texto);
  // An unchanged value returns true without calling Altera, so it neither sets the changed flag
  // nor emits dataChanged.
  if (TextoDaColuna(tabela_[posicao], coluna) == novo) return true;
  try {
    // Altera applies the column rules and throws on refusal; the cell keeps its old value and
    // false tells the delegate that nothing was stored.
    tabela_.Altera(posicao, coluna, novo);
  } catch (const std::exception& recusa) {
    MostraMensagem(TextoDaFalha(recusa), kMsgErro);
    return false;
  }
  alterada_ = true;
  // The signal spans the whole row, from the first to the last column, so every cell of it is
  // repainted.
  emit dataChanged(index(linha, 0), index(linha, columnCount() - 1));
  return true;
}

QStringList ModeloParametrizacao::Lista(const QModelIndex& indice) const {
  if (!indice.isValid() || indice.row() >= rowCount()) return {};
  const auto& linha = tabela_[static_cast<std::size_t>(indice.row())];
  switch (ColunaDe(indice.column())) {
    case Coluna::Registro:
      // The list begins with an empty entry, so an empty REGISTRO is one of the choices.
      if (tipo_ == TipoArquivo::HeaderDetalhe) return {QString(), QStringLiteral("Header"), QStringLiteral("Detalhe")};
      return {};
    // Empty unless a workbook or delimited file is loaded, and an empty list leaves COLUNA a typed
    // cell.
    case Coluna::Coluna: return colunasPlanilha_;
    case Coluna::Padrao: return ParaLista(ValoresAceitos(linha.campo));
    case Coluna::Formato:
      // FORMATO has a list only for mvtmp_numero whose type has no format editor; every other
      // field gets no choices here.
      if (EditorDoTipo(linha.tipo) == RegraFormato::Nenhuma && linha.campo == "mvtmp_numero") {
        return ParaLista(FormatosDoNumero());
      }
      return {};
    default: return {};
  }
}

bool ModeloParametrizacao::TemEditorDeFormato(int linha) const {
  if (linha < 0 || linha >= rowCount()) return false;
  return EditorDoTipo(tabela_[static_cast<std::size_t>(linha)].tipo) != RegraFormato::Nenhuma;
}

bool ModeloParametrizacao::Mandatorio(int linha) const {
  if (linha < 0 || linha >= rowCount()) return false;
  return tabela_[static_cast<std::size_t>(linha)].mandatorio == "S";
}

QString ModeloParametrizacao::Observacao(int linha) const {
  if (linha < 0 || linha >= rowCount()) return {};
  return ParaQString(tabela_[static_cast<std::size_t>(linha)].observacao);
}

}  // namespace trelmo::gui
