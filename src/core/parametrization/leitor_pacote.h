#pragma once
// Reads the XML data packet of the in-memory table component as any writer of
// the format leaves it: undeclared Windows-1252 bytes, declared UTF-8 or
// ISO-8859-1, one line or indented, with or without the change log. The DTD
// is refused (no entity of the file is ever expanded).

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "parametrization/tabela_parametrizacao.h"

namespace trelmo {

struct CampoPacote {
  std::string nome;  // attrname
  bool obrigatorio = false;
};

// One row with its latest values: (column name, Windows-1252 text) pairs of
// the columns named in FIELDS, in attribute order.
using LinhaPacote = std::vector<std::pair<std::string, std::string>>;

struct PacoteDados {
  std::vector<CampoPacote> campos;  // FIELDS, in file order
  std::vector<LinhaPacote> linhas;  // live rows, in file order

  bool TemCampo(std::string_view nome) const;
};

// Value of `coluna` in `linha`, or nullptr when the row has no such attribute.
const std::string* ValorDaLinha(const LinhaPacote& linha, std::string_view coluna);

// Parses a data packet; the change log is applied (deleted rows removed,
// modified rows in place of their originals). Throws runtime_error with the
// text the user sees when the bytes are not a data packet.
PacoteDados LePacoteDados(std::string_view bytes);

// The table of a data packet: every column of the table that the packet names
// in FIELDS takes the row's value; the others stay empty. Throws (with the
// field's name) when a value does not fit its column, a required value is
// missing or an ORDEM repeats.
TabelaParametrizacao TabelaDoPacote(const PacoteDados& pacote);

}  // namespace trelmo
