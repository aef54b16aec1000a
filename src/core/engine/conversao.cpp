#include "engine/conversao.h"

#include <algorithm>
#include <stdexcept>

#include "engine/extracao.h"
#include "engine/linhas_texto.h"
#include "input/abre_planilha.h"
#include "output/layout_padrao.h"
#include "output/layout_string_list.h"
#include "output/nome_livre.h"
#include "output/xml_outros.h"
#include "shell/computador.h"
#include "text/numeros.h"
#include "text/split.h"
#include "text/texto.h"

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
        extrator_(CompilaRegras(descricao.tabela), ContextoDe(descricao.saida, observador)),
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
  // A record with problems: ignored without a usable document number, else listed.
  void ContaRejeitado(const std::string& textoErro);
  void AdicionaAListaErros(const std::string& item);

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

void Execucao::AdicionaAListaErros(const std::string& item) {
  if (!resultado_.listaErros.empty()) resultado_.listaErros.emplace_back();
  resultado_.listaErros.push_back(item);
}

void Execucao::ContaRejeitado(const std::string& textoErro) {
  const std::string& numero = registro_.NumeroAtual();
  if (numero.empty() || !IsInteger(numero)) {
    ++resultado_.contadores.ignorados;
  } else {
    ++resultado_.contadores.comErro;
    AdicionaAListaErros(textoErro);
  }
}

void Execucao::GeraLinhaLayout(const std::string& textoErro) {
  Contadores& contadores = resultado_.contadores;
  ++contadores.lidos;
  if (!textoErro.empty()) {
    ContaRejeitado(textoErro);
    return;
  }
  ++contadores.validos;
  contadores.totalCarga += linhaLayout_->AdicionaDados(registro_);
  temporario_->AdicionaLinha(linhaLayout_->Texto());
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
  observador_.Inicio(std::max(fim - descricao_.linhaInicial, 0));
  LeitorLinhas leitor(descricao_.arquivo);
  std::string_view linha;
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
  observador_.Inicio(std::max(fim - inicio + 2, 0));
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
  observador_.Inicio(std::max(fim - inicio, 0));
  for (int r = inicio; r <= fim; ++r) {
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
  if (descricao_.separador.empty()) throw std::runtime_error("Separador n\xE3o informado.");
  const std::string separador = descricao_.separador.substr(0, 1);
  // The number of lines, without a last line that holds only blanks.
  long long total = 0;
  bool ultimaEmBranco = false;
  {
    LeitorLinhas contador(descricao_.arquivo);
    std::string_view linha;
    while (contador.Proxima(linha)) ultimaEmBranco = EstaEmBranco(linha);
    total = contador.Numero() - (ultimaEmBranco ? 1 : 0);
  }
  observador_.Inicio(total);
  const long long inicio = std::max(descricao_.linhaInicial, 1);
  const long long fim = std::min<long long>(descricao_.linhaFinal, total);
  LeitorLinhas leitor(descricao_.arquivo);
  std::string_view linha;
  std::vector<std::string> pecas;
  while (leitor.Numero() < fim && leitor.Proxima(linha)) {
    const long long numero = leitor.Numero();
    if (numero < inicio) continue;
    Split(separador, linha, pecas);
    extrator_.Extrai(static_cast<int>(numero), textoErro_, registro_,
                   [&pecas](const RegraCampo& regra) { return ValorBrutoSeparador(regra, pecas); });
    if (!Conclui(textoErro_)) break;
  }
}

}  // namespace

std::filesystem::path ResultadoConversao::GravaArquivoLayout() {
  if (!temporario_) throw std::logic_error("Nenhum arquivo de layout nesta convers\xE3o.");
  const std::string nome = NomeArquivoLayout(kNomeLog, relogio_(), sufixo_);
  arquivoGravado_ = temporario_->Conclui(pastaCnv_ / nome);
  temporario_.reset();
  return arquivoGravado_;
}

void ResultadoConversao::DescartaArquivoLayout() { temporario_.reset(); }

std::string ResultadoConversao::PastaSaida() const { return (pastaCnv_ / "").string(); }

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
  return "Arquivo: " + template_.string() + "\rN\xE3o encontrado!";
}

}  // namespace trelmo
