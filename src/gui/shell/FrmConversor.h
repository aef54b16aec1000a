#pragma once
// The main window: the input file group on top, the preview below it and the
// parametrization group at the bottom, with the state their handlers share.
// Rules live in the core; the window shows, asks and forwards.

#include <QStringList>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>
#include <string>

#include "input/tipo_arquivo.h"
#include "parametrization/tabela_parametrizacao.h"

class QComboBox;
class QFileDialog;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSplitter;
class QTableView;
class QTimer;

namespace trelmo {
class ResultadoConversao;
}

namespace trelmo {
class Conversor;
struct Contadores;
}  // namespace trelmo

namespace trelmo::gui {

class CargaArquivo;
class ExecucaoConversao;
class GradeParametrizacao;
class ModeloNumerosLinha;
class ModeloParametrizacao;
class VisaoTexto;
struct ArquivoLidoPrevia;

class TFrmConversor : public QWidget {
  Q_OBJECT

 public:
  explicit TFrmConversor(QWidget* parent = nullptr);
  ~TFrmConversor() override;

  // Start-up of the window: folders, the day's log header, caption with the
  // version, then InicializaTela. A failure is shown once and the window
  // opens with what was done before it.
  void FormCreate();
  // The remembered kind, parametrization, separator, start line and input
  // file, replayed in that order; run once the window is on screen.
  void CarregaConfiguracoes();
  // Writes the five remembered values (and the window's divider); silent.
  void SalvaConfiguracoes();

  // Shows a non-blank message over the preview and disables "&Converter" and
  // the line lists; a blank message hides the panel and enables them.
  void AtualizaStatus(const QString& mensagem);
  // Commits a value still open in a cell of the grid.
  void ConfirmaEdicaoGrade();

  // Takes `caminho` as the input file when it exists and loads it.
  void SelecionaArquivo(const QString& caminho);

  int UltimoTipoArquivo() const { return ultimoTipoArquivo_; }
  const std::string& LinhaInicial() const { return linhaInicial_; }
  const std::string& Separador() const { return separador_; }
  // The parametrization table (CdsTemp).
  const TabelaParametrizacao& CdsTemp() const { return cdsTemp_; }
  // Choices of the COLUNA column: "0" .. the preview grid's columns, after a
  // workbook or delimited file is loaded; empty otherwise.
  const QStringList& ColunasPlanilha() const { return colunasPlanilha_; }
  // True while a file is being read for its preview.
  bool Carregando() const;
  // True while a conversion runs.
  bool Convertendo() const;

 signals:
  // A load (successful or not) has ended and the window is usable again.
  void CargaConcluida();
  // A conversion has ended (its questions and summaries shown) and the
  // window is usable again.
  void ConversaoConcluida();

 protected:
  void closeEvent(QCloseEvent* evento) override;
  bool eventFilter(QObject* objeto, QEvent* evento) override;
  // Enter and Esc that no focused control used press the default and the
  // cancel buttons.
  void keyPressEvent(QKeyEvent* evento) override;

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

  // Input kind and file
  TipoArquivo TipoAtual() const;
  std::string NomeTipoAtual() const;
  void CmbTipoArquivoClick(int indice);
  void BtnArquivoClick();
  void TxtArquivoChange(const QString& caminho);
  void CarregaArquivo();
  void CargaTerminou();
  void AplicaTexto(const ArquivoLidoPrevia& lido);
  void AplicaSeparador(const ArquivoLidoPrevia& lido);
  void AplicaPlanilha(const ArquivoLidoPrevia& lido);
  void FalhaCarga(const QString& texto);
  void VoltaSemArquivo();
  void EsvaziaPrevias();
  // What the start list shows after a load.
  enum class InicioLista { LembradaOuPrimeira, LembradaOuVazia, Primeira };
  void PreencheListasLinhas(long long quantidade, int passo, InicioLista inicio);
  void MostraTotal(long long registros);
  void DefineColunasPlanilha(int colunas);
  void MostraProgressoCarga(bool mostra);
  void AtualizaProgressoCarga();
  void DefineEntradasHabilitadas(bool habilitadas);

  // Conversion
  void CmdProcessarClick();
  // The start line typed or chosen, the end line chosen (nothing when none
  // is), the number of the preview's worksheet columns; false after telling
  // the user what is wrong.
  bool LeLinhas(int& inicial, std::optional<int>& final) const;
  void ConversaoTerminou();
  bool FinalizaLayout(ResultadoConversao& resultado);
  void MostraJanelaErros(const std::string& titulo, const std::vector<std::string>& itens);
  void MostraResumoXml(const Contadores& contadores);
  void MostraProgressoConversao(bool mostra);
  void AtualizaProgressoConversao();
  void DefineEntradasDaConversao(bool habilitadas);
  void BtnInterromperClick();

  // Parametrization names
  void MontaComboArquivos();
  void CmbArquivosClick();
  void CmdSalvarClick();
  // Rebuilds the table from the catalogue (MontaCDS, CarregaCDS) or replaces
  // it by `substitui`, then formats the grid for the kind.
  void ReconstroiTabela();
  void SubstituiTabela(const std::function<void()>& substitui);
  void FormataGrid();
  // True when the table holds no unsaved edit, or the user saved them or
  // chose to drop them; false when the user cancelled.
  bool PodeDescartarAlteracoes();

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
  QSplitter* divisoria_ = nullptr;
  VisaoTexto* TXTArqTexto_ = nullptr;
  QTableView* StgXls_ = nullptr;
  QLabel* PnlStatus_ = nullptr;
  // Parametrization
  QComboBox* CmbArquivos_ = nullptr;
  QPushButton* CmdSalvar_ = nullptr;
  ModeloParametrizacao* modeloParametrizacao_ = nullptr;
  GradeParametrizacao* GrdTemp_ = nullptr;
  QLineEdit* edtObservacao_ = nullptr;
  QComboBox* CmbExcel_ = nullptr;
  // Progress
  QFrame* PnlProgresso_ = nullptr;
  QGroupBox* GrpStatus_ = nullptr;
  QProgressBar* Gauge1_ = nullptr;
  QPushButton* btnInterromperProcessamento_ = nullptr;

  // Shared state
  int ultimoTipoArquivo_ = -1;
  std::string linhaInicial_;
  std::string separador_;
  bool carregandoCampos_ = false;
  TabelaParametrizacao cdsTemp_;
  QStringList colunasPlanilha_;
  QString nomeCarregado_;  // the name whose table is shown (empty: the catalogue)
  ModeloNumerosLinha* numerosLinha_ = nullptr;
  CargaArquivo* carga_ = nullptr;
  TipoArquivo tipoEmCarga_ = TipoArquivo::Simples;
  QTimer* relogioProgresso_ = nullptr;
  bool cursorDeEspera_ = false;
  std::unique_ptr<Conversor> conversor_;
  ExecucaoConversao* execucao_ = nullptr;
  QTimer* relogioConversao_ = nullptr;
  bool fecharAposConversao_ = false;
  int colunasPrevia_ = 0;  // worksheet columns of the workbook shown
};

}  // namespace trelmo::gui
