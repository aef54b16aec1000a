#include "engine/conversao.h"

#include <algorithm>
#include <atomic>
#include <deque>
#include <future>
#include <stdexcept>
#include <thread>

#include "engine/blocos_linhas.h"
#include "engine/desfecho_layout.h"
#include "engine/extracao.h"
#include "engine/grupo_trabalhadores.h"
#include "engine/linhas_texto.h"
#include "input/abre_planilha.h"
#include "input/separador.h"
#include "output/layout_padrao.h"
#include "output/layout_string_list.h"
#include "output/nome_livre.h"
#include "output/xml_outros.h"
#include "shell/computador.h"
#include "text/numeros.h"
#include "text/split.h"
#include "text/texto.h"
#include "text/windows1252.h"

namespace trelmo {
namespace {

// The validators' context of a run: its output, and notices to the observer.
ContextoValidacao ContextoDe(TipoSaida saida, ObservadorConversao& observador) {
  ContextoValidacao contexto;
  contexto.saida = saida;
  contexto.aviso = [&observador](const std::string& aviso) { observador.Aviso(aviso); };
  return contexto;
}

// Everything one run moves: the compiled rows, the converted record, the
// counters and the error list, and the writer of the chosen output.
class Execucao {
 public:
  Execucao(const DescricaoConversao& descricao, ObservadorConversao& observador, const Conversor& conversor,
           int& sequenciaXml, ResultadoConversao& resultado)
      : descricao_(descricao),
        observador_(observador),
        conversor_(conversor),
        sequenciaXml_(sequenciaXml),
        resultado_(resultado),
        extrator_(CompilaRegras(descricao.tabela), ContextoDe(descricao.saida, observador), descricao.tipo),
        construtor_(LogErrosLayout(conversor.PastaPrograma(), NomeComputador())) {
    if (descricao.saida == TipoSaida::LayoutPadrao) {
      DefineLayout(construtor_, LarguraNumero(descricao.tabela));
      linhaLayout_.emplace(construtor_);
    } else {
      caminhoTemplate_ = CaminhoTemplateXml(conversor.PastaPrograma());
    }
  }

  void ProcessaArquivoSimples();
  void ProcessaArquivoHeaderDetalhe();
  void ProcessaArquivoPlanilha();
  void ProcessaArquivoCSV();

  // Sets the file that receives the standard-layout lines.
  void DefineTemporario(ArquivoLayoutTemporario* temporario) { temporario_ = temporario; }

 private:
  // Hands the record to the writer, reports progress; false when the run is
  // interrupted.
  bool Conclui(const std::string& textoErro);
  // Asks the observer whether to stop and remembers a yes in the result.
  bool Interrompida();
  void GeraLinhaLayout(const std::string& textoErro);
  void GeraXmlOutros(const std::string& textoErro);
  // Counts a record of the standard layout and writes its line or lists it.
  void AplicaDesfecho(const DesfechoLayout& desfecho);
  // The same without writing the line: the counters, the cargo value, the
  // error list.
  void ContaDesfecho(const DesfechoLayout& desfecho);
  // A record with problems: ignored without a usable document number, else listed.
  void ContaRejeitado(const std::string& textoErro);
  void AdicionaAListaErros(std::string_view item);

  // Text kinds for the standard layout, when the key values allow it: the
  // lines up to `fim` converted in blocks by several workers.
  bool EmBlocos() const;
  void ConverteEmBlocos(LeitorLinhas& leitor, long long fim);
  // The block's records in order; false when the run is interrupted.
  bool AplicaBloco(BlocoLinhas& bloco);

  const DescricaoConversao& descricao_;
  ObservadorConversao& observador_;
  const Conversor& conversor_;
  int& sequenciaXml_;
  ResultadoConversao& resultado_;
  ExtratorRegistros extrator_;
  RegistroConvertido registro_;
  TLayoutStringList construtor_;
  std::optional<LinhaLayoutPadrao> linhaLayout_;
  ArquivoLayoutTemporario* temporario_ = nullptr;
  std::filesystem::path caminhoTemplate_;
  std::string textoErro_;
};

bool Execucao::Conclui(const std::string& textoErro) {
  if (descricao_.saida == TipoSaida::XmlOutrosDocs) {
    GeraXmlOutros(textoErro);
  } else {
    GeraLinhaLayout(textoErro);
  }
  observador_.Progresso(resultado_.contadores.lidos);
  return !Interrompida();
}

bool Execucao::Interrompida() {
  if (observador_.Interromper()) resultado_.interrompida = true;
  return resultado_.interrompida;
}

void Execucao::AdicionaAListaErros(std::string_view item) {
  if (!resultado_.listaErros.empty()) resultado_.listaErros.emplace_back();
  resultado_.listaErros.emplace_back(item);
}

void Execucao::ContaRejeitado(const std::string& textoErro) {
  if (TipoDoRejeitado(registro_) == TipoDesfecho::Ignorado) {
    ++resultado_.contadores.ignorados;
  } else {
    ++resultado_.contadores.comErro;
    AdicionaAListaErros(textoErro);
  }
}

void Execucao::GeraLinhaLayout(const std::string& textoErro) {
  AplicaDesfecho(DesfechoDoRegistro(textoErro, registro_, *linhaLayout_));
}

void Execucao::AplicaDesfecho(const DesfechoLayout& desfecho) {
  ContaDesfecho(desfecho);
  if (desfecho.tipo == TipoDesfecho::Valido) temporario_->AdicionaLinha(desfecho.linha);
}

void Execucao::ContaDesfecho(const DesfechoLayout& desfecho) {
  Contadores& contadores = resultado_.contadores;
  ++contadores.lidos;
  switch (desfecho.tipo) {
    case TipoDesfecho::Valido:
      ++contadores.validos;
      contadores.totalCarga += desfecho.carga;
      break;
    case TipoDesfecho::ComErro:
      ++contadores.comErro;
      AdicionaAListaErros(desfecho.textoErro);
      break;
    case TipoDesfecho::Ignorado: ++contadores.ignorados; break;
  }
}

bool Execucao::EmBlocos() const {
  const bool texto = descricao_.tipo == TipoArquivo::Simples || descricao_.tipo == TipoArquivo::TextoComSeparador;
  return texto && descricao_.saida == TipoSaida::LayoutPadrao && conversor_.Paralelismo().trabalhadores > 0 &&
         extrator_.ChavesIndependentes();
}

void Execucao::ConverteEmBlocos(LeitorLinhas& leitor, long long fim) {
  const ParalelismoConversao paralelismo = conversor_.Paralelismo();
  const auto quantos = static_cast<std::size_t>(paralelismo.trabalhadores);
  const std::size_t linhasPorBloco = std::max<std::size_t>(paralelismo.linhasPorBloco, 1);
  const std::string separador = descricao_.separador.substr(0, 1);
  // Each worker converts with its own state, whichever blocks it takes.
  std::vector<std::unique_ptr<ConversorBlocos>> conversores;
  for (std::size_t i = 0; i < quantos; ++i) {
    conversores.push_back(std::make_unique<ConversorBlocos>(descricao_.tabela, descricao_.tipo, separador,
                                                            descricao_.saida, construtor_));
  }
  // Two blocks per worker: while the run applies one block and reads the
  // next, every worker still has one to convert.
  std::vector<std::unique_ptr<BlocoLinhas>> livres;
  for (std::size_t i = 0; i < 2 * quantos; ++i) livres.push_back(std::make_unique<BlocoLinhas>());
  GrupoTrabalhadores grupo(static_cast<int>(quantos));
  struct EmCurso {
    std::unique_ptr<BlocoLinhas> bloco;
    std::future<void> feito;
  };
  std::deque<EmCurso> emCurso;
  std::atomic<bool> parar = false;
  // However the loop ends, the blocks handed out stop and are waited for
  // before the workers, their blocks and their states go.
  struct Espera {
    std::deque<EmCurso>& emCurso;
    std::atomic<bool>& parar;
    ~Espera() {
      parar = true;
      for (EmCurso& tarefa : emCurso) {
        if (tarefa.feito.valid()) tarefa.feito.wait();
      }
    }
  } espera{emCurso, parar};

  std::string anterior;
  bool temAnterior = false;
  bool acabou = false;
  for (;;) {
    while (!acabou && !livres.empty()) {
      std::unique_ptr<BlocoLinhas> bloco = std::move(livres.back());
      livres.pop_back();
      if (!bloco->Le(leitor, fim, linhasPorBloco, paralelismo.bytesPorBloco, anterior, temAnterior)) {
        acabou = true;
        livres.push_back(std::move(bloco));
        break;
      }
      anterior.assign(bloco->Linha(bloco->Linhas() - 1));
      temAnterior = true;
      BlocoLinhas& lido = *bloco;
      emCurso.push_back({std::move(bloco), grupo.Envia([&conversores, &lido, &parar](int trabalhador) {
                           conversores[static_cast<std::size_t>(trabalhador)]->Converte(lido, parar);
                         })});
    }
    if (emCurso.empty()) return;
    EmCurso pronto = std::move(emCurso.front());
    emCurso.pop_front();
    pronto.feito.get();
    if (!AplicaBloco(*pronto.bloco)) return;
    livres.push_back(std::move(pronto.bloco));
  }
}

bool Execucao::AplicaBloco(BlocoLinhas& bloco) {
  // The lines of the records applied go to the file together, at the end.
  std::size_t fimLinhas = 0;
  long long validas = 0;
  const auto gravaLinhas = [&] {
    bloco.linhas.resize(fimLinhas);
    temporario_->AdicionaLinhas(bloco.linhas, validas);
  };
  std::size_t aviso = 0;
  std::size_t inicioErro = 0;
  for (const BlocoLinhas::Registro& registro : bloco.registros) {
    for (; aviso < registro.fimAvisos; ++aviso) observador_.Aviso(bloco.avisos[aviso]);
    DesfechoLayout desfecho;
    desfecho.tipo = registro.tipo;
    desfecho.carga = registro.carga;
    desfecho.textoErro = std::string_view(bloco.erros).substr(inicioErro, registro.fimErros - inicioErro);
    inicioErro = registro.fimErros;
    ContaDesfecho(desfecho);
    if (registro.tipo == TipoDesfecho::Valido) {
      fimLinhas = registro.fimLinhas;
      ++validas;
    }
    observador_.Progresso(resultado_.contadores.lidos);
    if (Interrompida()) {
      gravaLinhas();
      return false;
    }
  }
  gravaLinhas();
  for (; aviso < bloco.avisos.size(); ++aviso) observador_.Aviso(bloco.avisos[aviso]);
  if (bloco.falha) throw std::runtime_error(*bloco.falha);
  return true;
}

void Execucao::GeraXmlOutros(const std::string& textoErro) {
  Contadores& contadores = resultado_.contadores;
  ++contadores.lidos;
  try {
    std::string texto = LeTemplateXml(caminhoTemplate_);
    if (!textoErro.empty()) {
      ContaRejeitado(textoErro);
      return;
    }
    texto = MontaXmlOutros(std::move(texto), registro_);
    sequenciaXml_ = ProximaSequenciaXml(sequenciaXml_);
    const std::string nome = NomeArquivoXml(kNomeLog, conversor_.RelogioUsado()(), sequenciaXml_);
    GravaArquivoTexto(NomeLivre(conversor_.PastaPrograma() / "cnv" / nome), texto);
    ++contadores.validos;
  } catch (const std::exception& falha) {
    ++contadores.comErro;
    AdicionaAListaErros(falha.what());
  }
}

void Execucao::ProcessaArquivoSimples() {
  const int inicio = std::max(descricao_.linhaInicial, 1);
  const int fim = descricao_.linhaFinal;
  // Line numbers span the whole int range: their differences are taken wide.
  observador_.Inicio(std::max<long long>(static_cast<long long>(fim) - descricao_.linhaInicial, 0));
  LeitorLinhas leitor(descricao_.arquivo);
  std::string_view linha;
  if (EmBlocos()) {
    // The lines before the first one converted are only read, each followed
    // by the interruption test.
    while (leitor.Numero() + 1 < inicio && leitor.Numero() < fim && leitor.Proxima(linha)) {
      if (Interrompida()) return;
    }
    ConverteEmBlocos(leitor, fim);
    return;
  }
  const RegraCampo* regraAtual = nullptr;
  while (leitor.Proxima(linha)) {
    const long long numero = leitor.Numero();
    if (numero > fim) break;  // lines past the end item are not converted
    if (numero >= inicio) {
      const int n = static_cast<int>(numero);
      try {
        extrator_.Extrai(n, textoErro_, registro_,
                       [&linha](const RegraCampo& regra) { return ValorBrutoFixo(regra, linha); }, &regraAtual);
      } catch (const std::exception& falha) {
        if (regraAtual == nullptr) throw;
        throw std::runtime_error(MensagemFalhaFixo(n, regraAtual->Linha(), linha, falha.what()));
      }
      if (!Conclui(textoErro_)) break;
    } else if (Interrompida()) {
      break;
    }
  }
}

void Execucao::ProcessaArquivoHeaderDetalhe() {
  const int inicio = descricao_.linhaInicial;
  const int fim = descricao_.linhaFinal;
  observador_.Inicio(std::max<long long>(static_cast<long long>(fim) - inicio + 2, 0));
  LeitorLinhas leitor(descricao_.arquivo);
  std::string header;
  std::string detalhe;
  while (leitor.Proxima(header)) {
    const long long numero = leitor.Numero();
    if (!leitor.Proxima(detalhe)) detalhe.clear();  // the file ends after the header
    if (numero > fim) break;
    if (numero >= inicio) {
      extrator_.Extrai(static_cast<int>(numero), textoErro_, registro_,
                     [&](const RegraCampo& regra) { return ValorBrutoHeaderDetalhe(regra, header, detalhe); });
      if (!Conclui(textoErro_)) break;
    } else if (Interrompida()) {
      break;
    }
  }
}

void Execucao::ProcessaArquivoPlanilha() {
  const std::unique_ptr<GradePlanilha> grade = AbrePrimeiraPlanilha(descricao_.arquivo);
  const int inicio = descricao_.linhaInicial;
  const int fim = descricao_.linhaFinal;
  observador_.Inicio(std::max<long long>(static_cast<long long>(fim) - inicio, 0));
  // The counter is wider than the rows so that a last row of INT_MAX ends
  // the loop; every row it takes lies between two ints.
  for (long long linha = inicio; linha <= fim; ++linha) {
    const int r = static_cast<int>(linha);
    // Rows and columns outside the worksheet read as empty cells.
    const auto celula = [&](const RegraCampo& regra) -> std::string {
      const int coluna = *regra.Linha().coluna;
      if (r < 1 || r > grade->Linhas() || coluna < 1 || coluna > grade->Colunas()) return {};
      return grade->TextoCelula(r - 1, coluna - 1);
    };
    extrator_.Extrai(r, textoErro_, registro_, [&](const RegraCampo& regra) {
      return ValorBrutoPlanilha(regra, [&]() { return celula(regra); });
    });
    if (!Conclui(textoErro_)) break;
  }
}

void Execucao::ProcessaArquivoCSV() {
  if (descricao_.separador.empty()) throw std::runtime_error(std::string(kSeparadorNaoInformado));
  const std::string separador = descricao_.separador.substr(0, 1);
  // A last line that holds only blanks is not a line of the file. The
  // progress maximum is the number of lines, which takes a pass of its own.
  if (observador_.UsaMaximo()) {
    const MedidaLinhas medida = MedeLinhas(descricao_.arquivo);
    observador_.Inicio(medida.linhas - (medida.ultimaEmBranco ? 1 : 0));
  }
  const long long inicio = std::max(descricao_.linhaInicial, 1);
  const long long fim = descricao_.linhaFinal;
  LeitorLinhas leitor(descricao_.arquivo, UltimaEmBranco::Ignora);
  std::string_view linha;
  if (EmBlocos()) {
    while (leitor.Numero() + 1 < inicio && leitor.Numero() < fim && leitor.Proxima(linha)) {
    }
    ConverteEmBlocos(leitor, fim);
    return;
  }
  PecasDeLinha pecas;
  while (leitor.Numero() < fim && leitor.Proxima(linha)) {
    const long long numero = leitor.Numero();
    if (numero < inicio) continue;
    pecas.Corta(separador, linha);
    extrator_.Extrai(static_cast<int>(numero), textoErro_, registro_,
                     [&pecas](const RegraCampo& regra) { return ValorBrutoSeparador(regra, pecas.Pecas()); });
    if (!Conclui(textoErro_)) break;
  }
}

}  // namespace

ParalelismoConversao ParalelismoPadrao() {
  ParalelismoConversao paralelismo;
  // One more than the processors: the run's own thread and the writer
  // sleep part of the time, and the extra worker fills those gaps.
  paralelismo.trabalhadores = static_cast<int>(std::clamp(std::thread::hardware_concurrency() + 1, 2u, 8u));
  return paralelismo;
}

std::filesystem::path ResultadoConversao::GravaArquivoLayout() {
  if (!temporario_) throw std::logic_error("Nenhum arquivo de layout nesta convers\xE3o.");
  const std::string nome = NomeArquivoLayout(kNomeLog, relogio_(), sufixo_);
  arquivoGravado_ = temporario_->Conclui(pastaCnv_ / nome);
  temporario_.reset();
  return arquivoGravado_;
}

void ResultadoConversao::DescartaArquivoLayout() { temporario_.reset(); }

std::string ResultadoConversao::PastaSaida() const { return Cp1252DoCaminho(pastaCnv_ / ""); }

Conversor::Conversor(std::filesystem::path pastaPrograma, Relogio relogio, Sufixo sufixo)
    : pastaPrograma_(std::move(pastaPrograma)), relogio_(std::move(relogio)), sufixo_(std::move(sufixo)) {}

std::string Conversor::SufixoComputador() const { return sufixo_ ? sufixo_() : trelmo::SufixoComputador(); }

ResultadoConversao Conversor::Converte(const DescricaoConversao& descricao, ObservadorConversao& observador) {
  ResultadoConversao resultado;
  resultado.saida = descricao.saida;
  resultado.pastaCnv_ = pastaPrograma_ / "cnv";
  resultado.relogio_ = relogio_;
  resultado.sufixo_ = SufixoComputador();
  if (descricao.tipo == TipoArquivo::PlanilhaExcel) sequenciaXml_ = 0;
  ultimos_ = Contadores{};

  Execucao execucao(descricao, observador, *this, sequenciaXml_, resultado);
  if (descricao.saida == TipoSaida::LayoutPadrao) {
    resultado.temporario_ = std::make_unique<ArquivoLayoutTemporario>(resultado.pastaCnv_);
    execucao.DefineTemporario(resultado.temporario_.get());
  }
  switch (descricao.tipo) {
    case TipoArquivo::Simples: execucao.ProcessaArquivoSimples(); break;
    case TipoArquivo::HeaderDetalhe: execucao.ProcessaArquivoHeaderDetalhe(); break;
    case TipoArquivo::PlanilhaExcel: execucao.ProcessaArquivoPlanilha(); break;
    case TipoArquivo::TextoComSeparador: execucao.ProcessaArquivoCSV(); break;
  }
  ultimos_ = resultado.contadores;
  return resultado;
}

std::filesystem::path CaminhoTemplateXml(const std::filesystem::path& pastaPrograma) {
  return pastaPrograma / kNomeTemplateXml;
}

std::string MensagemTemplateAusente(const std::filesystem::path& template_) {
  return "Arquivo: " + Cp1252DoCaminho(template_) + "\rN\xE3o encontrado!";
}

}  // namespace trelmo
