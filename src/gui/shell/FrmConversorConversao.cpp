// The main window's "&Converter": the checks before a run, the run on a
// worker thread with its progress and "Interromper", and the end of the run:
// the error window, the question about the valid records, the summaries.

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <exception>
#include <filesystem>

#include "engine/conversao.h"
#include "engine/linhas_conversao.h"
#include "engine/relatorio_erros.h"
#include "engine/verifica_parametros.h"
#include "gui/engine/ExecucaoConversao.h"
#include "gui/engine/FrmErros.h"
#include "gui/input/ModelosPrevia.h"
#include "gui/input/VisaoTexto.h"
#include "gui/parametrization/GradeParametrizacao.h"
#include "gui/shell/Dialogos.h"
#include "gui/shell/FrmConversor.h"
#include "gui/shell/LogAplicativo.h"
#include "gui/shell/Mensagens.h"
#include "gui/shell/TextoQt.h"
#include "input/indice_linhas.h"
#include "shell/pastas.h"
#include "text/numeros.h"
#include "text/texto.h"
#include "text/windows1252.h"

namespace trelmo::gui {

namespace {

// A line list's text read as a whole number; nothing when it is not one.
std::optional<int> NumeroDaLista(const QComboBox* lista) {
  return LeInteiro(Trim(DeQString(lista->currentText())));
}

QString TextoNaoInteiro(const QString& lista, const QString& texto) {
  return QStringLiteral("%1: \u201C%2\u201D n\u00E3o \u00E9 um n\u00FAmero de linha v\u00E1lido.").arg(lista, texto);
}

}  // namespace

bool TFrmConversor::Convertendo() const { return execucao_ != nullptr && execucao_->EmAndamento(); }

bool TFrmConversor::LeLinhas(int& inicial, std::optional<int>& final) const {
  const auto inicio = NumeroDaLista(CmbLinha_);
  if (!inicio) {
    MostraMensagem(TextoNaoInteiro(QStringLiteral("Linha inicial"), CmbLinha_->currentText()), kMsgErro);
    CmbLinha_->setFocus();
    return false;
  }
  inicial = *inicio;
  const QString fim = cmbLinhaFinal_->currentText();
  if (TipoAtual() == TipoArquivo::HeaderDetalhe) {
    // The header line of the last record, as typed or chosen.
    if (Trim(DeQString(fim)).empty()) {
      final.reset();
    } else if (const auto numero = NumeroDaLista(cmbLinhaFinal_)) {
      if (const auto problema = ProblemaDaLinhaConversao(*numero)) {
        MostraMensagem(QStringLiteral("Linha final: ") + ParaQString(*problema), kMsgErro);
        cmbLinhaFinal_->setFocus();
        return false;
      }
      final = *numero;
    } else {
      MostraMensagem(TextoNaoInteiro(QStringLiteral("Linha final"), fim), kMsgErro);
      cmbLinhaFinal_->setFocus();
      return false;
    }
    return true;
  }
  // The item chosen: its position is the line; a typed text that is no item chooses none.
  const int item = numerosLinha_->LinhaDoTexto(fim.trimmed());
  final = item >= 0 ? std::optional<int>(item + 1) : std::nullopt;
  return true;
}

void TFrmConversor::CmdProcessarClick() {
  if (Carregando() || Convertendo()) return;
  const auto pasta = PastaExecutavel();
  const bool xml = rbtXmlOutros_->isChecked();
  const TipoSaida saida = xml ? TipoSaida::XmlOutrosDocs : TipoSaida::LayoutPadrao;
  if (xml && !std::filesystem::exists(CaminhoTemplateXml(pasta))) {
    MostraMensagem(ParaQString(MensagemTemplateAusente(CaminhoTemplateXml(pasta))), kMsgErro);
    return;
  }
  if (EstaEmBranco(DeQString(CmbArquivos_->currentText()))) {
    MostraMensagem(ParaQString(kSemParametrizacao), kMsgErro);
    return;
  }
  try {
    SalvaConfiguracoes();
    ConfirmaEdicaoGrade();
    int inicial = 0;
    std::optional<int> final;
    if (!LeLinhas(inicial, final)) return;
    const TipoArquivo tipo = TipoAtual();
    const VerificacaoParametros verificacao =
        ValidaParametros(cdsTemp_, tipo, saida, inicial, final, colunasPrevia_);
    if (!verificacao.mensagem.empty()) {
      MostraMensagem(ParaQString(verificacao.mensagem), kMsgErro);
      (verificacao.mensagem == kMensagemSemLinhaInicial ? CmbLinha_ : cmbLinhaFinal_)->setFocus();
    } else if (!verificacao.problemas.empty()) {
      MostraJanelaErros(std::string(kTituloProblemasParametrizacao), verificacao.ItensJanela());
    }
    if (!verificacao.Aprovada()) {
      // The XML summary follows every press, with the last run's counters.
      if (xml) MostraResumoXml(conversor_->UltimosContadores());
      return;
    }

    DescricaoConversao descricao;
    descricao.tipo = tipo;
    descricao.arquivo = CaminhoDe(TxtArquivo_->text());
    descricao.separador = separador_;
    descricao.linhaInicial = inicial;
    descricao.linhaFinal = *final;
    descricao.saida = saida;
    descricao.tabela = cdsTemp_;
    // The delimited file's lines are known from its preview: the run need not count them.
    std::optional<long long> maximo;
    if (tipo == TipoArquivo::TextoComSeparador) {
      if (auto* grade = StgXls_->model()) maximo = grade->rowCount();
    }
    DefineEntradasDaConversao(false);
    if (!cursorDeEspera_) QApplication::setOverrideCursor(Qt::WaitCursor);
    cursorDeEspera_ = true;
    MostraProgressoConversao(true);
    execucao_->Inicia(std::move(descricao), maximo);
  } catch (const std::exception& erro) {
    MostraMensagem(ParaQString(kPrefixoErroProcessar) + TextoDaFalha(erro), kMsgErro);
    CmdProcessar_->setFocus();
  }
}

void TFrmConversor::ConversaoTerminou() {
  AtualizaProgressoConversao();
  MostraProgressoConversao(false);
  if (cursorDeEspera_) QApplication::restoreOverrideCursor();
  cursorDeEspera_ = false;
  // The error window and the question come while the run's controls are
  // still locked; the summary (or the failure) once they are usable again.
  QString resumo;
  QString falha;
  try {
    ResultadoConversao resultado = execucao_->Resultado();
    if (fecharAposConversao_) {
      resultado.DescartaArquivoLayout();  // the user chose to leave: nothing is asked or written
    } else {
      if (!execucao_->Avisos().Vazia()) MostraMensagem(ParaQString(execucao_->Avisos().Resumo()), kMsgAviso);
      if (resultado.HaErros()) {
        MostraJanelaErros(std::string(kTituloErrosProcesso),
                          ListaErrosFinal(resultado.listaErros, resultado.contadores.comErro));
      }
      if (resultado.saida == TipoSaida::XmlOutrosDocs) {
        resumo = ParaQString(ResumoXml(resultado.contadores));
      } else if (FinalizaLayout(resultado)) {
        resumo = ParaQString(ResumoLayout(resultado.contadores, resultado.PastaSaida(),
                                          Cp1252DoCaminho(resultado.ArquivoSaida().filename())));
      }
    }
  } catch (const std::exception& erro) {
    falha = ParaQString(kPrefixoErroProcessar) + TextoDaFalha(erro);
  }
  DefineEntradasDaConversao(true);
  if (!fecharAposConversao_) {
    if (!falha.isEmpty()) MostraMensagem(falha, kMsgErro);
    if (!resumo.isEmpty()) MostraMensagem(resumo, kMsgAviso);
    CmdProcessar_->setFocus();
  }
  emit ConversaoConcluida();
  if (fecharAposConversao_) close();
}

// The standard-layout file: written when there are no errors, after the
// question when there are, never when no record is valid. True when written.
bool TFrmConversor::FinalizaLayout(ResultadoConversao& resultado) {
  const Contadores& contadores = resultado.contadores;
  switch (resultado.Decisao()) {
    case DecisaoLayout::Gravar:
      resultado.GravaArquivoLayout();
      break;
    case DecisaoLayout::Perguntar:
      if (MostraPergunta(ParaQString(TextoPerguntaGravar(contadores)), kMsgPergunta, kBotoesSimNao) ==
          kRespostaSim) {
        resultado.GravaArquivoLayout();
      }
      break;
    case DecisaoLayout::NaoRealizada:
      MostraMensagem(ParaQString(TextoNaoRealizada(contadores)), kMsgAviso);
      break;
    case DecisaoLayout::Nada:
      break;
  }
  if (!resultado.ArquivoGravado()) resultado.DescartaArquivoLayout();
  return resultado.ArquivoGravado();
}

void TFrmConversor::MostraResumoXml(const Contadores& contadores) {
  MostraMensagem(ParaQString(ResumoXml(contadores)), kMsgAviso);
}

// The log is saved first: a log that cannot be written is reported instead
// of an empty window.
void TFrmConversor::MostraJanelaErros(const std::string& titulo, const std::vector<std::string>& itens) {
  std::vector<std::string> linhas = LinhasJanelaErros(itens);
  const std::filesystem::path log = GravaLogErros(conversor_->PastaPrograma(), kNomeLog, conversor_->RelogioUsado()(),
                                                  conversor_->SufixoComputador(), linhas);
  TFrmErros janela(ParaQString(titulo), std::move(linhas), log, this);
  ExecutaDialogo(janela);
}

void TFrmConversor::MostraProgressoConversao(bool mostra) {
  if (mostra) {
    GrpStatus_->setTitle(QStringLiteral(" Validando as gera\u00E7\u00F5es: "));
    btnInterromperProcessamento_->setVisible(true);
    btnInterromperProcessamento_->setEnabled(true);
    Gauge1_->setRange(0, 0);
    Gauge1_->setValue(0);
    PnlProgresso_->setVisible(true);
    relogioConversao_->start();
  } else {
    relogioConversao_->stop();
    PnlProgresso_->setVisible(false);
  }
}

// The bar counts records; a maximum beyond an int is scaled down.
void TFrmConversor::AtualizaProgressoConversao() {
  for (const std::string& aviso : execucao_->NovosAvisos()) GravaLog(ParaQString(aviso));
  const long long maximo = execucao_->Maximo();
  const long long lidos = std::min(execucao_->Lidos(), std::max(maximo, 0LL));
  if (maximo <= 0) return;
  const long long escala = maximo / INT_MAX + 1;
  Gauge1_->setRange(0, static_cast<int>(maximo / escala));
  Gauge1_->setValue(static_cast<int>(lidos / escala));
}

// Only "Interromper" stays usable while a run lasts.
void TFrmConversor::DefineEntradasDaConversao(bool habilitadas) {
  DefineEntradasHabilitadas(habilitadas);
  for (QWidget* controle :
       {static_cast<QWidget*>(CmdProcessar_), static_cast<QWidget*>(CmdSair_), static_cast<QWidget*>(CmbLinha_),
        static_cast<QWidget*>(cmbLinhaFinal_), static_cast<QWidget*>(rbtLayoutPadrao_),
        static_cast<QWidget*>(rbtXmlOutros_)}) {
    controle->setEnabled(habilitadas);
  }
}

void TFrmConversor::BtnInterromperClick() {
  if (!Convertendo()) return;
  execucao_->Interrompe();
  btnInterromperProcessamento_->setEnabled(false);
}

}  // namespace trelmo::gui
