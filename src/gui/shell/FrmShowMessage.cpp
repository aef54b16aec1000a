/*
 * Shows one message in a fixed-size dialog that stays on top: a picture for the kind, a read-only
 * text memo and one to three buttons. Prepara fills the dialog and Executa centres it and runs it
 * modally. Each button click logs the click and ends the dialog with the answer that ArrumaBotoes
 * last stored for that button. The dialog installs itself as event filter on itself and its
 * children. The filter beeps on key presses and lets the background, picture and memo drag the
 * window.
 */
#include "gui/shell/FrmShowMessage.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QWindow>
#include <array>

#include "gui/shell/LogAplicativo.h"
#include "gui/shell/Mensagens.h"
#include "gui/shell/TextoQt.h"
#include "shell/pastas.h"

namespace trelmo::gui {

namespace {

// The client area and button positions are fixed pixel values; ArrumaBotoes only moves OK
// horizontally.
constexpr int kLarguraCliente = 598;
constexpr int kAlturaCliente = 245;
constexpr int kEsquerdaOkSozinho = 208;
constexpr int kEsquerdaOkComCancelar = 136;
// With three buttons, OK at 315, Não at 409 and Cancelar at 503, each 92 wide, leave a 2-pixel gap
// between buttons.
constexpr int kEsquerdaOkComTres = 315;

// Lone CR and CR LF both break lines in the memo.
QString ComQuebrasDeLinha(QString texto) {
  // CR LF must be replaced before lone CR, or "\r\n" would become two line breaks; "a\r\rb" from
  // MostraErro becomes "a\n\nb", one blank line.
  texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  texto.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return texto;
}

// Side of the picture drawn when the kind's file is not in Img.
constexpr int kLadoIcone = 64;

// A kind's meaning without its own picture file: names in the desktop icon
// theme (the specific one first) and Qt's message-box icon of the same sense.
struct IconeDoTipo {
  std::array<const char*, 2> tema;
  QStyle::StandardPixmap padrao;
};

// Precondition: tipo is 0..18, because the array is indexed without a check; CarregaImagem calls
// this only after ArquivoImagemDialogo accepted the kind.
IconeDoTipo IconeDe(int tipo) {
  constexpr auto kInformacao = QStyle::SP_MessageBoxInformation;
  constexpr auto kPergunta = QStyle::SP_MessageBoxQuestion;
  constexpr auto kAviso = QStyle::SP_MessageBoxWarning;
  constexpr auto kErro = QStyle::SP_MessageBoxCritical;
  static const std::array<IconeDoTipo, 19> kIcones = {{
      {{"dialog-information", nullptr}, kInformacao},      // speaker
      {{"dialog-question", nullptr}, kPergunta},           // confirma
      {{"dialog-error", nullptr}, kErro},                  // error
      {{"dialog-information", nullptr}, kInformacao},      // checklist
      {{"dialog-information", nullptr}, kInformacao},      // note
      {{"printer", "dialog-information"}, kInformacao},    // printer
      {{"preferences-system", "dialog-information"}, kInformacao},  // setup
      {{"dialog-warning", nullptr}, kAviso},               // important
      {{"help-browser", "dialog-question"}, kPergunta},    // help
      {{"system-lock-screen", "dialog-warning"}, kAviso},  // locked
      {{"dialog-information", nullptr}, kInformacao},      // lembrete
      {{"dialog-question", nullptr}, kPergunta},           // question
      {{"dialog-information", nullptr}, kInformacao},      // tudibom
      {{"dialog-information", nullptr}, kInformacao},      // tempobom
      {{"package-x-generic", "dialog-information"}, kInformacao},  // package
      {{"dialog-warning", nullptr}, kAviso},               // sorry
      {{"dialog-error", nullptr}, kErro},                  // broken
      {{"dialog-information", nullptr}, kInformacao},      // debug
      {{"dialog-error", nullptr}, kErro},                  // bug
  }};
  return kIcones[static_cast<std::size_t>(tipo)];
}

// The theme's icon of the kind, else Qt's own.
QPixmap IconeSubstituto(int tipo, const QStyle& estilo) {
  const IconeDoTipo icone = IconeDe(tipo);
  // Theme names are tried in order and nullptr slots are skipped; a theme icon that yields an
  // empty pixmap falls through to the next name.
  for (const char* nome : icone.tema) {
    if (nome == nullptr) continue;
    const QIcon doTema = QIcon::fromTheme(QLatin1String(nome));
    if (!doTema.isNull()) {
      QPixmap imagem = doTema.pixmap(kLadoIcone, kLadoIcone);
      if (!imagem.isNull()) return imagem;
    }
  }
  // Qt's standard icon is the final fallback, so a valid kind always gets some picture of
  // kLadoIcone pixels.
  return estilo.standardIcon(icone.padrao).pixmap(kLadoIcone, kLadoIcone);
}

}  // namespace

QString ArquivoImagemDialogo(int tipo) {
  static constexpr std::array<const char*, 19> kImagens = {
      "speaker.bmp",   "confirma.bmp", "error.bmp",    "checklist.bmp", "note.bmp",
      "printer.bmp",   "setup.bmp",    "important.bmp", "help.bmp",     "locked.bmp",
      "lembrete.bmp",  "question.bmp", "tudibom.bmp",  "tempobom.bmp",  "package.bmp",
      "sorry.bmp",     "broken.bmp",   "debug.bmp",    "bug.bmp"};
  // Any kind outside 0..18, such as -1 or 19, gives an empty name, so no picture is shown.
  if (tipo < 0 || tipo >= static_cast<int>(kImagens.size())) return {};
  return QStringLiteral("dialog_") + QLatin1String(kImagens[static_cast<std::size_t>(tipo)]);
}

// CustomizeWindowHint with only WindowTitleHint asks for a title bar without the default system
// buttons; bipe_ starts as QApplication::beep until DefineBipe replaces it.
TfrmShowMessage::TfrmShowMessage(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint),
      image_(new QLabel(this)),
      memo_(new QPlainTextEdit(this)),
      btnOk_(new QPushButton(QStringLiteral("&OK"), this)),
      btnCancelar_(new QPushButton(QStringLiteral("&Cancelar"), this)),
      btnNao_(new QPushButton(QStringLiteral("&N\u00E3o"), this)),
      bipe_(&QApplication::beep) {
  setObjectName(QStringLiteral("frmShowMessage"));
  setWindowTitle(TituloAplicativo());
  setFixedSize(kLarguraCliente, kAlturaCliente);
  setAutoFillBackground(true);
  QPalette fundo = palette();
  fundo.setColor(QPalette::Window, QColor(128, 128, 128));
  setPalette(fundo);

  image_->setObjectName(QStringLiteral("Image"));
  image_->setGeometry(8, 16, 128, 177);

  memo_->setObjectName(QStringLiteral("Memo"));
  memo_->setGeometry(141, 16, 445, 178);
  memo_->setReadOnly(true);
  memo_->setFrameShape(QFrame::NoFrame);
  memo_->setFont(QFont(QStringLiteral("Courier New"), 8));
  QPalette branco = memo_->palette();
  branco.setColor(QPalette::Base, Qt::white);
  branco.setColor(QPalette::Text, Qt::black);
  memo_->setPalette(branco);

  btnOk_->setObjectName(QStringLiteral("btnOk"));
  btnOk_->setGeometry(409, 205, 92, 38);
  // OK is the default button, so Enter answers with respostaOk_.
  btnOk_->setDefault(true);
  btnCancelar_->setObjectName(QStringLiteral("btnCancelar"));
  btnCancelar_->setGeometry(503, 205, 92, 38);
  btnNao_->setObjectName(QStringLiteral("btnNao"));
  // Não shares OK's default spot; it is hidden until a three-button set is arranged.
  btnNao_->setGeometry(409, 205, 92, 38);

  // The lambdas read respostaOk_ and respostaCancelar_ when clicked, not when connected, so later
  // calls to ArrumaBotoes change what they return.
  connect(btnOk_, &QPushButton::clicked, this, [this] {
    GravaLog(QStringLiteral("Dialog: Clicou OK/SIM"));
    done(respostaOk_);
  });
  connect(btnCancelar_, &QPushButton::clicked, this, [this] {
    GravaLog(QStringLiteral("Dialog: Clicou CANCEL/NAO"));
    done(respostaCancelar_);
  });
  connect(btnNao_, &QPushButton::clicked, this, [this] {
    GravaLog(QStringLiteral("Dialog: Clicou NAO"));
    done(kRespostaNao);
  });

  // The filter covers the memo's viewport as well, because mouse events on a QPlainTextEdit arrive
  // at its viewport, not at the editor itself.
  for (QObject* alvo : {static_cast<QObject*>(this), static_cast<QObject*>(image_),
                        static_cast<QObject*>(memo_), static_cast<QObject*>(memo_->viewport()),
                        static_cast<QObject*>(btnOk_), static_cast<QObject*>(btnCancelar_),
                        static_cast<QObject*>(btnNao_)}) {
    alvo->installEventFilter(this);
  }
  // Starts as a lone OK so a dialog that is never prepared is still consistent.
  ArrumaBotoes(kBotoesOk);
}

void TfrmShowMessage::Prepara(const QString& texto, int tipo, int conjunto) {
  ArrumaBotoes(conjunto);
  CarregaImagem(tipo);
  memo_->setPlainText(ComQuebrasDeLinha(texto));
}

int TfrmShowMessage::Executa() {
  if (const QScreen* tela = QGuiApplication::primaryScreen()) {
    // Example: the client rect 598x245 has centre (298,122), so the window's top-left lands that
    // far up and left of the screen's free-area centre.
    move(tela->availableGeometry().center() - rect().center());
  }
  return exec();
}

void TfrmShowMessage::ArrumaBotoes(int conjunto) {
  // Example: set 3 (Sim/Não/Cancelar) gives OK "&Sim" answering 6, Cancelar answering 2, Não shown
  // answering 7, and OK moved to 315.
  const bool sim = conjunto == kBotoesSimNao || conjunto == kBotoesSimNaoCancelar;
  const bool tres = conjunto == kBotoesSimNaoCancelar;
  btnOk_->setText(sim ? QStringLiteral("&Sim") : QStringLiteral("&OK"));
  // In the two-button Sim/Não set, the cancel button becomes Não and answers 7; Não's own button
  // stays hidden.
  btnCancelar_->setText(conjunto == kBotoesSimNao ? QStringLiteral("&N\u00E3o") : QStringLiteral("&Cancelar"));
  respostaOk_ = sim ? kRespostaSim : kRespostaOk;
  respostaCancelar_ = conjunto == kBotoesSimNao ? kRespostaNao : kRespostaCancelar;
  const bool comCancelar = conjunto == kBotoesOkCancelar || sim;
  // Only the x position changes; y stays at the constructor's 205.
  btnOk_->move(tres ? kEsquerdaOkComTres : (comCancelar ? kEsquerdaOkComCancelar : kEsquerdaOkSozinho), btnOk_->y());
  btnCancelar_->setVisible(comCancelar);
  btnNao_->setVisible(tres);
}

void TfrmShowMessage::CarregaImagem(int tipo) {
  image_->clear();
  const QString nome = ArquivoImagemDialogo(tipo);
  // Clearing first means an out-of-range kind leaves the label empty, not showing the previous
  // picture.
  if (nome.isEmpty()) return;
  const auto caminho = PastaAcimaExecutavel() / "Img" / DeQString(nome);
  QPixmap imagem;
  // Without the kind's file in Img, a picture of the same meaning.
  if (!imagem.load(QString::fromStdString(caminho.string()))) imagem = IconeSubstituto(tipo, *style());
  if (imagem.isNull()) return;
  image_->setPixmap(imagem);
  // The label takes the picture's own size, for example 64x64 for a fallback icon, rather than its
  // 128x177 frame.
  image_->resize(imagem.size());
}

// Routing Esc through click() makes it log and return the same answer as pressing the cancel or
// Não button; with a lone OK, Esc does nothing.
void TfrmShowMessage::reject() {
  // Esc answers only while a cancel button is shown.
  if (btnCancelar_->isVisible()) btnCancelar_->click();
}

void TfrmShowMessage::closeEvent(QCloseEvent* evento) {
  evento->accept();
  // Closing the window answers kRespostaCancelar (2) whatever the button set, even in Sim/Não,
  // where that button answers 7.
  done(kRespostaCancelar);
}

void TfrmShowMessage::showEvent(QShowEvent* evento) {
  QDialog::showEvent(evento);
  // registrado_ is never reset, so showing the same dialog object again does not log its text a
  // second time.
  if (!registrado_) {
    registrado_ = true;
    GravaLog(QStringLiteral("Dialog: ") + memo_->toPlainText());
  }
}

bool TfrmShowMessage::eventFilter(QObject* objeto, QEvent* evento) {
  // A key that a child leaves unused travels on to the dialog: one beep per key.
  if (evento->type() == QEvent::KeyPress) {
    // A key first seen by a child beeps and sets bipouNaFilha_; if the child ignores it and it
    // reaches the dialog, no second beep sounds. A key sent straight to the dialog beeps.
    if (objeto != this || !bipouNaFilha_) {
      if (bipe_) bipe_();
    }
    // The flag is cleared when the dialog handles the key, and on any key release, so the next
    // press is judged afresh.
    bipouNaFilha_ = objeto != this;
  } else if (evento->type() == QEvent::KeyRelease) {
    bipouNaFilha_ = false;
  }
  // Buttons are left out of the drag surfaces so their clicks still work; pressing on the memo
  // drags instead of selecting text.
  const bool superficie = objeto == this || objeto == image_ || objeto == memo_->viewport();
  if (superficie && TrataArrasto(evento)) return true;
  return QDialog::eventFilter(objeto, evento);
}

bool TfrmShowMessage::TrataArrasto(QEvent* evento) {
  switch (evento->type()) {
    case QEvent::MouseButtonPress: {
      const auto* mouse = static_cast<QMouseEvent*>(evento);
      if (mouse->button() != Qt::LeftButton) return false;
      // When the window system accepts startSystemMove, it moves the window itself and the later
      // move events are not needed.
      if (windowHandle() != nullptr && windowHandle()->startSystemMove()) return true;
      arrastando_ = true;
      // Example: a press at global (500,300) with the frame at (400,200) keeps offset (100,100);
      // moving to (520,310) then moves the frame to (420,210).
      origemArrasto_ = mouse->globalPosition().toPoint() - frameGeometry().topLeft();
      return true;
    }
    case QEvent::MouseMove:
      if (!arrastando_) return false;
      move(static_cast<QMouseEvent*>(evento)->globalPosition().toPoint() - origemArrasto_);
      return true;
    case QEvent::MouseButtonRelease:
      if (!arrastando_) return false;
      arrastando_ = false;
      return true;
    default:
      return false;
  }
}

}  // namespace trelmo::gui
