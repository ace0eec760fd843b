// The chapter plan's view options and its export as a plan file.

#include "FixtureJanelaPlano.h"

#include "common/CommandB.h"
#include "planning/chapterplan/ModeloPlanoCapitulos.h"
#include "planning/chapterplan/frmPlanoCapitulos.h"
#include "planning/schedule/ExportacaoPlano.h"
#include "planning/schedule/TabelasPlano.h"
#include "platform/office/ProjectPlan.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ScriptedDialogHost.h"
#include "support/Fixture.h"
#include "support/TestSupport.h"

#include <QRadioButton>

using namespace planning;

// Drives the chapter plan window through its option buttons and its export, on rows put into the
// budget beforehand. The helpers insert resources and assignments by direct SQL and open the
// window on a chosen plan number, so a test seeds first and opens afterwards. The view tests click
// and then compare view, frames, chart and links; the export test writes a file, opens it again
// and checks it against the window's own model. Message and file dialogs are answered from a
// scripted queue filled before the call that raises them.
class VistasPlanoTest : public GraficoPlanoTest
{
protected:
    // The returned ID is that of the last insert on the connection, so it has to be read before
    // any other insert. Unit and price are fixed, as the tests only tell resources apart by
    // description and kind.
    qint64 recurso(const QString &descricao, int tipo)
    {
        orcamento.execute(fixtureDoor(), QStringLiteral("INSERT INTO RecursosPlaneamento (descricao, tipo, unidade, preco) VALUES (?, ?, 'h', 10)"),
                          {descricao, tipo});
        return orcamento.lastInsertId();
    }

    // A task is keyed by its ID together with the sub-task flag; the ID alone can name both a
    // chapter and a sub-task.
    void atribui(const IdNo &tarefa, qint64 recursoId, double quantidade)
    {
        orcamento.execute(fixtureDoor(), QStringLiteral("INSERT INTO TarefasRecursos (tarefa, tarefa_subtarefa, recurso, quantidade, permanente) "
                                         "VALUES (?, ?, ?, ?, 0)"),
                          {tarefa.id, tarefa.subTarefa, recursoId, quantidade});
    }

    // Plan number and reference are set before show(), so the window is never shown without them.
    // The fixture's janela owns the window: the reference returned is good only until janela is
    // replaced.
    frmPlanoCapitulos &abreVersao(int plano)
    {
        janela = std::make_unique<frmPlanoCapitulos>();
        janela->setPlaneamentoID(plano);
        janela->PlaneamentoRef = QStringLiteral("PG-01");
        janela->resize(1400, 800);
        janela->show();
        return *janela;
    }
};

TEST_F(VistasPlanoTest, EachOptionSetsItsViewShowsItsFrameAndRebuildsThePlan)
{
    const IdNo a = capitulo(1, QStringLiteral("Paredes"), QDate(2024, 3, 4), 5);
    const IdNo b = capitulo(1, QStringLiteral("Tectos"), QDate(2024, 3, 11), 5);
    ligacao(a, b, QStringLiteral("CI"), QStringLiteral("0d"));
    atribui(a, recurso(QStringLiteral("Pedreiro"), 1), 2);
    copiaPlano(orcamento, 0, 1);
    frmPlanoCapitulos &j = abreVersao(1);
    ASSERT_TRUE(j.carregada());
    EXPECT_TRUE(j.Option1->isChecked());
    EXPECT_TRUE(j.Option5->isVisibleTo(&j)) << "a version has its purchase views";

    // The state expected after one click. A null moldura means that none of the three frames may
    // show.
    struct Caso
    {
        const char *nome;
        QRadioButton *opcao;
        VistaPlano vista;
        QWidget *moldura;
        bool grafico, ligacoes;
    };
    // The order matters, since all clicks land on one window and each row starts from the state
    // the row before left. Option4(1) and Option4(2) come between Option3 and Option4(0), for
    // instance, so that the return to the resource chart is a real change of view.
    const Caso casos[] = {
        {"Option3", j.Option3, VistaPlano::AtribuicaoRecursos, j.Frame1, true, false},
        {"Option4(1)", j.Option4[1], VistaPlano::PlanoMaoObra, j.Frame1, false, false},
        {"Option4(2)", j.Option4[2], VistaPlano::PlanoEquipamentos, j.Frame1, false, false},
        {"Option4(0)", j.Option4[0], VistaPlano::AtribuicaoRecursos, j.Frame1, true, false},
        {"Option2", j.Option2, VistaPlano::DistribuicaoValores, j.Frame2, true, false},
        {"Option4(4)", j.Option4[4], VistaPlano::TabelaPagamentos, j.Frame2, false, false},
        {"Option4(3)", j.Option4[3], VistaPlano::DistribuicaoValores, j.Frame2, true, false},
        {"Option5", j.Option5, VistaPlano::AtribuicaoCompras, j.Frame4, true, false},
        {"Option4(6)", j.Option4[6], VistaPlano::TabelaCompras, j.Frame4, false, false},
        {"Option4(5)", j.Option4[5], VistaPlano::AtribuicaoCompras, j.Frame4, true, false},
        {"Option4(6) again", j.Option4[6], VistaPlano::TabelaCompras, j.Frame4, false, false},
        // From the purchase table back to the work plan: the chart, its bars and links again.
        {"Option1", j.Option1, VistaPlano::Trabalhos, nullptr, true, true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        c.opcao->click();
        EXPECT_EQ(j.vista(), c.vista);
        EXPECT_EQ(j.VistaPagamentos(), vistasDe(c.vista).VistaPagamentos);
        EXPECT_EQ(j.VistaTabela(), vistasDe(c.vista).VistaTabela);
        // Compares each frame with the expected one, so a frame left over from the previous view
        // fails as well as a missing one.
        for (QWidget *f : {j.Frame1, j.Frame2, j.Frame4})
            EXPECT_EQ(f->isVisibleTo(&j), f == c.moldura) << f->objectName().toStdString();
        EXPECT_EQ(j.PicA->isVisibleTo(&j), c.grafico);
        if (c.grafico) {
            // The chart starts 30 twips right of its boundary column in every view.
            const int fronteira = c.vista == VistaPlano::Trabalhos ? ColValor : ColPrimeiroMes;
            // At 96 dpi a pixel is 15 twips, so a tolerance of 14 absorbs the rounding to whole
            // pixels: offsets from 16 to 44 pass.
            EXPECT_NEAR(ui::twips::left(*j.PicA) - ui::twips::left(*j.MSFG) - j.MSFG->ColPos(fronteira), 30, 14);
        }
        EXPECT_EQ(j.PicB->isVisibleTo(&j), c.grafico);
        EXPECT_EQ(!j.ligacoes().conectores().empty(), c.ligacoes);
        // The first data row is selected, or row 0 when the grid has only one row: min(1 - 1, 1) =
        // 0.
        EXPECT_EQ(j.MSFG->Row(), std::min(j.MSFG->Rows() - 1, 1));
    }
    // "Plano de Pagamentos" opens on the value distribution, its chart right of the value columns.
    j.Option2->click();
    EXPECT_TRUE(j.Option4[3]->isChecked());
    // ColPos is in twips and the widget positions in pixels, hence the conversion before they are
    // added.
    EXPECT_GE(j.PicA->x(), j.MSFG->x() + ui::twips::toPixelsX(j.MSFG->ColPos(ColPerfilNome)));
}

TEST_F(VistasPlanoTest, TheBudgetsOwnPlanHasNoPurchaseViews)
{
    capitulo(1, QStringLiteral("Paredes"), QDate(2024, 3, 4), 5);
    frmPlanoCapitulos &j = abre();
    EXPECT_FALSE(j.Option5->isVisibleTo(&j));
    // The handler is called directly, without a click. Index 6 opens the purchase table in a
    // version; here it must leave the work plan in place.
    j.Option4_Click(6);
    EXPECT_EQ(j.vista(), VistaPlano::Trabalhos);
}

TEST(PlanExportTest, LinkTypesAsTheFileNumbersThem)
{
    // 0 is a valid type ("CC"), so an unknown or empty type is told by -1, not by zero. Case does
    // not matter for "cc".
    const std::pair<const char *, int> casos[] = {{"CI", 1}, {"II", 3}, {"IC", 2}, {"CC", 0}, {"cc", 0}, {"XX", -1}, {"", -1}};
    for (const auto &[tipo, numero] : casos)
        EXPECT_EQ(tipoLigacaoFicheiro(QString::fromLatin1(tipo)), numero) << tipo;
}

TEST_F(VistasPlanoTest, TheExportAsksThenWritesTasksResourcesAndLinksThatReadBack)
{
    // Two blanks and 300 letters show the order of the steps: trimming before the cut leaves 255
    // letters, cutting first would leave 253.
    const QString longo = QStringLiteral("  ") + QString(300, QLatin1Char('x'));
    const IdNo a = capitulo(0, longo, QDate(2024, 3, 4), 5);
    const IdNo s = subtarefa(a.id, QStringLiteral("Sub"), QDate(2024, 3, 4), 2);
    const IdNo b = capitulo(0, QStringLiteral("Tectos"), QDate(2024, 3, 11), 4);
    // A sub-task sharing a chapter's ID is told apart by its flag.
    orcamento.execute(fixtureDoor(), QStringLiteral("UPDATE SubTarefas SET ID = ? WHERE ID = ?"), {b.id, s.id});
    // Stands in for s, whose ID no longer names the sub-task after the update. The link below is
    // made with the new key.
    const IdNo sub{b.id, true};
    ligacao(sub, b, QStringLiteral("IC"), QStringLiteral("2d"));
    ligacao(a, b, QStringLiteral("CI"), QStringLiteral("50%"));
    const qint64 pedreiro = recurso(QStringLiteral("Pedreiro"), 1);
    atribui(a, pedreiro, 2);
    atribui(b, pedreiro, 1);
    atribui(b, recurso(QStringLiteral("Grua"), 4), 1);
    frmPlanoCapitulos &j = abre();
    const QString destino = pasta.path(QStringLiteral("plano.xml"));

    // Only the question is scripted here: answering No must end the export before a file name is
    // asked for.
    scriptedHost().expectMessage(ui::MsgAnswer::No, QStringLiteral("Deseja exportar"));
    j.Exportar_Click();
    EXPECT_FALSE(QFileInfo::exists(destino));

    scriptedHost().expectMessage(ui::MsgAnswer::Yes, QStringLiteral("Deseja exportar"));
    scriptedHost().expectSaveFile(destino);
    j.Exportar_Click();
    // Nothing left in the queue means that both the question and the file dialog really came up.
    EXPECT_TRUE(scriptedHost().drained());

    office::ProjectPlan plano;
    ASSERT_EQ(plano.open(destino), office::PlanOpen::Opened);
    const QList<office::PlanTask> t = plano.tasks();
    ASSERT_EQ(t.size(), 3);
    EXPECT_EQ(t[0].name(), QString(255, QLatin1Char('x'))) << "blanks gone, cut to 255";
    EXPECT_EQ(t[0].outlineLevel(), 1);
    EXPECT_EQ(t[1].name(), QStringLiteral("Sub"));
    EXPECT_EQ(t[1].outlineLevel(), 2) << "a sub-task one level below its chapter";
    EXPECT_EQ(t[2].name(), QStringLiteral("Tectos"));
    // A working day counts 480 minutes, so four days are 1920.
    EXPECT_EQ(t[2].durationMinutes(), 4 * 480);
    // The dates are the plan's as scheduled, as the grid shows them.
    EXPECT_EQ(t[2].start().date(), j.modelo().linha(2).inicio);
    EXPECT_EQ(j.modelo().linha(2).nome, QStringLiteral("Tectos"));
    // Each task ends where the plan ends it, at the close of its last working day, so that what
    // reads the file finds the finish without scheduling it again.
    for (int i = 0; i < 3; ++i) {
        const QDate fim = j.modelo().linha(i).fim;
        ASSERT_TRUE(fim.isValid()) << i;
        // The day opens at 8:00 and runs 480 minutes without a break, so the finish falls at
        // 16:00.
        EXPECT_EQ(t[i].finish(), fim.startOfDay().addSecs(8 * 3600 + 480 * 60)) << i;
    }

    // One resource per assignment, with its kind mark and whole units.
    const QList<office::PlanResource> r = plano.resources();
    ASSERT_EQ(r.size(), 3);
    EXPECT_EQ(r[0].name, QStringLiteral("Pedreiro"));
    EXPECT_EQ(r[1].name, QStringLiteral("Pedreiro"));
    // The mark follows the resource's tipo: 1 gives "m", 4 gives "e".
    EXPECT_EQ(r[0].kindMark, QStringLiteral("m"));
    EXPECT_EQ(r[2].kindMark, QStringLiteral("e"));
    ASSERT_EQ(t[0].assignments().size(), 1);
    EXPECT_DOUBLE_EQ(t[0].assignments().front().units, 2);

    // The links end at "Tectos": from the sub-task (IC, 2 days) and from the chapter (50 %).
    const QList<office::LigacaoPlanoCapitulos> l = t[2].links();
    ASSERT_EQ(l.size(), 2);
    // The sub-task has the same ID as "Tectos". A lookup that ignored the flag would make "Tectos"
    // its own predecessor.
    EXPECT_EQ(l[0].predecessorUid, t[1].uid());
    EXPECT_EQ(l[0].type, 2);
    // Lag is kept in tenths of a minute: 2 days x 480 x 10 = 9600.
    EXPECT_EQ(l[0].lag, 2 * 480 * 10);
    EXPECT_EQ(l[1].predecessorUid, t[0].uid());
    EXPECT_EQ(l[1].type, 1);
    // A percentage is scaled by ten too, 50 % giving 500; the lag format beside it is what keeps
    // it from being read as a time.
    EXPECT_EQ(l[1].lag, 500);
    EXPECT_EQ(l[1].lagFormat, 19);
    EXPECT_FALSE(t[2].isManual());
}
