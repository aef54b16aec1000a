#include "input/xlsx/leitor_xlsx.h"

#include <stdexcept>

#include "input/xls/arquivo_composto.h"
#include "input/xlsx/leitura_planilha.h"
#include "input/xlsx/partes_xlsx.h"
#include "text/texto.h"

namespace trelmo::xlsx {

namespace {

// Reads a part piece by piece into a sequential reader; false when the part is absent.
template <typename Alimentador>
bool LeParte(ZipLeitor& zip, std::string_view nome, Alimentador alimenta) {
  const EntradaZip* entrada = zip.Procura(nome);
  if (entrada == nullptr) return false;
  zip.LeAdiantado(*entrada, [&](const char* dados, std::size_t tamanho) { return alimenta(dados, tamanho, false); });
  alimenta("", 0, true);
  return true;
}

std::string LeParteInteira(ZipLeitor& zip, std::string_view nome, bool& existe) {
  const EntradaZip* entrada = zip.Procura(nome);
  existe = entrada != nullptr;
  return existe ? zip.LeInteira(*entrada) : std::string();
}

// The compound file's view of the workbook's bytes.
class OrigemDaFonte final : public xls::OrigemBytes {
 public:
  explicit OrigemDaFonte(const FonteBytes& fonte) : fonte_(fonte) {}
  std::uint64_t Tamanho() const override { return fonte_.Tamanho(); }
  void Le(std::uint64_t posicao, std::uint8_t* destino, std::size_t quantos) override {
    fonte_.Le(posicao, destino, quantos);
  }

 private:
  const FonteBytes& fonte_;
};

// A workbook saved with a password is not a ZIP but a compound file holding
// the encrypted package.
void RecusaProtegido(const FonteBytes& fonte) {
  std::uint8_t inicio[8];
  if (fonte.Tamanho() < sizeof inicio) return;
  fonte.Le(0, inicio, sizeof inicio);
  if (!xls::TemAssinaturaComposto(inicio)) return;
  bool protegido = false;
  try {
    OrigemDaFonte origem(fonte);
    xls::ArquivoComposto composto(origem);
    for (const auto& elemento : composto.ElementosRaiz()) {
      if (elemento.nome == u"EncryptedPackage") protegido = true;
    }
  } catch (const std::runtime_error&) {
    return;  // a damaged compound file: the ZIP reader says what it is not
  }
  if (protegido) throw std::runtime_error("O arquivo est\xE1 protegido por senha.");
}

}  // namespace

TLeitorXlsx::TLeitorXlsx() : TLeitorXlsx(XlsxDateFormat, XlsxTimeFormat) {}

TLeitorXlsx::TLeitorXlsx(std::string formatoData, std::string formatoHora)
    : formatoData_(std::move(formatoData)), formatoHora_(std::move(formatoHora)) {
  if (formatoData_.empty() || formatoHora_.empty()) {
    throw std::runtime_error("Os formatos padr\xE3o de data e hora do leitor .xlsx n\xE3o foram definidos.");
  }
}

void TLeitorXlsx::Importa(const std::filesystem::path& arquivo) {
  if (Maiusculas(arquivo.extension().string()) != ".XLSX") {
    throw std::runtime_error("O arquivo " + arquivo.filename().string() + " n\xE3o tem a extens\xE3o .xlsx.");
  }
  Importa(FonteDeArquivo(arquivo));
}

void TLeitorXlsx::Importa(std::unique_ptr<FonteBytes> fonte) {
  planilhas_.clear();
  data1904_ = false;
  RecusaProtegido(*fonte);
  ZipLeitor zip(std::move(fonte));

  bool existe = false;
  const std::string estilosXml = LeParteInteira(zip, "xl/styles.xml", existe);
  const std::vector<EstiloCelula> estilos = existe ? LeEstilos(estilosXml) : std::vector<EstiloCelula>{};

  const std::string relacoesXml = LeParteInteira(zip, "xl/_rels/workbook.xml.rels", existe);
  std::vector<EntradaPlanilha> entradas = existe ? LeRelacoes(relacoesXml) : std::vector<EntradaPlanilha>{};

  const std::string workbookXml = LeParteInteira(zip, "xl/workbook.xml", existe);
  if (!existe) {
    throw std::runtime_error("O arquivo .xlsx n\xE3o tem a parte xl/workbook.xml.");
  }
  data1904_ = LeWorkbook(workbookXml, entradas);

  planilhas_.reserve(entradas.size());
  for (const auto& entrada : entradas) {
    planilhas_.emplace_back(entrada.nome, entrada.estado, formatoData_, formatoHora_);
  }
  if (entradas.empty()) return;

  // The quick scanner reads the shared strings unless it meets something it
  // leaves to the XML parser; the part is then read again by the parser.
  TextosCompartilhados compartilhados(true);
  const auto leCompartilhados = [&] {
    return LeParte(zip, "xl/sharedStrings.xml", [&](const char* dados, std::size_t tamanho, bool ultimo) {
      acompanhamento_.VerificaInterrupcao();
      return compartilhados.Alimenta(dados, tamanho, ultimo);
    });
  };
  bool temCompartilhados = leCompartilhados();
  if (compartilhados.Recomecar()) {
    compartilhados = TextosCompartilhados();
    temCompartilhados = leCompartilhados();
  }

  const EntradaPlanilha& primeira = entradas.front();
  const EntradaZip* parte = zip.Procura(primeira.parte);
  if (parte == nullptr) return;  // a missing worksheet part leaves the worksheet empty
  TXlsxWorkSheet& planilha = planilhas_.front();
  TextosCompartilhados* textos = temCompartilhados ? &compartilhados : nullptr;
  // Reports never go back, even when the part is read a second time.
  ProgressoXlsx progresso{0, parte->tamanhoOriginal};
  const auto lePlanilha = [&](bool varreduraRapida) {
    LeituraPlanilha leitura(primeira.parte, planilha, estilos, textos, data1904_, varreduraRapida);
    std::uint64_t lidos = 0;
    bool continua = true;
    zip.LeAdiantado(*parte, [&](const char* dados, std::size_t tamanho) {
      acompanhamento_.VerificaInterrupcao();
      continua = leitura.Alimenta(dados, tamanho, false);
      lidos += tamanho;
      if (lidos > progresso.lidos) {
        progresso.lidos = lidos;
        if (progresso_) progresso_(*this, progresso);
        acompanhamento_.Informa(progresso.lidos, progresso.total);
      }
      return continua;
    });
    if (continua) leitura.Alimenta("", 0, true);
    planilha.TerminaLinha();
    return !leitura.Recomecar();
  };
  // The quick scanner reads the cells unless it meets something it leaves to
  // the XML parser; the part is then read again, from the start, by the parser.
  if (!lePlanilha(true)) {
    planilha = TXlsxWorkSheet(primeira.nome, primeira.estado, formatoData_, formatoHora_);
    if (textos != nullptr) textos->EsqueceCelulas();
    lePlanilha(false);
  }
  // Reading ends at the end of sheetData: what follows counts as read.
  if (progresso.lidos != progresso.total) acompanhamento_.Informa(progresso.total, progresso.total);
}

std::string GetValueXLSX(int coluna, int linha, const TLeitorXlsx& leitor) {
  if (leitor.QuantidadePlanilhas() == 0) return {};
  return std::string(leitor.Planilha(0).TextoCelula(linha, coluna));
}

}  // namespace trelmo::xlsx
