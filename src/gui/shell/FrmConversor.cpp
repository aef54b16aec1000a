/*
 * Builds the main window's controls, wires them to their handlers, runs the start-up sequence and
 * guards closing. The constructor creates the line-number model, the parametrization model over
 * cdsTemp_, the file loader and the conversion run, each with its progress timer. MontaControles
 * then stacks the file group, a vertical splitter holding the preview and the parametrization, and
 * the hidden progress panel. FormCreate must be called after construction to set up the log, the
 * caption, the folders and the initial screen. Every way of closing passes through closeEvent into
 * FormCloseQuery, which checks the load and conversion state before asking about unsaved edits.
 */
#include "gui/shell/FrmConversor.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <exception>

#include "engine/conversao.h"
#include "gui/engine/ExecucaoConversao.h"
#include "gui/input/CargaArquivo.h"
#include "gui/input/ModelosPrevia.h"
#include "gui/input/VisaoTexto.h"
#include "gui/parametrization/GradeParametrizacao.h"
#include "gui/parametrization/ModeloParametrizacao.h"
#include "gui/shell/Fontes.h"
#include "gui/shell/LogAplicativo.h"
#include "gui/shell/Mensagens.h"
#include "gui/shell/TextoQt.h"
#include "parametrization/arquivo_parametrizacao.h"
#include "parametrization/catalogo.h"
#include "shell/log_geral.h"
#include "shell/pastas.h"
#include "shell/versao.h"
#include "text/texto.h"

namespace trelmo::gui {

namespace {

// Starting size in pixels, used until the window is maximized.
constexpr int kLarguraProjetada = 804;
constexpr int kAlturaProjetada = 585;

// Sets the object name and, only when one is given, the accessible name. It returns the control,
// so creating and naming it fit in one expression.
template <typename T>
T* Nomeado(T* controle, const char* nome, const QString& nomeAcessivel = {}) {
  controle->setObjectName(QLatin1String(nome));
  if (!nomeAcessivel.isEmpty()) controle->setAccessibleName(nomeAcessivel);
  return controle;
}

// An editable line list over a model of numbers: no completer (its linear
// search would walk a million items), a popup of uniform rows, no typed
// text added as an item.
void PreparaListaLinhas(QComboBox* lista, ModeloNumerosLinha* modelo) {
  lista->setEditable(true);
  lista->setInsertPolicy(QComboBox::NoInsert);
  lista->setModel(modelo);
  lista->setCompleter(nullptr);
  // The width comes from the minimum contents length of 9 rather than from the items, which would
  // mean measuring every number in the model.
  lista->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  lista->setMinimumContentsLength(9);
  // A list view owned by the combo replaces the default popup, so that uniform item sizes can be
  // switched on.
  auto* popup = new QListView(lista);
  popup->setUniformItemSizes(true);
  lista->setView(popup);
}

}  // namespace

// The models, the loader, the timers and the run are children of the window and die with it. The
// converter is held by unique_ptr instead.
TFrmConversor::TFrmConversor(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("FrmConversor"));
  setWindowTitle(QStringLiteral("Trelmo"));
  setFont(QFont(QStringLiteral("Tahoma"), 8, QFont::Bold));
  resize(kLarguraProjetada, kAlturaProjetada);
  numerosLinha_ = new ModeloNumerosLinha(this);
  modeloParametrizacao_ = new ModeloParametrizacao(cdsTemp_, this);
  carga_ = new CargaArquivo(this);
  connect(carga_, &CargaArquivo::Terminou, this, &TFrmConversor::CargaTerminou);
  relogioProgresso_ = new QTimer(this);
  relogioProgresso_->setInterval(33);  // about 30 repaints of the bar a second
  connect(relogioProgresso_, &QTimer::timeout, this, &TFrmConversor::AtualizaProgressoCarga);
  // The converter is built on the executable's folder and must exist before execucao_, which
  // receives *conversor_.
  conversor_ = std::make_unique<Conversor>(PastaExecutavel());
  execucao_ = new ExecucaoConversao(*conversor_, this);
  connect(execucao_, &ExecucaoConversao::Terminou, this, &TFrmConversor::ConversaoTerminou);
  relogioConversao_ = new QTimer(this);
  // Same 33 ms cadence as the load bar.
  relogioConversao_->setInterval(33);
  connect(relogioConversao_, &QTimer::timeout, this, &TFrmConversor::AtualizaProgressoConversao);
  MontaControles();
}

TFrmConversor::~TFrmConversor() {
  // A run still going ends before the converter it uses goes away.
  delete execucao_;
  // Cleared after the delete so the member never points at a freed run.
  execucao_ = nullptr;
  // An override cursor still set by this window would stay on the whole application, so it is
  // popped here.
  if (cursorDeEspera_) QApplication::restoreOverrideCursor();
}

// The group builders create the buttons, combos and the path line that the connect calls at the
// end use. Connecting before building would pass null pointers.
void TFrmConversor::MontaControles() {
  auto* principal = new QVBoxLayout(this);
  principal->addWidget(MontaGrupoArquivo());
  divisoria_ = Nomeado(new QSplitter(Qt::Vertical, this), "SplVisualizacao");
  divisoria_->addWidget(MontaGrupoVisualizacao());
  divisoria_->addWidget(MontaGrupoParametrizacao());
  divisoria_->setChildrenCollapsible(false);
  // Equal stretch lets both panes grow evenly when the window is resized.
  divisoria_->setStretchFactor(0, 1);
  divisoria_->setStretchFactor(1, 1);
  // The grid's own size hint would take most of the height: start even.
  divisoria_->setSizes({1000, 1000});
  principal->addWidget(divisoria_, 1);
  principal->addWidget(MontaPainelProgresso());

  // Never shown: it only holds the sorted field names that PreencheCmbExcel writes.
  CmbExcel_ = Nomeado(new QComboBox(this), "CmbExcel");
  CmbExcel_->setVisible(false);

  // A typed name that does not exist is handed back too: choosing a file
  // decides what happens to it.
  DlgArquivo_ = Nomeado(new QFileDialog(this), "DlgArquivo");
  // Uses Qt's own dialog rather than the platform's, so the Accept label and size grip set below
  // apply.
  DlgArquivo_->setOption(QFileDialog::DontUseNativeDialog);
  DlgArquivo_->setFileMode(QFileDialog::AnyFile);
  DlgArquivo_->setAcceptMode(QFileDialog::AcceptOpen);
  DlgArquivo_->setLabelText(QFileDialog::Accept, QStringLiteral("&Abrir"));
  DlgArquivo_->setSizeGripEnabled(true);
  DlgArquivo_->setVisible(false);

  connect(CmdSair_, &QPushButton::clicked, this, &TFrmConversor::CmdSairClick);
  // activated fires only on a user choice, not on setCurrentIndex. Code that sets the index itself
  // calls CmbTipoArquivoClick directly, as InicializaTela does.
  connect(CmbTipoArquivo_, &QComboBox::activated, this, &TFrmConversor::CmbTipoArquivoClick);
  connect(BtnArquivo_, &QPushButton::clicked, this, &TFrmConversor::BtnArquivoClick);
  // The path line is read-only, so only code changes it, and textChanged still fires for setText.
  // That is how a chosen path reaches TxtArquivoChange.
  connect(TxtArquivo_, &QLineEdit::textChanged, this, &TFrmConversor::TxtArquivoChange);
  connect(CmbArquivos_, &QComboBox::activated, this, &TFrmConversor::CmbArquivosClick);
  connect(CmdSalvar_, &QPushButton::clicked, this, &TFrmConversor::CmdSalvarClick);
  connect(CmdProcessar_, &QPushButton::clicked, this, &TFrmConversor::CmdProcessarClick);
  connect(btnInterromperProcessamento_, &QPushButton::clicked, this, &TFrmConversor::BtnInterromperClick);
}

QGroupBox* TFrmConversor::MontaGrupoArquivo() {
  auto* grupo = Nomeado(new QGroupBox(QStringLiteral(" Arquivo a ser convertido : "), this), "GrpArquivo");
  auto* grade = new QGridLayout(grupo);

  CmbTipoArquivo_ = Nomeado(new QComboBox(grupo), "CmbTipoArquivo", QStringLiteral("Tipo de arquivo"));
  // Item indexes follow the order of kNomesTipoArquivo, which InicializaTela relies on when it
  // casts TipoArquivo::Simples to an index.
  for (const auto nome : kNomesTipoArquivo) CmbTipoArquivo_->addItem(ParaQString(nome));
  CmbTipoArquivo_->setEditable(false);

  lblArquivo_ = Nomeado(new QLabel(QStringLiteral(" "), grupo), "lblArquivo", QStringLiteral("Arquivo"));
  lblArquivo_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  // An ignored horizontal policy lets a long path be cut instead of widening the window.
  lblArquivo_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  lblArquivo_->setTextInteractionFlags(Qt::NoTextInteraction);
  // Both the label and the hidden path line are watched by eventFilter, where a double-click acts
  // as Procurar.
  lblArquivo_->installEventFilter(this);
  TxtArquivo_ = Nomeado(new QLineEdit(grupo), "TxtArquivo", QStringLiteral("Caminho do arquivo"));
  TxtArquivo_->setReadOnly(true);
  TxtArquivo_->setVisible(false);
  TxtArquivo_->installEventFilter(this);
  BtnArquivo_ = Nomeado(new QPushButton(QStringLiteral("Procurar"), grupo), "BtnArquivo", QStringLiteral("Procurar"));

  CmbLinha_ = Nomeado(new QComboBox(grupo), "CmbLinha", QStringLiteral("Linha inicial"));
  // Both lists share the one numerosLinha_ model, so filling it once fills both.
  PreparaListaLinhas(CmbLinha_, numerosLinha_);
  cmbLinhaFinal_ = Nomeado(new QComboBox(grupo), "cmbLinhaFinal", QStringLiteral("Linha final"));
  PreparaListaLinhas(cmbLinhaFinal_, numerosLinha_);
  lblQtde_ = Nomeado(new QLabel(grupo), "lblQtde", QStringLiteral("Total de registros"));

  rbtLayoutPadrao_ = Nomeado(new QRadioButton(QStringLiteral("Txt-Layout  Padr\u00E3o "), grupo), "rbtLayoutPadrao",
                             QStringLiteral("Txt-Layout Padr\u00E3o"));
  rbtLayoutPadrao_->setChecked(true);
  rbtXmlOutros_ = Nomeado(new QRadioButton(QStringLiteral("Xml-Outros Docs"), grupo), "rbtXmlOutros",
                          QStringLiteral("Xml-Outros Docs"));

  CmdProcessar_ =
      Nomeado(new QPushButton(QStringLiteral("&Converter"), grupo), "CmdProcessar", QStringLiteral("Converter"));
  CmdSair_ = Nomeado(new QPushButton(QStringLiteral("Sai&r"), grupo), "CmdSair", QStringLiteral("Sair"));

  auto* rotuloInicio = new QLabel(QStringLiteral("Linha inicial : "), grupo);
  rotuloInicio->setBuddy(CmbLinha_);
  auto* rotuloFim = new QLabel(QStringLiteral("Linha final : "), grupo);
  rotuloFim->setBuddy(cmbLinhaFinal_);

  grade->addWidget(CmbTipoArquivo_, 0, 0);
  // The path label spans columns 1 to 4. Only column 4 stretches, so the extra width of the window
  // goes to the label.
  grade->addWidget(lblArquivo_, 0, 1, 1, 4);
  grade->addWidget(BtnArquivo_, 0, 5);
  grade->addWidget(CmdProcessar_, 0, 6);
  grade->addWidget(rotuloInicio, 1, 0, Qt::AlignRight);
  grade->addWidget(CmbLinha_, 1, 1);
  grade->addWidget(rotuloFim, 1, 2, Qt::AlignRight);
  grade->addWidget(cmbLinhaFinal_, 1, 3);
  grade->addWidget(lblQtde_, 1, 4);
  grade->addWidget(rbtLayoutPadrao_, 1, 5);
  grade->addWidget(rbtXmlOutros_, 2, 5);
  grade->addWidget(CmdSair_, 1, 6);
  grade->addWidget(TxtArquivo_, 2, 1);
  grade->setColumnStretch(4, 1);
  // An auto-default button that has focus is pressed by Enter.
  for (QPushButton* botao : {BtnArquivo_, CmdProcessar_, CmdSair_}) botao->setAutoDefault(true);
  return grupo;
}

QGroupBox* TFrmConversor::MontaGrupoVisualizacao() {
  auto* grupo = Nomeado(new QGroupBox(QStringLiteral(" Visualiza\u00E7\u00E3o : "), this), "GrpVisualizacao");
  auto* grade = new QGridLayout(grupo);
  // Computed once: it sets both the table's font and its row height.
  const QFont monoespacada = FonteMonoespacada();
  TXTArqTexto_ = Nomeado(new VisaoTexto(grupo), "TXTArqTexto", QStringLiteral("Visualiza\u00E7\u00E3o do arquivo"));
  StgXls_ = Nomeado(new QTableView(grupo), "StgXls", QStringLiteral("Visualiza\u00E7\u00E3o da planilha"));
  StgXls_->setFont(monoespacada);
  StgXls_->setVisible(false);
  StgXls_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  StgXls_->setSelectionMode(QAbstractItemView::ContiguousSelection);
  StgXls_->setWordWrap(false);
  StgXls_->horizontalHeader()->setDefaultSectionSize(139);
  StgXls_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  // Uniform rows: the view never measures a million rows one by one.
  StgXls_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // Row height is the font height plus 4 px, so a 14 px font gives 18 px rows.
  StgXls_->verticalHeader()->setDefaultSectionSize(QFontMetrics(monoespacada).height() + 4);
  StgXls_->verticalHeader()->setMinimumWidth(50);
  PnlStatus_ = Nomeado(new QLabel(grupo), "PnlStatus", QStringLiteral("Situa\u00E7\u00E3o"));
  PnlStatus_->setAlignment(Qt::AlignCenter);
  PnlStatus_->setFrameStyle(QFrame::Panel | QFrame::Raised);
  PnlStatus_->setAutoFillBackground(true);
  PnlStatus_->setWordWrap(true);
  // The three share one cell: the status panel lies over the previews.
  grade->addWidget(TXTArqTexto_, 0, 0);
  grade->addWidget(StgXls_, 0, 0);
  grade->addWidget(PnlStatus_, 0, 0);
  // Keeps the status panel above both previews in the shared cell, so while it shows it hides
  // them.
  PnlStatus_->raise();
  return grupo;
}

QGroupBox* TFrmConversor::MontaGrupoParametrizacao() {
  auto* grupo =
      Nomeado(new QGroupBox(QStringLiteral(" Parametriza\u00E7\u00E3o : "), this), "GrpParametrizacao");
  auto* coluna = new QVBoxLayout(grupo);
  auto* linha = new QHBoxLayout;
  CmbArquivos_ = Nomeado(new QComboBox(grupo), "CmbArquivos", QStringLiteral("Parametriza\u00E7\u00E3o"));
  CmbArquivos_->setEditable(true);
  // A typed name is only a proposal for the save dialog: never an item.
  CmbArquivos_->setInsertPolicy(QComboBox::NoInsert);
  CmbArquivos_->setMaxVisibleItems(15);
  CmbArquivos_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  CmdSalvar_ = Nomeado(new QPushButton(QStringLiteral("&Salvar Parametriza\u00E7\u00E3o  "), grupo), "CmdSalvar",
                       QStringLiteral("Salvar Parametriza\u00E7\u00E3o"));
  CmdSalvar_->setAutoDefault(true);
  linha->addWidget(CmbArquivos_);
  linha->addWidget(CmdSalvar_);
  coluna->addLayout(linha);

  GrdTemp_ = Nomeado(new GradeParametrizacao(*modeloParametrizacao_, grupo), "GrdTemp",
                     QStringLiteral("Campos da parametriza\u00E7\u00E3o"));
  // Stretch 1 gives the grid all of the group's spare height.
  coluna->addWidget(GrdTemp_, 1);

  edtObservacao_ = Nomeado(new QLineEdit(grupo), "edtObservacao", QStringLiteral("Observa\u00E7\u00F5es"));
  edtObservacao_->setReadOnly(true);
  coluna->addWidget(edtObservacao_);
  // The grid's Observacao signal writes straight into the read-only note line.
  connect(GrdTemp_, &GradeParametrizacao::Observacao, edtObservacao_, &QLineEdit::setText);
  return grupo;
}

QFrame* TFrmConversor::MontaPainelProgresso() {
  PnlProgresso_ = Nomeado(new QFrame(this), "PnlProgresso");
  auto* dentro = new QVBoxLayout(PnlProgresso_);
  GrpStatus_ = Nomeado(new QGroupBox(QStringLiteral(" Inserindo dados :  "), PnlProgresso_), "GrpStatus");
  auto* linha = new QHBoxLayout(GrpStatus_);
  Gauge1_ = Nomeado(new QProgressBar(GrpStatus_), "Gauge1", QStringLiteral("Progresso"));
  Gauge1_->setStyleSheet(QStringLiteral("QProgressBar::chunk { background-color: navy; }"));
  btnInterromperProcessamento_ = Nomeado(new QPushButton(QStringLiteral("Interromper"), GrpStatus_),
                                         "btnInterromperProcessamento", QStringLiteral("Interromper"));
  linha->addWidget(Gauge1_, 1);
  linha->addWidget(btnInterromperProcessamento_);
  dentro->addWidget(GrpStatus_);
  // The panel starts hidden and takes no space in the layout until shown.
  PnlProgresso_->setVisible(false);
  return PnlProgresso_;
}

// All steps share one try, so a throw skips every later step. For example, a failing CriaPastas
// leaves InicializaTela unrun.
void TFrmConversor::FormCreate() {
  try {
    LogDoAplicativo().DefineNomeLog("Trelmo");
    // The Log folder must exist before the day's log file is started.
    GarantePasta(PastaExecutavel() / "Log");
    LogDoAplicativo().IniciaArquivoDoDia(kTituloLogGeral);
    setWindowTitle(windowTitle() + QStringLiteral(" - ") + ParaQString(PegaVersao()));
    DefineTituloAplicativo(windowTitle());
    DlgArquivo_->setNameFilter(QStringLiteral("*.txt (*.txt)"));
    CriaPastas();
    InicializaTela();
  } catch (const std::exception& erro) {
    MostraErro(QStringLiteral("Erro ao criar formul\u00E1rio: "), TextoDaFalha(erro));
  }
}

void TFrmConversor::CriaPastas() {
  const auto programa = PastaExecutavel();
  GarantePasta(programa / "Layouts");
  GarantePasta(programa / "cnv");
  // Selects each kind in turn to read its name and make one folder per kind under Layouts. This
  // leaves the combo on the last kind, which InicializaTela resets.
  for (int i = 0; i < CmbTipoArquivo_->count(); ++i) {
    // Blocked on each pass so CmbTipoArquivoClick never runs while walking the kinds.
    const QSignalBlocker semEvento(CmbTipoArquivo_);
    CmbTipoArquivo_->setCurrentIndex(i);
    GarantePasta(programa / "Layouts" / PastaTipo(DeQString(CmbTipoArquivo_->currentText())));
  }
}

// The remembered settings (the last step) are replayed by
// CarregaConfiguracoes once the window is on screen, so a long load shows its
// progress inside the window and its messages over it.
void TFrmConversor::InicializaTela() {
  PreencheCmbExcel();
  {
    // Blocked so the explicit call below is the only run of the handler.
    const QSignalBlocker semEvento(CmbTipoArquivo_);
    CmbTipoArquivo_->setCurrentIndex(static_cast<int>(TipoArquivo::Simples));
  }
  // Called directly because the blocked change emitted nothing.
  CmbTipoArquivoClick(static_cast<int>(TipoArquivo::Simples));
  MontaComboArquivos();
  AtualizaStatus(QStringLiteral("Selecione um arquivo."));
  StgXls_->setVisible(false);
  TXTArqTexto_->setVisible(false);
  ReconstroiTabela();
  SalvaTabela(cdsTemp_, PastaExecutavel() / kArquivoTemp);
  // Set last, so whatever the steps above stored is overwritten: no kind is remembered and the
  // start line is "0".
  ultimoTipoArquivo_ = -1;
  linhaInicial_ = "0";
}

// The name index of the converted record: a single blank first, then the
// target fields, sorted without regard to case.
void TFrmConversor::PreencheCmbExcel() {
  // The blank item stays ahead of the names after sorting because a space orders before letters
  // and digits.
  QStringList nomes{QStringLiteral(" ")};
  for (const auto& entrada : Catalogo()) nomes << ParaQString(entrada.campo);
  nomes.sort(Qt::CaseInsensitive);
  CmbExcel_->clear();
  CmbExcel_->addItems(nomes);
}

void TFrmConversor::MontaCDS() {
  try {
    // Emptied before the assignment, so if the rebuild throws, the table is left empty rather than
    // holding the old fields.
    cdsTemp_.Esvazia();
    cdsTemp_ = trelmo::MontaCDS(PastaExecutavel());
  } catch (const std::exception& erro) {
    MostraErro(QStringLiteral("Erro ao criar tabela: "), TextoDaFalha(erro));
  }
}

void TFrmConversor::CarregaCDS() {
  // Cleared after the try/catch, so a thrown failure does not leave the flag set.
  carregandoCampos_ = true;
  try {
    // Each per-field failure reaches the callback as its own message. Only a thrown exception
    // reaches the catch below.
    trelmo::CarregaCDS(cdsTemp_, PastaExecutavel(), [](const std::string& falha) {
      MostraErro(QStringLiteral("Erro ao criar campo: "), ParaQString(falha));
    });
  } catch (const std::exception& erro) {
    MostraErro(QStringLiteral("Erro ao carregar dados: "), TextoDaFalha(erro));
  }
  carregandoCampos_ = false;
}

void TFrmConversor::AtualizaStatus(const QString& mensagem) {
  try {
    const bool mostra = !EstaEmBranco(DeQString(mensagem));
    PnlStatus_->setText(mostra ? mensagem : QString());
    PnlStatus_->setVisible(mostra);
    // The panel covers the preview, so while it shows, converting and choosing lines are disabled.
    for (QWidget* controle : {static_cast<QWidget*>(CmdProcessar_), static_cast<QWidget*>(CmbLinha_),
                              static_cast<QWidget*>(cmbLinhaFinal_)}) {
      controle->setEnabled(!mostra);
    }
  } catch (const std::exception& erro) {
    MostraErro(QStringLiteral("Erro ao atualizar status: "), TextoDaFalha(erro));
  }
}

// Closing is refused while a file is being read, and waits for a run the
// user chose to interrupt; otherwise unsaved edits are asked about, the
// settings are remembered and the window closes, whatever the way.
bool TFrmConversor::FormCloseQuery() {
  // During a load the close is ignored with no question asked.
  if (Carregando()) return false;
  if (Convertendo()) {
    // Closing waits for the run: it is interrupted, and the window closes once it has ended.
    if (!fecharAposConversao_ &&
        MostraPergunta(QStringLiteral("Deseja interromper a convers\u00E3o?"), kMsgPergunta, kBotoesSimNao) ==
            kRespostaSim) {
      fecharAposConversao_ = true;
      BtnInterromperClick();
    }
    return false;
  }
  // A close after the interrupted run has ended returns true at once, skipping the edit check and
  // SalvaConfiguracoes.
  if (fecharAposConversao_) return true;
  // Commits an open cell first, so its value counts in PodeDescartarAlteracoes.
  ConfirmaEdicaoGrade();
  if (!PodeDescartarAlteracoes()) return false;
  SalvaConfiguracoes();
  return true;
}

// close() goes through closeEvent, so Sair passes the same checks as the close box.
void TFrmConversor::CmdSairClick() { close(); }

void TFrmConversor::closeEvent(QCloseEvent* evento) {
  // Sair, the close box and Alt+F4 all end here, so FormCloseQuery decides for every path.
  if (FormCloseQuery()) {
    evento->accept();
  } else {
    evento->ignore();
  }
}

bool TFrmConversor::eventFilter(QObject* objeto, QEvent* evento) {
  // A double-click on the path label or line acts as Procurar, but only while that button is
  // enabled. The event is consumed either way.
  if ((objeto == lblArquivo_ || objeto == TxtArquivo_) && evento->type() == QEvent::MouseButtonDblClick) {
    if (BtnArquivo_->isEnabled()) BtnArquivo_->click();
    return true;
  }
  return QWidget::eventFilter(objeto, evento);
}

void TFrmConversor::keyPressEvent(QKeyEvent* evento) {
  // Keypad Enter carries KeypadModifier, so it is accepted alongside no modifier.
  if (evento->modifiers() == Qt::NoModifier || evento->modifiers() == Qt::KeypadModifier) {
    switch (evento->key()) {
      case Qt::Key_Return:
      case Qt::Key_Enter:
        // Enter saves the parametrization when saving is enabled, and is swallowed even when it is
        // not.
        if (CmdSalvar_->isEnabled()) CmdSalvar_->click();
        evento->accept();
        return;
      case Qt::Key_Escape:
        // Esc goes through Sair, and so through all the close checks.
        if (CmdSair_->isEnabled()) CmdSair_->click();
        evento->accept();
        return;
      default:
        break;
    }
  }
  QWidget::keyPressEvent(evento);
}

}  // namespace trelmo::gui
