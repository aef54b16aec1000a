#pragma once
// Consecutive records of a file repeat most of their values: every row that
// takes its fixed value, and fields such as the series, the ramo or the
// state of origin. A run remembers, for each row, the last value it
// validated cleanly and what the validation wrote, and a record whose row
// receives that same value, under the same key values the row's validation
// reads (LeiturasDaValidacao), takes the remembered result instead of
// validating the value again. Each row keeps its eight latest results, so
// that values that alternate or come from a short list (ramos, states,
// document types) are found too, and a row whose values keep changing stops
// being remembered for a while. Results that wrote a problem line or gave a
// notice are not remembered, so every problem and every notice is still
// reported once per occurrence.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/registro_convertido.h"
#include "engine/regra_campo.h"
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
                   RegistroConvertido& registro) {
    Linha& resultados = linhas_[linha];
    if (resultados.pausa > 0) {
      --resultados.pausa;
      return false;
    }
    return Procura(resultados, recebido, campo, registro);
  }

  // Remembers what validating `recebido` wrote into the record, when the
  // row is being remembered; `emissaoAntes` is the emission date the
  // validation started with.
  void Lembra(std::size_t linha, std::string_view recebido, const std::optional<Data>& emissaoAntes,
              const CampoRegistro& campo, const RegistroConvertido& registro) {
    Linha& resultados = linhas_[linha];
    if (resultados.pausa == 0) Guarda(resultados, recebido, emissaoAntes, campo, registro);
  }

 private:
  struct Lembrado {
    std::string recebido;
    // The key values it was validated under, those the row reads.
    std::string ramo;
    bool cpfConhecido = false;
    std::optional<Data> emissao;
    // What it wrote.
    std::string resultado;
    std::optional<Data> emissaoDefinida;
  };

  static constexpr int kLembrados = 8;  // a power of two, the bits of a lookup's mask

  struct Linha {
    LeiturasValidacao leituras;
    // The fingerprints of the remembered values (ImpressaoDe), side by side
    // so that a lookup rejects most of them without reading the values.
    std::uint32_t impressoes[kLembrados] = {};
    Lembrado lembrados[kLembrados];
    int ultimo = 0;  // which one is the latest
    int quantos = 0;
    int faltasSeguidas = 0;  // lookups that found nothing, in a row
    int pausa = 0;           // records left without lookups
  };

  // Reaproveita and Lembra for a row that is not resting.
  bool Procura(Linha& linha, std::string_view recebido, const CampoRegistro& campo,
               RegistroConvertido& registro);
  void Guarda(Linha& linha, std::string_view recebido, const std::optional<Data>& emissaoAntes,
              const CampoRegistro& campo, const RegistroConvertido& registro);
  bool Serve(const Linha& linha, const Lembrado& lembrado, std::string_view recebido,
             const RegistroConvertido& registro) const;

  std::vector<Linha> linhas_;
};

}  // namespace trelmo
