#pragma once
// Parametrizations kept under names: one ".xml" file per name in the folder
// of its input kind, Layouts/<kind folder>/<name>.xml in the program folder.

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "parametrization/tabela_parametrizacao.h"

namespace trelmo {

// A failure whose text is the whole message ("Arquivo n\xE3o encontrado."),
// shown without an "Erro ao ...: " prefix.
class FalhaParaMostrar : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A name that cannot be saved; the text is the notice the user sees.
class NomeInvalido : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Layouts/<kind folder> of the program folder.
std::filesystem::path PastaDoTipo(const std::filesystem::path& pastaPrograma, std::string_view nomeTipo);

// The file of a name: the kind folder, the name as given, ".xml".
std::filesystem::path ArquivoDoNome(const std::filesystem::path& pastaPrograma, std::string_view nomeTipo,
                                    std::string_view nome);

// The names saved for a kind, sorted without regard to case: every file of
// the kind folder whose name ends in ".xml" in any case, with every
// occurrence of ".xml" (lower case only) removed. A missing Layouts or kind
// folder throws FalhaParaMostrar "N\xE3o foi encontrada a pasta '<path>'.".
std::vector<std::string> ListaNomes(const std::filesystem::path& pastaPrograma, std::string_view nomeTipo);

// Characters the save dialog lets the user type into a name: A-Z, a-z, 0-9
// and the blank.
bool CaractereAceitoNoNome(char caractere);

// Saves the table under `nome` (creating Layouts and the kind folder when
// missing) and returns it as loaded back from the file written. A blank name,
// or one holding a path separator, throws NomeInvalido "Digite um nome v\xE1lido.".
TabelaParametrizacao SalvaComNome(const TabelaParametrizacao& tabela, const std::filesystem::path& pastaPrograma,
                                  std::string_view nomeTipo, std::string_view nome);

// Choosing a name: when its file exists it is upgraded (ValidaXML against
// "Temp.xml" of the program folder) and loaded; a blank name gives the
// catalogue (MontaCDS, CarregaCDS); any other name throws FalhaParaMostrar
// "Arquivo n\xE3o encontrado.".
TabelaParametrizacao CarregaPorNome(const std::filesystem::path& pastaPrograma, std::string_view nomeTipo,
                                    std::string_view nome);

}  // namespace trelmo
