/*
 * Runs the converter command. ExecutaConverter answers a help request, reads the options with
 * LeOpcoes and hands them to Converte. Converte first checks the input, the XML template and the
 * saved parametrization, and writes the catalogue copy. It then measures the input, validates the
 * parameters and runs the Conversor with a terminal observer. Messages are built in Windows-1252
 * and turned into UTF-8, with CR as a newline, only when they are written. Error lists go to the
 * error stream with at most 100 records shown, summaries go to the output stream, and every path
 * returns 0, 1 or 2.
 */
#include "cli/ComandoConverter.h"


#include <algorithm>
#include <charconv>
#include <exception>
#include <filesystem>
#include <limits>
#include <optional>
#include <ostream>

#include "engine/conversao.h"
#include "engine/linhas_texto.h"
#include "engine/relatorio_erros.h"
#include "engine/verifica_parametros.h"
#include "input/abre_planilha.h"
#include "input/tipo_arquivo.h"
#include "parametrization/arquivo_parametrizacao.h"
#include "parametrization/nomes_parametrizacao.h"
#include "shell/pastas.h"
#include "text/texto.h"
#include "text/windows1252.h"

namespace trelmo::cli {
namespace {

// 0 means every record was converted and written. 1 means the run finished but had errors, ignored
// records or nothing written. 2 means a usage error or a failure that stopped the run.
constexpr int kSucesso = 0;
constexpr int kComProblemas = 1;
constexpr int kFalha = 2;

// Records whose errors are printed on the terminal; the error log keeps all.
constexpr std::size_t kRegistrosMostrados = 100;

// Only option parsing throws this. ExecutaConverter catches it separately from other exceptions so
// it can print the usage text after the message.
class ErroDeUso : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct Opcoes {
  TipoArquivo tipo = TipoArquivo::Simples;
  std::string parametrizacao;  // Windows-1252
  std::filesystem::path arquivo;
  std::string separador;       // Windows-1252
  int linhaInicial = 1;
  std::optional<int> linhaFinal;
  TipoSaida saida = TipoSaida::LayoutPadrao;
  bool gravarComErros = false;
};

// A Windows-1252 message on a UTF-8 terminal: CR line breaks become newlines.
std::string ParaTerminal(std::string_view texto) {
  // A CR followed by LF counts as one break, so "a\r\nb" and "a\rb" both become "a\nb". A lone LF
  // is copied unchanged.
  std::string linhas;
  for (std::size_t i = 0; i < texto.size(); ++i) {
    if (texto[i] == '\r') {
      linhas += '\n';
      if (i + 1 < texto.size() && texto[i + 1] == '\n') ++i;
    } else {
      linhas += texto[i];
    }
  }
  return Utf8DeCp1252(linhas);
}

void Escreve(std::ostream& destino, std::string_view texto) { destino << ParaTerminal(texto) << '\n'; }

// A line number: a whole number from 0 to the largest int.
int LeNumero(std::string_view opcao, std::string_view texto) {
  // from_chars accepts a leading '-' but no '+' or spaces. Trailing characters leave fim short of
  // the end, so "12x" is refused, and "-1" parses but fails the range check. Reading into long
  // long lets values above int's maximum be refused instead of overflowing.
  long long numero = 0;
  const auto [fim, erro] = std::from_chars(texto.data(), texto.data() + texto.size(), numero);
  if (texto.empty() || erro != std::errc() || fim != texto.data() + texto.size() || numero < 0 ||
      numero > std::numeric_limits<int>::max()) {
    throw ErroDeUso(std::string(opcao) + ": informe um n\xFAmero inteiro de 0 a " +
                    std::to_string(std::numeric_limits<int>::max()) + " (recebido: \"" + Cp1252DeUtf8(texto) +
                    "\").");
  }
  return static_cast<int>(numero);
}

TipoArquivo LeTipo(std::string_view texto) {
  if (texto == "simples") return TipoArquivo::Simples;
  if (texto == "header-detalhe") return TipoArquivo::HeaderDetalhe;
  if (texto == "planilha") return TipoArquivo::PlanilhaExcel;
  if (texto == "separador") return TipoArquivo::TextoComSeparador;
  throw ErroDeUso("--tipo: tipo desconhecido: " + std::string(texto));
}

// Every option except --gravar-com-erros takes the next argument as its value. For example,
// "--tipo --arquivo" makes "--arquivo" the kind, and LeTipo then refuses it. A repeated option
// keeps its last value. The parametrization name is converted to Windows-1252, and the separator
// is also trimmed.
Opcoes LeOpcoes(const std::vector<std::string>& argumentos) {
  Opcoes opcoes;
  bool temTipo = false;
  bool temParametrizacao = false;
  bool temArquivo = false;
  for (std::size_t i = 0; i < argumentos.size(); ++i) {
    const std::string& opcao = argumentos[i];
    if (opcao == "--gravar-com-erros") {
      opcoes.gravarComErros = true;
      continue;
    }
    // The check comes before ++i, so an option that is the last argument never reads past the
    // vector.
    if (i + 1 >= argumentos.size()) throw ErroDeUso(opcao + ": falta o valor");
    const std::string& valor = argumentos[++i];
    if (opcao == "--tipo") {
      opcoes.tipo = LeTipo(valor);
      temTipo = true;
    } else if (opcao == "--parametrizacao") {
      opcoes.parametrizacao = Cp1252DeUtf8(valor);
      temParametrizacao = true;
    } else if (opcao == "--arquivo") {
      opcoes.arquivo = valor;
      temArquivo = true;
    } else if (opcao == "--separador") {
      opcoes.separador = Trim(Cp1252DeUtf8(valor));
    } else if (opcao == "--linha-inicial") {
      opcoes.linhaInicial = LeNumero(opcao, valor);
    } else if (opcao == "--linha-final") {
      opcoes.linhaFinal = LeNumero(opcao, valor);
    } else if (opcao == "--saida") {
      if (valor == "layout") {
        opcoes.saida = TipoSaida::LayoutPadrao;
      } else if (valor == "xml") {
        opcoes.saida = TipoSaida::XmlOutrosDocs;
      } else {
        throw ErroDeUso("--saida: sa\xED" "da desconhecida: " + valor);
      }
    } else {
      throw ErroDeUso("op\xE7\xE3o desconhecida: " + opcao);
    }
  }
  if (!temTipo || !temParametrizacao || !temArquivo) {
    throw ErroDeUso("--tipo, --parametrizacao e --arquivo s\xE3o obrigat\xF3rios");
  }
  return opcoes;
}

// Saves the error window's lines as its log and prints them: of a long list
// only the first records' entries (each a non-empty item; the run puts an
// empty item between two), then the closing items (the total), with where
// the whole list is.
void MostraJanelaErros(std::string_view titulo, const std::vector<std::string>& itens, std::size_t itensFinais,
                       const Conversor& conversor, std::ostream& erros) {
  // The log receives every item before any cut is made.
  const std::filesystem::path log =
      GravaLogErros(conversor.PastaPrograma(), kNomeLog, conversor.RelogioUsado()(), conversor.SufixoComputador(),
                    LinhasJanelaErros(itens));
  // itensFinais is capped at the list's size so the subtraction stays inside the list. For
  // example, with 250 non-empty record entries and itensFinais 2, the cut falls just after the
  // 100th non-empty entry. A note saying 100 of 250 is added, then the two closing items follow.
  const auto fimRegistros = itens.end() - static_cast<std::ptrdiff_t>(std::min(itensFinais, itens.size()));
  const auto registros = static_cast<std::size_t>(
      std::count_if(itens.begin(), fimRegistros, [](const std::string& item) { return !item.empty(); }));
  auto corte = fimRegistros;
  // Empty items separate records and are not counted. With 100 or fewer records, corte stays at
  // fimRegistros and no note is added.
  if (registros > kRegistrosMostrados) {
    std::size_t contados = 0;
    for (auto item = itens.begin(); item != fimRegistros; ++item) {
      if (!item->empty() && ++contados == kRegistrosMostrados) {
        corte = item + 1;
        break;
      }
    }
  }
  std::vector<std::string> mostrados(itens.begin(), corte);
  if (corte != fimRegistros) {
    mostrados.push_back("\r(Mostrados os erros dos primeiros " + std::to_string(kRegistrosMostrados) + " de " +
                        std::to_string(registros) + " registros; a lista completa est\xE1 no arquivo de log.)");
  }
  mostrados.insert(mostrados.end(), fimRegistros, itens.end());
  Escreve(erros, titulo);
  for (const std::string& linha : LinhasJanelaErros(mostrados)) Escreve(erros, linha);
  Escreve(erros, "Arquivo de log salvo em : " + Cp1252DoCaminho(log));
}

// What a path that is not a regular file is, for the refusal.
std::string_view NaturezaDoCaminho(const std::filesystem::file_status& estado) {
  switch (estado.type()) {
    case std::filesystem::file_type::directory: return "uma pasta";
    case std::filesystem::file_type::fifo: return "um pipe (FIFO)";
    case std::filesystem::file_type::block:
    case std::filesystem::file_type::character: return "um dispositivo";
    case std::filesystem::file_type::socket: return "um socket";
    default: return "de um tipo especial";
  }
}

// Refuses at once what cannot be converted: a folder, a pipe or a device
// (reading one would never end or never start) and an empty file. A missing
// file is reported by the run, as the window reports it.
std::string ProblemaDaEntrada(const std::filesystem::path& arquivo) {
  // The error_code overload does not throw. A missing path, or one whose status cannot be read,
  // does not exist by this test, so an empty result leaves the report to the run.
  std::error_code erro;
  const auto estado = std::filesystem::status(arquivo, erro);
  if (!std::filesystem::exists(estado)) return {};
  const std::string nome = "O arquivo \"" + Cp1252DoCaminho(arquivo) + "\" ";
  if (!std::filesystem::is_regular_file(estado)) {
    return nome + "n\xE3o \xE9 um arquivo comum: \xE9 " + std::string(NaturezaDoCaminho(estado)) + ".";
  }
  // An error while reading the size is ignored, and such a file is let through.
  const auto tamanho = std::filesystem::file_size(arquivo, erro);
  if (!erro && tamanho == 0) return nome + "est\xE1 vazio.";
  return {};
}

// Notices of the run go to standard error as they happen.
class ObservadorTerminal : public ObservadorConversao {
 public:
  explicit ObservadorTerminal(std::ostream& erros) : erros_(erros) {}
  void Aviso(const std::string& texto) override { Escreve(erros_, texto); }
  // The command line shows no progress.
  bool UsaMaximo() const override { return false; }

 private:
  std::ostream& erros_;
};

// The last line or row converted when none is given (for the text kinds
// but header/detail: the file's end), and the number of worksheet columns;
// the header/detail refusal of an odd number of lines.
struct Medidas {
  std::optional<int> ultima;
  int colunas = 0;
};

// For a worksheet, the last row is the grid's row count, and the column count is passed on to
// ValidaParametros. A sheet with no rows leaves no end.
Medidas MedeEntrada(const Opcoes& opcoes) {
  Medidas medidas;
  if (opcoes.tipo == TipoArquivo::PlanilhaExcel) {
    const auto grade = AbrePrimeiraPlanilha(opcoes.arquivo);
    medidas.colunas = grade->Colunas();
    if (grade->Linhas() > 0) medidas.ultima = grade->Linhas();
    return medidas;
  }
  // A fixed-width or delimited run converts up to the end line, or else to
  // the file's end, which the run finds as it reads: only an empty file (no
  // line) is told apart. A file that cannot be read fails here, as it
  // would while being read.
  if (opcoes.tipo != TipoArquivo::HeaderDetalhe) {
    ArquivoLido arquivo(opcoes.arquivo);
    char primeiro = 0;
    // The one-byte read happens only when no end line was given. A file with at least one byte
    // gets int's maximum as its end, meaning convert up to the file's end.
    if (!opcoes.linhaFinal && arquivo.Le(&primeiro, 1) > 0) medidas.ultima = std::numeric_limits<int>::max();
    return medidas;
  }
  // An odd line count is refused. For example, 10 lines give ultima 9, and 0 lines leave no end.
  const long long linhas = ContaLinhas(opcoes.arquivo);
  if (linhas % 2 != 0) throw FalhaParaMostrar(std::string(kNaoEHeaderDetalhe));
  if (linhas > 0) medidas.ultima = static_cast<int>(linhas - 1);
  return medidas;
}

// XML output counts as written when at least one record is valid, and layout output when its file
// was saved. Any record with an error, any ignored record, any listed error or nothing written
// turns the code into 1.
int CodigoDeSaida(const ResultadoConversao& resultado) {
  const Contadores& c = resultado.contadores;
  const bool escreveu = resultado.saida == TipoSaida::XmlOutrosDocs ? c.validos > 0 : resultado.ArquivoGravado();
  return c.comErro == 0 && c.ignorados == 0 && !resultado.HaErros() && escreveu ? kSucesso : kComProblemas;
}

int Converte(const Opcoes& opcoes, const std::filesystem::path& pastaPrograma, std::ostream& saida,
             std::ostream& erros) {
  // The input is checked before the Log and cnv folders are ensured and the Conversor is built.
  if (const std::string problema = ProblemaDaEntrada(opcoes.arquivo); !problema.empty()) {
    Escreve(erros, problema);
    return kFalha;
  }
  GarantePasta(pastaPrograma / "Log");
  GarantePasta(pastaPrograma / "cnv");
  Conversor conversor(pastaPrograma);

  if (opcoes.saida == TipoSaida::XmlOutrosDocs &&
      !std::filesystem::exists(CaminhoTemplateXml(pastaPrograma))) {
    Escreve(erros, MensagemTemplateAusente(CaminhoTemplateXml(pastaPrograma)));
    return kFalha;
  }
  if (EstaEmBranco(opcoes.parametrizacao)) {
    Escreve(erros, kSemParametrizacao);
    return kFalha;
  }

  DescricaoConversao descricao;
  descricao.tipo = opcoes.tipo;
  descricao.arquivo = opcoes.arquivo;
  descricao.separador = opcoes.separador;
  descricao.linhaInicial = opcoes.linhaInicial;
  descricao.saida = opcoes.saida;
  // The kind's enum value indexes kNomesTipoArquivo, and that name selects the kind's folder in
  // Layouts for the lookup and the message.
  const std::string_view nomeTipo = kNomesTipoArquivo[static_cast<std::size_t>(opcoes.tipo)];
  if (!std::filesystem::exists(ArquivoDoNome(pastaPrograma, nomeTipo, opcoes.parametrizacao))) {
    Escreve(erros, "Parametriza\xE7\xE3o '" + opcoes.parametrizacao + "' n\xE3o encontrada em " +
                       Cp1252DoCaminho(PastaDoTipo(pastaPrograma, nomeTipo)) + ".");
    return kFalha;
  }
  // The catalogue copy is written before the named parametrization is loaded. Only
  // FalhaParaMostrar is caught here; any other exception reaches ExecutaConverter.
  try {
    // The catalogue copy that saved parametrizations are upgraded against,
    // written as the desktop program writes it when it starts.
    TabelaParametrizacao catalogo = MontaCDS(pastaPrograma);
    CarregaCDS(catalogo, pastaPrograma);
    descricao.tabela = CarregaPorNome(pastaPrograma, nomeTipo, opcoes.parametrizacao);
  } catch (const FalhaParaMostrar& falha) {
    Escreve(erros, falha.what());
    return kFalha;
  }

  try {
    const Medidas medidas = MedeEntrada(opcoes);
    // A given --linha-final wins, even 0; otherwise the measured end is used.
    const std::optional<int> linhaFinal = opcoes.linhaFinal ? opcoes.linhaFinal : medidas.ultima;
    const VerificacaoParametros verificacao = ValidaParametros(descricao.tabela, opcoes.tipo, opcoes.saida,
                                                               opcoes.linhaInicial, linhaFinal, medidas.colunas);
    if (!verificacao.mensagem.empty()) {
      Escreve(erros, verificacao.mensagem);
      return kFalha;
    }
    if (!verificacao.problemas.empty()) {
      // Parameter problems are listed and logged like the run's errors, with no closing items.
      MostraJanelaErros(kTituloProblemasParametrizacao, verificacao.ItensJanela(), 0, conversor, erros);
      return kFalha;
    }
    descricao.linhaFinal = *linhaFinal;

    ObservadorTerminal observador(erros);
    ResultadoConversao resultado = conversor.Converte(descricao, observador);
    if (resultado.HaErros()) {
      // ListaErrosFinal closes the list with two items: a blank line and the total.
      MostraJanelaErros(kTituloErrosProcesso, ListaErrosFinal(resultado.listaErros, resultado.contadores.comErro),
                        2, conversor, erros);
    }
    // XML output ends here with its summary. The layout decision below applies only to layout
    // output.
    if (opcoes.saida == TipoSaida::XmlOutrosDocs) {
      Escreve(saida, ResumoXml(resultado.contadores));
      return CodigoDeSaida(resultado);
    }
    // Perguntar writes the layout file only with --gravar-com-erros. NaoRealizada prints its
    // explanation and writes nothing.
    switch (resultado.Decisao()) {
      case DecisaoLayout::Gravar: resultado.GravaArquivoLayout(); break;
      case DecisaoLayout::Perguntar:
        if (opcoes.gravarComErros) resultado.GravaArquivoLayout();
        break;
      case DecisaoLayout::NaoRealizada: Escreve(saida, TextoNaoRealizada(resultado.contadores)); break;
      case DecisaoLayout::Nada: break;
    }
    // A file that was not saved is discarded, including after Perguntar without the option.
    if (resultado.ArquivoGravado()) {
      Escreve(saida, ResumoLayout(resultado.contadores, resultado.PastaSaida(),
                                  resultado.ArquivoSaida().filename().string()));
    } else {
      resultado.DescartaArquivoLayout();
    }
    return CodigoDeSaida(resultado);
  } catch (const FalhaParaMostrar& falha) {
    Escreve(erros, falha.what());
    return kFalha;
  } catch (const std::exception& falha) {
    Escreve(erros, std::string(kPrefixoErroProcessar) + falha.what());
    return kFalha;
  }
}

std::string DetalhesConverter() {
  return "\n"
         "  --tipo              o tipo do arquivo de entrada\n"
         "  --parametrizacao    o nome de uma parametriza\u00e7\u00e3o salva para o tipo, na pasta Layouts\n"
         "  --arquivo           o arquivo a converter (um arquivo comum, n\u00e3o vazio)\n"
         "  --separador         o separador das colunas (tipo separador)\n"
         "  --linha-inicial N   a primeira linha (ou linha da planilha) com dados; padr\u00e3o 1\n"
         "  --linha-final N     a \u00faltima; padr\u00e3o: at\u00e9 o fim do arquivo (N de 0 a 2147483647)\n"
         "  --saida             layout (padr\u00e3o) ou xml\n"
         "  --gravar-com-erros  grava o arquivo mesmo com registros com erro\n"
         "\n"
         "O resumo vai para a sa\u00edda padr\u00e3o; avisos e erros para a sa\u00edda de erros (no m\u00e1ximo os\n"
         "erros dos primeiros 100 registros; a lista completa fica no arquivo de log da pasta Log).\n"
         "C\u00f3digo de sa\u00edda: 0 tudo convertido, 1 convertido com problemas, 2 falha ou erro de uso.\n";
}

}  // namespace

std::string UsoConverter() {
  return "  converter --tipo simples|header-detalhe|planilha|separador --parametrizacao NOME\n"
         "            --arquivo CAMINHO [--separador S] [--linha-inicial N] [--linha-final N]\n"
         "            [--saida layout|xml] [--gravar-com-erros]\n"
         "              converte o arquivo com a parametriza\u00e7\u00e3o salva, como o bot\u00e3o Converter\n";
}

int ExecutaConverter(const std::vector<std::string>& argumentos, const std::filesystem::path& pastaPrograma,
                     std::ostream& saida, std::ostream& erros) {
  // Every argument is checked for help before any parsing, including values. So "--tipo x --help"
  // and "--arquivo --help" both print the help text and return 0.
  for (const std::string& argumento : argumentos) {
    if (argumento == "--help" || argumento == "-h" || argumento == "--ajuda") {
      saida << "Uso: trelmo-cli COMANDO [OPCOES]\n" << UsoConverter() << DetalhesConverter();
      return kSucesso;
    }
  }
  Opcoes opcoes;
  try {
    opcoes = LeOpcoes(argumentos);
  } catch (const ErroDeUso& falha) {
    // The usage message goes to the error stream with the usage text, and the command returns 2.
    erros << ParaTerminal(falha.what()) << "\n\nUso: trelmo-cli COMANDO [OPCOES]\n" << UsoConverter();
    return kFalha;
  }
  try {
    return Converte(opcoes, pastaPrograma, saida, erros);
  } catch (const std::exception& falha) {
    Escreve(erros, std::string(kPrefixoErroProcessar) + falha.what());
    return kFalha;
  }
}

}  // namespace trelmo::cli
