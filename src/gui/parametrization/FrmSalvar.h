#pragma once
// "Salvar como:": asks the name under which the window's parametrization is
// saved in the folder of the current input kind. Names hold only A-Z, a-z,
// 0-9 and blanks; an existing name is replaced only after a question.

#include <QString>
#include <filesystem>
#include <functional>
#include <string>

#include "gui/shell/DialogoComBotoes.h"
#include "parametrization/tabela_parametrizacao.h"

class QLineEdit;

namespace trelmo::gui {

class TFrmSalvar : public DialogoComBotoes {
  Q_OBJECT

 public:
  // `tabela` is read when "&Salvar" is pressed, after `confirmaEdicao` has
  // committed an edit still open in the window's grid.
  TFrmSalvar(std::filesystem::path pastaPrograma, std::string nomeTipo, const TabelaParametrizacao& tabela,
             std::function<void()> confirmaEdicao, QWidget* parent = nullptr);

  void DefineNome(const QString& nome);
  // After a save: the name (trimmed, Windows-1252) and the table as read back from its file.
  const std::string& NomeSalvo() const { return nomeSalvo_; }
  const TabelaParametrizacao& TabelaSalva() const { return tabelaSalva_; }

 private:
  void BtnSalvarClick();
  void BtnCancelarClick();

  std::filesystem::path pastaPrograma_;
  std::string nomeTipo_;
  const TabelaParametrizacao& tabela_;
  std::function<void()> confirmaEdicao_;
  QLineEdit* TxtNome_ = nullptr;
  std::string nomeSalvo_;
  TabelaParametrizacao tabelaSalva_;
};

}  // namespace trelmo::gui
