#include "engine/memoria_validacao.h"

#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace trelmo {
namespace {

// A row that finds nothing this many times in a row rests this many records.
constexpr int kFaltasAntesDaPausa = 8;
constexpr int kRegistrosDePausa = 256;

// Bytes of the text at `posicao`, as one number.
template <class Numero>
std::uint64_t Bytes(const char* posicao) {
  Numero numero;
  std::memcpy(&numero, posicao, sizeof numero);
  return numero;
}

// A fingerprint of a value made of its size and its first and last bytes
// (eight of each, or fewer for short values): equal values have equal
// fingerprints, and most values that differ do not, so a lookup compares
// values only when their fingerprints match.
std::uint32_t ImpressaoDe(std::string_view texto) {
  const char* dados = texto.data();
  const std::size_t tamanho = texto.size();
  std::uint64_t inicio = 0;
  std::uint64_t fim = 0;
  if (tamanho >= 8) {
    inicio = Bytes<std::uint64_t>(dados);
    fim = Bytes<std::uint64_t>(dados + tamanho - 8);
  } else if (tamanho >= 4) {
    inicio = Bytes<std::uint32_t>(dados);
    fim = Bytes<std::uint32_t>(dados + tamanho - 4);
  } else if (tamanho > 0) {
    inicio = static_cast<unsigned char>(dados[0]);
    fim =
        static_cast<unsigned char>(dados[tamanho - 1]) << 8 | static_cast<unsigned char>(dados[tamanho / 2]);
  }
  const std::uint64_t mistura = (inicio * 0x9E3779B97F4A7C15ULL) ^ (fim * 0xC2B2AE3D27D4EB4FULL) ^ tamanho;
  return static_cast<std::uint32_t>(mistura >> 32) ^ static_cast<std::uint32_t>(mistura);
}

// Bit i set when impressoes[i] is `impressao`.
unsigned IguaisA(std::uint32_t impressao, const std::uint32_t (&impressoes)[8]) {
#if defined(__SSE2__)
  const __m128i procurada = _mm_set1_epi32(static_cast<int>(impressao));
  const auto* quatro = reinterpret_cast<const __m128i*>(impressoes);
  const __m128i primeiras = _mm_cmpeq_epi32(_mm_loadu_si128(quatro), procurada);
  const __m128i ultimas = _mm_cmpeq_epi32(_mm_loadu_si128(quatro + 1), procurada);
  return static_cast<unsigned>(_mm_movemask_ps(_mm_castsi128_ps(primeiras)) |
                               _mm_movemask_ps(_mm_castsi128_ps(ultimas)) << 4);
#else
  unsigned iguais = 0;
  for (unsigned i = 0; i < 8; ++i) iguais |= static_cast<unsigned>(impressoes[i] == impressao) << i;
  return iguais;
#endif
}

}  // namespace

MemoriaValidacao::MemoriaValidacao(const std::vector<RegraCampo>& regras) : linhas_(regras.size()) {
  for (std::size_t i = 0; i < regras.size(); ++i) linhas_[i].leituras = LeiturasDaValidacao(regras[i]);
}

bool MemoriaValidacao::Serve(const Linha& linha, const Lembrado& lembrado, std::string_view recebido,
                             const RegistroConvertido& registro) const {
  const LeiturasValidacao& leituras = linha.leituras;
  if (lembrado.recebido != recebido) return false;
  if (leituras.ramo && lembrado.ramo != registro.RamoAtual()) return false;
  if (leituras.cpfMotorista && lembrado.cpfConhecido == registro.CpfMotoristaAtual().empty()) return false;
  if (leituras.dataEmissao && lembrado.emissao != registro.DataEmissaoAtual()) return false;
  return true;
}

bool MemoriaValidacao::Procura(Linha& linha, std::string_view recebido, const CampoRegistro& campo,
                               RegistroConvertido& registro) {
  // The results whose fingerprints match, all compared at once. Any one
  // that serves gives what validating would give, whatever its place.
  const std::uint32_t impressao = ImpressaoDe(recebido);
  unsigned iguais = IguaisA(impressao, linha.impressoes);
  iguais &= (1u << linha.quantos) - 1;  // results are kept from place 0 up
  for (; iguais != 0; iguais &= iguais - 1) {
    const Lembrado& lembrado = linha.lembrados[std::countr_zero(iguais)];
    if (!Serve(linha, lembrado, recebido, registro)) continue;
    registro.ValorParaGravar(campo).assign(lembrado.resultado);
    if (linha.leituras.defineDataEmissao && lembrado.emissaoDefinida) {
      registro.DefineDataEmissaoAtual(*lembrado.emissaoDefinida);
    }
    linha.faltasSeguidas = 0;
    return true;
  }
  if (++linha.faltasSeguidas >= kFaltasAntesDaPausa) {
    linha.faltasSeguidas = 0;
    linha.pausa = kRegistrosDePausa;
  }
  return false;
}

void MemoriaValidacao::Guarda(Linha& linha, std::string_view recebido,
                              const std::optional<Data>& emissaoAntes, const CampoRegistro& campo,
                              const RegistroConvertido& registro) {
  // The new result takes the place of the oldest one.
  if (linha.quantos > 0) linha.ultimo = (linha.ultimo + 1) & (kLembrados - 1);
  if (linha.quantos < kLembrados) ++linha.quantos;
  linha.impressoes[linha.ultimo] = ImpressaoDe(recebido);
  Lembrado& lembrado = linha.lembrados[linha.ultimo];
  const LeiturasValidacao& leituras = linha.leituras;
  lembrado.recebido.assign(recebido);
  if (leituras.ramo) lembrado.ramo.assign(registro.RamoAtual());
  if (leituras.cpfMotorista) lembrado.cpfConhecido = !registro.CpfMotoristaAtual().empty();
  if (leituras.dataEmissao) lembrado.emissao = emissaoAntes;
  if (leituras.defineDataEmissao) lembrado.emissaoDefinida = registro.DataEmissaoAtual();
  lembrado.resultado.assign(registro.Valor(campo));
}

}  // namespace trelmo
