#pragma once
// The local wall clock, replaceable so that tests can fix "now".

#include <functional>

namespace trelmo {

struct Momento {
  int ano = 0;
  int mes = 0;
  int dia = 0;
  int hora = 0;
  int minuto = 0;
  int segundo = 0;
};

using Relogio = std::function<Momento()>;

// The machine's local time.
Momento AgoraLocal();

}  // namespace trelmo
