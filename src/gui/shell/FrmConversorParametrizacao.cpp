// The main window's parametrization names: the list of saved names of the
// current kind, choosing one, and saving the table under a name.

#include <QComboBox>
#include <QPushButton>
#include <QTableView>
#include <exception>

#include "gui/parametrization/FrmSalvar.h"
#include "gui/parametrization/GradeParametrizacao.h"
#include "gui/parametrization/ModeloParametrizacao.h"
#include "gui/shell/Dialogos.h"
#include "gui/shell/FrmConversor.h"
#include "gui/shell/Mensagens.h"
#include "gui/shell/TextoQt.h"
#include "parametrization/nomes_parametrizacao.h"
#include "shell/pastas.h"

namespace trelmo::gui {

// The list always starts with an empty entry. A FalhaParaMostrar from the listing is shown, but
// the empty entry stays and is selected. Other failures go to the outer catch.
void TFrmConversor::MontaComboArquivos() {
  try {
    CmbArquivos_->clear();
    CmbArquivos_->addItem(QString());
    try {
      for (const std::string& nome : ListaNomes(PastaExecutavel(), NomeTipoAtual())) {
        CmbArquivos_->addItem(ParaQString(nome));
      }
    } catch (const FalhaParaMostrar& falha) {
      MostraMensagem(ParaQString(falha.what()), kMsgErro);
    }
    CmbArquivos_->setCurrentIndex(0);
  } catch (const std::exception& erro) {
    MostraErro(QStringLiteral("Erro ao listar arquivos: "), TextoDaFalha(erro));
  }
}

// A name chosen in the list (or restored at start-up): its file, upgraded,
// replaces the table; the empty entry gives the catalogue again.
void TFrmConversor::CmbArquivosClick() {
  // Read first, because mostraNome below rewrites the combo text during the question.
  const QString nome = CmbArquivos_->currentText();
  ConfirmaEdicaoGrade();
  if (modeloParametrizacao_->Alterada()) {
    // Unsaved edits are settled under the name they belong to.
    const auto mostraNome = [this](const QString& texto) {
      // findText gives -1 for a name that is not listed. setEditText still shows the text.
      CmbArquivos_->setCurrentIndex(CmbArquivos_->findText(texto, Qt::MatchExactly));
      CmbArquivos_->setEditText(texto);
    };
    mostraNome(nomeCarregado_);
    // On cancel the combo keeps showing the loaded name, which matches the table.
    if (!PodeDescartarAlteracoes()) return;
    mostraNome(nome);
  }
  try {
    TabelaParametrizacao carregada = CarregaPorNome(PastaExecutavel(), NomeTipoAtual(), DeQString(nome));
    SubstituiTabela([&] { cdsTemp_ = std::move(carregada); });
    // Updated only after the load succeeds. After a failure the previous table and name stay.
    nomeCarregado_ = nome.trimmed();
  } catch (const FalhaParaMostrar& falha) {
    MostraMensagem(ParaQString(falha.what()), kMsgErro);
  } catch (const std::exception& erro) {
    MostraErro(QStringLiteral("Erro ao carregar o arquivo: "), TextoDaFalha(erro));
  }
}

void TFrmConversor::CmdSalvarClick() {
  if (Carregando()) return;
  try {
    ConfirmaEdicaoGrade();
    // The callback lets the dialog commit grid edits in progress before it saves.
    TFrmSalvar dialogo(PastaExecutavel(), NomeTipoAtual(), cdsTemp_, [this] { ConfirmaEdicaoGrade(); }, this);
    dialogo.DefineNome(CmbArquivos_->currentText());
    if (ExecutaDialogo(dialogo) != QDialog::Accepted) return;
    MontaComboArquivos();
    const QString nome = ParaQString(dialogo.NomeSalvo());
    const int indice = CmbArquivos_->findText(nome, Qt::MatchExactly);
    CmbArquivos_->setCurrentIndex(indice);
    // A saved name missing from the rebuilt list is shown as typed text.
    if (indice < 0) CmbArquivos_->setEditText(nome);
    SubstituiTabela([&] { cdsTemp_ = dialogo.TabelaSalva(); });
    nomeCarregado_ = nome;
  } catch (const std::exception& erro) {
    MostraErro(QStringLiteral("Erro ao abrir tela para salvar: "), TextoDaFalha(erro));
  }
}

void TFrmConversor::ReconstroiTabela() {
  // Builds the blank table of the current kind. The cleared name marks it as not loaded from any
  // file.
  SubstituiTabela([this] {
    MontaCDS();
    CarregaCDS();
  });
  nomeCarregado_.clear();
}

void TFrmConversor::SubstituiTabela(const std::function<void()>& substitui) {
  // The table is changed only between IniciaSubstituicao and ConcluiSubstituicao. FormataGrid runs
  // afterwards for the current kind.
  modeloParametrizacao_->IniciaSubstituicao();
  substitui();
  modeloParametrizacao_->ConcluiSubstituicao();
  FormataGrid();
}

void TFrmConversor::FormataGrid() { GrdTemp_->FormataGrid(TipoAtual()); }

void TFrmConversor::ConfirmaEdicaoGrade() { GrdTemp_->ConfirmaEdicao(); }

bool TFrmConversor::PodeDescartarAlteracoes() {
  if (!modeloParametrizacao_->Alterada()) return true;
  switch (MostraPergunta(QStringLiteral("Deseja salvar as altera\u00E7\u00F5es da parametriza\u00E7\u00E3o?"),
                         kMsgPergunta, kBotoesSimNaoCancelar)) {
    case kRespostaSim:
      CmdSalvarClick();
      // "Sim" counts only if the save cleared the changed mark; a cancelled save dialog keeps it
      // and refuses. Any answer other than "Sim" or "Não" also refuses.
      return !modeloParametrizacao_->Alterada();
    case kRespostaNao:
      return true;
    default:
      return false;
  }
}

}  // namespace trelmo::gui
