#pragma once
// Text inputs converted in blocks of consecutive lines by several workers
// at once, for the standard layout. A block carries the line before it, from
// which a worker recovers the key values the block's first record starts
// with (ExtratorRegistros::PreparaChaves), so each block converts exactly as
// it would after all the lines before it. The run applies the blocks'
// records in their order: counters, error list, notices, progress and the
// interruption test stay where a record-by-record run has them.

#include <atomic>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/contexto_validacao.h"
#include "engine/desfecho_layout.h"
#include "engine/extracao.h"
#include "engine/linhas_texto.h"
#include "engine/registro_convertido.h"
#include "input/tipo_arquivo.h"
#include "output/layout_padrao.h"
#include "parametrization/tabela_parametrizacao.h"
#include "text/split.h"

namespace trelmo {

struct BlocoLinhas {
  // Given by the reader.
  long long primeiroNumero = 0;  // the number of the block's first line
  bool temAnterior = false;      // `anterior` holds the line before the block
  std::string anterior;
  std::string texto;              // the lines back to back, without line breaks
  std::vector<std::size_t> fins;  // where each line ends in `texto`

  // Given by the worker: one item per record, in order. A failure ends the
  // block after the items of the records before it.
  struct Registro {
    TipoDesfecho tipo;
    double carga;
    std::size_t fimLinhas;  // where its line (valid) ends in `linhas`
    std::size_t fimErros;   // where its error text (with error) ends in `erros`
    std::size_t fimAvisos;  // where its notices end in `avisos`
  };
  std::vector<Registro> registros;
  std::string linhas;  // the lines of the valid records, each followed by CR LF
  std::string erros;
  std::vector<std::string> avisos;
  std::optional<std::string> falha;  // the text of the failure, as a record-by-record run throws it

  std::size_t Linhas() const { return fins.size(); }
  std::string_view Linha(std::size_t i) const;
  void AdicionaLinha(std::string_view linha);
  // Empties the block for the next lines, keeping its storage.
  void Limpa();
  // Empties the block and fills it with the lines that follow in `leitor`,
  // up to line `fim`: at most `linhas` lines, and no more once they pass
  // `bytes` (at least one line, whatever its size). `anterior` is the line
  // before them, when `temAnterior`. False when no line is left.
  bool Le(LeitorLinhas& leitor, long long fim, std::size_t linhas, std::size_t bytes, std::string_view anterior,
          bool temAnterior);
};

// One worker: its own rows (their formats keep scratch space), record and
// line. Fixed-width ("Simples") or delimited ("Texto com separador") lines.
class ConversorBlocos {
 public:
  ConversorBlocos(const TabelaParametrizacao& tabela, TipoArquivo tipo, std::string separador, TipoSaida saida,
                  const TLayoutStringList& construtor);

  // Converts the lines of a block just read (BlocoLinhas::Le); stops early
  // once `parar` is true.
  void Converte(BlocoLinhas& bloco, const std::atomic<bool>& parar);

 private:
  template <class Funcao>
  void ComValorBruto(std::string_view linha, Funcao&& funcao);

  TipoArquivo tipo_;
  std::string separador_;
  std::vector<std::string>* avisos_ = nullptr;  // where the notices of the block being converted go
  ExtratorRegistros extrator_;
  RegistroConvertido registro_;
  LinhaLayoutPadrao linha_;
  PecasDeLinha pecas_;
  std::string textoErro_;
};

}  // namespace trelmo
