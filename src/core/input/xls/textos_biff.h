#pragma once
// Texts inside BIFF records, turned into the core's Windows-1252 text.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace trelmo::xls {

// UTF-16 little-endian characters: a character outside Windows-1252 becomes
// one "?" (a surrogate pair is one character).
void AcrescentaUtf16(std::span<const std::uint8_t> bytes, std::string& destino);
// 8-bit characters that stand for the code points 0 to 255 (compressed
// characters of the shared string table).
void AcrescentaLatin1(std::span<const std::uint8_t> bytes, std::string& destino);

// Every LF turned into CR LF, as cell texts are kept.
std::string ComCrLf(std::string texto);

enum class FormaTexto {
  Bytes,          // 8-bit characters in the system code page follow the count
  ComOpcoes,      // BIFF8: an option byte (bit 0: 16-bit characters) follows the count
};

// A text whose count is a field of `bytesComprimento` (1 or 2) bytes at
// `posicao`, in the given form. Characters past the end of the data are not
// read. Nothing when the count itself is missing.
std::optional<std::string> LeTextoBiff(std::span<const std::uint8_t> dados, std::size_t posicao,
                                       int bytesComprimento, FormaTexto forma);

}  // namespace trelmo::xls
