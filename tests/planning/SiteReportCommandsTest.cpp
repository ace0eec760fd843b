/*
 * These tests drive the site report commands by emitting the buttons' Click signals and checking
 * what was opened, sent, shown or refused. Outside effects are replaced: a recording document
 * opener, sender callbacks that note their arguments, and a scripted dialog host that is told
 * beforehand which messages to expect. Those hooks are shared by the whole process, so the fixture
 * resets them around each test, and a scripted message that never appears fails the test. Senders
 * are defined before a dialog is built, since the buttons' enabled state is checked right after
 * construction.
 */
#include "common/CommandB.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "common/WindowRegistry.h"
#include "planning/print/RelatorioObra.h"
#include "common/registos/RelatoriosGestao.h"
#include "planning/siteplans/CorreioDireccaoObra.h"
#include "planning/siteplans/DialogosRelatorioObra.h"
#include "planning/siteplans/RelatoriosObra.h"
#include "support/RecordingSurface.h"
#include "planning/siteplans/frmControleCompras.h"
#include "planning/siteplans/reports/ComandosObra.h"
#include "platform/shell/Shell.h"
#include "platform/ui/DialogHost.h"
#include "support/TestSupport.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QRadioButton>
#include <QTextBrowser>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace relatoriosobra;

namespace {

// Creates an empty file along with its parent folders; the document search is tested on names, so
// contents do not matter. A failed ASSERT_TRUE returns from this helper, not from the test that
// called it.
void ficheiro(const QString &caminho)
{
    QDir().mkpath(QFileInfo(caminho).path());
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

// Saves the works folder global and restores it afterwards, so a test may point it at its own
// temporary folder.
class SiteReportCommandsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Linguagens2::CarregaTextos();
        m_obras = PastaObras;
        scriptedHost().reset();
    }
    void TearDown() override
    {
        PastaObras = m_obras;
        // The opener and senders that tests install capture local variables by reference. Those
        // locals are gone once the test body ends, so the callbacks are cleared here.
        shell::setDocumentOpener({});
        DefineEnvioRelatorioObras({});
        DefineEnvioRelatorioSemanal({});
        // Fails the test if a scripted message was never shown, and prints the ones still waiting.
        EXPECT_TRUE(scriptedHost().drained()) << scriptedHost().pending().join(QLatin1Char('|')).toStdString();
    }

    TempDir pasta;
    QString m_obras;
};

TEST_F(SiteReportCommandsTest, FiveWeekPlanAndFollowUpLevel)
{
    // 16 December 2026 is a Wednesday. The period starts on the following Monday, 21 December, and
    // ends on the Saturday of the fifth week, 33 days later, on 23 January 2027.
    const auto [de, ate] = PeriodoCincoSemanas(QDate(2026, 12, 16));
    EXPECT_EQ(de, QDate(2026, 12, 21));
    EXPECT_EQ(ate, QDate(2027, 1, 23));

    struct Caso
    {
        std::vector<TarefaNivel> tarefas;
        int nivel;
    };
    // The first case finds "Montagem do edifício" at level 3 and gives 2, one level above it. The
    // others give the fallback 1: different letter case, a blank row before the match, and no
    // tasks at all.
    const Caso casos[] = {
        {{{QStringLiteral("Obra"), 1}, {QStringLiteral("Estaleiro"), 2}, {QStringLiteral("Fundações"), 2},
          {QStringLiteral("Montagem do edifício"), 3}},
         2},
        {{{QStringLiteral("Obra"), 1}, {QStringLiteral("montagem do edifício"), 3}}, 1}, // the match keeps letter case
        {{{QStringLiteral("Obra"), 1}, {QString(), 0}, {QStringLiteral("Montagem do edifício"), 4}}, 1}, // a blank line stops
        {{}, 1},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(NivelPlanoAcompanhamento(c.tarefas), c.nivel);
}

TEST_F(SiteReportCommandsTest, QualityDocumentIsMatchedByItsNameOnly)
{
    // The works folder's own name holds the word: only the file's name may match.
    PastaObras = pasta.path(QStringLiteral("materiais obras")) + QLatin1Char('/');
    ficheiro(PastaObras + QStringLiteral("Obra A1/custos/A1.custos"));
    ficheiro(PastaObras + QStringLiteral("Obra A1/4.Qualidade/Registo.docx"));
    // The site folder and its quality folder exist, but Registo.docx does not contain the word, so
    // the state is "no file" rather than a missing folder.
    EXPECT_EQ(ProcuraDocumentoQualidade(PastaObras, QStringLiteral("A1"), QStringLiteral("materiais")).estado,
              DocumentoQualidade::Estado::SemFicheiro);
    // The capital M checks that the file name is matched without regard to letter case, since the
    // search word is lower case.
    ficheiro(PastaObras + QStringLiteral("Obra A1/4.Qualidade/Materiais aprovados.pdf"));

    QStringList abertos;
    // Records the file name instead of starting a program, and returns true to report that the
    // document was opened.
    shell::setDocumentOpener([&](const QString &p) {
        abertos << QFileInfo(p).fileName();
        return true;
    });
    frmControleCompras painel;
    painel.CODIGOOBRA = QStringLiteral("A1");
    emit painel.procedimento3->Click(0);
    EXPECT_EQ(abertos, QStringList{QStringLiteral("Materiais aprovados.pdf")});

    // No site folder: both messages in a row; a site folder without its quality folder: one.
    painel.CODIGOOBRA = QStringLiteral("Z9");
    // Messages are scripted in the order they must appear, before the click that raises them.
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, QStringLiteral("do tipo atividades"));
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, QStringLiteral("*atividades*"));
    emit painel.procedimento2->Click(0);
    // Making a file under custos creates the folder of site B2 but no 4.Qualidade folder inside
    // it, which leads to the single message.
    ficheiro(PastaObras + QStringLiteral("Obra B2/custos/B2.custos"));
    painel.CODIGOOBRA = QStringLiteral("B2");
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, Linguagens2::Traduz(6638));
    emit painel.procedimento4->Click(0);
}

TEST_F(SiteReportCommandsTest, CommandsOfWindowsNotHereAreDisabledWithTheTip)
{
    frmControleCompras painel;
    const QString tip = Linguagens2::Traduz(Linguagens2::TextoNaoDisponivel);
    // Whichever of the neighbours' windows this run registered.
    const std::pair<QWidget *, const char *> abridores[] = {{painel.Acoes, "frmControleComprasAcoes"},
                                                            {painel.procedimento, "frmProcedimento"},
                                                            {painel.Image2, "frmPlanoSemanal"}};
    for (const auto &[w, forma] : abridores) {
        // The expected state is read from the registry instead of being fixed, so the test holds
        // both with and without these windows registered.
        const bool registada = WindowRegistry::isRegistered(QString::fromLatin1(forma));
        EXPECT_EQ(w->isEnabled(), registada) << forma;
        if (!registada) {
            EXPECT_EQ(w->toolTip(), tip) << forma;
        }
    }
    // Plano6 stays disabled whatever is registered, and explains itself with its own text rather
    // than the shared tip.
    EXPECT_FALSE(painel.Plano6->isEnabled());
    EXPECT_EQ(painel.Plano6->toolTip(), Linguagens2::Traduz(6639));
    EXPECT_TRUE(painel.ImprimirCOmprasPT->isEnabled());
    EXPECT_TRUE(painel.ImprimirCompras->isEnabled());

    // The dialogs' sending waits for the management indicators.
    frmControleEmail email;
    EXPECT_FALSE(email.Ok->isEnabled());
    EXPECT_EQ(email.Ok->toolTip(), tip);
    frmControleRelatorioGeral geral;
    EXPECT_FALSE(geral.CommandB1->isEnabled());
}

TEST_F(SiteReportCommandsTest, EmailDialogSendsWhatTheOptionsSay)
{
    std::vector<std::pair<bool, bool>> enviados;
    // Each send is noted as a pair, so the final comparison covers the number of sends and their
    // order as well as the options.
    DefineEnvioRelatorioObras([&](bool geral, bool confirma) { enviados.emplace_back(geral, confirma); });
    {
        frmControleEmail email;
        emit email.Ok->Click(0);
    }
    {
        frmControleEmail email;
        // Check1 can be changed only while Option2 is chosen. Going back to Option1 disables it
        // but keeps it unticked, and that choice must survive the return to Option2.
        email.Option2->click();
        EXPECT_TRUE(email.Check1->isEnabled());
        email.Check1->setChecked(false);
        email.Option1->click();
        EXPECT_FALSE(email.Check1->isEnabled());
        EXPECT_FALSE(email.Check1->isChecked());
        email.Option2->click();
        emit email.Ok->Click(0);
    }
    {
        frmControleEmail email;
        emit email.Cancelar->Click(0);
    }
    // The untouched dialog sends {true, true}, the second sends {false, false} after Option2 and
    // the cleared box, and the cancelled one adds nothing.
    const std::vector<std::pair<bool, bool>> esperados = {{true, true}, {false, false}};
    EXPECT_EQ(enviados, esperados);
}

TEST_F(SiteReportCommandsTest, GeneralReportClosesOnlyOnceSent)
{
    // A text here stands for a refused send and an empty optional for success. The callback
    // captures it by reference, so the test can change the outcome between two clicks.
    std::optional<QString> resultado = QStringLiteral("o servidor recusou");
    int envios = 0;
    DefineEnvioRelatorioSemanal([&](const QString &html, const QString &) {
        ++envios;
        EXPECT_EQ(html, QStringLiteral("<p>Relatório</p>"));
        return resultado;
    });
    frmControleRelatorioGeral geral;
    geral.mensagem = QStringLiteral("<p>Relatório</p>");
    geral.show();
    EXPECT_EQ(geral.WebBrowser1->toPlainText(), QStringLiteral("Relatório"));
    // With openLinks off, a clicked link does not make the text browser leave the report for
    // another page.
    EXPECT_FALSE(geral.WebBrowser1->openLinks());
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, QStringLiteral("o servidor recusou"));
    emit geral.CommandB1->Click(0);
    // After a refusal the window stays open with its report, so the same dialog can send again.
    EXPECT_TRUE(geral.isVisible());
    // The second click now succeeds: one message is shown, the window closes, and the count
    // reaches two.
    resultado.reset();
    scriptedHost().expectMessage(ui::MsgAnswer::Ok);
    emit geral.CommandB1->Click(0);
    EXPECT_FALSE(geral.isVisible());
    EXPECT_EQ(envios, 2);
}

TEST_F(SiteReportCommandsTest, TheDialogsSendThroughTheManagementMailsOnceTheyAreThere)
{
    // Both management hooks start empty, so registering them must leave the dialogs without a
    // sender.
    RelatoriosGestao::Define({});
    RelatorioObrasEmail::DefineEnvio({});
    relatoriosobra::RegistaEmailsGestao();
    EXPECT_FALSE(EnvioRelatorioObrasDisponivel());
    EXPECT_FALSE(EnvioRelatorioSemanalDisponivel());

    QStringList enviados;
    // Returned by the mail callback, which sees later changes: the first click reports a mail that
    // did not go, the second one that did.
    bool vai = false;
    RelatoriosGestao::Define({[] { return QString(); }, [](const QString &) { return QString(); },
                              [&](const QString &html, const QString &) {
                                  enviados << html;
                                  return vai;
                              }});
    RelatorioObrasEmail::DefineEnvio([&](bool geral, bool confirma) { enviados << QStringLiteral("obras %1 %2").arg(geral).arg(confirma); });
    // Registration is repeated because the first call ran while the hooks were empty; availability
    // is expected only after this one.
    relatoriosobra::RegistaEmailsGestao();
    ASSERT_TRUE(EnvioRelatorioObrasDisponivel());
    frmControleRelatorioGeral geral;
    geral.mensagem = QStringLiteral("<p>R</p>");
    ASSERT_TRUE(geral.CommandB1->isEnabled());
    // A mail that did not go has told the user itself: no second message, the page stays.
    emit geral.CommandB1->Click(0);
    vai = true;
    scriptedHost().expectMessage(ui::MsgAnswer::Ok);
    emit geral.CommandB1->Click(0);
    frmControleEmail email;
    emit email.Ok->Click(0);
    // The report appears twice because the failed attempt also reached the callback. "obras 1 1"
    // comes from the e-mail dialog's untouched options, with true printed as 1.
    EXPECT_EQ(enviados, QStringList({QStringLiteral("<p>R</p>"), QStringLiteral("<p>R</p>"), QStringLiteral("obras 1 1")}));
    // TearDown does not reset these hooks, and the first two hold callbacks that refer to this
    // test's locals, so they are cleared here.
    RelatoriosGestao::Define({});
    RelatorioObrasEmail::DefineEnvio({});
    RelatorioObrasEmail::DefineFiguras({});
}

TEST_F(SiteReportCommandsTest, PreparationSeletorStartsFromTheStateAndKeepsItOnEsc)
{
    struct Caso
    {
        QString inicio;
        bool aceita;
        QString resultado;
    };
    // An empty or unknown state falls back to "Por Executar", while a known one is kept. The third
    // case leaves with Esc and must still report the state it started from.
    const Caso casos[] = {{QString(), true, QStringLiteral("Por Executar")},
                          {QStringLiteral("qualquer"), true, QStringLiteral("Por Executar")},
                          {QStringLiteral("Em Execução"), false, QStringLiteral("Em Execução")},
                          {QStringLiteral("Concluída"), true, QStringLiteral("Concluída")}};
    for (const Caso &c : casos) {
        frmControlePreparacaoEditar picker;
        picker.estaatividadeestado = c.inicio;
        picker.show();
        // A leftover value is planted so that Form_Load has to replace it with one worked out from
        // estaatividadeestado.
        picker.EstadoPreparacao = QStringLiteral("outro");
        picker.Form_Load();
        if (c.aceita) {
            emit picker.Ok->Click(0);
        } else {
            QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            // The key event goes straight to the dialog, so the check does not depend on which
            // window has the keyboard focus.
            QCoreApplication::sendEvent(&picker, &esc);
        }
        EXPECT_FALSE(picker.isVisible());
        // The result is read by property name, so EstadoPreparacao must stay available as a Qt
        // property and not just as a member. It is read after the dialog has been hidden.
        EXPECT_EQ(picker.property("EstadoPreparacao").toString(), c.resultado) << c.inicio.toStdString();
    }
}

TEST_F(SiteReportCommandsTest, AProductionRunWithoutSitesPrintsNothingAndSaysSo)
{
    RecordingSurface doc;
    ImprimirRelatorioObra::RelatorioObra relatorio(doc, nullptr, {}, {}, ImprimirRelatorioObra::Documento::Producao);
    MsgBoxCentrada::Mensagens avisos;
    // With no sites the call returns false and leaves its notice in avisos. No message is scripted
    // yet, because nothing should be shown until MostraMensagens runs.
    EXPECT_FALSE(TerminaRelatorioProducao(relatorio, avisos));
    // The run that started it says so.
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, Linguagens2::Traduz(6640));
    MsgBoxCentrada::MostraMensagens(avisos);
    EXPECT_TRUE(scriptedHost().drained());
    // An empty call list shows that nothing was drawn on the surface, not even a blank page or a
    // heading.
    EXPECT_TRUE(doc.calls().isEmpty());
}

} // namespace
