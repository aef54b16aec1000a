/*
 * Checks that each catalogue row's field name maps to the slot of the same index, ignoring
 * trailing blanks. Names that differ otherwise get no slot, and records keep such fields by name.
 */
#include "engine/campos_registro.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/registro_convertido.h"
#include "parametrization/catalogo.h"
#include "text/texto.h"

namespace trelmo {
namespace {

TEST(CamposRegistro, EveryCatalogueFieldHasTheSlotOfItsPlace) {
  const TabelaParametrizacao catalogo = TabelaDoCatalogo();
  ASSERT_EQ(catalogo.Linhas().size(), kCamposRegistro.size());
  for (std::size_t i = 0; i < catalogo.Linhas().size(); ++i) {
    const std::string nome = TrimDireita(catalogo.Linhas()[i].campo);
    EXPECT_EQ(SlotDoCampo(nome), static_cast<int>(i)) << nome;
    // Trailing spaces and tabs are trimmed before the lookup, so the name still finds its slot.
    EXPECT_EQ(CampoRegistro(nome + "  \t").Slot(), static_cast<int>(i)) << nome;
  }
  // Upper case, a leading space, a shortened name and the empty string all give kSemSlot.
  for (const char* fora : {"", "MVTMP_SERIE", " mvtmp_serie", "mvtmp_seri", "identifica", "brancos1"}) {
    EXPECT_EQ(CampoRegistro(fora).Slot(), kSemSlot) << fora;
  }
}

TEST(CamposRegistro, FieldsOutsideTheCatalogueAreKeptByNameBesideTheSlots) {
  RegistroConvertido registro;
  // "campo_extra " and "campo_extra" are the same key after trimming, but "Campo_Extra" is a
  // separate field.
  registro.Grava("campo_extra ", "E");
  registro.Grava("mvtmp_serie", "S");
  registro.Grava("Campo_Extra", "outro");
  EXPECT_EQ(registro.Valor("campo_extra"), "E");
  EXPECT_EQ(registro.Valor("Campo_Extra\t"), "outro");
  EXPECT_EQ(registro.Valor("mvtmp_serie"), "S");
  EXPECT_EQ(registro.ValorDoSlot(Slot("mvtmp_serie")), "S");
  // Starting a new record empties both the slot values and the fields kept by name.
  registro.IniciaRegistro();
  EXPECT_EQ(registro.Valor("campo_extra"), "");
  EXPECT_EQ(registro.Valor("mvtmp_serie"), "");
}

}  // namespace
}  // namespace trelmo
