#include "input/indice_linhas.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <system_error>

namespace trelmo {
namespace {

const char* const kErroLeitura = "Erro de leitura do arquivo.";

// Room for the lines of a file of `tamanho` bytes, guessed from the first
// block read: `linhas` lines started in its `lidos` bytes. A little more than
// the guess, so that a file of even lines does not grow the vector at its
// end; never more lines than bytes.
std::size_t LinhasPrevistas(std::uint64_t tamanho, std::size_t linhas, std::size_t lidos) {
  const long double media = static_cast<long double>(linhas) / static_cast<long double>(lidos);
  const auto previstas = static_cast<std::uint64_t>(media * static_cast<long double>(tamanho) * 1.03L) + 16;
  return static_cast<std::size_t>(std::min(previstas, tamanho));
}

// A line of the index without its break: a CR can only end a line, so at
// most an LF and a CR before it are cut.
std::string_view SemQuebra(std::string_view linha) {
  if (!linha.empty() && linha.back() == '\n') linha.remove_suffix(1);
  if (!linha.empty() && linha.back() == '\r') linha.remove_suffix(1);
  return linha;
}

}  // namespace

std::shared_ptr<IndiceLinhas> IndiceLinhas::Constroi(const std::filesystem::path& arquivo,
                                                     const Acompanhamento& acompanhamento,
                                                     const std::function<void(std::string_view)>& visita,
                                                     std::size_t tamanhoLeitura) {
  std::shared_ptr<IndiceLinhas> indice(new IndiceLinhas());
  indice->arquivo_ = arquivo;
  auto aberto = std::make_unique<ArquivoLido>(arquivo);
  std::error_code erro;
  const std::uintmax_t medido = std::filesystem::file_size(arquivo, erro);
  const std::uint64_t previsto = erro ? 0 : static_cast<std::uint64_t>(medido);

  std::vector<std::uint64_t>& inicios = indice->inicios_;
  std::vector<char> bloco(std::max<std::size_t>(tamanhoLeitura, 1));
  char* const base = bloco.data();
  std::string emAberto;        // the part of the open line read in earlier blocks (only for `visita`)
  std::uint64_t posicao = 0;   // offset in the file of the block's first byte
  bool inicioPendente = true;  // a line starts at the next byte, if there is one
  bool crNoFim = false;        // the last block ended with a CR: an LF next is part of its break
  bool linhaAberta = false;    // a line started and its break has not been seen
  for (;;) {
    acompanhamento.VerificaInterrupcao();
    const std::size_t lidos = aberto->Le(base, bloco.size());
    if (lidos == 0) break;
    std::size_t i = 0;
    if (crNoFim) {
      crNoFim = false;
      if (base[0] == '\n') i = 1;
    }
    std::size_t inicioLinha = 0;  // index in the block of the open line's first byte read here
    if (inicioPendente && i < lidos) {
      inicios.push_back(posicao + i);
      inicioPendente = false;
      linhaAberta = true;
      inicioLinha = i;
    }
    for (;;) {
      const std::size_t quebra = ProximaQuebra(base, i, lidos);
      if (quebra == lidos) break;
      if (visita && linhaAberta) {
        if (emAberto.empty()) {
          visita(std::string_view(base + inicioLinha, quebra - inicioLinha));
        } else {
          emAberto.append(base + inicioLinha, quebra - inicioLinha);
          visita(emAberto);
          emAberto.clear();
        }
      }
      std::size_t seguinte = quebra + 1;
      if (base[quebra] == '\r') {
        if (seguinte == lidos) {
          crNoFim = true;
        } else if (base[seguinte] == '\n') {
          ++seguinte;
        }
      }
      if (seguinte < lidos) {
        inicios.push_back(posicao + seguinte);
        linhaAberta = true;
        inicioLinha = seguinte;
      } else {
        inicioPendente = true;
        linhaAberta = false;
      }
      i = seguinte;
    }
    if (visita && linhaAberta) emAberto.append(base + inicioLinha, lidos - inicioLinha);
    if (posicao == 0 && lidos < previsto) inicios.reserve(LinhasPrevistas(previsto, inicios.size(), lidos));
    posicao += lidos;
    acompanhamento.Informa(posicao, std::max(previsto, posicao));
  }
  // The last line has no break.
  if (visita && linhaAberta) visita(emAberto);
  if (posicao != previsto || posicao == 0) acompanhamento.Informa(posicao, posicao);
  if (inicios.capacity() - inicios.size() > inicios.size() / 8 + 64) inicios.shrink_to_fit();
  indice->tamanho_ = posicao;
  indice->aberto_ = std::move(aberto);
  return indice;
}

std::vector<std::string> IndiceLinhas::Linhas(long long primeira, long long quantidade) const {
  std::vector<std::string> linhas;
  const long long total = Quantidade();
  if (primeira < 0) {
    quantidade += primeira;
    primeira = 0;
  }
  if (quantidade <= 0 || primeira >= total) return linhas;
  const long long fim = primeira + std::min(quantidade, total - primeira);
  const std::uint64_t de = inicios_[static_cast<std::size_t>(primeira)];
  const std::uint64_t ate = fim < total ? inicios_[static_cast<std::size_t>(fim)] : tamanho_;
  std::string trecho(static_cast<std::size_t>(ate - de), '\0');
  {
    std::lock_guard<std::mutex> trava(leitura_);
    try {
      if (!aberto_) aberto_ = std::make_unique<ArquivoLido>(arquivo_);
      aberto_->VaiPara(static_cast<long long>(de));
      std::size_t lidos = 0;
      while (lidos < trecho.size()) {
        const std::size_t parte = aberto_->Le(trecho.data() + lidos, trecho.size() - lidos);
        if (parte == 0) throw std::runtime_error(kErroLeitura);  // the file became shorter
        lidos += parte;
      }
    } catch (const std::exception&) {
      // The next read opens the file again.
      aberto_.reset();
      throw std::runtime_error(kErroLeitura);
    }
  }
  linhas.reserve(static_cast<std::size_t>(fim - primeira));
  const std::string_view texto(trecho);
  for (long long n = primeira; n < fim; ++n) {
    const std::size_t inicio = static_cast<std::size_t>(inicios_[static_cast<std::size_t>(n)] - de);
    const std::size_t final =
        n + 1 < fim ? static_cast<std::size_t>(inicios_[static_cast<std::size_t>(n + 1)] - de) : texto.size();
    linhas.emplace_back(SemQuebra(texto.substr(inicio, final - inicio)));
  }
  return linhas;
}

std::string IndiceLinhas::Linha(long long indice) const {
  // A line outside the file is empty.
  std::vector<std::string> linhas = Linhas(indice, 1);
  return linhas.empty() ? std::string() : std::move(linhas.front());
}

std::string TextoDicaPosicao(bool headerDetalhe, long long linha, long long coluna, long long tamanho) {
  std::string texto;
  if (headerDetalhe) texto = linha % 2 != 0 ? "Registro: Header\r" : "Registro: Detalhe\r";
  texto += "Linha: " + std::to_string(linha) + "\rColuna: " + std::to_string(coluna) +
           "\rTamanho: " + std::to_string(tamanho);
  return texto;
}

}  // namespace trelmo
