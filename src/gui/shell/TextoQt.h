#pragma once
// The one crossing between the core's Windows-1252 text and Qt's QString.

#include <QString>
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>

namespace trelmo::gui {

QString ParaQString(std::string_view cp1252);
// Characters that Windows-1252 lacks become "?".
std::string DeQString(const QString& texto);

// Whether every character of `texto` exists in Windows-1252.
bool CabeEmCp1252(const QString& texto);

// A path as the file system takes it (UTF-8 bytes on Linux), and back. Paths
// are not Windows-1252 texts: never pass them through DeQString.
std::filesystem::path CaminhoDe(const QString& caminho);
QString TextoDoCaminho(const std::filesystem::path& caminho);

// The text of a failure: the core's own texts are Windows-1252, the system's
// reasons (file errors) come in UTF-8.
QString TextoDaFalha(const std::exception& falha);

}  // namespace trelmo::gui
