/*
 * Turns the build-time version constants into decimal texts and formats them as the caption's
 * version phrase.
 */
#include "shell/versao.h"

#include "shell/versao_programa.h"

namespace trelmo {

TVerInfo VersaoDoPrograma() {
  return TVerInfo{std::to_string(kVersaoMaior), std::to_string(kVersaoMenor),
                  std::to_string(kVersaoRelease), std::to_string(kVersaoBuild)};
}

// Joins the four parts with fixed words, for example major 5 and minor 9 give "5.9".
std::string PegaVersao(const TVerInfo& versao) {
  return "Vers\xE3o " + versao.maior + "." + versao.menor + " Release " + versao.release +
         " Build " + versao.build;
}

std::string PegaVersao() { return PegaVersao(VersaoDoPrograma()); }

}  // namespace trelmo
