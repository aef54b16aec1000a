/*
 * Classifies one extracted record for the standard layout: with error text it is listed or
 * ignored, depending on whether its document number is an integer; without error text it fills the
 * shared line and yields its text and cargo value.
 */
#include "engine/desfecho_layout.h"

#include "text/numeros.h"

namespace trelmo {

TipoDesfecho TipoDoRejeitado(const RegistroConvertido& registro) {
  const std::string& numero = registro.NumeroAtual();
  return !numero.empty() && IsInteger(numero) ? TipoDesfecho::ComErro : TipoDesfecho::Ignorado;
}

DesfechoLayout DesfechoDoRegistro(const std::string& textoErro, const RegistroConvertido& registro,
                                  LinhaLayoutPadrao& linha) {
  DesfechoLayout desfecho;
  if (!textoErro.empty()) {
    desfecho.tipo = TipoDoRejeitado(registro);
    if (desfecho.tipo == TipoDesfecho::ComErro) desfecho.textoErro = textoErro;
    return desfecho;
  }
  desfecho.tipo = TipoDesfecho::Valido;
  // AdicionaDados must run before Texto, so the view taken next holds this record's line.
  desfecho.carga = linha.AdicionaDados(registro);
  desfecho.linha = linha.Texto();
  return desfecho;
}

}  // namespace trelmo
