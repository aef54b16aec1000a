#pragma once
// How a long read reports how far it has come and learns that it must stop.
// Both hooks are optional; they are called from the thread that reads.

#include <cstdint>
#include <functional>
#include <stdexcept>

namespace trelmo {

struct Acompanhamento {
  // Work done and the whole work, in the reader's own unit (bytes, rows).
  std::function<void(std::uint64_t feito, std::uint64_t total)> progresso;
  // True when the read must stop; the reader then throws LeituraInterrompida.
  std::function<bool()> interrompido;

  void Informa(std::uint64_t feito, std::uint64_t total) const {
    if (progresso) progresso(feito, total);
  }
  // Throws LeituraInterrompida when the caller asked to stop.
  void VerificaInterrupcao() const;
};

// A read stopped at the caller's request; not a failure of the file.
class LeituraInterrompida : public std::runtime_error {
 public:
  LeituraInterrompida() : std::runtime_error("Leitura interrompida.") {}
};

inline void Acompanhamento::VerificaInterrupcao() const {
  if (interrompido && interrompido()) throw LeituraInterrompida();
}

}  // namespace trelmo
