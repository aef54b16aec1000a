#pragma once
// Record extraction: the raw value of every parametrization row taken from
// one record of the input (a fixed-width line, a header and detail pair, a
// worksheet row or the pieces of a delimited line) or from the row's fixed
// value PADRAO, then validated into the converted record.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/contexto_validacao.h"
#include "engine/memoria_validacao.h"
#include "engine/regra_campo.h"
#include "engine/registro_convertido.h"
#include "engine/validacao.h"
#include "input/tipo_arquivo.h"
#include "parametrization/linha_parametrizacao.h"
#include "parametrization/tabela_parametrizacao.h"
#include "text/texto.h"

namespace trelmo {

// The rows of the table compiled for a run, in ORDEM order.
std::vector<RegraCampo> CompilaRegras(const TabelaParametrizacao& tabela);

// TIPO compared upper-cased and without trailing blanks.
bool TipoInteiro(const LinhaParametrizacao& linha);
bool TipoTexto(const LinhaParametrizacao& linha);

// The integer default rule: an "INTEIRO" row whose PADRAO holds "-" gives
// the part of PADRAO before its first "-" ("12-Doze" -> "12"); any other row
// gives PADRAO unchanged.
std::string PadraoDaLinha(const LinhaParametrizacao& linha);

// The raw value of a row. A run passes the compiled rule and gets a view
// into the record or into the rule (valid while both are); a row of the
// table is compiled for the one call and gives a copy.
//
// Fixed-width: TAMANHO characters from character COLUNA of the line (cut
// where the line ends), trimmed; the integer default rule when that is empty
// or when COLUNA or TAMANHO is not set (absent or 0).
inline std::string_view ValorBrutoFixo(const RegraCampo& regra, std::string_view texto) {
  const std::optional<RegraCampo::PosicaoFixa>& posicao = regra.Posicao();
  if (!posicao) return regra.PadraoDaLinha();
  const std::string_view trecho =
      posicao->inicio < texto.size() ? texto.substr(posicao->inicio, posicao->tamanho) : std::string_view();
  const std::string_view valor = RecorteSemBrancos(trecho);
  return valor.empty() ? std::string_view(regra.PadraoDaLinha()) : valor;
}
std::string ValorBrutoFixo(const LinhaParametrizacao& linha, std::string_view texto);

// Header/detail: as fixed-width, from the header line when REGISTRO,
// upper-cased, is "HEADER", else from the detail line. A row with COLUNA
// and TAMANHO set and no REGISTRO cannot be placed: std::runtime_error.
std::string_view ValorBrutoHeaderDetalhe(const RegraCampo& regra, std::string_view header,
                                         std::string_view detalhe);
std::string ValorBrutoHeaderDetalhe(const LinhaParametrizacao& linha, std::string_view header,
                                    std::string_view detalhe);

// Spreadsheet (.xls and .xlsx): `celula` is the text of the cell in column
// COLUNA of the row (asked for only when COLUNA is set).
template <class Celula>
std::string ValorBrutoPlanilha(const RegraCampo& regra, Celula&& celula);
template <class Celula>
std::string ValorBrutoPlanilha(const LinhaParametrizacao& linha, Celula&& celula) {
  return ValorBrutoPlanilha(RegraCampo(linha), std::forward<Celula>(celula));
}

// Delimited: piece COLUNA (from 1) of the line, blanks kept; PADRAO when the
// piece is missing or blank; for an "INTEIRO" row the value is cut before
// its first "-".
template <class Peca>
std::string_view ValorBrutoSeparador(const RegraCampo& regra, const std::vector<Peca>& pecas) {
  std::string_view valor;
  if (regra.Peca() < pecas.size()) valor = pecas[regra.Peca()];
  if (EstaEmBranco(valor)) valor = regra.Linha().padrao;
  if (regra.Tipo() == TipoCampo::Inteiro) valor = valor.substr(0, valor.find('-'));
  return valor;
}
std::string ValorBrutoSeparador(const LinhaParametrizacao& linha, const std::vector<std::string>& pecas);

// The row's raw value is its fixed value in every record of the kind: the
// row does not say where in the record its value lies (COLUNA, and for the
// fixed-width kinds TAMANHO, not set).
bool ValorSempreDoPadrao(const LinhaParametrizacao& linha, TipoArquivo tipo);

// The rows of a run applied to its records, one record at a time: each row's
// raw value (given by `valorDe(rule)`) is validated into the converted
// record, or its result taken from the memory of the row's last clean
// result, and the key values are updated after each row. A row that always
// takes its fixed value, reads no key value and is its field's only row
// gives every record the same result: once validated cleanly, its slot is
// left as it is from record to record.
class ExtratorRegistros {
 public:
  ExtratorRegistros(std::vector<RegraCampo> regras, ContextoValidacao contexto, TipoArquivo tipo);
  ExtratorRegistros(const ExtratorRegistros&) = delete;
  ExtratorRegistros& operator=(const ExtratorRegistros&) = delete;

  // `linhaAtual`, when given, points at the row being visited (for the
  // message of a failure).
  template <class ValorDe>
  void Extrai(int numeroRegistro, std::string& textoErro, RegistroConvertido& registro, ValorDe&& valorDe,
              const RegraCampo** linhaAtual = nullptr);

  // The key values of a record depend on that record alone: every key field
  // (document number, ramo, driver's CPF) has a row, and no such row reads a
  // key value. Then a record's key values can be had from the record before
  // it by PreparaChaves, without converting all the records before.
  bool ChavesIndependentes() const;
  // Sets the key values of `registro` to those the record left: validates
  // only the rows of the key fields (problems and notices are dropped).
  template <class ValorDe>
  void PreparaChaves(RegistroConvertido& registro, ValorDe&& valorDe);

 private:
  std::vector<RegraCampo> regras_;
  ContextoValidacao contexto_;  // its notices are counted on their way
  ContextoValidacao contextoSemAvisos_;
  std::size_t avisos_ = 0;
  MemoriaValidacao memoria_;
  // Per row: it may keep its result for the run; the result it keeps.
  std::vector<bool> podeFixar_;
  std::vector<std::optional<std::string>> fixos_;
  std::array<bool, kCamposRegistro.size()> slotsFixos_{};
};

// The message of a failure inside a fixed-width record: "Linha " n ":"
// " Campo: " DESCRICAO ", Coluna: " ... ", Texto: " the line " " failure.
std::string MensagemFalhaFixo(int numeroRegistro, const LinhaParametrizacao& linha, std::string_view texto,
                              std::string_view falha);

// --- template implementation ---

template <class ValorDe>
void ExtratorRegistros::PreparaChaves(RegistroConvertido& registro, ValorDe&& valorDe) {
  registro.IniciaRegistro();
  std::string descartado;
  for (const RegraCampo& regra : regras_) {
    if (!RegistroConvertido::EhCampoChave(regra.Campo().Slot())) continue;
    const auto& valor = valorDe(regra);
    ValidaCampo(std::string_view(valor), descartado, 0, regra, contextoSemAvisos_, registro);
    registro.AtualizaCamposChave(regra.Campo(), descartado);
  }
}

template <class ValorDe>
void ExtratorRegistros::Extrai(int numeroRegistro, std::string& textoErro, RegistroConvertido& registro,
                               ValorDe&& valorDe, const RegraCampo** linhaAtual) {
  registro.IniciaRegistro(slotsFixos_);
  textoErro.clear();
  for (std::size_t i = 0; i < regras_.size(); ++i) {
    const RegraCampo& regra = regras_[i];
    if (linhaAtual != nullptr) *linhaAtual = &regra;
    const CampoRegistro campo = regra.Campo();
    if (const std::optional<std::string>& fixo = fixos_[i]) {
      // Only this row writes the slot: it holds the result, or it was
      // emptied by a full start of a record.
      std::string& slot = registro.ValorParaGravar(campo);
      if (slot.size() != fixo->size()) slot.assign(*fixo);
      registro.AtualizaCamposChave(campo, textoErro);
      continue;
    }
    const auto& valor = valorDe(regra);  // a view, or a text of its own kept alive here
    const std::string_view recebido(valor);
    if (!memoria_.Reaproveita(i, recebido, campo, registro)) {
      const std::size_t tamanhoErro = textoErro.size();
      const std::size_t avisos = avisos_;
      const std::optional<Data> emissao = registro.DataEmissaoAtual();
      ValidaCampo(recebido, textoErro, numeroRegistro, regra, contexto_, registro);
      if (textoErro.size() == tamanhoErro && avisos_ == avisos) {
        if (podeFixar_[i]) {
          fixos_[i] = registro.Valor(campo);
          slotsFixos_[static_cast<std::size_t>(campo.Slot())] = true;
        } else {
          memoria_.Lembra(i, recebido, emissao, campo, registro);
        }
      }
    }
    registro.AtualizaCamposChave(campo, textoErro);
  }
}

template <class Celula>
std::string ValorBrutoPlanilha(const RegraCampo& regra, Celula&& celula) {
  const LinhaParametrizacao& linha = regra.Linha();
  const bool temColuna = Definido(linha.coluna);
  switch (regra.Tipo()) {
    case TipoCampo::Texto: {
      std::string valor;
      if (temColuna) valor = celula();
      if (Definido(linha.posIni)) {
        // A POSINI below 1 lies before every cell, as one past its end: no
        // value. It is tested before any arithmetic, which it could overflow.
        if (*linha.posIni < 1 || static_cast<std::size_t>(*linha.posIni) - 1 >= valor.size()) {
          valor.clear();
        } else if (Definido(linha.tamanho)) {
          valor = valor.substr(static_cast<std::size_t>(*linha.posIni) - 1,
                               *linha.tamanho < 0 ? 0 : static_cast<std::size_t>(*linha.tamanho));
        } else {
          valor = valor.substr(static_cast<std::size_t>(*linha.posIni) - 1);
        }
      }
      if (EstaEmBranco(valor)) valor = linha.padrao;
      return Trim(valor);
    }
    case TipoCampo::Inteiro: {
      if (!temColuna) return regra.PadraoDaLinha();
      std::string valor = celula();
      return EstaEmBranco(valor) ? regra.PadraoDaLinha() : valor;
    }
    case TipoCampo::Data:
    case TipoCampo::Hora:
    case TipoCampo::Decimal: {
      if (!temColuna) return linha.padrao;
      std::string valor = celula();
      return EstaEmBranco(valor) ? linha.padrao : valor;
    }
    case TipoCampo::Outro: break;
  }
  return {};
}

}  // namespace trelmo
