#pragma once
// Little-endian integers of the binary containers (compound file, BIFF
// records, ZIP). The caller has checked that the bytes are there.

#include <cstdint>

namespace trelmo {

inline std::uint16_t LeU16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

inline std::uint32_t LeU32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

inline std::uint64_t LeU64(const std::uint8_t* p) {
  return static_cast<std::uint64_t>(LeU32(p)) | (static_cast<std::uint64_t>(LeU32(p + 4)) << 32);
}

}  // namespace trelmo
