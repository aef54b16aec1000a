// The main window's parametrization names: the list of saved names of the
// current kind, choosing one, and saving the table under a name.

#include <QComboBox>
#include <QPushButton>
#include <QTableView>
#include <exception>

#include "gui/parametrization/FrmSalvar.h"
#include "gui/shell/Dialogos.h"
#include "gui/shell/FrmConversor.h"
#include "gui/shell/Mensagens.h"
#include "gui/shell/TextoQt.h"
#include "parametrization/nomes_parametrizacao.h"
#include "shell/pastas.h"

namespace trelmo::gui {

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
  try {
    cdsTemp_ = CarregaPorNome(PastaExecutavel(), NomeTipoAtual(), DeQString(CmbArquivos_->currentText()));
    FormataGrid();
  } catch (const FalhaParaMostrar& falha) {
    MostraMensagem(ParaQString(falha.what()), kMsgErro);
  } catch (const std::exception& erro) {
    MostraErro(QStringLiteral("Erro ao carregar o arquivo: "), TextoDaFalha(erro));
  }
}

void TFrmConversor::CmdSalvarClick() {
  if (Carregando()) return;
  try {
    TFrmSalvar dialogo(PastaExecutavel(), NomeTipoAtual(), cdsTemp_, {}, this);
    dialogo.DefineNome(CmbArquivos_->currentText());
    if (ExecutaDialogo(dialogo) != QDialog::Accepted) return;
    MontaComboArquivos();
    const int indice = CmbArquivos_->findText(ParaQString(dialogo.NomeSalvo()), Qt::MatchExactly);
    CmbArquivos_->setCurrentIndex(indice);
    if (indice < 0) CmbArquivos_->setEditText(ParaQString(dialogo.NomeSalvo()));
    cdsTemp_ = dialogo.TabelaSalva();
    FormataGrid();
  } catch (const std::exception& erro) {
    MostraErro(QStringLiteral("Erro ao abrir tela para salvar: "), TextoDaFalha(erro));
  }
}

// The grid over the table is built by its own unit; until then the table is
// kept here and nothing is drawn from it.
void TFrmConversor::FormataGrid() {}

}  // namespace trelmo::gui
