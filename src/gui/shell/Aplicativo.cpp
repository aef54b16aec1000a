#include "gui/shell/Aplicativo.h"

#include <QApplication>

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
  return aplicativo.exec();
}

}  // namespace trelmo::gui
