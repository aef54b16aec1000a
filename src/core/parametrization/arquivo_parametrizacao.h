#pragma once
// Parametrization files on disk: whole-file reading, atomic writing, saving and
// loading the table, and the pristine catalogue copy "Temp.xml" of the program
// folder.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "parametrization/tabela_parametrizacao.h"

namespace trelmo {

inline constexpr std::string_view kArquivoTemp = "Temp.xml";

// The bytes of a file; throws runtime_error with the system's reason.
std::string LeArquivoInteiro(const std::filesystem::path& arquivo);

// Writes `bytes` to a temporary file beside `arquivo`, flushes it to the disk
// and renames it over `arquivo`: a failure or a crash leaves either the old
// file whole or the new one whole. Throws runtime_error; the temporary file is
// removed on failure.
void GravaArquivoAtomico(const std::filesystem::path& arquivo, std::string_view bytes);

// Saves the table as a data packet (atomically).
void SalvaTabela(const TabelaParametrizacao& tabela, const std::filesystem::path& arquivo);

// Loads a data packet file into a table.
TabelaParametrizacao CarregaTabela(const std::filesystem::path& arquivo);

// Builds the table empty: deletes "Temp.xml" of the program folder, saves the
// empty table there and loads it back.
TabelaParametrizacao MontaCDS(const std::filesystem::path& pastaPrograma);

// Fills the empty table with the catalogue (entries that fail go to
// `falhaCampo`), saves it to "Temp.xml" and loads it back from there. A
// failure of the save or the load is thrown.
void CarregaCDS(TabelaParametrizacao& tabela, const std::filesystem::path& pastaPrograma,
                const std::function<void(const std::string&)>& falhaCampo = nullptr);

}  // namespace trelmo
