#include "engine/linhas_texto.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "text/texto.h"
#include "text/windows1252.h"

namespace trelmo {
namespace {

constexpr std::size_t kTamanhoBuffer = 1 << 20;

}  // namespace

std::size_t ProximaQuebra(const char* base, std::size_t de, std::size_t ate) {
  constexpr std::size_t kJanela = 1024;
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

ArquivoLido::ArquivoLido(const std::filesystem::path& caminho) : arquivo_(std::fopen(caminho.c_str(), "rb")) {
  if (arquivo_ == nullptr) throw std::runtime_error("Arquivo n\xE3o encontrado: " + Cp1252DoCaminho(caminho));
}

ArquivoLido::~ArquivoLido() { std::fclose(arquivo_); }

std::size_t ArquivoLido::Le(char* destino, std::size_t tamanho) {
  const std::size_t lidos = std::fread(destino, 1, tamanho, arquivo_);
  if (lidos == 0 && std::ferror(arquivo_)) throw std::runtime_error("Erro de leitura do arquivo.");
  return lidos;
}

void ArquivoLido::VaiPara(long long posicao) {
  if (fseeko(arquivo_, static_cast<off_t>(posicao), SEEK_SET) != 0) {
    throw std::runtime_error("Erro de leitura do arquivo.");
  }
}

LeitorLinhas::LeitorLinhas(const std::filesystem::path& arquivo, UltimaEmBranco ultima)
    : arquivo_(arquivo), ultima_(ultima), buffer_(kTamanhoBuffer) {}

bool LeitorLinhas::Enche() {
  if (acabou_) return false;
  if (inicio_ > 0) {
    std::memmove(buffer_.data(), buffer_.data() + inicio_, fim_ - inicio_);
    fim_ -= inicio_;
    inicio_ = 0;
  }
  if (fim_ == buffer_.size()) buffer_.resize(buffer_.size() * 2);  // a line longer than the buffer
  const std::size_t lidos = arquivo_.Le(buffer_.data() + fim_, buffer_.size() - fim_);
  if (lidos == 0) {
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
  if (!ProximaDoArquivo(linha)) return false;
  if (ultima_ == UltimaEmBranco::Le || !EstaEmBranco(linha)) return true;
  // Looking past the line may move the buffer under it.
  emBranco_.assign(linha);
  if (NoFim()) {
    --numero_;
    return false;
  }
  linha = emBranco_;
  return true;
}

bool LeitorLinhas::ProximaDoArquivo(std::string_view& linha) {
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

long long ContaLinhas(const std::filesystem::path& arquivo) { return MedeLinhas(arquivo).linhas; }

namespace {

// The first `c` in [de, ate), or null.
const char* Procura(const char* de, const char* ate, char c) {
  return static_cast<const char*>(std::memchr(de, c, static_cast<std::size_t>(ate - de)));
}

// Whether the last line of a file of `tamanho` bytes holds only blanks,
// read from ever longer ends of the file until the line's start is in them.
bool UltimaLinhaEmBranco(ArquivoLido& arquivo, long long tamanho) {
  for (long long janela = 4096;; janela *= 2) {
    const long long inicio = std::max(0LL, tamanho - janela);
    std::string fim(static_cast<std::size_t>(tamanho - inicio), '\0');
    arquivo.VaiPara(inicio);
    fim.resize(arquivo.Le(fim.data(), fim.size()));
    std::string_view resto(fim);
    // A line break at the very end ends the last line.
    if (resto.ends_with("\r\n")) {
      resto.remove_suffix(2);
    } else if (resto.ends_with('\n') || resto.ends_with('\r')) {
      resto.remove_suffix(1);
    }
    const std::size_t quebra = resto.find_last_of("\r\n");
    if (quebra != std::string_view::npos) return EstaEmBranco(resto.substr(quebra + 1));
    if (inicio == 0) return EstaEmBranco(resto);
  }
}

}  // namespace

MedidaLinhas MedeLinhas(const std::filesystem::path& caminho, std::size_t tamanhoLeitura) {
  ArquivoLido arquivo(caminho);
  std::vector<char> buffer(std::max<std::size_t>(tamanhoLeitura, 1));
  // Every LF and every CR is a break, but a CR followed by an LF is one
  // break with it.
  long long quebras = 0;
  long long tamanho = 0;
  char ultimo = '\0';
  for (std::size_t lidos; (lidos = arquivo.Le(buffer.data(), buffer.size())) > 0;) {
    const char* const inicio = buffer.data();
    const char* const fim = inicio + lidos;
    if (ultimo == '\r' && *inicio == '\n') --quebras;  // CR LF across two reads
    // Lines are long: the breaks are found by the library's search.
    for (const char* lf = inicio; (lf = Procura(lf, fim, '\n')) != nullptr; ++lf) ++quebras;
    for (const char* cr = inicio; (cr = Procura(cr, fim, '\r')) != nullptr; ++cr) {
      if (cr + 1 == fim || cr[1] != '\n') ++quebras;
    }
    tamanho += static_cast<long long>(lidos);
    ultimo = fim[-1];
  }
  MedidaLinhas medida;
  medida.linhas = quebras + (tamanho > 0 && ultimo != '\n' && ultimo != '\r' ? 1 : 0);
  medida.ultimaEmBranco = medida.linhas > 0 && UltimaLinhaEmBranco(arquivo, tamanho);
  return medida;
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
