#pragma once
// The accepted values of the flag, state, country and code text fields, and
// the per-field rules that check a text value against them.

#include <string>
#include <string_view>

#include "engine/campos_registro.h"
#include "engine/contexto_validacao.h"

namespace trelmo {

// Accepted lists, vertical bars included.
inline constexpr std::string_view kListaUF =
    "|AC|AL|AM|AP|BA|CE|DF|ES|GO|MA|MG|MS|MT|PA|PB|PE|PI|PR|RJ|RN|RO|RR|RS|SC|SE|SP|TO|";
inline constexpr std::string_view kListaUFComEX =
    "|AC|AL|AM|AP|BA|CE|DF|ES|GO|MA|MG|MS|MT|PA|PB|PE|PI|PR|RJ|RN|RO|RR|RS|SC|SE|SP|TO|EX|";
inline constexpr std::string_view kListaPaises = "|AR|BO|CH|CO|EQ|GF|GU|PU|PY|SU|UG|VZ|";
inline constexpr std::string_view kListaSN = "|S|N|";
inline constexpr std::string_view kListaS = "|S|";
inline constexpr std::string_view kListaN = "|N|";
inline constexpr std::string_view kListaMovimento = "|1|2|3|4|";
inline constexpr std::string_view kListaTransporte = "|1|2|3|4|5|";
inline constexpr std::string_view kListaViagem = "|1|2|";

// Upper case of the letters a to z only; accented letters stay as they are.
std::string MaiusculasAscii(std::string_view texto);
void PoeEmMaiusculasAscii(std::string& texto);

// The list text contains the upper-cased value: "S" passes "|S|N|", and so
// does "S|N", and so does an empty value (a value a format reduced to
// nothing; empty received values never reach the lists).
bool PertenceALista(std::string_view lista, std::string_view valor);

// What a text rule found wrong; each one has its own message.
enum class ProblemaTexto {
  Nenhum,
  ForaDaFaixa,             // " - Valor fora da faixa aceita."
  ForaDaFaixaRamo52,       // "... para o ramo '52-RCT/AC'."
  ForaDaFaixaRamo32,       // "... para o ramo '32-RCTRC/VI'."
  ForaDaFaixaExcetoRamo21  // "... para os ramos diferentes de '21-TN'."
};

// Checks `valor` of the text field `campo` against its accepted list, which
// may depend on the output and the document's ramo; mvtmp_pc_origem of a
// ramo 32 document in the standard layout becomes "VI" unchecked. Fields
// without a rule give Nenhum.
// The rule of `campo` depends on the document's ramo.
bool RegraTextoLeRamo(const CampoRegistro& campo);

ProblemaTexto AplicaRegrasTexto(const CampoRegistro& campo, std::string& valor, TipoSaida saida,
                                std::string_view ramoAtual);

}  // namespace trelmo
