#pragma once
// Field validation: every raw value of a record goes through the validator of
// its field's type, which cleans it, translates it by the field's condition,
// reformats it by the field's format, checks it, converts it to the form the
// chosen output expects and writes it into the field's slot of the converted
// record. Every problem becomes one line of the record's error text:
//   "Linha 7:" CR "Documento 123 - Urbano - Valor fora da faixa aceita. (X) / (x)."
// Problems of the data are never failures; a malformed condition or a text
// type without its size is, and ends the run.

#include <string>
#include <string_view>

#include "engine/contexto_validacao.h"
#include "engine/regra_campo.h"
#include "engine/registro_convertido.h"

namespace trelmo {

// Message texts of the problem lines; the leading blank and dash belong to them.
inline constexpr std::string_view kMensagemCampoVazio = " - Campo vazio.";
inline constexpr std::string_view kMensagemTipoIncorreto = " - Tipo de dado incorreto.";
inline constexpr std::string_view kMensagemForaDaFaixa = " - Valor fora da faixa aceita.";
inline constexpr std::string_view kMensagemForaDaFaixaRamo52 =
    " - Valor fora da faixa aceita para o ramo '52-RCT/AC'.";
inline constexpr std::string_view kMensagemForaDaFaixaRamo32 =
    " - Valor fora da faixa aceita para o ramo '32-RCTRC/VI'.";
inline constexpr std::string_view kMensagemForaDaFaixaExcetoRamo21 =
    " - Valor fora da faixa aceita para os ramos diferentes de '21-TN'.";
inline constexpr std::string_view kMensagemObrigatorioRamo32 =
    " - Esse campo \xE9 obrigat\xF3rio para o ramo '32-RCTRC/VI'.";
inline constexpr std::string_view kMensagemEmbarqueAntesDaEmissao =
    " - A data de embarque \xE9 inferior \xE9 data de emiss\xE3o.";

// Appends one problem line: an empty error text first becomes "Linha " +
// the record number + ":"; then CR and the line.
void AdicionaErro(std::string& textoErro, int numeroRegistro, std::string_view linhaProblema);

// The digits "0" to "9" of the text, in order.
std::string SomenteNumeros(std::string_view texto);

// Each validator takes the raw value as the record gave it, the record's
// error text (appended to), the record number, the field's rule, the run's
// context and the converted record, whose slot of the field it writes and
// whose key values it reads.
void ValidaTexto(std::string_view recebido, std::string& textoErro, int numeroRegistro, const RegraCampo& regra,
                 const ContextoValidacao& contexto, RegistroConvertido& registro);
void ValidaInteiro(std::string_view recebido, std::string& textoErro, int numeroRegistro, const RegraCampo& regra,
                   const ContextoValidacao& contexto, RegistroConvertido& registro);
void ValidaData(std::string_view recebido, std::string& textoErro, int numeroRegistro, const RegraCampo& regra,
                const ContextoValidacao& contexto, RegistroConvertido& registro);
void ValidaHora(std::string_view recebido, std::string& textoErro, int numeroRegistro, const RegraCampo& regra,
                const ContextoValidacao& contexto, RegistroConvertido& registro);
void ValidaDecimal(std::string_view recebido, std::string& textoErro, int numeroRegistro, const RegraCampo& regra,
                   const ContextoValidacao& contexto, RegistroConvertido& registro);

// The validator of the row's type, upper-cased: contains "TEXTO", is
// "INTEIRO", "DATA" or "HORA", contains "DECIMAL". A type that matches none
// is not validated and leaves its slot empty; the result tells whether a
// validator ran.
bool ValidaCampo(std::string_view recebido, std::string& textoErro, int numeroRegistro, const RegraCampo& regra,
                 const ContextoValidacao& contexto, RegistroConvertido& registro);

// What a row's validation reads of the record besides the value (the run's
// context is fixed for a run) and what it writes besides the field's slot.
struct LeiturasValidacao {
  bool ramo = false;          // RamoAtual
  bool cpfMotorista = false;  // whether CpfMotoristaAtual is empty
  bool dataEmissao = false;   // DataEmissaoAtual
  bool defineDataEmissao = false;  // writes DataEmissaoAtual
};

LeiturasValidacao LeiturasDaValidacao(const RegraCampo& regra);

}  // namespace trelmo
