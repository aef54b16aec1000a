#pragma once
// The computer's identity as it appears in log and output file names.

#include <string>

namespace trelmo {

// The computer's network name, at most 15 characters.
std::string NomeComputador();

// True when the machine has a network: an interface other than the loopback
// that is up and running.
bool RedePresente();

// "_" + NomeComputador() when a network is present, otherwise empty.
std::string SufixoComputador();

}  // namespace trelmo
