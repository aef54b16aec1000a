/*
 * Reads the system time and splits it into local calendar fields.
 */
#include "shell/relogio.h"

#include <ctime>

namespace trelmo {

Momento AgoraLocal() {
  const std::time_t agora = std::time(nullptr);
  std::tm local{};
  localtime_r(&agora, &local);
  // tm_year counts from 1900 and tm_mon from 0.
  return Momento{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                 local.tm_hour, local.tm_min, local.tm_sec};
}

}  // namespace trelmo
