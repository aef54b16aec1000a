// What the main window remembers between sessions: the input kind, the
// parametrization name, the separator, the start line and the input file, in
// the user's settings of Brivo/Trelmo (and, beyond those five, the position
// of the divider between the preview and the parametrization).

#include <QComboBox>
#include <QLabel>
#include <QSettings>
#include <QSplitter>
#include <exception>

#include "gui/shell/FrmConversor.h"
#include "gui/shell/TextoQt.h"
#include "parametrization/nomes_parametrizacao.h"
#include "shell/pastas.h"
#include "text/texto.h"

namespace trelmo::gui {

namespace {

const QString kTipoArquivo = QStringLiteral("TipoArquivo");
const QString kArquivoX = QStringLiteral("ArquivoX");
const QString kSeparador = QStringLiteral("Separador");
const QString kLinhaInicial = QStringLiteral("LinhaInicial");
const QString kArquivo = QStringLiteral("Arquivo");
const QString kDivisoria = QStringLiteral("Divisoria");

}  // namespace

// Never reports anything: settings that cannot be written are lost silently.
void TFrmConversor::SalvaConfiguracoes() {
  try {
    QSettings armazenamento(QStringLiteral("Brivo"), QStringLiteral("Trelmo"));
    armazenamento.setValue(kTipoArquivo, CmbTipoArquivo_->currentIndex());
    armazenamento.setValue(kArquivoX, CmbArquivos_->currentText().trimmed());
    armazenamento.setValue(kSeparador, ParaQString(Trim(separador_)));
    const QString inicio = CmbLinha_->currentText();
    armazenamento.setValue(kLinhaInicial, inicio.isEmpty() ? QStringLiteral("0") : inicio);
    armazenamento.setValue(kArquivo, lblArquivo_->text().trimmed());
    armazenamento.setValue(kDivisoria, divisoria_->saveState());
  } catch (const std::exception&) {
  }
}

// Each value replays what the user did; a value that cannot be read ends the
// restore there, the steps before it done. A kind outside the list counts as
// unreadable: the window never shows a kind that does not exist.
void TFrmConversor::CarregaConfiguracoes() {
  try {
    QSettings armazenamento(QStringLiteral("Brivo"), QStringLiteral("Trelmo"));
    if (armazenamento.allKeys().isEmpty()) return;
    if (armazenamento.contains(kDivisoria)) divisoria_->restoreState(armazenamento.value(kDivisoria).toByteArray());

    if (armazenamento.contains(kTipoArquivo)) {
      bool ok = false;
      const int tipo = armazenamento.value(kTipoArquivo).toInt(&ok);
      if (!ok || tipo < 0 || tipo >= CmbTipoArquivo_->count()) return;
      CmbTipoArquivo_->setCurrentIndex(tipo);
      CmbTipoArquivoClick(tipo);
    }
    if (armazenamento.contains(kArquivoX)) {
      const QString nome = armazenamento.value(kArquivoX).toString().trimmed();
      if (!nome.isEmpty() &&
          std::filesystem::exists(ArquivoDoNome(PastaExecutavel(), NomeTipoAtual(), DeQString(nome)))) {
        CmbArquivos_->setEditText(nome);
        CmbArquivosClick();
      }
    }
    if (armazenamento.contains(kSeparador)) separador_ = DeQString(armazenamento.value(kSeparador).toString());
    if (armazenamento.contains(kLinhaInicial)) {
      const QString inicio = armazenamento.value(kLinhaInicial).toString();
      linhaInicial_ = inicio.isEmpty() ? std::string("0") : DeQString(inicio);
    }
    if (armazenamento.contains(kArquivo)) {
      const QString caminho = armazenamento.value(kArquivo).toString();
      if (!caminho.isEmpty()) {
        lblArquivo_->setText(QStringLiteral(" ") + caminho);
        SelecionaArquivo(caminho);
      }
    }
  } catch (const std::exception&) {
  }
}

}  // namespace trelmo::gui
