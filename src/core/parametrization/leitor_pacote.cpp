/*
 * Parses a data packet with expat, whose handlers fill one Leitura: Inicio tracks the path of open
 * elements and collects the FIELD definitions, the PARAMS change log and each ROW's attributes,
 * and Fim closes the path. After the parse, AplicaRegistroAlteracoes decides which rows are live,
 * and LePacoteDados keeps only the columns named in FIELDS. TabelaDoPacote then passes each live
 * row through GuardaNaColuna and TabelaParametrizacao::Inclui, so the column rules and the unique
 * ORDEM hold for what is read. LePacoteDados must run first; its result is the input of
 * TabelaDoPacote.
 */
#include "parametrization/leitor_pacote.h"

#include <expat.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <stdexcept>

#include "text/texto.h"
#include "text/windows1252.h"

namespace trelmo {

namespace {

// Prefix shared by every message that refuses the bytes as a packet, whether the failure comes
// from a handler or from expat.
constexpr std::string_view kNaoEhPacote = "O arquivo n\xE3o \xE9 um pacote de dados XML de parametriza\xE7\xE3o";

// States of the change log (RowState).
constexpr int kEstadoOriginal = 1;
constexpr int kEstadoExcluido = 2;
constexpr int kEstadoAlterado = 8;

// `estado` holds the row's RowState bits and stays 0 when the row has none; `viva` is cleared by
// AplicaRegistroAlteracoes for rows that must not reach the result.
struct LinhaLida {
  LinhaPacote valores;
  int estado = 0;
  bool viva = true;
};

// Shared by all handlers through expat's user data; `parser` is kept here so a handler can stop
// the parse.
struct Leitura {
  XML_Parser parser = nullptr;
  std::vector<std::string> caminho;  // open elements
  bool temCampos = false;
  bool temRaiz = false;
  std::string falha;                 // set when the handlers stop the parser
  std::vector<CampoPacote> campos;
  std::vector<LinhaLida> linhas;
  std::string registroAlteracoes;    // PARAMS CHANGE_LOG
};

// The whole stack must match, so a FIELD nested anywhere other than DATAPACKET/METADATA/FIELDS is
// not taken as a column.
bool Caminho(const Leitura& leitura, std::initializer_list<std::string_view> esperado) {
  return std::equal(leitura.caminho.begin(), leitura.caminho.end(), esperado.begin(), esperado.end());
}

void Para(Leitura& leitura, std::string texto) {
  // Only the first failure is kept, so a later stop cannot replace the message the user sees.
  if (leitura.falha.empty()) leitura.falha = std::move(texto);
  // A non-resumable stop makes XML_Parse return an error, which Analisa turns into an exception
  // carrying `falha`.
  XML_StopParser(leitura.parser, XML_FALSE);
}

void XMLCALL Inicio(void* dados, const XML_Char* nome, const XML_Char** atributos) {
  auto& leitura = *static_cast<Leitura*>(dados);
  // An empty path means this is the root element, which must be DATAPACKET; anything else stops
  // the parse before it is pushed.
  if (leitura.caminho.empty()) {
    if (std::strcmp(nome, "DATAPACKET") != 0) {
      Para(leitura, std::string(kNaoEhPacote) + ": o elemento principal \xE9 " + Cp1252DeUtf8(nome) + ".");
      return;
    }
    leitura.temRaiz = true;
  }
  // Pushed before the comparisons below, so the path includes the element being opened.
  leitura.caminho.emplace_back(nome);
  if (Caminho(leitura, {"DATAPACKET", "METADATA", "FIELDS"})) leitura.temCampos = true;
  if (Caminho(leitura, {"DATAPACKET", "METADATA", "FIELDS", "FIELD"})) {
    CampoPacote campo;
    // expat passes attributes as name, value pairs ending in a null name.
    for (int i = 0; atributos[i] != nullptr; i += 2) {
      if (std::strcmp(atributos[i], "attrname") == 0) campo.nome = Cp1252DeUtf8(atributos[i + 1]);
      if (std::strcmp(atributos[i], "required") == 0) campo.obrigatorio = std::strcmp(atributos[i + 1], "true") == 0;
    }
    // A FIELD without attrname is ignored and so cannot later admit a column.
    if (!campo.nome.empty()) leitura.campos.push_back(std::move(campo));
  } else if (Caminho(leitura, {"DATAPACKET", "METADATA", "PARAMS"})) {
    for (int i = 0; atributos[i] != nullptr; i += 2) {
      // The log is kept as raw text and read only by TriplasDoRegistro.
      if (std::strcmp(atributos[i], "CHANGE_LOG") == 0) leitura.registroAlteracoes = atributos[i + 1];
    }
  } else if (Caminho(leitura, {"DATAPACKET", "ROWDATA", "ROW"})) {
    LinhaLida linha;
    for (int i = 0; atributos[i] != nullptr; i += 2) {
      if (std::strcmp(atributos[i], "RowState") == 0) {
        const std::string_view texto(atributos[i + 1]);
        int estado = 0;
        const auto [fim, erro] = std::from_chars(texto.data(), texto.data() + texto.size(), estado);
        // RowState must be a whole decimal number: "8x" or an empty value stops the parse.
        if (erro != std::errc() || fim != texto.data() + texto.size()) {
          Para(leitura, std::string(kNaoEhPacote) + ": RowState inv\xE1lido.");
          return;
        }
        linha.estado = estado;
      } else {
        // Every other attribute is kept here, converted from expat's UTF-8 output to Windows-1252;
        // columns that FIELDS does not name are dropped later by LePacoteDados.
        linha.valores.emplace_back(Cp1252DeUtf8(atributos[i]), Cp1252DeUtf8(atributos[i + 1]));
      }
    }
    leitura.linhas.push_back(std::move(linha));
  }
}

void XMLCALL Fim(void* dados, const XML_Char*) {
  auto& caminho = static_cast<Leitura*>(dados)->caminho;
  // The check keeps a pop from running on an empty path.
  if (!caminho.empty()) caminho.pop_back();
}

void XMLCALL InicioDoctype(void* dados, const XML_Char*, const XML_Char*, const XML_Char*, int) {
  // Any DOCTYPE stops the parse, so no declaration of the file's DTD is ever processed.
  Para(*static_cast<Leitura*>(dados), std::string(kNaoEhPacote) + ": declara\xE7\xE3o DOCTYPE n\xE3o \xE9 aceita.");
}

// Windows-1252 for files that name it (expat knows only UTF-8, UTF-16,
// ISO-8859-1 and US-ASCII) and for files that name no encoding at all.
int XMLCALL CodificacaoDesconhecida(void*, const XML_Char* nome, XML_Encoding* codificacao) {
  // The name is compared in upper case, so "windows-1252" and "Windows-1252" both match; any other
  // unknown name returns an error and expat fails the parse.
  const std::string pedido = Maiusculas(nome);
  if (pedido != "WINDOWS-1252" && pedido != "CP1252" && pedido != "X-CP1252") return XML_STATUS_ERROR;
  for (int byte = 0; byte < 256; ++byte) {
    // Each byte maps to exactly one character, so expat needs no convert callback and no data to
    // release.
    codificacao->map[byte] = static_cast<int>(UnicodeDeCp1252(static_cast<unsigned char>(byte)));
  }
  codificacao->data = nullptr;
  codificacao->convert = nullptr;
  codificacao->release = nullptr;
  return XML_STATUS_OK;
}

// True when the bytes say their own encoding: a byte-order mark or an
// encoding in the XML declaration.
bool DeclaraCodificacao(std::string_view bytes) {
  // Byte-order marks of UTF-8, UTF-16 big-endian and UTF-16 little-endian.
  if (bytes.starts_with("\xEF\xBB\xBF") || bytes.starts_with("\xFE\xFF") || bytes.starts_with("\xFF\xFE")) {
    return true;
  }
  if (!bytes.starts_with("<?xml")) return false;
  const auto fim = bytes.find("?>");
  // Only the declaration is searched, and it must start at the first byte; without "?>", `fim` is
  // npos and the whole text is searched. The writer's declaration names no encoding, so its files
  // are read as Windows-1252.
  return bytes.substr(0, fim).find("encoding") != std::string_view::npos;
}

// The triples of PARAMS CHANGE_LOG (row, row it changes, state), rows
// counted from 1 in ROWDATA order. Writers do not all keep it consistent with
// the rows' own RowState, so it only ever serves as a hint: a text that is not
// a list of numbers gives no hints.
std::vector<std::array<long, 3>> TriplasDoRegistro(const std::string& texto) {
  std::vector<long> numeros;
  const char* cursor = texto.data();
  const char* const fim = texto.data() + texto.size();
  while (cursor < fim) {
    while (cursor < fim && static_cast<unsigned char>(*cursor) <= ' ') ++cursor;
    // Blanks and control characters between numbers are skipped; trailing ones end the loop.
    if (cursor == fim) break;
    long numero = 0;
    const auto [depois, erro] = std::from_chars(cursor, fim, numero);
    // Any character that does not start a number, "+" included, discards the whole log.
    if (erro != std::errc()) return {};
    numeros.push_back(numero);
    cursor = depois;
  }
  std::vector<std::array<long, 3>> triplas;
  // Numbers are grouped in threes; leftovers are dropped, so "1 0 4 2 1 8 3" gives {1,0,4} and
  // {2,1,8}.
  for (std::size_t i = 0; i + 2 < numeros.size(); i += 3) triplas.push_back({numeros[i], numeros[i + 1], numeros[i + 2]});
  return triplas;
}

// A modified row that lacks a required column holds only what changed: the
// rest comes from its original.
void Completa(LinhaLida& alterada, const LinhaLida& original, const std::vector<CampoPacote>& campos) {
  // A row counts as partial only when some column that FIELDS marks as required is absent from it.
  const bool parcial = std::any_of(campos.begin(), campos.end(), [&](const CampoPacote& campo) {
    return campo.obrigatorio && ValorDaLinha(alterada.valores, campo.nome) == nullptr;
  });
  if (!parcial) return;
  // Values the modified row has keep precedence: if it holds only DESCRICAO, it gains CAMPO, ORDEM
  // and the rest from its original but keeps its own DESCRICAO.
  for (const auto& [nome, valor] : original.valores) {
    if (ValorDaLinha(alterada.valores, nome) == nullptr) alterada.valores.emplace_back(nome, valor);
  }
}

// Every row keeps its latest values: deleted rows and the originals (before
// images) of modified rows go. The rows' RowState decides; when no row
// carries one, the states come from the change log. Each original is paired
// with its modified row, as the log says when the log agrees with the states,
// otherwise with the next modified row after it.
void AplicaRegistroAlteracoes(Leitura& leitura) {
  auto& linhas = leitura.linhas;
  const long quantidade = static_cast<long>(linhas.size());
  auto triplas = TriplasDoRegistro(leitura.registroAlteracoes);
  // Triples that point outside the rows are dropped, so the indexing below stays in bounds; an
  // original of 0 remains allowed and means the row has none.
  std::erase_if(triplas, [&](const auto& t) { return t[0] < 1 || t[0] > quantidade || t[1] < 0 || t[1] > quantidade; });
  const bool semEstados = std::none_of(linhas.begin(), linhas.end(), [](const LinhaLida& l) { return l.estado != 0; });
  // The log sets states only when no row carries RowState; otherwise the rows' own states are left
  // as they are.
  if (semEstados) {
    for (const auto& [linha, original, estado] : triplas) {
      linhas[static_cast<std::size_t>(linha - 1)].estado |= static_cast<int>(estado & 0xFF);
      if ((estado & kEstadoAlterado) && original != 0 && original != linha) {
        // The row a modification replaces becomes exactly kEstadoOriginal, which is what the
        // pairing and the final pass test for.
        linhas[static_cast<std::size_t>(original - 1)].estado = kEstadoOriginal;
      }
    }
  }
  // Marks rows already used, so no original or modified row is paired twice.
  std::vector<bool> pareada(linhas.size(), false);
  const auto Pareia = [&](std::size_t alterada, std::size_t original) {
    Completa(linhas[alterada], linhas[original], leitura.campos);
    pareada[alterada] = pareada[original] = true;
  };
  for (const auto& [linha, original, estado] : triplas) {
    if (!(estado & kEstadoAlterado) || original == 0 || original == linha) continue;
    const auto a = static_cast<std::size_t>(linha - 1), o = static_cast<std::size_t>(original - 1);
    // A pairing from the log is trusted only when the states agree with it: a modified row that is
    // not deleted and an original whose state is exactly kEstadoOriginal.
    if ((linhas[a].estado & kEstadoAlterado) && !(linhas[a].estado & kEstadoExcluido) &&
        linhas[o].estado == kEstadoOriginal && !pareada[a] && !pareada[o]) {
      Pareia(a, o);
    }
  }
  // Originals the log left unpaired take the first unpaired, undeleted modified row after them:
  // with states 1, 8, 1, 8 and no log, row 1 pairs with row 2 and row 3 with row 4.
  for (std::size_t o = 0; o < linhas.size(); ++o) {
    if (linhas[o].estado != kEstadoOriginal || pareada[o]) continue;
    for (std::size_t a = o + 1; a < linhas.size(); ++a) {
      if ((linhas[a].estado & kEstadoAlterado) && !(linhas[a].estado & kEstadoExcluido) && !pareada[a]) {
        Pareia(a, o);
        break;
      }
    }
  }
  for (auto& linha : linhas) {
    // Deleted rows and originals leave the result; rows with state 0 or a modified state stay.
    if ((linha.estado & kEstadoExcluido) || linha.estado == kEstadoOriginal) linha.viva = false;
  }
}

void Analisa(Leitura& leitura, std::string_view bytes) {
  // The input goes in blocks of 1 MiB because XML_Parse takes an int length; only the last block
  // is marked final.
  constexpr std::size_t kBloco = 1 << 20;
  // The loop runs once even on empty bytes, so an empty file reaches expat as final input and is
  // refused by it.
  do {
    const std::size_t tamanho = std::min(bytes.size(), kBloco);
    const bool ultimo = tamanho == bytes.size();
    if (XML_Parse(leitura.parser, bytes.data(), static_cast<int>(tamanho), ultimo ? XML_TRUE : XML_FALSE) !=
        XML_STATUS_OK) {
      // A handler's message is preferred over expat's own error text.
      if (!leitura.falha.empty()) throw std::runtime_error(leitura.falha);
      // The column gets 1 added because expat counts columns from 0.
      throw std::runtime_error(std::string(kNaoEhPacote) + ": " + XML_ErrorString(XML_GetErrorCode(leitura.parser)) +
                               " (linha " + std::to_string(XML_GetCurrentLineNumber(leitura.parser)) +
                               ", coluna " + std::to_string(XML_GetCurrentColumnNumber(leitura.parser) + 1) + ").");
    }
    bytes.remove_prefix(tamanho);
  } while (!bytes.empty());
}

}  // namespace

bool PacoteDados::TemCampo(std::string_view nome) const {
  // Exact, case-sensitive name comparison over the FIELDS list.
  return std::any_of(campos.begin(), campos.end(), [&](const CampoPacote& campo) { return campo.nome == nome; });
}

const std::string* ValorDaLinha(const LinhaPacote& linha, std::string_view coluna) {
  // Linear search; the first pair with that name wins.
  for (const auto& [nome, valor] : linha) {
    if (nome == coluna) return &valor;
  }
  return nullptr;
}

PacoteDados LePacoteDados(std::string_view bytes) {
  Leitura leitura;
  // With a declared encoding or a byte-order mark, a null encoding lets expat detect it itself;
  // otherwise "windows-1252" is forced, which expat does not know, so CodificacaoDesconhecida
  // supplies it.
  leitura.parser = XML_ParserCreate(DeclaraCodificacao(bytes) ? nullptr : "windows-1252");
  if (leitura.parser == nullptr) throw std::runtime_error("Mem\xF3ria insuficiente para ler o arquivo.");
  // Frees the parser on every exit from this function, thrown exceptions included.
  struct Libera {
    XML_Parser parser;
    ~Libera() { XML_ParserFree(parser); }
  } libera{leitura.parser};
  XML_SetUserData(leitura.parser, &leitura);
  XML_SetElementHandler(leitura.parser, Inicio, Fim);
  XML_SetStartDoctypeDeclHandler(leitura.parser, InicioDoctype);
  // Registered before parsing, since expat asks for an unknown encoding at the start of the input.
  XML_SetUnknownEncodingHandler(leitura.parser, CodificacaoDesconhecida, nullptr);
  XML_SetParamEntityParsing(leitura.parser, XML_PARAM_ENTITY_PARSING_NEVER);
  Analisa(leitura, bytes);
  // A packet without ROWDATA passes this check and gives no rows.
  if (!leitura.temRaiz || !leitura.temCampos) {
    throw std::runtime_error(std::string(kNaoEhPacote) + ": faltam DATAPACKET, METADATA ou FIELDS.");
  }
  // The change log must be applied before the values are filtered, because Completa relies on the
  // required flags of FIELDS and on the original's full values.
  AplicaRegistroAlteracoes(leitura);
  PacoteDados pacote;
  pacote.campos = std::move(leitura.campos);
  for (auto& linha : leitura.linhas) {
    if (!linha.viva) continue;
    // Only the columns the packet defines count.
    std::erase_if(linha.valores, [&](const auto& valor) { return !pacote.TemCampo(valor.first); });
    pacote.linhas.push_back(std::move(linha.valores));
  }
  return pacote;
}

TabelaParametrizacao TabelaDoPacote(const PacoteDados& pacote) {
  TabelaParametrizacao tabela;
  for (std::size_t i = 0; i < pacote.linhas.size(); ++i) {
    const LinhaPacote& lida = pacote.linhas[i];
    const std::string* campo = ValorDaLinha(lida, "CAMPO");
    const std::string identificacao =
        (campo != nullptr && !EstaEmBranco(*campo)) ? "Campo " + TrimDireita(*campo) : "Linha " + std::to_string(i + 1);
    try {
      LinhaParametrizacao linha;
      for (const auto& definicao : kColunasParametrizacao) {
        // A column that FIELDS does not name is stored from an empty text even if the row has the
        // attribute, so it stays empty and a required one is refused by Inclui.
        const std::string* valor = pacote.TemCampo(definicao.nome) ? ValorDaLinha(lida, definicao.nome) : nullptr;
        GuardaNaColuna(linha, definicao.coluna, valor != nullptr ? *valor : std::string());
      }
      // Inclui also places the row by ORDEM, so the table's order does not depend on the file's
      // row order.
      tabela.Inclui(std::move(linha));
    } catch (const std::runtime_error& erro) {
      throw std::runtime_error(identificacao + ": " + erro.what());
    }
  }
  return tabela;
}

}  // namespace trelmo
