/*
 * Tests the field validators through ValidaCampo and the typed validators it chooses from, along
 * with the helpers AdicionaErro and SomenteNumeros. Most cases take a catalogue row, sometimes
 * with its condition, format or type changed. Each one sets the record's key values (ramo, driver
 * CPF, emission date, number) on a fresh RegistroConvertido, then validates one received value. It
 * checks the stored slot, the error text and any notices. The last tests run whole records in
 * table order, so problems written before the number row are seen to take the number once that row
 * is read.
 */
#include "engine/validacao.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "parametrization/catalogo.h"
#include "text/numeros.h"

namespace trelmo {
namespace {

// Two-digit years fall in a window from 50 years before this year to 49 after: 2026 - 50 = 1976
// and 2026 + 49 = 2075.
constexpr int kAnoDosTestes = 2026;  // two-digit years: 1976 to 2075
constexpr TipoSaida kPadrao = TipoSaida::LayoutPadrao;
constexpr TipoSaida kXml = TipoSaida::XmlOutrosDocs;

// The field's row as a new parametrization has it, with a condition and a
// format of the test's choice.
LinhaParametrizacao LinhaDoCatalogo(const std::string& campo, const std::string& condicao = "",
                                    const std::string& formato = "") {
  // The catalogue is built once and each call copies the row, so a test can change its copy
  // without affecting other cases. An unknown field throws instead of indexing the table with a
  // negative position.
  static const TabelaParametrizacao tabela = TabelaDoCatalogo();
  const std::ptrdiff_t indice = tabela.Localiza(campo);
  if (indice < 0) throw std::invalid_argument("campo fora do cat\xE1logo: " + campo);
  LinhaParametrizacao linha = tabela[static_cast<std::size_t>(indice)];
  // The condition is always replaced, so the empty default clears any condition the catalogue row
  // had. An empty format keeps the catalogue's own format.
  linha.condicao = condicao;
  if (!formato.empty()) linha.formato = formato;
  return linha;
}

// The key values of the record when the field is validated.
struct Chaves {
  std::string ramo;
  std::string cpf;
  std::optional<Data> emissao;
  std::optional<std::string> numero = "123";  // nothing: the number row not reached yet
};

struct Resultado {
  std::string valor;
  std::string erro;
  std::vector<std::string> avisos;
};

// Key values are set before the validation because the validators read them: the ramo picks lists,
// the CPF decides the RG default, and the emission date is the bound for the shipping date. The
// slot is then read back by the row's field name.
Resultado Valida(const LinhaParametrizacao& linha, const std::string& recebido, TipoSaida saida,
                 const Chaves& chaves, int numeroRegistro = 3) {
  Resultado resultado;
  RegistroConvertido registro;
  registro.IniciaRegistro();
  registro.DefineRamoAtual(chaves.ramo);
  registro.DefineCpfMotoristaAtual(chaves.cpf);
  if (chaves.emissao) registro.DefineDataEmissaoAtual(*chaves.emissao);
  // With the number defined beforehand, any problem is written as "Documento 123 - " at once, with
  // no place kept for it.
  if (chaves.numero) registro.DefineNumeroAtual(*chaves.numero, resultado.erro);
  ContextoValidacao contexto;
  contexto.saida = saida;
  contexto.anoAtual = kAnoDosTestes;
  contexto.aviso = [&](const std::string& aviso) { resultado.avisos.push_back(aviso); };

  const RegraCampo regra(linha);
  // Every type validated through this helper has a validator, so true is expected; the false
  // return is covered by ChoosesTheValidatorByType. The default record number 3 gives the "Linha
  // 3:" heading that Verifica expects.
  EXPECT_TRUE(ValidaCampo(recebido, resultado.erro, numeroRegistro, regra, contexto, registro));
  resultado.valor = registro.Valor(linha.campo);
  return resultado;
}

// One case: a field, a received value, the output and ramo, the stored value
// and the problem after "Documento 123 - " + DESCRICAO, or nothing.
struct Caso {
  std::string campo;
  std::string recebido;
  TipoSaida saida;
  std::string ramo;
  std::string esperado;
  std::string problema;  // empty: no problem
  std::string condicao = "";
  std::string formato = "";
};

// Each case starts from the base keys with its own ramo. The expected error is put together as the
// heading, "Documento 123 - ", the row's description and the case's tail, so the cases list only
// the tail, such as " - Campo vazio.".
void Verifica(const std::vector<Caso>& casos, const Chaves& base = {}) {
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.campo + " '" + caso.recebido + "' " + (caso.saida == kXml ? "XML" : "padr\xE3o") +
                 " ramo '" + caso.ramo + "'");
    Chaves chaves = base;
    chaves.ramo = caso.ramo;
    const LinhaParametrizacao linha = LinhaDoCatalogo(caso.campo, caso.condicao, caso.formato);
    const Resultado resultado = Valida(linha, caso.recebido, caso.saida, chaves);
    EXPECT_EQ(resultado.valor, caso.esperado);
    if (caso.problema.empty()) {
      EXPECT_EQ(resultado.erro, "");
    } else {
      EXPECT_EQ(resultado.erro, "Linha 3:\rDocumento 123 - " + linha.descricao + caso.problema);
    }
  }
}

TEST(AdicionaErro, FirstProblemStartsTheLineHeading) {
  std::string erro;
  // The heading is written only when the text is empty; each later problem is appended after "\r".
  AdicionaErro(erro, 7, "primeiro");
  EXPECT_EQ(erro, "Linha 7:\rprimeiro");
  // The line number passed here, 99, is ignored because the heading already exists.
  AdicionaErro(erro, 99, "segundo");  // the heading is written once
  EXPECT_EQ(erro, "Linha 7:\rprimeiro\rsegundo");
}

TEST(SomenteNumeros, KeepsOnlyDigitsInOrder) {
  // Only the ASCII digits 0 to 9 are kept: the sign, dots, blanks and any other byte are dropped,
  // so "-7" gives "7".
  const std::vector<std::pair<std::string, std::string>> casos = {
      {"12.345-6", "123456"}, {"012.345.678-90", "01234567890"}, {"", ""},
      {"abc", ""},            {" 1 2\t3 ", "123"},                {"\xB9\xB2\xB3", ""},  // superscript digits
      {"-7", "7"},
  };
  for (const auto& [texto, esperado] : casos) EXPECT_EQ(SomenteNumeros(texto), esperado) << texto;
  // Long texts keep every digit, across any number of 64-digit blocks.
  std::string longo;
  std::string digitos;
  // A dot follows each digit whose index is a multiple of 7, so the 300 digits are broken by 43
  // dots (indexes 0, 7, and so on up to 294).
  for (int i = 0; i < 300; ++i) {
    longo += static_cast<char>('0' + i % 10);
    digitos += static_cast<char>('0' + i % 10);
    if (i % 7 == 0) longo += '.';
  }
  EXPECT_EQ(SomenteNumeros(longo), digitos);
  // Exactly 64 digits fill one block with nothing left over.
  EXPECT_EQ(SomenteNumeros(std::string(64, '9')), std::string(64, '9'));
}

TEST(ValidaTexto, MandatoryEmptyFieldDrawsCampoVazio) {
  const LinhaParametrizacao serie = LinhaDoCatalogo("mvtmp_serie");
  // A value of blanks only counts as empty, so a mandatory field draws "Campo vazio" and its slot
  // stays empty.
  const Resultado resultado = Valida(serie, "   ", kPadrao, {});
  EXPECT_EQ(resultado.erro, "Linha 3:\rDocumento 123 - S\xE9rie do Documento - Campo vazio.");
  EXPECT_EQ(resultado.valor, "");
}

TEST(ValidaTexto, EmptyRamoIsReportedOnlyForTheStandardLayout) {
  // The ramo is mandatory under the standard layout only. Under XML an empty ramo passes without a
  // problem, and " 52 " is trimmed.
  Verifica({
      {"mvtmp_ramo", "", kPadrao, "", "", " - Campo vazio."},
      {"mvtmp_ramo", "", kXml, "", "", ""},
      {"mvtmp_ramo", " 52 ", kXml, "", "52", ""},
      // another mandatory field is reported with the XML output too
      {"mvtmp_tipo_doc", "", kXml, "", "", " - Campo vazio."},
      // an optional one is never
      {"mvtmp_cod_mercadoria", "", kPadrao, "", "", ""},
  });
}

TEST(ValidaTexto, FlagFieldsAcceptSOrN) {
  // The problem shows the stored value and then the value as received, so " x " prints as "(X) / (
  // x )".
  Verifica({
      {"mvtmp_urbano", "s", kPadrao, "", "S", ""},
      {"mvtmp_urbano", "N", kPadrao, "", "N", ""},
      {"mvtmp_urbano", "X", kPadrao, "", "X", " - Valor fora da faixa aceita. (X) / (X)."},
      {"mvtmp_urbano", " x ", kPadrao, "", "X", " - Valor fora da faixa aceita. (X) / ( x )."},
      // the grid's words are cut to the one character of Texto(1)
      {"mvtmp_proprio", "Sim", kPadrao, "", "S", ""},
      {"mvtmp_veic_mp", "N\xE3o", kPadrao, "", "N", ""},
      {"mvtmp_taxarcfdc", "1", kXml, "", "1", " - Valor fora da faixa aceita. (1) / (1)."},
      {"mvtmp_rastreado", "n", kXml, "52", "N", ""},
      {"mvtmp_escolta", "?", kPadrao, "", "?", " - Valor fora da faixa aceita. (?) / (?)."},
      // mvtmp_pc_ou_vi has no list
      {"mvtmp_pc_ou_vi", "X", kPadrao, "", "X", ""},
      // a value that its format reduces to nothing is contained in every list
      {"mvtmp_urbano", "-", kPadrao, "", "", "", "", "S"},
  });
}

TEST(ValidaTexto, OcdIcRiAcceptOnlyNForRamo52) {
  // Under ramo 52 the list for these fields narrows to N, and the message names the ramo. Other
  // ramos accept S, and a value outside the general list gets the plain message.
  Verifica({
      {"mvtmp_ocd", "S", kPadrao, "52", "S",
       " - Valor fora da faixa aceita para o ramo '52-RCT/AC'. (S) / (S)."},
      {"mvtmp_ocd", "N", kPadrao, "52", "N", ""},
      {"mvtmp_ocd", "S", kPadrao, "21", "S", ""},
      {"mvtmp_ic", "S", kXml, "54", "S", ""},
      {"mvtmp_ic", "X", kXml, "54", "X", " - Valor fora da faixa aceita. (X) / (X)."},
      {"mvtmp_ri", "s", kXml, "52", "S",
       " - Valor fora da faixa aceita para o ramo '52-RCT/AC'. (S) / (s)."},
  });
}

TEST(ValidaTexto, NewGoodsAcceptNOnlyForRamo21) {
  // N is accepted only under ramo 21, and any other ramo rejects it with a message about the
  // ramos. S is accepted under either ramo, and an empty value draws no problem.
  Verifica({
      {"mvtmp_merc_nova", "N", kPadrao, "21", "N", ""},
      {"mvtmp_merc_nova", "S", kPadrao, "21", "S", ""},
      {"mvtmp_merc_nova", "X", kPadrao, "21", "X", " - Valor fora da faixa aceita. (X) / (X)."},
      {"mvtmp_merc_nova", "S", kPadrao, "54", "S", ""},
      {"mvtmp_merc_nova", "N", kPadrao, "54", "N",
       " - Valor fora da faixa aceita para os ramos diferentes de '21-TN'. (N) / (N)."},
      {"mvtmp_merc_nova", "", kPadrao, "54", "", ""},
  });
}

TEST(ValidaTexto, StatesAndCountries) {
  // Under ramo 32 the standard layout turns any non-empty pc_origem into VI and requires it. Under
  // XML neither rule applies, so "XX" is checked against the list and an empty value passes.
  // pc_destino under ramo 32 in the standard layout takes AR but rejects SP with the ramo's
  // message. Under ramo 21 in the standard layout, pc_origem rejects VI and pc_destino rejects AR.
  Verifica({
      {"mvtmp_origem", "sp", kPadrao, "21", "SP", ""},
      {"mvtmp_destino", "XX", kPadrao, "21", "XX", " - Valor fora da faixa aceita. (XX) / (XX)."},
      {"mvtmp_origem", "EX", kXml, "32", "EX", ""},
      {"mvtmp_destino", "EX", kPadrao, "32", "EX", " - Valor fora da faixa aceita. (EX) / (EX)."},
      {"mvtmp_origem", "EX", kXml, "21", "EX", " - Valor fora da faixa aceita. (EX) / (EX)."},
      // with ramo 32 in the standard layout every non-empty origin becomes VI
      {"mvtmp_pc_origem", "SP", kPadrao, "32", "VI", ""},
      {"mvtmp_pc_origem", "qualquer", kPadrao, "32", "VI", ""},
      {"mvtmp_pc_origem", "", kPadrao, "32", "",
       " - Esse campo \xE9 obrigat\xF3rio para o ramo '32-RCTRC/VI'."},
      {"mvtmp_pc_origem", "XX", kXml, "32", "XX", " - Valor fora da faixa aceita. (XX) / (XX)."},
      {"mvtmp_pc_origem", "VI", kPadrao, "21", "VI", " - Valor fora da faixa aceita. (VI) / (VI)."},
      {"mvtmp_pc_origem", "", kPadrao, "21", "", ""},
      {"mvtmp_pc_origem", "", kXml, "32", "", ""},
      {"mvtmp_pc_destino", "ar", kPadrao, "32", "AR", ""},
      {"mvtmp_pc_destino", "SP", kPadrao, "32", "SP",
       " - Valor fora da faixa aceita para o ramo '32-RCTRC/VI'. (SP) / (SP)."},
      {"mvtmp_pc_destino", "ZZ", kXml, "32", "ZZ", ""},
      {"mvtmp_pc_destino", "AR", kPadrao, "21", "AR", " - Valor fora da faixa aceita. (AR) / (AR)."},
      {"mvtmp_pc_destino", "RJ", kXml, "21", "RJ", ""},
      {"mvtmp_pc_destino", "", kPadrao, "32", "",
       " - Esse campo \xE9 obrigat\xF3rio para o ramo '32-RCTRC/VI'."},
      // the list test is a substring test of the value cut to Texto(2)
      {"mvtmp_origem", "S|", kPadrao, "21", "S|", ""},
  });
}

TEST(ValidaTexto, CodeFields) {
  // A long code such as "4-Resp. de Terceiros" is cut to its first character before the list test.
  // pc_tipo_transp is mandatory only under ramo 32 in the standard layout.
  Verifica({
      {"mvtmp_tipo_mov", "1", kPadrao, "", "1", ""},
      {"mvtmp_tipo_mov", "5", kPadrao, "", "5", " - Valor fora da faixa aceita. (5) / (5)."},
      {"mvtmp_tipo_mov", "4-Resp. de Terceiros", kPadrao, "", "4", ""},
      {"mvtmp_pc_tipo_transp", "5", kPadrao, "32", "5", ""},
      {"mvtmp_pc_tipo_transp", "6", kPadrao, "21", "6", " - Valor fora da faixa aceita. (6) / (6)."},
      {"mvtmp_pc_tipo_transp", "", kPadrao, "32", "",
       " - Esse campo \xE9 obrigat\xF3rio para o ramo '32-RCTRC/VI'."},
      {"mvtmp_pc_tipo_transp", "", kXml, "32", "", ""},
      {"mvtmp_pc_tipo_transp", "", kPadrao, "21", "", ""},
      {"mvtmp_pc_tipo_viagem", "2", kPadrao, "", "2", ""},
      {"mvtmp_pc_tipo_viagem", "3", kPadrao, "", "3", " - Valor fora da faixa aceita. (3) / (3)."},
  });
}

TEST(ValidaTexto, LengthLimitCutsWithoutAProblem) {
  const std::string longo(100, 'a');
  // Text longer than the limit is cut without any problem. "ABCDEF GH" cut to 7 is "ABCDEF ", and
  // trimming after the cut gives "ABCDEF".
  Verifica({
      {"mvtmp_obser", longo, kPadrao, "", std::string(80, 'A'), ""},
      {"mvtmp_placa", "abc1234xyz", kPadrao, "", "ABC1234", ""},
      {"mvtmp_placa", "ABCDEF GH", kPadrao, "", "ABCDEF", ""},   // cut, then trimmed
      {"mvtmp_serie", "  12  ", kPadrao, "", "12", ""},
      // only a to z are upper-cased
      {"mvtmp_filial", "a\xE7\xE3o", kPadrao, "", "A\xE7\xE3O", ""},
  });
}

TEST(ValidaTexto, ConditionThenUpperCaseThenFormat) {
  // The condition's result is upper-cased afterwards, so "xyz" is stored as "XYZ". VAZIO empties
  // the value, which then draws "Campo vazio" for a mandatory field. ELSE supplies the result when
  // no other item matches, as "talvez" gets N.
  Verifica({
      {"mvtmp_cod_mercadoria", "a", kPadrao, "", "XYZ", "", "=|A|xyz"},
      {"mvtmp_serie", "x", kPadrao, "", "", " - Campo vazio.", "=|X|VAZIO"},
      {"mvtmp_urbano", "sim", kPadrao, "", "S", "", "=|SIM|S;ELSE||N"},
      {"mvtmp_urbano", "talvez", kPadrao, "", "N", "", "=|SIM|S;ELSE||N"},
      // the ramo of the document chooses the translation
      {"mvtmp_tipo_doc", "x", kPadrao, "52", "3", "", "RAMO|52|3;ELSE||1"},
      {"mvtmp_tipo_doc", "x", kPadrao, "21", "1", "", "RAMO|52|3;ELSE||1"},
      // the format runs on the upper-cased value; folded accents stay lower case
      {"mvtmp_obser", " S\xE3o Paulo - sp ", kPadrao, "", "SaOPAULOSP", "", "", "S"},
      {"mvtmp_serie", "a-b", kPadrao, "", "AB", "", "", "S"},
  });
}

TEST(ValidaTexto, DriverIdDefaultsToOneWithoutCpf) {
  const LinhaParametrizacao rg = LinhaDoCatalogo("mvtmp_rg_motorista");
  struct CasoRg {
    std::string recebido;
    std::string cpf;
    std::string esperado;
  };
  // The RG becomes "1" only when both the RG and the CPF are empty or blank. With a CPF present,
  // an empty RG stays empty, and a given RG is upper-cased and kept. None of these cases draws a
  // problem.
  const std::vector<CasoRg> casos = {
      {"", "", "1"}, {"  ", "", "1"}, {"", "1234567890", ""}, {"mg-12", "", "MG-12"}, {"mg-12", "1", "MG-12"},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE("'" + caso.recebido + "' cpf '" + caso.cpf + "'");
    Chaves chaves;
    chaves.cpf = caso.cpf;
    const Resultado resultado = Valida(rg, caso.recebido, kPadrao, chaves);
    EXPECT_EQ(resultado.valor, caso.esperado);
    EXPECT_EQ(resultado.erro, "");
  }
}

TEST(ValidaTexto, TextTypeWithoutSizeFailsWhenAValueNeedsIt) {
  LinhaParametrizacao linha = LinhaDoCatalogo("mvtmp_obser");
  linha.tipo = "Texto";
  std::string erro;
  RegistroConvertido registro;
  registro.IniciaRegistro();
  ContextoValidacao contexto;
  const RegraCampo regra(linha);
  // The bare "Texto" type has no size, so the validation throws runtime_error as soon as a
  // non-empty value needs cutting.
  EXPECT_THROW(ValidaTexto("abc", erro, 1, regra, contexto, registro), std::runtime_error);
  // an empty value never reaches the size
  EXPECT_NO_THROW(ValidaTexto("", erro, 1, regra, contexto, registro));
}

TEST(ValidaTexto, MalformedConditionEndsTheValidation) {
  const RegraCampo regra(LinhaDoCatalogo("mvtmp_serie", "=|A|Y;;"));
  std::string erro;
  RegistroConvertido registro;
  registro.IniciaRegistro();
  // A condition that cannot be parsed throws runtime_error; it does not add a problem to the error
  // text.
  EXPECT_THROW(ValidaTexto("B", erro, 1, regra, ContextoValidacao{}, registro), std::runtime_error);
}

TEST(ValidaInteiro, DigitsOnlyThenNumber) {
  // Digits are taken first and then read as a number, so leading zeros go. For mvtmp_numero, a
  // value above 2147483647 keeps its digits and is flagged as the wrong type, and a value with no
  // digits counts as empty. The CPF, CNPJ and CEP fields take wider values, and from 16
  // significant digits on a value prints in a rounded exponent form. A condition may give "7" or
  // "-5", but "X" and "1 2" are refused.
  Verifica({
      {"mvtmp_numero", "12.345-6", kPadrao, "", "123456", ""},
      {"mvtmp_numero", "0000123", kPadrao, "", "123", ""},
      {"mvtmp_numero", "2147483647", kPadrao, "", "2147483647", ""},
      {"mvtmp_numero", "2147483648", kPadrao, "", "2147483648",
       " - Tipo de dado incorreto. (2147483648) / (2147483648)."},
      {"mvtmp_numero", "", kPadrao, "", "", " - Campo vazio."},
      {"mvtmp_numero", "abc", kPadrao, "", "", " - Campo vazio."},
      {"mvtmp_cpf_motorista", "012.345.678-90", kPadrao, "", "1234567890", ""},
      {"mvtmp_codcliente", "00.123.456/0001-90", kPadrao, "", "123456000190", ""},
      {"mvtmp_cnpj_cli_ddr", "99999999999999", kXml, "", "99999999999999", ""},
      {"mvtmp_cep_origem", "01310-100", kPadrao, "", "1310100", ""},
      {"mvtmp_cep_destino", "", kPadrao, "", "", ""},  // optional
      // long numbers print with 15 significant digits at most
      {"mvtmp_cnpj_cli_ddr", "1234567890123456", kPadrao, "", "1,23456789012346E15", ""},
      // a condition may give what is not a number
      {"mvtmp_numero", "5", kPadrao, "", "7", "", "=|5|7"},
      {"mvtmp_numero", "1", kPadrao, "", "-5", "", "=|1|-5"},
      {"mvtmp_cep_origem", "1", kPadrao, "", "X", " - Tipo de dado incorreto. (X) / (1).", "=|1|X"},
      {"mvtmp_numero", "1", kPadrao, "", "1 2", " - Tipo de dado incorreto. (1 2) / (1).", "=|1|1 2"},
      {"mvtmp_numero", "8", kPadrao, "", "", " - Campo vazio.", "=|8|VAZIO"},
  });
}

TEST(ValidaInteiro, LongNumbersPrintAsTheirFifteenDigitReading) {
  // Whatever the digits, the field holds what FormataGeral prints of the
  // number: leading zeros dropped, 16 or more significant digits rounded.
  std::mt19937 sorteio(5);
  std::vector<std::string> valores = {"0", "000", "0000000000000000000001", "100000000000000", "999999999999999",
                                      "1000000000000000", "0999999999999999", "9999999999999999"};
  for (int i = 0; i < 2000; ++i) {
    std::string digitos(1 + sorteio() % 19, '0');
    // Every third value draws only 0 and 1, which gives many leading zeros; lengths run from 1 to
    // 19 digits, past the 15 that print exactly.
    for (char& c : digitos) c = static_cast<char>('0' + sorteio() % (i % 3 == 0 ? 2 : 10));
    valores.push_back(digitos);
  }
  for (const std::string& valor : valores) {
    const Resultado resultado = Valida(LinhaDoCatalogo("mvtmp_cpf_motorista"), valor, kPadrao, {});
    EXPECT_EQ(resultado.valor, FormataGeral(*LeFloat(valor))) << valor;
    EXPECT_EQ(resultado.erro, "") << valor;
  }
}

TEST(ValidaInteiro, IntegersPrintAsTheirNumber) {
  // Digits with or without leading zeros, up to twelve: the number as an
  // integer prints it, or a wrong type when it does not fit in 32 bits.
  std::mt19937 sorteio(9);
  for (int i = 0; i < 3000; ++i) {
    // Lengths of 1 to 12 digits fall on both sides of the 32-bit limit of 2147483647, which has 10
    // digits.
    std::string digitos(1 + sorteio() % 12, '0');
    for (char& c : digitos) c = static_cast<char>('0' + sorteio() % (i % 3 == 0 ? 2 : 10));
    const long long numero = std::stoll(digitos);
    const Resultado resultado = Valida(LinhaDoCatalogo("mvtmp_numero"), digitos, kPadrao, {});
    if (numero <= 2147483647) {
      EXPECT_EQ(resultado.valor, std::to_string(numero)) << digitos;
      EXPECT_EQ(resultado.erro, "") << digitos;
    } else {
      EXPECT_EQ(resultado.valor, digitos);
      EXPECT_NE(resultado.erro.find("Tipo de dado incorreto"), std::string::npos) << digitos;
    }
  }
}

TEST(ValidaData, StandardLayoutAndXmlForms) {
  // The standard layout stores ddmmyy and XML stores yyyy-mm-dd, with single-digit days and months
  // padded. Impossible dates, dates before 1901 and input already in yyyy-mm-dd are refused and
  // kept as received. Formats and conditions run first, turning "20210315", "15.03.21" or "x" into
  // a day/month/year the validator reads.
  Verifica({
      {"mvtmp_data_emissao", "15/03/2021", kPadrao, "", "150321", ""},
      {"mvtmp_data_emissao", "15/03/2021", kXml, "", "2021-03-15", ""},
      {"mvtmp_data_emissao", " 1/2/2021 ", kXml, "", "2021-02-01", ""},
      {"mvtmp_data_emissao", "31/02/2021", kPadrao, "", "31/02/2021",
       " - Tipo de dado incorreto. (31/02/2021) / (31/02/2021)."},
      {"mvtmp_data_emissao", "31/12/1900", kPadrao, "", "31/12/1900",
       " - Tipo de dado incorreto. (31/12/1900) / (31/12/1900)."},
      {"mvtmp_data_emissao", "01/01/1901", kPadrao, "", "010101", ""},
      {"mvtmp_data_emissao", "01/01/1901", kXml, "", "1901-01-01", ""},
      {"mvtmp_data_emissao", "2021-03-15", kXml, "", "2021-03-15",
       " - Tipo de dado incorreto. (2021-03-15) / (2021-03-15)."},
      {"mvtmp_data_emissao", "", kPadrao, "", "", " - Campo vazio."},
      // two-digit years in the window 1976..2075
      {"mvtmp_data_emissao", "15/03/76", kXml, "", "1976-03-15", ""},
      {"mvtmp_data_emissao", "15/03/75", kXml, "", "2075-03-15", ""},
      // the format first
      {"mvtmp_data_emissao", "20210315", kPadrao, "", "150321", "", "", "AMD|N||4|N"},
      {"mvtmp_data_emissao", "15.03.21", kXml, "", "2021-03-15", "", "", "DMA|N||2|S"},
      {"mvtmp_data_emissao", "x", kXml, "", "2021-03-15", "", "=|X|15/03/2021"},
      // an empty shipping date keeps six blanks in its place
      {"mvtmp_data_embarque", "", kPadrao, "", "      ", ""},
      {"mvtmp_data_embarque", "  ", kXml, "", "      ", ""},
  });
}

TEST(ValidaData, FormatFailureSendsANoticeAndTheValueIsRefused) {
  const LinhaParametrizacao linha = LinhaDoCatalogo("mvtmp_data_emissao", "", "DMA|S|/||N");
  // When the format fails, one notice is sent through the context, starting with the text checked
  // below. The raw value is stored and then flagged as the wrong type.
  const Resultado resultado = Valida(linha, "15//2021", kPadrao, {});
  ASSERT_EQ(resultado.avisos.size(), 1u);
  EXPECT_EQ(resultado.avisos[0].rfind("Erro ao aplicar formato: \r\r", 0), 0u);
  EXPECT_EQ(resultado.valor, "15//2021");
  EXPECT_EQ(resultado.erro,
            "Linha 3:\rDocumento 123 - Data de Emiss\xE3o - Tipo de dado incorreto. (15//2021) / (15//2021).");
}

TEST(ValidaData, ShippingBeforeEmission) {
  Chaves comEmissao;
  comEmissao.emissao = Data{2021, 3, 15};
  // A shipping date before the emission date is stored in its output form and draws a problem that
  // shows both forms. The same day or a later day passes, and an unreadable shipping date gets
  // only the wrong-type problem.
  Verifica(
      {
          {"mvtmp_data_embarque", "14/03/2021", kPadrao, "", "140321",
           " - A data de embarque \xE9 inferior \xE9 data de emiss\xE3o. (140321) / (14/03/2021)."},
          {"mvtmp_data_embarque", "14/03/2021", kXml, "", "2021-03-14",
           " - A data de embarque \xE9 inferior \xE9 data de emiss\xE3o. (2021-03-14) / (14/03/2021)."},
          {"mvtmp_data_embarque", "15/03/2021", kPadrao, "", "150321", ""},
          {"mvtmp_data_embarque", "16/03/2021", kPadrao, "", "160321", ""},
          // an invalid shipping date draws only the wrong type
          {"mvtmp_data_embarque", "32/03/2021", kPadrao, "", "32/03/2021",
           " - Tipo de dado incorreto. (32/03/2021) / (32/03/2021)."},
          {"mvtmp_data_embarque", "", kPadrao, "", "      ", ""},
      },
      comEmissao);
  // without a valid emission date there is no comparison
  Verifica({{"mvtmp_data_embarque", "01/01/1901", kPadrao, "", "010101", ""}});
}

TEST(ValidaData, EmissionDateBecomesAKeyValue) {
  RegistroConvertido registro;
  registro.IniciaRegistro();
  ContextoValidacao contexto;
  contexto.anoAtual = kAnoDosTestes;
  std::string erro;
  const RegraCampo emissao(LinhaDoCatalogo("mvtmp_data_emissao"));
  const RegraCampo embarque(LinhaDoCatalogo("mvtmp_data_embarque"));

  // Validating the emission row records its date in the record, so the shipping row validated
  // after it has a bound to compare against.
  ValidaData("15/03/21", erro, 1, emissao, contexto, registro);
  ASSERT_TRUE(registro.DataEmissaoAtual().has_value());
  EXPECT_EQ(*registro.DataEmissaoAtual(), (Data{2021, 3, 15}));
  ValidaData("10/03/2021", erro, 1, embarque, contexto, registro);
  EXPECT_NE(erro.find("A data de embarque"), std::string::npos);

  // the next record forgets it
  registro.IniciaRegistro();
  std::string erroSeguinte;
  ValidaData("10/03/2021", erroSeguinte, 2, embarque, contexto, registro);
  EXPECT_EQ(erroSeguinte, "");
}

TEST(ValidaHora, StandardLayoutAndXmlForms) {
  // The standard layout stores hhmm and drops the seconds; XML stores hh:mm:ss with each part
  // padded. Hour 25 and "0930" without a colon are refused unless a format first turns the value
  // into hours and minutes. An empty time draws no problem.
  Verifica({
      {"mvtmp_hora_embarque", "09:30", kPadrao, "", "0930", ""},
      {"mvtmp_hora_embarque", "09:30", kXml, "", "09:30:00", ""},
      {"mvtmp_hora_embarque", "9:5:7", kXml, "", "09:05:07", ""},
      {"mvtmp_hora_embarque", "9:5:7", kPadrao, "", "0905", ""},
      {"mvtmp_hora_embarque", "25:00", kPadrao, "", "25:00", " - Tipo de dado incorreto. (25:00) / (25:00)."},
      {"mvtmp_hora_embarque", "0930", kXml, "", "0930", " - Tipo de dado incorreto. (0930) / (0930)."},
      {"mvtmp_hora_embarque", "", kPadrao, "", "", ""},
      {"mvtmp_hora_embarque", "0930", kPadrao, "", "0930", "", "", "N|HM|N||N"},
      {"mvtmp_hora_embarque", "3009", kXml, "", "09:30:00", "", "", "N|MH|N||N"},
  });
}

TEST(ValidaDecimal, StandardLayoutPrintsTwoDecimals) {
  // The standard layout prints a comma and two decimals, rounded, with at least two integer
  // digits: 5 gives "05,00" and 0,256 gives "00,26". Blanks, letters and thousands dots are
  // refused. Under XML the raw value is stored unchecked, but an empty mandatory field still draws
  // "Campo vazio".
  Verifica({
      {"mvtmp_valor_merc", "5", kPadrao, "", "05,00", ""},
      {"mvtmp_valor_merc", "1234,5", kPadrao, "", "1234,50", ""},
      {"mvtmp_valor_merc", " 0,256 ", kPadrao, "", "00,26", ""},
      {"mvtmp_valor_merc", "-3,5", kPadrao, "", "-03,50", ""},
      {"mvtmp_valor_merc", "12 34", kPadrao, "", "12 34", " - Tipo de dado incorreto. (12 34) / (12 34)."},
      {"mvtmp_valor_merc", "12a", kPadrao, "", "12a", " - Tipo de dado incorreto. (12a) / (12a)."},
      {"mvtmp_valor_merc", "1.234,56", kPadrao, "", "1.234,56",
       " - Tipo de dado incorreto. (1.234,56) / (1.234,56)."},
      {"mvtmp_valor_merc", "", kPadrao, "", "", " - Campo vazio."},
      {"mvtmp_vl_container", "", kPadrao, "", "", ""},
      {"mvtmp_frete", "123456", kPadrao, "", "1234,56", "", "", "N||2|N"},
      {"mvtmp_avarias", "R$ 1.234,56", kPadrao, "", "00,00", "", "", "N||2|S"},
      // the XML documents take the value as it is, unformatted and unchecked
      {"mvtmp_valor_merc", "12 34", kXml, "", "12 34", ""},
      {"mvtmp_valor_merc", "12a", kXml, "", "12a", ""},
      {"mvtmp_lucros", "123456", kXml, "", "123456", "", "", "N||2|N"},
      {"mvtmp_valor_merc", "", kXml, "", "", " - Campo vazio."},
  });
}

TEST(ValidaCampo, ChoosesTheValidatorByType) {
  struct CasoTipo {
    std::string tipo;
    std::string recebido;
    std::string esperado;
  };
  // Type names are matched ignoring case and trailing blanks, and the size in parentheses limits
  // Texto.
  const std::vector<CasoTipo> casos = {
      {"Texto(3)", " abcd ", "ABC"}, {"texto(3)", "abcd", "ABC"},   {"Inteiro", "0012", "12"},
      {"INTEIRO ", "0012", "12"},    {"Data", "1/2/2021", "010221"}, {"Hora", "9:30", "0930"},
      {"Decimal(15,2)", "5", "05,00"},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.tipo);
    LinhaParametrizacao linha = LinhaDoCatalogo("mvtmp_cod_liber_mot");
    linha.tipo = caso.tipo;
    EXPECT_EQ(Valida(linha, caso.recebido, kPadrao, {}).valor, caso.esperado);
  }

  // a type without a validator leaves its slot empty
  LinhaParametrizacao linha = LinhaDoCatalogo("mvtmp_cod_liber_mot");
  linha.tipo = "Moeda";
  RegistroConvertido registro;
  registro.IniciaRegistro();
  registro.Grava("mvtmp_cod_liber_mot", "antes");
  // This call clears the "antes" written just before, so an empty slot afterwards shows the
  // validator wrote nothing.
  registro.IniciaRegistro();
  std::string erro;
  // A type with no validator returns false and adds no problem.
  EXPECT_FALSE(ValidaCampo("abc", erro, 1, RegraCampo(linha), ContextoValidacao{}, registro));
  EXPECT_EQ(registro.Valor("mvtmp_cod_liber_mot"), "");
  EXPECT_EQ(erro, "");
}

// Runs the rows of a record in table order, as the extraction does.
std::string ValidaRegistro(RegistroConvertido& registro, int numeroRegistro,
                           const std::vector<std::pair<std::string, std::string>>& valores,
                           TipoSaida saida = kPadrao) {
  ContextoValidacao contexto;
  contexto.saida = saida;
  contexto.anoAtual = kAnoDosTestes;
  std::string erro;
  // The record is restarted and its rows are validated in order. After each row,
  // AtualizaCamposChave runs, so later rows see the key values just read, and problems already
  // written receive the number once its row is reached.
  registro.IniciaRegistro();
  for (const auto& [campo, valor] : valores) {
    const RegraCampo regra(LinhaDoCatalogo(campo));
    ValidaCampo(valor, erro, numeroRegistro, regra, contexto, registro);
    registro.AtualizaCamposChave(regra.Campo(), erro);
  }
  return erro;
}

TEST(ValidaRegistro, ProblemsBeforeTheNumberRowGetTheRecordsNumber) {
  RegistroConvertido registro;
  const std::string erro = ValidaRegistro(
      registro, 7, {{"mvtmp_codcliente", ""}, {"mvtmp_serie", ""}, {"mvtmp_numero", "0456"}, {"mvtmp_ramo", "21"},
                    {"mvtmp_urbano", "X"}});
  // The problems of codcliente and serie came before the number row and received "456" with the
  // leading zero dropped. The urbano problem comes after and gets the number at once.
  EXPECT_EQ(erro,
            "Linha 7:"
            "\rDocumento 456 - CNPJ do Segurado - Campo vazio."
            "\rDocumento 456 - S\xE9rie do Documento - Campo vazio."
            "\rDocumento 456 - Urbano - Valor fora da faixa aceita. (X) / (X).");
  EXPECT_EQ(registro.NumeroAtual(), "456");
  EXPECT_EQ(registro.RamoAtual(), "21");

  // the next record does not show the previous number
  const std::string seguinte = ValidaRegistro(registro, 8, {{"mvtmp_serie", ""}, {"mvtmp_numero", "789"}});
  EXPECT_EQ(seguinte, "Linha 8:\rDocumento 789 - S\xE9rie do Documento - Campo vazio.");
}

TEST(ValidaRegistro, EmptyOrInvalidNumberIsShownAsConverted) {
  RegistroConvertido registro;
  // An empty number fills the kept places with its empty converted value, which leaves "Documento
  // -".
  EXPECT_EQ(ValidaRegistro(registro, 2, {{"mvtmp_serie", ""}, {"mvtmp_numero", ""}}),
            "Linha 2:"
            "\rDocumento  - S\xE9rie do Documento - Campo vazio."
            "\rDocumento  - N\xFAmero do Documento - Campo vazio.");
  // An out-of-range number still fills the places, with the digits it stored.
  EXPECT_EQ(ValidaRegistro(registro, 3, {{"mvtmp_numero", "9999999999"}}),
            "Linha 3:"
            "\rDocumento 9999999999 - N\xFAmero do Documento - Tipo de dado incorreto. (9999999999) / (9999999999).");
}

TEST(ValidaRegistro, ValidRecordLeavesTheErrorTextEmptyAndFillsTheSlots) {
  RegistroConvertido registro;
  // Under ramo 32 with an empty CPF, the RG defaults to "1" and pc_origem becomes VI. The empty
  // shipping date keeps six blanks, and 1500 is stored as "1500,00".
  const std::string erro = ValidaRegistro(registro, 1,
                                          {{"mvtmp_codcliente", "12.345.678/0001-90"},
                                           {"mvtmp_serie", "u"},
                                           {"mvtmp_numero", "000123"},
                                           {"mvtmp_ramo", "32"},
                                           {"mvtmp_data_emissao", "15/03/2021"},
                                           {"mvtmp_data_embarque", ""},
                                           {"mvtmp_valor_merc", "1500"},
                                           {"mvtmp_cpf_motorista", ""},
                                           {"mvtmp_rg_motorista", ""},
                                           {"mvtmp_pc_tipo_transp", "1"},
                                           {"mvtmp_pc_origem", "PR"},
                                           {"mvtmp_pc_destino", "py"}});
  EXPECT_EQ(erro, "");
  const std::vector<std::pair<std::string, std::string>> esperados = {
      {"mvtmp_codcliente", "12345678000190"}, {"mvtmp_serie", "U"},          {"mvtmp_numero", "123"},
      {"mvtmp_ramo", "32"},                   {"mvtmp_data_emissao", "150321"}, {"mvtmp_data_embarque", "      "},
      {"mvtmp_valor_merc", "1500,00"},        {"mvtmp_rg_motorista", "1"},  {"mvtmp_pc_origem", "VI"},
      {"mvtmp_pc_destino", "PY"},             {"mvtmp_cpf_motorista", ""},
  };
  for (const auto& [campo, valor] : esperados) EXPECT_EQ(registro.Valor(campo), valor) << campo;
}

}  // namespace
}  // namespace trelmo
