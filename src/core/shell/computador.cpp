/*
 * Builds the computer suffix for file names: the host name cut to 15 characters, prefixed with an
 * underscore only when getifaddrs lists a non-loopback interface that is up and running.
 */
#include "shell/computador.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <unistd.h>

#include <array>

namespace trelmo {

namespace {
constexpr std::size_t kTamanhoMaximoNome = 15;
}

std::string NomeComputador() {
  std::array<char, 256> nome{};
  // Passing one byte less than the array keeps its zero-filled last byte as a terminator even when
  // the name fills the buffer.
  if (gethostname(nome.data(), nome.size() - 1) != 0) return {};
  std::string texto(nome.data());
  if (texto.size() > kTamanhoMaximoNome) texto.resize(kTamanhoMaximoNome);
  return texto;
}

bool RedePresente() {
  ifaddrs* interfaces = nullptr;
  if (getifaddrs(&interfaces) != 0) return false;
  bool presente = false;
  for (const ifaddrs* i = interfaces; i != nullptr && !presente; i = i->ifa_next) {
    const unsigned flags = i->ifa_flags;
    presente = (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
  }
  freeifaddrs(interfaces);
  return presente;
}

std::string SufixoComputador() {
  return RedePresente() ? "_" + NomeComputador() : std::string{};
}

}  // namespace trelmo
