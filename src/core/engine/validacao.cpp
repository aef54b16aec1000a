#include "engine/validacao.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

#include "engine/regras_texto.h"
#include "text/datas.h"
#include "text/numeros.h"
#include "text/texto.h"

namespace trelmo {
namespace {

constexpr std::string_view kPrefixoDocumento = "Documento ";

// Integer fields that hold numbers too long for 32 bits (CNPJ, CPF, CEP).
constexpr std::array<int, 5> kCamposNumeroLongo = {
    Slot("mvtmp_codcliente"), Slot("mvtmp_cpf_motorista"), Slot("mvtmp_cep_origem"), Slot("mvtmp_cep_destino"),
    Slot("mvtmp_cnpj_cli_ddr"),
};
// Text fields that ramo 32 requires in the standard layout.
constexpr std::array<int, 3> kCamposObrigatoriosRamo32 = {
    Slot("mvtmp_pc_tipo_transp"), Slot("mvtmp_pc_origem"), Slot("mvtmp_pc_destino"),
};
constexpr int kSlotRgMotorista = Slot("mvtmp_rg_motorista");
constexpr int kSlotDataEmissao = Slot("mvtmp_data_emissao");
constexpr int kSlotDataEmbarque = Slot("mvtmp_data_embarque");

template <std::size_t N>
bool Contem(const std::array<int, N>& slots, const CampoRegistro& campo) {
  for (const int slot : slots) {
    if (slot == campo.Slot()) return true;
  }
  return false;
}

// Everything one validator call needs to write a problem line.
class Problemas {
 public:
  Problemas(std::string& textoErro, int numeroRegistro, const RegraCampo& regra, std::string_view recebido,
            RegistroConvertido& registro)
      : textoErro_(textoErro), numeroRegistro_(numeroRegistro), regra_(regra), recebido_(recebido),
        registro_(registro) {}

  // "Documento " + number + " - " + DESCRICAO + message. Before the record's
  // number is known its place is kept and filled in when the number comes.
  void Adiciona(std::string_view mensagem) { Escreve(mensagem, nullptr); }

  // The same, followed by " (" + converted + ")" + " / (" + received + ").".
  void AdicionaComValores(std::string_view mensagem, const std::string& convertido) {
    Escreve(mensagem, &convertido);
  }

 private:
  void Escreve(std::string_view mensagem, const std::string* convertido) {
    const bool numeroConhecido = registro_.NumeroConhecido();
    std::string linha(kPrefixoDocumento);
    if (numeroConhecido) linha += registro_.NumeroAtual();
    const std::size_t depoisDoNumero = linha.size();
    linha += " - ";
    linha += regra_.Descricao();
    linha += mensagem;
    if (convertido != nullptr) {
      linha += " (";
      linha += *convertido;
      linha += ") / (";
      linha += recebido_;
      linha += ").";
    }
    AdicionaErro(textoErro_, numeroRegistro_, linha);
    if (!numeroConhecido) registro_.NumeroParaProblema(textoErro_.size() - linha.size() + depoisDoNumero);
  }

  std::string& textoErro_;
  int numeroRegistro_;
  const RegraCampo& regra_;
  std::string_view recebido_;
  RegistroConvertido& registro_;
};

std::string_view MensagemDe(ProblemaTexto problema) {
  switch (problema) {
    case ProblemaTexto::ForaDaFaixa: return kMensagemForaDaFaixa;
    case ProblemaTexto::ForaDaFaixaRamo52: return kMensagemForaDaFaixaRamo52;
    case ProblemaTexto::ForaDaFaixaRamo32: return kMensagemForaDaFaixaRamo32;
    case ProblemaTexto::ForaDaFaixaExcetoRamo21: return kMensagemForaDaFaixaExcetoRamo21;
    case ProblemaTexto::Nenhum: break;
  }
  return {};
}

// Translates the value by the field's condition when it has one.
void Traduz(std::string& valor, const RegraCampo& regra, const RegistroConvertido& registro) {
  if (regra.TemCondicao()) valor = regra.AplicaCondicao(valor, registro.RamoAtual());
}

// The received value without blanks at its ends, translated, into `valor`.
void LeRecebido(std::string& valor, std::string_view recebido, const RegraCampo& regra,
                const RegistroConvertido& registro) {
  valor.assign(RecorteSemBrancos(recebido));
  Traduz(valor, regra, registro);
}

// Appends the digits "0" to "9" of the text, in order, gathered a block at
// a time.
void AnexaNumeros(std::string& destino, std::string_view texto) {
  char bloco[64];
  std::size_t quantos = 0;
  for (const char c : texto) {
    if (c < '0' || c > '9') continue;
    bloco[quantos++] = c;
    if (quantos == sizeof bloco) {
      destino.append(bloco, quantos);
      quantos = 0;
    }
  }
  destino.append(bloco, quantos);
}

// Writes over `destino` "YYYY-MM-DD" for the XML documents, "DDMMYY" for the
// standard layout.
void DataParaSaida(std::string& destino, const Data& data, TipoSaida saida) {
  destino.clear();
  if (saida == TipoSaida::XmlOutrosDocs) {
    AnexaZerosInteiro(destino, data.ano, 4);
    destino += '-';
    AnexaZerosInteiro(destino, data.mes, 2);
    destino += '-';
    AnexaZerosInteiro(destino, data.dia, 2);
    return;
  }
  AnexaZerosInteiro(destino, data.dia, 2);
  AnexaZerosInteiro(destino, data.mes, 2);
  AnexaZerosInteiro(destino, data.ano % 100, 2);
}

// Writes over `destino` "HH:MM:SS" for the XML documents, "HHNN" for the
// standard layout.
void HoraParaSaida(std::string& destino, const Hora& hora, TipoSaida saida) {
  destino.clear();
  AnexaZerosInteiro(destino, hora.hora, 2);
  if (saida == TipoSaida::XmlOutrosDocs) destino += ':';
  AnexaZerosInteiro(destino, hora.minuto, 2);
  if (saida == TipoSaida::XmlOutrosDocs) {
    destino += ':';
    AnexaZerosInteiro(destino, hora.segundo, 2);
  }
}

// The value becomes its digits without leading zeros (DigitosSemZeros),
// how FormataGeral and integers print them; false, and the value unchanged,
// when it is not made of at most `significativos` of them.
bool SemZerosAEsquerda(std::string& valor, std::size_t significativos) {
  const std::optional<std::string_view> digitos = DigitosSemZeros(valor, significativos);
  if (!digitos) return false;
  valor.erase(0, static_cast<std::size_t>(digitos->data() - valor.data()));
  return true;
}

}  // namespace

void AdicionaErro(std::string& textoErro, int numeroRegistro, std::string_view linhaProblema) {
  if (textoErro.empty()) textoErro = "Linha " + std::to_string(numeroRegistro) + ":";
  textoErro += '\r';
  textoErro += linhaProblema;
}

std::string SomenteNumeros(std::string_view texto) {
  std::string digitos;
  AnexaNumeros(digitos, texto);
  return digitos;
}

void ValidaTexto(std::string_view recebido, std::string& textoErro, int numeroRegistro, const RegraCampo& regra,
                 const ContextoValidacao& contexto, RegistroConvertido& registro) {
  Problemas problemas(textoErro, numeroRegistro, regra, recebido, registro);
  const bool xml = contexto.saida == TipoSaida::XmlOutrosDocs;
  // The value is made in the field's slot.
  std::string& valor = registro.ValorParaGravar(regra.Campo());
  valor.assign(RecorteSemBrancos(recebido));
  PoeEmMaiusculasAscii(valor);
  Traduz(valor, regra, registro);

  if (valor.empty()) {
    // The XML documents do without a ramo.
    if (regra.Mandatorio() && !(xml && regra.Descricao() == "Ramo")) problemas.Adiciona(kMensagemCampoVazio);
  } else {
    if (regra.TemCondicao()) PoeEmMaiusculasAscii(valor);  // a condition may give lower case
    regra.AplicaFormato(valor, contexto.aviso);

    // Longer texts are cut to the size of the type without a problem.
    const auto tamanho = static_cast<std::size_t>(regra.TamanhoTexto());
    const std::string_view semBrancos = RecorteSemBrancos(valor);
    if (semBrancos.size() > tamanho) {
      valor.erase(0, static_cast<std::size_t>(semBrancos.data() - valor.data()));
      valor.resize(tamanho);
      TrimNoLugar(valor);
    }

    const ProblemaTexto problema = AplicaRegrasTexto(regra.Campo(), valor, contexto.saida, registro.RamoAtual());
    if (problema != ProblemaTexto::Nenhum) problemas.AdicionaComValores(MensagemDe(problema), valor);
  }

  if (valor.empty()) {
    if (regra.Campo().Slot() == kSlotRgMotorista && registro.CpfMotoristaAtual().empty()) {
      valor = "1";
    } else if (Contem(kCamposObrigatoriosRamo32, regra.Campo()) && !xml && registro.RamoAtual() == "32") {
      problemas.Adiciona(kMensagemObrigatorioRamo32);
    }
  }
}

void ValidaInteiro(std::string_view recebido, std::string& textoErro, int numeroRegistro, const RegraCampo& regra,
                   const ContextoValidacao&, RegistroConvertido& registro) {
  Problemas problemas(textoErro, numeroRegistro, regra, recebido, registro);
  std::string& valor = registro.ValorParaGravar(regra.Campo());
  valor.clear();
  AnexaNumeros(valor, recebido);
  Traduz(valor, regra, registro);

  if (valor.empty()) {
    if (regra.Mandatorio()) problemas.Adiciona(kMensagemCampoVazio);
  } else if (Contem(kCamposNumeroLongo, regra.Campo())) {
    // Up to 15 significant digits; leading zeros go.
    if (SemZerosAEsquerda(valor, 15)) {
      // already as FormataGeral prints it
    } else if (const std::optional<double> numero = LeFloat(valor)) {
      valor = FormataGeral(*numero);
    } else {
      problemas.AdicionaComValores(kMensagemTipoIncorreto, valor);
    }
  } else if (SemZerosAEsquerda(valor, 9)) {
    // nine digits always fit: already as the number prints
  } else if (const std::optional<std::int32_t> numero = LeInteiro(valor)) {
    valor = std::to_string(*numero);
  } else {
    problemas.AdicionaComValores(kMensagemTipoIncorreto, valor);
  }
}

void ValidaData(std::string_view recebido, std::string& textoErro, int numeroRegistro, const RegraCampo& regra,
                const ContextoValidacao& contexto, RegistroConvertido& registro) {
  Problemas problemas(textoErro, numeroRegistro, regra, recebido, registro);
  std::string& valor = registro.ValorParaGravar(regra.Campo());
  LeRecebido(valor, recebido, regra, registro);

  if (valor.empty()) {
    if (regra.Mandatorio()) problemas.Adiciona(kMensagemCampoVazio);
    // The standard layout keeps the place of a missing shipping date.
    if (regra.Campo().Slot() == kSlotDataEmbarque) valor = "      ";
  } else {
    regra.AplicaFormato(valor, contexto.aviso);
    const std::optional<Data> data = LeData(valor, contexto.anoAtual);
    if (data && *data >= kMenorDataAceita) {
      if (regra.Campo().Slot() == kSlotDataEmissao) registro.DefineDataEmissaoAtual(*data);
      DataParaSaida(valor, *data, contexto.saida);
      const std::optional<Data>& emissao = registro.DataEmissaoAtual();
      if (regra.Campo().Slot() == kSlotDataEmbarque && emissao && *emissao > *data) {
        problemas.AdicionaComValores(kMensagemEmbarqueAntesDaEmissao, valor);
      }
    } else {
      problemas.AdicionaComValores(kMensagemTipoIncorreto, valor);
    }
  }
}

void ValidaHora(std::string_view recebido, std::string& textoErro, int numeroRegistro, const RegraCampo& regra,
                const ContextoValidacao& contexto, RegistroConvertido& registro) {
  Problemas problemas(textoErro, numeroRegistro, regra, recebido, registro);
  std::string& valor = registro.ValorParaGravar(regra.Campo());
  LeRecebido(valor, recebido, regra, registro);

  if (valor.empty()) {
    if (regra.Mandatorio()) problemas.Adiciona(kMensagemCampoVazio);
  } else {
    regra.AplicaFormato(valor, contexto.aviso);
    if (const std::optional<Hora> hora = LeHora(valor)) {
      HoraParaSaida(valor, *hora, contexto.saida);
    } else {
      problemas.AdicionaComValores(kMensagemTipoIncorreto, valor);
    }
  }
}

void ValidaDecimal(std::string_view recebido, std::string& textoErro, int numeroRegistro, const RegraCampo& regra,
                   const ContextoValidacao& contexto, RegistroConvertido& registro) {
  Problemas problemas(textoErro, numeroRegistro, regra, recebido, registro);
  std::string& valor = registro.ValorParaGravar(regra.Campo());
  LeRecebido(valor, recebido, regra, registro);

  if (valor.empty()) {
    if (regra.Mandatorio()) problemas.Adiciona(kMensagemCampoVazio);
  } else if (contexto.saida == TipoSaida::LayoutPadrao) {
    // The XML documents take the value as it is.
    regra.AplicaFormato(valor, contexto.aviso);
    if (EmDuasCasas(valor)) {
      // already printed with two decimals, as a decimal format leaves it
    } else if (Arredondado numero; ArredondaDecimal(valor, 2, numero)) {
      FormataDuasCasas(numero, valor);
    } else {
      problemas.AdicionaComValores(kMensagemTipoIncorreto, valor);
    }
  }
}

bool ValidaCampo(std::string_view recebido, std::string& textoErro, int numeroRegistro, const RegraCampo& regra,
                 const ContextoValidacao& contexto, RegistroConvertido& registro) {
  switch (regra.Tipo()) {
    case TipoCampo::Texto: ValidaTexto(recebido, textoErro, numeroRegistro, regra, contexto, registro); break;
    case TipoCampo::Inteiro: ValidaInteiro(recebido, textoErro, numeroRegistro, regra, contexto, registro); break;
    case TipoCampo::Data: ValidaData(recebido, textoErro, numeroRegistro, regra, contexto, registro); break;
    case TipoCampo::Hora: ValidaHora(recebido, textoErro, numeroRegistro, regra, contexto, registro); break;
    case TipoCampo::Decimal: ValidaDecimal(recebido, textoErro, numeroRegistro, regra, contexto, registro); break;
    case TipoCampo::Outro: return false;
  }
  return true;
}

LeiturasValidacao LeiturasDaValidacao(const RegraCampo& regra) {
  const CampoRegistro campo = regra.Campo();
  LeiturasValidacao leituras;
  // Every validator hands the value to the row's condition.
  leituras.ramo = regra.CondicaoLeRamo();
  switch (regra.Tipo()) {
    case TipoCampo::Texto:
      leituras.ramo = leituras.ramo || RegraTextoLeRamo(campo) || Contem(kCamposObrigatoriosRamo32, campo);
      leituras.cpfMotorista = campo.Slot() == kSlotRgMotorista;
      break;
    case TipoCampo::Data:
      leituras.dataEmissao = campo.Slot() == kSlotDataEmbarque;
      leituras.defineDataEmissao = campo.Slot() == kSlotDataEmissao;
      break;
    default: break;
  }
  return leituras;
}

}  // namespace trelmo
