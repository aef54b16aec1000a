/*
 * Checks how a type text selects a format rule and how each rule (text, date, time, decimal)
 * rewrites a value in place. It also checks the notices sent when a format cannot be applied, and
 * that a compiled format matches reading the format afresh. The helper Aplica runs AplicaFormato
 * on a copy of the value and collects every notice. VerificaSemAviso builds on it for cases that
 * must succeed silently. The randomized tests compare the rule against results computed
 * independently with from_chars, Split, ArredondaDecimal and LeReal.
 */
#include "rules/formato.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "text/numeros.h"
#include "text/split.h"

namespace trelmo {
namespace {

// One input and its expected outcome; in NoticeNamesTheReason, esperado holds the notice text that
// follows the fixed prefix rather than a value.
struct Caso {
  std::string tipo;
  std::string formato;
  std::string valor;
  std::string esperado;
};

// Applies a format and collects the notices it sends.
struct Resultado {
  std::string valor;
  std::vector<std::string> avisos;
};

// The value is copied into the result and edited there in place, and every notice is appended, so
// a caller can check both the final text and how many notices were sent.
Resultado Aplica(const std::string& tipo, const std::string& formato, const std::string& valor) {
  Resultado resultado{valor, {}};
  AplicaFormato(resultado.valor, tipo, formato,
                [&](const std::string& aviso) { resultado.avisos.push_back(aviso); });
  return resultado;
}

// Each case must yield exactly its expected value with an empty notice list; the trace names type,
// format and value so a failing case is identifiable among many.
void VerificaSemAviso(const std::vector<Caso>& casos) {
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.tipo + " '" + caso.formato + "' '" + caso.valor + "'");
    const Resultado resultado = Aplica(caso.tipo, caso.formato, caso.valor);
    EXPECT_EQ(resultado.valor, caso.esperado);
    EXPECT_TRUE(resultado.avisos.empty());
  }
}

TEST(RegraDoTipo, ChoosesTheRuleByTheUpperCasedTypeText) {
  const std::vector<std::pair<std::string, RegraFormato>> casos = {
      {"Texto(5)", RegraFormato::Texto},     {"texto(80)", RegraFormato::Texto},
      {"Data", RegraFormato::Data},          {"DATA", RegraFormato::Data},
      {"Hora", RegraFormato::Hora},          {"Decimal(15,2)", RegraFormato::Decimal},
      {"Inteiro", RegraFormato::Nenhuma},    {"Data de Emissao", RegraFormato::Nenhuma},
      {"Datahora", RegraFormato::Nenhuma},   {"", RegraFormato::Nenhuma},
      // "TEXTO" is tested first, so a type naming both is a text
      {"TextoDecimal", RegraFormato::Texto},
  };
  // Lower-case "texto(80)" still gives Texto, while "Datahora" and "Data de Emissao" give no rule
  // even though they start with the date word.
  for (const auto& [tipo, regra] : casos) {
    SCOPED_TRACE(tipo);
    EXPECT_EQ(RegraDoTipo(tipo), regra);
  }
}

// The grid's editor choice reads the type as written, in the order Decimal,
// Data, Hora, Texto; it differs from the run's rule where the case differs.
TEST(EditorDoTipo, ChoosesTheEditorByTheTypeTextAsWritten) {
  const std::vector<std::pair<std::string, RegraFormato>> casos = {
      {"Texto(5)", RegraFormato::Texto},       {"Data", RegraFormato::Data},
      {"Hora", RegraFormato::Hora},            {"Decimal(15,2)", RegraFormato::Decimal},
      {"Inteiro", RegraFormato::Nenhuma},      {"", RegraFormato::Nenhuma},
      {"texto(80)", RegraFormato::Nenhuma},    {"DATA", RegraFormato::Nenhuma},
      {"Datahora", RegraFormato::Data},        {"TextoDecimal", RegraFormato::Decimal},
      {"Hora de Embarque", RegraFormato::Hora},
  };
  // "DATA" and "texto(80)" give no editor here although RegraDoTipo gives them a rule, and
  // "Datahora" gives Data although RegraDoTipo gives none.
  for (const auto& [tipo, regra] : casos) {
    SCOPED_TRACE(tipo);
    EXPECT_EQ(EditorDoTipo(tipo), regra);
  }
}

TEST(AplicaFormato, BlankFormatOrTypeWithoutRuleLeavesTheValueUntouched) {
  // Blank means spaces or tabs too; in these cases the value is not even trimmed, and no notice is
  // sent.
  VerificaSemAviso({
      {"Texto(20)", "", "  Abc ", "  Abc "},
      {"Texto(20)", "   ", "  Abc ", "  Abc "},
      {"Data", "", " 1/2/2021 ", " 1/2/2021 "},
      {"Decimal(15,2)", " \t ", "12 34", "12 34"},
      // the document number keeps its width choice in FORMATO
      {"Inteiro", "6-Digitos", " 00123 ", " 00123 "},
      {"Inteiro", "S", " a-b ", " a-b "},
  });
}

TEST(AplicaFormato, TextRuleRemovesSpecialCharactersOnlyForS) {
  // Only a format that is exactly "S" after trimming strips accents and specials, so "S\xE3o Paulo
  // - SP" becomes "SaoPauloSP". Any other format, lower-case "s" included, only trims, and under
  // "x" the trailing control character goes along with the blanks.
  VerificaSemAviso({
      {"Texto(20)", "S", " S\xE3o Paulo - SP ", "SaoPauloSP"},
      {"Texto(20)", " S ", " S\xE3o Paulo - SP ", "SaoPauloSP"},
      {"Texto(20)", "N", " S\xE3o Paulo - SP ", "S\xE3o Paulo - SP"},
      {"Texto(20)", "s", " S\xE3o Paulo - SP ", "S\xE3o Paulo - SP"},
      {"Texto(20)", "x", "\t A\x01 ", "A"},
      {"Texto(20)", "S", "A\xE7\xE3o-1\xBA \xF1", "Acao1"},
      {"Texto(20)", "S", "---", ""},
  });
}

TEST(AplicaFormato, DateRuleReorderedAsDayMonthYear) {
  // Date pieces, cut at '|', are order, separator flag, separator, year width and
  // special-character flag. With a separator, exactly three parts are needed. Without one, the
  // parts are cut at fixed widths: "AMD|N||4|N" on "20210315" reads year "2021", month "03" and
  // day "15", giving "15/03/2021". The year is printed as its number, so "0021" becomes "21".
  VerificaSemAviso({
      // with separators
      {"Data", "DMA|S|/||N", "1/2/2021", "01/02/2021"},
      {"Data", "DMA|S|/||N", " 15 / 03 / 21 ", "15/03/21"},
      {"Data", "DMA|S|/||N", "15/03/0021", "15/03/21"},
      {"Data", "DMA|S|/||N", "2021-03-15", "2021-03-15"},  // one part: unchanged
      {"Data", "DMA|S|/||N", "1/2/3/4", "1/2/3/4"},        // four parts: unchanged
      {"Data", "AMD|S|-||N", "2021-3-15", "15/03/2021"},
      {"Data", "MDA|S|.", "03.15.2021", "15/03/2021"},      // missing pieces 4 and 5
      // without separators, fixed positions
      {"Data", "AMD|N||4|N", "20210315", "15/03/2021"},
      {"Data", "DAM|N||4|N", "15202103", "15/03/2021"},
      {"Data", "DMA|N||4|N", "15032021", "15/03/2021"},
      {"Data", "DMA|N||2|N", "150321", "15/03/21"},
      {"Data", "AMD|N||2|N", "210315", "15/03/21"},
      {"Data", "DMA|N||2|S", "15.03.21", "15/03/21"},
      {"Data", "DMA|N||2", " 15 03 21", "15/03/21"},  // blanks always go
      {"Data", "DMA|N||2|N", "1503210000", "15/03/21"},  // characters past the positions are dropped
      // an order without "A" leaves the text whole: one part
      {"Data", "DMX|N||4|N", "15032021", "15032021"},
  });
}

TEST(AplicaFormato, DateRuleFailuresKeepTheValueAndSendOneNotice) {
  // Each failure keeps the value as given. "S" on a date fails because the format has no second
  // piece, and "XXDMA" fails because the year letter lies past the third part.
  const std::vector<Caso> casos = {
      {"Data", "DMA|S|/||N", "15//2021", "15//2021"},   // empty month
      {"Data", "DMA|S|/||N", "15/xx/2021", "15/xx/2021"},
      {"Data", "DMA|N||2|N", "1503", "1503"},           // year position past the end
      {"Data", "S", "15/03/2021", "15/03/2021"},        // a text flag left on a date
      {"Data", "DMA|N", "15032021", "15032021"},         // year digits missing
      {"Data", "DMA|S||", "15/03/2021", "15/03/2021"},   // empty separator
      {"Data", "DMX|S|/", "15/03/2021", "15/03/2021"},   // no year letter
      {"Data", "dma|S|/", "15/03/2021", "15/03/2021"},   // letters compared exactly
      {"Data", "XXDMA|S|/", "15/03/2021", "15/03/2021"}, // letter past the third part
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.formato + " '" + caso.valor + "'");
    const Resultado resultado = Aplica(caso.tipo, caso.formato, caso.valor);
    EXPECT_EQ(resultado.valor, caso.esperado);
    ASSERT_EQ(resultado.avisos.size(), 1u);
    // rfind at position 0 returning 0 is a starts-with check on the notice prefix.
    EXPECT_EQ(resultado.avisos[0].rfind("Erro ao aplicar formato: \r\r", 0), 0u);
    // Being longer than the prefix means a reason follows it.
    EXPECT_GT(resultado.avisos[0].size(), kPrefixoAvisoFormato.size());
  }
}

TEST(AplicaFormato, NoticeNamesTheReason) {
  // The reason names the specific fault: an empty part that is not a number, a missing piece, an
  // empty separator, an invalid decimal count, or a missing order letter.
  const std::vector<Caso> casos = {
      {"Data", "DMA|S|/||N", "15//2021", "'' n\xE3o \xE9 um n\xFAmero inteiro v\xE1lido."},
      {"Data", "S", "1/2/2021", "O formato 'S' n\xE3o tem a parte 2."},
      {"Hora", "N|HM|S||N", "09:30", "O formato 'N|HM|S||N' n\xE3o informa o separador na parte 4."},
      {"Decimal(15,2)", "N||x|N", "123", "O n\xFAmero de casas decimais 'x' n\xE3o \xE9 v\xE1lido."},
      {"Hora", "N|HX|S|:|N", "09:30", "A ordem 'HX' do formato n\xE3o tem a letra 'M'."},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.formato);
    const Resultado resultado = Aplica(caso.tipo, caso.formato, caso.valor);
    ASSERT_EQ(resultado.avisos.size(), 1u);
    EXPECT_EQ(resultado.avisos[0], "Erro ao aplicar formato: \r\r" + caso.esperado);
  }
}

TEST(AplicaFormato, TimeRuleGivesHoursMinutesSeconds) {
  // Time pieces are seconds flag, order, separator flag, separator and special-character flag.
  // Without a separator the value is cut into two-character parts, and hours are not
  // range-checked: " 9.3 0" with specials and blanks removed is "930", read as "93" and "0",
  // giving "93:00:00". Output always has three two-digit fields, with seconds "00" when not read.
  VerificaSemAviso({
      {"Hora", "N|HM|N||N", "0930", "09:30:00"},
      {"Hora", "N|MH|N||N", "3009", "09:30:00"},
      {"Hora", "S|HMS|S|:|N", "9:5:7", "09:05:07"},
      {"Hora", "N|HM|S|:|N", "09:30", "09:30:00"},
      {"Hora", "S|HMS|N||N", "093015", "09:30:15"},
      {"Hora", "S|SMH|N||N", "153009", "09:30:15"},
      {"Hora", "S|HM|N||N", "093015", "09:30:15"},  // no "S" in the order: third part
      {"Hora", "N|HM|N||N", "093015", "09:30:00"},  // seconds not read
      {"Hora", "N|HM|S|h|N", "9h30", "09:30:00"},
      {"Hora", "N|HM|S|:|S", " 9:30 ", " 9:30 "},   // the separator removed too: two parts, unchanged
      {"Hora", "N|HM|N||S", " 9.3 0", "93:00:00"},  // blanks and specials go before cutting
      {"Hora", "S|HMS|S|:", "09:30", "09:30"},      // two parts: unchanged
  });
}

TEST(AplicaFormato, PartsOfDatesAndTimesAreTheirNumbersInTwoDigitsAtLeast) {
  // Parts of random digits (some signed, some too long for an integer),
  // against the number each one reads as, printed here independently.
  std::mt19937 sorteio(7);
  // Each part gets an optional sign and up to 11 digits; the first three digits are only 0 or 1,
  // so leading zeros and short numbers are common.
  const auto parte = [&sorteio] {
    std::string texto;
    const std::size_t sinal = sorteio() % 8;
    if (sinal == 0) texto += '-';
    if (sinal == 1) texto += '+';
    const std::size_t tamanho = sorteio() % 12;
    for (std::size_t i = 0; i < tamanho; ++i)
      texto += static_cast<char>('0' + (i < 3 ? sorteio() % 2 : sorteio() % 10));
    return texto;
  };
  const auto esperada = [](const std::string& texto) -> std::optional<std::string> {
    long long numero = 0;
    // from_chars rejects a leading '+', so it is skipped here; an empty text or a lone sign fails
    // to parse and yields no expected value.
    const char* inicio = texto.data() + (texto.starts_with('+') ? 1 : 0);
    const auto [fim, erro] = std::from_chars(inicio, texto.data() + texto.size(), numero);
    // Values outside the 32-bit range count as unreadable, matching the cases where the rule must
    // fail.
    if (erro != std::errc() || fim != texto.data() + texto.size() || numero < INT32_MIN ||
        numero > INT32_MAX) {
      return std::nullopt;
    }
    const std::string digitos = std::to_string(numero < 0 ? -numero : numero);
    // The sign goes before the zero padding, so "-5" gives "-05", "+007" gives "07" and "123"
    // stays "123".
    return (numero < 0 ? "-" : "") + std::string(digitos.size() < 2 ? 1 : 0, '0') + digitos;
  };
  for (int i = 0; i < 20000; ++i) {
    const std::string h = parte();
    const std::string m = parte();
    const std::string sg = parte();
    const std::string valor = h + ":" + m + ":" + sg;
    const Resultado resultado = Aplica("Hora", "S|HMS|S|:|N", valor);
    const auto eh = esperada(h);
    const auto em = esperada(m);
    const auto es = esperada(sg);
    // If all three parts are readable, the formatted time must come back with no notice; otherwise
    // the value must be unchanged with exactly one notice.
    if (eh && em && es) {
      ASSERT_EQ(resultado.valor, *eh + ":" + *em + ":" + *es) << valor;
      ASSERT_TRUE(resultado.avisos.empty()) << valor;
    } else {
      ASSERT_EQ(resultado.valor, valor);
      ASSERT_EQ(resultado.avisos.size(), 1u) << valor;
    }
  }
}

TEST(AplicaFormato, TimeRuleFailures) {
  // Each fails with one notice: "09" without a separator leaves the minutes empty, and "09:30:"
  // leaves the seconds empty.
  const std::vector<Caso> casos = {
      {"Hora", "N|HM|N||N", "9h30", "9h30"},    // "9h" is not a number
      {"Hora", "N|HM|N||S", "9.30h", "9.30h"},  // the letter survives the removal
      {"Hora", "N|HM|N||N", "09", "09"},        // empty minutes
      {"Hora", "N|HM", "0930", "0930"},         // piece 3 missing
      {"Hora", "N|HH|N||N", "0930", "0930"},    // no "M"
      {"Hora", "S|HMS|S|:|N", "09:30:", "09:30:"},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.formato + " '" + caso.valor + "'");
    const Resultado resultado = Aplica(caso.tipo, caso.formato, caso.valor);
    EXPECT_EQ(resultado.valor, caso.esperado);
    EXPECT_EQ(resultado.avisos.size(), 1u);
  }
}

TEST(AplicaFormato, DecimalRuleGivesTwoDecimalsWithComma) {
  // With implied decimals, the last digits form the fraction: "123456" with 2 gives "1234,56".
  // With 3 decimals, "1234567" is 1234,567, rounded half away from zero to "1234,57". The integer
  // part is padded to two digits, so "5" gives "00,50". A text that is no number becomes "00,00"
  // with no notice.
  VerificaSemAviso({
      {"Decimal(15,2)", "N||2|N", "123456", "1234,56"},
      {"Decimal(15,2)", "N||2|N", "5", "00,50"},  // shorter than the decimals: all decimals
      {"Decimal(15,2)", "N||1|N", "5", "00,50"},
      {"Decimal(15,2)", "N||0|N", "42", "42,00"},
      {"Decimal(15,2)", "N||3|N", "1234567", "1234,57"},  // half away from zero
      {"Decimal(15,2)", "N||3|N", "-1234565", "-1234,57"},
      {"Decimal(15,2)", "N||2|N", "", "00,00"},
      {"Decimal(15,2)", "S|,||N", "1234,5", "1234,50"},
      {"Decimal(15,2)", "S|,||N", "1234", "1234"},       // one part: unchanged
      {"Decimal(15,2)", "S|,||N", "1.234,56", "00,00"},  // not a number: zero
      {"Decimal(15,2)", "S|,||N", "0,256", "00,26"},
      {"Decimal(15,2)", "S|,||N", "42,", "42,00"},
      {"Decimal(15,2)", "S|,||N", ",5", "00,50"},
      {"Decimal(15,2)", "S|,||N", "-0,001", "00,00"},
      {"Decimal(15,2)", "S|,||N", " 12,5 ", "12,50"},
      {"Decimal(15,2)", "S|,||N", "1,5E3", "1500,00"},
      {"Decimal(15,2)", "S|,||N", "\"12\",5", "12,50"},  // quotes around a part, as Split reads them
      {"Decimal(15,2)", "S|.||N", "12.5", "12,50"},
      {"Decimal(15,2)", "S|.", "12.5", "12,50"},  // missing last piece
      {"Decimal(15,2)", "N||2|S", "1.234,56", "1234,56"},
      {"Decimal(15,2)", "N||2|S", "R$ 1.234,56", "00,00"},  // the R stays
      {"Decimal(15,2)", "N||2|N", "12 34", "00,00"},        // blanks are not removed
  });
}

TEST(AplicaFormato, DecimalRuleIsCutJoinedAndRoundedWhateverTheText) {
  // Random texts of digits, signs, separators, blanks, quotes and markers,
  // against the rule done the plain way: cut with Split (or at the implied
  // decimals), the two pieces joined by the comma, the number rounded to
  // two decimals, zero for what is no number; not two pieces: unchanged.
  const std::string alfabeto = "0123456789000,.-+ E\"[";
  std::mt19937 sorteio(11);
  // The reference cuts at the separator. For implied decimals it cuts casas characters from the
  // end and joins the halves with '|', so Split counts pieces, quotes included, as the rule does:
  // "1234567" with 3 becomes "1234|567". Only two pieces convert, always joined by a comma
  // whatever the separator.
  const auto regra = [](const std::string& valor, char separador, int casas) {
    std::vector<std::string> pecas;
    if (separador != 0) {
      pecas = Split(std::string(1, separador), valor);
    } else {
      const std::size_t corte = valor.size() > static_cast<std::size_t>(casas) ? valor.size() - casas : 0;
      pecas = Split("|", valor.substr(0, corte) + "|" + valor.substr(corte));
    }
    if (pecas.size() != 2) return valor;
    const std::string numero = pecas[0] + "," + pecas[1];
    // Exact rounding is tried first; LeReal is the fallback for forms such as "1,5E3", and
    // anything unreadable counts as zero.
    if (const auto arredondado = ArredondaDecimal(numero, 2)) return FormataDuasCasas(*arredondado);
    return FormataDuasCasas(LeReal(numero).value_or(0.0));
  };
  struct Formato {
    std::string texto;
    char separador;  // 0: implied decimals
    int casas;
  };
  const std::vector<Formato> formatos = {
      {"S|,||N", ',', 0}, {"S|.||N", '.', 0}, {"S|-||N", '-', 0}, {"S|0||N", '0', 0},
      {"S| ||N", ' ', 0}, {"N||2|N", 0, 2},   {"N||0|N", 0, 0},   {"N||3|N", 0, 3},
  };
  // Every random value goes through all eight formats, so one text is checked with each separator
  // and decimal count.
  for (int i = 0; i < 20000; ++i) {
    std::string valor;
    const std::size_t tamanho = sorteio() % 13;
    for (std::size_t k = 0; k < tamanho; ++k) valor += alfabeto[sorteio() % alfabeto.size()];
    for (const Formato& formato : formatos) {
      const Resultado resultado = Aplica("Decimal(15,2)", formato.texto, valor);
      ASSERT_EQ(resultado.valor, regra(valor, formato.separador, formato.casas))
          << formato.texto << " '" << valor << "'";
      ASSERT_TRUE(resultado.avisos.empty());
    }
  }
}

TEST(AplicaFormato, DecimalRuleFailures) {
  // A decimal count that is not a non-negative integer, an empty separator when one is flagged, or
  // a format cut short each keeps the value with one notice.
  const std::vector<Caso> casos = {
      {"Decimal(15,2)", "N||x|N", "123", "123"},
      {"Decimal(15,2)", "N|||N", "123", "123"},
      {"Decimal(15,2)", "N||-1|N", "123", "123"},
      {"Decimal(15,2)", "S||", "12,5", "12,5"},
      {"Decimal(15,2)", "N", "123", "123"},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.formato + " '" + caso.valor + "'");
    const Resultado resultado = Aplica(caso.tipo, caso.formato, caso.valor);
    EXPECT_EQ(resultado.valor, caso.esperado);
    EXPECT_EQ(resultado.avisos.size(), 1u);
  }
}

TEST(AplicaFormato, FailureWithoutSinkStillKeepsTheValue) {
  // Without a sink the failure still leaves the value as given, and nothing is called.
  std::string valor = "15//2021";
  AplicaFormato(valor, "Data", "DMA|S|/||N", nullptr);
  EXPECT_EQ(valor, "15//2021");
}

TEST(FormatoCompilado, ReusedForManyValuesGivesTheSameAsReadingEachTime) {
  // The list includes a failing format ("Data" with "S") and a failing value ("15//2021"). A
  // failure on one value must therefore not change the result or notice count for the values after
  // it.
  const std::vector<std::pair<std::string, std::string>> formatos = {
      {"Data", "DMA|S|/||N"}, {"Data", "AMD|N||4|N"}, {"Hora", "N|HM|N||N"},
      {"Decimal(15,2)", "N||2|S"}, {"Texto(5)", "S"}, {"Data", "S"},
  };
  const std::vector<std::string> valores = {"1/2/2021", "20210315", "0930", "R$ 1.234,56",
                                            " S\xE3o ", "", "15//2021", "123456"};
  for (const auto& [tipo, formato] : formatos) {
    const FormatoCompilado compilado(tipo, formato);
    for (const auto& valor : valores) {
      SCOPED_TRACE(formato + " '" + valor + "'");
      std::string reusado = valor;
      int avisosReusado = 0;
      compilado.Aplica(reusado, [&](const std::string&) { ++avisosReusado; });
      const Resultado lido = Aplica(tipo, formato, valor);
      EXPECT_EQ(reusado, lido.valor);
      EXPECT_EQ(avisosReusado, static_cast<int>(lido.avisos.size()));
    }
  }
}

}  // namespace
}  // namespace trelmo
