#pragma once
// The start of every line of a text file, found in one pass, so that a view
// can show any line without holding the file: 8 bytes a line. The lines are
// those of LeitorLinhas with UltimaEmBranco::Le (CR LF, lone LF and lone CR
// end a line; a break at the very end starts no further line), so line n of
// the index is line n of a conversion.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/linhas_texto.h"
#include "input/acompanhamento.h"

namespace trelmo {

class IndiceLinhas {
 public:
  // Reads the whole file once. `visita`, when given, receives every line
  // (without its break, a view valid during the call), in order, from the
  // reading thread. Progress is in bytes of the file. Throws what
  // LeitorLinhas throws, and LeituraInterrompida. The file is read
  // `tamanhoLeitura` bytes at a time; progress and the interruption are
  // looked at once per read.
  static std::shared_ptr<IndiceLinhas> Constroi(const std::filesystem::path& arquivo,
                                                const Acompanhamento& acompanhamento = {},
                                                const std::function<void(std::string_view)>& visita = {},
                                                std::size_t tamanhoLeitura = std::size_t{1} << 20);

  long long Quantidade() const { return static_cast<long long>(inicios_.size()); }
  const std::filesystem::path& Arquivo() const { return arquivo_; }

  // Lines [primeira, primeira + quantidade) (from 0) without their breaks,
  // clipped to the file's lines; read from the file in one piece. Safe to call
  // from any thread. Throws "Erro de leitura do arquivo." when the file can no
  // longer be read.
  std::vector<std::string> Linhas(long long primeira, long long quantidade) const;
  std::string Linha(long long indice) const;

 private:
  IndiceLinhas() = default;

  std::filesystem::path arquivo_;
  std::vector<std::uint64_t> inicios_;  // byte offset of each line's first byte
  std::uint64_t tamanho_ = 0;           // the file's size when it was indexed
  mutable std::mutex leitura_;
  mutable std::unique_ptr<ArquivoLido> aberto_;
};

// The position hint of a selection in a text preview: "Linha: ", "Coluna: "
// and "Tamanho: " lines, with "Registro: Header" or "Registro: Detalhe"
// first for a header/detail file (odd lines are headers). Lines are
// separated by CR. `linha` and `coluna` count from 1.
std::string TextoDicaPosicao(bool headerDetalhe, long long linha, long long coluna, long long tamanho);

}  // namespace trelmo
