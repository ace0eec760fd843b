/*
 * Drives the site plan's task dialog, its chart and the link between a work and its plan against
 * real files in a temporary folder. The fixture writes a small project XML and empties the shared
 * plan session around its tests; a test activates the plan, calls a window's handlers directly and
 * mostly reads the file again through a new plan object to see what was stored. Messages, inputs
 * and pickers are answered by a scripted host, so an answer has to be queued before the handler
 * that asks for it. The test of the purchase initials needs none of this and checks a plain text
 * function.
 */
#include "FixturePlanoSemanal.h"

#include "common/Globais.h"
#include "costcontrol/data/BaseControlo.h"
#include "planning/siteplans/SeletoresPlano.h"
#include "planning/siteplans/frmPlano2.h"
#include "planning/siteplans/frmPlanoSemanal2.h"
#include "platform/office/PlanSession.h"
#include "support/Fixture.h"
#include "support/TestSupport.h"

#include <QComboBox>
#include <QDir>
#include <QFile>

namespace planos_obra {

using office::PlanField;
using office::ResourceField;
using ui::MsgAnswer;

// A site plan: "Estrutura" (code 3) with Pilares and Lajes under it, "Acabamentos" apart; two
// purchases, Aço on Pilares.
const char *const PlanoObra = R"(<?xml version="1.0" encoding="UTF-8"?>
<Project xmlns="http://schemas.microsoft.com/project"><MinutesPerDay>480</MinutesPerDay><Tasks>
<Task><UID>0</UID><ID>0</ID><Name>Obra</Name><OutlineLevel>0</OutlineLevel></Task>
<Task><UID>1</UID><ID>1</ID><Name>Estrutura</Name><OutlineLevel>1</OutlineLevel><Start>2025-03-03T08:00:00</Start><Finish>2025-03-14T17:00:00</Finish><Summary>1</Summary></Task>
<Task><UID>2</UID><ID>2</ID><Name>Pilares</Name><OutlineLevel>2</OutlineLevel><Start>2025-03-03T08:00:00</Start><Finish>2025-03-07T17:00:00</Finish><Duration>PT40H0M0S</Duration><PercentComplete>20</PercentComplete></Task>
<Task><UID>3</UID><ID>3</ID><Name>Lajes</Name><OutlineLevel>2</OutlineLevel><Start>2025-03-10T08:00:00</Start><Finish>2025-03-14T17:00:00</Finish></Task>
<Task><UID>4</UID><ID>4</ID><Name>Acabamentos</Name><OutlineLevel>1</OutlineLevel><Start>2025-03-17T08:00:00</Start><Finish>2025-03-21T17:00:00</Finish></Task>
</Tasks><Resources>
<Resource><UID>1</UID><ID>1</ID><Name>Aço</Name><ExtendedAttribute><FieldID>205520904</FieldID><Value>c</Value></ExtendedAttribute></Resource>
<Resource><UID>2</UID><ID>2</ID><Name>Cofragem</Name><ExtendedAttribute><FieldID>205520904</FieldID><Value>c</Value></ExtendedAttribute></Resource>
<Resource><UID>3</UID><ID>3</ID><Name>Pedreiro</Name><ExtendedAttribute><FieldID>205520904</FieldID><Value>m</Value></ExtendedAttribute></Resource>
</Resources><Assignments>
<Assignment><UID>1</UID><TaskUID>2</TaskUID><ResourceUID>1</ResourceUID><Units>1</Units></Assignment>
<Assignment><UID>2</UID><TaskUID>2</TaskUID><ResourceUID>3</ResourceUID><Units>1</Units></Assignment>
</Assignments></Project>
)";

class SitePlanTest : public FixturePlanoSemanal
{
protected:
    void SetUp() override
    {
        // The session is one shared instance, so it is emptied before the new plan is written;
        // otherwise a plan activated by an earlier test could still be the active one.
        FixturePlanoSemanal::SetUp();
        office::PlanSession::instance().clear();
        caminho = pasta.path(QStringLiteral("obra.xml"));
        escreve(PlanoObra);
    }
    void TearDown() override
    {
        office::PlanSession::instance().clear();
        FixturePlanoSemanal::TearDown();
    }
    void escreve(const QByteArray &bytes)
    {
        QFile f(caminho);
        // Truncate replaces the whole content, and the QFile destructor flushes and closes it, so
        // the plan can be opened by path right after this returns.
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(bytes);
    }
    QByteArray conteudoPlano() const
    {
        QFile f(caminho);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Whether the task holds the resource in the plan as stored, asked of one plan read.
    bool temAtribuicao(qint64 tarefa, qint64 recurso) const
    {
        const auto plano = relido();
        return plano->hasAssignment(plano->taskByUid(tarefa), recurso);
    }
    // The plan as the file now holds it.
    std::unique_ptr<office::ProjectPlan> relido() const
    {
        // A new object for each call, so that checks see what reached the disk and not what a
        // dialog or the session holds in memory. EXPECT is used because ASSERT needs a function
        // that returns void.
        auto p = std::make_unique<office::ProjectPlan>();
        EXPECT_EQ(p->open(caminho), office::PlanOpen::Opened);
        return p;
    }
    // The dialog of a task, shown on the active plan.
    std::unique_ptr<frmPlanoSemanal2> dialogo(qint64 uid)
    {
        // The dialog takes its plan from the session, so activation comes first, and uniqueID has
        // to be set before show(), which fills the fields from that task.
        EXPECT_EQ(office::PlanSession::instance().activate(caminho), office::PlanOpen::Opened);
        auto d = std::make_unique<frmPlanoSemanal2>();
        d->uniqueID = uid;
        d->show();
        return d;
    }
    static int linhaDe(frmPlanoSemanal2 &d, const QString &nome)
    {
        // Row 0 is the heading, so the search starts at 1 and -1 means that no purchase has this
        // name.
        for (int r = 1; r < d.MSFG->Rows(); ++r)
            if (d.MSFG->TextMatrix(r, 1) == nome)
                return r;
        return -1;
    }
    // The picker answered with the entry of that name.
    void escolhe(const QString &nome)
    {
        // This only queues the answer. The function runs later, when a command opens the picker,
        // which is why nome is captured by value. The reference form of dynamic_cast throws
        // std::bad_cast if another dialog turns up instead.
        scriptedHost().expectModal([nome](QWidget &w) {
            auto &s = dynamic_cast<SeletorPlano &>(w);
            s.show();
            s.Combo1->setCurrentIndex(s.Combo1->findText(nome));
            s.Ok_Click();
            return 1;
        });
    }

    TempDir pasta;
    QString caminho;
};

// One dialog stays open throughout, so the steps build on each other: Pilares starts with Aço,
// gains "nova compra" and Cofragem, loses Aço to Lajes and then gives up Cofragem. Ok_Click is not
// called here; what the file shows was saved by the commands themselves.
TEST_F(SitePlanTest, PurchasesAreCreatedAttachedMovedAndRemovedEachSavedAtOnce)
{
    auto d = dialogo(2);
    EXPECT_EQ(d->Label4->text(), QStringLiteral("Pilares"));
    // PT40H is 2400 minutes, which at 480 minutes a day makes 5 days.
    EXPECT_EQ(d->Label10->text(), QStringLiteral("5"));
    EXPECT_EQ(d->Slider1->value(), 20);
    EXPECT_EQ(d->MSFG->Rows(), 2) << "the labour resource is no purchase";
    EXPECT_EQ(d->MSFG->TextMatrix(1, 2), QStringLiteral("ND"));

    // Cancelling the name creates nothing: the file stays byte for byte.
    const QByteArray antes = conteudoPlano();
    scriptedHost().expectInput(std::nullopt, QStringLiteral("nome da compra"));
    d->NovaCompra_Click();
    EXPECT_EQ(conteudoPlano(), antes);

    // The default name: a purchase with two weeks for each lead time, on the task.
    PlanoSemanalAlterado = false;
    scriptedHost().expectInput(QStringLiteral("nova compra"), QStringLiteral("nome da compra"));
    d->NovaCompra_Click();
    EXPECT_TRUE(PlanoSemanalAlterado);
    {
        auto p = relido();
        // The new resource is expected at the end of the list. Its uid is assigned by the plan, so
        // it is read here and used for the checks that follow.
        const office::PlanResource nova = p->resources().last();
        EXPECT_EQ(nova.name, QStringLiteral("nova compra"));
        EXPECT_EQ(nova.kindMark, QStringLiteral("c"));
        // At 480 minutes a day 6720 minutes are 14 days, so a week counts as 7 x 480 = 3360
        // minutes.
        EXPECT_EQ(p->resourceMinutes(nova.uid, ResourceField::AwardLead), 6720);
        EXPECT_EQ(p->resourceMinutes(nova.uid, ResourceField::ConsultationLead), 6720);
        EXPECT_TRUE(p->hasAssignment(p->taskByUid(2), nova.uid));
    }
    EXPECT_NE(linhaDe(*d, QStringLiteral("nova compra")), -1);

    // Attach "Cofragem"; attaching it again is refused with its message.
    escolhe(QStringLiteral("Cofragem"));
    d->CommandB1_Click();
    EXPECT_TRUE(temAtribuicao(2, 2));
    escolhe(QStringLiteral("Cofragem"));
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("A tarefa já contém esta compra"));
    d->CommandB1_Click();

    // Move: nothing selected is refused; a target holding it is refused; then Aço moves to Lajes.
    d->MSFG->setRow(0);
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("para a mover"));
    d->CommandB2_Click();
    // The row is looked up by name because the grid has gained rows since the start. The selection
    // must outlast the refused move, as the second CommandB2_Click runs without selecting Aço
    // again.
    d->MSFG->setRow(linhaDe(*d, QStringLiteral("Aço")));
    escolhe(QStringLiteral("Pilares"));
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("selecionada já contém"));
    d->CommandB2_Click();
    escolhe(QStringLiteral("Lajes"));
    d->CommandB2_Click();
    {
        auto p = relido();
        // Both ends are checked: looking only at Lajes would also accept a copy, and looking only
        // at Pilares would also accept a loss.
        EXPECT_FALSE(p->hasAssignment(p->taskByUid(2), 1));
        EXPECT_TRUE(p->hasAssignment(p->taskByUid(3), 1));
    }
    EXPECT_EQ(linhaDe(*d, QStringLiteral("Aço")), -1);

    // Remove asks; the dialog stays open with what was typed.
    d->Text1->setPlainText(QStringLiteral("escrito"));
    d->MSFG->setRow(linhaDe(*d, QStringLiteral("Cofragem")));
    scriptedHost().expectMessage(MsgAnswer::No, QStringLiteral("Eliminar Cofragem ?"));
    d->eliminarcompra_Click();
    EXPECT_TRUE(temAtribuicao(2, 2));
    scriptedHost().expectMessage(MsgAnswer::Yes, QStringLiteral("Eliminar Cofragem ?"));
    d->eliminarcompra_Click();
    EXPECT_FALSE(temAtribuicao(2, 2));
    EXPECT_TRUE(relido()->hasResource(2)) << "the purchase stays in the plan";
    EXPECT_EQ(d->Text1->toPlainText(), QStringLiteral("escrito"));
    EXPECT_TRUE(QFile::exists(caminho + QStringLiteral(".bak")));
    EXPECT_TRUE(scriptedHost().drained());
}

// Task 1 is a summary, so the dialog hides the slider. Even with its value forced to 90, accepting
// stores the other fields and leaves the progress at the fixture's 0.
TEST_F(SitePlanTest, AcceptWritesTheFieldsAndASummaryKeepsItsProgress)
{
    auto d = dialogo(1);
    EXPECT_FALSE(d->Slider1->isVisibleTo(d.get())) << "a summary's progress is its subtasks'";
    d->Slider1->setValue(90);
    d->Text1->setPlainText(QStringLiteral("Vigiar betonagem"));
    d->Text2->setText(QStringLiteral("Plano de betonagem"));
    d->Check1->setChecked(true);
    d->Ok_Click();
    auto p = relido();
    const office::PlanTask t = p->taskByUid(1);
    EXPECT_EQ(t.percentComplete(), 0);
    EXPECT_EQ(t.text(PlanField::Observations), QStringLiteral("Vigiar betonagem"));
    EXPECT_EQ(t.text(PlanField::Preparation), QStringLiteral("Plano de betonagem"));
    EXPECT_TRUE(t.flag(PlanField::PreparationDone));

    // With no plan open every command says so.
    office::PlanSession::instance().clear();
    // With the session empty, showing the dialog warns once and Ok_Click warns again, so each call
    // needs its own queued answer.
    frmPlanoSemanal2 semPlano;
    semPlano.uniqueID = 2;
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("Não há um plano"));
    semPlano.show();
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("Não há um plano"));
    semPlano.Ok_Click();
    EXPECT_TRUE(scriptedHost().drained());
}

// Both dialogs load the task before either one saves, so the second holds an outdated observation.
// Accepting must write just the fields changed in that dialog; writing them all would put the
// empty observation back.
TEST_F(SitePlanTest, TwoDialogsOfOneTaskNeverUndoEachOthersFields)
{
    auto um = dialogo(2), dois = dialogo(2);
    // The first notes the task; the second, opened before, writes its preparation only.
    um->Text1->setPlainText(QStringLiteral("Vigiar betonagem"));
    um->Ok_Click();
    dois->Text2->setText(QStringLiteral("Plano de betonagem"));
    dois->Ok_Click();
    EXPECT_TRUE(scriptedHost().drained());
    // The task is a handle into its plan: the plan is kept while the task is read.
    const auto plano = relido();
    office::PlanTask t = plano->taskByUid(2);
    EXPECT_EQ(t.text(PlanField::Observations), QStringLiteral("Vigiar betonagem"));
    EXPECT_EQ(t.text(PlanField::Preparation), QStringLiteral("Plano de betonagem"));

    // Two more: the one opened first moves the progress after the other did: refused, naming the
    // stored progress, and shown the task as it is now.
    auto tres = dialogo(2);
    // This dialog opens after tres but saves first. Both loaded 20; once 40 is stored, the value
    // no longer matches what tres loaded, and its 60 is refused.
    um = dialogo(2);
    um->Slider1->setValue(40);
    um->Ok_Click();
    tres->Slider1->setValue(60);
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("\"40\""));
    tres->Ok_Click();
    EXPECT_TRUE(scriptedHost().drained());
    // The temporary plan lives until the end of the full expression, long enough for the task
    // handle taken from it.
    EXPECT_EQ(relido()->taskByUid(2).percentComplete(), 40);
    EXPECT_EQ(tres->Slider1->value(), 40);
    EXPECT_TRUE(tres->isVisible());
}

TEST_F(SitePlanTest, ChartPlacesFiveSubtasksThreeAboveTwoBelowAndLeavesStrayOnesOut)
{
    {
        office::ProjectPlan p;
        ASSERT_EQ(p.open(caminho), office::PlanOpen::Opened);
        // An uncoded task with a purchase before any sub-level entry: a code nothing matches.
        p.taskByUid(2).setText(PlanField::PlanCode, QString());
        p.taskByUid(1).setText(PlanField::PlanCode, QStringLiteral("3"));
        p.taskByUid(1).setPercentComplete(100);
        for (int i = 1; i <= 5; ++i) {
            // The fixture's IDs run from 0 to 4, so 99 names no existing task; the chart checks
            // below rely on the new tasks keeping their insertion order.
            auto t = p.insertTaskBefore(99, QStringLiteral("Sub %1").arg(i), 2);
            t.setText(PlanField::PlanCode, QStringLiteral("3.%1").arg(i));
        }
        ASSERT_TRUE(p.save());
    }
    frmPlano2 grafico;
    grafico.link = caminho;
    grafico.show();
    ASSERT_EQ(grafico.Topo.size(), 1u);
    // Six entries: the uncoded Pilares comes first, then the five inserted tasks, so number i of
    // the loop below is at index i + 1. The sizes are asserted because the following lines index
    // both lists directly.
    ASSERT_EQ(grafico.Sub.size(), 6u);
    EXPECT_EQ(grafico.Sub[0].codigo, QStringLiteral(".(+) "));
    EXPECT_TRUE(grafico.Sub[0].rect.isNull()) << "not drawn";
    const EntradaPlano &topo = grafico.Topo[0];
    const int b = topo.rect.bottom();
    // The boxes are 50 apart. Three are stacked above the parent at 50, 100 and 150; the others
    // count from its bottom edge b, so i = 3 gives b + 50 and i = 4 gives b + 100.
    const int tops[] = {50, 100, 150, b + 50, b + 100};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(grafico.Sub[std::size_t(i) + 1].rect.top(), tops[i]) << i;
    // At 100 percent the progress width is right minus left plus 10; a newly inserted task has
    // made no progress and gets 0.
    EXPECT_EQ(topo.larguraProgresso, topo.rect.right() - topo.rect.left() + 10);
    EXPECT_EQ(grafico.Sub[1].larguraProgresso, 0);
    // The canvas holds all it draws.
    EXPECT_GE(grafico.Picture1->height(), b + 100 + 30);

    // A click in a box opens the task's dialog; a click on the margin opens nothing.
    scriptedHost().expectModal([](QWidget &w) {
        EXPECT_EQ(w.property("uniqueID").toLongLong(), 1);
        return 0;
    });
    // One modal is queued for two clicks: 5 inside the left edge uses it up, and 2 outside the
    // edge must not ask for another.
    grafico.Picture1_MouseDown(1, 0, topo.rect.left() + 5, topo.rect.top() + 5);
    grafico.Picture1_MouseDown(1, 0, topo.rect.left() - 2, topo.rect.top() + 5);
    EXPECT_TRUE(scriptedHost().drained());

    // No plan to read: said, and nothing drawn.
    office::PlanSession::instance().clear();
    frmPlano2 semPlano;
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("Não há um plano"));
    semPlano.show();
    EXPECT_TRUE(semPlano.Topo.empty() && semPlano.Sub.empty());
    EXPECT_TRUE(scriptedHost().drained());
}

// A purchase arrives as ";name(state)". A late one gives a lower-case initial, one carried out a
// capital, and "por executar" adds "pe", so Betão pronto becomes "Bpe". Two share a line, joined
// by "; ", and the line break follows the second: Areia, Cimento and Tijolo give "A; C", a break,
// then "T".
TEST(SitePlanChart, PurchaseInitials)
{
    struct Caso
    {
        const char *compras;
        const char *iniciais;
    };
    for (const Caso c : {Caso{"", ""}, Caso{";Aço A500(atrasada)", "a"},
                         Caso{";Aço A500(atrasada);Betão pronto(por executar)", "a; Bpe\r\n"},
                         Caso{";Areia(efetuada);Cimento(efetuada);Tijolo(efetuada)", "A; C\r\nT"}}) {
        EXPECT_EQ(frmPlano2::AbreviaCompras(QString::fromUtf8(c.compras)), QString::fromUtf8(c.iniciais)) << c.compras;
    }
}

TEST_F(SitePlanTest, TheLinkIsStoredRelativeToTheWorksFolderOrNotAtAll)
{
    // These globals are shared by the whole test program; the old values are put back at the end
    // because the paths set here lie in a temporary folder.
    const QString antesControlo = PastaControlo, antesObras = PastaObras, antesObra = ObraActual;
    PastaControlo = pasta.path(QStringLiteral("controlo")) + QLatin1Char('/');
    QDir().mkpath(PastaControlo);
    BaseControlo::CriaBaseControlo(BaseControlo::CaminhoFicheiro(PastaControlo), [](db::Database &base) {
        base.execute(fixtureDoor(), QStringLiteral("INSERT INTO Obras (obra) VALUES (?)"), {QStringLiteral("Casa")});
    });
    PastaObras = pasta.path(QStringLiteral("Obras"));
    QDir().mkpath(PastaObras + QStringLiteral("/2025"));
    ObraActual = QStringLiteral("Casa");
    comTabelas();
    const auto ligacao = [] {
        // The database is opened anew for each call, so the value is the stored one; a link that
        // was not set reads as empty text.
        db::Database base = BaseControlo::Abre(PastaControlo);
        return base.scalar(QStringLiteral("SELECT linkproject FROM Obras WHERE obra = 'Casa'"));
    };

    struct Caso
    {
        QString escolhido;
        QString guardado; // empty: refused, nothing stored
    };
    // The order matters: the refused paths run while the link is still empty, and the accepted one
    // is last because the closing check expects its value to remain. "obras" against "Obras" shows
    // that letter case is ignored; taking the works folder off the path leaves 2025/plano.xml.
    const Caso casos[] = {
        {pasta.path(QStringLiteral("Outra/plano.xml")), {}},
        {pasta.path(QStringLiteral("x/Obras/2025/plano.xml")), {}}, // the folder's text mid-path
        {pasta.path(QStringLiteral("Obras2/plano.xml")), {}},       // a folder that only begins the same
        {pasta.path(QStringLiteral("obras/2025/plano.xml")), QStringLiteral("2025/plano.xml")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.escolhido.toStdString());
        frmPlanoSemanalObra *j = abre();
        ASSERT_TRUE(j);
        scriptedHost().expectOpenFile(c.escolhido);
        if (c.guardado.isEmpty())
            scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("pasta de obras"));
        j->AssociarProject();
        EXPECT_TRUE(scriptedHost().drained());
        EXPECT_EQ(ligacao().toText(), c.guardado.isEmpty() ? QString() : c.guardado);
    }
    // No row for the work: said before any plan is picked, nothing stored.
    ObraActual = QStringLiteral("Outra");
    frmPlanoSemanalObra *j = abre();
    ASSERT_TRUE(j);
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("não existe na base"));
    j->AssociarProject();
    // The query asks for Casa by name, so this is still the link stored by the last case of the
    // loop.
    EXPECT_EQ(ligacao().toText(), QStringLiteral("2025/plano.xml"));
    PastaControlo = antesControlo;
    PastaObras = antesObras;
    ObraActual = antesObra;
}

} // namespace planos_obra
