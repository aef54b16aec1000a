#pragma once
// Windows-1252 is the one text form inside the core: one character is one byte.
// These are the only conversions between it and Unicode (UTF-8 outside the
// core, QString at the GUI boundary goes through UTF-8 as well).

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace trelmo {

// Unicode code point of one Windows-1252 byte. The five bytes that Windows-1252
// leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 control of the
// same value, as Windows itself does, so every byte survives a round trip.
char32_t UnicodeDeCp1252(unsigned char byte);

// Windows-1252 byte of a code point, or nothing when the code page lacks it.
std::optional<unsigned char> Cp1252DeUnicode(char32_t codigo);

// Windows-1252 text as UTF-8.
std::string Utf8DeCp1252(std::string_view texto);

// UTF-8 text as Windows-1252: a character the code page lacks becomes "?", and
// so does every byte of a malformed UTF-8 sequence.
std::string Cp1252DeUtf8(std::string_view texto);

// A path as it reads inside a Windows-1252 message. File names are bytes,
// UTF-8 on Linux: a valid UTF-8 name is converted (a character the code page
// lacks becomes "?"), any other is taken byte for byte.
std::string Cp1252DoCaminho(const std::filesystem::path& caminho);

}  // namespace trelmo
