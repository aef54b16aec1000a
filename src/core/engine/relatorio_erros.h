#pragma once
// The end of a run: the counters, the error list as the error window shows
// it and saves it, the decision about the standard-layout file, and the
// texts of the question, of the notices and of both run summaries. The front
// end shows the texts and acts on the decision; nothing here asks the user.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "shell/relogio.h"

namespace trelmo {

inline constexpr std::string_view kTituloErrosProcesso = "Foram encontrados os seguintes erros durante o processo:";
inline constexpr std::string_view kTituloProblemasParametrizacao =
    "Foram encontrados os seguintes problemas na parametriza\xE7\xE3o:";
inline constexpr std::string_view kPrefixoErroProcessar = "Erro ao processar o arquivo: \r\r";

struct Contadores {
  long long lidos = 0;       // records handed to a writer
  long long validos = 0;     // lines made or documents written
  long long comErro = 0;     // with problems and a document number
  long long ignorados = 0;   // with problems and no usable document number
  double totalCarga = 0.0;   // mvtmp_valor_merc of the lines made

  friend bool operator==(const Contadores&, const Contadores&) = default;
};

// What the end of a standard-layout run leads to.
enum class DecisaoLayout {
  Gravar,        // no errors, lines made: write, then the success summary
  Perguntar,     // errors and lines made: error window, then the question
  NaoRealizada,  // no errors and no line (all ignored, or none): the notice
  Nada,          // errors and no line: error window only
};

DecisaoLayout DecideLayout(bool haErros, bool haLinhas);

// The error list as listed at the end of a run: its items, then an item
// holding a single CR and "Total de Erros: " with the error records (",0").
std::vector<std::string> ListaErrosFinal(const std::vector<std::string>& listaErros, long long errosRegistros);

// The lines of the error window for a list of items: every CR inside an item
// starts a new line; an empty item, or one holding only a CR, is one empty line.
std::vector<std::string> LinhasJanelaErros(const std::vector<std::string>& itens);

// Saves the window's lines as "Log/<nomeLog>_Log_Erros_ddmmyyhhnnss<sufixo>.Log"
// in the program folder, each line followed by CR LF; a name that exists
// already takes the next free name. Returns the path written; throws
// std::runtime_error when it cannot be written.
std::filesystem::path GravaLogErros(const std::filesystem::path& pastaPrograma, std::string_view nomeLog,
                                    const Momento& momento, std::string_view sufixo,
                                    const std::vector<std::string>& linhas);

// "Deseja gerar conversor para os registros válidos?" with the counters.
std::string TextoPerguntaGravar(const Contadores& contadores);
// "Conversão NÃO foi realizada para este arquivo." with the counters.
std::string TextoNaoRealizada(const Contadores& contadores);
// "Conversão Finalizada." summary of the XML output.
std::string ResumoXml(const Contadores& contadores);
// "Conversão realizada com SUCESSO." summary of the standard layout.
std::string ResumoLayout(const Contadores& contadores, std::string_view pastaSaida, std::string_view arquivoSaida);

}  // namespace trelmo
