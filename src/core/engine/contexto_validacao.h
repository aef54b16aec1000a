#pragma once
// What the validators read besides the value and the field's row: the output
// the user chose, the year that two-digit years are read around, and where
// the notices of values a format could not be applied to go.

#include "rules/formato.h"
#include "text/datas.h"

namespace trelmo {

// The output choice of the main window: the standard layout text file
// ("Txt-Layout  Padr\xE3o ") or one XML document per declaration
// ("Xml-Outros Docs").
enum class TipoSaida { LayoutPadrao, XmlOutrosDocs };

struct ContextoValidacao {
  TipoSaida saida = TipoSaida::LayoutPadrao;
  // Two-digit years lie in the 50-year window that starts 50 years before
  // this one; a run fixes it once at its start.
  int anoAtual = AnoAtual();
  // Receives "Erro ao aplicar formato: ", two CR and the reason; the
  // validation goes on with the value unchanged.
  AvisoFormato aviso;
};

}  // namespace trelmo
