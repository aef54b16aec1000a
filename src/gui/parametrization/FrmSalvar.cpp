/*
 * A save-as dialog for a parametrization table. The user types a name limited by a validator. Save
 * trims it, asks before overwriting an existing file, runs the confirm callback, then saves the
 * table under that name. On success it keeps the name and the saved table and closes as accepted.
 * On an invalid name or a failed save it shows a message and stays open with focus on the name;
 * Cancel closes as rejected.
 */
#include "gui/parametrization/FrmSalvar.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>
#include <exception>

#include "gui/shell/Mensagens.h"
#include "gui/shell/TextoQt.h"
#include "parametrization/nomes_parametrizacao.h"
#include "text/texto.h"

namespace trelmo::gui {

TFrmSalvar::TFrmSalvar(std::filesystem::path pastaPrograma, std::string nomeTipo,
                       const TabelaParametrizacao& tabela, std::function<void()> confirmaEdicao, QWidget* parent)
    : DialogoComBotoes(parent),
      pastaPrograma_(std::move(pastaPrograma)),
      nomeTipo_(std::move(nomeTipo)),
      tabela_(tabela),
      confirmaEdicao_(std::move(confirmaEdicao)) {
  setObjectName(QStringLiteral("TFrmSalvar"));
  setWindowTitle(QStringLiteral("Salvar como:"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinMaxButtonsHint);
  setAccessibleName(QStringLiteral("Salvar como"));

  auto* grupo = new QGroupBox(this);
  TxtNome_ = new QLineEdit(grupo);
  TxtNome_->setObjectName(QStringLiteral("TxtNome"));
  TxtNome_->setAccessibleName(QStringLiteral("Nome da parametriza\u00E7\u00E3o"));
  // Typing and pasting obey one rule: the characters a saved name may hold.
  TxtNome_->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[A-Za-z0-9 ]*")), TxtNome_));
  auto* dentro = new QVBoxLayout(grupo);
  dentro->addWidget(TxtNome_);

  const Botoes botoes = MontaConteudo(grupo, QStringLiteral("&Salvar"), "BtnSalvar", QStringLiteral("Salvar"));
  setMinimumWidth(308);

  connect(botoes.confirmar, &QPushButton::clicked, this, &TFrmSalvar::BtnSalvarClick);
  connect(botoes.cancelar, &QPushButton::clicked, this, &TFrmSalvar::BtnCancelarClick);
}

// The prefilled name is trimmed the same way Save trims it, so the shown text matches what would
// be saved.
void TFrmSalvar::DefineNome(const QString& nome) { TxtNome_->setText(nome.trimmed()); }

void TFrmSalvar::BtnSalvarClick() {
  // A leading or trailing blank is never meant: the name is saved, listed
  // and remembered trimmed.
  const std::string nome = Trim(DeQString(TxtNome_->text()));
  // Only blanks, or nothing at all, trims to empty: the validator lets nothing else through.
  if (nome.empty()) {
    MostraMensagem(QStringLiteral("Digite um nome v\u00E1lido."), kMsgAviso);
    TxtNome_->setFocus();
    return;
  }
  try {
    // A failure building the path or checking the file lands in the catch clauses below, so the
    // dialog stays open.
    if (std::filesystem::exists(ArquivoDoNome(pastaPrograma_, nomeTipo_, nome))) {
      const int resposta = MostraPergunta(
          QStringLiteral("O nome informado j\u00E1 existe.\r\rDeseja sobrepor?"), kMsgPergunta, kBotoesSimNao);
      if (resposta != kRespostaSim) {
        TxtNome_->setFocus();
        return;
      }
    }
    // The callback runs only after any overwrite question was answered yes, and before the table
    // is saved.
    if (confirmaEdicao_) confirmaEdicao_();
    tabelaSalva_ = SalvaComNome(tabela_, pastaPrograma_, nomeTipo_, nome);
  } catch (const NomeInvalido& invalido) {
    MostraMensagem(ParaQString(invalido.what()), kMsgAviso);
    TxtNome_->setFocus();
    return;
  } catch (const std::exception& erro) {
    // The old file stays whole (the write is atomic); the dialog stays open.
    MostraErro(QStringLiteral("Erro ao salvar a parametriza\u00E7\u00E3o: "), TextoDaFalha(erro));
    TxtNome_->setFocus();
    return;
  }
  // The name is stored only after a successful save, so a caller that sees Accepted reads the
  // trimmed name.
  nomeSalvo_ = nome;
  Fecha(QDialog::Accepted);
}

// Cancel sets neither the saved name nor the saved table.
void TFrmSalvar::BtnCancelarClick() { Fecha(QDialog::Rejected); }

}  // namespace trelmo::gui
