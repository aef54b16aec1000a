#pragma once
// What one extracted record gives the standard layout: a line, or an item of
// the error list, or nothing (a record with problems and no usable document
// number is only counted as ignored).

#include <string>
#include <string_view>

#include "engine/registro_convertido.h"
#include "output/layout_padrao.h"

namespace trelmo {

enum class TipoDesfecho { Valido, ComErro, Ignorado };

struct DesfechoLayout {
  TipoDesfecho tipo = TipoDesfecho::Ignorado;
  std::string_view linha;      // Valido: the line, without its line break
  double carga = 0.0;          // Valido: the number of mvtmp_valor_merc
  std::string_view textoErro;  // ComErro: the record's error text
};

// A record with problems is listed when its document number is an integer,
// else only counted as ignored.
TipoDesfecho TipoDoRejeitado(const RegistroConvertido& registro);

// Classifies the record by its error text and, for a valid one, fills the
// line. The views point into `textoErro` and `linha`. Throws as
// LinhaLayoutPadrao::AdicionaDados.
DesfechoLayout DesfechoDoRegistro(const std::string& textoErro, const RegistroConvertido& registro,
                                  LinhaLayoutPadrao& linha);

}  // namespace trelmo
