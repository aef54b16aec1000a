#include "gui/shell/Aplicativo.h"

#include <QApplication>
#include <QTimer>

#include "gui/shell/FrmConversor.h"
#include "gui/shell/Mensagens.h"

namespace trelmo::gui {

int ExecutaTrelmo(QApplication& aplicativo, const std::filesystem::path& arquivoBloqueio) {
  const InstanciaUnica instancia(arquivoBloqueio);
  DefineTituloAplicativo(QStringLiteral("Trelmo"));
  if (!instancia.Adquirida()) {
    MostraMensagem(QStringLiteral("O aplicativo j\u00E1 est\u00E1 sendo executado."), kMsgErro);
    return 1;
  }
  TFrmConversor janela;
  janela.FormCreate();
  janela.showMaximized();
  // The remembered settings are replayed once the window is on screen: a
  // remembered file then loads with its progress inside the window, and any
  // message appears over it.
  QTimer::singleShot(0, &janela, &TFrmConversor::CarregaConfiguracoes);
  return aplicativo.exec();
}

}  // namespace trelmo::gui
