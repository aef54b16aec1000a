#include "engine/linhas_texto.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace trelmo {
namespace {

constexpr std::size_t kTamanhoBuffer = 1 << 20;

// Position of the first CR or LF of base[de, ate), or `ate`. Searched in
// windows, so that a file without one of the two never makes a search run
// over the whole buffer for every line.
std::size_t ProximaQuebra(const char* base, std::size_t de, std::size_t ate) {
  constexpr std::size_t kJanela = 256;
  while (de < ate) {
    const std::size_t janela = std::min(ate - de, kJanela);
    const auto* lf = static_cast<const char*>(std::memchr(base + de, '\n', janela));
    const std::size_t limite = lf != nullptr ? static_cast<std::size_t>(lf - base) : de + janela;
    const auto* cr = static_cast<const char*>(std::memchr(base + de, '\r', limite - de));
    if (cr != nullptr) return static_cast<std::size_t>(cr - base);
    if (lf != nullptr) return limite;
    de += janela;
  }
  return ate;
}

}  // namespace

LeitorLinhas::LeitorLinhas(const std::filesystem::path& arquivo) : buffer_(kTamanhoBuffer) {
  arquivo_ = std::fopen(arquivo.c_str(), "rb");
  if (arquivo_ == nullptr) {
    throw std::runtime_error("Arquivo n\xE3o encontrado: " + arquivo.string());
  }
}

LeitorLinhas::~LeitorLinhas() {
  if (arquivo_ != nullptr) std::fclose(arquivo_);
}

bool LeitorLinhas::Enche() {
  if (acabou_) return false;
  if (inicio_ > 0) {
    std::memmove(buffer_.data(), buffer_.data() + inicio_, fim_ - inicio_);
    fim_ -= inicio_;
    inicio_ = 0;
  }
  if (fim_ == buffer_.size()) buffer_.resize(buffer_.size() * 2);  // a line longer than the buffer
  const std::size_t lidos = std::fread(buffer_.data() + fim_, 1, buffer_.size() - fim_, arquivo_);
  if (lidos == 0) {
    if (std::ferror(arquivo_)) throw std::runtime_error("Erro de leitura do arquivo.");
    acabou_ = true;
    return false;
  }
  fim_ += lidos;
  return true;
}

bool LeitorLinhas::NoFim() {
  while (inicio_ == fim_) {
    if (!Enche()) return true;
  }
  return false;
}

bool LeitorLinhas::Proxima(std::string& linha) {
  std::string_view vista;
  if (!Proxima(vista)) return false;
  linha.assign(vista);
  return true;
}

bool LeitorLinhas::Proxima(std::string_view& linha) {
  if (NoFim()) return false;
  std::size_t procurado = inicio_;
  for (;;) {
    const char* base = buffer_.data();
    std::size_t quebra = ProximaQuebra(base, procurado, fim_);
    if (quebra < fim_) {
      // A CR at the end of the buffer may be the first half of CR LF.
      if (base[quebra] == '\r' && quebra + 1 == fim_ && !acabou_) {
        const std::size_t deslocamento = quebra - inicio_;
        if (Enche()) {
          procurado = inicio_ + deslocamento;
          continue;
        }
        quebra = inicio_ + deslocamento;
        base = buffer_.data();
      }
      linha = std::string_view(base + inicio_, quebra - inicio_);
      std::size_t proximo = quebra + 1;
      if (base[quebra] == '\r' && proximo < fim_ && base[proximo] == '\n') ++proximo;
      inicio_ = proximo;
      ++numero_;
      return true;
    }
    const std::size_t deslocamento = quebra - inicio_;
    if (!Enche()) {
      // The last line has no line break.
      linha = std::string_view(buffer_.data() + inicio_, fim_ - inicio_);
      inicio_ = fim_;
      ++numero_;
      return true;
    }
    procurado = inicio_ + deslocamento;
  }
}

long long ContaLinhas(const std::filesystem::path& arquivo) {
  LeitorLinhas leitor(arquivo);
  std::string_view linha;
  while (leitor.Proxima(linha)) {
  }
  return leitor.Numero();
}

std::vector<std::string> SeparaLinhas(std::string_view texto) {
  std::vector<std::string> linhas;
  std::size_t inicio = 0;
  while (inicio < texto.size()) {
    std::size_t quebra = inicio;
    while (quebra < texto.size() && texto[quebra] != '\n' && texto[quebra] != '\r') ++quebra;
    linhas.emplace_back(texto.substr(inicio, quebra - inicio));
    if (quebra < texto.size() && texto[quebra] == '\r' && quebra + 1 < texto.size() && texto[quebra + 1] == '\n') {
      ++quebra;
    }
    inicio = quebra + 1;
  }
  return linhas;
}

}  // namespace trelmo
