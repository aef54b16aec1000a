/*
 * Opens a compound file through an OrigemBytes and returns named streams from its root storage.
 * The constructor reads the header, builds the sector table from the header's list and the DIFAT
 * chain, reads the directory and lists the root's children, each step needing the one before.
 * LeFluxo then follows a stream's chain through that table, or for a small stream through the mini
 * table and the mini stream, both loaded on first need and kept. Sector s starts at byte (s + 1) ×
 * tamanhoSetor_, as the header takes the first sector's place.
 */
#include "input/xls/arquivo_composto.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "input/bytes_le.h"

namespace trelmo::xls {

namespace {

constexpr std::uint8_t kAssinatura[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
// kFimDeCadeia ends a chain in either sector table; kLivre marks an unused slot and ends the
// header's list of table sectors.
constexpr std::uint32_t kFimDeCadeia = 0xFFFFFFFE;
constexpr std::uint32_t kLivre = 0xFFFFFFFF;
constexpr std::uint32_t kSemEntrada = 0xFFFFFFFF;
constexpr std::size_t kTamanhoCabecalho = 512;
// A directory entry takes 128 bytes: 4 to a 512-byte sector, 32 to a 4096-byte one.
constexpr std::size_t kTamanhoEntrada = 128;
constexpr std::uint8_t kTipoStorage = 1;
constexpr std::uint8_t kTipoFluxo = 2;
constexpr std::uint8_t kTipoRaiz = 5;

[[noreturn]] void Danificado(const char* detalhe) {
  throw std::runtime_error(std::string("Arquivo composto danificado: ") + detalhe);
}

}  // namespace

void OrigemMemoria::Le(std::uint64_t posicao, std::uint8_t* destino, std::size_t quantos) {
  // posicao is tested first and quantos against what remains after it, so the sum posicao +
  // quantos is never formed and cannot overflow.
  if (posicao > bytes_.size() || quantos > bytes_.size() - posicao) Danificado("leitura al\xE9m do fim do arquivo");
  std::memcpy(destino, bytes_.data() + posicao, quantos);
}

OrigemArquivo::OrigemArquivo(const std::string& caminho) : arquivo_(caminho, std::ios::binary) {
  if (!arquivo_) throw std::runtime_error("File does not exist.");
  arquivo_.seekg(0, std::ios::end);
  tamanho_ = static_cast<std::uint64_t>(arquivo_.tellg());
  arquivo_.seekg(0);
}

void OrigemArquivo::Le(std::uint64_t posicao, std::uint8_t* destino, std::size_t quantos) {
  if (posicao > tamanho_ || quantos > tamanho_ - posicao) Danificado("leitura al\xE9m do fim do arquivo");
  arquivo_.seekg(static_cast<std::streamoff>(posicao));
  arquivo_.read(reinterpret_cast<char*>(destino), static_cast<std::streamsize>(quantos));
  // A short read, such as from a file that shrank after it was opened, fails here instead of
  // returning partly filled bytes.
  if (static_cast<std::size_t>(arquivo_.gcount()) != quantos) {
    throw std::runtime_error("Erro de leitura do arquivo");
  }
}

bool TemAssinaturaComposto(std::span<const std::uint8_t> inicio) {
  return inicio.size() >= sizeof kAssinatura && std::equal(std::begin(kAssinatura), std::end(kAssinatura), inicio.begin());
}

ArquivoComposto::ArquivoComposto(OrigemBytes& origem) : origem_(origem) {
  LeCabecalho();
  LeFat();
  LeDiretorio();
  ListaRaiz();
}

// Counts the sectors after the header's: with 512-byte sectors and a 1,700-byte file, (1700 - 512
// + 511) / 512 = 3, the third one partial. LeCabecalho has made sure the file holds at least one
// sector, so the subtraction cannot wrap.
std::uint64_t ArquivoComposto::SetoresNoArquivo() const {
  // A last sector cut short still counts: some writers end the file early.
  return (origem_.Tamanho() - tamanhoSetor_ + tamanhoSetor_ - 1) / tamanhoSetor_;
}

void ArquivoComposto::LeCabecalho() {
  if (origem_.Tamanho() < kTamanhoCabecalho) Danificado("cabe\xE7" "alho incompleto");
  cabecalho_.resize(kTamanhoCabecalho);
  origem_.Le(0, cabecalho_.data(), kTamanhoCabecalho);
  if (!TemAssinaturaComposto(cabecalho_)) Danificado("assinatura inv\xE1lida");
  versaoPrincipal_ = LeU16(&cabecalho_[26]);
  const unsigned deslocamento = LeU16(&cabecalho_[30]);
  const unsigned deslocamentoMini = LeU16(&cabecalho_[32]);
  if (deslocamento != 9 && deslocamento != 12) Danificado("tamanho de setor inv\xE1lido");
  if (deslocamentoMini != 6) Danificado("tamanho de minissetor inv\xE1lido");
  tamanhoSetor_ = 1u << deslocamento;
  tamanhoMiniSetor_ = 1u << deslocamentoMini;
  limiteMini_ = LeU32(&cabecalho_[56]);
  if (origem_.Tamanho() < tamanhoSetor_) Danificado("cabe\xE7" "alho incompleto");
}

void ArquivoComposto::LeFat() {
  const std::uint64_t setores = SetoresNoArquivo();
  const std::uint32_t setoresFat = LeU32(&cabecalho_[44]);
  // Refusing a count of zero, or one above the file's sectors, bounds the reserve below and the
  // table LeTabela builds.
  if (setoresFat == 0 || setoresFat > setores) Danificado("tabela de setores maior que o arquivo");
  std::vector<std::uint32_t> lista;
  lista.reserve(setoresFat);
  // The header holds 109 slots of the list from byte 76: 76 + 4 × 109 = 512, its end. A free slot
  // ends the list early.
  for (std::size_t i = 0; i < 109 && lista.size() < setoresFat; ++i) {
    const std::uint32_t s = LeU32(&cabecalho_[76 + 4 * i]);
    if (s == kLivre) break;
    lista.push_back(s);
  }
  // The rest of the list lives in the DIFAT chain, each of its sectors ending
  // with the index of the next one.
  std::uint32_t difat = LeU32(&cabecalho_[68]);
  std::uint32_t setoresDifat = LeU32(&cabecalho_[72]);
  const std::uint32_t porSetor = tamanhoSetor_ / 4;
  std::vector<std::uint8_t> buffer(tamanhoSetor_);
  std::vector<bool> vistos;
  while (lista.size() < setoresFat && difat != kFimDeCadeia && difat != kLivre) {
    // With a declared count of 2, two DIFAT sectors pass and a third fails, since the count is
    // tested before it drops.
    if (setoresDifat-- == 0 || difat >= setores) Danificado("cadeia DIFAT inv\xE1lida");
    if (vistos.empty()) vistos.assign(setores, false);
    if (vistos[difat]) Danificado("cadeia DIFAT em ciclo");
    vistos[difat] = true;
    origem_.Le((static_cast<std::uint64_t>(difat) + 1) * tamanhoSetor_, buffer.data(), tamanhoSetor_);
    // Every 4-byte slot but the last holds a table sector index: 127 of them in a 512-byte sector.
    for (std::uint32_t i = 0; i + 1 < porSetor && lista.size() < setoresFat; ++i) {
      const std::uint32_t s = LeU32(&buffer[4 * i]);
      if (s == kLivre) break;
      lista.push_back(s);
    }
    difat = LeU32(&buffer[4 * (porSetor - 1)]);
  }
  fat_ = LeTabela(lista);
}

// Concatenates the entries of the listed sectors in list order, tamanhoSetor_ / 4 per sector, so
// entry k of the result belongs to sector k of the file.
std::vector<std::uint32_t> ArquivoComposto::LeTabela(const std::vector<std::uint32_t>& setores) {
  const std::uint64_t noArquivo = SetoresNoArquivo();
  const std::uint32_t porSetor = tamanhoSetor_ / 4;
  std::vector<std::uint32_t> tabela;
  tabela.reserve(setores.size() * porSetor);
  std::vector<std::uint8_t> buffer(tamanhoSetor_);
  for (const std::uint32_t s : setores) {
    if (s >= noArquivo) Danificado("setor da tabela fora do arquivo");
    const std::uint64_t posicao = (static_cast<std::uint64_t>(s) + 1) * tamanhoSetor_;
    const std::size_t quantos =
        static_cast<std::size_t>(std::min<std::uint64_t>(tamanhoSetor_, origem_.Tamanho() - posicao));
    // A table sector cut short by the file's end is read in part; prefilling with 0xFF makes its
    // missing entries read as kLivre.
    std::fill(buffer.begin(), buffer.end(), 0xFF);
    origem_.Le(posicao, buffer.data(), quantos);
    for (std::uint32_t i = 0; i < porSetor; ++i) tabela.push_back(LeU32(&buffer[4 * i]));
  }
  return tabela;
}

// Follows tabela from inicio, each entry naming the next sector, until kFimDeCadeia; a start of
// kFimDeCadeia gives an empty chain. A sector outside the table or limiteSetores, kLivre included,
// or one met twice fails.
std::vector<std::uint32_t> ArquivoComposto::Cadeia(const std::vector<std::uint32_t>& tabela, std::uint32_t inicio,
                                                   std::uint64_t limiteSetores) const {
  std::vector<std::uint32_t> cadeia;
  std::vector<bool> vistos(tabela.size(), false);
  std::uint32_t s = inicio;
  while (s != kFimDeCadeia) {
    if (s >= tabela.size() || s >= limiteSetores) Danificado("cadeia de setores fora do arquivo");
    if (vistos[s]) Danificado("cadeia de setores em ciclo");
    vistos[s] = true;
    cadeia.push_back(s);
    s = tabela[s];
  }
  return cadeia;
}

BlocoBytes ArquivoComposto::LeSetores(const std::vector<std::uint32_t>& cadeia, std::uint64_t tamanho,
                                      std::size_t* presentes) {
  // The size is checked against the chain's capacity before the block is allocated, so a bad size
  // cannot ask for more than the chain can fill.
  if (tamanho > static_cast<std::uint64_t>(cadeia.size()) * tamanhoSetor_) Danificado("fluxo maior que sua cadeia");
  BlocoBytes dados(static_cast<std::size_t>(tamanho));
  std::size_t feito = 0;
  std::size_t i = 0;
  while (feito < dados.size()) {
    // Neighbouring sectors are read in one go.
    std::size_t fim = i + 1;
    while (fim < cadeia.size() && cadeia[fim] == cadeia[fim - 1] + 1) ++fim;
    const std::uint64_t posicao = (static_cast<std::uint64_t>(cadeia[i]) + 1) * tamanhoSetor_;
    const std::size_t quantos = static_cast<std::size_t>(
        std::min<std::uint64_t>(static_cast<std::uint64_t>(fim - i) * tamanhoSetor_, dados.size() - feito));
    if (posicao > origem_.Tamanho() || quantos > origem_.Tamanho() - posicao) {
      // A run starting past the end always fails; one cut by the end fails only when the caller
      // gave no presentes.
      if (presentes == nullptr || posicao > origem_.Tamanho()) Danificado("fluxo al\xE9m do fim do arquivo");
      // The file ends inside these sectors: the rest stays zero.
      const auto ha = static_cast<std::size_t>(origem_.Tamanho() - posicao);
      origem_.Le(posicao, dados.data() + feito, ha);
      std::memset(dados.data() + feito + ha, 0, dados.size() - feito - ha);
      *presentes = feito + ha;
      return dados;
    }
    origem_.Le(posicao, dados.data() + feito, quantos);
    feito += quantos;
    i = fim;
  }
  if (presentes != nullptr) *presentes = dados.size();
  return dados;
}

// Copies a small stream out of the mini stream, where mini sector s starts at s × 64 with no
// header offset.
BlocoBytes ArquivoComposto::LeMiniSetores(const std::vector<std::uint32_t>& cadeia,
                                                         std::uint64_t tamanho) {
  if (tamanho > static_cast<std::uint64_t>(cadeia.size()) * tamanhoMiniSetor_) Danificado("fluxo maior que sua cadeia");
  // The mini stream is the root entry's content in regular sectors, read once on the first small
  // stream and kept; being read with presentes, a missing tail is refused only by the per-copy
  // check below.
  if (!miniFluxo_) {
    const Entrada& raiz = entradas_[0];
    const std::uint64_t setores = (raiz.tamanho + tamanhoSetor_ - 1) / tamanhoSetor_;
    if (setores > SetoresNoArquivo()) Danificado("minifluxo maior que o arquivo");
    miniFluxo_ = LeSetores(Cadeia(fat_, raiz.inicio, SetoresNoArquivo()), raiz.tamanho, &miniPresentes_);
  }
  BlocoBytes dados(static_cast<std::size_t>(tamanho));
  std::size_t feito = 0;
  for (const std::uint32_t s : cadeia) {
    if (feito >= dados.size()) break;
    const std::uint64_t posicao = static_cast<std::uint64_t>(s) * tamanhoMiniSetor_;
    const std::size_t quantos = std::min<std::size_t>(tamanhoMiniSetor_, dados.size() - feito);
    if (posicao > miniFluxo_->size() || quantos > miniFluxo_->size() - posicao) Danificado("minissetor fora do minifluxo");
    // Every byte of the stream must be in the file; only padding may be missing.
    if (posicao + quantos > miniPresentes_) Danificado("fluxo al\xE9m do fim do arquivo");
    std::memcpy(dados.data() + feito, miniFluxo_->data() + posicao, quantos);
    feito += quantos;
  }
  return dados;
}

void ArquivoComposto::LeDiretorio() {
  // The directory's first sector comes from the header; a start at the end marker gives an empty
  // chain, refused below.
  const auto cadeia = Cadeia(fat_, LeU32(&cabecalho_[48]), SetoresNoArquivo());
  if (cadeia.empty()) Danificado("diret\xF3rio vazio");
  std::vector<std::uint8_t> setor(tamanhoSetor_);
  const std::size_t porSetor = tamanhoSetor_ / kTamanhoEntrada;
  entradas_.reserve(cadeia.size() * porSetor);
  for (const std::uint32_t s : cadeia) {
    const std::uint64_t posicao = (static_cast<std::uint64_t>(s) + 1) * tamanhoSetor_;
    std::fill(setor.begin(), setor.end(), 0);
    origem_.Le(posicao, setor.data(),
               static_cast<std::size_t>(std::min<std::uint64_t>(tamanhoSetor_, origem_.Tamanho() - posicao)));
    for (std::size_t e = 0; e < porSetor; ++e) {
      const std::uint8_t* p = &setor[e * kTamanhoEntrada];
      Entrada entrada;
      // The name length is in bytes, capped at 64, i.e. 32 UTF-16 units; the copy stops at the
      // first NUL and drops an odd last byte.
      const unsigned bytesNome = std::min<unsigned>(LeU16(p + 64), 64);
      for (unsigned i = 0; i + 1 < bytesNome; i += 2) {
        const char16_t c = static_cast<char16_t>(LeU16(p + i));
        if (c == 0) break;
        entrada.nome.push_back(c);
      }
      entrada.tipo = p[66];
      entrada.esquerda = LeU32(p + 68);
      entrada.direita = LeU32(p + 72);
      entrada.filho = LeU32(p + 76);
      entrada.inicio = LeU32(p + 116);
      // Version 3 files keep only the low 32 bits of a size; the high ones may be garbage.
      entrada.tamanho = versaoPrincipal_ == 3 ? LeU32(p + 120) : LeU64(p + 120);
      entradas_.push_back(std::move(entrada));
    }
  }
  // Entry 0 must be the root: ListaRaiz and the mini stream both read it.
  if (entradas_[0].tipo != kTipoRaiz) Danificado("entrada raiz ausente");
}

void ArquivoComposto::ListaRaiz() {
  // The children of the root form a tree through their left and right
  // siblings; walked in order, each entry visited at most once.
  std::vector<bool> vistos(entradas_.size(), false);
  std::vector<std::uint32_t> pilha;
  std::uint32_t atual = entradas_[0].filho;
  // In-order walk: descend left pushing each entry, pop one, record it, then continue from its
  // right sibling.
  while (atual != kSemEntrada || !pilha.empty()) {
    while (atual != kSemEntrada) {
      if (atual >= entradas_.size()) Danificado("entrada de diret\xF3rio fora da tabela");
      if (vistos[atual]) Danificado("diret\xF3rio em ciclo");
      vistos[atual] = true;
      pilha.push_back(atual);
      atual = entradas_[atual].esquerda;
    }
    const std::uint32_t indice = pilha.back();
    pilha.pop_back();
    const Entrada& entrada = entradas_[indice];
    if (entrada.tipo == kTipoFluxo || entrada.tipo == kTipoStorage) {
      elementosRaiz_.push_back(ElementoRaiz{entrada.nome, entrada.tipo == kTipoFluxo});
      indicesRaiz_.push_back(indice);
    }
    atual = entrada.direita;
  }
}

// Takes the first root element with exactly this name that is a stream; a storage of the same name
// is passed over.
std::optional<BlocoBytes> ArquivoComposto::LeFluxo(const std::u16string& nome) {
  for (std::size_t i = 0; i < elementosRaiz_.size(); ++i) {
    if (elementosRaiz_[i].nome != nome || !elementosRaiz_[i].ehFluxo) continue;
    const Entrada& entrada = entradas_[indicesRaiz_[i]];
    // With a limit of 4096, a 4095-byte stream is read from the mini stream and a 4096-byte one
    // from regular sectors.
    if (entrada.tamanho < limiteMini_) {
      // The mini table is built once, on the first non-empty small stream, from the chain the
      // header names.
      if (miniFat_.empty() && entrada.tamanho > 0) {
        const auto setoresMiniFat = Cadeia(fat_, LeU32(&cabecalho_[60]), SetoresNoArquivo());
        miniFat_ = LeTabela(setoresMiniFat);
      }
      if (entrada.tamanho == 0) return BlocoBytes{};
      return LeMiniSetores(Cadeia(miniFat_, entrada.inicio, miniFat_.size()), entrada.tamanho);
    }
    return LeSetores(Cadeia(fat_, entrada.inicio, SetoresNoArquivo()), entrada.tamanho);
  }
  return std::nullopt;
}

}  // namespace trelmo::xls
