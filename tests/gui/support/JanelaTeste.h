#pragma once
// The main window as a test drives it: made in a throw-away program folder,
// its controls found by object name, a load awaited until it has ended.

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QSignalSpy>
#include <QtTest>
#include <memory>

#include "gui/shell/FrmConversor.h"
#include "PastaPrograma.h"

namespace trelmo::gui {

// Writes `bytes` to `caminho` (folders made as needed) and returns the path.
inline QString EscreveArquivo(const QString& caminho, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(caminho).absolutePath());
  QFile arquivo(caminho);
  if (!arquivo.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(caminho));
  arquivo.write(bytes);
  return caminho;
}

inline QString Fixture(const char* relativo) {
  return QString::fromLocal8Bit(qgetenv("TRELMO_FIXTURES")) + QLatin1Char('/') + QLatin1String(relativo);
}

template <typename T = QWidget>
T* Controle(const QWidget& janela, const char* nome) {
  T* controle = janela.findChild<T*>(QLatin1String(nome));
  if (controle == nullptr) qFatal("control %s missing", nome);
  return controle;
}

// Waits until no load is running (true when it ended within 20 s).
inline bool EsperaCarga(const TFrmConversor& janela) {
  return QTest::qWaitFor([&] { return !janela.Carregando(); }, 20000);
}

// The texts of a combo's items.
inline QStringList Itens(const QComboBox* lista) {
  QStringList itens;
  for (int i = 0; i < lista->count(); ++i) itens << lista->itemText(i);
  return itens;
}

}  // namespace trelmo::gui

namespace trelmo::gui {

// The user picks the kind at `indice` in the kind list.
inline void EscolheTipo(const QWidget& janela, int indice) {
  auto* tipos = Controle<QComboBox>(janela, "CmbTipoArquivo");
  tipos->setCurrentIndex(indice);
  emit tipos->activated(indice);
}

}  // namespace trelmo::gui
