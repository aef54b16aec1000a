#include "gui/shell/FrmConversor.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>
#include <exception>

#include "gui/shell/LogAplicativo.h"
#include "gui/shell/Mensagens.h"
#include "gui/shell/TextoQt.h"
#include "input/tipo_arquivo.h"
#include "parametrization/catalogo.h"
#include "parametrization/arquivo_parametrizacao.h"
#include "shell/log_geral.h"
#include "shell/pastas.h"
#include "shell/versao.h"
#include "text/texto.h"

namespace trelmo::gui {

namespace {

constexpr int kLarguraProjetada = 804;
constexpr int kAlturaProjetada = 585;

template <typename T>
T* Nomeado(T* controle, const char* nome) {
  controle->setObjectName(QLatin1String(nome));
  return controle;
}

}  // namespace

TFrmConversor::TFrmConversor(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("FrmConversor"));
  setWindowTitle(QStringLiteral("Trelmo"));
  setFont(QFont(QStringLiteral("Tahoma"), 8, QFont::Bold));
  resize(kLarguraProjetada, kAlturaProjetada);
  MontaControles();
}

void TFrmConversor::MontaControles() {
  auto* principal = new QVBoxLayout(this);
  principal->addWidget(MontaGrupoArquivo());
  auto* centro = new QHBoxLayout;
  centro->addWidget(MontaGrupoVisualizacao(), 1);
  centro->addWidget(MontaGrupoParametrizacao(), 1);
  principal->addLayout(centro, 1);
  principal->addWidget(MontaPainelProgresso());

  CmbExcel_ = Nomeado(new QComboBox(this), "CmbExcel");
  CmbExcel_->setVisible(false);

  DlgArquivo_ = Nomeado(new QFileDialog(this), "DlgArquivo");
  DlgArquivo_->setOption(QFileDialog::DontUseNativeDialog);
  DlgArquivo_->setFileMode(QFileDialog::ExistingFile);
  DlgArquivo_->setSizeGripEnabled(true);
  DlgArquivo_->setVisible(false);

  // Esc presses "Sai&r"; Enter presses "&Salvar Parametrização  ".
  auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(esc, &QShortcut::activated, CmdSair_, &QPushButton::click);
  for (const auto tecla : {Qt::Key_Return, Qt::Key_Enter}) {
    auto* enter = new QShortcut(QKeySequence(tecla), this);
    connect(enter, &QShortcut::activated, CmdSalvar_, &QPushButton::click);
  }
  connect(CmdSair_, &QPushButton::clicked, this, &TFrmConversor::CmdSairClick);
}

QGroupBox* TFrmConversor::MontaGrupoArquivo() {
  auto* grupo = Nomeado(new QGroupBox(QStringLiteral(" Arquivo a ser convertido : "), this), "GrpArquivo");
  auto* grade = new QGridLayout(grupo);

  CmbTipoArquivo_ = Nomeado(new QComboBox(grupo), "CmbTipoArquivo");
  for (const auto nome : kNomesTipoArquivo) CmbTipoArquivo_->addItem(ParaQString(nome));
  CmbTipoArquivo_->setEditable(false);

  lblArquivo_ = Nomeado(new QLabel(QStringLiteral(" "), grupo), "lblArquivo");
  lblArquivo_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  lblArquivo_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  lblArquivo_->installEventFilter(this);
  TxtArquivo_ = Nomeado(new QLineEdit(grupo), "TxtArquivo");
  TxtArquivo_->setReadOnly(true);
  TxtArquivo_->setVisible(false);
  BtnArquivo_ = Nomeado(new QPushButton(QStringLiteral("Procurar"), grupo), "BtnArquivo");

  CmbLinha_ = Nomeado(new QComboBox(grupo), "CmbLinha");
  CmbLinha_->setEditable(true);
  cmbLinhaFinal_ = Nomeado(new QComboBox(grupo), "cmbLinhaFinal");
  cmbLinhaFinal_->setEditable(true);
  lblQtde_ = Nomeado(new QLabel(QStringLiteral("Total de Registros: 0"), grupo), "lblQtde");

  rbtLayoutPadrao_ = Nomeado(new QRadioButton(QStringLiteral("Txt-Layout  Padr\u00E3o "), grupo), "rbtLayoutPadrao");
  rbtLayoutPadrao_->setChecked(true);
  rbtXmlOutros_ = Nomeado(new QRadioButton(QStringLiteral("Xml-Outros Docs"), grupo), "rbtXmlOutros");

  CmdProcessar_ = Nomeado(new QPushButton(QStringLiteral("&Converter"), grupo), "CmdProcessar");
  CmdSair_ = Nomeado(new QPushButton(QStringLiteral("Sai&r"), grupo), "CmdSair");

  grade->addWidget(CmbTipoArquivo_, 0, 0);
  grade->addWidget(lblArquivo_, 0, 1, 1, 4);
  grade->addWidget(BtnArquivo_, 0, 5);
  grade->addWidget(CmdProcessar_, 0, 6);
  grade->addWidget(new QLabel(QStringLiteral("Linha inicial : "), grupo), 1, 0, Qt::AlignRight);
  grade->addWidget(CmbLinha_, 1, 1);
  grade->addWidget(new QLabel(QStringLiteral("Linha final : "), grupo), 1, 2, Qt::AlignRight);
  grade->addWidget(cmbLinhaFinal_, 1, 3);
  grade->addWidget(lblQtde_, 1, 4);
  grade->addWidget(rbtLayoutPadrao_, 1, 5);
  grade->addWidget(rbtXmlOutros_, 2, 5);
  grade->addWidget(CmdSair_, 1, 6);
  grade->addWidget(TxtArquivo_, 2, 1);
  grade->setColumnStretch(4, 1);
  return grupo;
}

QGroupBox* TFrmConversor::MontaGrupoVisualizacao() {
  auto* grupo = Nomeado(new QGroupBox(QStringLiteral(" Visualiza\u00E7\u00E3o : "), this), "GrpVisualizacao");
  auto* grade = new QGridLayout(grupo);
  TXTArqTexto_ = Nomeado(new QPlainTextEdit(grupo), "TXTArqTexto");
  TXTArqTexto_->setReadOnly(true);
  TXTArqTexto_->setLineWrapMode(QPlainTextEdit::NoWrap);
  TXTArqTexto_->setFont(QFont(QStringLiteral("Courier New"), 9));
  StgXls_ = Nomeado(new QTableWidget(grupo), "StgXls");
  StgXls_->setVisible(false);
  PnlStatus_ = Nomeado(new QLabel(grupo), "PnlStatus");
  PnlStatus_->setAlignment(Qt::AlignCenter);
  PnlStatus_->setFrameStyle(QFrame::Panel | QFrame::Raised);
  PnlStatus_->setAutoFillBackground(true);
  PnlStatus_->setWordWrap(true);
  // The three share one cell: the status panel lies over the previews.
  grade->addWidget(TXTArqTexto_, 0, 0);
  grade->addWidget(StgXls_, 0, 0);
  grade->addWidget(PnlStatus_, 0, 0);
  PnlStatus_->raise();
  return grupo;
}

QGroupBox* TFrmConversor::MontaGrupoParametrizacao() {
  auto* grupo =
      Nomeado(new QGroupBox(QStringLiteral(" Parametriza\u00E7\u00E3o : "), this), "GrpParametrizacao");
  auto* coluna = new QVBoxLayout(grupo);
  auto* linha = new QHBoxLayout;
  CmbArquivos_ = Nomeado(new QComboBox(grupo), "CmbArquivos");
  CmbArquivos_->setEditable(true);
  CmbArquivos_->setInsertPolicy(QComboBox::InsertAlphabetically);
  CmbArquivos_->setMaxVisibleItems(15);
  CmbArquivos_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  CmdSalvar_ = Nomeado(new QPushButton(QStringLiteral("&Salvar Parametriza\u00E7\u00E3o  "), grupo), "CmdSalvar");
  linha->addWidget(CmbArquivos_);
  linha->addWidget(CmdSalvar_);
  coluna->addLayout(linha);

  GrdTemp_ = Nomeado(new QTableView(grupo), "GrdTemp");
  GrdTemp_->horizontalHeader()->setSectionsMovable(false);
  GrdTemp_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  GrdTemp_->setTabKeyNavigation(true);
  coluna->addWidget(GrdTemp_, 1);

  BtnEditCondicao_ = Nomeado(new QPushButton(QStringLiteral("Editar"), GrdTemp_->viewport()), "BtnEditCondicao");
  BtnEditFormat_ = Nomeado(new QPushButton(QStringLiteral("Editar"), GrdTemp_->viewport()), "BtnEditFormat");
  BtnEditCondicao_->setVisible(false);
  BtnEditFormat_->setVisible(false);

  edtObservacao_ = Nomeado(new QLineEdit(grupo), "edtObservacao");
  edtObservacao_->setReadOnly(true);
  coluna->addWidget(edtObservacao_);
  return grupo;
}

QFrame* TFrmConversor::MontaPainelProgresso() {
  PnlProgresso_ = Nomeado(new QFrame(this), "PnlProgresso");
  auto* dentro = new QVBoxLayout(PnlProgresso_);
  auto* grupo = Nomeado(new QGroupBox(QStringLiteral(" Inserindo dados :  "), PnlProgresso_), "GrpStatus");
  auto* linha = new QHBoxLayout(grupo);
  Gauge1_ = Nomeado(new QProgressBar(grupo), "Gauge1");
  Gauge1_->setStyleSheet(QStringLiteral("QProgressBar::chunk { background-color: navy; }"));
  btnInterromperProcessamento_ =
      Nomeado(new QPushButton(QStringLiteral("Interromper"), grupo), "btnInterromperProcessamento");
  linha->addWidget(Gauge1_, 1);
  linha->addWidget(btnInterromperProcessamento_);
  dentro->addWidget(grupo);
  PnlProgresso_->setVisible(false);
  return PnlProgresso_;
}

void TFrmConversor::FormCreate() {
  try {
    LogDoAplicativo().DefineNomeLog("Trelmo");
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
  for (int i = 0; i < CmbTipoArquivo_->count(); ++i) {
    const QSignalBlocker semEvento(CmbTipoArquivo_);
    CmbTipoArquivo_->setCurrentIndex(i);
    GarantePasta(programa / "Layouts" / PastaTipo(DeQString(CmbTipoArquivo_->currentText())));
  }
}

void TFrmConversor::InicializaTela() {
  PreencheCmbExcel();
  {
    const QSignalBlocker semEvento(CmbTipoArquivo_);
    CmbTipoArquivo_->setCurrentIndex(static_cast<int>(TipoArquivo::Simples));
  }
  AtualizaStatus(QStringLiteral("Selecione um arquivo."));
  StgXls_->setVisible(false);
  TXTArqTexto_->setVisible(false);
  repaint();
  MontaCDS();
  CarregaCDS();
  BtnEditCondicao_->setVisible(false);
  BtnEditFormat_->setVisible(false);
  SalvaTabela(cdsTemp_, PastaExecutavel() / kArquivoTemp);
  ultimoTipoArquivo_ = -1;
  linhaInicial_ = "0";
}

// The name index of the converted record: a single blank first, then the
// target fields, sorted without regard to case.
void TFrmConversor::PreencheCmbExcel() {
  QStringList nomes{QStringLiteral(" ")};
  for (const auto& entrada : Catalogo()) nomes << ParaQString(entrada.campo);
  nomes.sort(Qt::CaseInsensitive);
  CmbExcel_->clear();
  CmbExcel_->addItems(nomes);
}

void TFrmConversor::MontaCDS() {
  try {
    cdsTemp_.Esvazia();
    cdsTemp_ = trelmo::MontaCDS(PastaExecutavel());
  } catch (const std::exception& erro) {
    MostraErro(QStringLiteral("Erro ao criar tabela: "), TextoDaFalha(erro));
  }
}

void TFrmConversor::CarregaCDS() {
  carregandoCampos_ = true;
  try {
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
    for (QWidget* controle : {static_cast<QWidget*>(CmdProcessar_), static_cast<QWidget*>(CmbLinha_),
                              static_cast<QWidget*>(cmbLinhaFinal_)}) {
      controle->setEnabled(!mostra);
    }
  } catch (const std::exception& erro) {
    MostraErro(QStringLiteral("Erro ao atualizar status: "), TextoDaFalha(erro));
  }
}

bool TFrmConversor::FormCloseQuery() { return true; }

void TFrmConversor::CmdSairClick() { close(); }

void TFrmConversor::closeEvent(QCloseEvent* evento) {
  if (FormCloseQuery()) {
    evento->accept();
  } else {
    evento->ignore();
  }
}

bool TFrmConversor::eventFilter(QObject* objeto, QEvent* evento) {
  if (objeto == lblArquivo_ && evento->type() == QEvent::MouseButtonDblClick) {
    BtnArquivo_->click();
    return true;
  }
  return QWidget::eventFilter(objeto, evento);
}

}  // namespace trelmo::gui
