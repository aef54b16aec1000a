#pragma once
// A message presenter for tests: records every message and answers from a
// script, so no test ever blocks on a modal dialog.

#include <QList>
#include <QString>
#include <functional>

#include "gui/shell/Mensagens.h"

namespace trelmo::gui {

struct MensagemGravada {
  QString texto;
  int tipo;
  int conjunto;
};

class ApresentadorGravador : public ApresentadorMensagens {
 public:
  ApresentadorGravador() : anterior_(DefineApresentador(this)) {}
  ~ApresentadorGravador() override { DefineApresentador(anterior_); }
  ApresentadorGravador(const ApresentadorGravador&) = delete;
  ApresentadorGravador& operator=(const ApresentadorGravador&) = delete;

  // Called as each message is presented, before it is answered.
  void AoApresentar(std::function<void()> acao) { aoApresentar_ = std::move(acao); }

  // Answers given to the next questions, in order; OK / Sim when the script runs out.
  void Responde(QList<int> respostas) { respostas_ = std::move(respostas); }

  int Apresenta(const QString& texto, int tipo, int conjunto) override {
    mensagens.append({texto, tipo, conjunto});
    if (aoApresentar_) aoApresentar_();
    if (!respostas_.isEmpty()) return respostas_.takeFirst();
    return conjunto == kBotoesSimNao || conjunto == kBotoesSimNaoCancelar ? kRespostaSim : kRespostaOk;
  }

  QList<MensagemGravada> mensagens;

 private:
  ApresentadorMensagens* anterior_;
  QList<int> respostas_;
  std::function<void()> aoApresentar_;
};

}  // namespace trelmo::gui
