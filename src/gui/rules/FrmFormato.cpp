/*
 * Implements the base of the format dialogs. A subclass builds its rows with CriaFormulario and
 * the Adiciona/Cria helpers, then calls Monta to place them over "&Salvar" and "Ca&ncelar". The
 * static Mostra helpers refresh controls with their signals blocked, so a subclass can redraw its
 * state without its own change handlers firing again. On save, the subclass's Verifica runs first.
 * A failure shows a warning and focuses the control Campo names; otherwise Codifica's text
 * replaces formato_ and the dialog closes accepted.
 */
#include "gui/rules/FrmFormato.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QValidator>
#include <QWidget>

#include "gui/shell/Mensagens.h"
#include "gui/shell/TextoQt.h"
#include "text/texto.h"

namespace trelmo::gui {
namespace {

// The separator field's rule, for typing and pasting alike: one character
// that the format can hold, shown in upper case.
class ValidadorSeparador : public QValidator {
 public:
  using QValidator::QValidator;

  // An empty field is Acceptable, so the separator can be cleared. More than one character, or one
  // that CabeEmCp1252 rejects, is Invalid, and the line edit then refuses the keystroke or paste
  // outright instead of holding it as intermediate.
  State validate(QString& entrada, int& /*posicao*/) const override {
    if (entrada.isEmpty()) return Acceptable;
    if (entrada.size() != 1 || !CabeEmCp1252(entrada)) return Invalid;
    // The check above leaves exactly one convertible character, and front() relies on its
    // conversion being non-empty.
    const std::string caractere = DeQString(entrada);
    if (!SeparadorAceito(caractere.front())) return Invalid;
    // Rewriting `entrada` is how a validator changes what the field holds, so a typed lower-case
    // letter lands in the field already converted by Maiusculas.
    entrada = ParaQString(Maiusculas(caractere));
    return Acceptable;
  }
};

}  // namespace

// formato_ starts as the text handed in, so Formato() returns it unchanged unless a save replaces
// it. The flags give a title bar without close, minimize or maximize buttons, so the dialog ends
// only through its own buttons.
TFrmFormato::TFrmFormato(const QString& formato, const char* nome, QWidget* parent)
    : DialogoComBotoes(parent), formato_(formato) {
  setObjectName(QLatin1String(nome));
  setWindowTitle(QStringLiteral("Formato:"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setAccessibleName(QStringLiteral("Formato"));
}

// Call once every row is in `linhas`. The two buttons MontaConteudo returns are wired here, so a
// subclass supplies only Verifica, Codifica and Campo.
void TFrmFormato::Monta(QWidget* linhas) {
  const Botoes botoes = MontaConteudo(linhas, QStringLiteral("&Salvar"), "BtnSalvar", QStringLiteral("Salvar"));
  connect(botoes.confirmar, &QPushButton::clicked, this, &TFrmFormato::BtnSalvarClick);
  connect(botoes.cancelar, &QPushButton::clicked, this, &TFrmFormato::BtnCancelarClick);
}

// FieldsStayAtSizeHint keeps the one-character fields from stretching across the dialog, and
// DontWrapRows keeps each label, including the two-line one, beside its control.
QFormLayout* TFrmFormato::CriaFormulario(QWidget* linhas) {
  auto* formulario = new QFormLayout(linhas);
  formulario->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  formulario->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
  formulario->setRowWrapPolicy(QFormLayout::DontWrapRows);
  return formulario;
}

QCheckBox* TFrmFormato::AdicionaCaracteres(QFormLayout* formulario) {
  QWidget* pai = formulario->parentWidget();
  QCheckBox* caixa = CriaCaixa(pai, "ChkCaracteres", QStringLiteral("Retirar caracteres especiais"));
  caixa->setAccessibleDescription(QStringLiteral("Inclusive espa\u00E7o em branco"));
  formulario->addRow(
      Rotulo(QStringLiteral("Retirar caracteres especiais\n(inclusive espa\u00E7o em branco) : "), caixa), caixa);
  return caixa;
}

QLineEdit* TFrmFormato::CriaSeparador(QWidget* pai) const {
  auto* campo = new QLineEdit(pai);
  campo->setObjectName(QStringLiteral("TxtSeparador"));
  campo->setAccessibleName(QStringLiteral("Separador"));
  campo->setMaxLength(1);
  campo->setValidator(new ValidadorSeparador(campo));
  // Width is three 'W' advances plus 12 pixels: with a 10-pixel 'W' that is 42 pixels, room for
  // the frame and cursor around one character.
  campo->setFixedWidth(campo->fontMetrics().horizontalAdvance(QLatin1Char('W')) * 3 + 12);
  return campo;
}

QLineEdit* TFrmFormato::CriaQtdDecimais(QWidget* pai) const {
  auto* campo = new QLineEdit(pai);
  campo->setObjectName(QStringLiteral("txtQtdDecimais"));
  campo->setAccessibleName(QStringLiteral("Quantidade de casas decimais"));
  campo->setMaxLength(1);
  // "[0-9]?" matches the empty text or one digit, so the field can also be cleared; the validator
  // anchors the pattern to the whole text.
  campo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]?")), campo));
  campo->setFixedWidth(campo->fontMetrics().horizontalAdvance(QLatin1Char('W')) * 3 + 12);
  return campo;
}

// All three controls share one margin-less row widget, so they line up in the form's field column.
TFrmFormato::CaixasOrdem TFrmFormato::AdicionaOrdem(QFormLayout* formulario) {
  auto* linha = new QWidget(formulario->parentWidget());
  const auto criaLista = [linha](const char* nome, const QString& descricao) {
    auto* caixa = new QComboBox(linha);
    caixa->setObjectName(QLatin1String(nome));
    caixa->setAccessibleName(QStringLiteral("Ordem"));
    caixa->setAccessibleDescription(descricao);
    // Wide enough for the longest part ("Segundo") whatever the items are.
    caixa->setMinimumContentsLength(8);
    caixa->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    return caixa;
  };
  CaixasOrdem caixas{criaLista("CmbOrdem1", QStringLiteral("Primeira parte")),
                     criaLista("CmbOrdem2", QStringLiteral("Segunda parte")), new QLineEdit(linha)};
  caixas.ordem3->setObjectName(QStringLiteral("cmbOrdem3"));
  caixas.ordem3->setAccessibleName(QStringLiteral("Ordem"));
  caixas.ordem3->setAccessibleDescription(QStringLiteral("Terceira parte"));
  caixas.ordem3->setEnabled(false);
  // The third part only shows a value, so it is disabled and sized like the first box, whose hint
  // already counts the minimum contents length.
  caixas.ordem3->setFixedWidth(caixas.ordem1->sizeHint().width());
  auto* fila = new QHBoxLayout(linha);
  fila->setContentsMargins(0, 0, 0, 0);
  fila->addWidget(caixas.ordem1);
  fila->addWidget(caixas.ordem2);
  fila->addWidget(caixas.ordem3);
  formulario->addRow(Rotulo(QStringLiteral("Ordem: "), caixas.ordem1), linha);
  return caixas;
}

// Signals stay blocked for the whole refresh, so clearing and refilling does not call the
// subclass's change handler, which would feed a passing choice back into its state. The choice: an
// empty `escolhido`, or one not among the items (indexOf gives -1), leaves no selection. For
// example, items {"A","B","C"} with "C" select index 2.
void TFrmFormato::MostraItens(QComboBox* caixa, const std::vector<std::string>& itens, const std::string& escolhido) {
  const QSignalBlocker bloqueio(caixa);
  QStringList textos;
  for (const std::string& item : itens) textos << ParaQString(item);
  QStringList atuais;
  for (int i = 0; i < caixa->count(); ++i) atuais << caixa->itemText(i);
  if (atuais != textos) {
    caixa->clear();
    caixa->addItems(textos);
  }
  caixa->setCurrentIndex(escolhido.empty() ? -1 : static_cast<int>(textos.indexOf(ParaQString(escolhido))));
}

// The early return keeps the cursor and undo history of a field already holding the text, which
// setText would reset. Blocking textChanged keeps the subclass's lambda from writing the same
// value back.
void TFrmFormato::MostraTexto(QLineEdit* campo, const std::string& texto) {
  const QString novo = ParaQString(texto);
  if (campo->text() == novo) return;
  const QSignalBlocker bloqueio(campo);
  campo->setText(novo);
}

QCheckBox* TFrmFormato::CriaCaixa(QWidget* pai, const char* nome, const QString& nomeAcessivel) {
  auto* caixa = new QCheckBox(pai);
  caixa->setObjectName(QLatin1String(nome));
  caixa->setAccessibleName(nomeAcessivel);
  return caixa;
}

// The label goes to the field's parent; setBuddy ties it to `campo`, so a mnemonic in its text
// would focus that control.
QLabel* TFrmFormato::Rotulo(const QString& rotulo, QWidget* campo) {
  auto* texto = new QLabel(rotulo, campo->parentWidget());
  texto->setBuddy(campo);
  return texto;
}

// Verifica comes before Codifica, so a failing state is never encoded. Campo may return nullptr
// for a field the dialog lacks; the message still shows, and the focus stays where it was.
void TFrmFormato::BtnSalvarClick() {
  if (const std::optional<FalhaFormatoEditado> falha = Verifica()) {
    MostraMensagem(ParaQString(falha->mensagem), kMsgAviso);
    if (QWidget* campo = Campo(falha->campo)) campo->setFocus();
    return;
  }
  // formato_ changes only here, so a failed save or a cancel leaves the text handed in.
  formato_ = ParaQString(Codifica());
  Fecha(QDialog::Accepted);
}

void TFrmFormato::BtnCancelarClick() { Fecha(QDialog::Rejected); }

}  // namespace trelmo::gui
