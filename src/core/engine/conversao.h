#pragma once
// A conversion run: from a parametrization and an input file of one of the
// four kinds to the standard-layout file or the XML documents in `cnv`.
//
// The front end (window or command line) describes the run, passes an
// observer (progress, interruption, notices) and gets back the counters and
// the error list; it then shows the error window, asks its question and tells
// the result to write or to drop the standard-layout file. The lines wait in
// a temporary file in `cnv` until then, so memory does not grow with the
// input and nothing partial is left under a final name.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/contexto_validacao.h"
#include "engine/relatorio_erros.h"
#include "input/tipo_arquivo.h"
#include "output/arquivo_layout.h"
#include "parametrization/tabela_parametrizacao.h"
#include "shell/relogio.h"

namespace trelmo {

inline constexpr std::string_view kNomeLog = "Trelmo";

struct DescricaoConversao {
  TipoArquivo tipo = TipoArquivo::Simples;
  std::filesystem::path arquivo;
  std::string separador;  // delimited text: its first character separates
  // First line or row converted, from 1 (0 counts as 1 for text files).
  int linhaInicial = 1;
  // Last line or row converted (the header line's number for header/detail).
  // Both may be any int; the front ends check what they read with
  // ProblemaDaLinhaConversao (engine/linhas_conversao.h).
  int linhaFinal = 0;
  // Read once: the whole run writes this output.
  TipoSaida saida = TipoSaida::LayoutPadrao;
  TabelaParametrizacao tabela;
};

class ObservadorConversao {
 public:
  virtual ~ObservadorConversao() = default;
  // The progress maximum of the kind, before the first record.
  virtual void Inicio(long long /*maximo*/) {}
  // False when the observer makes nothing of the maximum: a kind whose
  // maximum takes a pass over the file (the delimited one) then skips that
  // pass, and Inicio is not called.
  virtual bool UsaMaximo() const { return true; }
  // After every record handed to a writer, with the records read so far.
  virtual void Progresso(long long /*lidos*/) {}
  // Asked after every record (every line read in the fixed-width kind);
  // true ends the loop and the run finishes with the records converted so far.
  virtual bool Interromper() { return false; }
  // "Erro ao aplicar formato: " ... as it happens; the run goes on.
  virtual void Aviso(const std::string& /*texto*/) {}
};

// The outcome of the record loop.
class ResultadoConversao {
 public:
  TipoSaida saida = TipoSaida::LayoutPadrao;
  Contadores contadores;
  // One item per record with error (or per failed XML document), with an
  // empty item between two.
  std::vector<std::string> listaErros;
  bool interrompida = false;

  bool HaErros() const { return !listaErros.empty(); }
  // Standard layout only.
  DecisaoLayout Decisao() const { return DecideLayout(HaErros(), contadores.validos > 0); }

  // Standard layout: the temporary file becomes "<cnv>/Trelmo_ddmmyy_hhnnss
  // [_COMPUTER].txt" (or the next free name). Returns the path written.
  std::filesystem::path GravaArquivoLayout();
  // Standard layout: removes the temporary file (also done when the result
  // is destroyed without writing).
  void DescartaArquivoLayout();

  bool ArquivoGravado() const { return !arquivoGravado_.empty(); }
  const std::filesystem::path& ArquivoSaida() const { return arquivoGravado_; }
  // "<program folder>/cnv/" as the summary shows it.
  std::string PastaSaida() const;

 private:
  friend class Conversor;
  std::unique_ptr<ArquivoLayoutTemporario> temporario_;
  std::filesystem::path pastaCnv_;
  Relogio relogio_;
  std::string sufixo_;
  std::filesystem::path arquivoGravado_;
};

// How text inputs converted to the standard layout are shared among
// workers: `trabalhadores` threads (0: the calling thread converts every
// record itself) take blocks of `linhasPorBloco` lines, fewer when the
// lines pass `bytesPorBloco`, two blocks per worker at a time. Memory stays
// within about 2 x trabalhadores x (bytesPorBloco + linhasPorBloco x 571
// bytes).
struct ParalelismoConversao {
  int trabalhadores = 0;
  std::size_t linhasPorBloco = 4096;
  std::size_t bytesPorBloco = 512 * 1024;
};

// One worker more than the processors, at least 2 and at most 8.
ParalelismoConversao ParalelismoPadrao();

// Lives as long as the front end: keeps the XML sequence number and the
// counters of the last run between runs.
class Conversor {
 public:
  using Sufixo = std::function<std::string()>;

  // `sufixo` gives "_" + computer name when a network is present, else empty.
  explicit Conversor(std::filesystem::path pastaPrograma, Relogio relogio = AgoraLocal, Sufixo sufixo = nullptr);

  // Runs the record loop of the kind. Throws std::runtime_error with the text
  // shown after "Erro ao processar o arquivo: "; records converted before a
  // failure are neither reported nor written (XML documents already written
  // stay).
  ResultadoConversao Converte(const DescricaoConversao& descricao, ObservadorConversao& observador);

  int SequenciaXml() const { return sequenciaXml_; }
  void DefineSequenciaXml(int sequencia) { sequenciaXml_ = sequencia; }
  // The counters of the last run (zeros before the first), shown by the XML
  // summary even when the check stopped the run.
  const Contadores& UltimosContadores() const { return ultimos_; }

  const ParalelismoConversao& Paralelismo() const { return paralelismo_; }
  void DefineParalelismo(const ParalelismoConversao& paralelismo) { paralelismo_ = paralelismo; }

  const std::filesystem::path& PastaPrograma() const { return pastaPrograma_; }
  const Relogio& RelogioUsado() const { return relogio_; }
  std::string SufixoComputador() const;

 private:
  std::filesystem::path pastaPrograma_;
  Relogio relogio_;
  Sufixo sufixo_;
  int sequenciaXml_ = 0;
  Contadores ultimos_;
  ParalelismoConversao paralelismo_ = ParalelismoPadrao();
};

// The path of the XML template in the program folder.
std::filesystem::path CaminhoTemplateXml(const std::filesystem::path& pastaPrograma);
// "Arquivo: " + path + CR + "Não encontrado!".
std::string MensagemTemplateAusente(const std::filesystem::path& template_);

}  // namespace trelmo
