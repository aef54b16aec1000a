/*
 * Runs the conversion engine on fixture files of every input kind and checks counters, error
 * texts, output names and bytes, line ranges and XML numbering. Each case builds an Ambiente: a
 * temporary program folder with cnv and Log, and a Conversor with a fixed clock and an empty
 * computer suffix, so output names are predictable. A Gravador is passed to Converte as the
 * observer and records the maximum, each progress value and each warning; it can also ask the run
 * to stop. Descricao builds the DescricaoConversao for a fixture. The ResultadoConversao returned
 * by Converte is then checked, and sometimes asked to write the layout file.
 */
#include "engine/conversao.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "core/engine/tabela_teste.h"
#include "engine/linhas_conversao.h"
#include "engine/linhas_texto.h"
#include "support/pasta_temporaria.h"

namespace trelmo {
namespace {

// Uses the TRELMO_FIXTURES folder when that variable is set, else the relative "tests/fixtures",
// which then depends on the working directory; both end in "engine", so "simples.txt" becomes
// tests/fixtures/engine/simples.txt when the variable is unset.
std::filesystem::path Fixture(const std::string& nome) {
  const char* pasta = std::getenv("TRELMO_FIXTURES");
  return std::filesystem::path(pasta != nullptr ? pasta : "tests/fixtures") / "engine" / nome;
}

// Output names take this moment as 090621_140307 (day, month, two-digit year, then hour, minute,
// second), as the file names expected below show.
const Momento kAgora{2021, 6, 9, 14, 3, 7};

// A program folder with cnv and Log, a fixed clock and no computer suffix.
struct Ambiente {
  PastaTemporaria pasta;
  // pasta is declared before conversor, so its path already exists when this initializer runs;
  // swapping the two members would build the Conversor from an unconstructed folder. The cnv and
  // Log subfolders are created in the body, after the Conversor is built.
  Conversor conversor{pasta.caminho(), [] { return kAgora; }, [] { return std::string(); }};
  Ambiente() {
    std::filesystem::create_directories(pasta.caminho() / "cnv");
    std::filesystem::create_directories(pasta.caminho() / "Log");
  }
  // Sorted so that comparisons with expected name lists do not depend on the order in which the
  // directory is iterated.
  std::vector<std::string> Cnv() const {
    std::vector<std::string> nomes;
    for (const auto& e : std::filesystem::directory_iterator(pasta.caminho() / "cnv")) {
      nomes.push_back(e.path().filename().string());
    }
    std::sort(nomes.begin(), nomes.end());
    return nomes;
  }
};

// Records the calls of the run; interrupts after `pararEm` records.
class Gravador : public ObservadorConversao {
 public:
  // With the default -1, no progress value seen in these tests matches, so the run is never
  // stopped; usaMaximo feeds UsaMaximo.
  explicit Gravador(long long pararEm = -1, bool usaMaximo = true) : pararEm_(pararEm), usaMaximo_(usaMaximo) {}
  // maximo_ stays at -1 when Inicio is never called, which is what the separator test expects from
  // an observer whose UsaMaximo is false.
  void Inicio(long long maximo) override { maximo_ = maximo; }
  bool UsaMaximo() const override { return usaMaximo_; }
  void Progresso(long long lidos) override { progresso_.push_back(lidos); }
  // Asks to stop once the latest reported progress equals pararEm_; with pararEm 3 the run ends
  // having read exactly three records.
  bool Interromper() override { return !progresso_.empty() && progresso_.back() == pararEm_; }
  void Aviso(const std::string& texto) override { avisos_.push_back(texto); }

  long long maximo_ = -1;
  std::vector<long long> progresso_;
  std::vector<std::string> avisos_;

 private:
  long long pararEm_;
  bool usaMaximo_;
};

// The separator is always ";", even for kinds that do not split on it; tests that need another
// separator change the returned value.
DescricaoConversao Descricao(TipoArquivo tipo, const std::string& arquivo, int inicio, int fim,
                             const std::vector<teste::Mapeamento>& mapeamento,
                             TipoSaida saida = TipoSaida::LayoutPadrao) {
  DescricaoConversao d;
  d.tipo = tipo;
  d.arquivo = Fixture(arquivo);
  d.separador = ";";
  d.linhaInicial = inicio;
  d.linhaFinal = fim;
  d.saida = saida;
  d.tabela = teste::TabelaCom(mapeamento);
  return d;
}

// Every kind reads the same four declarations: valid, with an error in its
// destination (number 124), without a number (ignored) and valid.
struct CasoTipo {
  std::string nome;
  TipoArquivo tipo;
  std::string arquivo;
  int inicio;
  int fim;
  std::vector<teste::Mapeamento> mapeamento;
  int numeroDoErro;  // record number of the record with error
};

std::vector<CasoTipo> CasosTipos() {
  return {
      {"simples", TipoArquivo::Simples, "simples.txt", 1, 4, teste::MapeamentoFixo(), 2},
      {"header/detalhe", TipoArquivo::HeaderDetalhe, "header_detalhe.txt", 1, 7, teste::MapeamentoHeaderDetalhe(),
       3},
      {"separador", TipoArquivo::TextoComSeparador, "separador.txt", 1, 4, teste::MapeamentoColunas(), 2},
      {"xlsx", TipoArquivo::PlanilhaExcel, "planilha_openpyxl.xlsx", 2, 5, teste::MapeamentoColunas(), 3},
      {"xls", TipoArquivo::PlanilhaExcel, "planilha_xlwt.xls", 2, 5, teste::MapeamentoColunas(), 3},
  };
}

// Each kind gets a fresh Ambiente, so the cnv counts start from an empty folder and no earlier run
// shares its output name.
TEST(Conversao, QuatroTiposDaoOsMesmosContadoresELinhas) {
  std::vector<std::string> primeiroArquivo;
  for (const CasoTipo& caso : CasosTipos()) {
    Ambiente ambiente;
    Gravador observador;
    ResultadoConversao resultado = ambiente.conversor.Converte(
        Descricao(caso.tipo, caso.arquivo, caso.inicio, caso.fim, caso.mapeamento), observador);
    const Contadores& c = resultado.contadores;
    EXPECT_EQ(c.lidos, 4) << caso.nome;
    EXPECT_EQ(c.validos, 2) << caso.nome;
    EXPECT_EQ(c.comErro, 1) << caso.nome;
    EXPECT_EQ(c.ignorados, 1) << caso.nome;
    EXPECT_NEAR(c.totalCarga, 1334.46, 1e-9) << caso.nome;
    EXPECT_EQ(observador.progresso_, (std::vector<long long>{1, 2, 3, 4})) << caso.nome;
    ASSERT_EQ(resultado.listaErros.size(), 1u) << caso.nome;
    EXPECT_EQ(resultado.listaErros[0], "Linha " + std::to_string(caso.numeroDoErro) +
                                           ":\rDocumento 124 - Destino - Valor fora da faixa aceita. (XX) / (XX).")
        << caso.nome;
    // With two valid records and one in error, the result asks whether to write rather than
    // deciding on its own.
    EXPECT_EQ(resultado.Decisao(), DecisaoLayout::Perguntar) << caso.nome;
    EXPECT_EQ(ambiente.Cnv().size(), 1u) << caso.nome;  // only the temporary file

    // Writing the layout leaves only the final name in cnv, so the temporary file counted above is
    // no longer there afterwards.
    const auto arquivo = resultado.GravaArquivoLayout();
    EXPECT_EQ(arquivo.filename(), "Trelmo_090621_140307.txt") << caso.nome;
    const std::vector<std::string> linhas = SeparaLinhas(LeArquivo(arquivo));
    ASSERT_EQ(linhas.size(), 2u) << caso.nome;
    for (const std::string& linha : linhas) EXPECT_EQ(linha.size(), 569u) << caso.nome;
    // The second output line belongs to the fourth declaration, number 125; the record without a
    // number and the record in error produce no line.
    EXPECT_EQ(linhas[1].substr(0, 20), "033002        000125") << caso.nome;
    EXPECT_EQ(ambiente.Cnv(), std::vector<std::string>{"Trelmo_090621_140307.txt"}) << caso.nome;
    // Every kind makes the same bytes from the same declarations.
    if (primeiroArquivo.empty()) primeiroArquivo = linhas;
    EXPECT_EQ(linhas, primeiroArquivo) << caso.nome;
  }
}

TEST(Conversao, FaixaDeLinhas) {
  struct Caso {
    std::string nome;
    int inicio;
    int fim;
    long long lidos;
    long long maximo;
  };
  const std::vector<Caso> casos = {
      {"meio", 2, 3, 2, 1}, {"inicio zero conta da linha 1", 0, 4, 4, 4}, {"faixa vazia", 5, 4, 0, 0},
      {"fim alem do arquivo", 4, 9, 1, 5}};
  for (const Caso& caso : casos) {
    Ambiente ambiente;
    Gravador observador;
    ResultadoConversao resultado = ambiente.conversor.Converte(
        Descricao(TipoArquivo::Simples, "simples.txt", caso.inicio, caso.fim, teste::MapeamentoFixo()), observador);
    EXPECT_EQ(resultado.contadores.lidos, caso.lidos) << caso.nome;
    EXPECT_EQ(observador.maximo_, caso.maximo) << caso.nome;
  }
}

TEST(Conversao, FaixaVaziaNaoRealizaENaoDeixaArquivo) {
  Ambiente ambiente;
  Gravador observador;
  {
    ResultadoConversao resultado = ambiente.conversor.Converte(
        Descricao(TipoArquivo::Simples, "simples.txt", 3, 2, teste::MapeamentoFixo()), observador);
    EXPECT_EQ(resultado.Decisao(), DecisaoLayout::NaoRealizada);
  }
  EXPECT_TRUE(ambiente.Cnv().empty());
}

TEST(Conversao, SeparadorConverteAteOFimDoArquivoSemALinhaFinalEmBranco) {
  Ambiente ambiente;
  // The last line holds only blanks and is not a line of the file; an end
  // item past the last line converts up to the last line. An observer that
  // uses no maximum is not given one, and the same lines are converted.
  for (const bool usaMaximo : {true, false}) {
    // The same Ambiente is reused across the four combinations, so each run must leave the
    // Conversor ready for the next one whatever the parallelism.
    for (const int trabalhadores : {0, 2}) {
      ambiente.conversor.DefineParalelismo({trabalhadores, 1});
      Gravador observador(-1, usaMaximo);
      ResultadoConversao resultado = ambiente.conversor.Converte(
          Descricao(TipoArquivo::TextoComSeparador, "separador.txt", 3, 99, teste::MapeamentoColunas()), observador);
      EXPECT_EQ(observador.maximo_, usaMaximo ? 4 : -1);
      EXPECT_EQ(resultado.contadores.lidos, 2) << usaMaximo << trabalhadores;
      EXPECT_EQ(resultado.contadores.validos, 1);
      EXPECT_EQ(resultado.contadores.ignorados, 1);
      // An end item below the number of lines converts too.
      ResultadoConversao parcial = ambiente.conversor.Converte(
          Descricao(TipoArquivo::TextoComSeparador, "separador.txt", 1, 1, teste::MapeamentoColunas()), observador);
      // The same observer is reused here, so its progress list keeps growing across runs; only
      // maximo_ is overwritten.
      EXPECT_EQ(parcial.contadores.lidos, 1);
      EXPECT_EQ(parcial.contadores.validos, 1);
    }
  }
}

TEST(Conversao, InterrupcaoTerminaComOsRegistrosConvertidos) {
  Ambiente ambiente;
  Gravador observador(3);
  ResultadoConversao resultado = ambiente.conversor.Converte(
      Descricao(TipoArquivo::Simples, "simples.txt", 1, 4, teste::MapeamentoFixo()), observador);
  EXPECT_TRUE(resultado.interrompida);
  EXPECT_EQ(resultado.contadores.lidos, 3);
  // Only the first record, read before the stop, is valid; the other two read are the one in error
  // and the one without a number.
  EXPECT_EQ(resultado.contadores.validos, 1);
  EXPECT_EQ(resultado.contadores.comErro + resultado.contadores.ignorados, 2);
}

TEST(Conversao, FalhaNoRegistroDeLarguraFixaNomeiaOLugarENaoDeixaArquivo) {
  Ambiente ambiente;
  Gravador observador;
  auto mapeamento = teste::MapeamentoFixo();
  // Existing comment aside, the entry is appended after the fixed mapping, so it adds this field's
  // settings to the table built by teste::TabelaCom.
  mapeamento.push_back({"mvtmp_obser", {{Coluna::Tipo, "Texto"}}});  // a text type without its size
  try {
    ambiente.conversor.Converte(Descricao(TipoArquivo::Simples, "simples.txt", 1, 4, mapeamento), observador);
    // Reached only if Converte returns, which counts as a failure; a throw skips it.
    ADD_FAILURE() << "a conversao deveria falhar";
  } catch (const std::runtime_error& falha) {
    const std::string texto = falha.what();
    // rfind with position 0 is a prefix check: the message starts with the line number and the
    // field's column, size, type and default, and then quotes the raw line text.
    EXPECT_EQ(texto.rfind("Linha 1: Campo: Observa\xE7\xE3o, Coluna: 63, Tamanho: 20, Tipo: Texto, Padr\xE3o: , ", 0),
              0u)
        << texto;
    EXPECT_NE(texto.find(", Texto: 1234567800019900100012321111/01/2021SPRJ000001234,561ABC123411Carga & "
                         "<fragil>     "),
              std::string::npos)
        << texto;
  }
  // A run that throws halfway leaves no file in cnv.
  EXPECT_TRUE(ambiente.Cnv().empty());
}

TEST(Conversao, SeparadorVazioFalha) {
  Ambiente ambiente;
  Gravador observador;
  auto descricao = Descricao(TipoArquivo::TextoComSeparador, "separador.txt", 1, 4, teste::MapeamentoColunas());
  descricao.separador.clear();
  // An empty separator is refused with a runtime_error before any file is left in cnv.
  EXPECT_THROW(ambiente.conversor.Converte(descricao, observador), std::runtime_error);
  EXPECT_TRUE(ambiente.Cnv().empty());
}

TEST(Conversao, AvisosDeFormatoChegamAoObservador) {
  Ambiente ambiente;
  Gravador observador;
  auto mapeamento = teste::MapeamentoFixo();
  mapeamento.push_back({"mvtmp_data_emissao", {{Coluna::Formato, "DMA|S|||N"}}});  // a separated date without separator
  ambiente.conversor.Converte(Descricao(TipoArquivo::Simples, "simples.txt", 1, 2, mapeamento), observador);
  ASSERT_EQ(observador.avisos_.size(), 2u);
  // The engine's warning text uses \r as its line break; the command-line test sees the same
  // warning with \n.
  EXPECT_EQ(observador.avisos_[0].rfind("Erro ao aplicar formato: \r\r", 0), 0u);
}

TEST(Conversao, DocumentosXmlComSequenciaENomesLivres) {
  Ambiente ambiente;
  // The template is read from the root of the program folder, not from cnv; the test in which it
  // is missing shows the run needs it there.
  std::filesystem::copy_file(Fixture("template_xml_outros.txt"), ambiente.pasta.caminho() / "template_xml_outros.txt");
  Gravador observador;
  auto descricao = Descricao(TipoArquivo::Simples, "simples.txt", 1, 4, teste::MapeamentoFixo(),
                             TipoSaida::XmlOutrosDocs);
  ResultadoConversao primeira = ambiente.conversor.Converte(descricao, observador);
  EXPECT_EQ(primeira.contadores.validos, 2);
  EXPECT_EQ(primeira.contadores.comErro, 1);
  EXPECT_EQ(primeira.contadores.ignorados, 1);
  // One document is written per valid record, numbered from 1, so two valid records leave the
  // sequence at 2 and give the suffixes _001 and _002.
  EXPECT_EQ(ambiente.conversor.SequenciaXml(), 2);
  EXPECT_EQ(ambiente.Cnv(), (std::vector<std::string>{"Trelmo_090621_140307_001.XML", "Trelmo_090621_140307_002.XML"}));
  EXPECT_EQ(LeArquivo(ambiente.pasta.caminho() / "cnv" / "Trelmo_090621_140307_001.XML"),
            // The XML output takes decimal values as the input writes them.
            "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\r\n<doc tipo=\"95\" ramo=\"\">\r\n"
            "  <numero>123</numero><serie>001</serie><emissao>2021-01-11</emissao><embarque>2021-01-11</embarque>\r\n"
            "  <placa>ABC-1234</placa><valor>000001234.56</valor><cnpj>12345678000199</cnpj>"
            "<obs>CARGA &amp; &lt;FRAGIL&gt;</obs>\r\n</doc>\r\n");

  // A text run goes on counting; the same second gives no name twice.
  ambiente.conversor.DefineSequenciaXml(997);
  // Starting from 997, two more documents leave the sequence at 1, so the numbering wraps past its
  // three-digit range. The name _001 is already taken in the same fixed second, so the new file
  // gets the extra _2 instead of overwriting it, and cnv ends with four files.
  ambiente.conversor.Converte(descricao, observador);
  EXPECT_EQ(ambiente.conversor.SequenciaXml(), 1);
  EXPECT_EQ(ambiente.Cnv().size(), 4u);
  EXPECT_EQ(ambiente.Cnv().front(), "Trelmo_090621_140307_001.XML");
  EXPECT_EQ(ambiente.Cnv()[1], "Trelmo_090621_140307_001_2.XML");

  // A spreadsheet run starts again from 1.
  ambiente.conversor.Converte(Descricao(TipoArquivo::PlanilhaExcel, "planilha_openpyxl.xlsx", 2, 5,
                                        teste::MapeamentoColunas(), TipoSaida::XmlOutrosDocs),
                              observador);
  // Had the spreadsheet run continued from the 1 left by the text run, two documents would give 3;
  // 2 shows it counted from 1 again.
  EXPECT_EQ(ambiente.conversor.SequenciaXml(), 2);
}

TEST(Conversao, TemplateAusenteFazCadaRegistroUmErro) {
  Ambiente ambiente;
  Gravador observador;
  ResultadoConversao resultado = ambiente.conversor.Converte(
      Descricao(TipoArquivo::Simples, "simples.txt", 1, 4, teste::MapeamentoFixo(), TipoSaida::XmlOutrosDocs),
      observador);
  // Without the template, all four records count as errors, even the one without a number that
  // would otherwise be ignored.
  EXPECT_EQ(resultado.contadores.lidos, 4);
  EXPECT_EQ(resultado.contadores.validos, 0);
  EXPECT_EQ(resultado.contadores.comErro, 4);
  EXPECT_EQ(resultado.contadores.ignorados, 0);
  ASSERT_EQ(resultado.listaErros.size(), 7u);
  // The list mixes messages with blank entries, so its size of 7 is not the number of records in
  // error.
  EXPECT_EQ(resultado.listaErros[1], "");
  EXPECT_NE(resultado.listaErros[0].find("template_xml_outros.txt"), std::string::npos);
  // The Conversor keeps the last run's counters after the result is gone from view.
  EXPECT_EQ(ambiente.conversor.UltimosContadores().comErro, 4);
}

}  // namespace
}  // namespace trelmo

namespace trelmo {
namespace {

TEST(Conversao, CnpjLongoComExpoenteEhRegistroValido) {
  // A CNPJ of 16 digits or more is validated into the general format's
  // scientific form; the layout writes its first 15 digits and the run
  // goes on, one worker or several.
  PastaTemporaria dados;
  const std::filesystem::path arquivo = dados.caminho() / "cnpj_longo.txt";
  {
    // Written in binary so the \r\n endings reach the file unchanged.
    std::ofstream saida(arquivo, std::ios::binary);
    saida << "1234567890123456789;001;123;21;1;11/01/2021;SP;RJ;1234,56;1;ABC1234;1;1;Longo\r\n";
    saida << "12345678000199;001;125;21;1;11/01/2021;SP;RJ;100,00;1;ABC1234;1;1;Curto\r\n";
  }
  for (const int trabalhadores : {0, 2}) {
    Ambiente ambiente;
    ambiente.conversor.DefineParalelismo({trabalhadores, 1});
    Gravador observador;
    DescricaoConversao descricao =
        Descricao(TipoArquivo::TextoComSeparador, "separador.txt", 1, 2, teste::MapeamentoColunas());
    descricao.arquivo = arquivo;
    ResultadoConversao resultado = ambiente.conversor.Converte(descricao, observador);
    EXPECT_EQ(resultado.contadores.validos, 2) << trabalhadores;
    EXPECT_TRUE(resultado.listaErros.empty()) << trabalhadores;
    const std::vector<std::string> linhas = SeparaLinhas(LeArquivo(resultado.GravaArquivoLayout()));
    ASSERT_EQ(linhas.size(), 2u) << trabalhadores;
    // The 19 digits rounded to 15 significant digits give 1.23456789012346E+18, so columns 190 to
    // 204 hold 123456789012346; the 14-digit CNPJ on the next line is zero-padded to 15.
    EXPECT_EQ(linhas[0].substr(190, 15), "123456789012346") << trabalhadores;
    EXPECT_EQ(linhas[1].substr(190, 15), "012345678000199") << trabalhadores;
  }
}

// The records a kind reads from lines or rows `inicio` to `fim` of a file of
// `registros` records numbered 1, 1 + passo, ...
long long RegistrosNaFaixa(long long inicio, long long fim, long long registros, long long passo) {
  // Numbers are computed in long long, so int extremes passed as the range cannot overflow; with
  // registros 4 and passo 2 the numbers are 1, 3, 5 and 7, and a range of 2 to 5 counts two.
  long long quantos = 0;
  for (long long i = 0; i < registros; ++i) {
    const long long numero = 1 + i * passo;
    if (numero >= inicio && numero <= fim) ++quantos;
  }
  return quantos;
}

TEST(Conversao, LinhasInicialEFinalExtremasNaoTransbordam) {
  constexpr int kMenor = std::numeric_limits<int>::min();
  constexpr int kMaior = std::numeric_limits<int>::max();
  const std::vector<int> extremos = {kMenor, kMenor + 1, -1, 0, 1, kMaior - 1, kMaior};
  for (const int inicio : extremos) {
    for (const int fim : extremos) {
      // Computed in long long because kMaior - kMenor is 4294967295, which does not fit in int.
      const long long largo = static_cast<long long>(fim) - inicio;
      {
        Ambiente ambiente;
        Gravador observador;
        ResultadoConversao r = ambiente.conversor.Converte(
            Descricao(TipoArquivo::Simples, "simples.txt", inicio, fim, teste::MapeamentoFixo()), observador);
        EXPECT_EQ(observador.maximo_, std::max(largo, 0LL)) << inicio << " " << fim;
        EXPECT_EQ(r.contadores.lidos, RegistrosNaFaixa(std::max(inicio, 1), fim, 4, 1)) << inicio << " " << fim;
      }
      {
        Ambiente ambiente;
        Gravador observador;
        ResultadoConversao r = ambiente.conversor.Converte(
            Descricao(TipoArquivo::HeaderDetalhe, "header_detalhe.txt", inicio, fim,
                      teste::MapeamentoHeaderDetalhe()),
            observador);
        // The header/detail maximum is two more than the plain one, and its record numbers 1, 3, 5
        // and 7 are compared with the raw inicio.
        EXPECT_EQ(observador.maximo_, std::max(largo + 2, 0LL)) << inicio << " " << fim;
        EXPECT_EQ(r.contadores.lidos, RegistrosNaFaixa(inicio, fim, 4, 2)) << inicio << " " << fim;
      }
      for (const int trabalhadores : {0, 2}) {
        Ambiente ambiente;
        ambiente.conversor.DefineParalelismo({trabalhadores, 1});
        Gravador observador;
        ResultadoConversao r = ambiente.conversor.Converte(
            Descricao(TipoArquivo::TextoComSeparador, "separador.txt", inicio, fim, teste::MapeamentoColunas()),
            observador);
        EXPECT_EQ(r.contadores.lidos, RegistrosNaFaixa(std::max(inicio, 1), fim, 4, 1)) << inicio << " " << fim;
      }
      // A worksheet run reads every row of the range, inside the sheet or
      // not: only the short ranges are run.
      if (largo < 3) {
        Ambiente ambiente;
        Gravador observador;
        ResultadoConversao r = ambiente.conversor.Converte(
            Descricao(TipoArquivo::PlanilhaExcel, "planilha_openpyxl.xlsx", inicio, fim, teste::MapeamentoColunas()),
            observador);
        EXPECT_EQ(observador.maximo_, std::max(largo, 0LL)) << inicio << " " << fim;
        // Every row in the range is counted, even rows outside the sheet: largo + 1 rows, or none
        // when fim is below inicio.
        EXPECT_EQ(r.contadores.lidos, std::max(largo + 1, 0LL)) << inicio << " " << fim;
      }
    }
  }
}

TEST(Conversao, ProblemaDaLinhaAceitaDeZeroAoMaiorInt) {
  const std::vector<std::pair<long long, std::optional<std::string>>> casos = {
      {0, std::nullopt},
      {1, std::nullopt},
      {2147483647LL, std::nullopt},
      {-1, "A linha -1 est\xE1 fora da faixa aceita (0 a 2147483647)."},
      {2147483648LL, "A linha 2147483648 est\xE1 fora da faixa aceita (0 a 2147483647)."},
      {-2147483648LL, "A linha -2147483648 est\xE1 fora da faixa aceita (0 a 2147483647)."},
      {std::numeric_limits<long long>::min(),
       "A linha -9223372036854775808 est\xE1 fora da faixa aceita (0 a 2147483647)."},
      {std::numeric_limits<long long>::max(),
       "A linha 9223372036854775807 est\xE1 fora da faixa aceita (0 a 2147483647)."},
  };
  // Values from 0 to 2147483647 have no problem; any other value gets a message that quotes it in
  // full, down to the long long limits.
  for (const auto& [valor, problema] : casos) EXPECT_EQ(ProblemaDaLinhaConversao(valor), problema) << valor;
}

}  // namespace
}  // namespace trelmo
