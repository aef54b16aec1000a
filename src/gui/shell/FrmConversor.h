#pragma once
// The main window: every control of the program lives here, and the state
// that the input, parametrization and conversion handlers share.

#include <QWidget>
#include <string>

#include "parametrization/tabela_parametrizacao.h"

class QComboBox;
class QFileDialog;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTableView;
class QTableWidget;

namespace trelmo::gui {

class TFrmConversor : public QWidget {
  Q_OBJECT

 public:
  explicit TFrmConversor(QWidget* parent = nullptr);

  // Start-up of the window: folders, the day's log header, caption with the
  // version, then InicializaTela. A failure is shown once and the window
  // opens with what was done before it.
  void FormCreate();

  // Shows a non-blank message over the preview and disables "&Converter" and
  // the line lists; a blank message hides the panel and enables them.
  void AtualizaStatus(const QString& mensagem);

  int UltimoTipoArquivo() const { return ultimoTipoArquivo_; }
  const std::string& LinhaInicial() const { return linhaInicial_; }
  const std::string& Separador() const { return separador_; }
  // The parametrization table (CdsTemp).
  const TabelaParametrizacao& CdsTemp() const { return cdsTemp_; }

 protected:
  void closeEvent(QCloseEvent* evento) override;
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  void MontaControles();
  QGroupBox* MontaGrupoArquivo();
  QGroupBox* MontaGrupoVisualizacao();
  QGroupBox* MontaGrupoParametrizacao();
  QFrame* MontaPainelProgresso();
  void InicializaTela();
  void PreencheCmbExcel();
  // Rebuilds the table empty (and "Temp.xml"), then fills it with the
  // catalogue; each shows its own failures.
  void MontaCDS();
  void CarregaCDS();
  void CriaPastas();
  bool FormCloseQuery();
  void CmdSairClick();

  // Input file
  QComboBox* CmbTipoArquivo_ = nullptr;
  QLabel* lblArquivo_ = nullptr;
  QLineEdit* TxtArquivo_ = nullptr;
  QPushButton* BtnArquivo_ = nullptr;
  QComboBox* CmbLinha_ = nullptr;
  QComboBox* cmbLinhaFinal_ = nullptr;
  QLabel* lblQtde_ = nullptr;
  QRadioButton* rbtLayoutPadrao_ = nullptr;
  QRadioButton* rbtXmlOutros_ = nullptr;
  QPushButton* CmdProcessar_ = nullptr;
  QPushButton* CmdSair_ = nullptr;
  QFileDialog* DlgArquivo_ = nullptr;
  // Preview
  QPlainTextEdit* TXTArqTexto_ = nullptr;
  QTableWidget* StgXls_ = nullptr;
  QLabel* PnlStatus_ = nullptr;
  // Parametrization
  QComboBox* CmbArquivos_ = nullptr;
  QPushButton* CmdSalvar_ = nullptr;
  QTableView* GrdTemp_ = nullptr;
  QPushButton* BtnEditCondicao_ = nullptr;
  QPushButton* BtnEditFormat_ = nullptr;
  QLineEdit* edtObservacao_ = nullptr;
  QComboBox* CmbExcel_ = nullptr;
  // Progress
  QFrame* PnlProgresso_ = nullptr;
  QProgressBar* Gauge1_ = nullptr;
  QPushButton* btnInterromperProcessamento_ = nullptr;

  // Shared state
  int ultimoTipoArquivo_ = 0;
  std::string linhaInicial_;
  std::string separador_;
  bool carregandoCampos_ = false;
  bool interrompido_ = false;
  TabelaParametrizacao cdsTemp_;
};

}  // namespace trelmo::gui
