/*
 * Routes every message to one presenter. By default this is a lazily built static
 * ApresentadorDialogo that opens a new TfrmShowMessage per call. DefineApresentador can swap in
 * another presenter through a raw, non-owned pointer. The caption is kept in a function-local
 * static.
 */
#include "gui/shell/Mensagens.h"

#include "gui/shell/FrmShowMessage.h"

namespace trelmo::gui {

namespace {

class ApresentadorDialogo : public ApresentadorMensagens {
 public:
  int Apresenta(const QString& texto, int tipo, int conjunto) override {
    // A fresh dialog per message means its log-once flag and buttons never carry over.
    TfrmShowMessage dialogo;
    dialogo.Prepara(texto, tipo, conjunto);
    return dialogo.Executa();
  }
};

ApresentadorDialogo& Dialogo() {
  static ApresentadorDialogo dialogo;
  return dialogo;
}

// Not owned: an installed presenter must outlive its use or be replaced before it is destroyed.
ApresentadorMensagens* apresentadorAtual = nullptr;

QString& Titulo() {
  static QString titulo = QStringLiteral("Trelmo");
  return titulo;
}

ApresentadorMensagens& Apresentador() {
  return apresentadorAtual != nullptr ? *apresentadorAtual : Dialogo();
}

}  // namespace

ApresentadorMensagens* DefineApresentador(ApresentadorMensagens* apresentador) {
  ApresentadorMensagens* anterior = apresentadorAtual;
  apresentadorAtual = apresentador;
  return anterior;
}

// The answer is dropped; a message always offers only OK.
void MostraMensagem(const QString& texto, int tipo) { Apresentador().Apresenta(texto, tipo, kBotoesOk); }

int MostraPergunta(const QString& texto, int tipo, int conjunto) {
  return Apresentador().Apresenta(texto, tipo, conjunto);
}

QString TituloAplicativo() { return Titulo(); }

void DefineTituloAplicativo(const QString& titulo) { Titulo() = titulo; }

void MostraErro(const QString& acao, const QString& motivo) {
  // The two CRs become a blank line when the dialog converts line breaks.
  MostraMensagem(acao + QStringLiteral("\r\r") + motivo, kMsgErro);
}

}  // namespace trelmo::gui
