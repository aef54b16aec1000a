#pragma once
// What the four format dialogs hold, without the widgets: the choices of each
// dialog, how a FORMATO text becomes those choices and back, the rules of the
// order boxes and check boxes, and the checks made before saving.
//
// Reading a FORMATO is lenient: a text written by hand, by an earlier version
// or left over from another field type (missing pieces, unknown letters,
// several characters where one is expected) gives the choices it can, the
// rest empty or unchecked, so the user can open the dialog and repair it.
//
// The part names ("Dia", "Mês", "Ano", "Hora", "Minuto", "Segundo") are the
// items of the order boxes, in Windows-1252; an empty text is "no choice".

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace trelmo {

// ---- Text fields: one flag ------------------------------------------------

struct EstadoFormatoTexto {
  bool retirarEspeciais = false;
  bool operator==(const EstadoFormatoTexto&) const = default;
};

// Checked when the text, trimmed, is "S".
EstadoFormatoTexto DecodificaFormatoTexto(std::string_view formato);
// "S" when checked; otherwise the empty text (the column becomes null).
std::string CodificaFormatoTexto(const EstadoFormatoTexto& estado);

// ---- Dates: order|separated|separator|year digits|remove specials ---------

struct EstadoFormatoData {
  std::string ordem1;  // "Dia", "Mês", "Ano" or empty
  std::string ordem2;  // one of the two parts ordem1 leaves, or empty
  std::string ordem3;  // the part chosen in neither box; shown, not chosen
  bool possuiSeparador = false;
  std::string separador;  // one character (upper case) or empty
  std::string qtdAno;     // "2", "4" or empty
  bool retirarEspeciais = false;
  bool operator==(const EstadoFormatoData&) const = default;
};

// The items of the first order box, in their order.
const std::vector<std::string>& PartesData();
// The items of the second order box for a first choice: the two other parts
// in the order of PartesData; none without a first choice.
std::vector<std::string> ItensOrdem2Data(std::string_view ordem1);

// A choice in the first box. Choosing the item already chosen changes
// nothing; another item (or an unknown text, which counts as no choice)
// empties the second box and the third part.
void EscolheOrdem1(EstadoFormatoData& estado, std::string_view parte);
// A choice in the second box: an item the box does not offer counts as no
// choice; the third part shows the part chosen in neither box.
void EscolheOrdem2(EstadoFormatoData& estado, std::string_view parte);
// The separator check box: checked drops the year digits, unchecked empties
// the separator.
void MarcaSeparador(EstadoFormatoData& estado, bool marcado);

EstadoFormatoData DecodificaFormatoData(std::string_view formato);
std::string CodificaFormatoData(const EstadoFormatoData& estado);

// ---- Times: seconds|order|separated|separator|remove specials -------------

struct EstadoFormatoHora {
  bool possuiSegundos = false;
  std::string ordem1;  // "Hora", "Minuto", with seconds "Segundo", or empty
  std::string ordem2;
  std::string ordem3;  // empty without seconds
  bool possuiSeparador = false;
  std::string separador;
  bool retirarEspeciais = false;
  bool operator==(const EstadoFormatoHora&) const = default;
};

// The items of the first order box: "Hora", "Minuto" and, with seconds, "Segundo".
std::vector<std::string> PartesHora(bool possuiSegundos);
std::vector<std::string> ItensOrdem2Hora(bool possuiSegundos, std::string_view ordem1);

// As for dates; without seconds the one part left is chosen at once in the
// second box (which then has nothing to choose) and there is no third part.
void EscolheOrdem1(EstadoFormatoHora& estado, std::string_view parte);
void EscolheOrdem2(EstadoFormatoHora& estado, std::string_view parte);
// The seconds check box: the order is chosen again from the new items,
// keeping the first and second choices where they are still offered.
void MarcaSegundos(EstadoFormatoHora& estado, bool marcado);
// Unchecked empties the separator.
void MarcaSeparador(EstadoFormatoHora& estado, bool marcado);

EstadoFormatoHora DecodificaFormatoHora(std::string_view formato);
std::string CodificaFormatoHora(const EstadoFormatoHora& estado);

// ---- Amounts: separated|separator|implied decimals|remove specials --------

struct EstadoFormatoDecimal {
  bool possuiSeparador = false;
  std::string separador;
  std::string qtdDecimais;  // one digit or empty
  bool retirarEspeciais = false;
  bool operator==(const EstadoFormatoDecimal&) const = default;
};

// Checked empties the decimals, unchecked the separator.
void MarcaSeparador(EstadoFormatoDecimal& estado, bool marcado);

EstadoFormatoDecimal DecodificaFormatoDecimal(std::string_view formato);
std::string CodificaFormatoDecimal(const EstadoFormatoDecimal& estado);

// ---- Single characters ----------------------------------------------------

// A character the separator field takes: neither a blank or control byte,
// nor a digit, nor "|" (which cuts the format's own pieces), nor the double
// quote (which would make the rest of the format one quoted piece).
bool SeparadorAceito(char caractere);
// A character the decimals field takes: '0' to '9'.
bool QtdDecimaisAceita(char caractere);

// ---- Checks before saving -------------------------------------------------

// The control a failed check names; the dialog puts the focus on it.
enum class CampoFormato { Ordem1, Ordem2, Separador, QtdAno, QtdDecimais };

struct FalhaFormatoEditado {
  CampoFormato campo;
  std::string mensagem;  // Windows-1252
  bool operator==(const FalhaFormatoEditado&) const = default;
};

inline constexpr std::string_view kMsgSelecioneItem = "Selecione um \xEDtem v\xE1lido.";
inline constexpr std::string_view kMsgDigiteSeparador = "Digite um separador v\xE1lido.";
inline constexpr std::string_view kMsgSelecioneQuantidade = "Selecione uma quantidade v\xE1lida.";
inline constexpr std::string_view kMsgDigiteQuantidade = "Digite uma quantidade v\xE1lida.";

// The first check that fails, in the dialog's order; nothing when the
// choices can be saved.
std::optional<FalhaFormatoEditado> VerificaFormatoData(const EstadoFormatoData& estado);
std::optional<FalhaFormatoEditado> VerificaFormatoHora(const EstadoFormatoHora& estado);
std::optional<FalhaFormatoEditado> VerificaFormatoDecimal(const EstadoFormatoDecimal& estado);

}  // namespace trelmo
