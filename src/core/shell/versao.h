#pragma once
// The program's four-part file version and its text in the window caption.

#include <string>

namespace trelmo {

// Major, minor, release and build numbers as decimal texts without leading zeros.
struct TVerInfo {
  std::string maior;
  std::string menor;
  std::string release;
  std::string build;
};

// The version this program was built with.
TVerInfo VersaoDoPrograma();

// "Versão 5.9 Release 0 Build 7" for 5.9.0.7 (Windows-1252 text).
std::string PegaVersao(const TVerInfo& versao);
std::string PegaVersao();

}  // namespace trelmo
