/*
 * Tests RegistroConvertido in three parts. The first is how slots are written with Grava and read
 * with Valor by field name. The second is what IniciaRegistro clears and what it keeps: it empties
 * the slots, the emission date and the known-number flag, but the number, ramo and CPF texts from
 * the last AtualizaCamposChave stay. The third is how NumeroParaProblema and AtualizaCamposChave
 * together put a number that is read late into problems written before it.
 */
#include "engine/registro_convertido.h"

#include <gtest/gtest.h>

#include <string>

namespace trelmo {
namespace {

// Trailing spaces and tabs in the name are ignored on both write and read, but case is not folded,
// so "MVTMP_SERIE" finds no slot and reads as empty. A later Grava on the same name replaces the
// value.
TEST(RegistroConvertido, SlotsAreAddressedByNameWithoutTrailingBlanks) {
  RegistroConvertido registro;
  EXPECT_EQ(registro.Valor("mvtmp_serie"), "");  // never written
  registro.Grava("mvtmp_serie  ", "A1");
  EXPECT_EQ(registro.Valor("mvtmp_serie"), "A1");
  EXPECT_EQ(registro.Valor("mvtmp_serie \t"), "A1");
  EXPECT_EQ(registro.Valor("MVTMP_SERIE"), "");  // names are exact
  registro.Grava("mvtmp_serie", "B2");
  EXPECT_EQ(registro.Valor("mvtmp_serie"), "B2");
}

TEST(RegistroConvertido, NewRecordEmptiesSlotsAndEmissionDateButKeepsKeyTexts) {
  RegistroConvertido registro;
  std::string erro;
  registro.IniciaRegistro();
  registro.Grava("mvtmp_numero", "123");
  registro.Grava("mvtmp_ramo", "52");
  registro.Grava("mvtmp_cpf_motorista", "1234567890");
  registro.Grava("mvtmp_serie", "X");
  // Only the key fields copy their slot into a key text; mvtmp_serie goes through the same call
  // and changes none of them.
  for (const char* campo : {"mvtmp_numero", "mvtmp_ramo", "mvtmp_cpf_motorista", "mvtmp_serie"}) {
    registro.AtualizaCamposChave(campo, erro);
  }
  registro.DefineDataEmissaoAtual(Data{2021, 3, 15});
  EXPECT_EQ(registro.NumeroAtual(), "123");
  EXPECT_EQ(registro.RamoAtual(), "52");
  EXPECT_EQ(registro.CpfMotoristaAtual(), "1234567890");
  EXPECT_TRUE(registro.NumeroConhecido());

  registro.IniciaRegistro();
  for (const char* campo : {"mvtmp_numero", "mvtmp_ramo", "mvtmp_cpf_motorista", "mvtmp_serie"}) {
    EXPECT_EQ(registro.Valor(campo), "") << campo;
  }
  // IniciaRegistro forgets the emission date outright, unlike the number, ramo and CPF texts
  // checked below.
  EXPECT_FALSE(registro.DataEmissaoAtual().has_value());
  EXPECT_FALSE(registro.NumeroConhecido());
  // until their rows are reached the key texts are the previous record's
  EXPECT_EQ(registro.NumeroAtual(), "123");
  EXPECT_EQ(registro.RamoAtual(), "52");
  EXPECT_EQ(registro.CpfMotoristaAtual(), "1234567890");
  // Nothing was kept by NumeroParaProblema in this test, so AtualizaCamposChave had no place to
  // write the number into and the error text stays empty.
  EXPECT_EQ(erro, "");
}

TEST(RegistroConvertido, OtherFieldsDoNotTouchTheKeyValues) {
  RegistroConvertido registro;
  std::string erro;
  registro.IniciaRegistro();
  registro.Grava("mvtmp_serie", "X");
  registro.AtualizaCamposChave("mvtmp_serie", erro);
  EXPECT_EQ(registro.NumeroAtual(), "");
  EXPECT_EQ(registro.RamoAtual(), "");
  EXPECT_FALSE(registro.NumeroConhecido());
}

// While the number is unknown, each NumeroParaProblema call returns "" and keeps the error text's
// size at that moment as a place. The first place is 19, the length of "Linha 1:\rDocumento ". The
// second is 34, after " - A\rDocumento " adds 15. When the number row arrives, "42" goes into both
// places. The expected text shows the later place landing right even though the first insert moved
// it by two characters.
TEST(RegistroConvertido, NumberGoesIntoEveryPlaceKeptBeforeIt) {
  RegistroConvertido registro;
  registro.IniciaRegistro();
  std::string erro = "Linha 1:\rDocumento ";
  EXPECT_EQ(registro.NumeroParaProblema(erro.size()), "");
  erro += " - A\rDocumento ";
  EXPECT_EQ(registro.NumeroParaProblema(erro.size()), "");
  erro += " - B";
  registro.Grava("mvtmp_numero", "42");
  registro.AtualizaCamposChave("mvtmp_numero", erro);
  EXPECT_EQ(erro, "Linha 1:\rDocumento 42 - A\rDocumento 42 - B");
  // once known, the number is given at once and nothing is kept
  EXPECT_EQ(registro.NumeroParaProblema(erro.size()), "42");
  // A new number is set after the kept places were used, so it inserts nothing and leaves the
  // error text unchanged.
  registro.DefineNumeroAtual("43", erro);
  EXPECT_EQ(erro, "Linha 1:\rDocumento 42 - A\rDocumento 42 - B");
}

}  // namespace
}  // namespace trelmo
