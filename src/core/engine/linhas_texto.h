#pragma once
// Lines of a text input file (fixed-width, header/detail and delimited),
// read as a stream so that memory does not grow with the file. The preview
// and the conversion number the lines the same way through this one rule:
//   - a line ends at CR LF, at a lone LF or at a lone CR (files written on
//     Windows, on Unix and on old Macintosh systems read alike);
//   - a line break at the very end of the file does not start another line,
//     but an empty line before it counts ("a\r\n\r\n" is two lines);
//   - the bytes are kept as they are (Windows-1252), with no byte-order mark
//     handling: a file is single-byte text.

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace trelmo {

// A file opened for reading bytes, closed however its reading ends.
// Throws std::runtime_error "Arquivo não encontrado: <path>" when it cannot
// be opened, and "Erro de leitura do arquivo." when a read or seek fails.
class ArquivoLido {
 public:
  explicit ArquivoLido(const std::filesystem::path& caminho);
  ~ArquivoLido();
  ArquivoLido(const ArquivoLido&) = delete;
  ArquivoLido& operator=(const ArquivoLido&) = delete;

  // Up to `tamanho` bytes; 0 at the end of the file.
  std::size_t Le(char* destino, std::size_t tamanho);
  // The next read starts at byte `posicao`.
  void VaiPara(long long posicao);

 private:
  std::FILE* arquivo_;
};

// Whether a reader hands out the file's last line when it holds only
// blanks (bytes up to 32), or treats the file as ending before it.
enum class UltimaEmBranco { Le, Ignora };

class LeitorLinhas {
 public:
  // Throws std::runtime_error "Arquivo não encontrado: <path>" when the
  // file cannot be opened.
  explicit LeitorLinhas(const std::filesystem::path& arquivo, UltimaEmBranco ultima = UltimaEmBranco::Le);

  // The next line without its line break; false at the end of the file.
  bool Proxima(std::string& linha);
  // The same as a view into the reader's buffer, valid until the next call.
  bool Proxima(std::string_view& linha);
  // Number of lines handed out so far: the number of the last one.
  long long Numero() const { return numero_; }
  // True when no line follows the one handed out last.
  bool NoFim();

 private:
  bool Enche();
  bool ProximaDoArquivo(std::string_view& linha);

  ArquivoLido arquivo_;
  UltimaEmBranco ultima_;
  std::string emBranco_;  // a blank line handed out, kept while the reader looks past it
  std::vector<char> buffer_;
  std::size_t inicio_ = 0;
  std::size_t fim_ = 0;
  bool acabou_ = false;
  long long numero_ = 0;
};

// Number of lines of a file by the rule above.
long long ContaLinhas(const std::filesystem::path& arquivo);

// The number of lines of a file by the rule above, and whether the last of
// them holds only blanks (bytes up to 32). Counted over the line breaks of
// reads of `tamanhoLeitura` bytes, without making the lines; the same
// failures as LeitorLinhas.
struct MedidaLinhas {
  long long linhas = 0;
  bool ultimaEmBranco = false;
};
MedidaLinhas MedeLinhas(const std::filesystem::path& arquivo,
                        std::size_t tamanhoLeitura = std::size_t{1} << 20);

// Position of the first CR or LF of base[de, ate), or `ate`. Searched in
// windows, so that a text without one of the two never makes a search run
// over the whole buffer for every line.
std::size_t ProximaQuebra(const char* base, std::size_t de, std::size_t ate);

// The lines of a text held in memory, by the same rule.
std::vector<std::string> SeparaLinhas(std::string_view texto);

}  // namespace trelmo
