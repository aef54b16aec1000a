/*
 * Fills fixed-width records. The free Preenche functions write one value into a field's
 * characters, TLayoutDef lays fields end to end from position 1, and TLayoutStringList keeps
 * several definitions plus the lines built with them; the current definition is chosen by
 * AddLayout or SelectLayout. A line starts empty at NewLine and grows with blanks as each Set call
 * reaches a field, so fields may be set in any order, and fields past the last one set are absent
 * from the line. Definition failures go to the RegistroErro callback instead of the caller;
 * LogErrosLayout builds one that appends them to a file named by the date.
 */
#include "output/layout_string_list.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <fstream>
#include <stdexcept>

#include "shell/utilitarios.h"
#include "text/datas.h"
#include "text/numeros.h"
#include "text/texto.h"

namespace trelmo {

namespace {

// A negative width counts as zero, so no fill routine writes anything for such a field.
std::size_t Largura(const CampoLayout& campo) { return static_cast<std::size_t>(std::max(campo.tamanho, 0)); }

}  // namespace

void PreencheTexto(const CampoLayout& campo, char* destino, std::string_view texto) {
  const std::size_t largura = Largura(campo);
  // A one-character field takes the text's first character, or a blank for an empty text, without
  // going through the general copy.
  if (largura == 1) {  // the many flags
    *destino = texto.empty() ? ' ' : texto.front();
    return;
  }
  // Longer texts are cut on the right and shorter ones padded with blanks on the right, so "AB" in
  // width 5 gives "AB   ".
  const std::size_t copiados = std::min(texto.size(), largura);
  if (copiados > 0) std::memcpy(destino, texto.data(), copiados);
  std::memset(destino + copiados, ' ', largura - copiados);
}

void PreencheInteiro(const CampoLayout& campo, char* destino, long long numero) {
  char digitos[24];
  // 24 characters hold any long long (at most 19 digits and a sign), so to_chars always has room
  // here.
  const auto fim = std::to_chars(digitos, digitos + sizeof digitos, numero).ptr;
  PreencheInteiro(campo, destino, std::string_view(digitos, static_cast<std::size_t>(fim - digitos)));
}

void PreencheInteiro(const CampoLayout& campo, char* destino, std::string_view texto) {
  // The digits after the zeros that fill the width; the sign before them.
  const std::size_t largura = Largura(campo);
  // A number as long as the field or longer gets no zeros and is cut on the right like a text,
  // keeping its sign: "-12345" in width 4 gives "-123".
  if (texto.size() >= largura) {
    PreencheTexto(campo, destino, texto);
    return;
  }
  // The zeros go after the sign: "-12" in width 5 gives sign 1, zeros 5 - 3 = 2 and "-0012". An
  // empty text fills the field with zeros.
  const std::size_t sinal = !texto.empty() && texto.front() == '-' ? 1 : 0;
  const std::size_t zeros = largura - texto.size();
  std::memcpy(destino, texto.data(), sinal);
  std::memset(destino + sinal, '0', zeros);
  std::memcpy(destino + sinal + zeros, texto.data() + sinal, texto.size() - sinal);
}

void PreencheDecimal(const CampoLayout& campo, char* destino, const DigitosDecimais& numero) {
  // Sign, zeros up to the width, integer digits, the point when asked and
  // the decimals of the field (cut, or filled with zeros on the right):
  // what passes the width is cut, and blanks fill what the number leaves.
  const auto decimais = static_cast<std::size_t>(std::max(campo.decimais, 0));
  const std::size_t largura = Largura(campo);
  // corpo is what the number needs without padding, and the zeros fill only the difference. For
  // width 15, 2 decimals, no point, integer "1234" and fraction "5": corpo is 6, so nine zeros,
  // then "1234", then "5" and a padding "0", giving "000000000123450".
  const std::size_t corpo = (numero.negativo ? 1 : 0) + numero.inteiro.size() + (campo.comPonto ? 1 : 0) + decimais;
  // Each piece is written as far as the field still has room; the short
  // ones (sign, point, decimals) byte by byte.
  char* atual = destino;
  char* const fim = destino + largura;
  const auto repete = [&](std::size_t vezes, char c) {
    const std::size_t n = std::min(vezes, static_cast<std::size_t>(fim - atual));
    if (n == 0) return;
    std::memset(atual, c, n);
    atual += n;
  };
  const auto poe = [&](char c) {
    if (atual != fim) *atual++ = c;
  };
  if (numero.negativo) poe('-');
  if (corpo < largura) repete(largura - corpo, '0');
  // When corpo exceeds the width, the integer digits are written before the point and decimals, so
  // the leading digits survive and the decimals are lost first: width 3 with "12345" and 2
  // decimals gives "123".
  const std::size_t doInteiro = std::min(numero.inteiro.size(), static_cast<std::size_t>(fim - atual));
  if (doInteiro > 0) std::memcpy(atual, numero.inteiro.data(), doInteiro);
  atual += doInteiro;
  if (campo.comPonto) poe('.');
  for (std::size_t i = 0; i < decimais; ++i) poe(i < numero.fracao.size() ? numero.fracao[i] : '0');
  repete(static_cast<std::size_t>(fim - atual), ' ');
}

void PreencheDecimal(const CampoLayout& campo, char* destino, const Arredondado& numero) {
  // Only repacks the rounded number's sign and digits for the overload above.
  PreencheDecimal(campo, destino, DigitosDecimais{numero.negativo, numero.inteiro, numero.fracao});
}

void TLayoutDef::AddField(std::string_view nome, int tamanho, TipoCampoLayout tipo, int decimais,
                          bool comPonto) {
  // The limit is checked before anything changes, so a refused field leaves the definition as it
  // was.
  if (FieldCount() >= kMaximoCampos) {
    throw std::length_error("Limite de " + std::to_string(kMaximoCampos) + " campos excedido");
  }
  CampoLayout campo{Maiusculas(Trim(nome)), 1, 0, tamanho, decimais, tipo, comPonto};
  // Each field starts right after the previous one: widths 3 and 8 give positions 1 to 3 and 4 to
  // 11.
  if (!campos_.empty()) campo.inicio = campos_.back().inicio + campos_.back().tamanho;
  // A zero-width field ends one position before it begins and takes no characters.
  campo.fim = campo.inicio + tamanho - 1;
  campos_.push_back(std::move(campo));
}

int TLayoutDef::FieldIndex(std::string_view nome) const {
  const std::string procurado = Maiusculas(Trim(nome));
  // The search runs from the end, so with duplicate names the last field added wins.
  for (int i = FieldCount() - 1; i >= 0; --i) {
    if (campos_[static_cast<std::size_t>(i)].nome == procurado) return i;
  }
  return -1;
}

TLayoutStringList::TLayoutStringList(RegistroErro registroErro) : registroErro_(std::move(registroErro)) {}

void TLayoutStringList::AddLayout() {
  definicoes_.emplace_back();
  atual_ = static_cast<int>(definicoes_.size()) - 1;
}

void TLayoutStringList::SelectLayout(int indice) {
  // An out-of-range index is only reported; the current definition stays as it was.
  if (indice < 0 || indice >= static_cast<int>(definicoes_.size())) {
    if (registroErro_) registroErro_("Layout inexistente: " + std::to_string(indice));
    return;
  }
  atual_ = indice;
}

void TLayoutStringList::AddField(std::string_view nome, int tamanho, TipoCampoLayout tipo, int decimais,
                                 bool comPonto) {
  try {
    // With no definition yet, the field has nowhere to go. This error and the definition's
    // length_error are both caught below, and the field is left out.
    if (atual_ < 0) throw std::logic_error("Nenhum layout selecionado");
    definicoes_[static_cast<std::size_t>(atual_)].AddField(nome, tamanho, tipo, decimais, comPonto);
  } catch (const std::exception& falha) {
    if (registroErro_) registroErro_(falha.what());
  }
}

void TLayoutStringList::AddTextField(std::string_view nome, int tamanho, bool inteiro) {
  AddField(nome, tamanho, inteiro ? TipoCampoLayout::Inteiro : TipoCampoLayout::Texto, 0, false);
}

void TLayoutStringList::AddNumberField(std::string_view nome, int tamanho, int decimais, bool comPonto) {
  AddField(nome, tamanho, TipoCampoLayout::Decimal, decimais, comPonto);
}

int TLayoutStringList::FieldIndex(std::string_view nome) const {
  if (atual_ < 0) return -1;
  return definicoes_[static_cast<std::size_t>(atual_)].FieldIndex(nome);
}

void TLayoutStringList::NewLine() {
  // Reuses the character storage that Clear kept from the last line, so repeated Clear and NewLine
  // cycles can keep its capacity.
  std::string linha = std::move(reserva_);
  reserva_.clear();
  linha.clear();
  if (atual_ >= 0) {
    const TLayoutDef& definicao = definicoes_[static_cast<std::size_t>(atual_)];
    if (definicao.FieldCount() > 0) {
      const CampoLayout& ultimo = definicao.Campo(definicao.FieldCount() - 1);
      // Capacity is reserved up to the last field's end position, which is the whole line's length
      // when widths are positive; the line itself stays empty until fields are set.
      linha.reserve(static_cast<std::size_t>(std::max(ultimo.fim, 0)));
    }
  }
  linhas_.push_back(std::move(linha));
}

void TLayoutStringList::Clear() {
  // Keeps the last line's buffer for the next NewLine before every line is dropped.
  if (!linhas_.empty()) reserva_ = std::move(linhas_.back());
  linhas_.clear();
}

char* TLayoutStringList::AreaDoCampo(const CampoLayout& campo) {
  if (linhas_.empty()) return nullptr;
  std::string& linha = linhas_.back();
  // The line grows (with blanks before the field) when it does not reach
  // the field's characters yet.
  const auto inicio = static_cast<std::size_t>(campo.inicio - 1);
  const auto largura = static_cast<std::size_t>(std::max(campo.tamanho, 0));
  // Resizing may move the line's characters, so the returned pointer is only good until the line
  // next grows; each Set call uses it at once.
  if (linha.size() < inicio + largura) linha.resize(inicio + largura, ' ');
  return linha.data() + inicio;
}

void TLayoutStringList::SetFieldText(std::string_view nome, std::string_view texto) {
  SetFieldText(FieldIndex(nome), texto);
}

void TLayoutStringList::SetFieldInteger(std::string_view nome, long long numero) {
  SetFieldInteger(FieldIndex(nome), numero);
}

void TLayoutStringList::SetFieldFloat(std::string_view nome, double numero) {
  SetFieldFloat(FieldIndex(nome), numero);
}

void TLayoutStringList::SetFieldText(int indice, std::string_view texto) {
  const CampoLayout* campo = CampoPorIndice(indice);
  if (char* destino = campo != nullptr ? AreaDoCampo(*campo) : nullptr) PreencheTexto(*campo, destino, texto);
}

void TLayoutStringList::SetFieldInteger(int indice, long long numero) {
  const CampoLayout* campo = CampoPorIndice(indice);
  if (char* destino = campo != nullptr ? AreaDoCampo(*campo) : nullptr) PreencheInteiro(*campo, destino, numero);
}

void TLayoutStringList::SetFieldFloat(int indice, double numero) {
  // The field is checked before rounding, so an unknown index does no work. The number is rounded
  // to two decimals, the same as every float the builder prints.
  if (CampoPorIndice(indice) != nullptr) SetFieldFloat(indice, Arredonda(numero, 2));
}

void TLayoutStringList::SetFieldFloat(int indice, const Arredondado& arredondado) {
  const CampoLayout* campo = CampoPorIndice(indice);
  if (char* destino = campo != nullptr ? AreaDoCampo(*campo) : nullptr) PreencheDecimal(*campo, destino, arredondado);
}

TLayoutStringList::RegistroErro LogErrosLayout(std::filesystem::path pastaPrograma, std::string computador,
                                               Relogio relogio) {
  if (computador.empty()) computador = "#Error#";
  // The folder, computer name and clock are moved into the callback, which owns them and can
  // outlive this call's arguments.
  return [pasta = std::move(pastaPrograma) / "log", computador = std::move(computador),
          relogio = std::move(relogio)](const std::string& falha) {
    try {
      const Momento agora = relogio();
      // The folder is created on every failure, so it comes back if it was removed between
      // failures.
      std::filesystem::create_directories(pasta);
      const std::string nome = computador + "-" + NumeroComZeros(agora.ano, 4) + NumeroComZeros(agora.mes, 2) +
                               NumeroComZeros(agora.dia, 2) + "_ERRO.log";
      // Appends, so every failure logged under the same computer name and date ends up in one
      // file; binary mode keeps the \r\n line ends as written.
      std::ofstream log(pasta / nome, std::ios::binary | std::ios::app);
      log << FormataHora(Hora{agora.hora, agora.minuto, agora.segundo}) << " TLayoutStringList: " << falha
          << "\r\n";
    } catch (...) {
      // The builder's own log never disturbs the run.
    }
  };
}

}  // namespace trelmo
