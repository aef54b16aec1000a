/*
 * Holds the editable rows of a condition and converts between them and the CONDICAO text. Carrega
 * splits a stored text into rows of three trimmed fields. Texto joins the condition rows back,
 * quoting any piece the splitter would otherwise cut differently. VerificaInclusao runs a new
 * row's checks, the last of which measures the text the editor would write with the row in place.
 * Carrega and Adiciona both place rows through Coloca, which reuses a trailing row whose operator
 * is blank, and the constructors and Exclui keep at least one row in the list.
 */
#include "rules/editor_condicao.h"

#include <algorithm>
#include <utility>

#include "text/numeros.h"
#include "text/split.h"
#include "text/texto.h"

namespace trelmo {
namespace {

constexpr char kSeparadorLinhas = ';';
constexpr char kSeparadorCampos = '|';
constexpr char kAspas = '"';

bool TemControle(std::string_view texto) {
  // The cast keeps bytes above 127, such as accented Windows-1252 letters, out of the control
  // range where a signed char would put them.
  return std::any_of(texto.begin(), texto.end(), [](char c) { return static_cast<unsigned char>(c) < 32; });
}

bool EhOperador(std::string_view condicao) {
  // Exact match against the offered words, so "ramo" is refused.
  return std::find(kOperadoresCondicao.begin(), kOperadoresCondicao.end(), condicao) != kOperadoresCondicao.end();
}

bool SoDigitos(std::string_view texto) {
  // Signs and blanks fail: "+5", "-3" and "" are not digits only.
  return !texto.empty() && std::all_of(texto.begin(), texto.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// `texto` between double quotes, its own quotes doubled: how Split reads a
// piece that holds its separator.
std::string EntreAspas(std::string_view texto) {
  // Example: a"b becomes "a""b", with a quote added at each end.
  std::string resultado;
  resultado.reserve(texto.size() + 2);
  resultado.push_back(kAspas);
  for (const char c : texto) {
    if (c == kAspas) resultado.push_back(kAspas);
    resultado.push_back(c);
  }
  resultado.push_back(kAspas);
  return resultado;
}

// A piece cut at `separador` comes back as written unless it holds the
// separator or a control byte (both end an unquoted piece) or starts with a
// quote. Pieces here are trimmed and never hold the blank marker.
std::string Protegido(std::string_view peca, char separador) {
  const bool precisa = peca.find(separador) != std::string_view::npos || TemControle(peca) ||
                       (!peca.empty() && peca.front() == kAspas);
  return precisa ? EntreAspas(peca) : std::string(peca);
}

std::string TextoDaLinha(const LinhaCondicao& linha) {
  // Fields are guarded against "|" first and the whole row against ";" second. A loaded De "a;b"
  // stays bare in =|a;b|x, and the row is then quoted whole so that Split at ";" keeps it
  // together.
  std::string texto = Protegido(linha.condicao, kSeparadorCampos);
  texto += kSeparadorCampos;
  texto += Protegido(linha.de, kSeparadorCampos);
  texto += kSeparadorCampos;
  texto += Protegido(linha.para, kSeparadorCampos);
  return Protegido(texto, kSeparadorLinhas);
}

RecusaCondicao Recusa(CampoCondicao campo, std::string mensagem) { return {campo, std::move(mensagem)}; }

}  // namespace

bool EhLinhaDeCondicao(const LinhaCondicao& linha) { return !EstaEmBranco(linha.condicao); }

std::optional<std::string> ProblemaNoCampo(std::string_view texto) {
  // Trimmed first, so only the inner text counts. The checks run in order and the first failing
  // one is reported.
  const std::string_view campo = RecorteSemBrancos(texto);
  if (campo.find(kSeparadorLinhas) != std::string_view::npos) {
    return std::string("O caractere \";\" n\xE3o pode ser usado em De ou Para: ele separa as condi\xE7\xF5" "es.");
  }
  if (campo.find(kSeparadorCampos) != std::string_view::npos) {
    return std::string("O caractere \"|\" n\xE3o pode ser usado em De ou Para: ele separa os campos da condi\xE7\xE3o.");
  }
  if (TemControle(campo)) {
    return std::string("De ou Para n\xE3o pode conter caracteres de controle, como a tabula\xE7\xE3o.");
  }
  if (!campo.empty() && campo.front() == kAspas) {
    return std::string("De ou Para n\xE3o pode come\xE7" "ar com aspas (\"): o texto seria lido sem elas.");
  }
  if (campo.find(kMarcadorEspaco) != std::string_view::npos) {
    return "O texto \"" + std::string(kMarcadorEspaco) +
           "\" n\xE3o pode ser usado em De ou Para: ele seria lido como um espa\xE7o.";
  }
  return std::nullopt;
}

std::string MensagemTamanhoCondicao(std::size_t tamanho, std::string_view telefone) {
  // "\r" breaks the message between its two sentences. The closing period is added with or without
  // the telephone.
  std::string mensagem = "Condi\xE7\xE3o com tamanho " + std::to_string(tamanho) +
                         ", acima do tamanho dimensionado para o campo de " + std::to_string(kTamanhoCondicao) +
                         " caracteres.\rReprograme a condi\xE7\xE3o ou contate o suporte t\xE9" "cnico Brivo";
  const std::string_view numero = RecorteSemBrancos(telefone);
  if (!numero.empty()) {
    mensagem += " em ";
    mensagem += numero;
  }
  mensagem += '.';
  return mensagem;
}

// Starts with one blank row; Coloca relies on the list never being empty.
EditorCondicao::EditorCondicao() : linhas_(1) {}

EditorCondicao::EditorCondicao(std::string_view condicao) : EditorCondicao() { Carrega(condicao); }

void EditorCondicao::Carrega(std::string_view condicao) {
  // Resetting first makes a blank text leave just the single blank row.
  linhas_.assign(1, LinhaCondicao{});
  const std::string texto = Trim(condicao);
  if (texto.empty()) return;
  for (const std::string& linha : Split(";", texto)) {
    std::vector<std::string> campos = Split("|", Trim(linha));
    // Pads short rows with empty fields and drops fields past the third.
    campos.resize(3);
    for (std::string& campo : campos) TrimNoLugar(campo);
    // Through Coloca, a row with a blank operator is overwritten by the next row. "=|A|1;;>|B|2"
    // ends as two rows, with the empty middle row replaced by ">|B|2".
    Coloca({std::move(campos[0]), std::move(campos[1]), std::move(campos[2])});
  }
}

bool EditorCondicao::TemCondicao() const { return std::any_of(linhas_.begin(), linhas_.end(), EhLinhaDeCondicao); }

std::string EditorCondicao::Texto() const {
  std::string texto;
  for (const LinhaCondicao& linha : linhas_) {
    // Blank-operator rows are skipped, so ";" appears only between written rows.
    if (!EhLinhaDeCondicao(linha)) continue;
    if (!texto.empty()) texto += kSeparadorLinhas;
    texto += TextoDaLinha(linha);
  }
  return texto;
}

std::optional<RecusaCondicao> EditorCondicao::VerificaInclusao(std::string_view condicao, std::string_view de,
                                                               std::string_view para,
                                                               std::string_view telefone) const {
  const LinhaCondicao nova{Trim(condicao), Trim(de), Trim(para)};
  // The checks run in this order and only the first refusal is returned.
  if (nova.condicao.empty() || !EhOperador(nova.condicao)) {
    return Recusa(CampoCondicao::Condicao, "Condi\xE7\xE3o De - Para inv\xE1lida.");
  }
  if (auto problema = ProblemaNoCampo(nova.de)) return Recusa(CampoCondicao::De, std::move(*problema));
  if (auto problema = ProblemaNoCampo(nova.para)) return Recusa(CampoCondicao::Para, std::move(*problema));
  // Also refuses a row whose De and Para are both empty, such as "ELSE||".
  if (nova.de == nova.para) return Recusa(CampoCondicao::Para, "De -> Para inv\xE1lido.");
  // A duplicate has all three trimmed fields equal, compared exactly and case-sensitively.
  if (std::find(linhas_.begin(), linhas_.end(), nova) != linhas_.end()) {
    return Recusa(CampoCondicao::Condicao, "J\xE1 existe um registro com esses dados.");
  }
  // A count the conversion cannot read as an integer would stop every run.
  if ((nova.condicao == "ESQUERDA" || nova.condicao == "DIREITA") &&
      (!SoDigitos(nova.de) || !LeInteiro(nova.de).has_value())) {
    // SoDigitos rules out signs and blanks, and LeInteiro must also read the count, so a digit
    // string it cannot read is refused too.
    return Recusa(CampoCondicao::De, "Informar campo De num\xE9rico para Condi\xE7\xE3o " + nova.condicao + ".");
  }
  // The size is measured on a copy with the row placed as Adiciona would place it, so separators
  // and any quoting of loaded rows count. A 995-character text plus ";=|A|1" makes 1001 characters
  // and is refused.
  EditorCondicao comNova = *this;
  comNova.Coloca(nova);
  const std::size_t tamanho = comNova.Texto().size();
  if (tamanho > kTamanhoCondicao) return Recusa(CampoCondicao::De, MensagemTamanhoCondicao(tamanho, telefone));
  return std::nullopt;
}

std::optional<RecusaCondicao> EditorCondicao::Adiciona(std::string_view condicao, std::string_view de,
                                                       std::string_view para, std::string_view telefone) {
  // The same trimmed values are placed only after every check passes; on a refusal the rows are
  // untouched.
  if (auto recusa = VerificaInclusao(condicao, de, para, telefone)) return recusa;
  Coloca({Trim(condicao), Trim(de), Trim(para)});
  return std::nullopt;
}

bool EditorCondicao::PodeExcluir(std::size_t indice) const {
  if (indice >= linhas_.size()) return false;
  // A lone row counts only when something is in it, so a single {"","",""} row gives false.
  return linhas_.size() > 1 || linhas_[indice] != LinhaCondicao{};
}

void EditorCondicao::Exclui(std::size_t indice) {
  if (indice >= linhas_.size()) return;
  // The last row is emptied rather than removed, which keeps the list non-empty.
  if (linhas_.size() == 1) {
    linhas_[0] = LinhaCondicao{};
  } else {
    linhas_.erase(linhas_.begin() + static_cast<std::ptrdiff_t>(indice));
  }
}

void EditorCondicao::Coloca(LinhaCondicao linha) {
  // back() is valid because the list is never empty. A blank-operator last row is reused instead
  // of leaving a gap.
  if (EhLinhaDeCondicao(linhas_.back())) linhas_.emplace_back();
  linhas_.back() = std::move(linha);
}

}  // namespace trelmo
