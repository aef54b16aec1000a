/*
 * Preview models: ModeloNumerosLinha numbers rows with a step, and ModeloGradePrevia shows cell
 * text for both grids, a workbook sheet or lines cut by a separator. The separator grid cuts lines
 * only when they come into sight, keeping a few recent blocks of them.
 */
#include "gui/input/ModelosPrevia.h"

#include <algorithm>
#include <climits>
#include <exception>

#include "gui/shell/TextoQt.h"
#include "input/grade_planilha.h"
#include "input/indice_linhas.h"
#include "text/split.h"

namespace trelmo::gui {

namespace {

// Qt rows are int, so counts are clamped into 0..INT_MAX.
int ParaInt(long long valor) { return static_cast<int>(std::clamp<long long>(valor, 0, INT_MAX)); }

}  // namespace

void ModeloNumerosLinha::Define(long long quantidade, int passo) {
  beginResetModel();
  quantidade_ = std::max(0LL, quantidade);
  // A step of at least 1 keeps the division and modulo in LinhaDoTexto defined.
  passo_ = std::max(1, passo);
  endResetModel();
}

int ModeloNumerosLinha::rowCount(const QModelIndex& pai) const { return pai.isValid() ? 0 : ParaInt(quantidade_); }

QVariant ModeloNumerosLinha::data(const QModelIndex& indice, int papel) const {
  if (!indice.isValid() || (papel != Qt::DisplayRole && papel != Qt::EditRole)) return {};
  // Row r shows 1 + r·step: with step 5 the rows read 1, 6, 11.
  return QString::number(1 + static_cast<long long>(indice.row()) * passo_);
}

int ModeloNumerosLinha::LinhaDoTexto(const QString& texto) const {
  bool ok = false;
  const long long numero = texto.toLongLong(&ok);
  // Only the plain decimal text of an item names it ("07" or " 7" are not items).
  if (!ok || numero < 1 || QString::number(numero) != texto) return -1;
  // The inverse of data: with step 5, "11" gives (11−1)/5 = row 2, while "12" leaves a remainder
  // and is not an item.
  if ((numero - 1) % passo_ != 0) return -1;
  const long long linha = (numero - 1) / passo_;
  // A number past the last row gives −1.
  return linha < rowCount() ? static_cast<int>(linha) : -1;
}

QVariant ModeloGradePrevia::data(const QModelIndex& indice, int papel) const {
  if (!indice.isValid()) return {};
  if (papel != Qt::DisplayRole && papel != Qt::ToolTipRole) return {};
  try {
    return ParaQString(Texto(indice.row(), indice.column()));
  } catch (const std::exception&) {
    return {};  // a file gone since it was read shows empty cells, never a failure while painting
  }
}

QVariant ModeloGradePrevia::headerData(int secao, Qt::Orientation orientacao, int papel) const {
  // Both headers count from 1.
  if (papel == Qt::DisplayRole) return QString::number(secao + 1);
  if (papel == Qt::TextAlignmentRole && orientacao == Qt::Vertical) {
    return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
  }
  return QAbstractTableModel::headerData(secao, orientacao, papel);
}

ModeloGradePlanilha::ModeloGradePlanilha(std::shared_ptr<const GradePlanilha> grade, QObject* pai)
    : ModeloGradePrevia(pai), grade_(std::move(grade)) {}

int ModeloGradePlanilha::rowCount(const QModelIndex& pai) const { return pai.isValid() ? 0 : grade_->Linhas(); }

int ModeloGradePlanilha::columnCount(const QModelIndex& pai) const {
  return pai.isValid() ? 0 : grade_->Colunas();
}

std::string ModeloGradePlanilha::Texto(int linha, int coluna) const { return grade_->TextoCelula(linha, coluna); }

// One cached run of lines: primeira is its first line, and campos holds the fields of each line
// from there.
struct ModeloGradeSeparador::Bloco {
  int primeira = 0;
  std::vector<std::vector<std::string>> campos;
};

namespace {
constexpr int kLinhasPorBloco = 256;
constexpr std::size_t kBlocosGuardados = 8;
}  // namespace

ModeloGradeSeparador::ModeloGradeSeparador(std::shared_ptr<const IndiceLinhas> indice, std::string separador,
                                           int colunas, QObject* pai)
    : ModeloGradePrevia(pai), indice_(std::move(indice)), separador_(std::move(separador)), colunas_(colunas) {}

ModeloGradeSeparador::~ModeloGradeSeparador() = default;

int ModeloGradeSeparador::rowCount(const QModelIndex& pai) const {
  return pai.isValid() ? 0 : ParaInt(indice_->Quantidade());
}

int ModeloGradeSeparador::columnCount(const QModelIndex& pai) const { return pai.isValid() ? 0 : colunas_; }

const ModeloGradeSeparador::Bloco& ModeloGradeSeparador::BlocoDaLinha(int linha) const {
  const int primeira = linha - linha % kLinhasPorBloco;
  const auto achado = std::find_if(blocos_.begin(), blocos_.end(),
                                   [&](const std::unique_ptr<Bloco>& bloco) { return bloco->primeira == primeira; });
  if (achado != blocos_.end()) {
    // A hit moves its block to the front and keeps the others in order, so the back is always the
    // least recently used.
    std::rotate(blocos_.begin(), achado, achado + 1);
    return *blocos_.front();
  }
  auto bloco = std::make_unique<Bloco>();
  bloco->primeira = primeira;
  // A miss reads up to 256 lines from the index and splits each by the separator.
  for (const std::string& texto : indice_->Linhas(primeira, kLinhasPorBloco)) {
    bloco->campos.push_back(Split(separador_, texto));
  }
  // With eight blocks held, the least recently used is dropped before the new one goes in front.
  if (blocos_.size() == kBlocosGuardados) blocos_.pop_back();
  blocos_.insert(blocos_.begin(), std::move(bloco));
  return *blocos_.front();
}

std::string ModeloGradeSeparador::Texto(int linha, int coluna) const {
  // The block reference is used at once, since a later miss may drop that block.
  const Bloco& bloco = BlocoDaLinha(linha);
  const auto posicao = static_cast<std::size_t>(linha - bloco.primeira);
  // The last block can hold fewer lines than 256.
  if (posicao >= bloco.campos.size()) return {};
  const auto& campos = bloco.campos[posicao];
  // A line with fewer fields than the widest one shows empty cells past its end.
  return static_cast<std::size_t>(coluna) < campos.size() ? campos[static_cast<std::size_t>(coluna)] : std::string();
}

}  // namespace trelmo::gui
