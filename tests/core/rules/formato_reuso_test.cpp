#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "rules/formato.h"

namespace trelmo {
namespace {

// A compiled format keeps its work area from value to value: every value,
// whatever came before it, must come out as from a format read for it alone,
// with the same notice.
TEST(FormatoReusado, EachValueAsFromAFreshFormat) {
  struct Formato {
    const char* tipo;
    const char* texto;
  };
  const std::vector<Formato> formatos = {
      {"Data", "DMA|S|/||N"}, {"Data", "AMD|N||4|N"}, {"Data", "MDA|N||2|S"}, {"Data", "DMA|S|||N"},
      {"Data", "XYZ|N||4|N"}, {"Hora", "S|HMS|S|:|N"}, {"Hora", "N|HM|N||N"},  {"Hora", "S|MHS|N||S"},
      {"Decimal(15,2)", "S|,||N"}, {"Decimal(15,2)", "N||2|N"}, {"Decimal(15,2)", "N||x|N"},
      {"Texto(10)", "S"},
  };
  const std::string bytes = "0123456789/:,.-| \"abZ\xE9";
  std::mt19937 gerador(9);
  for (const Formato& formato : formatos) {
    const FormatoCompilado compilado(formato.tipo, formato.texto);
    for (int i = 0; i < 3000; ++i) {
      std::string valor;
      const auto tamanho = gerador() % 14;
      for (std::size_t k = 0; k < tamanho; ++k) valor += bytes[gerador() % bytes.size()];
      std::string reusado = valor;
      std::string avisoReusado;
      compilado.Aplica(reusado, [&](const std::string& aviso) { avisoReusado = aviso; });
      std::string novo = valor;
      std::string avisoNovo;
      AplicaFormato(novo, formato.tipo, formato.texto, [&](const std::string& aviso) { avisoNovo = aviso; });
      ASSERT_EQ(reusado, novo) << formato.texto << " [" << valor << "]";
      ASSERT_EQ(avisoReusado, avisoNovo) << formato.texto << " [" << valor << "]";
    }
  }
}

}  // namespace
}  // namespace trelmo
