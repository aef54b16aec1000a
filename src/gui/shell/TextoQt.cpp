/*
 * Converts text between the core's Windows-1252 bytes and QString by going through UTF-8. Paths
 * are kept apart and use Qt's local file-name encoding instead.
 */
#include "gui/shell/TextoQt.h"

#include <QFile>
#include <QStringDecoder>

#include "text/windows1252.h"

namespace trelmo::gui {

QString ParaQString(std::string_view cp1252) {
  const std::string utf8 = Utf8DeCp1252(cp1252);
  // The size is passed explicitly, so embedded NUL bytes are kept.
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string DeQString(const QString& texto) {
  const QByteArray utf8 = texto.toUtf8();
  return Cp1252DeUtf8(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

bool CabeEmCp1252(const QString& texto) {
  // Each character is checked as a full code point, so a surrogate pair counts as one character.
  for (const char32_t codigo : texto.toUcs4()) {
    if (!Cp1252DeUnicode(codigo)) return false;
  }
  return true;
}

std::filesystem::path CaminhoDe(const QString& caminho) {
  const QByteArray bytes = QFile::encodeName(caminho);
  // QFile::encodeName gives the bytes the file system expects, so the path's bytes are copied
  // unchanged.
  return std::filesystem::path(std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

QString TextoDoCaminho(const std::filesystem::path& caminho) {
  const std::string& bytes = caminho.native();
  return QFile::decodeName(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

// Strict UTF-8 is tried first; any invalid sequence, such as a lone byte above 0x7F, sends the
// whole text through the Windows-1252 conversion instead.
QString TextoDaFalha(const std::exception& falha) {
  const QByteArray texto(falha.what());
  QStringDecoder utf8(QStringDecoder::Utf8);
  QString lido = utf8(texto);
  if (!utf8.hasError()) return lido;
  return ParaQString(std::string_view(texto.constData(), static_cast<std::size_t>(texto.size())));
}

}  // namespace trelmo::gui
