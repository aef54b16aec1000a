// Any bytes given to the data-packet reader end as a table or as a
// runtime_error with a text; never a crash, a hang or another exception.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

#include "parametrization/escritor_pacote.h"
#include "parametrization/leitor_pacote.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
  const std::string_view bytes(reinterpret_cast<const char*>(dados), tamanho);
  try {
    const trelmo::TabelaParametrizacao tabela = trelmo::TabelaDoPacote(trelmo::LePacoteDados(bytes));
    // What was read writes and reads back to the same table.
    const std::string escrito = trelmo::EscrevePacoteDados(tabela);
    if (!(trelmo::TabelaDoPacote(trelmo::LePacoteDados(escrito)) == tabela)) std::abort();
  } catch (const std::runtime_error& erro) {
    if (std::string_view(erro.what()).empty()) std::abort();
  }
  return 0;
}
