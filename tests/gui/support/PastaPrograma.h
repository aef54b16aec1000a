#pragma once
// A throw-away program folder: TRELMO_PASTA points at <temp>/programa, so the
// general log lands in <temp>/Log and nothing touches the real install; the
// remembered settings go to <temp>/config, never to the user's own.

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include "shell/pastas.h"

namespace trelmo::gui {

class PastaPrograma {
 public:
  PastaPrograma() {
    QDir(raiz_.path()).mkpath(QStringLiteral("programa"));
    qputenv(kVariavelPasta, programa().toUtf8());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, raiz_.filePath(QStringLiteral("config")));
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, raiz_.filePath(QStringLiteral("config")));
  }
  ~PastaPrograma() { qunsetenv(kVariavelPasta); }
  PastaPrograma(const PastaPrograma&) = delete;
  PastaPrograma& operator=(const PastaPrograma&) = delete;

  QString raiz() const { return raiz_.path(); }
  QString programa() const { return raiz_.filePath(QStringLiteral("programa")); }
  QString pastaLog() const { return raiz_.filePath(QStringLiteral("Log")); }

  // The lines of the only general-log file written so far.
  QStringList LinhasDoLog() const {
    const auto arquivos = QDir(pastaLog()).entryList(QDir::Files);
    if (arquivos.size() != 1) return {QStringLiteral("<%1 log files>").arg(arquivos.size())};
    QFile arquivo(QDir(pastaLog()).filePath(arquivos.first()));
    if (!arquivo.open(QIODevice::ReadOnly)) return {};
    QStringList linhas = QString::fromLatin1(arquivo.readAll()).split(QStringLiteral("\r\n"));
    if (!linhas.isEmpty() && linhas.last().isEmpty()) linhas.removeLast();
    return linhas;
  }

 private:
  QTemporaryDir raiz_;
};

}  // namespace trelmo::gui
