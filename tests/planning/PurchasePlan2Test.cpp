/*
 * Drives the purchase plan window and its editing panel by calling their handlers directly,
 * against a temporary works folder, a control database and a Project XML plan. A test builds the
 * window with janela(), shows a row with mostra(), calls the handler a user action would reach,
 * then compares what the grid and panel show with the plan read again from disk, the register
 * tables and the lines of log.txt. PastaControlo, PastaObras and ObraActual are globals, so SetUp
 * saves them and TearDown puts them back. Message and input boxes are answered through
 * scriptedHost(), where the expected text is scripted before the action that brings it up. The
 * second fixture adds the consultations of a purchase and the list file and workbook kept in its
 * folder.
 */
#include "FixturePlanoSemanal.h"

#include "common/controls/FileLV.h"
#include "common/grid/FuncoesPublicasGrelha.h"
#include "common/Globais.h"
#include "costcontrol/data/BaseControlo.h"
#include "planning/siteplans/data/FicheirosConsulta.h"
#include "planning/siteplans/data/ListaFicheirosCompra.h"
#include "planning/siteplans/data/RegistoComprasCriticas.h"
#include "planning/siteplans/frmControleComprasEditar.h"
#include "planning/siteplans/plan2/frmPlanoCompras2.h"
#include "planning/sitetasks/ComprasCriticasTarefas.h"
#include "platform/codepage/Windows1252.h"
#include "platform/fs/WholeFile.h"
#include "platform/office/PlanSession.h"
#include "platform/office/Workbook.h"
#include "platform/shell/Shell.h"
#include "platform/ui/Twips.h"
#include "storage/BasesDeDados.h"
#include "storage/PropriedadesOrcamento.h"
#include "support/Fixture.h"
#include "support/RecordingSurface.h"
#include "support/LivroManual.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTreeWidget>

#include <algorithm>
#include <array>

namespace plano_compras2 {

using office::ResourceField;
using planocompras::TipoLinha;
using ui::MsgAnswer;

// One chapter with two purchases: Betão, late and with a folder, and Cofragens, without one.
const char *const Plano = R"(<?xml version="1.0" encoding="UTF-8"?>
<Project xmlns="http://schemas.microsoft.com/project"><MinutesPerDay>480</MinutesPerDay><Tasks>
<Task><UID>0</UID><ID>0</ID><Name>Obra</Name><OutlineLevel>0</OutlineLevel></Task>
<Task><UID>1</UID><ID>1</ID><Name>Estrutura</Name><OutlineLevel>1</OutlineLevel></Task>
</Tasks><Resources>
<Resource><UID>1</UID><ID>1</ID><Name>Betão</Name></Resource>
<Resource><UID>2</UID><ID>2</ID><Name>Cofragens</Name></Resource>
</Resources><Assignments>
<Assignment><UID>1</UID><TaskUID>1</TaskUID><ResourceUID>1</ResourceUID><Units>1</Units></Assignment>
<Assignment><UID>2</UID><TaskUID>1</TaskUID><ResourceUID>2</ResourceUID><Units>1</Units></Assignment>
</Assignments></Project>
)";

// Resource UIDs as written in Plano; a new resource in that XML needs its own constant here.
constexpr qint64 Betao = 1, Cofragens = 2;
// Grid rows, with row 0 holding the titles: the chapter comes first and its purchases follow in
// plan order. Adding a task or an assignment to Plano shifts these numbers.
constexpr int LinhaTarefa = 1, LinhaBetao = 2, LinhaCofragens = 3;

// Lays out the same small site for each test: a folder for Betão, none for Cofragens, an empty
// control database, and the plan on disk with both purchases marked.
class PurchasePlan2Test : public FixturePlanoSemanal
{
protected:
    // The month defaults to December 2026, so dia(20) is 20/12/2026 and dia(30, 11) is 30/11/2026.
    static QDate dia(int d, int m = 12) { return QDate(2026, m, d); }

    // The base fixture goes first. The plan session and the two remembered states are then
    // cleared, so that nothing an earlier test opened or was told about affects this one.
    void SetUp() override
    {
        FixturePlanoSemanal::SetUp();
        // Pins the current day to Wednesday 16/12/2026. The critical date, the award day and the
        // weeks counted for the PPC are checked against it.
        hoje(dia(16));
        office::PlanSession::instance().clear();
        planocompras::EsquecePastasObra();
        planocompras::EsqueceAvisoRegisto();
        // Taken before the next lines overwrite the globals; TearDown unpacks the tuple in this
        // same order.
        m_antes = {PastaControlo, PastaObras, ObraActual};
        PastaObras = pasta.path(QStringLiteral("Obras"));
        ObraActual = QStringLiteral("OB1");
        settings::SaveSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("NomePastaObras"), PastaObras);
        settings::DeleteSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("NomePastaDadosControlo"));
        pastaObra = PastaObras + QStringLiteral("/2026/Casa OB1");
        fornecimentos = pastaObra + QStringLiteral("/2.fornecimentos");
        pastaBetao = fornecimentos + QStringLiteral("/12-Betão");
        QDir().mkpath(pastaBetao);
        // Opening for writing is enough to create the empty file, and the temporary QFile closes
        // it at the end of the statement.
        QFile(pastaObra + QStringLiteral("/OB1.custos")).open(QIODevice::WriteOnly);
        // The trailing slash is needed: linhasRegisto() appends log.txt straight onto this string.
        PastaControlo = pasta.path(QStringLiteral("controlo")) + QLatin1Char('/');
        QDir().mkpath(PastaControlo);
        BaseControlo::CriaBaseControlo(BaseControlo::CaminhoFicheiro(PastaControlo));
        caminho = PastaObras + QStringLiteral("/2026/plano.xml");
        {
            // The inner block closes the file, and so flushes it, before ProjectPlan opens the
            // same path below.
            QFile f(caminho);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(Plano);
        }
        office::ProjectPlan p;
        ASSERT_EQ(p.open(caminho), office::PlanOpen::Opened);
        // Gives both purchases the kind mark "c" and lead times of 3360 minutes, which is 7 days
        // of the plan's 480 minutes and shows as 1 in the panel's lists.
        for (qint64 r : {Betao, Cofragens}) {
            p.setResourceText(r, ResourceField::KindMark, QStringLiteral("c"));
            p.setResourceMinutes(r, ResourceField::ConsultationLead, 3360);
            p.setResourceMinutes(r, ResourceField::AwardLead, 3360);
        }
        // 10 March 2021, more than five years before the pinned day, which makes Betão late.
        // Cofragens gets no deadline, so its date labels stay empty.
        p.setResourceDate(Betao, ResourceField::AwardDeadline, dia(10, 3).addYears(-5));
        ASSERT_TRUE(p.save());
    }
    // Windows go first, while the session and the globals they were opened with still stand; the
    // base fixture is torn down last.
    void TearDown() override
    {
        // Picks up plan windows still loaded when the test body ends; those held by a local
        // unique_ptr are already gone by then.
        for (ChildWindow *j : WindowRegistry::loaded(QStringLiteral("frmPlanoCompras2")))
            delete j;
        office::PlanSession::instance().clear();
        settings::DeleteSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("NomePastaObras"));
        std::tie(PastaControlo, PastaObras, ObraActual) = m_antes;
        FixturePlanoSemanal::TearDown();
    }

    // Opens the window and loads the test's plan into it; the caller owns the result. If the
    // window does not open, the failure is recorded and an empty pointer comes back, without
    // loading anything.
    std::unique_ptr<frmPlanoCompras2> janela()
    {
        std::unique_ptr<frmPlanoCompras2> j(frmPlanoCompras2::Abre());
        EXPECT_TRUE(j);
        if (!j)
            return j;
        // The path has to be set before PreparaECarregaPlano, which takes no argument and loads
        // the plan from it.
        j->link = caminho;
        j->PreparaECarregaPlano();
        return j;
    }
    // Puts the selection on the row and fills the panel from it, as the tests need before they
    // touch a panel control.
    static void mostra(frmPlanoCompras2 &j, int linha)
    {
        j.MSFG2->select(linha, 1, linha, 1);
        j.EditarCompra();
    }
    // Opens the plan from disk in a new object instead of asking the session, so a change that was
    // held in memory but not saved fails the test.
    std::unique_ptr<office::ProjectPlan> relido() const
    {
        auto p = std::make_unique<office::ProjectPlan>();
        EXPECT_EQ(p->open(caminho), office::PlanOpen::Opened);
        return p;
    }
    // A file that cannot be opened gives an empty array, the same as an empty file; the tests that
    // compare before and after rely on the file being there.
    QByteArray bytes(const QString &ficheiro) const
    {
        QFile f(ficheiro);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Reads the register row of site OB1 for a purchase name, or nothing when there is no such
    // row. The database is opened again on each call, so the answer is what is stored at that
    // moment.
    std::optional<planocompras::RegistoCritico> registo(const QString &compra)
    {
        db::Database base = BaseControlo::Abre(PastaControlo);
        return planocompras::LeRegistoCritico(base, QStringLiteral("OB1"), compra);
    }
    // Counts the rows of the whole table, whatever the site, so a duplicate under another name or
    // site shows as well.
    qint64 registos()
    {
        db::Database base = BaseControlo::Abre(PastaControlo);
        return base.scalar(QStringLiteral("SELECT COUNT(*) FROM Registocomprascriticas")).toLong();
    }
    // Decodes the log from Windows-1252 and splits it at CRLF. A log not yet created gives an
    // empty list, which is how tests check that nothing was logged.
    QStringList linhasRegisto() const
    {
        const QByteArray b = bytes(PastaControlo + QStringLiteral("log.txt"));
        return codepage::fromWindows1252(b).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }
    // The budget of the site's folder, with a comparison map registered under the purchase's name.
    QString orcamentoComMapa(const QString &mapa, bool bloqueado)
    {
        // The table is made on first use; a second call in the same test finds it and just adds
        // another row.
        if (!DbOrcamento.hasTable(QStringLiteral("MapasComparativos")))
            BasesDeDados::CriarTabelasMapasComparativos();
        DbOrcamento.execute(fixtureDoor(), QStringLiteral("INSERT INTO MapasComparativos (MapaComparativo) VALUES (?)"), {mapa});
        const QString destino = pastaObra + QStringLiteral("/orçamento.bvx");
        // Copied after the insert, so the copy holds the map. QFile::copy refuses to overwrite, so
        // a caller making a second budget has to remove the first.
        EXPECT_TRUE(QFile::copy(orcamento->caminho(), destino));
        if (bloqueado) {
            // The lock is written to the copy alone, leaving the fixture's open budget unlocked
            // for the next round.
            db::Database o = db::Database::open(destino);
            PropriedadesOrcamento::Gravar(o, 12, db::Value(true));
        }
        return destino;
    }
    // Takes the map with the highest ID, the one added last, since the copied budget gains a row
    // with each call of orcamentoComMapa.
    static QString mapaDe(const QString &orcamento)
    {
        db::Database o = db::Database::open(orcamento, db::Database::Mode::ReadOnly);
        return o.scalar(QStringLiteral("SELECT MapaComparativo FROM MapasComparativos ORDER BY ID DESC")).toText();
    }

    TempDir pasta;
    QString caminho, pastaObra, fornecimentos, pastaBetao;
    // PastaControlo, PastaObras and ObraActual as they stood before SetUp.
    std::tuple<QString, QString, QString> m_antes;
};

// Takes two tables and a column out of the control database, opens the window, and checks that
// they are back and that each addition was reported. The columns of Registocomprascriticas are
// looked up again in the file itself.
TEST_F(PurchasePlan2Test, FirstOpeningAddsTheTablesInOrderAndTheSecondSaysNothing)
{
    {
        db::Database base = BaseControlo::Abre(PastaControlo);
        base.execute(fixtureDoor(), QStringLiteral("DROP TABLE Registocomprascriticas"));
        base.execute(fixtureDoor(), QStringLiteral("DROP TABLE RegistoConsultas"));
        base.execute(fixtureDoor(), QStringLiteral("ALTER TABLE PlanoSemanasA DROP COLUMN importado"));
    }
    // Created before the window opens, so that it catches the messages of the opening. Within this
    // test the name hides the fixture's registo() method.
    const RegistoCapturado registo;
    std::unique_ptr<frmPlanoCompras2> j(frmPlanoCompras2::Abre());
    ASSERT_TRUE(j);
    for (const char *m : {"Foi criada a tabela Registocomprascriticas", "Foi criado o novo campo data_conclusao",
                          "Foi criado o novo campo consultas", "Foi criado o novo campo processo",
                          "Foi criada a tabela RegistoConsultas", "Foi criado o novo campo importado"})
        EXPECT_TRUE(registo.contem(QString::fromUtf8(m))) << m;
    EXPECT_EQ(j->windowTitle(), QStringLiteral("Plano de Compras: OB1"));
    EXPECT_TRUE(scriptedHost().drained());
    {
        db::Database base = BaseControlo::Abre(PastaControlo);
        for (const char *c : {"data_conclusao", "consultas", "processo", "obscompracritica"})
            EXPECT_TRUE(base.hasField(QStringLiteral("Registocomprascriticas"), QString::fromLatin1(c))) << c;
    }
    j.reset();
    std::unique_ptr<frmPlanoCompras2> segunda(frmPlanoCompras2::Abre());
    EXPECT_TRUE(segunda);
    segunda.reset();

    // A file without the look-ahead plans' table keeps waiting for the weekly plan to make it.
    {
        db::Database base = BaseControlo::Abre(PastaControlo);
        // With PlanoSemanasA gone, the import column has no table to go into. The window must open
        // all the same and must not create the table itself.
        base.execute(fixtureDoor(), QStringLiteral("DROP TABLE PlanoSemanasA"));
        base.execute(fixtureDoor(), QStringLiteral("DROP TABLE RegistoConsultas"));
    }
    std::unique_ptr<frmPlanoCompras2> sem(frmPlanoCompras2::Abre());
    EXPECT_TRUE(sem);
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_FALSE(BaseControlo::Abre(PastaControlo).hasTable(QStringLiteral("PlanoSemanasA")));
}

// Two ways of having no control database: the file removed from its folder, then no folder set at
// all. Each brings one message and a null window.
TEST_F(PurchasePlan2Test, WithoutTheControlFileTheWindowDoesNotOpen)
{
    QFile::remove(BaseControlo::CaminhoFicheiro(PastaControlo));
    scriptedHost().expectMessage(MsgAnswer::Ok);
    EXPECT_EQ(frmPlanoCompras2::Abre(), nullptr);
    // Emptying the global needs no undoing here, because TearDown puts back the saved value.
    PastaControlo.clear();
    scriptedHost().expectMessage(MsgAnswer::Ok);
    EXPECT_EQ(frmPlanoCompras2::Abre(), nullptr);
}

// Tries a narrow and a wide window, since the column widths are worked out again from the width on
// each resize.
TEST_F(PurchasePlan2Test, ResizeKeepsThePamTitlesHidesTheSpareColumnsAndThePanelAsTallAsItsControlsNeed)
{
    auto j = janela();
    // Qt holds back the resize event of a hidden widget until it is shown, so without this the
    // layout would not be worked out at the sizes below.
    j->show();
    for (const int largura : {9000, 30000}) {
        // Sizes are given in twips and converted to pixels; processEvents then lets the resize run
        // before the grid is measured.
        j->resize(ui::twips::toPixelsX(largura), ui::twips::toPixelsY(6000));
        QCoreApplication::processEvents();
        EXPECT_EQ(j->MSFG2->TextMatrix(0, 7), QStringLiteral("PAM"));
        EXPECT_EQ(j->MSFG2->TextMatrix(0, 14), QStringLiteral("PAM"));
        // Columns from 16 up to the last hold data without being shown, so their width stays at
        // zero after each resize.
        for (int c = 16; c < frmPlanoCompras2::Colunas; ++c)
            EXPECT_EQ(j->MSFG2->ColWidth(c), 0) << c;
        // At the narrow size there may be no room left for this column; its width may then reach
        // zero but not go below it.
        EXPECT_GE(j->MSFG2->ColWidth(15), 0);
        EXPECT_GE(j->Frame1->height(), j->Frame1->minimumSizeHint().height());
    }
    EXPECT_EQ(j->MSFG2->TextMatrix(LinhaBetao, 1), QStringLiteral("Betão"));
}

// Calls the storing method on a chapter row with the globals set as if a critical purchase were
// being edited. The row's kind has to win: no register row, an unchanged plan file, no log line.
TEST_F(PurchasePlan2Test, StoringATaskRowWritesNothingAnywhere)
{
    auto j = janela();
    const QByteArray plano = bytes(caminho);
    mostra(*j, LinhaTarefa);
    EXPECT_FALSE(j->Check1->isEnabled());
    // Set by hand, because a chapter row disables Check1 and the user could not reach this state
    // from the panel.
    CompraCritica = true;
    CompraNomeRecurso = QStringLiteral("Estrutura");
    j->GravaAlteracoesCompras(LinhaTarefa);
    EXPECT_EQ(registos(), 0);
    EXPECT_EQ(bytes(caminho), plano);
    EXPECT_TRUE(linhasRegisto().isEmpty());
}

// Follows one purchase through being marked critical, given another date, unmarked, and given a
// process. Each step is checked in the register, the plan and the log, and the notice to the site
// tasks is checked when the mark goes on, when it comes off and at the process step.
TEST_F(PurchasePlan2Test, ACriticalPurchaseTakesTodayAndTheRegisterKeepsItsDateWhenNoLongerCritical)
{
    auto j = janela();
    QStringList avisos;
    // The sender is a shared instance that outlives the test, and the lambda holds a reference to
    // a local list. The guard below disconnects before that list is destroyed, even when an ASSERT
    // leaves early.
    const QMetaObject::Connection ligacao = QObject::connect(&AvisoComprasCriticas::instancia(), &AvisoComprasCriticas::alterada,
                                                             [&](const QString &obra) { avisos << obra; });
    const auto desliga = qScopeGuard([&] { QObject::disconnect(ligacao); });
    mostra(*j, LinhaBetao);
    EXPECT_TRUE(j->Text3->text().isEmpty());
    EXPECT_EQ(j->windowTitle(), QStringLiteral("Betão"));
    j->Painel->Text2->setText(QStringLiteral("urgente"));
    j->Painel->Option2->setChecked(true);
    // setChecked changes the box alone; storing happens in the mouse handler, so the two calls go
    // together throughout these tests.
    j->Check1->setChecked(true);
    j->Check1_MouseUp();
    EXPECT_EQ(j->Text3->text(), QStringLiteral("16/dez/2026"));
    std::optional<planocompras::RegistoCritico> r = registo(QStringLiteral("Betão"));
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->estadocritico);
    EXPECT_EQ(r->datacompracritica, QStringLiteral("16/dez/2026"));
    EXPECT_EQ(r->obscompracritica, QStringLiteral("urgente"));
    EXPECT_TRUE(r->consultas);
    EXPECT_TRUE(relido()->resourceFlag(Betao, ResourceField::Critical));
    EXPECT_EQ(relido()->resourceDate(Betao, ResourceField::CriticalDate), dia(16));
    // Column 7 is the one titled PAM; a critical purchase shows CC there.
    EXPECT_EQ(j->MSFG2->TextMatrix(LinhaBetao, 7), QStringLiteral("CC"));
    EXPECT_EQ(avisos, QStringList{QStringLiteral("OB1")});
    ASSERT_EQ(linhasRegisto().size(), 1);
    // The log line ends in site/purchase/change and the user in brackets, here OB1/Betão/crítico.
    EXPECT_TRUE(linhasRegisto().last().endsWith(QStringLiteral("OB1/Betão/crítico (") + shell::currentUserName() + QLatin1Char(')')));

    // A date picked on the calendar is stored as the critical date, with its own log line.
    j->Calendar1_Click(dia(20));
    EXPECT_EQ(linhasRegisto().size(), 2);
    EXPECT_EQ(registo(QStringLiteral("Betão"))->datacompracritica, QStringLiteral("20/dez/2026"));
    EXPECT_EQ(relido()->resourceDate(Betao, ResourceField::CriticalDate), dia(20));
    EXPECT_TRUE(linhasRegisto().last().endsWith(QStringLiteral("/datacompracritica (") + shell::currentUserName() + QLatin1Char(')')));

    avisos.clear();
    // The notes and the option are changed just before the mark is taken off, to see whether they
    // leak into the register along with it.
    j->Painel->Text2->setText(QStringLiteral("outra"));
    j->Painel->Option1->setChecked(true);
    j->Check1->setChecked(false);
    j->Check1_MouseUp();
    EXPECT_TRUE(j->Text3->text().isEmpty());
    // Taking the mark off changes estadocritico alone. The register keeps 20/dez/2026, the notes
    // "urgente" and the consultation flag, although the panel now shows something else and its
    // date box is empty.
    r = registo(QStringLiteral("Betão"));
    EXPECT_FALSE(r->estadocritico);
    EXPECT_EQ(r->datacompracritica, QStringLiteral("20/dez/2026"));
    EXPECT_EQ(r->obscompracritica, QStringLiteral("urgente"));
    EXPECT_TRUE(r->consultas);
    EXPECT_FALSE(relido()->resourceFlag(Betao, ResourceField::Critical));
    EXPECT_EQ(avisos, QStringList{QStringLiteral("OB1")});
    // Marking, changing the date and unmarking all worked on the same row.
    EXPECT_EQ(registos(), 1);

    // The process box is logged and stored, and does not tell the site tasks.
    avisos.clear();
    j->Check2->setChecked(true);
    j->Check2_MouseUp();
    EXPECT_TRUE(registo(QStringLiteral("Betão"))->processo);
    EXPECT_TRUE(relido()->resourceFlag(Betao, ResourceField::Process));
    EXPECT_TRUE(avisos.isEmpty());
    EXPECT_TRUE(linhasRegisto().last().endsWith(QStringLiteral("/processo (") + shell::currentUserName() + QLatin1Char(')')));
}

// Two windows hold the same purchase, each with what it read at the start. A window may store just
// the field its user changed, and must notice when that field was changed elsewhere since it was
// read.
TEST_F(PurchasePlan2Test, TwoPlanWindowsNeverUndoEachOthersCriticalMarks)
{
    auto um = janela(), dois = janela();
    mostra(*um, LinhaBetao);
    mostra(*dois, LinhaBetao);
    // The first marks the purchase critical; the second, opened before, ticks the process only.
    um->Check1->setChecked(true);
    um->Check1_MouseUp();
    dois->Check2->setChecked(true);
    dois->Check2_MouseUp();
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_TRUE(relido()->resourceFlag(Betao, ResourceField::Critical));
    EXPECT_TRUE(relido()->resourceFlag(Betao, ResourceField::Process));
    std::optional<planocompras::RegistoCritico> r = registo(QStringLiteral("Betão"));
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->estadocritico);
    EXPECT_TRUE(r->processo);

    // Both read it again; each then picks a critical date: the second is refused, naming the
    // first one's, and shows it.
    for (frmPlanoCompras2 *j : {um.get(), dois.get()}) {
        // Reading the plan again gives both windows the same starting values, so the clash that
        // follows comes from the date alone.
        j->CarregaPlanoCompras2(QStringLiteral("Betão"));
        mostra(*j, LinhaBetao);
    }
    um->Calendar1_Click(dia(20));
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("\"20/dez/2026\""));
    // This window still holds 16/dez/2026 while 20/dez/2026 is stored, so the 22nd is refused and
    // its box takes the stored date.
    dois->Calendar1_Click(dia(22));
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_EQ(relido()->resourceDate(Betao, ResourceField::CriticalDate), dia(20));
    EXPECT_EQ(registo(QStringLiteral("Betão"))->datacompracritica, QStringLiteral("20/dez/2026"));
    EXPECT_EQ(dois->Text3->text(), QStringLiteral("20/dez/2026"));

    // A register row another user deleted is said to be gone, and the plan keeps its marks.
    {
        db::Database base = BaseControlo::Abre(PastaControlo);
        base.execute(fixtureDoor(), QStringLiteral("DELETE FROM Registocomprascriticas"));
    }
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(7401));
    // The row is gone, so it is neither updated nor created again. The plan must not move on its
    // own either: the process mark set earlier by the other window stays.
    um->Check2->setChecked(false);
    um->Check2_MouseUp();
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_EQ(registos(), 0);
    EXPECT_TRUE(relido()->resourceFlag(Betao, ResourceField::Process));
}

// Runs the same clash twice, once for a purchase outside the register and once for a critical one.
// The message must name the field as the panel labels it, in the language in use.
TEST_F(PurchasePlan2Test, NotesAnotherUserChangedAreNamedAsThePanelLabelsThemInTheUsersLanguage)
{
    const float idioma = IdiomaActual;
    // The guard below puts the language back even when an assertion leaves the test early.
    IdiomaActual = 2;
    const auto repoe = qScopeGuard([&] { IdiomaActual = idioma; });
    // A purchase's notes are the plan's; a critical one's are the register's too, checked first.
    for (const bool critica : {false, true}) {
        SCOPED_TRACE(critica ? "critical" : "not critical");
        auto um = janela();
        // Marked before the second window opens, so that both windows read the register row and
        // its notes.
        if (critica) {
            mostra(*um, LinhaBetao);
            um->Check1->setChecked(true);
            um->Check1_MouseUp();
        }
        auto dois = janela();
        mostra(*um, LinhaBetao);
        mostra(*dois, LinhaBetao);
        // The plan still holds the first round's note in the second round. A different text is
        // needed, or the first window would have nothing to change and no clash would arise.
        const QString nota = critica ? QStringLiteral("crítica") : QStringLiteral("entrega às 8h");
        um->Painel->Text2->setText(nota);
        um->Painel->Text2_LostFocus();
        // The expected text is built while the language is still 2, so it is compared in the
        // language the window uses.
        scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(7400).arg(QStringLiteral("Notes"), nota));
        dois->Painel->Text2->setText(QStringLiteral("outra"));
        dois->Painel->Text2_LostFocus();
        EXPECT_TRUE(scriptedHost().drained());
        EXPECT_EQ(relido()->resourceText(Betao, ResourceField::Observation), nota);
        EXPECT_EQ(dois->Painel->Text2->text(), nota);
    }
}

// Changes the lead time and then the name of one purchase, and checks that the register keeps a
// single row that moves to the new name.
TEST_F(PurchasePlan2Test, LeadTimeAndANameWithAnApostropheAreStoredAndTheRegisterRowFollowsTheRename)
{
    auto j = janela();
    mostra(*j, LinhaBetao);
    // One unit in the list is 3360 minutes, so 2 is stored as 6720 and shown again as 2 in the
    // grid and the panel.
    j->Painel->Combo1->setEditText(QStringLiteral("2"));
    j->Painel->Combo1_Click();
    EXPECT_EQ(relido()->resourceMinutes(Betao, ResourceField::ConsultationLead), 6720);
    EXPECT_EQ(j->MSFG2->TextMatrix(LinhaBetao, 12), QStringLiteral("2"));
    EXPECT_EQ(j->Painel->Combo1->currentText(), QStringLiteral("2"));
    // Storing a lead time creates the register row even though the purchase is not critical. The
    // rename below needs that row to have something to move.
    ASSERT_TRUE(registo(QStringLiteral("betão"))) << "found ignoring case";

    // In a quoted SQL literal the apostrophe would end the text, so this name shows whether the
    // stored value arrives whole.
    const QString nome = QStringLiteral("Betão d'Ouro");
    // The work folder has no budget, so no map to follow the name: said, and the purchase stored.
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("orçamento.bvx na pasta"));
    j->Painel->Text1->setText(nome);
    j->Painel->Text1_LostFocus();
    EXPECT_EQ(relido()->resourceNameOf(Betao), nome);
    EXPECT_TRUE(registo(nome));
    EXPECT_FALSE(registo(QStringLiteral("Betão")));
    EXPECT_EQ(registos(), 1);
    // The window has to remember the new name as the stored one; with the old name it would look
    // for a row that is no longer there.
    EXPECT_EQ(j->NomeCompraOriginal, nome);
}

// The comparison map in the budget carries the purchase's name and should follow a rename. With a
// locked budget the map keeps the old name and the user is told, but the purchase and its register
// row are still renamed.
TEST_F(PurchasePlan2Test, ARenameRenamesTheComparisonMapUnlessTheBudgetIsLocked)
{
    for (const bool bloqueado : {false, true}) {
        SCOPED_TRACE(bloqueado);
        // The copy made on the next line would fail if the first round's budget were still there.
        QFile::remove(pastaObra + QStringLiteral("/orçamento.bvx"));
        // The local name hides the fixture's budget object for the rest of the round; this one is
        // the path of the copy.
        const QString orcamento = orcamentoComMapa(QStringLiteral("Cofragens"), bloqueado);
        auto j = janela();
        mostra(*j, LinhaCofragens);
        if (bloqueado)
            scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("bloqueado"));
        j->Painel->Text1->setText(QStringLiteral("Cofragem metálica"));
        j->Painel->Text1_LostFocus();
        EXPECT_TRUE(scriptedHost().drained());
        EXPECT_EQ(mapaDe(orcamento), bloqueado ? QStringLiteral("Cofragens") : QStringLiteral("Cofragem metálica"));
        EXPECT_TRUE(registo(QStringLiteral("Cofragem metálica")));
        j.reset();
        // Back to the plan's first name for the next round.
        office::PlanSession::instance().apply([](office::ProjectPlan &p) {
            p.setResourceName(Cofragens, QStringLiteral("Cofragens"));
            return true;
        });
        office::PlanSession::instance().clear();
        db::Database base = BaseControlo::Abre(PastaControlo);
        // Without this, the register check of the second round would pass on the row left by the
        // first.
        base.execute(fixtureDoor(), QStringLiteral("DELETE FROM Registocomprascriticas"));
    }
}

// An awarded purchase cannot be critical, so awarding takes the mark off and closes the box.
// Taking the award back opens the box again without bringing the mark back.
TEST_F(PurchasePlan2Test, AwardingClearsAndDisablesTheCriticalMarkUntilItIsUndone)
{
    // The folder gets the lower-case prefix before the plan is read, so that the window finds it
    // under that name.
    QDir().rename(pastaBetao, fornecimentos + QStringLiteral("/a-12-Betão"));
    auto j = janela();
    mostra(*j, LinhaBetao);
    j->Check1->setChecked(true);
    j->Check1_MouseUp();
    j->Painel->Option_MouseUp(j->Painel->Option4);
    EXPECT_FALSE(j->Check1->isChecked());
    EXPECT_FALSE(j->Check1->isEnabled());
    std::optional<planocompras::RegistoCritico> r = registo(QStringLiteral("Betão"));
    EXPECT_FALSE(r->estadocritico);
    // The process flag is set by the award itself: Check2 was not touched in this test.
    EXPECT_TRUE(r->processo);
    EXPECT_EQ(r->dataConclusao, dia(16));
    EXPECT_TRUE(relido()->resourceFlag(Betao, ResourceField::Awarded));

    // Going back to Option3 undoes the award in the window, where the award day is emptied, while
    // the register keeps the day it was given.
    j->Painel->Option_MouseUp(j->Painel->Option3);
    EXPECT_TRUE(j->Check1->isEnabled());
    EXPECT_FALSE(j->Check1->isChecked());
    EXPECT_FALSE(j->DataConclusaoCompra);
    EXPECT_EQ(registo(QStringLiteral("Betão"))->dataConclusao, dia(16)) << "the award day is kept";
    // A lower-case prefix counts as the award's: taking the award back drops it, where the
    // dashboard's editor, comparing exactly, leaves it.
    EXPECT_TRUE(QFileInfo(fornecimentos + QStringLiteral("/12-Betão")).isDir());
    // Same folder, two comparisons: ignoring case, "a-" is taken as the award prefix and dropped;
    // by exact comparison it is seen as part of the name and the folder keeps it.
    const QString areia = QStringLiteral("a-7-Areia");
    EXPECT_EQ(planocompras::NovoNomePasta(areia, false, QStringLiteral("Areia"), QStringLiteral("Areia"), Qt::CaseInsensitive).nome,
              QStringLiteral("7-Areia"));
    EXPECT_EQ(planocompras::NovoNomePasta(areia, false, QStringLiteral("Areia"), QStringLiteral("Areia")).nome, areia);
}

// Cofragens starts without a folder, so the button offers to create one. The new folder takes the
// number after 12-Betão and gets a processo subfolder, and the button and the list move on to it.
TEST_F(PurchasePlan2Test, TheFolderButtonCreatesAMissingFolderAndSaysSoOnlyOnceItIsThere)
{
    auto j = janela();
    mostra(*j, LinhaCofragens);
    EXPECT_EQ(j->Pasta->Caption(), QStringLiteral("Criar pasta"));
    // The message names the finished folder, number included, so the text is checked as well as
    // the folder on disk.
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("Foi criada a pasta '13-Cofragens'"));
    j->Pasta_Click();
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_TRUE(QFileInfo(fornecimentos + QStringLiteral("/13-Cofragens/processo")).isDir());
    EXPECT_EQ(j->Pasta->Caption(), QStringLiteral("Abrir pasta"));
    EXPECT_EQ(j->ListaFicheiros()->Path(), QDir::cleanPath(fornecimentos + QStringLiteral("/13-Cofragens")));
}

// Works on the file functions without a window: names of copies, numbering of new entries, and the
// refusals when deleting or renaming.
TEST_F(PurchasePlan2Test, FileCommandsNameCopiesFoldersAndDocumentsAsTheListExpects)
{
    // The mark goes before the last dot, so Ata.reuniao.doc keeps its first dot in the name;
    // without a dot it goes at the end.
    const std::pair<const char *, const char *> copias[] = {
        {"Proposta.pdf", "Proposta (c).pdf"}, {"Ata.reuniao.doc", "Ata.reuniao (c).doc"}, {"LEIAME", "LEIAME (c)"}};
    for (const auto &[nome, copia] : copias)
        EXPECT_EQ(planocompras::NomeCopia(QString::fromUtf8(nome)), QString::fromUtf8(copia));

    const QString p = pasta.path(QStringLiteral("lista"));
    QDir().mkpath(p);
    QStringList pastas, documentos;
    // Three of each kind, to see the plain name first and then the numbers 1 and 2. Folder names
    // lose the inner space once they are numbered, document names do not.
    for (int i = 0; i < 3; ++i) {
        QString nome;
        ASSERT_EQ(planocompras::CriaNovaPasta(p, &nome), planocompras::ResultadoFicheiro::Feito);
        pastas << nome;
        ASSERT_EQ(planocompras::CriaDocumentoTexto(p, &nome), planocompras::ResultadoFicheiro::Feito);
        documentos << nome;
    }
    EXPECT_EQ(pastas, QStringList({QStringLiteral("Nova Pasta"), QStringLiteral("NovaPasta (1)"), QStringLiteral("NovaPasta (2)")}));
    EXPECT_EQ(documentos, QStringList({QStringLiteral("Novo Documento de Texto.txt"), QStringLiteral("Novo Documento de Texto (1).txt"),
                                       QStringLiteral("Novo Documento de Texto (2).txt")}));
    // A new text document holds a single CRLF, so it is not an empty file.
    for (const QString &d : documentos)
        EXPECT_EQ(bytes(QDir(p).filePath(d)), QByteArray("\r\n"));
    // Deleting number 1 while 2 remains shows that the first gap is used again, not the number
    // after the highest.
    ASSERT_EQ(planocompras::EliminaEntrada(p, p, QStringLiteral("NovaPasta (1)")), planocompras::ResultadoFicheiro::Feito);
    EXPECT_EQ(planocompras::NomePastaLivre(p), QStringLiteral("NovaPasta (1)"));
    // Nothing outside the list's root, nor its "..".
    EXPECT_EQ(planocompras::EliminaEntrada(p, p, QStringLiteral("..")), planocompras::ResultadoFicheiro::ForaDaRaiz);
    // The root is now the subfolder, while the entry lies in its parent. The entry exists, so the
    // refusal comes from the place and not from the name.
    EXPECT_EQ(planocompras::EliminaEntrada(p + QStringLiteral("/Nova Pasta"), p, QStringLiteral("NovaPasta (2)")),
              planocompras::ResultadoFicheiro::ForaDaRaiz);
    // A slash would turn the new name into a path, so it is refused before the clash and success
    // cases that follow.
    EXPECT_EQ(planocompras::RenomeiaEntrada(p, p, QStringLiteral("Nova Pasta"), QStringLiteral("a/b")),
              planocompras::ResultadoFicheiro::NomeInvalido);
    EXPECT_EQ(planocompras::RenomeiaEntrada(p, p, QStringLiteral("Nova Pasta"), QStringLiteral("NovaPasta (2)")),
              planocompras::ResultadoFicheiro::JaExiste);
    EXPECT_EQ(planocompras::RenomeiaEntrada(p, p, QStringLiteral("Nova Pasta"), QStringLiteral("Propostas")),
              planocompras::ResultadoFicheiro::Feito);
    EXPECT_TRUE(QFileInfo(p + QStringLiteral("/Propostas")).isDir());
}

// Uses the context menu and the delete key on real files in the folder of Betão, and checks both
// the disk and what the list shows afterwards.
TEST_F(PurchasePlan2Test, TheListMenuCopiesPastesAndDeletesInThePurchaseFolder)
{
    QFile f(pastaBetao + QStringLiteral("/Proposta.pdf"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("pdf");
    f.close();
    // A folder with another one and a file inside, so that its deletion has to go through more
    // than one level.
    QDir().mkpath(pastaBetao + QStringLiteral("/Antigas/v1"));
    QFile(pastaBetao + QStringLiteral("/Antigas/v1/p.pdf")).open(QIODevice::WriteOnly);
    auto j = janela();
    mostra(*j, LinhaBetao);
    FileLV *lista = j->ListaFicheiros();
    // Makes the entry with this exact name current and tells whether it was found. It therefore
    // also serves to check that an entry is, or is no longer, in the list.
    const auto selecciona = [&](const QString &nome) {
        for (int i = 0; i < lista->ListItems()->topLevelItemCount(); ++i)
            if (lista->ListItems()->topLevelItem(i)->text(0) == nome) {
                lista->ListItems()->setCurrentItem(lista->ListItems()->topLevelItem(i));
                return true;
            }
        return false;
    };
    // Builds the menu anew each time, because its entries are enabled for the state at that
    // moment. An entry that is absent or disabled is reported by name instead of being triggered.
    const auto accao = [&](const char *nome) {
        const std::unique_ptr<QMenu> menu = j->PopUpFileLV();
        QAction *a = menu->findChild<QAction *>(QString::fromLatin1(nome));
        EXPECT_TRUE(a && a->isEnabled()) << nome;
        if (a && a->isEnabled())
            a->trigger();
    };
    {
        const std::unique_ptr<QMenu> menu = j->PopUpFileLV();
        EXPECT_FALSE(menu->findChild<QAction *>(QStringLiteral("mnucolar"))->isEnabled()) << "nothing copied yet";
    }
    ASSERT_TRUE(selecciona(QStringLiteral("Proposta.pdf")));
    accao("mnucopiar");
    EXPECT_EQ(j->ACopiar, QStringLiteral("Proposta.pdf"));
    // The first paste makes "Proposta (c).pdf" beside the original. The second would give the same
    // name, so the folder stays at two files.
    accao("mnucolar");
    accao("mnucolar");
    EXPECT_TRUE(QFileInfo(pastaBetao + QStringLiteral("/Proposta (c).pdf")).isFile());
    EXPECT_EQ(QDir(pastaBetao).entryList(QDir::Files).size(), 2) << "the second paste does nothing";
    EXPECT_TRUE(selecciona(QStringLiteral("Proposta (c).pdf"))) << "the list shows the copy";
    // The copied name is still remembered while its file is gone, so the paste has to say so
    // instead of doing nothing.
    ASSERT_TRUE(QFile::remove(pastaBetao + QStringLiteral("/Proposta.pdf")));
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("'Proposta.pdf' já não existe"));
    accao("mnucolar");
    EXPECT_TRUE(scriptedHost().drained());

    // The ".." entry is refused; a folder with files goes after one question.
    lista->setPath(pastaBetao + QStringLiteral("/Antigas"));
    // The entry leads up from Antigas to the purchase folder; deleting it would take away the
    // folder that holds the list itself.
    ASSERT_TRUE(selecciona(QStringLiteral("..")));
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral(".."));
    j->mnueliminar_Click();
    EXPECT_TRUE(QFileInfo(pastaBetao + QStringLiteral("/Antigas")).isDir());
    lista->setPath(pastaBetao);
    ASSERT_TRUE(selecciona(QStringLiteral("Antigas")));
    scriptedHost().expectMessage(MsgAnswer::No, QStringLiteral("Deseja eliminar 'Antigas'?"));
    // With this key code the list asks before deleting. Answering No leaves the folder and Yes
    // removes it with its contents, on the same selected entry.
    int tecla = 46, estado = 0;
    j->FileLV1_KeyDown(tecla, estado);
    EXPECT_TRUE(QFileInfo(pastaBetao + QStringLiteral("/Antigas")).isDir());
    scriptedHost().expectMessage(MsgAnswer::Yes, QStringLiteral("Deseja eliminar 'Antigas'?"));
    j->FileLV1_KeyDown(tecla, estado);
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_FALSE(QFileInfo::exists(pastaBetao + QStringLiteral("/Antigas")));
    EXPECT_FALSE(selecciona(QStringLiteral("Antigas")));
}

// Calls the timer's handler by hand, so the test does not wait and controls what changes between
// two polls.
TEST_F(PurchasePlan2Test, ThePollReloadsTheListOnlyWhenTheFolderChanged)
{
    auto j = janela();
    mostra(*j, LinhaBetao);
    FileLV *lista = j->ListaFicheiros();
    const int antes = lista->ListItems()->topLevelItemCount();
    // Nothing changed since the row was shown, so this poll must leave the list as it is.
    j->Timer1_Timer();
    EXPECT_EQ(lista->ListItems()->topLevelItemCount(), antes);
    // Opening for writing creates the file; the next poll has to find exactly one entry more.
    QFile(pastaBetao + QStringLiteral("/novo.txt")).open(QIODevice::WriteOnly);
    j->Timer1_Timer();
    EXPECT_EQ(lista->ListItems()->topLevelItemCount(), antes + 1);
    EXPECT_FALSE(j->Timer1->isActive()) << "the window is not shown";
}

} // namespace plano_compras2

namespace plano_compras2 {

// Two buttons lead to the printout: one prints directly, the other goes through ImprimirCompras_1
// as part of a run. Both must show the purchase.
TEST_F(PurchasePlan2Test, ThePrintButtonsPrintThePlansRowsOnTheSitePlanPrintout)
{
    auto j = janela();
    EXPECT_TRUE(j->ImprimirCompras->isEnabled());
    for (const bool corrida : {false, true}) {
        SCOPED_TRACE(corrida);
        // Doc takes ownership of the surface, so this pointer is good until the next reset deletes
        // it.
        auto *folha = new RecordingSurface;
        j->Doc.reset(folha);
        if (corrida)
            j->ImprimirCompras_1(true, true);
        else
            j->ImprimirCompras2_Click();
        EXPECT_TRUE(folha->texts().join(QLatin1Char('|')).contains(QStringLiteral("Betão")));
    }
}

// A run heads the site with its own PPC, worked out from its weekly plans when it is printed,
// whatever another site's plans hold.
TEST_F(PurchasePlan2Test, ARunHeadsTheSiteWithItsOwnPpc)
{
    {
        db::Database base = BaseControlo::Abre(PastaControlo);
        // Orders from Monday 30/11: the weeks of 30/11 (no plan) and 7/12 are complete on 16/12.
        for (const char *obra : {"OB1", "OB2"})
            base.execute(fixtureDoor(), QStringLiteral("INSERT INTO Encomendas (obra, data) VALUES (?, ?)"), {QString::fromLatin1(obra), dia(30, 11)});
        // For OB1 one task at 100% and one at 0% make 50%. If the OB2 row were counted too, the
        // three would give about 67%, so the figure also shows that the sites are kept apart.
        for (const auto &[obra, ppc] : {std::pair{"OB1", "100%"}, {"OB1", "0%"}, {"OB2", "100%"}})
            base.execute(fixtureDoor(), QStringLiteral("INSERT INTO PlanoSemanaB (Obra, Data, Ordem, PPC) VALUES (?, '07-12-2026', 1, ?)"),
                         {QString::fromLatin1(obra), QString::fromLatin1(ppc)});
    }
    auto j = janela();
    auto *folha = new RecordingSurface;
    j->Doc.reset(folha);
    j->ImprimirCompras_1(true, true);
    const QStringList t = folha->texts();
    // The complete week without a plan is left out: counting 30/11 as zero would bring the average
    // down to 25%. One week remains, so average and latest are equal.
    EXPECT_TRUE(t.contains(QStringLiteral("PPC médio: 50%"))) << t.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("PPC atual: 50%")));
}

} // namespace plano_compras2

namespace plano_compras2 {

using planocompras::LinhaLida;
using planocompras::LinhaListaConsultas;
using Col = frmControleComprasEditar::Coluna;

// The panel's consultations, the purchase's folder and its consultation files.
class PurchasePanel2Test : public PurchasePlan2Test
{
protected:
    // Stores a consultation for a purchase of OB1, found by its resource UID and not by its name,
    // so renaming the purchase does not matter here.
    void consulta(qint64 uid, const QString &fornecedor, const QString &pedido = {})
    {
        db::Database base = BaseControlo::Abre(PastaControlo);
        planocompras::Consulta c;
        c.fornecedor = fornecedor;
        c.pedido = pedido;
        planocompras::GravaConsulta(base, QStringLiteral("OB1"), uid, c, QStringLiteral("teste"));
    }
    // Replaces the whole content of the file. On failure the ASSERT leaves this helper alone, and
    // the test goes on with a recorded failure.
    void escreve(const QString &ficheiro, const QByteArray &conteudo)
    {
        QFile f(ficheiro);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(conteudo);
    }
    static QString celula(const frmPlanoCompras2 &j, int linha, int coluna) { return j.Painel->MSFG->TextMatrix(linha, coluna); }
    // Finds the first row that stands for a folder without a purchase, starting below the titles;
    // gives -1 when there is none.
    static int linhaDaPasta(const frmPlanoCompras2 &j)
    {
        for (int r = 1; r < j.MSFG2->Rows(); ++r)
            if (const planocompras::LinhaPlanoCompras *l = j.LinhaModelo(r); l && l->tipo == TipoLinha::Pasta)
                return r;
        return -1;
    }
    // Every entry under the folder with its size and change time, to tell that nothing was written.
    static QStringList conteudo(const QString &pasta)
    {
        QStringList r;
        // The iterator promises no order, so the entries are sorted before they are returned;
        // otherwise two equal folders could compare as different.
        QDirIterator it(pasta, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QFileInfo i(it.next());
            // The change time is kept along with the size, so that a file written again with the
            // same content is noticed too.
            r << QStringLiteral("%1 %2 %3").arg(i.filePath()).arg(i.size()).arg(i.lastModified().toMSecsSinceEpoch());
        }
        r.sort();
        return r;
    }
    QString livro() const { return pastaBetao + QLatin1Char('/') + planocompras::FicheiroLivroConsultas; }
    QString lista() const { return pastaBetao + QLatin1Char('/') + planocompras::FicheiroListaConsultas; }
};

// Checks how the list file is written and read back. Position matters: the nth line belongs to the
// nth grid row, so gaps before the last supplier have to survive the trip.
TEST_F(PurchasePanel2Test, TheListFileKeepsEachSupplierOnItsRowInTheFirmsCodePage)
{
    // Five rows with two suppliers. The text ends after Zeta, the last supplier, so the date 04/12
    // is not written; the rows without a supplier before it are kept, and an empty line closes the
    // file.
    const std::vector<LinhaListaConsultas> linhas = {{QStringLiteral("01/12/2026  "), QStringLiteral("  Açores, Lda")},
                                                     {QStringLiteral("02/12/2026"), {}},
                                                     {{}, {}},
                                                     {QStringLiteral("03/12"), QStringLiteral("Zeta")},
                                                     {QStringLiteral("04/12"), {}}};
    EXPECT_EQ(planocompras::TextoListaConsultas(linhas),
              codepage::toWindows1252(u"01/12/2026 | Açores, Lda\r\n02/12/2026 | \r\n | \r\n03/12 | Zeta\r\n\r\n"));
    const QString p = pasta.path(QStringLiteral("lista"));
    QDir().mkpath(p);
    // A date without a supplier is not worth a file: the call reports success and creates none.
    EXPECT_TRUE(planocompras::GravaListaConsultas(p, {{QStringLiteral("x"), {}}}));
    EXPECT_FALSE(QFileInfo::exists(p + QLatin1Char('/') + planocompras::FicheiroListaConsultas)) << "nothing to keep";
    ASSERT_TRUE(planocompras::GravaListaConsultas(p, linhas));
    const std::optional<std::vector<LinhaLida>> lidas = planocompras::LeListaConsultas(p);
    ASSERT_TRUE(lidas);
    // Four rows up to Zeta and the closing empty line make five.
    ASSERT_EQ(lidas->size(), 5u);
    EXPECT_EQ((*lidas)[0].fornecedor, QStringLiteral("Açores, Lda"));
    EXPECT_TRUE((*lidas)[2].vazia);
    EXPECT_EQ((*lidas)[3].fornecedor, QStringLiteral("Zeta")) << "the later supplier stays on its own row";

    // A disk that cannot take a change leaves the list as it was and says why.
    const QByteArray antes = [&] {
        // Read before the failing write, as the content that has to survive it.
        QFile f(p + QLatin1Char('/') + planocompras::FicheiroListaConsultas);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    // Lets the write start and makes its flush report a full disk. The hook is cleared right after
    // the call, so that later writes are not affected.
    fs::setWriteFaultHookForTests([](fs::WriteStep passo, const QString &) { return passo == fs::WriteStep::Flush ? fs::WriteFault{ENOSPC} : fs::WriteFault{}; });
    const fs::WriteResult cheio = planocompras::GravaListaConsultas(p, {{QStringLiteral("05/12"), QStringLiteral("Omega")}});
    fs::setWriteFaultHookForTests({});
    EXPECT_EQ(cheio.reason, fs::WriteReason::NoRoom);
    QFile depois(p + QLatin1Char('/') + planocompras::FicheiroListaConsultas);
    ASSERT_TRUE(depois.open(QIODevice::ReadOnly));
    EXPECT_EQ(depois.readAll(), antes);

    struct Caso
    {
        const char *linha;
        bool vazia;
        std::optional<QString> pedido;
        const char *fornecedor;
    };
    // The last separator splits the line, so "a | b | Forn, SA " gives the date "a | b" and keeps
    // the supplier's final space. Without a separator the line is all supplier and the date is
    // absent, which differs from an empty one. A lone "x" counts as an empty line.
    const Caso casos[] = {{"", true, std::nullopt, ""},
                          {" x ", true, std::nullopt, ""},
                          {"a | b | Forn, SA ", false, QStringLiteral("a | b"), "Forn, SA "},
                          {"  Fornecedor X", false, std::nullopt, "Fornecedor X"},
                          {"05/01/2027 | ", false, QStringLiteral("05/01/2027"), ""}};
    for (const Caso &c : casos) {
        const LinhaLida l = planocompras::LeLinhaConsultas(QString::fromUtf8(c.linha));
        EXPECT_EQ(l.vazia, c.vazia) << c.linha;
        EXPECT_EQ(l.pedido, c.pedido) << c.linha;
        EXPECT_EQ(l.fornecedor, QString::fromUtf8(c.fornecedor)) << c.linha;
    }
}

// The grid is made of the stored consultations with the list file laid over them, row by row. The
// test also checks that showing several purchases does not fill the lead time lists again.
TEST_F(PurchasePanel2Test, ThePanelShowsTheConsultationsTheListFileAndTheLeadTimesOfEachPurchase)
{
    auto j = janela();
    for (int i = 1; i <= 4; ++i)
        consulta(Betao, QStringLiteral("S%1").arg(i), QStringLiteral("p%1").arg(i));
    consulta(Betao, QStringLiteral("Fornecedor de betões pronto a usar e de inertes de toda a região centro, Lda"));
    escreve(lista(), "d1 | A\r\n\r\nx\r\nd3 | C\r\n");
    // Three purchases in turn: the lead time lists are filled once.
    for (const int linha : {LinhaBetao, LinhaCofragens, LinhaBetao}) {
        mostra(*j, linha);
        for (QComboBox *c : {j->Painel->Combo1, j->Painel->Combo2}) {
            ASSERT_EQ(c->count(), 30);
            EXPECT_EQ(c->itemText(0), QStringLiteral("1"));
            EXPECT_EQ(c->itemText(29), QStringLiteral("30"));
        }
    }
    // The titles, five consultations and seven empty rows to write in.
    EXPECT_EQ(j->Painel->MSFG->Rows(), 1 + 5 + 7);
    EXPECT_FALSE(celula(*j, 1, Col::ColId).isEmpty()) << "the record's ID";
    EXPECT_EQ(celula(*j, 1, Col::ColPedido), QStringLiteral("d1"));
    EXPECT_EQ(celula(*j, 1, Col::ColFornecedor), QStringLiteral("A"));
    for (const int r : {2, 3}) {
        EXPECT_EQ(celula(*j, r, Col::ColFornecedor), QStringLiteral("S%1").arg(r));
        EXPECT_EQ(celula(*j, r, Col::ColPedido), QStringLiteral("p%1").arg(r));
    }
    EXPECT_EQ(celula(*j, 4, Col::ColPedido), QStringLiteral("d3"));
    EXPECT_EQ(celula(*j, 4, Col::ColFornecedor), QStringLiteral("C"));
    // A long supplier wraps in its column: its row is taller than a one-line row.
    EXPECT_GT(j->Painel->MSFG->RowHeight(5), j->Painel->MSFG->RowHeight(1));
    // Row 6 is the first empty one; it must not take over the height of the wrapped row above it.
    EXPECT_EQ(j->Painel->MSFG->RowHeight(6), j->Painel->MSFG->RowHeight(1));

    // A purchase without consultations: the titles and seven empty rows; no plan date, no dates.
    mostra(*j, LinhaCofragens);
    ASSERT_EQ(j->Painel->MSFG->Rows(), 8);
    EXPECT_EQ(celula(*j, 0, Col::ColFornecedor), QStringLiteral("Fornecedor"));
    for (int r = 1; r < 8; ++r)
        EXPECT_TRUE(celula(*j, r, Col::ColFornecedor).isEmpty()) << r;
    for (const QLabel *l : {j->Painel->Label9, j->Painel->Label10, j->Painel->Label11})
        EXPECT_TRUE(l->text().isEmpty()) << l->objectName().toStdString();
}

// Gives the two lead times different values, so that swapping them would show in the labels.
TEST_F(PurchasePanel2Test, TheDatesFollowTheAwardDateAndBothLeadTimes)
{
    {
        office::ProjectPlan p;
        ASSERT_EQ(p.open(caminho), office::PlanOpen::Opened);
        p.setResourceMinutes(Betao, ResourceField::ConsultationLead, 2 * 3360);
        p.setResourceMinutes(Betao, ResourceField::AwardLead, 3 * 3360);
        ASSERT_TRUE(p.save());
    }
    auto j = janela();
    mostra(*j, LinhaBetao);
    EXPECT_EQ(j->MSFG2->TextMatrix(LinhaBetao, 9), QStringLiteral("10/mar/2021"));
    // Counting from the award date of 10 March: three weeks later is the 31st, by the award lead
    // time, and two weeks earlier is 24 February, by the consultation lead time.
    EXPECT_EQ(j->Painel->Label9->text(), QStringLiteral("(31/mar/2021)"));
    EXPECT_EQ(j->Painel->Label10->text(), QStringLiteral("(24/fev/2021)"));
    EXPECT_EQ(j->Painel->Label11->text(), QStringLiteral("(10/mar/2021)"));
    EXPECT_EQ(j->Painel->Combo1->currentText(), QStringLiteral("2"));
    EXPECT_EQ(j->Painel->Combo2->currentText(), QStringLiteral("3"));
}

// The date box has no date to show when the plan has none, and what is typed into it is checked on
// leaving without being stored.
TEST_F(PurchasePanel2Test, TheCriticalDateBoxShowsWhatThePlanHoldsAndDropsWhatIsNoDate)
{
    {
        office::ProjectPlan p;
        ASSERT_EQ(p.open(caminho), office::PlanOpen::Opened);
        // Critical without a date ("ND"), and awarded.
        p.setResourceFlag(Betao, ResourceField::Critical, true);
        // The award is what disables the box; the critical mark in the plan still shows as ticked.
        p.setResourceFlag(Betao, ResourceField::Awarded, true);
        ASSERT_TRUE(p.save());
    }
    auto j = janela();
    mostra(*j, LinhaBetao);
    EXPECT_TRUE(j->Check1->isChecked());
    EXPECT_TRUE(j->Text3->text().isEmpty());
    EXPECT_FALSE(j->Check1->isEnabled());

    const QByteArray plano = bytes(caminho);
    struct Caso
    {
        const char *escrito;
        const char *fica;
    };
    // 31 February and a word are no dates, so the box is emptied. A date with a numeric or a named
    // month stays as it was typed, without being rewritten in the other form.
    for (const Caso &c : {Caso{"31/02/2025", ""}, Caso{"amanhã", ""}, Caso{"20/12/2026", "20/12/2026"}, Caso{"20/dez/2026", "20/dez/2026"}}) {
        j->Text3->setText(QString::fromUtf8(c.escrito));
        j->Text3_LostFocus();
        EXPECT_EQ(j->Text3->text(), QString::fromUtf8(c.fica)) << c.escrito;
    }
    // Leaving the box stores nothing; the date goes to the plan and the register when one is
    // picked on the calendar.
    EXPECT_EQ(bytes(caminho), plano);
    EXPECT_EQ(registos(), 0);
    EXPECT_TRUE(linhasRegisto().isEmpty());
}

// A folder that matches no purchase gets a row of its own. Its panel offers to link it to a
// chapter or to delete the folder, and it cannot be marked critical because there is no purchase
// behind it.
TEST_F(PurchasePanel2Test, AFolderOnlyRowOffersTheChapterLinkAndTheFolderDeletion)
{
    // Created before the window opens, because the folders are matched with the purchases when the
    // plan is read.
    QDir().mkpath(fornecimentos + QStringLiteral("/14-Areia"));
    auto j = janela();
    const int linha = linhaDaPasta(*j);
    ASSERT_GT(linha, 0);
    mostra(*j, linha);
    EXPECT_EQ(j->Painel->tarefa->Caption(), QStringLiteral("Associar a capítulo do MSProject"));
    EXPECT_EQ(j->Painel->Eliminar->Caption(), QStringLiteral("Eliminar Pasta"));
    EXPECT_TRUE(j->Painel->Eliminar->isEnabled());
    EXPECT_FALSE(j->Check1->isEnabled());
    EXPECT_EQ(j->Pasta->Caption(), QStringLiteral("Abrir pasta"));
    EXPECT_EQ(j->Painel->Label7->text(), QStringLiteral("Pasta: 14-Areia"));

    // A chapter row: the panel is empty and closed.
    mostra(*j, LinhaTarefa);
    EXPECT_FALSE(j->Painel->Text1->isEnabled());
    EXPECT_FALSE(j->Painel->Eliminar->isEnabled());
    EXPECT_TRUE(j->ListaFicheiros()->Path().isEmpty());
}

// The button goes by the folder the row had when the plan was read, while the label and the list
// go by the disk.
TEST_F(PurchasePanel2Test, TheFolderButtonReadsFromTheRowsFolder)
{
    auto j = janela();
    // No folder at all, then a folder that vanished after the plan was read.
    mostra(*j, LinhaCofragens);
    EXPECT_EQ(j->Pasta->Caption(), QStringLiteral("Criar pasta"));
    // The rename happens after the plan was loaded, so the row still holds a folder that is no
    // longer there.
    ASSERT_TRUE(QDir().rename(pastaBetao, pastaBetao + QStringLiteral(" antiga")));
    mostra(*j, LinhaBetao);
    EXPECT_EQ(j->Pasta->Caption(), QStringLiteral("Abrir pasta"));
    EXPECT_EQ(j->Painel->Label7->text(), QStringLiteral("Pasta: "));
    EXPECT_TRUE(j->ListaFicheiros()->Path().isEmpty());
    EXPECT_EQ(j->ListaFicheiros()->ListItems()->topLevelItemCount(), 0);
}

// Looking at rows must not change the plan, the database or the folders. The list file is written
// when it is first made, when the grid loses the focus and when a consultation is stored.
TEST_F(PurchasePanel2Test, ShowingPurchasesAndAFolderWritesNothing)
{
    QDir().mkpath(fornecimentos + QStringLiteral("/14-Areia"));
    auto j = janela();
    consulta(Betao, QStringLiteral("Fornecedor A"), QStringLiteral("01/12/2026"));
    // The first show makes the list file from the stored consultations.
    mostra(*j, LinhaBetao);
    EXPECT_EQ(bytes(lista()), QByteArray("01/12/2026 | Fornecedor A\r\n\r\n"));
    // The snapshots are taken after the first show, which does write the list file and would
    // otherwise count as a change.
    const QByteArray plano = bytes(caminho), base = bytes(BaseControlo::CaminhoFicheiro(PastaControlo));
    const QStringList pastas = conteudo(fornecimentos);
    for (const int linha : {LinhaCofragens, LinhaBetao, linhaDaPasta(*j), LinhaTarefa, LinhaBetao})
        mostra(*j, linha);
    EXPECT_EQ(bytes(caminho), plano);
    EXPECT_EQ(bytes(BaseControlo::CaminhoFicheiro(PastaControlo)), base);
    EXPECT_EQ(conteudo(fornecimentos), pastas);
    EXPECT_TRUE(linhasRegisto().isEmpty());

    // Leaving the consultations' grid writes the list file as the grid shows them.
    j->Painel->MSFG->setTextMatrix(2, Col::ColFornecedor, QStringLiteral("Fornecedor B"));
    Q_EMIT j->Painel->MSFG->LostFocus();
    EXPECT_EQ(bytes(lista()), QByteArray("01/12/2026 | Fornecedor A\r\n | Fornecedor B\r\n\r\n"));

    // So does each consultation stored from the grid, wherever the focus goes next.
    frmControleComprasEditar &p = *j->Painel;
    // Edits the date of the first row as a user would: a key opens the cell, the text is replaced,
    // and leaving the text box stores it. The second row is still in the file afterwards.
    p.MSFG->select(1, Col::ColPedido, 1, Col::ColPedido);
    int tecla = '0', caracter = '0';
    p.MSFG_KeyDown(tecla, 0);
    p.MSFG_KeyPress(caracter);
    p.TXT->setText(QStringLiteral("05/12/2026"));
    p.TXT_LostFocus();
    EXPECT_EQ(bytes(lista()), QByteArray("05/12/2026 | Fornecedor A\r\n | Fornecedor B\r\n\r\n"));
}

// The list file can be neither read nor written. One message is enough for the purchase, and the
// grid falls back on what the database holds.
TEST_F(PurchasePanel2Test, AListFileThatCannotBeReadIsSaidOnceAndTheGridKeepsTheDatabases)
{
    auto j = janela();
    consulta(Betao, QStringLiteral("Fornecedor A"));
    QDir().mkpath(lista()); // a folder where the file should be: it can be neither read nor written
    scriptedHost().expectMessage(MsgAnswer::Ok, planocompras::FicheiroListaConsultas);
    mostra(*j, LinhaBetao);
    EXPECT_EQ(celula(*j, 1, Col::ColFornecedor), QStringLiteral("Fornecedor A"));
    // Tries to write, and the purchase is then shown again. Both run into the same folder, yet a
    // single message was scripted.
    j->GravaControloConsultas();
    mostra(*j, LinhaBetao);
    EXPECT_TRUE(scriptedHost().drained());
}

// A workbook in the purchase folder fills an empty purchase and is deleted once its rows are in
// the list file. If it cannot be read, or the purchase already has consultations, it stays where
// it is.
TEST_F(PurchasePanel2Test, AConsultationWorkbookIsImportedOnceAndDeletedOnlyAfterItWasRead)
{
    {
        office::WorkbookWriter w;
        w.setText(5, 2, QStringLiteral("Fornecedor"));
        // Supplier, date and notes, written to columns 2, 3 and 5 from row 6 on, under the title
        // in row 5.
        const char *const linhas[][3] = {{"Alfa", "01/12/2026", "primeira"}, {"Beta", "02/12/2026", ""}, {"Gama", "03/12/2026", "última"}};
        for (int i = 0; i < 3; ++i)
            for (int c = 0; c < 3; ++c)
                w.setText(6 + i, std::array{2, 3, 5}[std::size_t(c)], QString::fromUtf8(linhas[i][c]));
        w.save(livro());
    }
    auto j = janela();
    // Selecting the row fills the panel once. mostra() would fill it a second time, and the
    // imported notes, which the list file has no place for, would be gone before they could be
    // checked.
    j->MSFG2->select(LinhaBetao, 1, LinhaBetao, 1);
    EXPECT_EQ(celula(*j, 1, Col::ColFornecedor), QStringLiteral("Alfa"));
    EXPECT_EQ(celula(*j, 1, Col::ColObs), QStringLiteral("primeira")) << "until the panel is filled again";
    EXPECT_EQ(celula(*j, 3, Col::ColFornecedor), QStringLiteral("Gama"));
    EXPECT_EQ(celula(*j, 3, Col::ColPedido), QStringLiteral("03/12/2026"));
    EXPECT_EQ(bytes(lista()), codepage::toWindows1252(u"01/12/2026 | Alfa\r\n02/12/2026 | Beta\r\n03/12/2026 | Gama\r\n\r\n"));
    EXPECT_FALSE(QFileInfo::exists(livro()));
    EXPECT_EQ(registos(), 0);

    // A workbook that is none is kept, said once.
    QFile::remove(lista());
    // With the list file removed the purchase has no consultations again, so this workbook is
    // tried.
    escreve(livro(), "not a workbook");
    mostra(*j, LinhaCofragens);
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("PS02.01.R00"));
    mostra(*j, LinhaBetao);
    mostra(*j, LinhaBetao);
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_TRUE(QFileInfo::exists(livro()));
    // A purchase that has consultations takes nothing from a workbook and leaves it there.
    consulta(Betao, QStringLiteral("Delta"));
    mostra(*j, LinhaBetao);
    EXPECT_EQ(celula(*j, 1, Col::ColFornecedor), QStringLiteral("Delta"));
    EXPECT_TRUE(QFileInfo::exists(livro()));
}

// The workbook starts with a good row and goes on with one far beyond the 1048576 rows of an Excel
// sheet. It has to be refused as a whole: Alfa is not imported and the file is kept.
TEST_F(PurchasePanel2Test, AConsultationWorkbookWithRowsPastTheSheetsLastIsRefusedNamingIt)
{
    // The third row has no number and so follows the second. 2147483647 is the highest 32-bit
    // signed integer, and counting one further would overflow.
    LivroManual(livro(), "<row r=\"6\"><c r=\"B6\" t=\"inlineStr\"><is><t>Alfa</t></is></c></row>"
                         "<row r=\"2147483647\"><c><v>1</v></c></row><row><c t=\"inlineStr\"><is><t>Beta</t></is></c></row>");
    auto j = janela();
    scriptedHost().expectMessage(MsgAnswer::Ok, QFileInfo(livro()).fileName());
    mostra(*j, LinhaBetao);
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_EQ(celula(*j, 1, Col::ColFornecedor), QString());
    EXPECT_TRUE(QFileInfo::exists(livro()));
}

// Drops files and folders on the list: new entries are copied with their contents, an existing
// name is replaced after a question, and a folder is not copied into itself.
TEST_F(PurchasePanel2Test, DropsCopyIntoTheShownFolderAskBeforeReplacingAndNeverIntoThemselves)
{
    const QString fora = pasta.path(QStringLiteral("fora"));
    QDir().mkpath(fora + QStringLiteral("/Propostas/2026"));
    escreve(fora + QStringLiteral("/Propostas/2026/a.pdf"), "a");
    escreve(fora + QStringLiteral("/Caderno.pdf"), "novo");
    escreve(pastaBetao + QStringLiteral("/Caderno.pdf"), "velho");
    auto j = janela();
    mostra(*j, LinhaBetao);

    // The one question is for Caderno.pdf, which exists in both places; Propostas is new and is
    // copied without asking.
    scriptedHost().expectMessage(MsgAnswer::No, QStringLiteral("Caderno.pdf"));
    j->FileLV1_OLEDragDrop({fora + QStringLiteral("/Propostas"), fora + QStringLiteral("/Caderno.pdf")});
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_EQ(bytes(pastaBetao + QStringLiteral("/Propostas/2026/a.pdf")), QByteArray("a"));
    EXPECT_EQ(bytes(pastaBetao + QStringLiteral("/Caderno.pdf")), QByteArray("velho"));
    scriptedHost().expectMessage(MsgAnswer::Yes, QStringLiteral("Caderno.pdf"));
    j->FileLV1_OLEDragDrop({fora + QStringLiteral("/Caderno.pdf")});
    EXPECT_EQ(bytes(pastaBetao + QStringLiteral("/Caderno.pdf")), QByteArray("novo"));

    // The shown folder on its own list, an entry on itself: nothing copied.
    const QStringList antes = conteudo(pastaBetao);
    // The folder dropped on its own list is named in a message. The file dropped on itself has the
    // same source and target, so copying could destroy it; the snapshot shows it untouched.
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("12-Betão"));
    j->FileLV1_OLEDragDrop({pastaBetao, pastaBetao + QStringLiteral("/Caderno.pdf")});
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_EQ(conteudo(pastaBetao), antes);
}

// Prints once with nothing to list, then again after the site is entered as planned and one
// purchase is critical.
TEST_F(PurchasePanel2Test, TheCriticalPurchasesPrintoutListsThePlannedSitesRegister)
{
    auto j = janela();
    EXPECT_TRUE(j->ImprimirCC->isEnabled());
    auto *vazia = new RecordingSurface;
    j->Doc.reset(vazia);
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("Nada para imprimir"));
    j->ImprimirCC_Click();
    EXPECT_TRUE(scriptedHost().drained());
    {
        db::Database base = BaseControlo::Abre(PastaControlo);
        base.execute(fixtureDoor(), QStringLiteral("INSERT INTO Obras (obra, Estado, controleplaneamento) VALUES ('OB1', 1, 1)"));
        base.execute(fixtureDoor(), QStringLiteral("INSERT INTO AcoesObras (Obra, Data, Descricao, Responsavel, Concluido, ordem) "
                                    "VALUES ('OB1', ?, 'Betonar', 'todos', 0, 1)"),
                     {dia(1)});
    }
    // Marked in the window, not in the database, so the printout is checked against what the panel
    // really stores.
    mostra(*j, LinhaBetao);
    j->Check1->setChecked(true);
    j->Check1_MouseUp();
    auto *folha = new RecordingSurface;
    j->Doc.reset(folha);
    j->ImprimirCC_Click();
    EXPECT_TRUE(folha->texts().join(QLatin1Char('|')).contains(QStringLiteral("Betão")));
}

} // namespace plano_compras2

namespace plano_compras2 {

// A critical mark goes to two places, the register and the plan. When the plan cannot be saved,
// neither may keep it, the window goes back to the stored state, and neither the log nor the site
// tasks hear of it.
TEST_F(PurchasePlan2Test, APlanThatCannotBeSavedTakesTheRegistersRowBack)
{
    auto j = janela();
    QStringList avisos;
    const QMetaObject::Connection ligacao = QObject::connect(&AvisoComprasCriticas::instancia(), &AvisoComprasCriticas::alterada,
                                                             [&](const QString &obra) { avisos << obra; });
    const auto desliga = qScopeGuard([&] { QObject::disconnect(ligacao); });
    mostra(*j, LinhaBetao);
    // Taken before the failure is set up, to show that the failed save left the plan file whole.
    const QByteArray plano = bytes(caminho);
    // A folder where the plan's backup goes: the save cannot finish.
    QFile::remove(caminho + QStringLiteral(".bak"));
    ASSERT_TRUE(QDir().mkpath(caminho + QStringLiteral(".bak")));
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("Não foi possível gravar o plano"));
    j->Check1->setChecked(true);
    j->Check1_MouseUp();
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_EQ(registos(), 0);
    EXPECT_EQ(bytes(caminho), plano);
    EXPECT_FALSE(j->Check1->isChecked()) << "shown again as stored";
    EXPECT_EQ(j->MSFG2->TextMatrix(LinhaBetao, 7), QString());
    EXPECT_TRUE(linhasRegisto().isEmpty()) << "nothing stored, nothing logged";
    EXPECT_TRUE(avisos.isEmpty()) << "the site tasks are not told";
    // The same holds for the options: the save fails again, and no log line may claim the change.
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("Não foi possível gravar o plano"));
    j->Painel->Option_MouseUp(j->Painel->Option2);
    EXPECT_TRUE(linhasRegisto().isEmpty());
}

// The window has two grids and one wheel handler. The grid that last reported the focus is the one
// that scrolls, and the wheel is released when it loses the focus.
TEST_F(PurchasePlan2Test, TheWheelScrollsTheGridThatLastHadTheFocus)
{
    auto j = janela();
    mostra(*j, LinhaBetao);
    j->Painel->Combo3->show();
    // The signal is emitted by hand because the window is not shown and would not get a real
    // focus.
    Q_EMIT j->MSFG2->GotFocus();
    EXPECT_EQ(j->GrelhaActiva, QStringLiteral("msfg2"));
    EXPECT_TRUE(FuncoesPublicas::RodaRatoLigada(j.get()));
    EXPECT_FALSE(j->Painel->Combo3->isVisible());
    j->MSFG2->setTopRow(1);
    j->MouseWheel(0, -120, 0, 0);
    EXPECT_GT(j->MSFG2->TopRow(), 1);
    const int plano = j->MSFG2->TopRow();
    Q_EMIT j->MSFG2->LostFocus();
    EXPECT_FALSE(FuncoesPublicas::RodaRatoLigada(j.get()));

    Q_EMIT j->Painel->MSFG->GotFocus();
    EXPECT_EQ(j->GrelhaActiva, QStringLiteral("msfg"));
    j->Painel->MSFG->setTopRow(1);
    j->MouseWheel(0, -120, 0, 0);
    // One notch of the wheel, 120 units, moves three rows: from 1 to 4. The plan's grid stays
    // where its own scroll left it.
    EXPECT_EQ(j->Painel->MSFG->TopRow(), 4);
    EXPECT_EQ(j->MSFG2->TopRow(), plano);
}

// A double click acts by the kind of entry: it enters a folder, goes up but not beyond the
// purchase folder, or opens a document.
TEST_F(PurchasePlan2Test, ADoubleClickInTheListEntersFoldersClimbsToTheRootAndOpensDocuments)
{
    QDir().mkpath(pastaBetao + QStringLiteral("/Propostas"));
    QFile(pastaBetao + QStringLiteral("/Mapa Comparativo.MCP")).open(QIODevice::WriteOnly);
    QStringList abertos;
    // Stands in for opening documents on the desktop and notes the path instead; the guard takes
    // it out again at the end.
    shell::setDocumentOpener([&](const QString &c) {
        abertos << c;
        return true;
    });
    const auto repoe = qScopeGuard([] { shell::setDocumentOpener({}); });
    // Removed first, so that the "True" read at the end must have been written by the clicks of
    // this test.
    settings::DeleteSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("moverjanela"));
    auto j = janela();
    mostra(*j, LinhaBetao);
    FileLV *lista = j->ListaFicheiros();
    const QString raiz = lista->Path();
    // FileLV1_DblClick takes no argument and works on the current entry, so that is set first. The
    // lambda returns straight after, because entering a folder replaces the entries the loop is
    // going through.
    const auto clica = [&](const QString &nome) {
        for (int i = 0; i < lista->ListItems()->topLevelItemCount(); ++i)
            if (lista->ListItems()->topLevelItem(i)->text(0) == nome) {
                lista->ListItems()->setCurrentItem(lista->ListItems()->topLevelItem(i));
                j->FileLV1_DblClick();
                return true;
            }
        return false;
    };
    // At the purchase folder the upward entry may or may not be listed; if it is, clicking it must
    // leave the path alone.
    if (lista->ListItems()->topLevelItemCount() > 0 && FileLV::Tag(lista->ListItems()->topLevelItem(0)) == QLatin1String(FileLV::TagSobe)) {
        ASSERT_TRUE(clica(QStringLiteral("..")));
        EXPECT_EQ(lista->Path(), raiz) << "never above the purchase folder";
    }
    ASSERT_TRUE(clica(QStringLiteral("Propostas")));
    EXPECT_EQ(lista->Path(), QDir(raiz).filePath(QStringLiteral("Propostas")));
    ASSERT_TRUE(clica(QStringLiteral("..")));
    EXPECT_EQ(lista->Path(), raiz);
    ASSERT_TRUE(clica(QStringLiteral("Mapa Comparativo.MCP")));
    EXPECT_EQ(abertos.size(), 1);
    EXPECT_EQ(settings::GetSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("moverjanela")),
              QStringLiteral("True"));
    settings::DeleteSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("moverjanela"));
}

} // namespace plano_compras2

namespace plano_compras2 {

// Checks the chapter list and what remains in the panel after a purchase is added or deleted, when
// the row it showed may have moved or gone.
TEST_F(PurchasePlan2Test, TheChapterListDropsDownEmptyAndNewOrDeletedPurchasesLeaveNothingSelected)
{
    auto j = janela();
    mostra(*j, LinhaBetao);
    j->tarefa_Click();
    QComboBox *capitulos = j->Painel->Combo3;
    EXPECT_FALSE(capitulos->isHidden());
    // The plan's one chapter, Estrutura; the project's own summary task is not offered.
    EXPECT_EQ(capitulos->count(), 1);
    EXPECT_EQ(capitulos->currentIndex(), -1) << "no chapter offered before the user picks one";
    EXPECT_EQ(capitulos->maxVisibleItems(), 20);
    capitulos->hidePopup();
    capitulos->hide();

    // Scripted before the click, because the handler asks for the name while it runs.
    scriptedHost().expectInput(QStringLiteral("Areia"), QStringLiteral("nome da compra"));
    j->NovaCompra_Click();
    const QList<office::PlanResource> recursos = relido()->resources();
    EXPECT_TRUE(std::any_of(recursos.begin(), recursos.end(), [](const office::PlanResource &r) { return r.name == QStringLiteral("Areia"); }));
    // An empty, disabled name box shows that no purchase is left for editing, so text typed now
    // cannot end up on the one shown before.
    EXPECT_TRUE(j->Painel->Text1->text().isEmpty());
    EXPECT_FALSE(j->Painel->Text1->isEnabled());

    mostra(*j, LinhaCofragens);
    ASSERT_EQ(j->Painel->Text1->text(), QStringLiteral("Cofragens"));
    // Without a folder, only the purchase is asked about.
    scriptedHost().expectMessage(MsgAnswer::Yes, QStringLiteral("Eliminar 'Cofragens' ?"));
    // One question is scripted, since there is no folder to ask about as well. Afterwards the
    // resource is gone from the saved plan, not just from the grid.
    j->Eliminar_Click();
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_FALSE(relido()->hasResource(Cofragens));
    EXPECT_TRUE(j->Painel->Text1->text().isEmpty());
    EXPECT_FALSE(j->Painel->Eliminar->isEnabled());
}

} // namespace plano_compras2
