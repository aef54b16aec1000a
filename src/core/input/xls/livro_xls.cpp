#include "input/xls/livro_xls.h"

#include <stdexcept>

#include "input/xls/arquivo_composto.h"
#include "input/xls/interpreta_biff.h"
#include "text/texto.h"

namespace trelmo::xls {

namespace {

constexpr std::uint16_t kGlobais = 0x0005;
constexpr std::uint16_t kPlanilha = 0x0010;
constexpr std::uint16_t kGrafico = 0x0020;
constexpr std::uint16_t kMacros = 0x0040;
constexpr std::uint16_t kVersaoBiff8 = 0x0600;

std::string Maiusculas16(const std::u16string& nome) {
  std::string resultado;
  for (const char16_t c : nome) {
    resultado.push_back(c < 0x80 ? static_cast<char>(c >= u'a' && c <= u'z' ? c - u'a' + u'A' : c) : '?');
  }
  return resultado;
}

// The workbook stream among the root's elements: "WORKBOOK" in any case, or
// else the first "BOOK" in any case; "Workbook" when there is neither.
std::u16string NomeDoFluxo(const ArquivoComposto& arquivo) {
  std::optional<std::u16string> livro;
  std::optional<std::u16string> book;
  for (const auto& elemento : arquivo.ElementosRaiz()) {
    const std::string maiusculo = Maiusculas16(elemento.nome);
    if (maiusculo == "WORKBOOK" && !livro) livro = elemento.nome;
    if (maiusculo == "BOOK" && !book) book = elemento.nome;
  }
  if (livro) return *livro;
  if (book) return *book;
  return u"Workbook";
}

// Reports how far a record stream has been read and asks whether to stop,
// once every 64 KiB of records, and at the end with the whole stream.
class MarcadorProgresso {
 public:
  MarcadorProgresso(const Acompanhamento& acompanhamento, std::size_t total)
      : acompanhamento_(acompanhamento), total_(total) {}

  void Avanca(std::size_t posicao) {
    if (posicao - informado_ < kIntervalo) return;
    informado_ = posicao;
    acompanhamento_.VerificaInterrupcao();
    acompanhamento_.Informa(posicao, total_);
  }
  void Termina() { acompanhamento_.Informa(total_, total_); }

 private:
  static constexpr std::size_t kIntervalo = 64 * 1024;
  const Acompanhamento& acompanhamento_;
  std::size_t total_;
  std::size_t informado_ = 0;
};

// The sheet walk of a workbook stream: sheet k is the k-th worksheet, chart
// or macro sheet substream; other substreams are skipped; the load ends at
// the EOF of the last sheet named in the globals.
void LeFluxoLivro(EstadoLeitura& estado, std::span<const std::uint8_t> bytes, MarcadorProgresso& marcador) {
  FluxoRegistros fluxo(bytes);
  while (const auto registro = fluxo.Proximo(estado.Limite())) {
    marcador.Avanca(fluxo.Posicao());
    if (registro->longoDemais) continue;
    if (!estado.pulando && InterpretaRegistro(estado, *registro, fluxo)) continue;
    if (registro->id == IdRegistro::Eof) {
      if (estado.planilhaAtual >= 0 &&
          estado.planilhaAtual >= static_cast<int>(estado.nomesPlanilhas.size()) - 1) {
        return;
      }
    } else if (EhBof(registro->id)) {
      const std::uint16_t tipo = U16(registro->dados, 2).value_or(0);
      if (tipo == kGlobais) continue;
      if (tipo == kPlanilha || tipo == kGrafico || tipo == kMacros) {
        ++estado.planilhaAtual;
        PlanilhaXls& planilha = estado.livro.Planilha(estado.planilhaAtual);
        if (static_cast<std::size_t>(estado.planilhaAtual) < estado.nomesPlanilhas.size()) {
          planilha.nome = estado.nomesPlanilhas[static_cast<std::size_t>(estado.planilhaAtual)];
        }
        estado.pulando = false;
      } else {
        estado.pulando = true;
      }
    }
  }
}

void LeComposto(EstadoLeitura& estado, OrigemBytes& origem, const Acompanhamento& acompanhamento) {
  ArquivoComposto arquivo(origem);
  const std::u16string nome = NomeDoFluxo(arquivo);
  estado.versao = nome == u"Book" ? kBiff5 : kBiff8;
  const auto bytes = arquivo.LeFluxo(nome);
  if (!bytes) throw std::runtime_error("File is not valid Excel Workbook");
  MarcadorProgresso marcador(acompanhamento, bytes->size());
  LeFluxoLivro(estado, *bytes, marcador);
  marcador.Termina();
}

// Version code of a BOF record of a plain record stream; nothing for an
// identifier that is not one of the four BOF records.
std::optional<int> VersaoDoBof(const Registro& registro) {
  switch (static_cast<IdRegistro>(registro.id)) {
    case IdRegistro::Bof2: return kBiff2;
    case IdRegistro::Bof3: return kBiff3;
    case IdRegistro::Bof4: return kBiff4;
    case IdRegistro::Bof:
      // A bare BIFF8 stream reads its strings as a BIFF8 workbook stream does.
      return U16(registro.dados, 0) == kVersaoBiff8 ? kBiff8 : kBiff5Solto;
    default: return std::nullopt;
  }
}

// A plain record stream (BIFF2 to BIFF4 files, bare BIFF5 or BIFF8 streams):
// every record from start to end, every cell on sheet 0.
void LeFluxoSimples(EstadoLeitura& estado, std::span<const std::uint8_t> bytes,
                    const Acompanhamento& acompanhamento) {
  FluxoRegistros primeiro(bytes);
  const auto bof = primeiro.Proximo(8224);
  const auto versao = bof ? VersaoDoBof(*bof) : std::nullopt;
  if (!versao) throw std::runtime_error("File is not an Excel file");
  estado.versao = *versao;
  MarcadorProgresso marcador(acompanhamento, bytes.size());
  FluxoRegistros fluxo(bytes);
  while (const auto registro = fluxo.Proximo(estado.Limite())) {
    marcador.Avanca(fluxo.Posicao());
    if (registro->longoDemais) continue;
    if (InterpretaRegistro(estado, *registro, fluxo)) continue;
    if (const auto nova = VersaoDoBof(*registro)) estado.versao = *nova;
  }
  marcador.Termina();
}

}  // namespace

PlanilhaXls& LivroXls::Planilha(int indice) {
  if (indice < 0) indice = 0;
  while (planilhas_.size() <= static_cast<std::size_t>(indice)) {
    planilhas_.push_back(PlanilhaXls{"Sheet" + std::to_string(planilhas_.size() + 1), {}});
  }
  return planilhas_[static_cast<std::size_t>(indice)];
}

void LivroXls::Finaliza() {
  Planilha(0);
  // Rows and columns reach only the cells with text: an empty string is no cell.
  const auto temTexto = [this](const ValorXls& valor) {
    const bool texto = valor.tipo == TipoValor::Texto || valor.tipo == TipoValor::TextoCompartilhado;
    return !texto || !Texto(valor).empty();
  };
  for (auto& planilha : planilhas_) {
    planilha.celulas.Finaliza();
    planilha.celulas.Recorta(temTexto);
  }
}

std::uint32_t LivroXls::GuardaTexto(std::string_view texto) {
  textos_.Acrescenta(texto);
  return static_cast<std::uint32_t>(textos_.Tamanho() - 1);
}

std::string_view LivroXls::Texto(const ValorXls& valor) const {
  const auto indice = static_cast<std::size_t>(valor.numero);
  if (valor.tipo == TipoValor::TextoCompartilhado) return compartilhados_.Texto(indice);
  if (valor.tipo == TipoValor::Texto) return textos_.Texto(indice);
  return {};
}

LivroXls LeLivroXls(const std::filesystem::path& arquivo, const Acompanhamento& acompanhamento) {
  if (EstaEmBranco(arquivo.string())) throw std::runtime_error("File is not defined.");
  std::error_code erro;
  if (!std::filesystem::is_regular_file(arquivo, erro)) throw std::runtime_error("File does not exist.");
  OrigemArquivo origem(arquivo.string());
  std::vector<std::uint8_t> inicio(static_cast<std::size_t>(std::min<std::uint64_t>(8, origem.Tamanho())));
  origem.Le(0, inicio.data(), inicio.size());
  LivroXls livro;
  EstadoLeitura estado(livro);
  if (TemAssinaturaComposto(inicio)) {
    LeComposto(estado, origem, acompanhamento);
  } else {
    BlocoBytes bytes(static_cast<std::size_t>(origem.Tamanho()));
    origem.Le(0, bytes.data(), bytes.size());
    LeFluxoSimples(estado, bytes, acompanhamento);
  }
  livro.Finaliza();
  return livro;
}

LivroXls LeLivroXlsDeBytes(std::span<const std::uint8_t> bytes, const Acompanhamento& acompanhamento) {
  LivroXls livro;
  EstadoLeitura estado(livro);
  if (TemAssinaturaComposto(bytes)) {
    OrigemMemoria origem(bytes);
    LeComposto(estado, origem, acompanhamento);
  } else {
    LeFluxoSimples(estado, bytes, acompanhamento);
  }
  livro.Finaliza();
  return livro;
}

}  // namespace trelmo::xls
