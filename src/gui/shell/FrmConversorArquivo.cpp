// The main window's input group: the kind, the file, its load into the
// preview, the line lists and the total.

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <exception>
#include <system_error>

#include "gui/input/CargaArquivo.h"
#include "gui/input/FrmSeparador.h"
#include "gui/input/ModelosPrevia.h"
#include "gui/input/VisaoTexto.h"
#include "gui/parametrization/GradeParametrizacao.h"
#include "gui/parametrization/ModeloParametrizacao.h"
#include "gui/shell/Dialogos.h"
#include "gui/shell/FrmConversor.h"
#include "gui/shell/Mensagens.h"
#include "gui/shell/TextoQt.h"
#include "input/abre_planilha.h"
#include "input/grade_planilha.h"
#include "input/indice_linhas.h"
#include "input/separador.h"
#include "shell/pastas.h"
#include "text/numeros.h"
#include "text/texto.h"

namespace trelmo::gui {

namespace {

// Open-dialog filters of each kind, in the order of the kinds.
QString FiltroDoTipo(TipoArquivo tipo) {
  switch (tipo) {
    case TipoArquivo::PlanilhaExcel:
      return QStringLiteral("*.xls, *.xlsx (*.xls *.xlsx)");
    case TipoArquivo::TextoComSeparador:
      return QStringLiteral("*.txt (*.txt);;*.csv (*.csv)");
    case TipoArquivo::Simples:
    case TipoArquivo::HeaderDetalhe:
      break;
  }
  return QStringLiteral("*.txt (*.txt)");
}

// An input is a regular file: a folder cannot be read, and a pipe or device
// would block the read for ever.
bool ArquivoExiste(const QString& caminho) {
  if (caminho.isEmpty()) return false;
  std::error_code erro;
  return std::filesystem::is_regular_file(CaminhoDe(caminho), erro);
}

// The remembered start line, when it is an integer above 0.
bool LinhaLembrada(const std::string& linhaInicial) {
  const auto numero = LeInteiro(linhaInicial);
  return numero && *numero > 0;
}

}  // namespace

TipoArquivo TFrmConversor::TipoAtual() const { return static_cast<TipoArquivo>(CmbTipoArquivo_->currentIndex()); }

std::string TFrmConversor::NomeTipoAtual() const { return DeQString(CmbTipoArquivo_->currentText()); }

bool TFrmConversor::Carregando() const { return carga_->EmAndamento(); }

// Changing the kind resets the file, the line lists, the previews and the parametrization table,
// then lists the saved names of the new kind.
void TFrmConversor::CmbTipoArquivoClick(int indice) {
  try {
    const QString filtro = FiltroDoTipo(static_cast<TipoArquivo>(indice));
    // Choosing the kind already applied does nothing. The filter is computed first, so an index
    // outside the kinds falls back to the plain-text filter.
    if (indice == ultimoTipoArquivo_) return;
    // Unsaved edits are settled under the kind they belong to.
    ConfirmaEdicaoGrade();
    // When no kind has been applied yet (negative), there is nothing to keep and no question.
    // Otherwise the combo shows the old kind during the question, with its signals blocked; a
    // cancel leaves it there.
    if (ultimoTipoArquivo_ >= 0) {
      const QSignalBlocker semEvento(CmbTipoArquivo_);
      CmbTipoArquivo_->setCurrentIndex(ultimoTipoArquivo_);
      if (!PodeDescartarAlteracoes()) return;
      CmbTipoArquivo_->setCurrentIndex(indice);
    }
    // Empties the line lists, as PreencheListasLinhas does for a file with zero lines.
    numerosLinha_->Define(0, 1);
    CmbLinha_->setEditText(QString());
    cmbLinhaFinal_->setEditText(QString());
    TxtArquivo_->clear();
    lblQtde_->clear();
    DlgArquivo_->setNameFilter(filtro);
    DlgArquivo_->selectFile(QString());
    AtualizaStatus(QStringLiteral("Selecione um arquivo."));
    EsvaziaPrevias();
    // Paints the cleared window before the table rebuild and the folder work below.
    repaint();

    ReconstroiTabela();

    // The kind's layout folder is created before MontaComboArquivos lists the names saved in it.
    const auto layouts = PastaExecutavel() / "Layouts";
    GarantePasta(layouts);
    GarantePasta(layouts / PastaTipo(NomeTipoAtual()));
    MontaComboArquivos();
    ultimoTipoArquivo_ = indice;
  } catch (const std::exception& erro) {
    MostraErro(QStringLiteral("Erro ao carregar tipo de arquivo: "), TextoDaFalha(erro));
  }
}

void TFrmConversor::BtnArquivoClick() {
  // No new file while a read is running; the other inputs are disabled then as well.
  if (Carregando()) return;
  try {
    QString candidato = EscolheArquivo(*DlgArquivo_);
    if (TipoAtual() == TipoArquivo::TextoComSeparador && !candidato.trimmed().isEmpty()) {
      // A cancelled prompt keeps the file loaded before and its separator.
      TFrmSeparador prompt(this);
      // The separator changes only when the prompt is accepted with text. An empty candidate makes
      // SelecionaArquivo keep the current file.
      if (ExecutaDialogo(prompt) == QDialog::Accepted && !prompt.Separador().isEmpty()) {
        separador_ = DeQString(prompt.Separador());
      } else {
        candidato.clear();
      }
    }
    SelecionaArquivo(candidato);
  } catch (const std::exception& erro) {
    MostraErro(QStringLiteral("Erro ao abrir o arquivo: "), TextoDaFalha(erro));
  }
}

void TFrmConversor::SelecionaArquivo(const QString& caminho) {
  try {
    // The signal blocker stops the text box from reporting this change. The label is updated
    // through the explicit TxtArquivoChange call instead.
    if (ArquivoExiste(caminho)) {
      // The same path again still reloads the file.
      const QSignalBlocker semEspelho(TxtArquivo_);
      TxtArquivo_->setText(caminho);
      TxtArquivoChange(caminho);
      CarregaArquivo();
      return;
    }
    // A refused or missing candidate leaves a file that is still valid loaded and shown.
    if (ArquivoExiste(TxtArquivo_->text())) return;
    AtualizaStatus(QStringLiteral("Selecione um arquivo."));
    StgXls_->setVisible(false);
    TXTArqTexto_->setVisible(false);
  } catch (const std::exception& erro) {
    MostraErro(QStringLiteral("Erro ao abrir o arquivo: "), TextoDaFalha(erro));
  }
}

void TFrmConversor::TxtArquivoChange(const QString& caminho) {
  lblArquivo_->setText(QStringLiteral(" ") + caminho);
  lblArquivo_->setToolTip(caminho);
}

void TFrmConversor::CarregaArquivo() {
  lblQtde_->clear();
  // The flag keeps exactly one override cursor pushed, so every restore below matches a set.
  if (!cursorDeEspera_) QApplication::setOverrideCursor(Qt::WaitCursor);
  cursorDeEspera_ = true;
  AtualizaStatus(QStringLiteral("Abrindo o arquivo."));
  EsvaziaPrevias();
  StgXls_->setVisible(true);
  TXTArqTexto_->setVisible(false);
  DefineEntradasHabilitadas(false);

  // Kept for CargaTerminou, which applies the result by the kind that was read, not by the combo.
  tipoEmCarga_ = TipoAtual();
  // A delimited file with no separator fails here, before any read starts.
  if (tipoEmCarga_ == TipoArquivo::TextoComSeparador && separador_.empty()) {
    FalhaCarga(ParaQString(kSeparadorNaoInformado));
    return;
  }
  MostraProgressoCarga(true);
  // The read runs in carga_. CargaTerminou picks up its outcome through Resultado.
  carga_->Inicia(tipoEmCarga_, CaminhoDe(TxtArquivo_->text()), separador_);
}

void TFrmConversor::CargaTerminou() {
  MostraProgressoCarga(false);
  try {
    const ArquivoLidoPrevia lido = carga_->Resultado();
    switch (tipoEmCarga_) {
      case TipoArquivo::Simples:
      case TipoArquivo::HeaderDetalhe:
        AplicaTexto(lido);
        break;
      case TipoArquivo::TextoComSeparador:
        AplicaSeparador(lido);
        break;
      case TipoArquivo::PlanilhaExcel:
        AplicaPlanilha(lido);
        break;
    }
  } catch (const std::exception& erro) {
    FalhaCarga(TextoDaFalha(erro));
  }
  if (cursorDeEspera_) QApplication::restoreOverrideCursor();
  cursorDeEspera_ = false;
  DefineEntradasHabilitadas(true);
  emit CargaConcluida();
}

void TFrmConversor::AplicaTexto(const ArquivoLidoPrevia& lido) {
  const long long linhas = lido.indice->Quantidade();
  const bool headerDetalhe = tipoEmCarga_ == TipoArquivo::HeaderDetalhe;
  // Each header-detail record takes two lines, so an odd count is refused. Example: 8 lines give 4
  // records and a list step of 2; 7 lines are rejected.
  if (headerDetalhe && linhas % 2 != 0) {
    // The wait cursor is dropped before the modal message.
    if (cursorDeEspera_) QApplication::restoreOverrideCursor();
    cursorDeEspera_ = false;
    MostraMensagem(ParaQString(kNaoEHeaderDetalhe), kMsgErro);
    VoltaSemArquivo();
    return;
  }
  PreencheListasLinhas(headerDetalhe ? linhas / 2 : linhas, headerDetalhe ? 2 : 1, InicioLista::LembradaOuPrimeira);
  MostraTotal(headerDetalhe ? linhas / 2 : linhas);
  TXTArqTexto_->DefineHeaderDetalhe(headerDetalhe);
  TXTArqTexto_->DefineIndice(lido.indice);
  AtualizaStatus(QString());
  TXTArqTexto_->setVisible(true);
  StgXls_->setVisible(false);
}

void TFrmConversor::AplicaSeparador(const ArquivoLidoPrevia& lido) {
  // The new model is owned by StgXls_. EsvaziaPrevias has already deleted the previous one.
  StgXls_->setModel(new ModeloGradeSeparador(lido.indice, separador_, lido.colunas, StgXls_));
  DefineColunasPlanilha(lido.colunas);
  PreencheListasLinhas(lido.indice->Quantidade(), 1, InicioLista::LembradaOuPrimeira);
  MostraTotal(lido.indice->Quantidade());
  AtualizaStatus(QString());
  TXTArqTexto_->setVisible(false);
  StgXls_->setVisible(true);
}

void TFrmConversor::AplicaPlanilha(const ArquivoLidoPrevia& lido) {
  const bool xlsx = EhXlsx(CaminhoDe(TxtArquivo_->text()));
  // Only an .xlsx with no rows or no columns is rejected. The throw reaches the catch in
  // CargaTerminou.
  if (xlsx && (lido.grade->Linhas() == 0 || lido.grade->Colunas() == 0)) {
    throw std::runtime_error("A primeira planilha do arquivo n\xE3o tem nenhuma c\xE9lula preenchida.");
  }
  StgXls_->setModel(new ModeloGradePlanilha(lido.grade, StgXls_));
  // Only the spreadsheet sets the column count that the conversion checks use. EsvaziaPrevias
  // resets it to 0.
  colunasPrevia_ = lido.grade->Colunas();
  DefineColunasPlanilha(lido.grade->Colunas());
  // An .xls without a remembered start line leaves the start empty until the
  // user picks one; an .xlsx starts at its first row.
  PreencheListasLinhas(lido.grade->Linhas(), 1, xlsx ? InicioLista::Primeira : InicioLista::LembradaOuVazia);
  MostraTotal(lido.grade->Linhas());
  AtualizaStatus(QString());
  TXTArqTexto_->setVisible(false);
  StgXls_->setVisible(true);
}

// Both lists hold the same numbers; the end selects the last item, the start
// follows `inicio`. A remembered start line is shown as typed text: it need
// not be an item.
void TFrmConversor::PreencheListasLinhas(long long quantidade, int passo, InicioLista inicio) {
  numerosLinha_->Define(quantidade, passo);
  // A remembered line counts only when it is an integer above 0 and the mode allows it. Example:
  // linhaInicial_ "12" with LembradaOuPrimeira gives no selected item and the text "12". "0" with
  // LembradaOuPrimeira selects the first item.
  const bool lembrada = inicio != InicioLista::Primeira && LinhaLembrada(linhaInicial_);
  if (lembrada || inicio == InicioLista::LembradaOuVazia || quantidade == 0) {
    CmbLinha_->setCurrentIndex(-1);
    CmbLinha_->setEditText(lembrada ? ParaQString(linhaInicial_) : QString());
  } else {
    CmbLinha_->setCurrentIndex(0);
  }
  // With no items this sets index -1. The editable combo's old text is then cleared explicitly.
  cmbLinhaFinal_->setCurrentIndex(cmbLinhaFinal_->count() - 1);
  if (cmbLinhaFinal_->count() == 0) cmbLinhaFinal_->setEditText(QString());
}

void TFrmConversor::MostraTotal(long long registros) {
  lblQtde_->setText(QStringLiteral("Total de Registros: ") +
                    ParaQString(FormataContagem(static_cast<double>(registros))));
}

void TFrmConversor::DefineColunasPlanilha(int colunas) {
  colunasPlanilha_.clear();
  // Goes from 0 through `colunas` inclusive. Example: 3 gives "0","1","2","3"; -1 gives an empty
  // list.
  for (int coluna = 0; coluna <= colunas; ++coluna) colunasPlanilha_ << QString::number(coluna);
  modeloParametrizacao_->DefineColunasPlanilha(colunasPlanilha_);
}

void TFrmConversor::FalhaCarga(const QString& texto) {
  // Progress and cursor are cleared before the modal message, so the window does not look busy
  // behind it.
  MostraProgressoCarga(false);
  if (cursorDeEspera_) QApplication::restoreOverrideCursor();
  cursorDeEspera_ = false;
  MostraMensagem(texto, kMsgErro);
  VoltaSemArquivo();
}

// The no-file state after a failed or refused load.
void TFrmConversor::VoltaSemArquivo() {
  TxtArquivo_->clear();
  lblQtde_->clear();
  AtualizaStatus(QStringLiteral("Selecione um arquivo."));
  EsvaziaPrevias();
}

// Both previews hidden and let go of the file they showed.
void TFrmConversor::EsvaziaPrevias() {
  DefineColunasPlanilha(-1);
  colunasPrevia_ = 0;
  StgXls_->setVisible(false);
  TXTArqTexto_->setVisible(false);
  // The text view drops its index, so it no longer points at the old file's lines.
  TXTArqTexto_->DefineIndice(nullptr);
  // The grid is detached from its model before the model is deleted, so the view never holds a
  // deleted model.
  QAbstractItemModel* anterior = StgXls_->model();
  StgXls_->setModel(nullptr);
  delete anterior;
}

void TFrmConversor::MostraProgressoCarga(bool mostra) {
  if (mostra) {
    GrpStatus_->setTitle(QStringLiteral(" Carregando o arquivo: "));
    btnInterromperProcessamento_->setVisible(false);
    // A per-mille gauge. The interrupt button stays hidden, since a load offers no interruption
    // here.
    Gauge1_->setRange(0, 1000);
    Gauge1_->setValue(0);
    PnlProgresso_->setVisible(true);
    relogioProgresso_->start();
  } else {
    relogioProgresso_->stop();
    PnlProgresso_->setVisible(false);
  }
}

void TFrmConversor::AtualizaProgressoCarga() {
  const std::uint64_t total = carga_->Total();
  // Skips a total of zero, which would divide by zero.
  if (total == 0) return;
  // Clamped so the gauge never passes 1000. Example: 3 of 7 gives 3000/7 = 428.
  const std::uint64_t feito = std::min(carga_->Feito(), total);
  Gauge1_->setValue(static_cast<int>(feito * 1000 / total));
}

// Everything that could change the file or the parametrization under a
// running read.
void TFrmConversor::DefineEntradasHabilitadas(bool habilitadas) {
  for (QWidget* controle : {static_cast<QWidget*>(CmbTipoArquivo_), static_cast<QWidget*>(BtnArquivo_),
                            static_cast<QWidget*>(CmbArquivos_), static_cast<QWidget*>(CmdSalvar_),
                            static_cast<QWidget*>(GrdTemp_)}) {
    controle->setEnabled(habilitadas);
  }
}

}  // namespace trelmo::gui
