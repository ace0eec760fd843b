/*
 * Checks the printed task plan and critical-purchase plan against a recording surface that keeps
 * the drawing calls for inspection. The fixture creates a control database in a temporary folder,
 * points the global PastaControlo at it and restores the changed globals afterwards. Tests add
 * rows with tarefa and compra, run a print routine with a fixed today, then read the recorded
 * calls back by name or, through com, by text. The last test reaches the same printing through the
 * window's click handlers.
 */
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "costcontrol/data/BaseControlo.h"
#include "planning/print/ImprimirAcoesObras.h"
#include "planning/sitetasks/windows/frmControleComprasAcoes.h"
#include "platform/settings/Settings.h"
#include "platform/db/Schema.h"
#include "support/Fixture.h"
#include "support/RecordingSurface.h"
#include "support/TestSupport.h"

#include <QCheckBox>
#include <QDir>

#include <gtest/gtest.h>

namespace {

// Passed as today to the print routines that are called directly, so what counts as recently done
// or late does not move with the real date.
const QDate kHojeTarefas(2026, 12, 16);
// Red with the red channel in the low byte, the form in which the surface records foreColour.
constexpr long kVermelhoTarefas = 255;

class TaskPlanPrintTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Linguagens2::CarregaTextos();
        m_logotipo = LogotipoVisivel;
        LogotipoVisivel = false;
        const QString controlo = pasta.path(QStringLiteral("controlo")) + QLatin1Char('/');
        m_controlo = PastaControlo;
        PastaControlo = controlo;
        QDir().mkpath(controlo);
        caminho = BaseControlo::CaminhoFicheiro(controlo);
        BaseControlo::CriaBaseControlo(caminho, [](db::Database &base) {
            for (const char *obra : {"A1", "B2"})
                base.execute(fixtureDoor(), QStringLiteral("INSERT INTO Obras (obra, Estado, controleplaneamento) VALUES (?, 1, 1)"),
                             {QString::fromLatin1(obra)});
            if (!base.hasTable(QStringLiteral("registocomprascriticas"))) {
                db::TableDef t;
                t.name = QStringLiteral("registocomprascriticas");
                t.fields = {db::FieldDef::counter(QStringLiteral("ID")), db::FieldDef::text(QStringLiteral("obra")),
                            db::FieldDef::text(QStringLiteral("compracritica")), db::FieldDef::text(QStringLiteral("datacompracritica")),
                            db::FieldDef::text(QStringLiteral("obscompracritica")), db::FieldDef::boolean(QStringLiteral("estadocritico")),
                            db::FieldDef::boolean(QStringLiteral("processo")), db::FieldDef::boolean(QStringLiteral("consultas")),
                            db::FieldDef::text(QStringLiteral("data_conclusao"))};
                t.indexes = {{QStringLiteral("ID"), {QStringLiteral("ID")}, true, true}};
                base.createTable(t);
            }
        });
        base = db::Database::open(caminho);
    }
    void TearDown() override
    {
        LogotipoVisivel = m_logotipo;
        PastaControlo = m_controlo;
    }

    // An absent date is bound as an empty db::Value, not as some default date, so a done task can
    // lack a completion date. ordem is bound last although it is the third parameter, following
    // the column list.
    void tarefa(const QString &obra, const QString &descricao, qint64 ordem, bool concluido = false,
                std::optional<QDate> conclusao = std::nullopt, std::optional<QDate> limite = std::nullopt)
    {
        base.execute(fixtureDoor(), QStringLiteral("INSERT INTO AcoesObras (Obra, Data, Descricao, Datalimite, Responsavel, Concluido, conclusao_data, ordem) "
                                    "VALUES (?, ?, ?, ?, 'todos', ?, ?, ?)"),
                     {obra, QDate(2026, 12, 1), descricao, limite ? db::Value(*limite) : db::Value(), concluido,
                      conclusao ? db::Value(*conclusao) : db::Value(), ordem});
    }
    // data is stored as written, for example 10/jan/2027. processo and consultas decide the mark
    // the plan prints: both together give P-C, processo alone gives P.
    void compra(const QString &obra, const QString &nome, const QString &data, bool critica, bool processo = false,
                bool consultas = false, const QString &conclusao = {})
    {
        base.execute(fixtureDoor(), QStringLiteral("INSERT INTO registocomprascriticas (obra, compracritica, datacompracritica, estadocritico, processo, "
                                    "consultas, data_conclusao, obscompracritica) VALUES (?, ?, ?, ?, ?, ?, ?, 'nota')"),
                     {obra, nome, data, critica, processo, consultas, conclusao});
    }

    // Matches the whole trimmed text, so P does not match P-C. In the returned calls args 0 and 1
    // are the position and arg 2 is the text; an empty list means the text was not drawn as one
    // piece.
    static QList<RecordingSurface::Call> com(const RecordingSurface &s, const QString &texto)
    {
        QList<RecordingSurface::Call> r;
        for (const RecordingSurface::Call &c : s.calls(QStringLiteral("TextOut")))
            if (c.args.at(2).toString().trimmed() == texto)
                r << c;
        return r;
    }

    TempDir pasta;
    QString caminho;
    db::Database base;
    bool m_logotipo = false;
    QString m_controlo;
};

TEST_F(TaskPlanPrintTest, TheDeadlineColumnSetsTheColumnsAndItsTitle)
{
    tarefa(QStringLiteral("A1"), QStringLiteral("Betonar"), 1);
    for (const bool limite : {true, false}) {
        RecordingSurface s;
        ASSERT_TRUE(ImprimirAcoesObras::ImprimirPlanoAcoes(base, s, nullptr, QStringLiteral("A1"), limite, false, kHojeTarefas));
        EXPECT_EQ(com(s, QStringLiteral("Limite")).size(), limite ? 1 : 0);
        // The frame's rules stand at the columns' edges, in units of the page width over 230.
        const double u = s.PageWidth() / 230.0;
        QList<double> verticais;
        const QList<RecordingSurface::Call> de = s.calls(QStringLiteral("MoveTo"));
        const QList<RecordingSurface::Call> ate = s.calls(QStringLiteral("LineTo"));
        // Calls are paired by index, which relies on each MoveTo being followed by its own LineTo.
        // Equal x at both ends marks a vertical rule. With a page width of 2300, u is 10 and the
        // rule at 135 is looked for at x 1350.
        for (int i = 0; i < de.size() && i < ate.size(); ++i)
            if (de[i].args.at(0) == ate[i].args.at(0))
                verticais << de[i].args.at(0).toDouble();
        // With the deadline, the edge at 135 splits the span from 30 to 151 into two columns;
        // without it that span is one column. The outer edges stay at 14 and 221.
        const std::vector<double> esperadas = limite ? std::vector<double>{14, 30, 135, 151, 221} : std::vector<double>{14, 30, 151, 221};
        for (double e : esperadas)
            EXPECT_TRUE(verticais.contains(std::nearbyint(e * u))) << e << (limite ? " with" : " without");
        EXPECT_EQ(s.calls(QStringLiteral("DoPrintPreview")).size(), 1);
    }
}

TEST_F(TaskPlanPrintTest, DoneTasksOfTheLastSixDaysPrintStruckAndLateDeadlinesRed)
{
    // With today at 16 December the window reaches back to the 11th: minus 5 days prints and minus
    // 6, the 10th, does not, so today counts as one of the six days. A done task without a date is
    // left out as well.
    tarefa(QStringLiteral("A1"), QStringLiteral("hoje"), 1, true, kHojeTarefas);
    tarefa(QStringLiteral("A1"), QStringLiteral("cinco"), 2, true, kHojeTarefas.addDays(-5));
    tarefa(QStringLiteral("A1"), QStringLiteral("seis"), 3, true, kHojeTarefas.addDays(-6));
    tarefa(QStringLiteral("A1"), QStringLiteral("sem data"), 4, true);
    tarefa(QStringLiteral("A1"), QStringLiteral("atrasada"), 5, false, std::nullopt, QDate(2026, 12, 10));
    tarefa(QStringLiteral("A1"), QStringLiteral("a tempo"), 6, false, std::nullopt, QDate(2026, 12, 31));
    RecordingSurface s;
    ASSERT_TRUE(ImprimirAcoesObras::ImprimirPlanoAcoes(base, s, nullptr, QStringLiteral("A1"), true, false, kHojeTarefas));
    EXPECT_EQ(com(s, QStringLiteral("hoje")).value(0).fontStyle, 40);
    EXPECT_EQ(com(s, QStringLiteral("cinco")).value(0).fontStyle, 40);
    EXPECT_TRUE(com(s, QStringLiteral("seis")).isEmpty());
    EXPECT_TRUE(com(s, QStringLiteral("sem data")).isEmpty());
    // The day is written out as 10/ and the rest taken from DiaMes with its first three characters
    // dropped, so this also pins a two-digit day followed by a slash. The 10th lies before today
    // and is red; the 31st keeps colour 0.
    EXPECT_EQ(com(s, QStringLiteral("10/") + ImprimirAcoesObras::DiaMes(QDate(2026, 12, 10)).mid(3)).value(0).foreColour, kVermelhoTarefas);
    EXPECT_EQ(com(s, ImprimirAcoesObras::DiaMes(QDate(2026, 12, 31))).value(0).foreColour, 0);
    EXPECT_FALSE(com(s, QStringLiteral("A1:")).isEmpty());
}

TEST_F(TaskPlanPrintTest, LongWordsAreBrokenAndBlankLinesStay)
{
    // Forty characters of one word, a blank line, then the rest and a trailing line break.
    tarefa(QStringLiteral("A1"), QString(40, QLatin1Char('x')) + QStringLiteral("\n\nresto\n"), 1, false, std::nullopt, QDate(2026, 12, 20));
    RecordingSurface s;
    ASSERT_TRUE(ImprimirAcoesObras::ImprimirPlanoAcoes(base, s, nullptr, QStringLiteral("A1"), true, false, kHojeTarefas));
    // The word may be split at any letter, so the letters are counted over all the pieces: 40
    // means none was lost or repeated at a break.
    int xs = 0;
    for (const RecordingSurface::Call &c : s.calls(QStringLiteral("TextOut")))
        xs += int(c.args.at(2).toString().count(QLatin1Char('x')));
    EXPECT_EQ(xs, 40);
    const QList<RecordingSurface::Call> resto = com(s, QStringLiteral("resto"));
    ASSERT_EQ(resto.size(), 1);
    // The deadline beside the last line that holds text.
    const QList<RecordingSurface::Call> limite = com(s, ImprimirAcoesObras::DiaMes(QDate(2026, 12, 20)));
    ASSERT_EQ(limite.size(), 1);
    EXPECT_DOUBLE_EQ(limite.first().args.at(1).toDouble(), resto.first().args.at(1).toDouble());
}

TEST_F(TaskPlanPrintTest, NothingToPrintDrawsNothing)
{
    // Done thirty days earlier, so it is outside the six-day window and the site has no line left.
    // The routine reports this by returning false, and must not have drawn a heading or opened a
    // preview first.
    tarefa(QStringLiteral("A1"), QStringLiteral("feita há muito"), 1, true, kHojeTarefas.addDays(-30));
    RecordingSurface s;
    EXPECT_FALSE(ImprimirAcoesObras::ImprimirPlanoAcoes(base, s, nullptr, QStringLiteral("A1"), false, false, kHojeTarefas));
    EXPECT_TRUE(s.calls(QStringLiteral("DoPrintPreview")).isEmpty());
    EXPECT_TRUE(s.calls(QStringLiteral("TextOut")).isEmpty());
}

TEST_F(TaskPlanPrintTest, ThePurchasePlanListsStillCriticalPurchasesByDateForSitesWithAnOpenTask)
{
    tarefa(QStringLiteral("A1"), QStringLiteral("aberta"), 1);
    // Finished today, which the task plan would still print struck. For the purchase plan the task
    // is not open, so Portas must not appear even though it is critical.
    tarefa(QStringLiteral("B2"), QStringLiteral("feita"), 1, true, kHojeTarefas);
    compra(QStringLiteral("A1"), QStringLiteral("Janelas"), QStringLiteral("10/jan/2027"), true, true, false);
    // Inserted after Janelas but dated earlier, so its smaller y shows that rows follow the date
    // and not the order of entry. Aço is dated earlier still and is left out because it is not
    // critical.
    compra(QStringLiteral("A1"), QStringLiteral("Betão"), QStringLiteral("02/mar/2026"), true, true, true);
    compra(QStringLiteral("A1"), QStringLiteral("Aço"), QStringLiteral("01/jan/2026"), false);
    compra(QStringLiteral("B2"), QStringLiteral("Portas"), QStringLiteral("01/jan/2026"), true);
    RecordingSurface s;
    // The site text --- asks for all sites and is printed as it stands in the heading.
    ASSERT_TRUE(ImprimirAcoesObras::ImprimirPlanoCompras(base, s, nullptr, QStringLiteral("---"), false, kHojeTarefas));
    const QList<RecordingSurface::Call> betao = com(s, QStringLiteral("Betão"));
    const QList<RecordingSurface::Call> janelas = com(s, QStringLiteral("Janelas"));
    ASSERT_EQ(betao.size(), 1);
    ASSERT_EQ(janelas.size(), 1);
    EXPECT_LT(betao.first().args.at(1).toDouble(), janelas.first().args.at(1).toDouble());
    EXPECT_TRUE(com(s, QStringLiteral("Aço")).isEmpty());
    // A site whose tasks are all done is not listed.
    EXPECT_TRUE(com(s, QStringLiteral("B2:")).isEmpty());
    EXPECT_TRUE(com(s, QStringLiteral("Portas")).isEmpty());
    EXPECT_EQ(com(s, QStringLiteral("P-C")).size(), 2); // the column's title and Betão's mark
    EXPECT_EQ(com(s, QStringLiteral("P")).size(), 1);
    EXPECT_FALSE(com(s, QStringLiteral("Obra: ---")).isEmpty());
}

TEST_F(TaskPlanPrintTest, TheTaskWindowPrintsItsSitesEverySiteAndTheCriticalPurchases)
{
    tarefa(QStringLiteral("A1"), QStringLiteral("Betonar"), 1);
    compra(QStringLiteral("A1"), QStringLiteral("Janelas"), QStringLiteral("10/jan/2027"), true);
    frmControleComprasAcoes j;
    j.obra = QStringLiteral("A1");
    ASSERT_TRUE(j.Form_Load());
    // Doc takes over the surface on reset; s is kept to read the calls and is valid while Doc
    // holds it. Calls add up over the clicks, hence 1 and then 2 previews.
    auto *s = new RecordingSurface;
    j.Doc.reset(s);
    j.UserControl11_Click();
    EXPECT_EQ(s->calls(QStringLiteral("DoPrintPreview")).size(), 1);
    EXPECT_FALSE(com(*s, QStringLiteral("Betonar")).isEmpty());
    j.ImprimeCC_Click();
    EXPECT_EQ(s->calls(QStringLiteral("DoPrintPreview")).size(), 2);
    // Every planned site straight to the printer: only A1 has something to print.
    j.estasobras = {QStringLiteral("A1")};
    j.Imprimirtodas_Click();
    EXPECT_EQ(s->calls(QStringLiteral("DoPrintDirect")).size(), 1);
    base.execute(fixtureDoor(), QStringLiteral("DELETE FROM AcoesObras"));
    base.execute(fixtureDoor(), QStringLiteral("DELETE FROM registocomprascriticas"));
    // With both tables emptied, each button has nothing to print and says so with its own message.
    // The answer is queued before the click, since the handler shows the message before it
    // returns.
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, Linguagens2::Traduz(6661));
    j.Imprimirtodas_Click();
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, Linguagens2::Traduz(6660));
    j.UserControl11_Click();
    // The deadline box keeps its setting.
    j.ImprimeDataLimite->click();
    // The expected value is taken from the box after the click, so the check holds whichever state
    // the box was loaded in.
    EXPECT_EQ(settings::GetSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("ControleAcoesImprimeDataLimite"),
                                   QString()),
              j.ImprimeDataLimite->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}

} // namespace
