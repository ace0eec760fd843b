/*
 * Drives the purchase editor through its event handlers, alone with a recording host or opened as
 * a dialog by the purchases dashboard, and checks what reaches the plan file, the control
 * database, the purchase folders and the log. The fixture builds a work with a plan, a database
 * and folders in a temporary directory and fixes the clock. Questions and dialogs are answered by
 * a scripted host, so expectations are queued before the action that raises them. Tests of stored
 * data clear the shared plan session or open a new database connection, so that they read the disk
 * and not memory.
 */
#include "common/CommandB.h"
#include "common/controls/FileLV.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/Relogio.h"
#include "common/WindowRegistry.h"
#include "costcontrol/data/BaseControlo.h"
#include "firm/DefinicoesPrograma.h"
#include "firm/RegistoCompras.h"
#include "planning/JanelasPlaneamento.h"
#include "planning/siteplans/data/NucleoEdicaoCompras.h"
#include "planning/siteplans/frmControleCompras.h"
#include "planning/siteplans/frmControleComprasEditar.h"
#include "planning/siteplans/frmControleComprasEditar2.h"
#include "platform/codepage/Windows1252.h"
#include "platform/db/Recordset.h"
#include "platform/office/PlanSession.h"
#include "platform/office/ProjectPlan.h"
#include "platform/shell/Shell.h"
#include "suppliers/data/PedidoCotacao.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyCodes.h"
#include "support/Fixture.h"
#include "support/TestSupport.h"
#include "support/TipoDesktop.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace planocompras;

namespace {

// The fixed "now" of these tests: it opens the expected log lines as "(16/12/2026 10:05)" and
// gives the date on which an award is marked as done.
const QDateTime kAgora(QDate(2026, 12, 16), QTime(10, 5));

// One task with one purchase, "Betão", awarded on the 20th, not consulted nor awarded.
const char *const PlanoObra = R"(<?xml version="1.0" encoding="UTF-8"?>
<Project xmlns="http://schemas.microsoft.com/project"><MinutesPerDay>480</MinutesPerDay>
<FinishDate>2026-12-31T16:00:00</FinishDate><Tasks>
<Task><UID>0</UID><ID>0</ID><Name>Obra</Name><OutlineLevel>0</OutlineLevel><Summary>1</Summary></Task>
<Task><UID>1</UID><ID>1</ID><Name>Estrutura</Name><OutlineLevel>1</OutlineLevel><Start>2026-12-14T08:00:00</Start>
<Finish>2026-12-31T16:00:00</Finish><Duration>PT112H0M0S</Duration><Summary>0</Summary></Task>
<Task><UID>2</UID><ID>2</ID><Name>Acabamentos</Name><OutlineLevel>1</OutlineLevel><Start>2026-12-14T08:00:00</Start>
<Finish>2026-12-31T16:00:00</Finish><Duration>PT112H0M0S</Duration><Summary>0</Summary></Task></Tasks>
<Resources><Resource><UID>1</UID><ID>1</ID><Name>Betão</Name></Resource></Resources>
<Assignments><Assignment><UID>1</UID><TaskUID>1</TaskUID><ResourceUID>1</ResourceUID><Units>1</Units></Assignment></Assignments>
</Project>)";

// Makes the missing parent folders and replaces a file already there; empty content leaves a file
// of zero bytes. A failed ASSERT ends only this helper: the test is marked as failed but its
// caller goes on.
void escreveFicheiro(const QString &caminho, const QByteArray &conteudo)
{
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(conteudo);
}

// The log is Windows-1252 text with CRLF line ends. The break after the last entry leaves an empty
// piece when split, which is removed so that the size is the number of entries. A log that cannot
// be opened reads as no entries.
QStringList linhasRegisto()
{
    QFile f(RegistoCompras::Ficheiro(PastaControlo));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList l = codepage::fromWindows1252(f.readAll()).split(QStringLiteral("\r\n"));
    l.removeAll(QString());
    return l;
}

// The plan window's side of the panel, as a test sees it.
class HostGravado final : public AnfitriaoCompras
{
public:
    // Only the hand-overs the plan accepted, oldest first; a refused one leaves no trace here.
    std::vector<EdicaoCompra> gravadas;
    // Grid rows the panel asked to hide, as it does after deleting a purchase.
    std::vector<int> ocultas;
    int recargas = 0;
    bool recusa = false; // the plan refuses the hand-over (another user changed the purchase)
    // Returns nothing, so a refusal is visible to the panel only through Gravado(), asked
    // afterwards.
    void Grava(int, const EdicaoCompra &c) override
    {
        if (!recusa)
            gravadas.push_back(c);
    }
    bool Gravado() const override { return !recusa; }
    void Recarrega() override { ++recargas; }
    // Unlike Grava(), which only records, this changes the real plan through the shared session,
    // so tests that delete or move a purchase can check the plan itself.
    bool AlteraPlano(const std::function<bool(office::ProjectPlan &)> &a) override
    {
        return office::PlanSession::instance().apply(a);
    }
    // Without an active plan there are no tasks to offer, so a test that needs them activates the
    // plan first.
    std::vector<TarefaCompra> Tarefas() override
    {
        const office::ProjectPlan *p = office::PlanSession::instance().active();
        return p ? TarefasDeTopo(*p) : std::vector<TarefaCompra>{};
    }
    void OcultaLinha(int linha) override { ocultas.push_back(linha); }
    bool Dialogo() const override { return false; }
};

class PurchaseEditorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Linguagens2::CarregaTextos();
        registerPlanningWindows();
        m_controlo = PastaControlo;
        m_obras = PastaObras;
        m_obraActual = ObraActual;
        Relogio::DefineAgora(kAgora);
        // The log warning is given once and work folders are remembered, both beyond a single
        // test. Forgetting them keeps a test from missing its warning or being handed a folder of
        // an earlier test.
        EsqueceAvisoRegisto();
        EsquecePastasObra();
        PastaControlo = pasta.path(QStringLiteral("controlo")) + QLatin1Char('/');
        PastaObras = pasta.path(QStringLiteral("obras")) + QLatin1Char('/');
        ObraActual = QStringLiteral("OB123");
        // The work lies two levels down, inside a group folder, which lets a test rename the group
        // and move the work with it.
        obra = PastaObras + QStringLiteral("G1/OB123");
        fornecimentos = obra + QStringLiteral("/2.fornecimentos");
        QDir().mkpath(PastaControlo);
        QDir().mkpath(fornecimentos);
        // An empty file named after the work marks its folder; the search for a work's folder goes
        // by it.
        escreveFicheiro(obra + QStringLiteral("/OB123.custos"), {});
        BaseControlo::CriaBaseControlo(BaseControlo::CaminhoFicheiro(PastaControlo), [](db::Database &base) {
            base.execute(fixtureDoor(), QStringLiteral("INSERT INTO Obras (obra, Estado, controleplaneamento, datainicio, prazo, prazoprorrogacao) "
                                        "VALUES ('OB123', 1, 1, ?, 60, 0)"),
                         {QDate(2026, 11, 16)});
        });
        escreveFicheiro(obra + QStringLiteral("/plano.xml"), PlanoObra);
        // The XML holds only tasks, the resource and its assignment. The purchase's own fields are
        // added through ProjectPlan and saved, so that whoever opens the file later finds them as
        // the program writes them.
        office::ProjectPlan plano;
        ASSERT_EQ(plano.open(obra + QStringLiteral("/plano.xml")), office::PlanOpen::Opened);
        plano.setResourceText(1, office::ResourceField::KindMark, QStringLiteral("c"));
        plano.setResourceNumber(1, office::ResourceField::Pam, 0);
        plano.setResourceDate(1, office::ResourceField::ConsultationDeadline, QDate(2026, 12, 18));
        plano.setResourceDate(1, office::ResourceField::AwardDeadline, QDate(2026, 12, 20));
        ASSERT_TRUE(plano.save());
    }
    void TearDown() override
    {
        // The session is shared by the whole process and would otherwise keep this test's plan
        // active after its folder is gone.
        office::PlanSession::instance().clear();
        Relogio::DefineAgora(std::nullopt);
        PastaControlo = m_controlo;
        PastaObras = m_obras;
        ObraActual = m_obraActual;
    }
    // Makes the work's plan the active one of the session and returns it. Panel actions that go
    // through AlteraPlano() need that active plan, so some tests call this just for its effect. To
    // see what was really saved, clear the session first and call it again.
    office::ProjectPlan &plano()
    {
        EXPECT_EQ(office::PlanSession::instance().activate(obra + QStringLiteral("/plano.xml")), office::PlanOpen::Opened);
        return *office::PlanSession::instance().active();
    }
    // Builds the panel for purchase 1, "Betão", of task 1. The fields are set before
    // CarregaDados(), which loads the panel from them. The host is held by pointer and not owned,
    // so it has to outlive the panel; the tests declare it first.
    std::unique_ptr<frmControleComprasEditar> painel(HostGravado &host, const QString &pastaCompra)
    {
        auto e = std::make_unique<frmControleComprasEditar>();
        e->DefineAnfitriao(&host);
        e->estapasta = pastaCompra;
        e->esterecurso = 1;
        e->esterecursonome = QStringLiteral("Betão");
        e->TarefaCorrespondente = 1;
        e->NomeTarefaCorrespondente = QStringLiteral("Estrutura");
        // The grid row of the purchase; it is the number the host is later asked to hide.
        e->esterecursolinha = 2;
        e->prazoconsulta = 2;
        e->prazoadjudicacao = 2;
        e->CarregaDados();
        return e;
    }
    // The expected log entry for a purchase still named "Betão", without its line end. An entry
    // made after a rename carries the new name and has to be written out by the test.
    QString linha(const QString &alteracao) const
    {
        return QStringLiteral("(16/12/2026 10:05) OB123/Betão/") + alteracao + QStringLiteral(" (") + shell::currentUserName()
               + QLatin1Char(')');
    }
    // Counts over a new connection, so the figure is what the database holds and not what the grid
    // shows. It covers the whole work, not one purchase.
    int consultasGuardadas()
    {
        db::Database base = BaseControlo::Abre(PastaControlo);
        return int(base.scalar(QStringLiteral("SELECT COUNT(*) FROM RegistoConsultas WHERE obra = 'OB123'")).toLong());
    }

    TempDir pasta;
    QString obra, fornecimentos;
    QString m_controlo, m_obras, m_obraActual;
};

TEST_F(PurchaseEditorTest, LeadTimesAreWholeWeeksAndGiveTheLatestDates)
{
    // Whole numbers from 1 to 30 pass, with spaces around them allowed; 0, 31, a fraction, letters
    // and empty text give no value.
    const std::pair<const char *, std::optional<qint64>> casos[] = {
        {"3", 3}, {" 30 ", 30}, {"1", 1}, {"0", std::nullopt}, {"31", std::nullopt}, {"2.5", std::nullopt}, {"x", std::nullopt}, {"", std::nullopt}};
    for (const auto &[texto, esperado] : casos)
        EXPECT_EQ(LeSemanas(QString::fromLatin1(texto)), esperado) << texto;
    const QDate execucao(2024, 3, 15);
    // Consultation and award leads add up: 2 + 3 weeks are 35 days, and 35 days before 15 March
    // 2024 is 9 February. The award limit takes only its own 3 weeks, 21 days, and gives 23
    // February.
    EXPECT_EQ(TextoDataEntreParenteses(InicioConsulta(execucao, 2, 3)), QStringLiteral("(09/fev/2024)"));
    EXPECT_EQ(TextoDataEntreParenteses(LimiteAdjudicacao(execucao, 3)), QStringLiteral("(23/fev/2024)"));
    EXPECT_EQ(TextoDataEntreParenteses(QDate(2026, 12, 1)), QStringLiteral("(01/dez/2026)"));
    // An invalid date gives empty text, without the parentheses.
    EXPECT_EQ(TextoDataEntreParenteses(QDate()), QString());
}

TEST_F(PurchaseEditorTest, TheFolderFollowsTheAwardAndTheNameOnlyInsideTheSitesPurchases)
{
    QDir().mkpath(fornecimentos + QStringLiteral("/12-Betão"));
    Renomeio r = RenomeiaPastaAdjudicada(fornecimentos + QStringLiteral("/12-Betão"), true, QStringLiteral("Betão"),
                                         QStringLiteral("Betão"));
    ASSERT_EQ(r.resultado, ResultadoPasta::Feito);
    EXPECT_EQ(QFileInfo(r.caminho).fileName(), QStringLiteral("A-12-Betão"));
    // Each call starts from the path the one before returned, since the folder no longer exists
    // under its earlier name.
    r = RenomeiaPastaAdjudicada(r.caminho, false, QStringLiteral("Betão"), QStringLiteral("Betão"));
    EXPECT_EQ(QFileInfo(r.caminho).fileName(), QStringLiteral("12-Betão"));
    // A renamed purchase, then awarded: the folder carries both, from the name it now has.
    r = RenomeiaPastaAdjudicada(r.caminho, false, QStringLiteral("Betão"), QStringLiteral("Betão pronto"));
    EXPECT_EQ(QFileInfo(r.caminho).fileName(), QStringLiteral("12-Betão pronto"));
    r = RenomeiaPastaAdjudicada(r.caminho, true, QStringLiteral("Betão pronto"), QStringLiteral("Betão pronto"));
    EXPECT_EQ(r.resultado, ResultadoPasta::Feito);
    EXPECT_EQ(QFileInfo(r.caminho).fileName(), QStringLiteral("A-12-Betão pronto"));

    // Names: a lower-case prefix is no prefix; a folder that does not end with the old name keeps it.
    EXPECT_EQ(NovoNomePasta(QStringLiteral("a-7-Areia"), true, QStringLiteral("Areia"), QStringLiteral("Areia")).nome,
              QStringLiteral("A-a-7-Areia"));
    // "Areia" occurs in the folder name but not at its end. Replacing it anywhere would give
    // "7-Britas finas"; the name is kept and the mismatch reported.
    const NomePasta cortado = NovoNomePasta(QStringLiteral("7-Areias finas"), false, QStringLiteral("Areia"), QStringLiteral("Brita"));
    EXPECT_TRUE(cortado.nomeNaoCorresponde);
    EXPECT_EQ(cortado.nome, QStringLiteral("7-Areias finas"));

    // Names that cannot be one folder, a taken name and a folder elsewhere: nothing on disk.
    QDir().mkpath(fornecimentos + QStringLiteral("/9-Aço"));
    QDir().mkpath(fornecimentos + QStringLiteral("/9-Brita"));
    // Taken before the refused renames and compared after them, which shows that none of them
    // added, removed or renamed a folder.
    const QStringList antes = QDir(fornecimentos).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const char *nome : {"a/b", "..", "Aço."})
        EXPECT_EQ(RenomeiaPastaAdjudicada(fornecimentos + QStringLiteral("/9-Aço"), false, QStringLiteral("Aço"),
                                          QString::fromUtf8(nome)).resultado,
                  ResultadoPasta::NomeInvalido)
            << nome;
    // "9-brita" differs from the existing "9-Brita" only in case and still counts as taken, also
    // where the file system would accept both.
    EXPECT_EQ(RenomeiaPastaAdjudicada(fornecimentos + QStringLiteral("/9-Aço"), false, QStringLiteral("Aço"),
                                      QStringLiteral("brita")).resultado,
              ResultadoPasta::JaExiste);
    // This folder belongs to the work but does not lie in its purchases folder, and that is enough
    // to refuse the rename.
    QDir().mkpath(obra + QStringLiteral("/outra/1-Aço"));
    EXPECT_EQ(RenomeiaPastaAdjudicada(obra + QStringLiteral("/outra/1-Aço"), true, QStringLiteral("Aço"), QStringLiteral("Aço"))
                  .resultado,
              ResultadoPasta::ForaDaPasta);
    EXPECT_EQ(QDir(fornecimentos).entryList(QDir::Dirs | QDir::NoDotAndDotDot), antes);
}

// The folder is renamed for a new name or award only when the plan stores the purchase: a
// hand-over the plan refuses leaves the folder under the name the plan still holds.
TEST_F(PurchaseEditorTest, ThePurchasesFolderKeepsItsNameWhenThePlanRefusesTheChange)
{
    const QString pastaCompra = fornecimentos + QStringLiteral("/12-Betão");
    QDir().mkpath(pastaCompra);
    HostGravado host;
    std::unique_ptr<frmControleComprasEditar> e = painel(host, pastaCompra);
    host.recusa = true;
    e->Text1->setText(QStringLiteral("Betão pronto"));
    // The handler is called directly because setting the text moves no focus, and it is leaving
    // the field that hands the change over.
    e->Text1_LostFocus();
    EXPECT_TRUE(QFileInfo::exists(pastaCompra));
    EXPECT_FALSE(QFileInfo::exists(fornecimentos + QStringLiteral("/12-Betão pronto")));
    EXPECT_EQ(e->estapasta, pastaCompra);

    // Stored the next time: the folder follows, from the name the folder still has.
    host.recusa = false;
    // The refused "Betão pronto" must not count as the old name: the folder still ends in "Betão",
    // and only with that as the old name can its end become "Betão C30".
    e->Text1->setText(QStringLiteral("Betão C30"));
    e->Text1_LostFocus();
    // One entry for two attempts, as the host records nothing while it refuses.
    ASSERT_EQ(host.gravadas.size(), 1u);
    EXPECT_EQ(QFileInfo(e->estapasta).fileName(), QStringLiteral("12-Betão C30"));
    EXPECT_TRUE(QFileInfo::exists(e->estapasta));
    EXPECT_TRUE(scriptedHost().asked().isEmpty());

    // A folder outside the site's purchases keeps its name, and the stored change says so.
    const QString fora = obra + QStringLiteral("/outra/1-Betão");
    QDir().mkpath(fora);
    std::unique_ptr<frmControleComprasEditar> outro = painel(host, fora);
    // The plan accepts this change and only the folder stays behind, so the message names the
    // folder's full path.
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, Linguagens2::Traduz(6608).arg(QDir::toNativeSeparators(fora)));
    outro->Text1->setText(QStringLiteral("Betão B30"));
    outro->Text1_LostFocus();
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_TRUE(QFileInfo::exists(fora));
    scriptedHost().reset();
}

TEST_F(PurchaseEditorTest, FoldersAreFoundByTheirTailAndTheWorkFolderIsKeptUntilItMoves)
{
    QDir().mkpath(fornecimentos + QStringLiteral("/A-12 - Betão"));
    QDir().mkpath(fornecimentos + QStringLiteral("/13-Areia"));
    // The tail is what remains after the letter and the number, whether the dash before the name
    // has spaces around it or not.
    EXPECT_EQ(CaudaPasta(QStringLiteral("A-12 - Betão")), QStringLiteral("Betão"));
    // The name is matched without regard to case. The last argument is a folder already known for
    // the purchase, here none.
    std::optional<PastaMapa> m = ProcuraPastaDaCompra(obra, QStringLiteral("betão"), {});
    ASSERT_TRUE(m);
    EXPECT_EQ(QFileInfo(m->pasta).fileName(), QStringLiteral("A-12 - Betão"));
    EXPECT_FALSE(m->ambigua);
    QDir().mkpath(fornecimentos + QStringLiteral("/B-14-Betão"));
    // Two folders now share the tail "Betão". One is still returned, but marked as ambiguous, so
    // the caller can tell it from a certain match.
    m = ProcuraPastaDaCompra(obra, QStringLiteral("Betão"), {});
    EXPECT_TRUE(m->ambigua);
    EXPECT_EQ(QFileInfo(m->pasta).fileName(), QStringLiteral("B-14-Betão"));
    // With a known folder given, that one is returned and the ambiguity no longer decides.
    m = ProcuraPastaDaCompra(obra, QStringLiteral("Betão"), fornecimentos + QStringLiteral("/A-12 - Betão"));
    EXPECT_EQ(QFileInfo(m->pasta).fileName(), QStringLiteral("A-12 - Betão"));

    EXPECT_EQ(PastaObraGuardada(PastaObras, QStringLiteral("OB123")), obra);
    // The remembered path stops existing here. The next call has to notice that and search again,
    // and it finds the work under G2.
    ASSERT_TRUE(QDir().rename(PastaObras + QStringLiteral("G1"), PastaObras + QStringLiteral("G2")));
    EXPECT_EQ(PastaObraGuardada(PastaObras, QStringLiteral("OB123")), PastaObras + QStringLiteral("G2/OB123"));
    // A work a level down is found as one two levels down; a marker in the works folder itself is
    // no work's.
    escreveFicheiro(PastaObras + QStringLiteral("OB8/OB8.custos"), {});
    EXPECT_EQ(PastaObraGuardada(PastaObras, QStringLiteral("OB8")), PastaObras + QStringLiteral("OB8"));
    escreveFicheiro(PastaObras + QStringLiteral("OB9.custos"), {});
    EXPECT_EQ(PastaObraGuardada(PastaObras, QStringLiteral("OB9")), QString());
}

TEST_F(PurchaseEditorTest, DeletingAsksForFilesAtAnyDepthAndMovesTheFolderToTheTrash)
{
    // The trash of a home of the test's own.
    const QByteArray dados = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", pasta.path(QStringLiteral("dados")).toLocal8Bit());
    // Puts the variable back on every way out, also when an ASSERT ends the test early.
    const auto repoe = qScopeGuard([&] { qputenv("XDG_DATA_HOME", dados); });
    const QString compra = fornecimentos + QStringLiteral("/12-Betão");
    // A file of zero bytes does not count as content, so this folder needs no extra question. The
    // one-byte file written further down, four folders deep, does.
    escreveFicheiro(compra + QStringLiteral("/vazio.txt"), {});
    EXPECT_FALSE(TemFicheiros(compra));
    escreveFicheiro(compra + QStringLiteral("/a/b/c/d/x.txt"), "1");
    EXPECT_TRUE(TemFicheiros(compra));
    // The work's own folder is refused: what may be deleted has to lie inside its purchases
    // folder.
    EXPECT_EQ(EliminaPasta(obra), ResultadoPasta::ForaDaPasta);

    HostGravado host;
    auto e = painel(host, compra);
    // Activates the plan, since the deletion goes through the session.
    plano();
    // Three questions in this order: the purchase, its folder, and the folder again because it
    // holds files.
    scriptedHost().expectMessage(ui::MsgAnswer::Yes, QStringLiteral("Eliminar 'Betão'"));
    scriptedHost().expectMessage(ui::MsgAnswer::Yes, QStringLiteral("Eliminar a pasta"));
    scriptedHost().expectMessage(ui::MsgAnswer::Yes, QStringLiteral("possui ficheiros"));
    e->Eliminar_Click();
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_FALSE(QFileInfo::exists(compra));
    EXPECT_EQ(host.ocultas, std::vector<int>{2});
    EXPECT_FALSE(plano().hasResource(1));
}

TEST_F(PurchaseEditorTest, TheDashboardsDialogCollectsTheStatesAndTheDashboardWritesThem)
{
    // Only queued here. The body runs when the double-click further down opens the dialog, after
    // the plan has been prepared and the dashboard loaded.
    scriptedHost().expectModal([&](QWidget &w) {
        auto &e = dynamic_cast<frmControleComprasEditar &>(w);
        EXPECT_TRUE(e.ModoDialogo);
        EXPECT_FALSE(e.tarefa->isEnabled());
        EXPECT_FALSE(e.Eliminar->isEnabled());
        e.Combo2->setEditText(QStringLiteral("3"));
        e.Combo2_Click();
        // The option is chosen twice on purpose: each choice is logged, even one that changes
        // nothing.
        e.Option_MouseUp(e.Option4);
        e.Option_MouseUp(e.Option4);
        e.Text2->setText(QStringLiteral("entrega às 8h"));
        e.Text2_LostFocus();
        // A typed lead time out of range is refused, the old one kept.
        scriptedHost().expectMessage(ui::MsgAnswer::Ok, QStringLiteral("31"));
        e.Combo1->setEditText(QStringLiteral("31"));
        e.Combo1_Click();
        // Back to 2 weeks, the consultation lead that the plan is given below before the dashboard
        // reads it.
        EXPECT_EQ(e.Combo1->currentText(), QStringLiteral("2"));
        return 0;
    });
    // A week of lead is stored as 3360 minutes, 7 days of the plan's 480, so this is 2 weeks.
    plano().setResourceMinutes(1, office::ResourceField::ConsultationLead, 2 * 3360);
    ASSERT_TRUE(plano().save());
    frmControleCompras painel;
    painel.CODIGOOBRA = QStringLiteral("OB123");
    painel.link = QStringLiteral("G1/OB123/plano.xml");
    painel.Form_Load();
    ASSERT_EQ(painel.MSFG->TextMatrix(1, 1), QStringLiteral("Betão"));
    // The double-click acts on the selected row, so row 1, the first under the heading, is
    // selected first.
    painel.MSFG->select(1, 1, 1, 1);
    painel.MSFG_DblClick();
    EXPECT_TRUE(scriptedHost().drained());

    // Drops the plan in memory, so that the checks read the file the dashboard saved.
    office::PlanSession::instance().clear();
    office::ProjectPlan &p = plano();
    EXPECT_TRUE(p.resourceFlag(1, office::ResourceField::Awarded));
    // Only the award option was chosen; an award marks the purchase as consulted too.
    EXPECT_TRUE(p.resourceFlag(1, office::ResourceField::Consulted));
    // The 3 weeks typed in Combo2: 3 × 3360 = 10080.
    EXPECT_EQ(p.resourceMinutes(1, office::ResourceField::AwardLead), 10080);
    EXPECT_EQ(p.resourceDate(1, office::ResourceField::AwardDoneOn), QDate(2026, 12, 16));
    EXPECT_EQ(p.resourceText(1, office::ResourceField::Observation), QStringLiteral("entrega às 8h"));
    // Each choice one line, also the same option twice; the observation's line names no note.
    EXPECT_EQ(linhasRegisto(), (QStringList{linha(QStringLiteral("adjudicado")), linha(QStringLiteral("adjudicado")),
                                            linha(QStringLiteral("observações"))}));
}

TEST_F(PurchaseEditorTest, TwoDashboardsOfOneWorkNeverUndoEachOthersPurchase)
{
    plano().setResourceMinutes(1, office::ResourceField::ConsultationLead, 2 * 3360);
    ASSERT_TRUE(plano().save());
    // Both dashboards read the plan before either writes.
    frmControleCompras um, dois;
    for (frmControleCompras *p : {&um, &dois}) {
        p->CODIGOOBRA = QStringLiteral("OB123");
        p->link = QStringLiteral("G1/OB123/plano.xml");
        p->Form_Load();
        p->MSFG->select(1, 1, 1, 1);
    }
    // Opens the selected purchase in one dashboard and lets muda act on the dialog. When recusa is
    // given, a message containing that text is expected as well. Both have to be queued before the
    // double-click, which runs the whole dialog.
    const auto edita = [](frmControleCompras &painel, std::function<void(frmControleComprasEditar &)> muda, const char *recusa = nullptr) {
        scriptedHost().expectModal([muda](QWidget &w) {
            muda(dynamic_cast<frmControleComprasEditar &>(w));
            return 0;
        });
        if (recusa)
            scriptedHost().expectMessage(ui::MsgAnswer::Ok, QString::fromUtf8(recusa));
        painel.MSFG_DblClick();
    };
    // Gives an edit that types a lead time in weeks into Combo1, for use with edita().
    const auto prazo = [](const char *semanas) {
        return [=](frmControleComprasEditar &e) {
            e.Combo1->setEditText(QString::fromLatin1(semanas));
            e.Combo1_Click();
        };
    };
    // The second marks the award; the first, opened before, edits the observation only.
    edita(dois, [](frmControleComprasEditar &e) { e.Option_MouseUp(e.Option4); });
    // This dashboard still holds the purchase as not awarded. If it wrote back everything it had
    // read, the award would be lost; only the field it changed may go in.
    edita(um, [](frmControleComprasEditar &e) {
        e.Text2->setText(QStringLiteral("entrega às 8h"));
        e.Text2_LostFocus();
    });
    EXPECT_TRUE(scriptedHost().drained());
    office::PlanSession::instance().clear();
    EXPECT_TRUE(plano().resourceFlag(1, office::ResourceField::Awarded));
    EXPECT_EQ(plano().resourceText(1, office::ResourceField::Observation), QStringLiteral("entrega às 8h"));

    // One lead time changed in both: the second is refused with what the plan holds, and shows it.
    for (frmControleCompras *p : {&um, &dois}) {
        // Both read the plan again, so the next conflict is about the lead time alone and not
        // about the changes above.
        p->Actualizar();
        p->MSFG->select(1, 1, 1, 1);
    }
    edita(dois, prazo("3"));
    // The message is recognised by the value in quotes, the 3 weeks the other dashboard stored
    // just before.
    edita(um, prazo("4"), "\"3\"");
    EXPECT_TRUE(scriptedHost().drained());
    office::PlanSession::instance().clear();
    EXPECT_EQ(plano().resourceMinutes(1, office::ResourceField::ConsultationLead), 3 * 3360);
    // The refused dashboard shows the stored 3 and not its own 4, so a further edit starts from
    // what the plan holds.
    EXPECT_EQ(um.MSFG->TextMatrix(1, 5), QStringLiteral("3"));

    // A rename in both: the second is refused, and its choice, never stored, is logged nowhere.
    const QStringList registadas = linhasRegisto();
    const auto nome = [](const char *texto) {
        return [=](frmControleComprasEditar &e) {
            e.Text1->setText(QString::fromUtf8(texto));
            e.Text1_LostFocus();
        };
    };
    for (frmControleCompras *p : {&um, &dois})
        p->MSFG->select(1, 1, 1, 1);
    edita(dois, nome("Betão pronto"));
    edita(um, nome("Betão C25"), "\"Betão pronto\"");
    EXPECT_TRUE(scriptedHost().drained());
    // Just one new entry, for the rename that was stored. It is filed under the new name, which is
    // why linha() cannot build it.
    EXPECT_EQ(linhasRegisto(), registadas + QStringList{QStringLiteral("(16/12/2026 10:05) OB123/Betão pronto/mudança de nome (")
                                                        + shell::currentUserName() + QLatin1Char(')')});
}

TEST_F(PurchaseEditorTest, AConsultationAnotherWorkstationChangedOrDeletedIsNotWrittenOver)
{
    BaseControlo::ActualizaConjunto(PastaControlo, EsquemaControloCustos::Conjunto::PlanoSemanal);
    qint64 id = 0;
    {
        db::Database base = BaseControlo::Abre(PastaControlo);
        Consulta c;
        c.fornecedor = QStringLiteral("Alfa");
        // The returned key is the record's ID; the two helpers below use it to change and read
        // this same record.
        id = GravaConsulta(base, QStringLiteral("OB123"), 1, c, QStringLiteral("outro")).key.toLong();
    }
    // Plays the other workstation: it changes the record over a connection of its own, while the
    // editor keeps the values it loaded.
    const auto outro = [&](const QString &sql) {
        db::Database base = BaseControlo::Abre(PastaControlo);
        base.execute(fixtureDoor(), sql, {id});
    };
    // The column name goes into the SQL text because a placeholder can stand for a value only; the
    // ID is bound.
    const auto guardado = [&](const char *campo) {
        db::Database base = BaseControlo::Abre(PastaControlo);
        return base.scalar(QStringLiteral("SELECT %1 FROM RegistoConsultas WHERE ID = ?").arg(QString::fromLatin1(campo)), {id}).toText();
    };
    HostGravado host;
    auto e = painel(host, QString());
    // Edits a cell of row 1 as a user would: F2 opens the text box over the cell, and leaving the
    // box stores the text.
    const auto escreve = [&](int coluna, const QString &texto) {
        e->MSFG->select(1, coluna, 1, coluna);
        int f2 = ui::vbKeyF2;
        e->MSFG_KeyDown(f2, 0);
        e->TXT->setText(texto);
        e->TXT_LostFocus();
    };
    // Another workstation notes the consultation: this editor's request date goes in beside it.
    outro(QStringLiteral("UPDATE RegistoConsultas SET observacoes = 'ligar' WHERE ID = ?"));
    // Another field of the record changed meanwhile, not this one, so there is no conflict and
    // both values have to be stored.
    escreve(frmControleComprasEditar::ColPedido, QStringLiteral("16/12/2026"));
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_EQ(guardado("observacoes"), QStringLiteral("ligar"));
    EXPECT_EQ(guardado("datapedido"), QStringLiteral("16/12/2026"));
    // It changes the supplier too: this editor's is refused, naming it, and the grid shows it.
    outro(QStringLiteral("UPDATE RegistoConsultas SET fornecedor = 'Beta' WHERE ID = ?"));
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, QStringLiteral("\"Beta\""));
    escreve(frmControleComprasEditar::ColFornecedor, QStringLiteral("Gama"));
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_EQ(guardado("fornecedor"), QStringLiteral("Beta"));
    EXPECT_EQ(e->MSFG->TextMatrix(1, frmControleComprasEditar::ColFornecedor), QStringLiteral("Beta"));
    // Deleted there, the consultation is said to be gone and is not stored again.
    outro(QStringLiteral("DELETE FROM RegistoConsultas WHERE ID = ?"));
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, Linguagens2::Traduz(7401));
    escreve(frmControleComprasEditar::ColObs, QStringLiteral("urgente"));
    EXPECT_TRUE(scriptedHost().drained());
    // Zero records: the refused note has not brought the deleted consultation back as a new one.
    EXPECT_EQ(consultasGuardadas(), 0);
}

TEST_F(PurchaseEditorTest, APurchaseAnotherUserMovedIsNotMovedAgainFromWhereItWas)
{
    // A third task, and the purchase under Estrutura as the editor reads it.
    plano().insertTaskAfter(plano().taskByUid(2), QStringLiteral("Exteriores"), 1);
    ASSERT_TRUE(plano().save());
    HostGravado host;
    auto e = painel(host, QString());
    // Fills Combo3 with the tasks the purchase can be moved to, as read now, before the other
    // user's move.
    e->tarefa_Click();
    ASSERT_EQ(e->Combo3->count(), 3);
    // Another user moves it to Acabamentos meanwhile: this one's move to Exteriores is refused,
    // naming where it is, and the purchase stays under Acabamentos alone.
    office::PlanSession::instance().apply([](office::ProjectPlan &p) { return MudaCompraDeTarefa(p, 1, 1, 2); });
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, QStringLiteral("\"Acabamentos\""));
    e->Combo3_Click(e->Combo3->findText(QStringLiteral("Exteriores")));
    EXPECT_TRUE(scriptedHost().drained());
    office::PlanSession::instance().clear();
    office::ProjectPlan &p = plano();
    EXPECT_TRUE(p.hasAssignment(p.taskByUid(2), 1));
    // Counts the tasks that carry the purchase. Exactly one rules out both a copy under Exteriores
    // and a purchase left without a task.
    int sob = 0;
    for (const office::PlanTask &t : p.tasks())
        sob += p.hasAssignment(t, 1) ? 1 : 0;
    EXPECT_EQ(sob, 1);
    // The refused move still asks for a reload, so that the window shows the purchase where it now
    // is.
    EXPECT_EQ(host.recargas, 1);
}

TEST_F(PurchaseEditorTest, ConsultationRowsAreStoredByTheirIdAndTheSelectorsSuppliersAreNewRecords)
{
    {
        db::Database base = BaseControlo::Abre(PastaControlo);
        BaseControlo::ActualizaConjunto(PastaControlo, EsquemaControloCustos::Conjunto::PlanoSemanal);
    }
    {
        db::Database base = BaseControlo::Abre(PastaControlo);
        for (const char *f : {"Alfa", "Beta"}) {
            Consulta c;
            c.fornecedor = QString::fromLatin1(f);
            GravaConsulta(base, QStringLiteral("OB123"), 1, c, QStringLiteral("outro"));
        }
        // A consultation of another work with the same purchase number; it must not appear among
        // this purchase's rows.
        GravaConsulta(base, QStringLiteral("OUTRA"), 1, Consulta{}, QStringLiteral("outro"));
    }
    HostGravado host;
    auto e = painel(host, QString());
    // One heading row, the two stored consultations and the block of empty rows for new ones.
    ASSERT_EQ(e->MSFG->Rows(), 1 + 2 + frmControleComprasEditar::LinhasVazias);
    EXPECT_EQ(e->MSFG->TextMatrix(2, frmControleComprasEditar::ColFornecedor), QStringLiteral("Beta"));

    // Types into a column over rows de to ate: the first character opens the text box through the
    // key handlers, then the whole text is set and the box is left. With esc, Escape comes before
    // leaving, so the text must be discarded. The text cannot be empty, since its first character
    // is the key pressed.
    const auto escreve = [&](int de, int ate, int coluna, const QString &texto, bool esc = false) {
        e->MSFG->select(de, coluna, ate, coluna);
        int tecla = texto.at(0).unicode();
        e->MSFG_KeyDown(tecla, 0);
        int caracter = texto.at(0).unicode();
        e->MSFG_KeyPress(caracter);
        e->TXT->setText(texto);
        if (esc) {
            int escape = 27;
            e->TXT_KeyDown(escape, 0);
        }
        e->TXT_LostFocus();
    };
    // Typed in row 8: a third record, shown under the others with its ID.
    escreve(8, 8, frmControleComprasEditar::ColFornecedor, QStringLiteral("Gama"));
    // Typed in row 8, but records are shown without gaps: with two stored, the new one appears in
    // row 3.
    ASSERT_EQ(e->Consultas().size(), 3u);
    EXPECT_EQ(e->MSFG->TextMatrix(3, frmControleComprasEditar::ColId), QString::number(e->Consultas()[2].id));
    EXPECT_EQ(e->MSFG->TextMatrix(3, frmControleComprasEditar::ColUtilizador), shell::currentUserName());
    EXPECT_EQ(linhasRegisto(), QStringList{linha(QStringLiteral("Consulta Efetuada a Gama"))});
    // Esc writes nothing; an observation alone logs nothing.
    escreve(1, 1, frmControleComprasEditar::ColFornecedor, QStringLiteral("Zeta"), true);
    escreve(1, 1, frmControleComprasEditar::ColObs, QStringLiteral("ligar"));
    // Read over a new connection. Dereferencing the temporary pointer gives an object with a
    // name's rights, and it lives to the end of the statement.
    EXPECT_EQ(LeConsultas(*std::make_unique<db::Database>(BaseControlo::Abre(PastaControlo)), QStringLiteral("OB123"), 1)[0].fornecedor,
              QStringLiteral("Alfa"));
    EXPECT_EQ(linhasRegisto().size(), 1);
    // One value over rows 4 to 7: four new records.
    escreve(4, 7, frmControleComprasEditar::ColPedido, QStringLiteral("16/12/2026"));
    // The 3 records so far and one for each of the empty rows 4 to 7.
    EXPECT_EQ(consultasGuardadas(), 7);
    // The same selected upwards, from an empty row 10 to the stored row 7: row 7 and three new
    // records, every one of them holding the value.
    escreve(10, 7, frmControleComprasEditar::ColPedido, QStringLiteral("17/12/2026"));
    {
        db::Database base = BaseControlo::Abre(PastaControlo);
        const std::vector<Consulta> guardadas = LeConsultas(base, QStringLiteral("OB123"), 1);
        // 7 records and the 3 new ones from rows 8 to 10; row 7 was already stored and is only
        // updated.
        ASSERT_EQ(guardadas.size(), 10u);
        // Index i is grid row i + 1: rows 1 to 3 have no request date, rows 4 to 6 keep the 16th,
        // and rows 7 to 10 hold the 17th.
        for (std::size_t i = 0; i < guardadas.size(); ++i)
            EXPECT_EQ(guardadas[i].pedido, i < 3 ? QString() : i < 6 ? QStringLiteral("16/12/2026") : QStringLiteral("17/12/2026")) << i;
    }
    for (int r = 7; r <= 10; ++r)
        EXPECT_EQ(e->MSFG->TextMatrix(r, frmControleComprasEditar::ColPedido), QStringLiteral("17/12/2026")) << r;

    // Moving the purchase to another task keeps it, its UID and its consultations.
    plano();
    e->tarefa_Click();
    ASSERT_EQ(e->Combo3->count(), 2);
    // Index 1 is the second of the two tasks, Acabamentos, whose UID is 2.
    e->Combo3_Click(1);
    office::PlanSession::instance().clear();
    EXPECT_TRUE(plano().hasResource(1));
    EXPECT_TRUE(plano().hasAssignment(plano().taskByUid(2), 1));
    EXPECT_FALSE(plano().hasAssignment(plano().taskByUid(1), 1));
    EXPECT_EQ(host.recargas, 1);
    // The consultations belong to the purchase and not to its task, so the move leaves all 10.
    EXPECT_EQ(consultasGuardadas(), 10);

    // The selector's suppliers (a stand-in selector, as the supplier register's would answer):
    // three new records and one line; three more; a selector that sent nothing changes nothing.
    const QString seletor = QStringLiteral("frmControleListaFornecEspec");
    if (!WindowRegistry::isRegistered(seletor))
        WindowRegistry::registerWindow(seletor, QString(), WindowRegistry::Policy::New,
                                       [seletor] { return new ChildWindow(seletor); }, WindowRegistry::Presentation::Modal);
    const QString compra = fornecimentos + QStringLiteral("/12-Betão");
    QDir().mkpath(compra);
    // The panel was opened without a folder. It gets one and is loaded again before the selector
    // is used, which is handed that folder.
    e->estapasta = compra;
    e->CarregaDados();
    ASSERT_TRUE(e->Fornecedor->isEnabled());
    const auto responde = [&](int n) {
        scriptedHost().expectModal([&, n](QWidget &w) {
            EXPECT_EQ(w.property("pastadofornecimento").toString(), compra);
            EXPECT_TRUE(w.property("ConsultaDeObra").toBool());
            for (int i = 0; i < n; ++i)
                PedidoCotacao::Resultado().linhas.push_back(
                    {QStringLiteral("F%1").arg(i), QStringLiteral("f%1@x.pt").arg(i), QStringLiteral("16/12/2026")});
            return 0;
        });
        e->Fornecedor_Click();
    };
    const int antes = int(e->Consultas().size());
    responde(3);
    ASSERT_EQ(int(e->Consultas().size()), antes + 3);
    // Row 0 is the heading, so the first new record stands in row antes + 1, with name and address
    // together in the supplier column.
    EXPECT_EQ(e->MSFG->TextMatrix(antes + 1, frmControleComprasEditar::ColFornecedor), QStringLiteral("F0 (f0@x.pt)"));
    EXPECT_EQ(e->MSFG->TextMatrix(antes + 1, frmControleComprasEditar::ColPedido), QStringLiteral("16/12/2026"));
    EXPECT_EQ(linhasRegisto().last(), linha(QStringLiteral("Consultas Efetuadas a 3 fornecedores.")));
    responde(3);
    EXPECT_EQ(int(e->Consultas().size()), antes + 6);
    const int linhas = int(linhasRegisto().size());
    responde(0);
    EXPECT_EQ(int(e->Consultas().size()), antes + 6);
    EXPECT_EQ(int(linhasRegisto().size()), linhas);
}

TEST_F(PurchaseEditorTest, AnAwardRenamesTheFolderOnceAndAnUnwritableLogWarnsOnce)
{
    const QString compra = fornecimentos + QStringLiteral("/12-Betão");
    QDir().mkpath(compra);
    // A log that cannot be opened for writing, whoever runs the test.
    QDir().mkpath(RegistoCompras::Ficheiro(PastaControlo));
    HostGravado host;
    auto e = painel(host, compra);
    // One message for two choices: the second finds the log just as unwritable and stays silent. A
    // second message would not have been expected.
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, QStringLiteral("log.txt"));
    e->Option_MouseUp(e->Option4);
    e->Option_MouseUp(e->Option3);
    EXPECT_TRUE(scriptedHost().drained());
    ASSERT_EQ(host.gravadas.size(), 2u);
    EXPECT_TRUE(host.gravadas[0].adjudicado);
    EXPECT_TRUE(host.gravadas[0].consultado);
    EXPECT_FALSE(host.gravadas[1].adjudicado);
    // The award put "A-" before the folder name and its withdrawal took it off again, so the
    // folder is back under the name it started with.
    EXPECT_TRUE(QFileInfo(compra).isDir());
    // Renamed, then awarded: one folder name with both.
    e->Text1->setText(QStringLiteral("Betão pronto"));
    e->Text1_LostFocus();
    e->Option_MouseUp(e->Option4);
    EXPECT_EQ(QFileInfo(e->estapasta).fileName(), QStringLiteral("A-12-Betão pronto"));
    EXPECT_TRUE(QFileInfo(e->estapasta).isDir());
    // The name is also kept in this global, which has to follow the rename.
    EXPECT_EQ(CompraNomeRecurso, QStringLiteral("Betão pronto"));
    // A name no folder can have is refused: the folder and the purchase keep theirs.
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, QStringLiteral("a/b"));
    e->Text1->setText(QStringLiteral("a/b"));
    e->Text1_LostFocus();
    // The field goes back to the last accepted name, and the last purchase handed over still
    // carries it.
    EXPECT_EQ(e->Text1->text(), QStringLiteral("Betão pronto"));
    EXPECT_EQ(host.gravadas.back().nome, QStringLiteral("Betão pronto"));
    EXPECT_EQ(QFileInfo(e->estapasta).fileName(), QStringLiteral("A-12-Betão pronto"));
}

// The file list never climbs above the purchase folder; a file goes after two answers, a program
// is never run.
TEST_F(PurchaseEditorTest, TheFileListStaysInThePurchaseFolderAndDeletesAFileAfterTwoAnswers)
{
    const QString compra = fornecimentos + QStringLiteral("/12-Betão");
    escreveFicheiro(compra + QStringLiteral("/propostas/a.txt"), "a");
    escreveFicheiro(compra + QStringLiteral("/nota.txt"), "n");
    escreveFicheiro(compra + QStringLiteral("/correr.sh"), "#!/bin/sh\n");
    // The owner's execute permission is set, so that the file counts as a program by its mode as
    // well as by its content.
    QFile(compra + QStringLiteral("/correr.sh")).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    HostGravado host;
    auto e = painel(host, compra);
    EXPECT_EQ(e->Label7->text(), QStringLiteral("Pasta: 12-Betão"));
    // Selects the entry whose first column is exactly this text. It answers false when there is
    // none, so the ASSERT around it stops the test before a handler acts on another entry.
    const auto escolhe = [&](const QString &nome) {
        QTreeWidget *lista = e->FileLV1->ListItems();
        for (int i = 0; i < lista->topLevelItemCount(); ++i)
            if (lista->topLevelItem(i)->text(0) == nome) {
                lista->setCurrentItem(lista->topLevelItem(i));
                lista->topLevelItem(i)->setSelected(true);
                return true;
            }
        return false;
    };
    ASSERT_TRUE(escolhe(QStringLiteral("..")));
    // In the purchase folder itself ".." leads nowhere; further down, from "propostas", it goes up
    // one level.
    e->FileLV1_DblClick();
    EXPECT_EQ(QFileInfo(e->FileLV1->Path()).fileName(), QStringLiteral("12-Betão"));
    ASSERT_TRUE(escolhe(QStringLiteral("propostas")));
    e->FileLV1_DblClick();
    EXPECT_EQ(QFileInfo(e->FileLV1->Path()).fileName(), QStringLiteral("propostas"));
    ASSERT_TRUE(escolhe(QStringLiteral("..")));
    e->FileLV1_DblClick();
    EXPECT_EQ(QFileInfo(e->FileLV1->Path()).fileName(), QStringLiteral("12-Betão"));

    ASSERT_TRUE(escolhe(QStringLiteral("correr.sh")));
    // The double-click brings a message naming the file, where another file would be opened.
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, QStringLiteral("correr.sh"));
    e->FileLV1_DblClick();

    const QByteArray dados = qgetenv("XDG_DATA_HOME");
    // As in the deletion test, the trash is placed inside the temporary folder, so that nothing
    // reaches the user's own.
    qputenv("XDG_DATA_HOME", pasta.path(QStringLiteral("dados")).toLocal8Bit());
    const auto repoe = qScopeGuard([&] { qputenv("XDG_DATA_HOME", dados); });
    ASSERT_TRUE(escolhe(QStringLiteral("nota.txt")));
    int tecla = 46, shift = 0;
    // A "No" to the first question ends the matter: the second is not asked and the file stays.
    scriptedHost().expectMessage(ui::MsgAnswer::No, QStringLiteral("Deseja eliminar 'nota.txt'"));
    e->FileLV1_KeyDown(tecla, shift);
    EXPECT_TRUE(QFileInfo::exists(compra + QStringLiteral("/nota.txt")));
    // Selected again, so that the second attempt does not depend on what the refused one left
    // selected.
    ASSERT_TRUE(escolhe(QStringLiteral("nota.txt")));
    scriptedHost().expectMessage(ui::MsgAnswer::Yes, QStringLiteral("Deseja eliminar 'nota.txt'"));
    scriptedHost().expectMessage(ui::MsgAnswer::Yes, QStringLiteral("vai ser eliminado"));
    e->FileLV1_KeyDown(tecla, shift);
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_FALSE(QFileInfo::exists(compra + QStringLiteral("/nota.txt")));
}

} // namespace

TEST_F(PurchaseEditorTest, ThePurchasesComparisonMapOpensAsTheDesktopOpensTheProgramsDocuments)
{
    DefinicoesPrograma::GravaTexto(QStringLiteral("NomePastaObras"), PastaObras);
    const QString pastaCompra = fornecimentos + QStringLiteral("/001-Betão");
    QDir().mkpath(pastaCompra);
    HostGravado host;
    auto e = painel(host, pastaCompra);
    QStringList abertos;
    // Takes the place of the desktop: the path is noted and true reports it as opened, so no
    // program starts.
    shell::setDocumentOpener([&abertos](const QString &caminho) {
        abertos << caminho;
        return true;
    });
    // Declared after abertos and so destroyed before it: the opener that refers to the list is
    // gone before the list is.
    const auto repoe = qScopeGuard([] { shell::setDocumentOpener({}); });
    // No map in the folder: said, nothing opened.
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, QStringLiteral("Mapa Comparativo.mcp"));
    e->MapaComparativo_Click();
    EXPECT_TRUE(abertos.isEmpty());
    // A marker an earlier version wrote empty: the desktop is handed one it knows as the program's.
    escreveFicheiro(pastaCompra + QStringLiteral("/Mapa Comparativo.mcp"), {});
    e->MapaComparativo_Click();
    ASSERT_EQ(abertos.size(), 1);
    EXPECT_TRUE(abertos.first().endsWith(QStringLiteral("001-Betão/Mapa Comparativo.mcp")));
    // The macro has to be a string literal, as it is joined with the file name at compile time.
    const TipoDesktop desktop(QStringLiteral(BREVANTIX_AMBIENTE "/brevantix.xml"));
    // Checked first, because a type asked of a database that failed to load would say nothing
    // about the marker.
    ASSERT_EQ(desktop.falha().toStdString(), "");
    EXPECT_EQ(desktop.tipo(abertos.first()).toStdString(), "application/x-brevantix-mapas-mcp");
}

// A purchase folder the program makes holds a marker the desktop knows as the program's by its
// own database, as a file manager asks it: a double-click on it opens the map.
TEST_F(PurchaseEditorTest, TheMarkerOfANewPurchaseFolderIsTheProgramsToTheDesktop)
{
    frmControleComprasEditar2 d;
    d.novapasta = obra;
    d.esterecursonome = QStringLiteral("Cofragens");
    // The highest number in use so far; the new folder takes the next one, hence "1-Cofragens".
    d.maiornumero = 0;
    // With this set, Form_Load() makes the folder at once, without an entry or a click, so the
    // fields above have to be filled in before it.
    d.criapastadeimediato = true;
    d.Form_Load();
    const QString marcador = fornecimentos + QStringLiteral("/1-Cofragens/Mapa Comparativo.mcp");
    // The marker has to be there from the start, as a regular file, before any map has been
    // opened.
    ASSERT_TRUE(QFileInfo(marcador).isFile());
    const TipoDesktop desktop(QStringLiteral(BREVANTIX_AMBIENTE "/brevantix.xml"));
    ASSERT_EQ(desktop.falha().toStdString(), "");
    EXPECT_EQ(desktop.tipo(marcador).toStdString(), "application/x-brevantix-mapas-mcp");
}
