/*
 * Groups format notices by their reason. Registra strips the known prefix, counts every notice in
 * total_ and keeps one entry per distinct reason in distintos_. posicao_ maps each reason to its
 * index, so first-seen order is kept. Resumo builds a CR-separated message from these counts.
 */
#include "engine/avisos_formato.h"

#include "rules/formato.h"
#include "text/numeros.h"

namespace trelmo {

namespace {

// The reason of a notice: its text after "Erro ao aplicar formato: " and the two CR.
std::string_view Razao(std::string_view aviso) {
  // A notice without the prefix is kept whole as its reason.
  if (aviso.substr(0, kPrefixoAvisoFormato.size()) == kPrefixoAvisoFormato) {
    aviso.remove_prefix(kPrefixoAvisoFormato.size());
  }
  return aviso;
}

std::string Valores(long long vezes) {
  return FormataContagem(static_cast<double>(vezes)) + (vezes == 1 ? " valor" : " valores");
}

}  // namespace

void ContagemAvisos::Registra(std::string_view aviso) {
  ++total_;
  std::string razao(Razao(aviso));
  // The index is inserted only for a new reason. Reasons A, B, A give A (2), B (1) and a total of
  // 3.
  const auto [posicao, nova] = posicao_.try_emplace(razao, distintos_.size());
  if (nova) distintos_.push_back({std::move(razao), 0});
  ++distintos_[posicao->second].vezes;
}

std::string ContagemAvisos::Resumo(std::size_t maximo) const {
  std::string texto = "Erro ao aplicar formato em " + Valores(total_) + " durante a convers\xE3o:\r";
  const std::size_t mostrados = std::min(maximo, distintos_.size());
  for (std::size_t i = 0; i < mostrados; ++i) {
    texto += "\r- " + distintos_[i].razao + " (" + Valores(distintos_[i].vezes) + ")";
  }
  // With 25 distinct reasons and maximo 20, this appends "e mais 5 avisos".
  if (distintos_.size() > mostrados) {
    const auto restantes = static_cast<double>(distintos_.size() - mostrados);
    texto += "\r\re mais " + FormataContagem(restantes) + (restantes == 1 ? " aviso" : " avisos") +
             "; veja o log geral.";
  }
  return texto;
}

}  // namespace trelmo
