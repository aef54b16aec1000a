#pragma once
// Consecutive records of a file repeat most of their values: every row that
// takes its fixed value, and fields such as the series, the ramo or the
// state of origin. A run remembers, for each row, the last value it
// validated cleanly and what the validation wrote, and a record whose row
// receives that same value, under the same key values the row's validation
// reads (LeiturasDaValidacao), takes the remembered result instead of
// validating the value again. Results that wrote a problem line or gave a
// notice are not remembered, so every problem and every notice is still
// reported once per occurrence.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/regra_campo.h"
#include "engine/registro_convertido.h"
#include "engine/validacao.h"
#include "text/datas.h"

namespace trelmo {

class MemoriaValidacao {
 public:
  explicit MemoriaValidacao(const std::vector<RegraCampo>& regras);

  // When row `linha` remembers a result for `recebido` under the record's
  // current key values: writes it into the field's slot (and the emission
  // date when the row sets it) and answers true.
  bool Reaproveita(std::size_t linha, std::string_view recebido, const CampoRegistro& campo,
                   RegistroConvertido& registro) const;

  // Remembers what validating `recebido` wrote into the record;
  // `emissaoAntes` is the emission date the validation started with.
  void Lembra(std::size_t linha, std::string_view recebido, const std::optional<Data>& emissaoAntes,
              const CampoRegistro& campo, const RegistroConvertido& registro);
  // Forgets the row's result.
  void Esquece(std::size_t linha) { lembrados_[linha].valido = false; }

 private:
  struct Lembrado {
    LeiturasValidacao leituras;
    bool valido = false;
    std::string recebido;
    // The key values it was validated under, those the row reads.
    std::string ramo;
    bool cpfConhecido = false;
    std::optional<Data> emissao;
    // What it wrote.
    std::string resultado;
    std::optional<Data> emissaoDefinida;
  };

  std::vector<Lembrado> lembrados_;
};

}  // namespace trelmo
