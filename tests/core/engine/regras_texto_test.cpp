/*
 * Checks PertenceALista, which tests whether the upper-cased value appears anywhere in a list
 * text, and MaiusculasAscii, which upper-cases only the ASCII letters a to z and copies every
 * other byte as it is.
 */
#include "engine/regras_texto.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace trelmo {
namespace {

TEST(PertenceALista, ListTextContainsTheUpperCasedValue) {
  struct Caso {
    std::string_view lista;
    std::string valor;
    bool esperado;
  };
  // Because this is a substring test, "S|N" and "|" match kListaSN and the empty value matches
  // every list. "SN" fails only because those two letters are never next to each other in the list
  // text.
  const std::vector<Caso> casos = {
      {kListaSN, "S", true},        {kListaSN, "s", true},          {kListaSN, "N", true},
      {kListaSN, "S|N", true},      // a substring test
      {kListaSN, "|", true},        {kListaSN, "SN", false},        {kListaSN, "", true},  // every list text contains the empty text
      {kListaSN, "X", false},       {kListaS, "N", false},          {kListaN, "N", true},
      {kListaUF, "SP", true},       {kListaUF, "sp", true},         {kListaUF, "EX", false},
      {kListaUFComEX, "EX", true},  {kListaUF, "RS|S", true},       {kListaUF, "C|C", false},
      {kListaPaises, "PY", true},   {kListaPaises, "SP", false},    {kListaMovimento, "4", true},
      {kListaMovimento, "5", false}, {kListaTransporte, "5", true}, {kListaViagem, "3", false},
      // only a to z are upper-cased
      {"|\xC3|", "\xE3", false},
  };
  for (const auto& caso : casos) {
    // The trace names the list and the value, so a failing row can be found in the table.
    SCOPED_TRACE(std::string(caso.lista) + " '" + caso.valor + "'");
    EXPECT_EQ(PertenceALista(caso.lista, caso.valor), caso.esperado);
  }
}

TEST(MaiusculasAscii, ChangesOnlyAToZ) {
  // Digits, braces, spaces and bytes above ASCII pass through unchanged, and only the letters
  // change.
  EXPECT_EQ(MaiusculasAscii("abc xyz \xE7\xE3\xE9 09{}"), "ABC XYZ \xE7\xE3\xE9 09{}");
}

}  // namespace
}  // namespace trelmo
