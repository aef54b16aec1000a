#pragma once
// Builds fixed-width text records field by field. A record definition lists
// named fields with their widths, one after another; the caller starts a new
// line and sets fields by name, in any order, with a text, an integer or a
// decimal number, and the builder pads, fills and cuts each value to its
// field's width at the field's position. A caller that sets the same fields
// for many lines finds their numbers once (FieldIndex) and sets by number.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/relogio.h"
#include "text/numeros.h"

namespace trelmo {

enum class TipoCampoLayout : std::uint8_t { Texto = 0, Inteiro = 1, Decimal = 2 };

struct CampoLayout {
  std::string nome;  // trimmed, upper case
  int inicio = 0;    // position of the first character, from 1
  int fim = 0;       // position of the last character
  int tamanho = 0;
  int decimais = 0;
  TipoCampoLayout tipo = TipoCampoLayout::Texto;  // declared only; filling does not consult it
  bool comPonto = false;  // decimal fields: "." between integer and decimal digits
};

// The fill rules, each writing exactly the field's `tamanho` characters at
// `destino`. A text is cut or filled with blanks on the right. A number is
// zero-filled on the left, after its sign ("-0012"), and cut on the right
// when longer than the field. A decimal number (rounded to two decimals)
// prints the field's decimals without a point unless `comPonto`, cutting or
// filling its decimals with zeros; its digits may also come as written in a
// text (DigitosProprios), the missing decimals being zeros.
void PreencheTexto(const CampoLayout& campo, char* destino, std::string_view texto);
void PreencheInteiro(const CampoLayout& campo, char* destino, long long numero);
// The same for a number already printed: an optional minus and its digits
// without leading zeros ("0" for zero).
void PreencheInteiro(const CampoLayout& campo, char* destino, std::string_view numero);
void PreencheDecimal(const CampoLayout& campo, char* destino, const DigitosDecimais& numero);
void PreencheDecimal(const CampoLayout& campo, char* destino, const Arredondado& numero);

// One record definition: at most kMaximoCampos fields.
class TLayoutDef {
 public:
  static constexpr int kMaximoCampos = 101;

  int FieldCount() const { return static_cast<int>(campos_.size()); }
  // The field with 0-based number `indice`.
  const CampoLayout& Campo(int indice) const { return campos_.at(static_cast<std::size_t>(indice)); }
  // Throws std::length_error past kMaximoCampos.
  void AddField(std::string_view nome, int tamanho, TipoCampoLayout tipo, int decimais, bool comPonto);
  // 0-based number of the last field called `nome` (trimmed, any case); -1 when none.
  int FieldIndex(std::string_view nome) const;

 private:
  std::vector<CampoLayout> campos_;
};

class TLayoutStringList {
 public:
  // Receives each failure of adding or selecting a definition; they are not
  // passed on to the caller.
  using RegistroErro = std::function<void(const std::string& falha)>;

  explicit TLayoutStringList(RegistroErro registroErro);

  void AddLayout();
  void SelectLayout(int indice);
  void AddField(std::string_view nome, int tamanho, TipoCampoLayout tipo, int decimais, bool comPonto);
  void AddTextField(std::string_view nome, int tamanho, bool inteiro);
  void AddNumberField(std::string_view nome, int tamanho, int decimais, bool comPonto);
  int FieldIndex(std::string_view nome) const;
  int LayoutIndex() const { return atual_; }
  // The field with 0-based number `indice` in the current definition;
  // nullptr when there is none.
  const CampoLayout* CampoDefinido(int indice) const { return CampoPorIndice(indice); }

  void NewLine();
  // Setting a field whose name is not defined, or without a line, changes nothing.
  // Numbers are zero-filled on the left; a negative one keeps its "-" first.
  void SetFieldText(std::string_view nome, std::string_view texto);
  void SetFieldInteger(std::string_view nome, long long numero);
  void SetFieldFloat(std::string_view nome, double numero);
  // The same by the field's 0-based number in the current definition; -1
  // (a name FieldIndex did not find) changes nothing.
  void SetFieldText(int indice, std::string_view texto);
  void SetFieldInteger(int indice, long long numero);
  void SetFieldFloat(int indice, double numero);
  // A number already rounded to two decimals (Arredonda(numero, 2)), as
  // SetFieldFloat prints it.
  void SetFieldFloat(int indice, const Arredondado& arredondado);

  const std::vector<std::string>& Lines() const { return linhas_; }
  void Clear();

 private:
  const CampoLayout* CampoPorIndice(int indice) const {
    if (indice < 0 || atual_ < 0) return nullptr;
    const TLayoutDef& definicao = definicoes_[static_cast<std::size_t>(atual_)];
    return indice < definicao.FieldCount() ? &definicao.Campo(indice) : nullptr;
  }
  // The first character of the field in the last line, which grows to hold
  // it; nullptr without a line.
  char* AreaDoCampo(const CampoLayout& campo);

  RegistroErro registroErro_;
  std::vector<TLayoutDef> definicoes_;
  int atual_ = -1;
  std::vector<std::string> linhas_;
  std::string reserva_;  // the storage of the last line cleared, for the next one
};

// The builder's error log: "<program folder>/log/<computer>-YYYYMMDD_ERRO.log",
// one line "HH:NN:SS <label> <failure>" per failure; failures of writing it
// are ignored. An empty computer name is written as "#Error#".
TLayoutStringList::RegistroErro LogErrosLayout(std::filesystem::path pastaPrograma, std::string computador,
                                               Relogio relogio = AgoraLocal);

}  // namespace trelmo
