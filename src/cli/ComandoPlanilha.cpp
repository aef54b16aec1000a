/*
 * Prints the first worksheet of a spreadsheet as TAB-separated UTF-8 text. ExecutaPlanilha opens
 * the file with AbrePrimeiraPlanilha and passes the grid to ImprimeGrade. Any exception becomes
 * exit code 2, with its message converted to UTF-8 on the error stream. ImprimeGrade collects its
 * output in a buffer and writes it to the stream in chunks of about 64 KiB.
 */
#include "cli/ComandoPlanilha.h"

#include <array>
#include <exception>
#include <ostream>
#include <string>

#include "input/abre_planilha.h"
#include "text/windows1252.h"

namespace trelmo::cli {

namespace {

// What each Windows-1252 byte becomes in the output: its UTF-8 bytes, or the
// escape of a backslash, TAB, CR or LF.
const std::array<std::string, 256>& TabelaSaida() {
  // A function-local static, so the 256 conversions run once, on the first call.
  static const std::array<std::string, 256> tabela = [] {
    std::array<std::string, 256> t;
    for (int b = 0; b < 256; ++b) t[static_cast<std::size_t>(b)] = Utf8DeCp1252(std::string(1, static_cast<char>(b)));
    // These escapes overwrite the converted entries. A literal backslash becomes two, so it can't
    // be confused with the \t, \r and \n written for control characters.
    t['\\'] = "\\\\";
    t['\t'] = "\\t";
    t['\r'] = "\\r";
    t['\n'] = "\\n";
    return t;
  }();
  return tabela;
}

// Bytes from 0x20 to 0x7F, except the backslash, come out the same after conversion, so the table
// is skipped for them.
bool EhAsciiSimples(unsigned char byte) { return byte >= 0x20 && byte < 0x80 && byte != '\\'; }

}  // namespace

void ImprimeGrade(const GradePlanilha& grade, std::ostream& saida) {
  const auto& tabela = TabelaSaida();
  std::string bloco;
  bloco.reserve(1 << 17);
  for (int l = 0; l < grade.Linhas(); ++l) {
    for (int c = 0; c < grade.Colunas(); ++c) {
      if (c > 0) bloco += '\t';
      const std::string texto = grade.TextoCelula(l, c);
      // Runs of printable ASCII go out as they are; other bytes through the table.
      std::size_t i = 0;
      while (i < texto.size()) {
        std::size_t fim = i;
        while (fim < texto.size() && EhAsciiSimples(static_cast<unsigned char>(texto[fim]))) ++fim;
        bloco.append(texto, i, fim - i);
        // One byte that stops a run is written through the table, and the scan starts again after
        // it.
        if (fim < texto.size()) bloco += tabela[static_cast<unsigned char>(texto[fim++])];
        i = fim;
      }
    }
    bloco += '\n';
    // The buffer is written once it holds 65536 bytes or more, checked after each full row.
    if (bloco.size() >= (1 << 16)) {
      saida.write(bloco.data(), static_cast<std::streamsize>(bloco.size()));
      bloco.clear();
    }
  }
  // Whatever is left after the last row is written here.
  saida.write(bloco.data(), static_cast<std::streamsize>(bloco.size()));
}

int ExecutaPlanilha(const std::filesystem::path& arquivo, std::ostream& saida, std::ostream& erros) {
  try {
    const auto grade = AbrePrimeiraPlanilha(arquivo);
    ImprimeGrade(*grade, saida);
    saida.flush();
    return 0;
  } catch (const std::exception& falha) {
    erros << Utf8DeCp1252(falha.what()) << '\n';
    return 2;
  }
}

}  // namespace trelmo::cli
