/*
 * Turns each BIFF record into workbook state. Cell records become ValorXls values in the current
 * sheet's cell store. Global records fill the shared strings, sheet names, date base, format and
 * XF tables and the version. InterpretaRegistro offers a record to InterpretaCelula first and then
 * to the global table, and both work on the same EstadoLeitura, so a cell is classed with the
 * format and XF tables as they stand when it is read. Numbers pass through one rule that turns
 * date formats into date-times and scales percents, and formula records may pull their STRING
 * record from the stream.
 */
#include "input/xls/interpreta_biff.h"

#include <stdexcept>

#include "input/xls/sst_biff.h"
#include "input/xls/textos_biff.h"

namespace trelmo::xls {

namespace {

using Dados = std::span<const std::uint8_t>;

// Added to date values when DATEMODE holds 1; example: a stored 1 becomes 1463.
constexpr double kBase1904 = 1462;

// BIFF2-BIFF5 keep texts as 8-bit characters in the system code page, BIFF8
// with an option byte.
FormaTexto FormaDoTexto(const EstadoLeitura& estado) {
  return estado.versao >= kBiff8 ? FormaTexto::ComOpcoes : FormaTexto::Bytes;
}

// The number rule: a date format makes a date-time (on the workbook's date
// base), a percent format multiplies by 100.
ValorXls RegraNumero(const EstadoLeitura& estado, double valor, ClasseFormato classe) {
  switch (classe) {
    // Example: 0.25 with a percent format is stored as 25; with a date format and the 1904 base,
    // 10 becomes 1472.
    case ClasseFormato::Data: return {TipoValor::DataHora, valor + estado.baseData};
    case ClasseFormato::Percentual: return {TipoValor::Numero, valor * 100};
    case ClasseFormato::Nenhuma: break;
  }
  return {TipoValor::Numero, valor};
}

// BIFF2 cells carry their XF index in bits 0-5 of the attribute byte at 4;
// a file without XF records keeps the format index in bits 0-5 of byte 5.
ClasseFormato ClasseBiff2(const EstadoLeitura& estado, Dados dados) {
  // A missing attribute byte reads as index 0 rather than skipping the class lookup.
  if (!estado.formatos.TemXf()) return estado.formatos.ClasseDoFormato(Byte(dados, 5).value_or(0) & 0x3F);
  return estado.formatos.ClasseDoXf(Byte(dados, 4).value_or(0) & 0x3F);
}

ClasseFormato ClasseDaCelula(const EstadoLeitura& estado, Dados dados) {
  const auto xf = U16(dados, 4);
  // BIFF3 and later cells keep a 16-bit XF index at offset 4; a record too short for it is neither
  // date nor percent.
  return xf ? estado.formatos.ClasseDoXf(*xf) : ClasseFormato::Nenhuma;
}

void Guarda(EstadoLeitura& estado, Dados dados, ValorXls valor) {
  const auto linha = U16(dados, 0);
  const auto coluna = U16(dados, 2);
  // Every cell record starts with row and column as 16-bit fields; a record too short for both
  // stores nothing.
  if (linha && coluna) estado.Celulas().Guarda(*linha, *coluna, valor);
}

void GuardaTexto(EstadoLeitura& estado, Dados dados, std::optional<std::string> texto) {
  // An unreadable or empty text stores no cell; the value's number is the index of the text in the
  // workbook's own text table, not the text itself.
  if (!texto || texto->empty()) return;
  const std::uint32_t indice = estado.livro.GuardaTexto(ComCrLf(std::move(*texto)));
  Guarda(estado, dados, {TipoValor::Texto, static_cast<double>(indice)});
}

void GuardaBoolErr(EstadoLeitura& estado, Dados dados, std::size_t posicaoValor) {
  const auto valor = Byte(dados, posicaoValor);
  const auto ehErro = Byte(dados, posicaoValor + 1);
  if (!valor || !ehErro) return;
  // A nonzero second byte marks an error whose code is the first byte; otherwise the first byte is
  // the boolean, any nonzero value reading as true.
  if (*ehErro != 0) {
    Guarda(estado, dados, {TipoValor::Erro, static_cast<double>(*valor)});
  } else {
    Guarda(estado, dados, {TipoValor::Booleano, *valor != 0 ? 1.0 : 0.0});
  }
}

void GuardaMulRk(EstadoLeitura& estado, Dados dados) {
  const auto linha = U16(dados, 0);
  const auto primeira = U16(dados, 2);
  if (!linha || !primeira || dados.size() < 6) return;
  // Layout: row, first column, then 6-byte pairs of XF index and RK, then a 2-byte last column.
  // Example: 24 bytes give (24 - 6) / 6 = 3 pairs, for columns first to first + 2; the column
  // bound stops a run past column 0xFFFF.
  const std::size_t pares = (dados.size() - 6) / 6;
  for (std::size_t k = 0; k < pares && *primeira + k <= 0xFFFF; ++k) {
    // With k below the pair count both fields lie inside the data, so these reads cannot come back
    // empty.
    const std::uint16_t xf = *U16(dados, 4 + 6 * k);
    const double numero = DecodificaRk(*U32(dados, 6 + 6 * k));
    estado.Celulas().Guarda(*linha, static_cast<std::uint16_t>(*primeira + k),
                            RegraNumero(estado, numero, estado.formatos.ClasseDoXf(xf)));
  }
}

bool EhRegistroDeFormulaPartilhada(std::uint16_t id) {
  return id == IdRegistro::ShrFmla || id == IdRegistro::ShrFmla4 || id == IdRegistro::Array ||
         id == IdRegistro::Array2;
}

// The text result of a formula is in the STRING record after it (after the
// shared or array formula record, when one comes first).
std::optional<std::string> LeResultadoTexto(EstadoLeitura& estado, FluxoRegistros& fluxo) {
  // Peeks before taking, so a record that is not STRING stays in the stream for the main loop;
  // shared and array formula records in between are consumed.
  auto proximo = fluxo.EspiaId();
  while (proximo && EhRegistroDeFormulaPartilhada(*proximo)) {
    fluxo.Proximo(estado.Limite());
    proximo = fluxo.EspiaId();
  }
  // BIFF2 STRING has a 1-byte length, later versions a 2-byte one.
  const auto idString = estado.versao == kBiff2 ? IdRegistro::String2 : IdRegistro::String;
  if (!proximo || !(*proximo == idString)) return std::nullopt;
  const auto registro = fluxo.Proximo(estado.Limite());
  if (!registro) return std::nullopt;
  return LeTextoBiff(registro->dados, 0, estado.versao == kBiff2 ? 1 : 2, FormaDoTexto(estado));
}

// The cached result of a formula occupies 8 bytes from `inicio` (7 in BIFF2,
// 6 later). Bytes 6 and 7 of it both 0xFF mark a result that is not a number,
// whose kind is its first byte.
void GuardaFormula(EstadoLeitura& estado, Dados dados, FluxoRegistros& fluxo) {
  const bool biff2 = estado.versao == kBiff2;
  const std::size_t inicio = biff2 ? 7 : 6;
  const auto numero = Double(dados, inicio);
  if (!numero) return;
  // Example: a text result has 0 in its first byte and its text in the following STRING record; a
  // boolean or error keeps its value in byte 2; any other kind stores no cell.
  if (dados[inicio + 6] == 0xFF && dados[inicio + 7] == 0xFF) {
    switch (dados[inicio]) {
      case 0: GuardaTexto(estado, dados, LeResultadoTexto(estado, fluxo)); break;
      case 1: Guarda(estado, dados, {TipoValor::Booleano, dados[inicio + 2] == 1 ? 1.0 : 0.0}); break;
      case 2: Guarda(estado, dados, {TipoValor::Erro, static_cast<double>(dados[inicio + 2])}); break;
      default: break;
    }
    return;
  }
  // BIFF2 formulas take their class from the attribute byte like other BIFF2 cells.
  const ClasseFormato classe = biff2 ? ClasseBiff2(estado, dados) : ClasseDaCelula(estado, dados);
  // A percent format does not scale a formula's result.
  if (classe == ClasseFormato::Data) {
    Guarda(estado, dados, {TipoValor::DataHora, *numero + estado.baseData});
  } else {
    Guarda(estado, dados, {TipoValor::Numero, *numero});
  }
}

void LeFormato(EstadoLeitura& estado, std::uint16_t id, Dados dados) {
  // The counter advances on every FORMAT record, read or not, so BIFF2-BIFF4 formats keep their
  // position as index: the third record defines format 2.
  const int posicao = estado.formatosLidos++;
  std::optional<std::string> texto;
  std::uint32_t indice = static_cast<std::uint32_t>(posicao);
  // FORMAT2 holds only a text with a 1-byte length; BIFF3-BIFF4 FORMAT has 2 bytes before its
  // text; BIFF5 and later store their own index at offset 0 and, from BIFF8 on, a 2-byte length.
  if (id == IdRegistro::Format2) {
    texto = LeTextoBiff(dados, 0, 1, FormaDoTexto(estado));
  } else if (estado.versao <= kBiff4) {
    texto = LeTextoBiff(dados, 2, 1, FormaDoTexto(estado));
  } else {
    const auto lido = U16(dados, 0);
    if (!lido) return;
    indice = *lido;
    texto = LeTextoBiff(dados, 2, estado.versao >= kBiff8 ? 2 : 1, FormaDoTexto(estado));
  }
  // The bound keeps a large counter from wrapping into a 16-bit index.
  if (texto && indice <= 0xFFFF) estado.formatos.DefineFormato(static_cast<std::uint16_t>(indice), *texto);
}

void LeXf(EstadoLeitura& estado, std::uint16_t id, Dados dados) {
  std::optional<int> formato;
  // The format index sits differently per record: 16 bits at offset 2 in XF, bits 0-5 of byte 2 in
  // XF2, byte 1 in XF3 and XF4.
  if (id == IdRegistro::Xf) {
    if (const auto lido = U16(dados, 2)) formato = *lido;
  } else if (id == IdRegistro::Xf2) {
    if (const auto lido = Byte(dados, 2)) formato = *lido & 0x3F;
  } else {
    if (const auto lido = Byte(dados, 1)) formato = *lido;
  }
  // An unreadable record still appends -1, so later XF indices keep matching record order.
  estado.formatos.AcrescentaXf(formato.value_or(-1));
}

bool InterpretaCelula(EstadoLeitura& estado, const Registro& registro, FluxoRegistros& fluxo) {
  const Dados dados = registro.dados;
  switch (static_cast<IdRegistro>(registro.id)) {
    // Blank cells are consumed without storing a value.
    case IdRegistro::Blank2:
    case IdRegistro::MulBlank: return true;
    case IdRegistro::Integer2:
      // BIFF2 integer and number cells keep their value at offset 7, after row, column and the 3
      // attribute bytes.
      if (const auto valor = U16(dados, 7)) Guarda(estado, dados, RegraNumero(estado, *valor, ClasseBiff2(estado, dados)));
      return true;
    case IdRegistro::Number2:
      if (const auto valor = Double(dados, 7)) Guarda(estado, dados, RegraNumero(estado, *valor, ClasseBiff2(estado, dados)));
      return true;
    case IdRegistro::Number:
      if (const auto valor = Double(dados, 6)) Guarda(estado, dados, RegraNumero(estado, *valor, ClasseDaCelula(estado, dados)));
      return true;
    case IdRegistro::Rk2:
    case IdRegistro::Rk:
      // RK2 and RK share one layout: XF at offset 4, RK at 6.
      if (const auto rk = U32(dados, 6)) {
        Guarda(estado, dados, RegraNumero(estado, DecodificaRk(*rk), ClasseDaCelula(estado, dados)));
      }
      return true;
    case IdRegistro::MulRk: GuardaMulRk(estado, dados); return true;
    case IdRegistro::Label2: GuardaTexto(estado, dados, LeTextoBiff(dados, 7, 1, FormaDoTexto(estado))); return true;
    case IdRegistro::Label:
    case IdRegistro::RString:
      GuardaTexto(estado, dados, LeTextoBiff(dados, 6, 2, FormaDoTexto(estado)));
      return true;
    case IdRegistro::LabelSst:
      // The cell keeps the shared string's index; a cell whose shared text is empty is not stored.
      if (const auto indice = U32(dados, 6); indice && !estado.livro.Compartilhados().Texto(*indice).empty()) {
        Guarda(estado, dados, {TipoValor::TextoCompartilhado, static_cast<double>(*indice)});
      }
      return true;
    case IdRegistro::BoolErr2: GuardaBoolErr(estado, dados, 7); return true;
    case IdRegistro::BoolErr: GuardaBoolErr(estado, dados, 6); return true;
    case IdRegistro::Formula:
    case IdRegistro::Formula3:
    // All three formula identifiers go to GuardaFormula, which takes its offsets from the version
    // rather than from the identifier.
    case IdRegistro::Formula4: GuardaFormula(estado, dados, fluxo); return true;
    default: return false;
  }
}

}  // namespace

bool InterpretaRegistro(EstadoLeitura& estado, const Registro& registro, FluxoRegistros& fluxo) {
  // Cell records are tried first; only the rest reach the globals table.
  if (InterpretaCelula(estado, registro, fluxo)) return true;
  const Dados dados = registro.dados;
  switch (static_cast<IdRegistro>(registro.id)) {
    // LeSst takes the CONTINUE records that follow from the same stream, so they never reach the
    // main loop.
    case IdRegistro::Sst: LeSst(registro, fluxo, estado.Limite(), estado.livro.Compartilhados()); return true;
    case IdRegistro::BoundSheet:
      // Names are kept in record order; the sheet walk pairs the k-th name with the k-th sheet
      // substream, and an unreadable name becomes empty.
      estado.nomesPlanilhas.push_back(LeTextoBiff(dados, 6, 1, FormaDoTexto(estado)).value_or(""));
      return true;
    // Only a value of 1 selects the 1904 base; any other value, or a missing field, resets it to
    // 0.
    case IdRegistro::DateMode: estado.baseData = U16(dados, 0).value_or(0) == 1 ? kBase1904 : 0; return true;
    // A password-protected workbook ends the whole read.
    case IdRegistro::FilePass: throw std::runtime_error("Could not read the password protected file");
    case IdRegistro::Format:
    case IdRegistro::Format2: LeFormato(estado, registro.id, dados); return true;
    case IdRegistro::Xf:
    case IdRegistro::Xf2:
    case IdRegistro::Xf3:
    case IdRegistro::Xf4: LeXf(estado, registro.id, dados); return true;
    // Code 7 still satisfies versao >= kBiff8, so the record limit and text form stay those of
    // BIFF8.
    case IdRegistro::Excel2000: estado.versao = kBiff8Excel2000; return true;
    default: return false;
  }
}

}  // namespace trelmo::xls
