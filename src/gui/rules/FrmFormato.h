#pragma once
// What the four format dialogs ("Formato:") share: the FORMATO handed in and
// the one saved, "&Salvar" with its checks and "Ca&ncelar", and the controls
// that several of them hold (the remove-specials box with its two-line
// label, the one-character separator and decimals fields). Each dialog keeps
// its choices in the core's state (rules/editor_formato.h) and shows them.

#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "gui/shell/DialogoComBotoes.h"
#include "rules/editor_formato.h"

class QCheckBox;
class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;

namespace trelmo::gui {

class TFrmFormato : public DialogoComBotoes {
  Q_OBJECT

 public:
  // The row's FORMATO after the dialog: the text saved by "&Salvar" (empty:
  // the column becomes null), or the text handed in while nothing was saved.
  const QString& Formato() const { return formato_; }

 protected:
  // `formato` is the row's FORMATO (empty when null); `nome` the class name,
  // which is also the dialog's object name.
  TFrmFormato(const QString& formato, const char* nome, QWidget* parent);

  // Lays out the rows of `linhas` over "&Salvar" and "Ca&ncelar".
  void Monta(QWidget* linhas);

  // The choices encoded, or the first check that fails.
  virtual std::optional<FalhaFormatoEditado> Verifica() const = 0;
  virtual std::string Codifica() const = 0;
  // The control a failed check puts the focus on.
  virtual QWidget* Campo(CampoFormato campo) const = 0;

  // A form for the rows of a dialog, labels on the left.
  static QFormLayout* CriaFormulario(QWidget* linhas);
  // "Retirar caracteres especiais" / "(inclusive espaço em branco) : " and its box.
  QCheckBox* AdicionaCaracteres(QFormLayout* formulario);
  // A one-character separator field: upper case; refuses what
  // SeparadorAceito refuses and characters the files' code page lacks, typed
  // or pasted.
  QLineEdit* CriaSeparador(QWidget* pai) const;
  // A one-character field that takes only the digits 0 to 9.
  QLineEdit* CriaQtdDecimais(QWidget* pai) const;
  // The row "Ordem: " of the date and time dialogs: the first and second
  // order boxes (drop-down lists) and the third part, which only shows.
  struct CaixasOrdem {
    QComboBox* ordem1;
    QComboBox* ordem2;
    QLineEdit* ordem3;
  };
  CaixasOrdem AdicionaOrdem(QFormLayout* formulario);
  // Gives `caixa` the items `itens` (only when they differ, so an open list
  // stays as it is) and chooses `escolhido` (no choice when empty).
  static void MostraItens(QComboBox* caixa, const std::vector<std::string>& itens, const std::string& escolhido);
  // The text of a one-line field, left alone when it already holds it.
  static void MostraTexto(QLineEdit* campo, const std::string& texto);
  // A check box with no text of its own: its label is a row of the form.
  static QCheckBox* CriaCaixa(QWidget* pai, const char* nome, const QString& nomeAcessivel);
  // The text `rotulo` as a form label naming `campo`.
  static QLabel* Rotulo(const QString& rotulo, QWidget* campo);

 private:
  void BtnSalvarClick();
  void BtnCancelarClick();

  QString formato_;
};

}  // namespace trelmo::gui
