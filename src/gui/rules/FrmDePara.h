#pragma once
// "Condição:": the condition (De/Para rows) of one field, built row by row in
// a grid instead of typed as a CONDICAO text. The rows are loaded from the
// text handed in, added from the entry line (operator, De, Para) after the
// checks of EditorCondicao, deleted after a question, and written back as one
// text by "&Salvar". De and Para refuse, as they are typed or pasted, the
// characters a condition text cannot hold.

#include <QString>

#include "gui/shell/DialogoComBotoes.h"
#include "rules/editor_condicao.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableView;

namespace trelmo::gui {

class ModeloDePara;

// The settings key of the support telephone named by the size message; when
// absent or blank the message names none.
inline constexpr char kChaveTelefoneSuporte[] = "TelefoneSuporte";

class TFrmDePara : public DialogoComBotoes {
  Q_OBJECT

 public:
  explicit TFrmDePara(const QString& condicao, QWidget* parent = nullptr);
  ~TFrmDePara() override;

  // After "&Salvar": the condition text of the rows; empty when there is no
  // condition row (the column becomes empty), and before or without a save.
  const QString& Condicao() const { return condicao_; }

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;
  void showEvent(QShowEvent* evento) override;

 private:
  QWidget* MontaLinhaEntrada();
  void MontaGrade();
  QWidget* MontaAjuda();

  void BtnAdicionarClick();
  void BtnExcluirClick();
  void BtnSalvarClick();
  void BtnCancelarClick();

  // The rows changed: the grid shows them with row `selecionada` selected.
  void MostraLinhas(int selecionada);
  // A character typed or pasted into `campo` was refused: the notice comes
  // once the edit is over, and the focus goes back to the field.
  void AvisaRecusa(QLineEdit* campo, const QString& mensagem);

  EditorCondicao editor_;
  ModeloDePara* modelo_ = nullptr;
  QComboBox* CmbCondicao_ = nullptr;
  QLineEdit* TxtDe_ = nullptr;
  QLineEdit* TxtPara_ = nullptr;
  QPushButton* btnAdicionar_ = nullptr;
  QPushButton* btnExcluir_ = nullptr;
  QTableView* StgDePara_ = nullptr;
  QPushButton* BtnSalvar_ = nullptr;
  QPushButton* BtnCancelar_ = nullptr;
  bool avisoPendente_ = false;
  bool centralizado_ = false;
  QString condicao_;
};

}  // namespace trelmo::gui
