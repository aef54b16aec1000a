/*
 * Reads the ZIP container of a workbook from a byte source, which is either an open file or memory
 * the caller keeps. The constructor finds the end record near the tail of the source. When a
 * 32-bit field there is saturated, it follows the ZIP64 locator. It then parses every
 * central-directory record into entradas_, rejecting bounds that point past the directory and
 * names that repeat without regard to case. Le finds each entry's local header and streams its
 * stored or inflated bytes in 64 KiB pieces through Entrega, which enforces the entry's declared
 * size, the reader-wide total and the CRC. LeAdiantado runs that same Le on a second thread and
 * passes its pieces to the caller over a bounded ring.
 */
#include "input/xlsx/zip_leitor.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <exception>
#include <limits>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "input/bytes_le.h"

namespace trelmo::xlsx {

namespace {

// Signatures of the records, compared with the first four bytes of each record as read by LeU32.
constexpr std::uint32_t kAssinaturaFimDiretorio = 0x06054b50;
constexpr std::uint32_t kAssinaturaFimDiretorio64 = 0x06064b50;
constexpr std::uint32_t kAssinaturaLocalizador64 = 0x07064b50;
constexpr std::uint32_t kAssinaturaCentral = 0x02014b50;
constexpr std::uint32_t kAssinaturaLocal = 0x04034b50;
// Fixed part of each record, before its variable-length name, extra field or comment; the offsets
// read below fall inside these sizes.
constexpr std::size_t kTamanhoFimDiretorio = 22;
constexpr std::size_t kTamanhoLocalizador64 = 20;
constexpr std::size_t kTamanhoFimDiretorio64 = 56;
constexpr std::size_t kTamanhoCentral = 46;
constexpr std::size_t kTamanhoLocal = 30;
// A 16-bit comment length bounds how far before the end of the source the end record can start.
constexpr std::size_t kMaiorComentario = 0xFFFF;
constexpr std::uint16_t kExtraZip64 = 0x0001;
// Size of each read from the source and the most handed to a receptor at once; the ring slots
// reserve this much.
constexpr std::size_t kPedaco = 64 * 1024;

[[noreturn]] void Falha(const std::string& texto) { throw std::runtime_error(texto); }

[[noreturn]] void NaoEhZip() {
  Falha("O arquivo n\xE3o \xE9 um arquivo .xlsx v\xE1lido (arquivo ZIP ileg\xEDvel).");
}


// File-backed source. Reads are positioned with fseeko, but atual_ remembers where the stream
// stands, so reads that follow one another skip the seek.
class FonteArquivo final : public FonteBytes {
 public:
  explicit FonteArquivo(const std::filesystem::path& arquivo) {
    arquivo_ = std::fopen(arquivo.string().c_str(), "rb");
    if (arquivo_ == nullptr) {
      Falha("N\xE3o foi poss\xEDvel abrir o arquivo " + arquivo.string() + ".");
    }
    std::error_code erro;
    tamanho_ = std::filesystem::file_size(arquivo, erro);
    if (erro) {
      std::fclose(arquivo_);
      Falha("N\xE3o foi poss\xEDvel ler o arquivo " + arquivo.string() + ".");
    }
  }
  ~FonteArquivo() override { std::fclose(arquivo_); }
  FonteArquivo(const FonteArquivo&) = delete;
  FonteArquivo& operator=(const FonteArquivo&) = delete;

  std::uint64_t Tamanho() const override { return tamanho_; }

  void Le(std::uint64_t posicao, void* destino, std::size_t quantidade) const override {
    // Written as a subtraction so posicao + quantidade cannot wrap: with a size of 100, posicao 90
    // and quantidade 20 fail because 20 > 10.
    if (posicao > tamanho_ || quantidade > tamanho_ - posicao) NaoEhZip();
    if (quantidade == 0) return;
    if (posicao != atual_) {
      // off_t is signed, so a position above the largest long long is rejected before the cast.
      if (posicao > static_cast<std::uint64_t>(std::numeric_limits<long long>::max()) ||
          fseeko(arquivo_, static_cast<off_t>(posicao), SEEK_SET) != 0) {
        NaoEhZip();
      }
    }
    if (std::fread(destino, 1, quantidade, arquivo_) != quantidade) {
      // After a short read the stream position is unknown; this impossible value forces the next
      // call to seek.
      atual_ = std::numeric_limits<std::uint64_t>::max();
      NaoEhZip();
    }
    atual_ = posicao + quantidade;
  }

 private:
  std::FILE* arquivo_ = nullptr;
  std::uint64_t tamanho_ = 0;
  mutable std::uint64_t atual_ = 0;
};

// Memory-backed source holding only the pointer, so the bytes must outlive it.
class FonteMemoria final : public FonteBytes {
 public:
  FonteMemoria(const void* dados, std::size_t tamanho)
      : dados_(static_cast<const unsigned char*>(dados)), tamanho_(tamanho) {}
  std::uint64_t Tamanho() const override { return tamanho_; }
  void Le(std::uint64_t posicao, void* destino, std::size_t quantidade) const override {
    if (posicao > tamanho_ || quantidade > tamanho_ - posicao) NaoEhZip();
    if (quantidade > 0) std::memcpy(destino, dados_ + posicao, quantidade);
  }

 private:
  const unsigned char* dados_;
  std::size_t tamanho_;
};

// Only A to Z are folded, so any other byte must match exactly.
char MinusculaAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool MesmoNome(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(),
                    [](char x, char y) { return MinusculaAscii(x) == MinusculaAscii(y); });
}

// Replaces the 32-bit fields that hold 0xFFFFFFFF by the values of the ZIP64
// extra field, which lists them in a fixed order and only when they overflowed.
void AplicaExtraZip64(const unsigned char* extra, std::size_t tamanho, EntradaZip& entrada,
                      bool originalCheio, bool compactadoCheio, bool posicaoCheia) {
  // Walks the extra field as a run of records, each a 16-bit id and a 16-bit length followed by
  // that many bytes; a length running past the field throws. Example: with only compactadoCheio
  // set, the first 8 bytes of the ZIP64 record become tamanhoCompactado and the rest is not read.
  std::size_t pos = 0;
  while (pos + 4 <= tamanho) {
    const std::uint16_t id = LeU16(extra + pos);
    const std::uint16_t dados = LeU16(extra + pos + 2);
    pos += 4;
    if (dados > tamanho - pos) NaoEhZip();
    if (id == kExtraZip64) {
      const unsigned char* campo = extra + pos;
      std::size_t resta = dados;
      auto proximo = [&](std::uint64_t& destino) {
        if (resta < 8) NaoEhZip();
        destino = LeU64(campo);
        campo += 8;
        resta -= 8;
      };
      if (originalCheio) proximo(entrada.tamanhoOriginal);
      if (compactadoCheio) proximo(entrada.tamanhoCompactado);
      if (posicaoCheia) proximo(entrada.posicaoCabecalho);
      return;
    }
    pos += dados;
  }
  // A saturated field with no ZIP64 record to replace it would leave the value unknown, so it
  // throws.
  if (originalCheio || compactadoCheio || posicaoCheia) NaoEhZip();
}

// Pieces of inflated bytes handed from the thread that inflates to the one
// that reads them, through a fixed ring of slots. The inflater, the faster of
// the two, waits when every slot is full until half of them are free again,
// so the threads take turns in runs rather than piece by piece.
class FilaPedacos {
 public:
  static constexpr std::size_t kVagas = 16;

  FilaPedacos() {
    for (auto& vaga : vagas_) vaga.reserve(kPedaco);
  }

  // Called by the inflater; false once the reader has stopped.
  bool Poe(const char* dados, std::size_t tamanho) {
    std::unique_lock trava(mutex_);
    if (cheias_ == kVagas) podePor_.wait(trava, [&] { return cheias_ <= kVagas / 2 || parado_; });
    if (parado_) return false;
    // The next free slot follows the full ones in ring order, and assign reuses the reserved
    // storage: with primeira_ at 14 and 3 slots full, slot 1 is written.
    vagas_[(primeira_ + cheias_) % kVagas].assign(dados, dados + tamanho);
    // Only the change from empty to one piece can find the reader waiting.
    if (++cheias_ == 1) podeTirar_.notify_one();
    return true;
  }
  // Called by the inflater when it has nothing more to give.
  void Fecha() {
    std::lock_guard trava(mutex_);
    fechada_ = true;
    podeTirar_.notify_one();
  }
  // Called by the reader: the oldest piece, or null when the inflater closed
  // the queue and every piece was taken. The piece stays valid until Libera.
  const std::vector<char>* Tira() {
    std::unique_lock trava(mutex_);
    podeTirar_.wait(trava, [&] { return cheias_ > 0 || fechada_; });
    // The inflater writes only to slots not counted in cheias_, so this slot is left alone while
    // the reader uses it outside the lock.
    return cheias_ > 0 ? &vagas_[primeira_] : nullptr;
  }
  // The piece returned by Tira is done with: its slot is free again.
  void Libera() {
    std::lock_guard trava(mutex_);
    primeira_ = (primeira_ + 1) % kVagas;
    // Wakes the inflater exactly when the count reaches the level its wait asks for.
    if (--cheias_ == kVagas / 2) podePor_.notify_one();
  }
  // Called by the reader: the inflater stops at its next piece.
  void Para() {
    std::lock_guard trava(mutex_);
    parado_ = true;
    podePor_.notify_one();
  }

 private:
  std::mutex mutex_;
  std::condition_variable podePor_;
  std::condition_variable podeTirar_;
  std::array<std::vector<char>, kVagas> vagas_;
  // Index of the oldest full slot; cheias_ counts the full slots from there and ranges from 0 to
  // kVagas.
  std::size_t primeira_ = 0;
  std::size_t cheias_ = 0;
  bool fechada_ = false;
  bool parado_ = false;
};

// Below this an entry is inflated on the caller's thread.
constexpr std::uint64_t kMinimoAdiantado = 1 << 20;

}  // namespace

std::unique_ptr<FonteBytes> FonteDeArquivo(const std::filesystem::path& arquivo) {
  return std::make_unique<FonteArquivo>(arquivo);
}

std::unique_ptr<FonteBytes> FonteDeMemoria(const void* dados, std::size_t tamanho) {
  return std::make_unique<FonteMemoria>(dados, tamanho);
}

// The directory is parsed here, so a constructed reader always has its entries; limiteTotal caps
// the inflated bytes of all reads together.
ZipLeitor::ZipLeitor(std::unique_ptr<FonteBytes> fonte, std::uint64_t limiteTotal)
    : fonte_(std::move(fonte)), limiteTotal_(limiteTotal) {
  LeDiretorioCentral();
}

void ZipLeitor::LeDiretorioCentral() {
  const std::uint64_t tamanho = fonte_->Tamanho();
  // Too short to hold even an end record with no comment.
  if (tamanho < kTamanhoFimDiretorio) NaoEhZip();

  // The end record sits in the last 22 bytes plus at most a 64 KiB comment.
  const std::uint64_t janela = std::min<std::uint64_t>(tamanho, kTamanhoFimDiretorio + kMaiorComentario);
  std::vector<unsigned char> fim(static_cast<std::size_t>(janela));
  fonte_->Le(tamanho - janela, fim.data(), fim.size());
  std::optional<std::size_t> achado;
  // Scans backwards from the last place a 22-byte record fits, so the candidate nearest the end
  // wins. A candidate counts only if its declared comment ends no later than the source does. For
  // a 100-byte file, the first position checked is 78.
  for (std::size_t i = fim.size() - kTamanhoFimDiretorio + 1; i-- > 0;) {
    if (LeU32(&fim[i]) == kAssinaturaFimDiretorio &&
        i + kTamanhoFimDiretorio + LeU16(&fim[i + 20]) <= fim.size()) {
      achado = i;
      break;
    }
  }
  if (!achado) NaoEhZip();
  const unsigned char* eocd = &fim[*achado];
  // Offset of the record within the whole source, not within the window.
  const std::uint64_t posicaoEocd = tamanho - janela + *achado;

  std::uint64_t quantidade = LeU16(eocd + 10);
  std::uint64_t tamanhoDiretorio = LeU32(eocd + 12);
  std::uint64_t inicioDiretorio = LeU32(eocd + 16);
  std::uint64_t limiteDiretorio = posicaoEocd;

  // Saturated fields mean the real values are in the ZIP64 end record; without a locator right
  // before the end record, the 32-bit values are kept as read.
  if (quantidade == 0xFFFF || tamanhoDiretorio == 0xFFFFFFFF || inicioDiretorio == 0xFFFFFFFF) {
    if (posicaoEocd >= kTamanhoLocalizador64) {
      unsigned char localizador[kTamanhoLocalizador64];
      fonte_->Le(posicaoEocd - kTamanhoLocalizador64, localizador, sizeof localizador);
      if (LeU32(localizador) == kAssinaturaLocalizador64) {
        const std::uint64_t posicao64 = LeU64(localizador + 8);
        // The 56-byte ZIP64 record must end no later than where the locator starts.
        if (posicao64 > posicaoEocd - kTamanhoLocalizador64 ||
            posicaoEocd - kTamanhoLocalizador64 - posicao64 < kTamanhoFimDiretorio64) {
          NaoEhZip();
        }
        unsigned char registro[kTamanhoFimDiretorio64];
        fonte_->Le(posicao64, registro, sizeof registro);
        if (LeU32(registro) != kAssinaturaFimDiretorio64) NaoEhZip();
        quantidade = LeU64(registro + 32);
        tamanhoDiretorio = LeU64(registro + 40);
        inicioDiretorio = LeU64(registro + 48);
        // The directory must then end before the ZIP64 record rather than before the end record.
        limiteDiretorio = posicao64;
      }
    }
  }

  // The subtractive form avoids wrapping and keeps the whole directory before limiteDiretorio.
  if (inicioDiretorio > limiteDiretorio || tamanhoDiretorio > limiteDiretorio - inicioDiretorio) {
    NaoEhZip();
  }
  // Every record is at least 46 bytes: a count beyond that is a lie.
  if (quantidade > tamanhoDiretorio / kTamanhoCentral) NaoEhZip();

  std::vector<unsigned char> diretorio(static_cast<std::size_t>(tamanhoDiretorio));
  fonte_->Le(inicioDiretorio, diretorio.data(), diretorio.size());
  // Example: a 460-byte directory admits at most 10 entries, so the reserve never trusts a huge
  // count.
  entradas_.reserve(static_cast<std::size_t>(quantidade));

  std::size_t pos = 0;
  for (std::uint64_t i = 0; i < quantidade; ++i) {
    // Each record's fixed part must fit in what remains before any field of it is read.
    if (diretorio.size() - pos < kTamanhoCentral) NaoEhZip();
    const unsigned char* r = &diretorio[pos];
    if (LeU32(r) != kAssinaturaCentral) NaoEhZip();
    EntradaZip entrada;
    entrada.flags = LeU16(r + 8);
    entrada.metodo = LeU16(r + 10);
    entrada.crc = LeU32(r + 16);
    entrada.tamanhoCompactado = LeU32(r + 20);
    entrada.tamanhoOriginal = LeU32(r + 24);
    const std::size_t nome = LeU16(r + 28);
    const std::size_t extra = LeU16(r + 30);
    const std::size_t comentario = LeU16(r + 32);
    entrada.posicaoCabecalho = LeU32(r + 42);
    // The three lengths are 16-bit each, so their sum cannot overflow; the variable part must fit
    // in what remains too.
    if (diretorio.size() - pos - kTamanhoCentral < nome + extra + comentario) NaoEhZip();
    entrada.nome.assign(reinterpret_cast<const char*>(r + kTamanhoCentral), nome);
    // ZIP64 values replace only fields stored as 0xFFFFFFFF, so ordinary archives keep their
    // 32-bit values.
    AplicaExtraZip64(r + kTamanhoCentral + nome, extra, entrada, entrada.tamanhoOriginal == 0xFFFFFFFF,
                     entrada.tamanhoCompactado == 0xFFFFFFFF, entrada.posicaoCabecalho == 0xFFFFFFFF);
    // The data of an entry lies before the central directory.
    if (entrada.posicaoCabecalho > inicioDiretorio ||
        entrada.tamanhoCompactado > inicioDiretorio - entrada.posicaoCabecalho) {
      NaoEhZip();
    }
    entradas_.push_back(std::move(entrada));
    // The next record starts after the fixed part and all three variable parts.
    pos += kTamanhoCentral + nome + extra + comentario;
  }
  // Parts are found by name without regard to case: two entries of one name
  // leave it open which of them is the part.
  std::vector<std::string> nomes;
  nomes.reserve(entradas_.size());
  for (const auto& entrada : entradas_) {
    std::string minusculo = entrada.nome;
    for (char& c : minusculo) c = MinusculaAscii(c);
    nomes.push_back(std::move(minusculo));
  }
  // After sorting, names that differ only in ASCII case sit side by side, so adjacent_find catches
  // them; the message shows the lower-cased form.
  std::sort(nomes.begin(), nomes.end());
  const auto repetido = std::adjacent_find(nomes.begin(), nomes.end());
  if (repetido != nomes.end()) {
    Falha("O arquivo .xlsx n\xE3o \xE9 v\xE1lido: ele tem duas partes com o nome " + *repetido + ".");
  }
}

// Linear search returning the first match; the constructor's duplicate check leaves at most one.
const EntradaZip* ZipLeitor::Procura(std::string_view nome) const {
  for (const auto& entrada : entradas_) {
    if (MesmoNome(entrada.nome, nome)) return &entrada;
  }
  return nullptr;
}

std::uint64_t ZipLeitor::InicioDosDados(const EntradaZip& entrada) const {
  unsigned char local[kTamanhoLocal];
  // The local header carries its own name and extra lengths, which are read here instead of
  // reusing those of the central record.
  fonte_->Le(entrada.posicaoCabecalho, local, sizeof local);
  if (LeU32(local) != kAssinaturaLocal) NaoEhZip();
  const std::uint64_t inicio = entrada.posicaoCabecalho + kTamanhoLocal + LeU16(local + 26) + LeU16(local + 28);
  // The compressed bytes must end within the source.
  if (inicio > fonte_->Tamanho() || entrada.tamanhoCompactado > fonte_->Tamanho() - inicio) NaoEhZip();
  return inicio;
}

bool ZipLeitor::Entrega(const char* dados, std::size_t tamanho, std::uint64_t& entregues,
                        const EntradaZip& entrada, std::uint32_t& crc, const ReceptorBytes& receptor) {
  // An empty output, which inflate can produce while it only consumes input, is skipped without
  // calling the receptor.
  if (tamanho == 0) return true;
  // entregues never exceeds tamanhoOriginal and totalEntregue_ never exceeds limiteTotal_, so
  // neither subtraction wraps.
  if (tamanho > entrada.tamanhoOriginal - entregues) {
    Falha("A parte " + entrada.nome + " do arquivo .xlsx \xE9 maior do que o tamanho declarado.");
  }
  if (tamanho > limiteTotal_ - totalEntregue_) {
    Falha("O arquivo .xlsx descompactado excede o limite de tamanho aceito.");
  }
  entregues += tamanho;
  totalEntregue_ += tamanho;
  // The running CRC covers exactly the bytes given to the receptor, in order, and is compared at
  // the end of Le.
  crc = static_cast<std::uint32_t>(::crc32(crc, reinterpret_cast<const Bytef*>(dados), static_cast<uInt>(tamanho)));
  return receptor(dados, tamanho);
}

void ZipLeitor::Le(const EntradaZip& entrada, const ReceptorBytes& receptor) {
  const std::string danificada = "A parte " + entrada.nome + " do arquivo .xlsx est\xE1 danificada.";
  // Bit 0 of the flags marks an encrypted entry.
  if (entrada.flags & 0x0001) Falha("A parte " + entrada.nome + " do arquivo .xlsx est\xE1 criptografada.");
  if (entrada.metodo != 0 && entrada.metodo != 8) {
    Falha("A parte " + entrada.nome + " do arquivo .xlsx usa um m\xE9todo de compacta\xE7\xE3o n\xE3o suportado.");
  }
  // Checked up front from the declared size, so an entry that would pass the limit fails before
  // any byte is read; Entrega still checks the bytes actually produced.
  if (entrada.tamanhoOriginal > limiteTotal_ - totalEntregue_) {
    Falha("O arquivo .xlsx descompactado excede o limite de tamanho aceito.");
  }
  std::uint64_t posicao = InicioDosDados(entrada);
  std::uint64_t resta = entrada.tamanhoCompactado;
  std::uint64_t entregues = 0;
  // The CRC starting value, as zlib defines it.
  std::uint32_t crc = static_cast<std::uint32_t>(::crc32(0, nullptr, 0));
  std::vector<char> entrada_(kPedaco);

  if (entrada.metodo == 0) {
    // A stored entry has nothing to inflate, so its two sizes must agree.
    if (entrada.tamanhoCompactado != entrada.tamanhoOriginal) Falha(danificada);
    while (resta > 0) {
      const auto n = static_cast<std::size_t>(std::min<std::uint64_t>(resta, kPedaco));
      fonte_->Le(posicao, entrada_.data(), n);
      posicao += n;
      resta -= n;
      // A receptor that stops makes Le return at once, with no size or CRC check.
      if (!Entrega(entrada_.data(), n, entregues, entrada, crc, receptor)) return;
    }
  } else {
    std::vector<char> saida(kPedaco);
    z_stream z{};
    // Negative window bits select raw deflate without a zlib header, which is how ZIP stores the
    // data.
    if (inflateInit2(&z, -MAX_WBITS) != Z_OK) Falha(danificada);
    // Frees the inflate state on every exit, including the throws below.
    struct Libera {
      z_stream* z;
      ~Libera() { inflateEnd(z); }
    } libera{&z};
    int estado = Z_OK;
    while (estado != Z_STREAM_END) {
      // More input is read only once the previous chunk is used up; compressed bytes running out
      // before the stream ends mean a truncated entry.
      if (z.avail_in == 0) {
        if (resta == 0) Falha(danificada);
        const auto n = static_cast<std::size_t>(std::min<std::uint64_t>(resta, kPedaco));
        fonte_->Le(posicao, entrada_.data(), n);
        posicao += n;
        resta -= n;
        z.next_in = reinterpret_cast<Bytef*>(entrada_.data());
        z.avail_in = static_cast<uInt>(n);
      }
      z.next_out = reinterpret_cast<Bytef*>(saida.data());
      z.avail_out = static_cast<uInt>(saida.size());
      estado = inflate(&z, Z_NO_FLUSH);
      // Z_BUF_ERROR and every other code besides these two are treated as damage.
      if (estado != Z_OK && estado != Z_STREAM_END) {
        Falha(danificada);
      }
      // saida.size() - avail_out is what this call produced, at most 64 KiB.
      if (!Entrega(saida.data(), saida.size() - z.avail_out, entregues, entrada, crc, receptor)) return;
    }
  }
  // Reached only after the whole entry went through: both the byte count and the CRC must match
  // the directory.
  if (entregues != entrada.tamanhoOriginal || crc != entrada.crc) Falha(danificada);
}

void ZipLeitor::LeAdiantado(const EntradaZip& entrada, const ReceptorBytes& receptor) {
  // Entries under 1 MiB are read on the caller's thread.
  if (entrada.tamanhoOriginal < kMinimoAdiantado) {
    Le(entrada, receptor);
    return;
  }
  FilaPedacos fila;
  std::exception_ptr falha;
  // The thread runs Le with a receptor that pushes into the queue. An exception is stored rather
  // than escaping the thread. Fecha runs in every case, so Tira cannot wait forever.
  std::thread inflador([&] {
    try {
      Le(entrada, [&fila](const char* dados, std::size_t tamanho) { return fila.Poe(dados, tamanho); });
    } catch (...) {
      falha = std::current_exception();
    }
    fila.Fecha();
  });
  // However the reading ends, the inflater is stopped and waited for.
  struct Espera {
    FilaPedacos& fila;
    std::thread& inflador;
    ~Espera() {
      fila.Para();
      if (inflador.joinable()) inflador.join();
    }
  } espera{fila, inflador};
  // Pieces are taken in order, and each is released only after the receptor returns, because the
  // pointer refers into the ring.
  while (const std::vector<char>* pedaco = fila.Tira()) {
    const bool continua = receptor(pedaco->data(), pedaco->size());
    fila.Libera();
    // A receptor that stops reads no further, and what the inflater met after
    // that point does not count, as with Le.
    if (!continua) return;
  }
  // The thread is joined before falha is read, so the stored exception is seen whole; it is
  // rethrown only after every piece produced before it was delivered.
  inflador.join();
  if (falha) std::rethrow_exception(falha);
}

std::string ZipLeitor::LeInteira(const EntradaZip& entrada) {
  std::string texto;
  // The reserve is capped at 16 MiB, so a large declared size allocates nothing in advance; the
  // string still grows past that as bytes arrive.
  texto.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(entrada.tamanhoOriginal, 1 << 24)));
  Le(entrada, [&texto](const char* dados, std::size_t tamanho) {
    texto.append(dados, tamanho);
    return true;
  });
  return texto;
}

}  // namespace trelmo::xlsx
