/*
 * Edits a condition text as rows of operator, De and Para held in EditorCondicao, which parses the
 * text given to the constructor and builds it again in Texto. The dialog stacks an entry line
 * (operator list, De, Para, Adicionar, Excluir), a read-only grid fed by ModeloDePara, the Salvar
 * and Cancelar buttons and a help text. Each change to the rows goes through editor_, after which
 * MostraLinhas resets the grid model and selects a row again. eventFilter redirects Enter and
 * Delete, FiltroDeOuPara refuses characters in De and Para, and Salvar keeps the rebuilt text in
 * condicao_ before closing with Accepted.
 */
#include "gui/rules/FrmDePara.h"

#include <QAbstractTableModel>
#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QPalette>
#include <QSettings>
#include <QStyle>
#include <QTableView>
#include <QTextDocument>
#include <QTextEdit>
#include <QValidator>
#include <QVBoxLayout>
#include <cmath>
#include <functional>
#include <utility>

#include "gui/shell/Mensagens.h"
#include "gui/shell/TextoQt.h"

namespace trelmo::gui {

namespace {

// Column widths of the grid; MontaGrade sizes the grid from their sum, and MontaAjuda takes its
// width from the grid.
constexpr int kLarguraCondicao = 67;
constexpr int kLarguraDe = 266;
constexpr int kLarguraPara = 266;
// The grid's height fits the header plus this many rows; further rows scroll.
constexpr int kLinhasVisiveis = 8;

const QString kPerguntaExcluir = QStringLiteral("Deseja realmente excluir o registro selecionado?");

const QString kAjuda = QStringLiteral(
    "Ordem de aplica\u00E7\u00E3o para a Condi\u00E7\u00E3o:\n"
    "\n"
    " 1) RAMO: prevalece sobre todas as outras condi\u00E7\u00F5es caso o Ramo do registro lido seja igual ao da "
    "instru\u00E7\u00E3o 'De'.\n"
    " 2) ELSE-RAMO: caso nenhuma outra condi\u00E7\u00E3o seja atendida e o Ramo do registro lido seja igual ao da "
    "instru\u00E7\u00E3o 'De'.\n"
    " 3) ELSE: caso nenhuma outra condi\u00E7\u00E3o seja atendida.\n"
    "\n"
    "Instru\u00E7\u00E3o 'Para':\n"
    "- quando for igual a VAZIO o resultado retornado ser\u00E1 espa\u00E7o em branco.\n"
    "- quando for espa\u00E7o em branco o resultado retornado ser\u00E1 o que foi lido do registro.");

// Enter from the main or the keypad key with no other modifier; Shift+Enter or Ctrl+Enter does not
// count.
bool EhEnter(const QKeyEvent& tecla) {
  const Qt::KeyboardModifiers modificadores = tecla.modifiers() & ~Qt::KeypadModifier;
  return (tecla.key() == Qt::Key_Return || tecla.key() == Qt::Key_Enter) && modificadores == Qt::NoModifier;
}

// De and Para take no character that a condition text cannot hold back: an
// edit (a key, a paste, a drop) that would bring one in is undone, and
// `recusa` is told why.
class FiltroDeOuPara : public QValidator {
 public:
  FiltroDeOuPara(std::function<void(const QString&)> recusa, QObject* parent)
      : QValidator(parent), recusa_(std::move(recusa)) {}

  // The whole new text is checked each time, so a paste or drop with a single bad character is
  // refused as a whole; Invalid makes QLineEdit undo the edit.
  State validate(QString& texto, int& /*posicao*/) const override {
    const QString mensagem = Problema(texto);
    if (mensagem.isEmpty()) return Acceptable;
    recusa_(mensagem);
    return Invalid;
  }

 private:
  // Every character must first fit in Windows-1252, and only then is the converted text checked by
  // ProblemaNoCampo; an empty result means accepted.
  static QString Problema(const QString& texto) {
    for (const QChar caractere : texto) {
      if (!CabeEmCp1252(QString(caractere))) {
        return QStringLiteral("O caractere \u201C%1\u201D n\u00E3o existe na codifica\u00E7\u00E3o dos arquivos "
                              "(Windows-1252) e n\u00E3o pode ser usado em De ou Para.")
            .arg(caractere);
      }
    }
    const auto problema = ProblemaNoCampo(DeQString(texto));
    return problema ? ParaQString(*problema) : QString();
  }

  std::function<void(const QString&)> recusa_;
};

}  // namespace

// The editor's rows as the grid shows them: operator, De, Para.
class ModeloDePara : public QAbstractTableModel {
 public:
  ModeloDePara(const EditorCondicao& editor, QObject* parent) : QAbstractTableModel(parent), editor_(editor) {}

  int rowCount(const QModelIndex& pai = {}) const override {
    return pai.isValid() ? 0 : static_cast<int>(editor_.Linhas().size());
  }
  int columnCount(const QModelIndex& pai = {}) const override { return pai.isValid() ? 0 : 3; }

  QVariant data(const QModelIndex& indice, int papel) const override {
    // The tooltip repeats the cell text, which shows De or Para values cut off by the fixed widths
    // and disabled word wrap.
    if (!indice.isValid() || (papel != Qt::DisplayRole && papel != Qt::ToolTipRole)) return {};
    const LinhaCondicao& linha = editor_.Linhas()[static_cast<std::size_t>(indice.row())];
    switch (indice.column()) {
      case 0: return ParaQString(linha.condicao);
      case 1: return ParaQString(linha.de);
      default: return ParaQString(linha.para);
    }
  }

  QVariant headerData(int secao, Qt::Orientation orientacao, int papel) const override {
    if (orientacao != Qt::Horizontal || papel != Qt::DisplayRole) return {};
    switch (secao) {
      case 0: return QStringLiteral("Condi\u00E7\u00E3o");
      case 1: return QStringLiteral("De");
      default: return QStringLiteral("Para");
    }
  }

  Qt::ItemFlags flags(const QModelIndex& indice) const override {
    return indice.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
  }

  // Changes to editor_ are shown only by resetting the whole model, which drops the selection;
  // MostraLinhas sets it again.
  void Atualiza() {
    beginResetModel();
    endResetModel();
  }

 private:
  const EditorCondicao& editor_;
};

// editor_ is built from the condition text in the initializer list, before MontaGrade hands the
// model a reference to it.
TFrmDePara::TFrmDePara(const QString& condicao, QWidget* parent)
    : DialogoComBotoes(parent), editor_(DeQString(condicao)) {
  setObjectName(QStringLiteral("TFrmDePara"));
  setWindowTitle(QStringLiteral("Condi\u00E7\u00E3o:"));
  // No close button in the title bar: the dialog ends through Salvar or Cancelar.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setAccessibleName(QStringLiteral("Condi\u00E7\u00E3o"));

  QWidget* entrada = MontaLinhaEntrada();
  // MontaGrade must come before MontaAjuda, which takes the grid's fixed width.
  MontaGrade();

  BtnSalvar_ = new QPushButton(QStringLiteral("&Salvar"), this);
  BtnSalvar_->setObjectName(QStringLiteral("BtnSalvar"));
  BtnSalvar_->setAccessibleName(QStringLiteral("Salvar"));
  BtnCancelar_ = new QPushButton(QStringLiteral("Ca&ncelar"), this);
  BtnCancelar_->setObjectName(QStringLiteral("BtnCancelar"));
  BtnCancelar_->setAccessibleName(QStringLiteral("Cancelar"));
  DefineBotaoCancelar(BtnCancelar_);
  auto* botoes = new QHBoxLayout;
  botoes->addStretch(1);
  botoes->addWidget(BtnSalvar_);
  botoes->addWidget(BtnCancelar_);

  // Top to bottom: entry line, grid, buttons, help. "Adicionar" is the
  // default button: Enter adds the entry line's row, except in the grid,
  // where it saves (eventFilter), and on a focused button, which it presses.
  auto* coluna = new QVBoxLayout(this);
  coluna->addWidget(entrada);
  coluna->addWidget(StgDePara_);
  coluna->addLayout(botoes);
  coluna->addWidget(MontaAjuda());
  // The dialog takes the layout's size hint as a fixed size and cannot be resized.
  coluna->setSizeConstraint(QLayout::SetFixedSize);

  connect(btnAdicionar_, &QPushButton::clicked, this, &TFrmDePara::BtnAdicionarClick);
  connect(btnExcluir_, &QPushButton::clicked, this, &TFrmDePara::BtnExcluirClick);
  connect(BtnSalvar_, &QPushButton::clicked, this, &TFrmDePara::BtnSalvarClick);
  connect(BtnCancelar_, &QPushButton::clicked, this, &TFrmDePara::BtnCancelarClick);

  // The grid is skipped by Tab; the rest goes left to right, top to bottom.
  setTabOrder(CmbCondicao_, TxtDe_);
  setTabOrder(TxtDe_, TxtPara_);
  setTabOrder(TxtPara_, btnAdicionar_);
  setTabOrder(btnAdicionar_, btnExcluir_);
  setTabOrder(btnExcluir_, BtnSalvar_);
  setTabOrder(BtnSalvar_, BtnCancelar_);

  // Selects the first row, if any, once the grid shows the parsed rows.
  MostraLinhas(0);
  CmbCondicao_->setFocus();
}

TFrmDePara::~TFrmDePara() = default;

QWidget* TFrmDePara::MontaLinhaEntrada() {
  auto* entrada = new QWidget(this);

  CmbCondicao_ = new QComboBox(entrada);
  CmbCondicao_->setObjectName(QStringLiteral("CmbCondicao"));
  CmbCondicao_->setAccessibleName(QStringLiteral("Operador"));
  // One item per operator, all shown without scrolling; no item is current at the start, so an
  // operator has to be picked.
  for (const std::string_view operador : kOperadoresCondicao) CmbCondicao_->addItem(ParaQString(operador));
  CmbCondicao_->setMaxVisibleItems(CmbCondicao_->count());
  CmbCondicao_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  CmbCondicao_->setCurrentIndex(-1);

  const auto campo = [&](const char* nome, const QString& acessivel) {
    auto* linha = new QLineEdit(entrada);
    linha->setObjectName(QLatin1String(nome));
    linha->setAccessibleName(acessivel);
    linha->setValidator(
        new FiltroDeOuPara([this, linha](const QString& mensagem) { AvisaRecusa(linha, mensagem); }, linha));
    linha->installEventFilter(this);
    return linha;
  };
  TxtDe_ = campo("TxtDe", QStringLiteral("De"));
  TxtPara_ = campo("TxtPara", QStringLiteral("Para"));
  auto* rotuloDe = new QLabel(QStringLiteral("De: "), entrada);
  rotuloDe->setBuddy(TxtDe_);
  auto* rotuloPara = new QLabel(QStringLiteral("Para: "), entrada);
  rotuloPara->setBuddy(TxtPara_);

  btnAdicionar_ = new QPushButton(QStringLiteral("Adicionar"), entrada);
  btnAdicionar_->setObjectName(QStringLiteral("btnAdicionar"));
  btnAdicionar_->setAccessibleName(QStringLiteral("Adicionar"));
  // Default button: an Enter that no filter or focused button takes presses Adicionar.
  btnAdicionar_->setDefault(true);
  btnExcluir_ = new QPushButton(QStringLiteral("Excluir"), entrada);
  btnExcluir_->setObjectName(QStringLiteral("btnExcluir"));
  btnExcluir_->setAccessibleName(QStringLiteral("Excluir"));

  // Enter in the operator list goes through eventFilter to Adicionar as well.
  CmbCondicao_->installEventFilter(this);

  auto* linha = new QHBoxLayout(entrada);
  linha->setContentsMargins(0, 0, 0, 0);
  linha->addWidget(CmbCondicao_);
  linha->addSpacing(6);
  linha->addWidget(rotuloDe);
  linha->addWidget(TxtDe_, 1);
  linha->addSpacing(6);
  linha->addWidget(rotuloPara);
  linha->addWidget(TxtPara_, 1);
  linha->addSpacing(6);
  linha->addWidget(btnAdicionar_);
  linha->addWidget(btnExcluir_);
  return entrada;
}

void TFrmDePara::MontaGrade() {
  modelo_ = new ModeloDePara(editor_, this);
  StgDePara_ = new QTableView(this);
  StgDePara_->setObjectName(QStringLiteral("StgDePara"));
  StgDePara_->setAccessibleName(QStringLiteral("Condi\u00E7\u00F5es"));
  StgDePara_->setModel(modelo_);
  StgDePara_->setSelectionBehavior(QAbstractItemView::SelectRows);
  StgDePara_->setSelectionMode(QAbstractItemView::SingleSelection);
  StgDePara_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  StgDePara_->setTabKeyNavigation(false);
  // The grid takes focus only by a click and is skipped by Tab; with NoEditTriggers its cells are
  // never edited in place.
  StgDePara_->setFocusPolicy(Qt::ClickFocus);
  StgDePara_->setWordWrap(false);
  StgDePara_->verticalHeader()->hide();
  StgDePara_->horizontalHeader()->setHighlightSections(false);
  StgDePara_->horizontalHeader()->setSectionsClickable(false);
  StgDePara_->horizontalHeader()->setStretchLastSection(false);
  StgDePara_->setColumnWidth(0, kLarguraCondicao);
  StgDePara_->setColumnWidth(1, kLarguraDe);
  StgDePara_->setColumnWidth(2, kLarguraPara);
  StgDePara_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  StgDePara_->installEventFilter(this);

  // Room for the three columns and for the scroll bar that many rows bring.
  const int moldura = 2 * StgDePara_->frameWidth();
  const int barra = StgDePara_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, StgDePara_);
  StgDePara_->setFixedSize(kLarguraCondicao + kLarguraDe + kLarguraPara + barra + moldura,
                           StgDePara_->horizontalHeader()->sizeHint().height() +
                               kLinhasVisiveis * StgDePara_->verticalHeader()->defaultSectionSize() + moldura);
}

QWidget* TFrmDePara::MontaAjuda() {
  auto* ajuda = new QTextEdit(this);
  ajuda->setObjectName(QStringLiteral("TxtAjuda"));
  ajuda->setAccessibleName(QStringLiteral("Ajuda"));
  ajuda->setReadOnly(true);
  ajuda->setFrameShape(QFrame::NoFrame);
  ajuda->setFocusPolicy(Qt::ClickFocus);
  ajuda->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  ajuda->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  ajuda->setLineWrapMode(QTextEdit::WidgetWidth);
  ajuda->setPlainText(kAjuda);
  // The text on the dialog's own background, all of it in sight.
  QPalette cores = ajuda->palette();
  cores.setColor(QPalette::Base, cores.color(QPalette::Window));
  ajuda->setPalette(cores);
  // As wide as the grid and as tall as the text wrapped at that width (the
  // viewport is the whole widget: no frame, no scroll bars).
  const int largura = StgDePara_->width();
  // A separate document with the same font and margin measures the text wrapped at that width;
  // ceil rounds a fractional height up so the last line is not cut off.
  QTextDocument medida;
  medida.setDefaultFont(ajuda->font());
  medida.setDocumentMargin(ajuda->document()->documentMargin());
  medida.setPlainText(kAjuda);
  medida.setTextWidth(largura);
  ajuda->setFixedSize(largura, static_cast<int>(std::ceil(medida.size().height())));
  return ajuda;
}

bool TFrmDePara::eventFilter(QObject* objeto, QEvent* evento) {
  // Events other than key presses pass to the base class unchanged.
  if (evento->type() != QEvent::KeyPress) return DialogoComBotoes::eventFilter(objeto, evento);
  const auto& tecla = static_cast<const QKeyEvent&>(*evento);
  if (objeto == StgDePara_) {
    if (EhEnter(tecla)) {
      // Enter in the grid is always consumed, and it saves only while an operator is selected in
      // the entry line.
      if (CmbCondicao_->currentIndex() >= 0) BtnSalvarClick();
      return true;
    }
    // Plain Delete in the grid deletes the selected row, after the same question as Excluir.
    if (tecla.key() == Qt::Key_Delete && tecla.modifiers() == Qt::NoModifier) {
      BtnExcluirClick();
      return true;
    }
  } else if (objeto == CmbCondicao_ || objeto == TxtDe_ || objeto == TxtPara_) {
    if (EhEnter(tecla)) {
      // click() goes through the button's clicked signal, as a mouse click on Adicionar would.
      btnAdicionar_->click();
      return true;
    }
  }
  return DialogoComBotoes::eventFilter(objeto, evento);
}

void TFrmDePara::showEvent(QShowEvent* evento) {
  DialogoComBotoes::showEvent(evento);
  // Centred only on the first show; a later show keeps the current position.
  if (centralizado_) return;
  centralizado_ = true;
  // Centred on the screen, not on the window that opened it.
  if (const QScreen* tela = screen()) {
    move(tela->availableGeometry().center() - QPoint(width() / 2, height() / 2));
  }
}

void TFrmDePara::MostraLinhas(int selecionada) {
  modelo_->Atualiza();
  const int ultima = modelo_->rowCount() - 1;
  // Clamped to 0..last. Example: 3 rows and 5 asked gives row 2; deleting row 2 of 3 and asking
  // for 2 gives row 1. With no rows last is -1, so -1 is passed and no row is selected.
  const int linha = selecionada < 0 ? 0 : (selecionada > ultima ? ultima : selecionada);
  StgDePara_->selectRow(linha);
  StgDePara_->scrollTo(modelo_->index(linha, 0));
}

void TFrmDePara::AvisaRecusa(QLineEdit* campo, const QString& mensagem) {
  // The validator runs inside the edit; a message box there would open a
  // modal loop in the middle of it. One notice for a burst of refusals.
  if (avisoPendente_) return;
  avisoPendente_ = true;
  // The notice is queued with the dialog as context, so it runs after the validator returns and
  // never runs once the dialog is gone; until it runs, further refusals are dropped.
  QMetaObject::invokeMethod(
      this,
      [this, campo, mensagem] {
        avisoPendente_ = false;
        MostraMensagem(mensagem, kMsgAviso);
        campo->setFocus();
      },
      Qt::QueuedConnection);
}

void TFrmDePara::BtnAdicionarClick() {
  // The support phone kept in the application's settings goes to Adiciona along with the entry
  // line's values.
  const std::string telefone =
      DeQString(QSettings(QStringLiteral("Brivo"), QStringLiteral("Trelmo")).value(kChaveTelefoneSuporte).toString());
  const auto recusa = editor_.Adiciona(DeQString(CmbCondicao_->currentText()), DeQString(TxtDe_->text()),
                                       DeQString(TxtPara_->text()), telefone);
  // On refusal nothing is cleared: the message is shown and the focus goes to the field Adiciona
  // names, so only that field needs correcting.
  if (recusa) {
    MostraMensagem(ParaQString(recusa->mensagem), kMsgAviso);
    switch (recusa->campo) {
      case CampoCondicao::Condicao: CmbCondicao_->setFocus(); break;
      case CampoCondicao::De: TxtDe_->setFocus(); break;
      case CampoCondicao::Para: TxtPara_->setFocus(); break;
    }
    return;
  }
  // On success the new last row is selected and scrolled into view, and the entry line is emptied
  // for the next row.
  MostraLinhas(static_cast<int>(editor_.Linhas().size()) - 1);
  CmbCondicao_->setCurrentIndex(-1);
  TxtDe_->clear();
  TxtPara_->clear();
  CmbCondicao_->setFocus();
}

void TFrmDePara::BtnExcluirClick() {
  const QModelIndexList selecionadas = StgDePara_->selectionModel()->selectedRows();
  if (selecionadas.isEmpty()) return;
  const int linha = selecionadas.first().row();
  // A row PodeExcluir refuses is kept without a question or message.
  if (!editor_.PodeExcluir(static_cast<std::size_t>(linha))) return;
  // Only "&Não" keeps the row; closing the question deletes it too.
  if (MostraPergunta(kPerguntaExcluir, kMsgPergunta, kBotoesSimNao) == kRespostaNao) return;
  editor_.Exclui(static_cast<std::size_t>(linha));
  // Reselects the same index, which after the deletion is the row that followed it or the new last
  // row.
  MostraLinhas(linha);
}

void TFrmDePara::BtnSalvarClick() {
  // The text is rebuilt from the current rows; Condicao() gives it to the caller after Accepted.
  condicao_ = ParaQString(editor_.Texto());
  Fecha(QDialog::Accepted);
}

void TFrmDePara::BtnCancelarClick() { Fecha(QDialog::Rejected); }

}  // namespace trelmo::gui
