/*
 * Reads text lines into blocks and converts each block on a worker. BlocoLinhas::Le fills a block
 * from the reader, and ConversorBlocos::Converte then fills its registros, linhas, erros, avisos
 * and falha. Each record's entry holds end offsets into those buffers. A worker keeps one
 * extractor, record and layout line across blocks, and redirects its notices to the current block
 * through avisos_.
 */
#include "engine/blocos_linhas.h"

#include <exception>

#include "text/split.h"

namespace trelmo {

std::string_view BlocoLinhas::Linha(std::size_t i) const {
  const std::size_t inicio = i == 0 ? 0 : fins[i - 1];
  return std::string_view(texto).substr(inicio, fins[i] - inicio);
}

void BlocoLinhas::AdicionaLinha(std::string_view linha) {
  texto += linha;
  fins.push_back(texto.size());
}

void BlocoLinhas::Limpa() {
  primeiroNumero = 0;
  temAnterior = false;
  anterior.clear();
  texto.clear();
  fins.clear();
  registros.clear();
  linhas.clear();
  erros.clear();
  avisos.clear();
  falha.reset();
}

bool BlocoLinhas::Le(LeitorLinhas& leitor, long long fim, std::size_t linhas, std::size_t bytes,
                     std::string_view linhaAnterior, bool comAnterior) {
  Limpa();
  // The reader's number is that of the last line it gave, so the block starts at the next one.
  primeiroNumero = leitor.Numero() + 1;
  temAnterior = comAnterior;
  anterior.assign(linhaAnterior);
  std::string_view linha;
  // The byte limit is tested only once a line is in, so one oversized line still makes a block.
  // Numero() < fim stops after line fim.
  while (Linhas() < linhas && (Linhas() == 0 || texto.size() < bytes) && leitor.Numero() < fim &&
         leitor.Proxima(linha)) {
    AdicionaLinha(linha);
  }
  return Linhas() > 0;
}

namespace {

ContextoValidacao ContextoComAvisosEm(TipoSaida saida, std::vector<std::string>** avisos) {
  ContextoValidacao contexto;
  contexto.saida = saida;
  // The lambda captures the address of avisos_, so each block's notices go wherever avisos_ points
  // at the time. A null pointer discards them.
  contexto.aviso = [avisos](const std::string& aviso) {
    if (*avisos != nullptr) (*avisos)->push_back(aviso);
  };
  return contexto;
}

}  // namespace

ConversorBlocos::ConversorBlocos(const TabelaParametrizacao& tabela, TipoArquivo tipo, std::string separador,
                                 TipoSaida saida, const TLayoutStringList& construtor)
    : tipo_(tipo),
      separador_(std::move(separador)),
      extrator_(CompilaRegras(tabela), ContextoComAvisosEm(saida, &avisos_), tipo),
      linha_(construtor) {}

template <class Funcao>
void ConversorBlocos::ComValorBruto(std::string_view linha, Funcao&& funcao) {
  if (tipo_ == TipoArquivo::TextoComSeparador) {
    pecas_.Corta(separador_, linha);
    funcao([this](const RegraCampo& regra) { return ValorBrutoSeparador(regra, pecas_.Pecas()); });
  } else {
    funcao([linha](const RegraCampo& regra) { return ValorBrutoFixo(regra, linha); });
  }
}

void ConversorBlocos::Converte(BlocoLinhas& bloco, const std::atomic<bool>& parar) {
  if (bloco.temAnterior) {
    // Notices raised while recovering the keys from the previous line are discarded, since that
    // line belongs to the block before.
    avisos_ = nullptr;
    try {
      ComValorBruto(bloco.anterior, [this](auto&& valorDe) { extrator_.PreparaChaves(registro_, valorDe); });
    } catch (const std::exception&) {
      // The same failure ends the block before, which the run applies first.
    }
  } else {
    // Without a previous line, the block starts from an empty record.
    registro_ = RegistroConvertido();
  }
  avisos_ = &bloco.avisos;
  // Room for every line valid, so the text is not moved as it grows.
  bloco.linhas.reserve(bloco.Linhas() * (linha_.Texto().size() + 2));
  for (std::size_t i = 0; i < bloco.Linhas() && !parar.load(std::memory_order_relaxed); ++i) {
    // The line number is narrowed to int, the type the extractor takes.
    const int numero = static_cast<int>(bloco.primeiroNumero + static_cast<long long>(i));
    const std::string_view linha = bloco.Linha(i);
    const RegraCampo* regraAtual = nullptr;
    try {
      ComValorBruto(linha, [&](auto&& valorDe) {
        extrator_.Extrai(numero, textoErro_, registro_, valorDe, &regraAtual);
      });
    } catch (const std::exception& falha) {
      // Only fixed-width input with a known failing rule gets a message that includes the rule's
      // line. Any other failure keeps the exception text.
      const bool comLinha = tipo_ == TipoArquivo::Simples && regraAtual != nullptr;
      bloco.falha = comLinha ? MensagemFalhaFixo(numero, regraAtual->Linha(), linha, falha.what()) : falha.what();
      break;
    }
    try {
      const DesfechoLayout desfecho = DesfechoDoRegistro(textoErro_, registro_, linha_);
      if (desfecho.tipo == TipoDesfecho::Valido) {
        bloco.linhas += desfecho.linha;
        bloco.linhas += "\r\n";
      } else {
        bloco.erros += desfecho.textoErro;
      }
      // Offsets taken after each record let the run replay records one at a time, in order.
      bloco.registros.push_back(
          {desfecho.tipo, desfecho.carga, bloco.linhas.size(), bloco.erros.size(), bloco.avisos.size()});
    } catch (const std::exception& falha) {
      bloco.falha = falha.what();
      break;
    }
  }
  // Reset so that nothing outside a conversion writes into a block that may be reused.
  avisos_ = nullptr;
}

}  // namespace trelmo
