/*
 * Tests the model behind the format dialogs for text, date, time and decimal columns.
 * EscolheOrdem1, EscolheOrdem2, MarcaSegundos and MarcaSeparador change a state struct as the
 * dialog's boxes would. The Decodifica functions read a stored pipe-separated format into a state,
 * leniently, and the Codifica functions write it back. The Verifica functions check a state before
 * saving and name the field to blame. Round-trip tests build every state the boxes allow and
 * require encoding followed by decoding to give it back, and AplicaFormato shows that the
 * conversion reads values the way the saved format says.
 */
#include "rules/editor_formato.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "rules/formato.h"

namespace trelmo {

// Readable failures: the states printed field by field.
void PrintTo(const EstadoFormatoData& e, std::ostream* os) {
  *os << "{" << e.ordem1 << "," << e.ordem2 << "," << e.ordem3 << " sep=" << e.possuiSeparador << "'"
      << e.separador << "' ano='" << e.qtdAno << "' ret=" << e.retirarEspeciais << "}";
}
void PrintTo(const EstadoFormatoHora& e, std::ostream* os) {
  *os << "{seg=" << e.possuiSegundos << " " << e.ordem1 << "," << e.ordem2 << "," << e.ordem3
      << " sep=" << e.possuiSeparador << "'" << e.separador << "' ret=" << e.retirarEspeciais << "}";
}
void PrintTo(const EstadoFormatoDecimal& e, std::ostream* os) {
  *os << "{sep=" << e.possuiSeparador << "'" << e.separador << "' casas='" << e.qtdDecimais
      << "' ret=" << e.retirarEspeciais << "}";
}
// CampoFormato is printed as its underlying number.
void PrintTo(const FalhaFormatoEditado& f, std::ostream* os) {
  *os << "{campo=" << static_cast<int>(f.campo) << " '" << f.mensagem << "'}";
}

namespace {

// The label of the middle date part, written as "M" in a stored format.
const std::string kMes = "M\xEAs";

// ---- Order boxes ------------------------------------------------------------

TEST(OrdemData, TheSecondBoxOffersTheTwoOtherPartsInTheirOrder) {
  // The second box offers the two parts other than the first, in PartesData order. An empty or
  // unknown first part offers nothing.
  const std::vector<std::pair<std::string, std::vector<std::string>>> casos = {
      {"Dia", {kMes, "Ano"}}, {kMes, {"Dia", "Ano"}}, {"Ano", {"Dia", kMes}}, {"", {}}, {"Hora", {}},
  };
  for (const auto& [primeira, itens] : casos) {
    SCOPED_TRACE(primeira);
    EXPECT_EQ(ItensOrdem2Data(primeira), itens);
  }
  EXPECT_EQ(PartesData(), (std::vector<std::string>{"Dia", kMes, "Ano"}));
}

TEST(OrdemData, ChangingTheFirstChoiceEmptiesTheOthersAndTheThirdFollowsTheSecond) {
  // Starting from a default state, choosing two parts fills the third with the one left.
  EstadoFormatoData e;
  EscolheOrdem1(e, "Dia");
  EscolheOrdem2(e, kMes);
  EXPECT_EQ(e.ordem3, "Ano");
  // The same first item again changes nothing.
  EscolheOrdem1(e, "Dia");
  EXPECT_EQ(e.ordem2, kMes);
  EXPECT_EQ(e.ordem3, "Ano");
  // A different first part clears the second and third. Then choosing kMes after "Ano" leaves
  // "Dia" as the third, and the format starts with each part's first letter: "AMD".
  EscolheOrdem1(e, "Ano");
  EXPECT_EQ(e.ordem2, "");
  EXPECT_EQ(e.ordem3, "");
  EscolheOrdem2(e, kMes);
  EXPECT_EQ(e.ordem3, "Dia");
  EXPECT_EQ(CodificaFormatoData(e).substr(0, 3), "AMD");
  // An item the second box does not offer is no choice.
  EscolheOrdem2(e, "Ano");
  EXPECT_EQ(e.ordem2, "");
  EXPECT_EQ(e.ordem3, "");
  // An unknown first text is no choice, and leaves nothing to choose after it.
  EscolheOrdem1(e, "Semana");
  EXPECT_EQ(e.ordem1, "");
  EscolheOrdem2(e, "Dia");
  EXPECT_EQ(e.ordem2, "");
}

TEST(OrdemHora, TheItemsDependOnTheSeconds) {
  EXPECT_EQ(PartesHora(false), (std::vector<std::string>{"Hora", "Minuto"}));
  EXPECT_EQ(PartesHora(true), (std::vector<std::string>{"Hora", "Minuto", "Segundo"}));
  struct Caso {
    bool segundos;
    std::string primeira;
    std::vector<std::string> itens;
  };
  // Without seconds, each first part leaves exactly one other part, and "Segundo" offers nothing.
  // With seconds, two parts remain.
  const std::vector<Caso> casos = {
      {true, "Hora", {"Minuto", "Segundo"}}, {true, "Minuto", {"Hora", "Segundo"}},
      {true, "Segundo", {"Hora", "Minuto"}}, {false, "Hora", {"Minuto"}},
      {false, "Minuto", {"Hora"}},           {false, "Segundo", {}},
      {true, "", {}},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.primeira + (caso.segundos ? " with seconds" : " without seconds"));
    EXPECT_EQ(ItensOrdem2Hora(caso.segundos, caso.primeira), caso.itens);
  }
}

TEST(OrdemHora, WithoutSecondsTheSecondPartIsChosenAtOnce) {
  EstadoFormatoHora e;
  // With a single part left, choosing the first part fills ordem2 at once. ordem3 stays empty, and
  // the stored order has two letters: "N|MH".
  EscolheOrdem1(e, "Minuto");
  EXPECT_EQ(e.ordem2, "Hora");
  EXPECT_EQ(e.ordem3, "");
  EXPECT_EQ(CodificaFormatoHora(e).substr(0, 4), "N|MH");
  // Nothing else can be chosen in the second box.
  EscolheOrdem2(e, "Minuto");
  EXPECT_EQ(e.ordem2, "Hora");
  // "Segundo" is not offered without seconds: no choice.
  EscolheOrdem1(e, "Segundo");
  EXPECT_EQ(e.ordem1, "");
  EXPECT_EQ(e.ordem2, "");
}

TEST(OrdemHora, TheSecondsBoxKeepsTheChoicesStillOffered) {
  struct Caso {
    std::string nome;
    std::string primeira, segunda;  // chosen with seconds
    std::string depois1, depois2, depois3;  // after unchecking
    std::string volta1, volta2, volta3;     // after checking again
  };
  // Unchecking seconds clears ordem3. If the second box held "Segundo", it is replaced by
  // "Minuto", the one part still offered. If "Segundo" was first, the whole order is cleared and
  // checking the box again brings nothing back; otherwise checking again fills ordem3 with
  // "Segundo".
  const std::vector<Caso> casos = {
      // unchecking leaves "Minuto" as the one second part, which stays chosen after
      {"hour, second", "Hora", "Segundo", "Hora", "Minuto", "", "Hora", "Minuto", "Segundo"},
      {"hour, minute", "Hora", "Minuto", "Hora", "Minuto", "", "Hora", "Minuto", "Segundo"},
      {"minute, hour", "Minuto", "Hora", "Minuto", "Hora", "", "Minuto", "Hora", "Segundo"},
      {"second first is not offered", "Segundo", "Hora", "", "", "", "", "", ""},
      {"nothing chosen", "", "", "", "", "", "", "", ""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    EstadoFormatoHora e;
    MarcaSegundos(e, true);
    EscolheOrdem1(e, c.primeira);
    EscolheOrdem2(e, c.segunda);
    MarcaSegundos(e, false);
    EXPECT_FALSE(e.possuiSegundos);
    EXPECT_EQ(e.ordem1, c.depois1);
    EXPECT_EQ(e.ordem2, c.depois2);
    EXPECT_EQ(e.ordem3, c.depois3);
    MarcaSegundos(e, true);
    EXPECT_EQ(e.ordem1, c.volta1);
    EXPECT_EQ(e.ordem2, c.volta2);
    EXPECT_EQ(e.ordem3, c.volta3);
  }
}

TEST(SeparadorFormato, TheBoxDecidesBetweenTheSeparatorAndTheCount) {
  // Fields in declaration order: ordem1, ordem2, ordem3, possuiSeparador, separador, qtdAno,
  // retirarEspeciais. The separator text is already "/" while the box is unchecked.
  EstadoFormatoData data{"Dia", kMes, "Ano", false, "/", "4", false};
  // Checking the box empties the year digits and keeps the separator text. Unchecking it empties
  // the separator and keeps the digits.
  MarcaSeparador(data, true);
  EXPECT_EQ(data.separador, "/");
  EXPECT_EQ(data.qtdAno, "");
  data.qtdAno = "2";
  MarcaSeparador(data, false);
  EXPECT_EQ(data.separador, "");
  EXPECT_EQ(data.qtdAno, "2");

  // Fields: possuiSegundos, ordem1 to ordem3, possuiSeparador, separador, retirarEspeciais.
  EstadoFormatoHora hora{true, "Hora", "Minuto", "Segundo", true, ":", false};
  MarcaSeparador(hora, false);
  EXPECT_EQ(hora.separador, "");
  EXPECT_FALSE(hora.possuiSeparador);

  // Fields: possuiSeparador, separador, qtdDecimais, retirarEspeciais. The box clears the decimal
  // count just as it clears the year digits.
  EstadoFormatoDecimal decimal{false, ",", "2", false};
  MarcaSeparador(decimal, true);
  EXPECT_EQ(decimal.qtdDecimais, "");
  EXPECT_EQ(decimal.separador, ",");
  MarcaSeparador(decimal, false);
  EXPECT_EQ(decimal.separador, "");
}

TEST(SeparadorFormato, CharactersTheFieldsTake) {
  // Punctuation and letters, including non-ASCII bytes, are accepted as separators. Digits, "|",
  // the quote, whitespace and NUL are refused. A decimal count takes digits only.
  const std::string aceitos = "/-.:,;xX\xE7\xC7[]*'\\";
  for (const char c : aceitos) EXPECT_TRUE(SeparadorAceito(c)) << c;
  // NUL is appended separately, because a string literal would end at it.
  const std::string recusados = std::string("0123456789|\" \t\r\n") + '\0';
  for (const char c : recusados) EXPECT_FALSE(SeparadorAceito(c)) << static_cast<int>(c);
  for (char c = '0'; c <= '9'; ++c) EXPECT_TRUE(QtdDecimaisAceita(c));
  for (const char c : std::string("a,-+ /:|")) EXPECT_FALSE(QtdDecimaisAceita(c)) << c;
}

// ---- Reading a stored format --------------------------------------------------

TEST(DecodificaFormatoTexto, OnlyAnSChecksTheBox) {
  // Only a trimmed piece of exactly "S" checks the box. A lower-case "s", a doubled "SS" or a
  // second piece leaves it unchecked.
  const std::vector<std::pair<std::string, bool>> casos = {
      {"S", true}, {"  S \t", true}, {"", false}, {"N", false}, {"s", false}, {"SS", false}, {"S|N", false},
  };
  for (const auto& [formato, marcado] : casos) {
    SCOPED_TRACE(formato);
    EXPECT_EQ(DecodificaFormatoTexto(formato).retirarEspeciais, marcado);
  }
  // A checked box is stored as "S", an unchecked one as an empty text.
  EXPECT_EQ(CodificaFormatoTexto({true}), "S");
  EXPECT_EQ(CodificaFormatoTexto({false}), "");
}

TEST(DecodificaFormatoData, StoredFormatsIncludingBrokenOnes) {
  struct Caso {
    std::string formato;
    EstadoFormatoData estado;
  };
  // Pieces are trimmed and the separator is upper-cased. The second piece "S" keeps the separator
  // and drops the year digits; anything else empties the separator. The third part is worked out
  // from the first two letters, so "DMD" still ends in "Ano", while a repeated or missing second
  // letter keeps only the first part. Year digits other than "2" or "4", or a separator the field
  // refuses, read as empty. A missing fifth piece leaves the flag unchecked.
  const std::vector<Caso> casos = {
      {"DMA|S|/||N", {"Dia", kMes, "Ano", true, "/", "", false}},
      {"AMD|N||4|N", {"Ano", kMes, "Dia", false, "", "4", false}},
      {"DMA|N||2|S", {"Dia", kMes, "Ano", false, "", "2", true}},
      {"MDA|S|-||S", {kMes, "Dia", "Ano", true, "-", "", true}},
      // the separator box is checked, so the year digits are dropped
      {"DMA|S|/|4|N", {"Dia", kMes, "Ano", true, "/", "", false}},
      // and unchecked, the separator is emptied
      {"DMA|N|/|4|N", {"Dia", kMes, "Ano", false, "", "4", false}},
      // formats of earlier versions end without the remove flag
      {"AMD|N||4", {"Ano", kMes, "Dia", false, "", "4", false}},
      {"DMA|S|/|", {"Dia", kMes, "Ano", true, "/", "", false}},
      // pieces are trimmed; the separator shows in upper case
      {"  DMA | S | x |  | S  ", {"Dia", kMes, "Ano", true, "X", "", true}},
      {"DMA|S|\xE7||N", {"Dia", kMes, "Ano", true, "\xC7", "", false}},
      // the third part follows the first two letters, not the third
      {"DMD|S|/||N", {"Dia", kMes, "Ano", true, "/", "", false}},
      {"DDA|S|/||N", {"Dia", "", "", true, "/", "", false}},
      {"D|S|/||N", {"Dia", "", "", true, "/", "", false}},
      {"XMA|S|/||N", {"", "", "", true, "/", "", false}},
      {"dma|s|/||n", {"", "", "", false, "", "", false}},
      // what the separator field cannot hold comes back empty
      {"DMA|S|//||N", {"Dia", kMes, "Ano", true, "", "", false}},
      {"DMA|S|1||N", {"Dia", kMes, "Ano", true, "", "", false}},
      {"DMA|S|\"|\"|N", {"Dia", kMes, "Ano", true, "", "", false}},
      // year digits other than 2 and 4 are no choice
      {"DMA|N||3|N", {"Dia", kMes, "Ano", false, "", "", false}},
      {"DMA|N||04|N", {"Dia", kMes, "Ano", false, "", "", false}},
      // a text format left in a date field, garbage, nothing
      {"S", {"", "", "", false, "", "", false}},
      {"N", {"", "", "", false, "", "", false}},
      {"qualquer coisa", {"", "", "", false, "", "", false}},
      {"|||||||", {"", "", "", false, "", "", false}},
      {"", {"", "", "", false, "", "", false}},
      {" \t ", {"", "", "", false, "", "", false}},
      {"DMA", {"Dia", kMes, "Ano", false, "", "", false}},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE("'" + caso.formato + "'");
    EXPECT_EQ(DecodificaFormatoData(caso.formato), caso.estado);
  }
}

TEST(DecodificaFormatoHora, StoredFormatsIncludingBrokenOnes) {
  struct Caso {
    std::string formato;
    EstadoFormatoHora estado;
  };
  // The first piece is the seconds flag, then the letters of the order. Without seconds, the
  // second part is whichever part is left, whatever its letter. A first "S" without seconds is not
  // offered, so the whole order is empty. With seconds, a repeated or missing second letter keeps
  // only the first part. Separator rules match those of the date.
  const std::vector<Caso> casos = {
      {"S|HMS|S|:|N", {true, "Hora", "Minuto", "Segundo", true, ":", false}},
      {"N|HM|N||N", {false, "Hora", "Minuto", "", false, "", false}},
      {"N|MH|N||N", {false, "Minuto", "Hora", "", false, "", false}},
      {"N|HM|S|:|S", {false, "Hora", "Minuto", "", true, ":", true}},
      {"S|SHM|N||N", {true, "Segundo", "Hora", "Minuto", false, "", false}},
      {"S|MSH|S|.|N", {true, "Minuto", "Segundo", "Hora", true, ".", false}},
      // the third part is computed from the first two letters
      {"S|HMM|N||N", {true, "Hora", "Minuto", "Segundo", false, "", false}},
      // without seconds the second part is the one left, whatever the letter
      {"N|HH|N||N", {false, "Hora", "Minuto", "", false, "", false}},
      {"N|H|N||N", {false, "Hora", "Minuto", "", false, "", false}},
      {"N|HMS|N||N", {false, "Hora", "Minuto", "", false, "", false}},
      {"N|SH|N||N", {false, "", "", "", false, "", false}},
      {"S|HH|N||N", {true, "Hora", "", "", false, "", false}},
      {"S|H|N||N", {true, "Hora", "", "", false, "", false}},
      // unchecked separator box empties the separator; earlier versions lack the last piece
      {"S|HMS|N|:", {true, "Hora", "Minuto", "Segundo", false, "", false}},
      {"S|HMS|S|:", {true, "Hora", "Minuto", "Segundo", true, ":", false}},
      {" S | HMS | S | h | S ", {true, "Hora", "Minuto", "Segundo", true, "H", true}},
      {"S|HMS|S|::|N", {true, "Hora", "Minuto", "Segundo", true, "", false}},
      {"S|HMS|S|0|N", {true, "Hora", "Minuto", "Segundo", true, "", false}},
      {"S", {true, "", "", "", false, "", false}},
      {"N", {false, "", "", "", false, "", false}},
      {"x|y|z", {false, "", "", "", false, "", false}},
      {"", {false, "", "", "", false, "", false}},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE("'" + caso.formato + "'");
    EXPECT_EQ(DecodificaFormatoHora(caso.formato), caso.estado);
  }
}

TEST(DecodificaFormatoDecimal, StoredFormatsIncludingBrokenOnes) {
  struct Caso {
    std::string formato;
    EstadoFormatoDecimal estado;
  };
  // The decimal count must be one digit, so "12" and "x" read as empty, and the separator must be
  // one accepted character. In "DMA|S|/||N" the first piece is not "S", so the box is unchecked:
  // the separator "S" is dropped, "/" is no digit, and the empty fourth piece leaves the flag off.
  const std::vector<Caso> casos = {
      {"S|,||N", {true, ",", "", false}},
      {"N||2|N", {false, "", "2", false}},
      {"N||0|S", {false, "", "0", true}},
      {"S|.||S", {true, ".", "", true}},
      {"S|,|2|N", {true, ",", "", false}},
      {"N|,|2|N", {false, "", "2", false}},
      {"N||2", {false, "", "2", false}},
      {" N | | 9 | S ", {false, "", "9", true}},
      {"N||12|N", {false, "", "", false}},
      {"N||x|N", {false, "", "", false}},
      {"S|,,||N", {true, "", "", false}},
      {"S|5||N", {true, "", "", false}},
      {"S|", {true, "", "", false}},
      {"S", {true, "", "", false}},
      {"DMA|S|/||N", {false, "", "", false}},
      {"", {false, "", "", false}},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE("'" + caso.formato + "'");
    EXPECT_EQ(DecodificaFormatoDecimal(caso.formato), caso.estado);
  }
}

// ---- Writing and reading back ------------------------------------------------

TEST(CodificaFormato, ExamplesOfEachDialog) {
  // Each stored order letter is the first letter of the part's label. Unused pieces stay empty
  // between the pipes, and the last flag is always written.
  EXPECT_EQ(CodificaFormatoData({"Dia", kMes, "Ano", true, "/", "", false}), "DMA|S|/||N");
  EXPECT_EQ(CodificaFormatoData({"Ano", kMes, "Dia", false, "", "4", false}), "AMD|N||4|N");
  EXPECT_EQ(CodificaFormatoData({"Dia", kMes, "Ano", false, "", "2", true}), "DMA|N||2|S");
  EXPECT_EQ(CodificaFormatoHora({true, "Hora", "Minuto", "Segundo", true, ":", false}), "S|HMS|S|:|N");
  EXPECT_EQ(CodificaFormatoHora({false, "Hora", "Minuto", "", false, "", false}), "N|HM|N||N");
  EXPECT_EQ(CodificaFormatoHora({false, "Minuto", "Hora", "", true, "-", true}), "N|MH|S|-|S");
  EXPECT_EQ(CodificaFormatoDecimal({true, ",", "", false}), "S|,||N");
  EXPECT_EQ(CodificaFormatoDecimal({false, "", "2", false}), "N||2|N");
  EXPECT_EQ(CodificaFormatoDecimal({false, "", "0", true}), "N||0|S");
}

// Every state the date dialog can reach, built through its own rules.
std::vector<EstadoFormatoData> EstadosData() {
  std::vector<EstadoFormatoData> estados;
  std::vector<std::string> primeiras = PartesData();
  // An empty choice is tried first at each order box, alongside the items the box offers.
  primeiras.insert(primeiras.begin(), "");
  for (const std::string& primeira : primeiras) {
    std::vector<std::string> segundas = ItensOrdem2Data(primeira);
    segundas.insert(segundas.begin(), "");
    for (const std::string& segunda : segundas) {
      for (const bool separado : {false, true}) {
        const std::vector<std::string> valores =
            separado ? std::vector<std::string>{"", "/", "-", ".", "X", "\xC7"} : std::vector<std::string>{"", "2", "4"};
        for (const std::string& valor : valores) {
          for (const bool retira : {false, true}) {
            EstadoFormatoData e;
            EscolheOrdem1(e, primeira);
            EscolheOrdem2(e, segunda);
            MarcaSeparador(e, separado);
            (separado ? e.separador : e.qtdAno) = valor;
            e.retirarEspeciais = retira;
            estados.push_back(e);
          }
        }
      }
    }
  }
  return estados;
}

std::vector<EstadoFormatoHora> EstadosHora() {
  std::vector<EstadoFormatoHora> estados;
  for (const bool segundos : {false, true}) {
    std::vector<std::string> primeiras = PartesHora(segundos);
    primeiras.insert(primeiras.begin(), "");
    for (const std::string& primeira : primeiras) {
      std::vector<std::string> segundas = ItensOrdem2Hora(segundos, primeira);
      segundas.insert(segundas.begin(), "");
      for (const std::string& segunda : segundas) {
        for (const bool separado : {false, true}) {
          const std::vector<std::string> separadores =
              separado ? std::vector<std::string>{"", ":", "H", "."} : std::vector<std::string>{""};
          for (const std::string& separador : separadores) {
            for (const bool retira : {false, true}) {
              EstadoFormatoHora e;
              // The seconds box is set before the order choices, because it changes what they
              // offer.
              MarcaSegundos(e, segundos);
              EscolheOrdem1(e, primeira);
              EscolheOrdem2(e, segunda);
              MarcaSeparador(e, separado);
              e.separador = separador;
              e.retirarEspeciais = retira;
              estados.push_back(e);
            }
          }
        }
      }
    }
  }
  return estados;
}

std::vector<EstadoFormatoDecimal> EstadosDecimal() {
  std::vector<EstadoFormatoDecimal> estados;
  for (const bool separado : {false, true}) {
    // Checked: empty or one of three separators. Unchecked: empty or one digit 0 to 9. That gives
    // (4 + 11) x 2 = 30 states.
    std::vector<std::string> valores = {""};
    if (separado) {
      valores.insert(valores.end(), {",", ".", "'"});
    } else {
      for (char c = '0'; c <= '9'; ++c) valores.emplace_back(1, c);
    }
    for (const std::string& valor : valores) {
      for (const bool retira : {false, true}) {
        EstadoFormatoDecimal e;
        MarcaSeparador(e, separado);
        (separado ? e.separador : e.qtdDecimais) = valor;
        e.retirarEspeciais = retira;
        estados.push_back(e);
      }
    }
  }
  return estados;
}

template <typename Estado, typename Codifica, typename Decodifica>
void VerificaIdaEVolta(const std::vector<Estado>& estados, Codifica codifica, Decodifica decodifica) {
  for (const Estado& estado : estados) {
    const std::string formato = codifica(estado);
    SCOPED_TRACE("'" + formato + "'");
    const Estado lido = decodifica(formato);
    EXPECT_EQ(lido, estado);
    EXPECT_EQ(codifica(lido), formato);
  }
}

TEST(IdaEVolta, EveryStateOfTheDialogsComesBackFromItsText) {
  const auto data = EstadosData();
  const auto hora = EstadosHora();
  const auto decimal = EstadosDecimal();
  // Enough states that every branch of the order boxes is among them.
  EXPECT_GT(data.size(), 100u);
  EXPECT_GT(hora.size(), 100u);
  VerificaIdaEVolta(data, CodificaFormatoData, DecodificaFormatoData);
  VerificaIdaEVolta(hora, CodificaFormatoHora, DecodificaFormatoHora);
  VerificaIdaEVolta(decimal, CodificaFormatoDecimal, DecodificaFormatoDecimal);
  for (const bool marcado : {false, true}) {
    EXPECT_EQ(DecodificaFormatoTexto(CodificaFormatoTexto({marcado})).retirarEspeciais, marcado);
  }
}

// What the dialogs save is read by the conversion as the user meant it.
TEST(IdaEVolta, SavedFormatsReadValuesAsChosen) {
  struct Caso {
    std::string tipo;
    std::string formato;
    std::string valor;
    std::string esperado;
  };
  // The conversion normalises what it reads. "20210315" read as year, month, day with 4 year
  // digits gives "15/03/2021". "3009" read as minute then hour gives "09:30:00". With 2 implied
  // decimals and special characters removed, "1.234,56" gives "1234,56". A count of 0 with "42"
  // still shows the column's two places as "42,00". The text format drops blanks and punctuation
  // and folds accents.
  const std::vector<Caso> casos = {
      {"Data", CodificaFormatoData({"Dia", kMes, "Ano", true, "/", "", false}), "1/2/2021", "01/02/2021"},
      {"Data", CodificaFormatoData({"Ano", kMes, "Dia", false, "", "4", false}), "20210315", "15/03/2021"},
      {"Data", CodificaFormatoData({kMes, "Dia", "Ano", false, "", "2", true}), "03.15.21", "15/03/21"},
      {"Data", CodificaFormatoData({"Dia", kMes, "Ano", true, "X", "", false}), "15X03X2021", "15/03/2021"},
      {"Data", CodificaFormatoData({"Ano", "Dia", kMes, true, "-", "", false}), "2021-15-03", "15/03/2021"},
      {"Hora", CodificaFormatoHora({false, "Minuto", "Hora", "", false, "", false}), "3009", "09:30:00"},
      {"Hora", CodificaFormatoHora({true, "Hora", "Minuto", "Segundo", true, ":", false}), "9:5:7", "09:05:07"},
      {"Hora", CodificaFormatoHora({true, "Segundo", "Minuto", "Hora", false, "", false}), "070509", "09:05:07"},
      {"Hora", CodificaFormatoHora({false, "Hora", "Minuto", "", true, ".", false}), "9.30", "09:30:00"},
      {"Decimal(15,2)", CodificaFormatoDecimal({true, ",", "", false}), "1234,5", "1234,50"},
      {"Decimal(15,2)", CodificaFormatoDecimal({true, ".", "", false}), "12.5", "12,50"},
      {"Decimal(15,2)", CodificaFormatoDecimal({false, "", "2", true}), "1.234,56", "1234,56"},
      {"Decimal(15,2)", CodificaFormatoDecimal({false, "", "0", false}), "42", "42,00"},
      {"Texto(20)", CodificaFormatoTexto({true}), " S\xE3o Paulo - SP ", "SaoPauloSP"},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.tipo + " '" + caso.formato + "' '" + caso.valor + "'");
    std::string valor = caso.valor;
    std::vector<std::string> avisos;
    // Every warning is collected; any warning fails the case.
    AplicaFormato(valor, caso.tipo, caso.formato, [&](const std::string& aviso) { avisos.push_back(aviso); });
    EXPECT_EQ(valor, caso.esperado);
    EXPECT_TRUE(avisos.empty());
  }
}

// ---- Checks before saving -----------------------------------------------------

using Falha = std::optional<FalhaFormatoEditado>;

const Falha kSemFalha = std::nullopt;
// Builds the expected failure: the field the dialog should point to and its message.
Falha Em(CampoFormato campo, std::string_view mensagem) { return FalhaFormatoEditado{campo, std::string(mensagem)}; }

TEST(VerificaFormato, TheMessagesAreTheDialogsOwn) {
  EXPECT_EQ(kMsgSelecioneItem, "Selecione um \xEDtem v\xE1lido.");
  EXPECT_EQ(kMsgDigiteSeparador, "Digite um separador v\xE1lido.");
  EXPECT_EQ(kMsgSelecioneQuantidade, "Selecione uma quantidade v\xE1lida.");
  EXPECT_EQ(kMsgDigiteQuantidade, "Digite uma quantidade v\xE1lida.");
}

TEST(VerificaFormato, DateChecksInTheirOrder) {
  struct Caso {
    std::string nome;
    EstadoFormatoData estado;
    Falha falha;
  };
  // The date checks run in this order: first part, second part, then the separator if its box is
  // checked, otherwise the year digits. So an empty first part wins even when the separator is
  // empty too. A separator that is empty, blank, "|" or a digit is refused, and the year digits
  // must be "2" or "4".
  const std::vector<Caso> casos = {
      {"separated", {"Dia", kMes, "Ano", true, "/", "", false}, kSemFalha},
      {"fixed positions", {"Dia", kMes, "Ano", false, "", "2", false}, kSemFalha},
      {"nothing chosen", {}, Em(CampoFormato::Ordem1, kMsgSelecioneItem)},
      {"first missing wins over the rest", {"", "", "", true, "", "", false}, Em(CampoFormato::Ordem1, kMsgSelecioneItem)},
      {"second missing", {"Dia", "", "", true, "", "", false}, Em(CampoFormato::Ordem2, kMsgSelecioneItem)},
      {"empty separator", {"Dia", kMes, "Ano", true, "", "", false}, Em(CampoFormato::Separador, kMsgDigiteSeparador)},
      {"blank separator", {"Dia", kMes, "Ano", true, " ", "", false}, Em(CampoFormato::Separador, kMsgDigiteSeparador)},
      {"bar separator", {"Dia", kMes, "Ano", true, "|", "", false}, Em(CampoFormato::Separador, kMsgDigiteSeparador)},
      {"digit separator", {"Dia", kMes, "Ano", true, "7", "", false}, Em(CampoFormato::Separador, kMsgDigiteSeparador)},
      {"no year digits", {"Dia", kMes, "Ano", false, "", "", false}, Em(CampoFormato::QtdAno, kMsgSelecioneQuantidade)},
      {"year digits 3", {"Dia", kMes, "Ano", false, "", "3", false}, Em(CampoFormato::QtdAno, kMsgSelecioneQuantidade)},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nome);
    EXPECT_EQ(VerificaFormatoData(caso.estado), caso.falha);
  }
}

TEST(VerificaFormato, TimeChecksInTheirOrder) {
  struct Caso {
    std::string nome;
    EstadoFormatoHora estado;
    Falha falha;
  };
  // Time follows the same order as the date, but has no year digits to check. With seconds off,
  // two parts are enough.
  const std::vector<Caso> casos = {
      {"without seconds", {false, "Hora", "Minuto", "", false, "", false}, kSemFalha},
      {"with separator", {true, "Hora", "Minuto", "Segundo", true, ":", true}, kSemFalha},
      {"nothing chosen", {}, Em(CampoFormato::Ordem1, kMsgSelecioneItem)},
      {"second missing", {true, "Hora", "", "", true, "", false}, Em(CampoFormato::Ordem2, kMsgSelecioneItem)},
      {"empty separator", {true, "Hora", "Minuto", "Segundo", true, "", false},
       Em(CampoFormato::Separador, kMsgDigiteSeparador)},
      {"bar separator", {false, "Hora", "Minuto", "", true, "|", false}, Em(CampoFormato::Separador, kMsgDigiteSeparador)},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nome);
    EXPECT_EQ(VerificaFormatoHora(caso.estado), caso.falha);
  }
}

TEST(VerificaFormato, DecimalChecksInTheirOrder) {
  struct Caso {
    std::string nome;
    EstadoFormatoDecimal estado;
    Falha falha;
  };
  // A checked box needs one accepted separator character. An unchecked box needs the decimal count
  // to be a single digit, with "0" accepted and a blank or a letter refused.
  const std::vector<Caso> casos = {
      {"separated", {true, ",", "", false}, kSemFalha},
      {"implied decimals", {false, "", "2", false}, kSemFalha},
      {"zero decimals", {false, "", "0", false}, kSemFalha},
      {"empty separator", {true, "", "", false}, Em(CampoFormato::Separador, kMsgDigiteSeparador)},
      {"quote separator", {true, "\"", "", false}, Em(CampoFormato::Separador, kMsgDigiteSeparador)},
      {"empty decimals", {false, "", "", false}, Em(CampoFormato::QtdDecimais, kMsgDigiteQuantidade)},
      {"blank decimals", {false, "", " ", false}, Em(CampoFormato::QtdDecimais, kMsgDigiteQuantidade)},
      {"letter decimals", {false, "", "x", false}, Em(CampoFormato::QtdDecimais, kMsgDigiteQuantidade)},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nome);
    EXPECT_EQ(VerificaFormatoDecimal(caso.estado), caso.falha);
  }
}

}  // namespace
}  // namespace trelmo
