// "&Converter" in the main window, from a real file to the written output:
// the same files as the core run, every end of a run, the checks before it,
// an interruption, closing during a run and the format notices.

#include <QGroupBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QtTest>

#include "core/engine/tabela_teste.h"
#include "engine/conversao.h"
#include "engine/relatorio_erros.h"
#include "gui/shell/Mensagens.h"
#include "gui/shell/TextoQt.h"
#include "parametrization/nomes_parametrizacao.h"
#include "shell/pastas.h"
#include "support/ApresentadorGravador.h"
#include "support/ExecutorRoteirizado.h"
#include "support/JanelaTeste.h"

namespace trelmo::gui {

namespace {

// Drives the main conversion window through its real controls and checks what each run writes and
// shows. init builds a fresh program folder, a message recorder with scripted answers
// (mensagens_), a scripted dialog executor (dialogos_), the "Teste" parametrizations and then the
// window, in that order; cleanup destroys them in reverse. Each test first calls Prepara, which
// picks the kind, the input file, the parametrization and the start line as a user would, and then
// either Converte or a direct click on "CmdProcessar". Results are checked against fixture files,
// against a core Conversor run on the same inputs, or through the recorded messages and dialog
// names.
QByteArray Le(const QString& caminho) {
  QFile arquivo(caminho);
  // A file that cannot be opened reads as an empty array, so a missing output compares unequal to
  // a non-empty fixture instead of stopping the test.
  return arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll() : QByteArray();
}

// Files only, sorted by name; the sorted order is what lets two output folders be compared
// document by document.
QStringList ArquivosEm(const QString& pasta) { return QDir(pasta).entryList(QDir::Files, QDir::Name); }

// The parametrization "Teste" of each kind, mapped to the engine fixtures.
void SalvaParametrizacoesDeTeste() {
  // The kinds are saved in the order of the indices the data rows use: 0 Simples, 1
  // Header/Detalhe, 2 Planilha Excel, 3 Texto com separador; the last two share the column
  // mapping.
  const auto pasta = PastaExecutavel();
  SalvaComNome(teste::TabelaCom(teste::MapeamentoFixo()), pasta, "Simples", "Teste");
  SalvaComNome(teste::TabelaCom(teste::MapeamentoHeaderDetalhe()), pasta, "Header/Detalhe", "Teste");
  SalvaComNome(teste::TabelaCom(teste::MapeamentoColunas()), pasta, "Planilha Excel", "Teste");
  SalvaComNome(teste::TabelaCom(teste::MapeamentoColunas()), pasta, "Texto com separador", "Teste");
}

// Summaries go on with totals and the output name, so they are matched by this prefix.
const QString kSucesso = QString::fromUtf8("Conversão realizada com SUCESSO.");

}  // namespace

class TestFrmConversorConversao : public QObject {
  Q_OBJECT

 private slots:
  // The messages are cleared after FormCreate so that every count in a test covers only what the
  // test itself triggers.
  void init() {
    pasta_ = std::make_unique<PastaPrograma>();
    mensagens_ = std::make_unique<ApresentadorGravador>();
    dialogos_ = std::make_unique<ExecutorRoteirizado>();
    SalvaParametrizacoesDeTeste();
    janela_ = std::make_unique<TFrmConversor>();
    janela_->FormCreate();
    mensagens_->mensagens.clear();
  }
  // The window goes first, before the recorder, the dialog executor and the folder it was built
  // on.
  void cleanup() {
    janela_.reset();
    dialogos_.reset();
    mensagens_.reset();
    pasta_.reset();
  }

  // Each kind through the window writes the file the engine writes.
  void eachKindWritesTheStandardLayout_data() {
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("arquivo");
    QTest::addColumn<QString>("inicio");
    QTest::newRow("Simples") << 0 << "simples.txt" << "";
    QTest::newRow("Header/Detalhe") << 1 << "header_detalhe.txt" << "";
    QTest::newRow("Planilha Excel .xlsx") << 2 << "planilha_openpyxl.xlsx" << "2";
    QTest::newRow("Planilha Excel .xls") << 2 << "planilha_xlwt.xls" << "2";
    QTest::newRow("Texto com separador") << 3 << "separador.txt" << "";
  }
  void eachKindWritesTheStandardLayout() {
    QFETCH(int, tipo);
    QFETCH(QString, arquivo);
    QFETCH(QString, inicio);
    Prepara(tipo, Fixture(("engine/" + arquivo).toUtf8().constData()), inicio);
    // One answer, Sim, for the question about writing the valid records.
    mensagens_->Responde({kRespostaSim});  // write the valid records
    // The question comes while the run's controls are locked, the summary once they are usable.
    QList<bool> usavelAoMostrar;
    // Runs on each message shown and records whether "&Converter" was enabled at that moment.
    mensagens_->AoApresentar([&] { usavelAoMostrar << Controle(*janela_, "CmdProcessar")->isEnabled(); });
    QVERIFY(Converte());
    // Two messages: the question while locked (false), then the summary once unlocked (true).
    QCOMPARE(usavelAoMostrar, (QList<bool>{false, true}));

    // The fixture has a faulty record, so the error window opens exactly once.
    QCOMPARE(dialogos_->dialogos, QStringList{QStringLiteral("TFrmErros")});
    const QStringList cnv = ArquivosEm(pasta_->programa() + QStringLiteral("/cnv"));
    QCOMPARE(cnv.size(), 1);
    // The output name is not known in advance, so it is taken from the listing; every kind must
    // give the same bytes as esperado_layout.txt.
    QCOMPARE(Le(pasta_->programa() + QStringLiteral("/cnv/") + cnv[0]), Le(Fixture("engine/esperado_layout.txt")));
    QCOMPARE(mensagens_->mensagens.size(), 2);
    QVERIFY(mensagens_->mensagens[0].texto.endsWith(QString::fromUtf8("Deseja gerar conversor para os registros válidos?")));
    // On failure the whole summary is printed.
    QVERIFY2(mensagens_->mensagens[1].texto.startsWith(kSucesso + QStringLiteral("\r\rValor total da IS............: 1.334,46.")),
             qPrintable(mensagens_->mensagens[1].texto));
    // The summary closes with the output file name after a '\r'.
    QVERIFY(mensagens_->mensagens[1].texto.endsWith(QLatin1Char('\r') + cnv[0]));
    QCOMPARE(ArquivosEm(pasta_->programa() + QStringLiteral("/Log")).size(), 1);  // the error window's log
    QVERIFY(Controle(*janela_, "CmdProcessar")->isEnabled());
    QVERIFY(Controle(*janela_, "PnlProgresso")->isHidden());
  }

  // Each kind to XML documents through the window gives the documents a
  // core run gives on the same inputs.
  void eachKindWritesTheEnginesXmlDocuments_data() {
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("arquivo");
    QTest::addColumn<int>("inicio");
    QTest::newRow("Simples") << 0 << "simples.txt" << 1;
    QTest::newRow("Header/Detalhe") << 1 << "header_detalhe.txt" << 1;
    QTest::newRow("Planilha Excel .xlsx") << 2 << "planilha_openpyxl.xlsx" << 2;
    QTest::newRow("Planilha Excel .xls") << 2 << "planilha_xlwt.xls" << 2;
    QTest::newRow("Texto com separador") << 3 << "separador.txt" << 1;
  }
  void eachKindWritesTheEnginesXmlDocuments() {
    QFETCH(int, tipo);
    QFETCH(QString, arquivo);
    QFETCH(int, inicio);
    // Kept as a path so the core run below reads the very same file.
    const QString entrada = Fixture(("engine/" + arquivo).toUtf8().constData());
    // Without the template the XML output is refused before the run (see the "XML without its
    // template" row of theChecksBeforeARun).
    QFile::copy(Fixture("engine/template_xml_outros.txt"), pasta_->programa() + QStringLiteral("/template_xml_outros.txt"));
    Prepara(tipo, entrada, QString::number(inicio));
    Controle<QRadioButton>(*janela_, "rbtXmlOutros")->setChecked(true);
    QVERIFY(Converte());
    // The end line is read back from the window so the core run covers exactly the same lines.
    const int linhaFinal = static_cast<int>(
        Controle<QComboBox>(*janela_, "cmbLinhaFinal")->currentText().toInt());

    // The same run in the core, in a program folder of its own.
    QTemporaryDir outra;
    const std::filesystem::path pastaCore = CaminhoDe(outra.path());
    std::filesystem::create_directories(pastaCore / "cnv");
    std::filesystem::copy_file(CaminhoDe(Fixture("engine/template_xml_outros.txt")), pastaCore / "template_xml_outros.txt");
    Conversor conversor(pastaCore);
    DescricaoConversao descricao;
    // The row's kind index is cast straight to TipoArquivo, so the indices 0 to 3 must follow the
    // enum's order.
    descricao.tipo = static_cast<TipoArquivo>(tipo);
    descricao.arquivo = CaminhoDe(entrada);
    // The window's separator came from the scripted dialog in Prepara; the core run gets ";"
    // directly.
    descricao.separador = ";";
    descricao.linhaInicial = inicio;
    descricao.linhaFinal = linhaFinal;
    descricao.saida = TipoSaida::XmlOutrosDocs;
    // The table the window holds, so the two runs differ only in the path they take.
    descricao.tabela = janela_->CdsTemp();
    // An observer that does nothing, for a run with no progress to show.
    ObservadorConversao silencioso;
    const ResultadoConversao resultado = conversor.Converte(descricao, silencioso);

    // Names carry the time of the run: the documents are compared in order.
    const auto conteudos = [](const QString& pasta) {
      QList<QByteArray> lidos;
      for (const QString& nome : ArquivosEm(pasta)) lidos << Le(pasta + QLatin1Char('/') + nome);
      return lidos;
    };
    const QList<QByteArray> daJanela = conteudos(pasta_->programa() + QStringLiteral("/cnv"));
    // One XML document per valid record.
    QCOMPARE(daJanela.size(), static_cast<int>(resultado.contadores.validos));
    // Keeps two empty folders from passing the comparison below.
    QVERIFY(!daJanela.isEmpty());
    QCOMPARE(daJanela, conteudos(TextoDoCaminho(pastaCore / "cnv")));
    // The window's last message is exactly the core's XML summary for the same counters.
    QCOMPARE(mensagens_->mensagens.last().texto, ParaQString(ResumoXml(resultado.contadores)));
  }

  void theXmlDocumentsAreTheEnginesToo() {
    QFile::copy(Fixture("engine/template_xml_outros.txt"), pasta_->programa() + QStringLiteral("/template_xml_outros.txt"));
    // simples.txt has four records: two valid, one faulty and one ignored.
    Prepara(0, Fixture("engine/simples.txt"));
    Controle<QRadioButton>(*janela_, "rbtXmlOutros")->setChecked(true);
    // With XML output the faulty record asks no question, so the summary is the only message.
    QVERIFY(Converte());
    const QStringList cnv = ArquivosEm(pasta_->programa() + QStringLiteral("/cnv"));
    QCOMPARE(cnv.size(), 2);
    // The second document in name order is compared with esperado_125.XML.
    QCOMPARE(Le(pasta_->programa() + QStringLiteral("/cnv/") + cnv[1]), Le(Fixture("engine/esperado_125.XML")));
    QCOMPARE(mensagens_->mensagens.size(), 1);
    QCOMPARE(mensagens_->mensagens[0].texto,
             QString::fromUtf8("Conversão Finalizada.\r\rTotal de registros...........: 4.\rQtdade de doctos gerados.....: "
                               "2.\rQtdade de registros com ERRO.: 1.\rQtdade de registros IGNORADOS: 1.\r\rRegistros são "
                               "ignorados por não ser possível identificar o campo Número do Documento.\r"));
  }

  // What the end of a standard-layout run shows and writes.
  void theEndOfARun_data() {
    QTest::addColumn<QString>("inicio");
    QTest::addColumn<QString>("fim");
    QTest::addColumn<int>("resposta");
    QTest::addColumn<QStringList>("janelas");
    QTest::addColumn<QStringList>("mensagens");  // beginnings of the messages shown
    QTest::addColumn<int>("arquivos");
    QTest::newRow("errors, N\u00E3o: nothing written, no summary")
        << "1" << "4" << kRespostaNao << QStringList{"TFrmErros"} << QStringList{"Total de registros : 4."} << 0;
    QTest::newRow("errors, the question closed: nothing written")
        << "1" << "4" << kRespostaCancelar << QStringList{"TFrmErros"} << QStringList{"Total de registros : 4."} << 0;
    QTest::newRow("all valid: no window, no question")
        << "1" << "1" << kRespostaSim << QStringList{} << QStringList{kSucesso} << 1;
    QTest::newRow("all ignored: not done")
        << "3" << "3" << kRespostaSim << QStringList{} << QStringList{"Total de registros : 1."} << 0;
    QTest::newRow("errors and nothing valid: the error window only")
        << "2" << "2" << kRespostaSim << QStringList{"TFrmErros"} << QStringList{} << 0;
  }
  void theEndOfARun() {
    QFETCH(QString, inicio);
    QFETCH(QString, fim);
    QFETCH(int, resposta);
    QFETCH(QStringList, janelas);
    QFETCH(QStringList, mensagens);
    QFETCH(int, arquivos);
    Prepara(0, Fixture("engine/simples.txt"), inicio);
    auto* final = Controle<QComboBox>(*janela_, "cmbLinhaFinal");
    // The end line is chosen among the list's items, as a user picks it.
    final->setCurrentIndex(final->findText(fim));
    mensagens_->Responde({resposta});
    QVERIFY(Converte());
    QCOMPARE(dialogos_->dialogos, janelas);
    QCOMPARE(mensagens_->mensagens.size(), mensagens.size());
    for (int i = 0; i < mensagens.size(); ++i) {
      // Only the beginning of each message is compared; the whole text is printed on failure.
      QVERIFY2(mensagens_->mensagens[i].texto.startsWith(mensagens[i]), qPrintable(mensagens_->mensagens[i].texto));
    }
    QCOMPARE(ArquivosEm(pasta_->programa() + QStringLiteral("/cnv")).size(), arquivos);  // no temporary file left
  }

  // What stops "&Converter" before the run.
  void theChecksBeforeARun_data() {
    QTest::addColumn<QString>("parametrizacao");
    QTest::addColumn<QString>("inicio");
    QTest::addColumn<QString>("fim");
    QTest::addColumn<bool>("xml");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<QString>("janela");
    // An empty name selects the list's empty entry, so no parametrization is chosen.
    QTest::newRow("no parametrization") << "" << "1" << "4" << false << "Nenhuma parametriza" << "";
    QTest::newRow("XML without its template") << "Teste" << "1" << "4" << true << "Arquivo: " << "";
    QTest::newRow("a start line that is not a number")
        << "Teste" << "abc" << "4" << false << QString::fromUtf8("Linha inicial: “abc” não é um número de linha válido.") << "";
    QTest::newRow("a negative start line")
        << "Teste" << "-1" << "4" << false << QString::fromUtf8("É necessário informar a partir de qual linha") << "";
    QTest::newRow("an end line that is no item")
        << "Teste" << "1" << "99" << false << QString::fromUtf8("É necessário informar até qual linha") << "";
    // "Vazia" is the catalogue table saved as a parametrization; its problems open the error
    // window instead of a message.
    QTest::newRow("problems of the parametrization") << "Vazia" << "1" << "4" << false << "" << "TFrmErros";
  }
  void theChecksBeforeARun() {
    QFETCH(QString, parametrizacao);
    QFETCH(QString, inicio);
    QFETCH(QString, fim);
    QFETCH(bool, xml);
    QFETCH(QString, mensagem);
    QFETCH(QString, janela);
    // Saved for every row, though only the last row selects it.
    SalvaComNome(TabelaDoCatalogo(), PastaExecutavel(), "Simples", "Vazia");
    Prepara(0, Fixture("engine/simples.txt"), inicio, parametrizacao);
    // Typed rather than selected, so values outside the list such as "99" or "abc" reach the
    // check.
    Controle<QComboBox>(*janela_, "cmbLinhaFinal")->setEditText(fim);
    Controle<QRadioButton>(*janela_, xml ? "rbtXmlOutros" : "rbtLayoutPadrao")->setChecked(true);
    // Clicked directly, not through Converte, since no run may start and no ConversaoConcluida is
    // expected.
    Controle<QPushButton>(*janela_, "CmdProcessar")->click();
    QVERIFY(!janela_->Convertendo());
    QCOMPARE(dialogos_->dialogos, janela.isEmpty() ? QStringList{} : QStringList{janela});
    if (!mensagem.isEmpty()) {
      QCOMPARE(mensagens_->mensagens.size(), 1);
      QVERIFY2(mensagens_->mensagens[0].texto.startsWith(mensagem), qPrintable(mensagens_->mensagens[0].texto));
      // Every refusal here is shown as an error.
      QCOMPARE(mensagens_->mensagens[0].tipo, kMsgErro);
    }
    // A refused run writes nothing.
    QVERIFY(ArquivosEm(pasta_->programa() + QStringLiteral("/cnv")).isEmpty());
  }

  // A header/detail end line is typed: a number outside the lines a run
  // can count is refused where it is read.
  void aHeaderDetailEndLineOutsideTheRangeIsRefused() {
    Prepara(1, Fixture("engine/header_detalhe.txt"));
    // A header/detail end line is free text, so a negative number can be typed.
    Controle<QComboBox>(*janela_, "cmbLinhaFinal")->setEditText(QStringLiteral("-3"));
    Controle<QPushButton>(*janela_, "CmdProcessar")->click();
    QVERIFY(!janela_->Convertendo());
    QCOMPARE(mensagens_->mensagens.size(), 1);
    // The message gives the accepted range, 0 to the largest int.
    QCOMPARE(mensagens_->mensagens[0].texto,
             QString::fromUtf8("Linha final: A linha -3 está fora da faixa aceita (0 a 2147483647)."));
  }

  // XML output: the summary follows a failed check too, with the counters of
  // the run before (zeros after a fresh start).
  void theXmlSummaryFollowsAFailedCheck() {
    QFile::copy(Fixture("engine/template_xml_outros.txt"), pasta_->programa() + QStringLiteral("/template_xml_outros.txt"));
    // A start line of -1 fails the check before the run.
    Prepara(0, Fixture("engine/simples.txt"), QStringLiteral("-1"));
    Controle<QRadioButton>(*janela_, "rbtXmlOutros")->setChecked(true);
    Controle<QPushButton>(*janela_, "CmdProcessar")->click();
    // The refusal first, then the XML summary of the run before, all zeros here.
    QCOMPARE(mensagens_->mensagens.size(), 2);
    QVERIFY(mensagens_->mensagens[1].texto.startsWith(
        QString::fromUtf8("Conversão Finalizada.\r\rTotal de registros...........: 0.")));
  }

  // A long run stops soon after "Interromper" and ends like a complete one
  // over the records converted so far; nothing can be changed meanwhile.
  void interruptingALongRun() {
    // The first record of simples.txt, a valid one, repeated 300000 times makes a run long enough
    // to be stopped halfway.
    const QByteArray linha = Le(Fixture("engine/simples.txt")).split('\n').first() + '\n';
    QByteArray grande;
    for (int i = 0; i < 300000; ++i) grande += linha;
    // Written under the root, outside the program folder the run writes into.
    Prepara(0, EscreveArquivo(pasta_->raiz() + QStringLiteral("/grande.txt"), grande));
    janela_->show();
    mensagens_->Responde({kRespostaSim});
    QSignalSpy concluida(janela_.get(), &TFrmConversor::ConversaoConcluida);
    Controle<QPushButton>(*janela_, "CmdProcessar")->click();
    // The run is still going when the click returns.
    QVERIFY(janela_->Convertendo());
    QCOMPARE(Controle<QGroupBox>(*janela_, "GrpStatus")->title(), QString::fromUtf8(" Validando as gerações: "));
    // Every control that could change the run is disabled while it lasts.
    for (const char* nome : {"CmbTipoArquivo", "BtnArquivo", "CmbLinha", "cmbLinhaFinal", "rbtLayoutPadrao",
                             "rbtXmlOutros", "CmbArquivos", "CmdSalvar", "GrdTemp", "CmdProcessar", "CmdSair"}) {
      QVERIFY2(!Controle(*janela_, nome)->isEnabled(), nome);
    }
    QVERIFY(Controle(*janela_, "btnInterromperProcessamento")->isEnabled());
    // Waits for the first progress so some records are already written before the interruption.
    QVERIFY(QTest::qWaitFor([&] { return Controle<QProgressBar>(*janela_, "Gauge1")->value() > 0; }, 20000));
    Controle<QPushButton>(*janela_, "btnInterromperProcessamento")->click();
    // The run ends on its own after the interruption, signalled like any other end.
    QVERIFY(concluida.wait(20000));
    const QStringList cnv = ArquivosEm(pasta_->programa() + QStringLiteral("/cnv"));
    QCOMPARE(cnv.size(), 1);
    const auto escritas = Le(pasta_->programa() + QStringLiteral("/cnv/") + cnv[0]).count('\n');
    // Strictly between zero and all lines, so the run stopped partway.
    QVERIFY2(escritas > 0 && escritas < 300000, qPrintable(QString::number(escritas)));
    // The interrupted run ends with the same success summary as a complete one.
    QVERIFY(mensagens_->mensagens.last().texto.startsWith(kSucesso));
    // The controls are usable again once the run has ended.
    QVERIFY(Controle(*janela_, "CmbTipoArquivo")->isEnabled());
  }

  void closingDuringARunAsksAndClosesWhenItHasEnded_data() {
    QTest::addColumn<int>("resposta");
    QTest::newRow("Sim: interrupted, then closed") << kRespostaSim;
    QTest::newRow("N\u00E3o: the run goes on") << kRespostaNao;
  }
  void closingDuringARunAsksAndClosesWhenItHasEnded() {
    QFETCH(int, resposta);
    const QByteArray linha = Le(Fixture("engine/simples.txt")).split('\n').first() + '\n';
    QByteArray grande;
    for (int i = 0; i < 300000; ++i) grande += linha;
    Prepara(0, EscreveArquivo(pasta_->raiz() + QStringLiteral("/grande.txt"), grande));
    janela_->show();
    QSignalSpy concluida(janela_.get(), &TFrmConversor::ConversaoConcluida);
    Controle<QPushButton>(*janela_, "CmdProcessar")->click();
    QVERIFY(janela_->Convertendo());
    // The first answer is for the question about interrupting; a spare Não covers any question
    // that comes later.
    mensagens_->Responde({resposta, kRespostaNao});
    // Closing is refused while the run lasts; the question is asked instead.
    QVERIFY(!janela_->close());
    QCOMPARE(mensagens_->mensagens.value(0).texto, QString::fromUtf8("Deseja interromper a conversão?"));
    // A longer wait, since with Não the whole file is converted.
    QVERIFY(concluida.wait(60000));
    // With Sim the window closes once the run has ended; with Não it stays open.
    QCOMPARE(janela_->isVisible(), resposta != kRespostaSim);
    if (resposta == kRespostaSim) {
      QCOMPARE(mensagens_->mensagens.size(), 1);  // no question, no summary after the user chose to leave
      QVERIFY(ArquivosEm(pasta_->programa() + QStringLiteral("/cnv")).isEmpty());
    }
  }

  // Every failing value is counted; one message lists each reason once.
  void formatNoticesAreGatheredIntoOneMessage() {
    auto mapeamento = teste::MapeamentoFixo();
    // A format is added for this field; the mapping is saved as "Aviso".
    mapeamento.push_back({"mvtmp_data_emissao", {{Coluna::Formato, "DMA|S|||N"}}});
    SalvaComNome(teste::TabelaCom(mapeamento), PastaExecutavel(), "Simples", "Aviso");
    Prepara(0, Fixture("engine/simples.txt"), QString(), QStringLiteral("Aviso"));
    auto* final = Controle<QComboBox>(*janela_, "cmbLinhaFinal");
    final->setCurrentIndex(final->findText(QStringLiteral("2")));
    mensagens_->Responde({kRespostaSim});
    QVERIFY(Converte());
    QVERIFY(!mensagens_->mensagens.isEmpty());
    const QString resumo = mensagens_->mensagens[0].texto;
    QVERIFY2(resumo.startsWith(QString::fromUtf8("Erro ao aplicar formato em 2 valores durante a conversão:")),
             qPrintable(resumo));
    // One line starting with "\r- " means the shared reason is listed once.
    QCOMPARE(resumo.count(QStringLiteral("\r- ")), 1);
    // A notice, not an error: the run goes on.
    QCOMPARE(mensagens_->mensagens[0].tipo, kMsgAviso);
  }

 private:
  // The kind, the file (and its separator), the parametrization and the start line, as a user picks them.
  void Prepara(int tipo, const QString& arquivo, const QString& inicio = {}, const QString& nome = QStringLiteral("Teste")) {
    // Kind 3 asks for the separator when the file is chosen, so its dialog is scripted before the
    // click.
    EscolheTipo(*janela_, tipo);
    dialogos_->Escolhe({arquivo});
    if (tipo == 3) {
      dialogos_->Roteiriza({[](QDialog& dialogo) {
        // The separator is typed with blanks around it.
        dialogo.findChild<QLineEdit*>(QStringLiteral("TxtNome"))->setText(QStringLiteral(" ; "));
        dialogo.findChild<QPushButton*>(QStringLiteral("BtnOk"))->click();
      }});
    }
    Controle<QPushButton>(*janela_, "BtnArquivo")->click();
    QVERIFY(EsperaCarga(*janela_));
    // The script is cleared so no later dialog is driven by it.
    dialogos_->Roteiriza({});
    auto* nomes = Controle<QComboBox>(*janela_, "CmbArquivos");
    nomes->setCurrentIndex(nomes->findText(nome));
    // setCurrentIndex alone does not emit activated, which Qt sends only for user choices; it is
    // emitted by hand so the window loads the named table.
    emit nomes->activated(nomes->currentIndex());
    if (!inicio.isEmpty()) Controle<QComboBox>(*janela_, "CmbLinha")->setEditText(inicio);
    // Cleared so the tests count only what follows the preparation.
    dialogos_->dialogos.clear();
    mensagens_->mensagens.clear();
  }

  // Presses "&Converter" and waits for the run and its end.
  bool Converte() {
    QSignalSpy concluida(janela_.get(), &TFrmConversor::ConversaoConcluida);
    Controle<QPushButton>(*janela_, "CmdProcessar")->click();
    // If the signal comes before wait starts, wait times out and returns false, but the spy
    // already holds it, so that end still counts.
    return concluida.wait(30000) || !concluida.isEmpty();
  }

  // Recreated by init for each test; the window is reset first in cleanup.
  std::unique_ptr<PastaPrograma> pasta_;
  std::unique_ptr<ApresentadorGravador> mensagens_;
  std::unique_ptr<ExecutorRoteirizado> dialogos_;
  std::unique_ptr<TFrmConversor> janela_;
};

}  // namespace trelmo::gui

QTEST_MAIN(trelmo::gui::TestFrmConversorConversao)
#include "tst_FrmConversorConversao.moc"
