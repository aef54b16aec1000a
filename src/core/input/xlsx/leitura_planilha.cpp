#include "input/xlsx/leitura_planilha.h"

#include <cstring>
#include <stdexcept>

#include "input/xlsx/texto_xlsx.h"

namespace trelmo::xlsx {

namespace {

// Days between 30/12/1899 and 01/01/1904, the start of the 1904 date system.
constexpr double kDeslocamento1904 = 1462;

}  // namespace

LeituraPlanilha::LeituraPlanilha(std::string parte, TXlsxWorkSheet& planilha,
                                 const std::vector<EstiloCelula>& estilos, TextosCompartilhados* compartilhados,
                                 bool data1904, bool varreduraRapida)
    : LeitorXml(std::move(parte)),
      planilha_(planilha),
      estilos_(estilos),
      compartilhados_(compartilhados),
      data1904_(data1904),
      varreduraRapida_(varreduraRapida) {}

LeituraPlanilha::~LeituraPlanilha() = default;

void LeituraPlanilha::Inicio(const char* nome, const char** atributos) {
  // The parser's names are "namespace|local".
  atributosParser_.clear();
  for (std::size_t i = 0; atributos[i] != nullptr; i += 2) {
    atributosParser_.push_back(
        {NomeLocal(atributos[i]), std::strchr(atributos[i], '|') != nullptr, std::string_view(atributos[i + 1])});
  }
  const bool antes = emSheetData_;
  InicioElemento(NomeLocal(nome), atributosParser_);
  if (!antes && emSheetData_ && varreduraRapida_) EntregaRestoDaParte();
}

void LeituraPlanilha::Fim(const char* nome) { FimElemento(NomeLocal(nome)); }

void LeituraPlanilha::Texto(const char* dados, int tamanho) {
  TextoElemento(std::string_view(dados, static_cast<std::size_t>(tamanho)));
}

bool LeituraPlanilha::Prossegue(const char* dados, std::size_t tamanho, bool ultimo) {
  if (!varredura_) {
    ReceptorXml& receptor = *this;
    varredura_ = std::make_unique<VarreduraXml>(receptor, NomeEntregue(), PrefixosEmVigor());
  }
  switch (varredura_->Alimenta(dados, tamanho, ultimo)) {
    case VarreduraXml::Estado::Continua: return true;
    case VarreduraXml::Estado::Terminou: return false;
    case VarreduraXml::Estado::Incomum: break;
  }
  recomecar_ = true;
  return false;
}

void LeituraPlanilha::InicioElemento(std::string_view local, std::span<const AtributoXml> atributos) {
  ++profundidade_;
  if (!emSheetData_) {
    if (profundidade_ == 2 && local == "sheetData") emSheetData_ = true;
    return;
  }
  // Inside sheetData: row 3, c 4, v / is / f 5, t or r 6, r/t 7.
  switch (profundidade_) {
    case 3:
      if (local == "row") InicioLinha(atributos);
      break;
    case 4:
      if (local == "c" && planilha_.LinhaAtual() >= 0) InicioCelula(atributos);
      break;
    case 5:
      if (local == "v") {
        captura_ = Captura::Valor;
        temValor_ = true;
        valor_.clear();
      }
      emIs_ = local == "is";
      emRun_ = false;
      break;
    case 6:
      if (!emIs_) break;
      emRun_ = local == "r";
      if (local == "t") {
        captura_ = Captura::TextoIs;
        temTextoIs_ = true;
      }
      break;
    case 7:
      if (emRun_ && local == "t") {
        captura_ = Captura::TextoRun;
        temTextoRun_ = true;
      }
      break;
    default:
      break;
  }
}

void LeituraPlanilha::FimElemento(std::string_view local) {
  --profundidade_;
  if (!emSheetData_) return;
  captura_ = Captura::Nada;
  if (profundidade_ == 1) {
    // End of sheetData: the rest of the part is layout.
    planilha_.TerminaLinha();
    emSheetData_ = false;
    Encerra();
  } else if (profundidade_ == 2) {
    planilha_.TerminaLinha();
  } else if (profundidade_ == 3 && planilha_.LinhaAtual() >= 0 && local == "c") {
    FimCelula();
  }
}

void LeituraPlanilha::TextoElemento(std::string_view texto) {
  switch (captura_) {
    case Captura::Nada: break;
    case Captura::Valor: valor_ += texto; break;
    case Captura::TextoIs: textoIs_ += texto; break;
    case Captura::TextoRun: textoRun_ += texto; break;
  }
}

void LeituraPlanilha::InicioLinha(std::span<const AtributoXml> atributos) {
  // The row number is the first attribute named r, in any namespace.
  std::optional<std::uint64_t> numero;
  for (const auto& atributo : atributos) {
    if (atributo.local == "r") {
      numero = LeNaturalXlsx(atributo.valor);
      break;
    }
  }
  int indice = 0;
  if (numero && *numero >= 1) {
    if (*numero > static_cast<std::uint64_t>(TXlsxWorkSheet::kMaximoLinhas)) {
      throw std::runtime_error("A planilha do arquivo .xlsx excede os limites do Excel.");
    }
    indice = static_cast<int>(*numero - 1);
  } else {
    // A row without a number, or with one that names no row (such as 0),
    // follows the previous row element.
    indice = proximaLinha_;
  }
  proximaLinha_ = indice + 1;
  planilha_.ComecaLinha(indice);
}

void LeituraPlanilha::InicioCelula(std::span<const AtributoXml> atributos) {
  coluna_.reset();
  foraDaPlanilha_ = false;
  tipo_ = TipoT::Numero;
  estilo_ = 0;
  temValor_ = temTextoIs_ = temTextoRun_ = false;
  valor_.clear();
  textoIs_.clear();
  textoRun_.clear();
  // Cell attributes count only without a namespace.
  for (const auto& atributo : atributos) {
    if (atributo.prefixado) continue;
    const std::string_view nome = atributo.local;
    const std::string_view valor = atributo.valor;
    if (nome == "r") {
      coluna_ = ColunaDaReferencia(valor);
      // Letters that name no column (more than three): beyond the sheet.
      foraDaPlanilha_ = !coluna_ && valor.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz") !=
                                        std::string_view::npos;
    } else if (nome == "t") {
      const std::string_view t = valor;
      if (t == "inlineStr" || t == "str") {
        tipo_ = TipoT::TextoEmLinha;
      } else if (t == "s") {
        tipo_ = TipoT::Compartilhado;
      } else if (t == "b") {
        tipo_ = TipoT::Verdade;
      }
    } else if (nome == "s") {
      const auto estilo = LeNaturalXlsx(valor);
      // An index beyond the style list gives a plain number.
      estilo_ = estilo && *estilo < estilos_.size() ? static_cast<std::size_t>(*estilo) : estilos_.size();
    }
  }
}

void LeituraPlanilha::FimCelula() {
  // A reference beyond the sheet: the cell is left out, and the cells around
  // it keep their columns.
  if (foraDaPlanilha_) return;
  std::string& textos = planilha_.Textos();
  const std::size_t inicio = textos.size();
  switch (tipo_) {
    case TipoT::TextoEmLinha: {
      const std::string& origem = temTextoIs_ ? textoIs_ : temTextoRun_ ? textoRun_ : valor_;
      AcrescentaTextoDeXml(origem, textos);
      break;
    }
    case TipoT::Compartilhado: {
      const auto indice = temValor_ ? LeNaturalXlsx(valor_) : std::nullopt;
      if (indice && compartilhados_ != nullptr) {
        planilha_.AcrescentaCelula(coluna_, compartilhados_->Celula(*indice, textos));
        return;
      }
      break;
    }
    case TipoT::Verdade:
      if (temValor_) textos += LeNumeroXlsx(valor_) == 1.0 ? '1' : '0';
      break;
    case TipoT::Numero:
      if (temValor_) AcrescentaNumero();
      break;
  }
  planilha_.AcrescentaCelula(coluna_, inicio);
}

void LeituraPlanilha::AcrescentaNumero() {
  std::string& textos = planilha_.Textos();
  const bool dataHora = estilo_ < estilos_.size() && estilos_[estilo_].tipo == TipoNumero::DataHora;
  // Up to 15 digits without a leading zero: the general format prints them as they are.
  if (!dataHora && !valor_.empty() && valor_.size() <= 15 && (valor_[0] != '0' || valor_.size() == 1) &&
      valor_.find_first_not_of("0123456789") == std::string::npos) {
    textos += valor_;
    return;
  }
  const auto numero = LeNumeroXlsx(valor_);
  if (!numero) return;  // an error value such as #N/A: an empty cell
  if (dataHora) {
    const FormaDataHora forma = estilos_[estilo_].forma;
    // The 1904 system moves dates; elapsed hours are a duration and keep their value.
    const bool desloca = data1904_ && forma != FormaDataHora::HorasCorridas;
    AcrescentaDataHora(desloca ? *numero + kDeslocamento1904 : *numero, forma, textos);
  } else {
    AcrescentaNumeroGeral(*numero, textos);
  }
}

}  // namespace trelmo::xlsx
