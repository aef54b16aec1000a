/*
 * Compiles the parametrization rows into rules and builds the extractor that fills records from
 * them. At construction the extractor decides which rules may keep a fixed value and whether the
 * key fields allow block conversion. The row-based helpers wrap the rule-based readers of
 * fixed-width, header/detail and delimited input, and the failure message names the row whose
 * reading threw.
 */
#include "engine/extracao.h"

#include <stdexcept>

#include "text/texto.h"

namespace trelmo {

namespace {

// An unset column or width prints as nothing, e.g. "Tamanho: " followed directly by the next
// comma.
std::string NumeroComoTexto(const std::optional<int>& numero) {
  return numero ? std::to_string(*numero) : std::string();
}

}  // namespace

std::vector<RegraCampo> CompilaRegras(const TabelaParametrizacao& tabela) {
  std::vector<RegraCampo> regras;
  regras.reserve(tabela.Tamanho());
  for (const LinhaParametrizacao& linha : tabela.Linhas()) regras.emplace_back(linha);
  return regras;
}

// Without a column no kind can read a value; the fixed-width kinds also need a width, while
// delimited text and spreadsheets do not.
bool ValorSempreDoPadrao(const LinhaParametrizacao& linha, TipoArquivo tipo) {
  const bool largura = tipo == TipoArquivo::Simples || tipo == TipoArquivo::HeaderDetalhe;
  return !Definido(linha.coluna) || (largura && !Definido(linha.tamanho));
}

ExtratorRegistros::ExtratorRegistros(std::vector<RegraCampo> regras, ContextoValidacao contexto, TipoArquivo tipo)
    : regras_(std::move(regras)),
      contexto_(std::move(contexto)),
      contextoSemAvisos_(contexto_),
      memoria_(regras_),
      podeFixar_(regras_.size()),
      fixos_(regras_.size()) {
  // This copy of the context has no notice sink, so nothing validated through it reaches the
  // observer or the notice count.
  contextoSemAvisos_.aviso = nullptr;
  // Counts the rows per catalogue slot: if two rows both name mvtmp_ramo, the count is 2 and
  // neither may be fixed.
  std::array<int, kCamposRegistro.size()> linhasDoSlot{};
  for (const RegraCampo& regra : regras_) {
    if (regra.Campo().Slot() != kSemSlot) ++linhasDoSlot[static_cast<std::size_t>(regra.Campo().Slot())];
  }
  for (std::size_t i = 0; i < regras_.size(); ++i) {
    const RegraCampo& regra = regras_[i];
    const int slot = regra.Campo().Slot();
    const LeiturasValidacao leituras = LeiturasDaValidacao(regra);
    // A rule may keep a fixed value only when its slot has this one row, its value always comes
    // from the default, and its validation neither reads the branch, driver CPF or issue date nor
    // sets the issue date.
    podeFixar_[i] = slot != kSemSlot && linhasDoSlot[static_cast<std::size_t>(slot)] == 1 &&
                    ValorSempreDoPadrao(regra.Linha(), tipo) && !leituras.ramo && !leituras.cpfMotorista &&
                    !leituras.dataEmissao && !leituras.defineDataEmissao;
  }
  // Every notice is counted in avisos_ before it goes to the caller's sink; with no sink it is
  // only counted.
  contexto_.aviso = [this, destino = std::move(contexto_.aviso)](const std::string& aviso) {
    ++avisos_;
    if (destino) destino(aviso);
  };
}

// True only when the rules fill all three of mvtmp_numero, mvtmp_ramo and mvtmp_cpf_motorista and
// no key-field rule's validation reads those values; for example, a table without
// mvtmp_cpf_motorista gives false, which keeps the conversion off the block workers.
bool ExtratorRegistros::ChavesIndependentes() const {
  bool temNumero = false;
  bool temRamo = false;
  bool temCpf = false;
  for (const RegraCampo& regra : regras_) {
    const int slot = regra.Campo().Slot();
    if (!RegistroConvertido::EhCampoChave(slot)) continue;
    const LeiturasValidacao leituras = LeiturasDaValidacao(regra);
    if (leituras.ramo || leituras.cpfMotorista || leituras.dataEmissao) return false;
    temNumero = temNumero || slot == Slot("mvtmp_numero");
    temRamo = temRamo || slot == Slot("mvtmp_ramo");
    temCpf = temCpf || slot == Slot("mvtmp_cpf_motorista");
  }
  return temNumero && temRamo && temCpf;
}

bool TipoInteiro(const LinhaParametrizacao& linha) { return TipoDoCampo(linha.tipo) == TipoCampo::Inteiro; }

bool TipoTexto(const LinhaParametrizacao& linha) { return TipoDoCampo(linha.tipo) == TipoCampo::Texto; }

// These row-based forms build a RegraCampo for one call and return an owned string.
std::string PadraoDaLinha(const LinhaParametrizacao& linha) { return RegraCampo(linha).PadraoDaLinha(); }

std::string ValorBrutoFixo(const LinhaParametrizacao& linha, std::string_view texto) {
  return std::string(ValorBrutoFixo(RegraCampo(linha), texto));
}

std::string_view ValorBrutoHeaderDetalhe(const RegraCampo& regra, std::string_view header,
                                         std::string_view detalhe) {
  const LinhaParametrizacao& linha = regra.Linha();
  // The default is returned before the header/detail choice is checked, so a field without a
  // column needs no choice.
  if (ValorSempreDoPadrao(linha, TipoArquivo::HeaderDetalhe)) return regra.PadraoDaLinha();
  if (EstaEmBranco(linha.registro)) {
    throw std::runtime_error("Registro (Header ou Detalhe) n\xE3o informado para o campo " +
                             Trim(linha.descricao) + ".");
  }
  return ValorBrutoFixo(regra, regra.DoHeader() ? header : detalhe);
}

std::string ValorBrutoHeaderDetalhe(const LinhaParametrizacao& linha, std::string_view header,
                                    std::string_view detalhe) {
  return std::string(ValorBrutoHeaderDetalhe(RegraCampo(linha), header, detalhe));
}

std::string ValorBrutoSeparador(const LinhaParametrizacao& linha, const std::vector<std::string>& pecas) {
  return std::string(ValorBrutoSeparador(RegraCampo(linha), pecas));
}

// Gives, for example, "Linha 12: Campo: Placa, Coluna: 5, Tamanho: 7, Tipo: ..., Texto: " followed
// by the line, a blank and the failure.
std::string MensagemFalhaFixo(int numeroRegistro, const LinhaParametrizacao& linha, std::string_view texto,
                              std::string_view falha) {
  std::string mensagem = "Linha " + std::to_string(numeroRegistro) + ":";
  mensagem += " Campo: " + linha.descricao;
  mensagem += ", Coluna: " + NumeroComoTexto(linha.coluna);
  mensagem += ", Tamanho: " + NumeroComoTexto(linha.tamanho);
  mensagem += ", Tipo: " + linha.tipo;
  mensagem += ", Padr\xE3o: " + linha.padrao;
  mensagem += ", Condic\xE3o: " + linha.condicao;
  mensagem += ", Mandat\xF3rio: " + linha.mandatorio;
  mensagem += ", Texto: ";
  mensagem += texto;
  mensagem += " ";
  mensagem += falha;
  return mensagem;
}

}  // namespace trelmo
