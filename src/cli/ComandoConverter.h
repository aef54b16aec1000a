#pragma once
// trelmo-cli converter: the desktop program's conversion for scripts and
// scheduled jobs, with the same engine, parametrizations and output files.
//
//   trelmo-cli converter --tipo simples|header-detalhe|planilha|separador
//       --parametrizacao NOME --arquivo CAMINHO [--separador S]
//       [--linha-inicial N] [--linha-final N] [--saida layout|xml]
//       [--gravar-com-erros]
//
// Standard output: the summary the window would show. Standard error: the
// notices as they happen, the error list, failures. Exit code 0 when every
// record was valid and the output written, 1 when the run completed with
// records that had problems or were all ignored, 2 on a failure or a usage
// error.

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace trelmo::cli {

// `argumentos` are the words after "converter"; `pastaPrograma` is the
// program folder (Layouts, cnv, Log and the XML template).
int ExecutaConverter(const std::vector<std::string>& argumentos, const std::filesystem::path& pastaPrograma,
                     std::ostream& saida, std::ostream& erros);

// The usage text of the command.
std::string UsoConverter();

}  // namespace trelmo::cli
