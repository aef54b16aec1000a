#pragma once
// Every message of the program goes through MostraMensagem / MostraPergunta,
// which hand it to a replaceable presenter: the real one shows the message
// dialog, tests install one that records the texts and answers from a script.

#include <QString>

namespace trelmo::gui {

// Kinds (the picture shown) used by the program.
inline constexpr int kMsgAviso = 0;
inline constexpr int kMsgErro = 2;
inline constexpr int kMsgPergunta = 11;

// Button sets.
inline constexpr int kBotoesOk = 0;
inline constexpr int kBotoesOkCancelar = 1;
inline constexpr int kBotoesSimNao = 2;
inline constexpr int kBotoesSimNaoCancelar = 3;

// Answers (the platform's modal results).
inline constexpr int kRespostaOk = 1;
inline constexpr int kRespostaCancelar = 2;
inline constexpr int kRespostaSim = 6;
inline constexpr int kRespostaNao = 7;

class ApresentadorMensagens {
 public:
  virtual ~ApresentadorMensagens() = default;
  // Shows `texto` with the picture of `tipo` and the buttons of `conjunto`;
  // returns the answer of the button pressed.
  virtual int Apresenta(const QString& texto, int tipo, int conjunto) = 0;
};

// Installs `apresentador` (not owned) and returns the one it replaces;
// nullptr goes back to the message dialog.
ApresentadorMensagens* DefineApresentador(ApresentadorMensagens* apresentador);

void MostraMensagem(const QString& texto, int tipo);
int MostraPergunta(const QString& texto, int tipo, int conjunto);

// The application title: the caption of every message dialog.
QString TituloAplicativo();
void DefineTituloAplicativo(const QString& titulo);

// "Erro ao ...: " + two CR + the failure's text, with the error picture.
void MostraErro(const QString& acao, const QString& motivo);

}  // namespace trelmo::gui
