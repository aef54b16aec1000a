#pragma once
// The standard-layout file of a run. Lines go, as they are made, into a
// temporary file in `cnv`; only when the run decides to write does that file
// take its final name (a rename), otherwise it is removed. A run that fails
// or is dropped therefore never leaves a partial file under a final name, and
// memory does not grow with the number of records. The lines are written by
// a thread of their own while the run goes on.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "output/gravacao_segundo_plano.h"
#include "shell/relogio.h"

namespace trelmo {

// "Trelmo_ddmmyy_hhnnss" + suffix + ".txt".
std::string NomeArquivoLayout(std::string_view nomeLog, const Momento& momento, std::string_view sufixo);

class ArquivoLayoutTemporario {
 public:
  // Creates a new temporary file in `pasta`; throws std::runtime_error when
  // it cannot be created.
  explicit ArquivoLayoutTemporario(const std::filesystem::path& pasta);
  // Removes the temporary file unless it became the output file.
  ~ArquivoLayoutTemporario();
  ArquivoLayoutTemporario(const ArquivoLayoutTemporario&) = delete;
  ArquivoLayoutTemporario& operator=(const ArquivoLayoutTemporario&) = delete;

  // Writes the line followed by CR LF.
  void AdicionaLinha(std::string_view linha);
  // Writes `quantas` lines already followed by CR LF, taking the text
  // itself: `linhas` comes back empty, with storage free for reuse.
  void AdicionaLinhas(std::string& linhas, long long quantas);
  long long Linhas() const { return linhas_; }

  // Closes the file and gives it the name `desejado`, or the next free name
  // when that one exists (see NomeLivre). Returns the path given.
  std::filesystem::path Conclui(const std::filesystem::path& desejado);
  // Closes and removes the temporary file.
  void Descarta();

  const std::filesystem::path& Caminho() const { return caminho_; }

 private:
  void Fecha();

  std::filesystem::path caminho_;
  int descritor_ = -1;
  std::unique_ptr<GravacaoSegundoPlano> gravacao_;
  long long linhas_ = 0;
  bool concluido_ = false;
};

}  // namespace trelmo
