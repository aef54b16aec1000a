/*
 * Maps a parametrization name to its file, Layouts/<kind folder>/<name>.xml under the program
 * folder, and lists, saves and loads by name. SalvaComNome and CarregaPorNome both build the path
 * with ArquivoDoNome, and ListaNomes strips the same lower-case ".xml" that ArquivoDoNome appends,
 * so a listed name leads back to its file. Failures the user must read directly are thrown as
 * FalhaParaMostrar or NomeInvalido.
 */
#include "parametrization/nomes_parametrizacao.h"

#include <algorithm>

#include "input/tipo_arquivo.h"
#include "parametrization/arquivo_parametrizacao.h"
#include "parametrization/atualizacao.h"
#include "shell/pastas.h"
#include "text/texto.h"
#include "text/windows1252.h"

namespace trelmo {

namespace {

constexpr std::string_view kExtensao = ".xml";

void ConferePasta(const std::filesystem::path& pasta) {
  if (!std::filesystem::is_directory(pasta)) {
    throw FalhaParaMostrar("N\xE3o foi encontrada a pasta '" + Cp1252DoCaminho(pasta) + "'.");
  }
}

std::string SemExtensao(std::string nome) {
  // Every occurrence is removed, not just the ending: "a.xml.xml" gives "a" and "x.xmlb.xml" gives
  // "xb".
  for (auto posicao = nome.find(kExtensao); posicao != std::string::npos; posicao = nome.find(kExtensao)) {
    nome.erase(posicao, kExtensao.size());
  }
  return nome;
}

}  // namespace

std::filesystem::path PastaDoTipo(const std::filesystem::path& pastaPrograma, std::string_view nomeTipo) {
  return pastaPrograma / "Layouts" / PastaTipo(nomeTipo);
}

std::filesystem::path ArquivoDoNome(const std::filesystem::path& pastaPrograma, std::string_view nomeTipo,
                                    std::string_view nome) {
  // The name is used as given; SalvaComNome checks it, while this function does not.
  return PastaDoTipo(pastaPrograma, nomeTipo) / (std::string(nome) + std::string(kExtensao));
}

std::vector<std::string> ListaNomes(const std::filesystem::path& pastaPrograma, std::string_view nomeTipo) {
  // Layouts is checked first, so when both folders are missing the message names Layouts.
  ConferePasta(pastaPrograma / "Layouts");
  const auto pasta = PastaDoTipo(pastaPrograma, nomeTipo);
  ConferePasta(pasta);
  std::vector<std::string> nomes;
  for (const auto& item : std::filesystem::directory_iterator(pasta)) {
    // Folders and other entries that are not regular files are skipped.
    if (!item.is_regular_file()) continue;
    const std::string arquivo = item.path().filename().string();
    // Only lower-case ".xml": a name is loaded from "<name>.xml", so "A.XML"
    // would be listed and then never found.
    if (!arquivo.ends_with(kExtensao)) continue;
    nomes.push_back(SemExtensao(arquivo));
  }
  std::sort(nomes.begin(), nomes.end(), [](const std::string& a, const std::string& b) {
    const auto chaveA = Maiusculas(a), chaveB = Maiusculas(b);
    // Names are ordered by their upper-case form, with ties broken by byte order: "ABC" comes
    // before "abc", and both come before "abd".
    return chaveA != chaveB ? chaveA < chaveB : a < b;
  });
  return nomes;
}

bool CaractereAceitoNoNome(char caractere) {
  // ASCII letters only, so accented letters are refused.
  return (caractere >= 'A' && caractere <= 'Z') || (caractere >= 'a' && caractere <= 'z') ||
         (caractere >= '0' && caractere <= '9') || caractere == ' ';
}

TabelaParametrizacao SalvaComNome(const TabelaParametrizacao& tabela, const std::filesystem::path& pastaPrograma,
                                  std::string_view nomeTipo, std::string_view nome) {
  GarantePasta(PastaDoTipo(pastaPrograma, nomeTipo));
  // The explicit length 3 keeps the NUL in the set of refused characters; built from the bare
  // literal, the view would stop at the NUL.
  if (EstaEmBranco(nome) || nome.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos) {
    throw NomeInvalido("Digite um nome v\xE1lido.");
  }
  const auto arquivo = ArquivoDoNome(pastaPrograma, nomeTipo, nome);
  SalvaTabela(tabela, arquivo);
  // Loading back gives the caller the table exactly as the file now holds it.
  return CarregaTabela(arquivo);
}

TabelaParametrizacao CarregaPorNome(const std::filesystem::path& pastaPrograma, std::string_view nomeTipo,
                                    std::string_view nome) {
  const auto arquivo = ArquivoDoNome(pastaPrograma, nomeTipo, nome);
  if (std::filesystem::is_regular_file(arquivo)) {
    // An existing file is passed through ValidaXML with the program folder's temporary file before
    // it is loaded.
    ValidaXML(arquivo, pastaPrograma / kArquivoTemp);
    return CarregaTabela(arquivo);
  }
  // Only a blank name falls through to the catalogue; any other name without a file is an error.
  if (!EstaEmBranco(nome)) throw FalhaParaMostrar("Arquivo n\xE3o encontrado.");
  TabelaParametrizacao tabela = MontaCDS(pastaPrograma);
  CarregaCDS(tabela, pastaPrograma);
  return tabela;
}

}  // namespace trelmo
