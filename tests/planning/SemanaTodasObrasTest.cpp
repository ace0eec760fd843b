/*
 * Drives the review of all sites' plans against a control database in a temporary folder, first
 * through the two list models and then through the window that draws them. A test seeds rows by
 * SQL, loads a model or opens the window, calls the handlers directly, and compares what is shown
 * with what the fixture's own connection reads back. The clock, control folder, language and font
 * size are program-wide, so they are set before a window opens and put back afterwards. Grid row
 * PrimeiraLinha + n shows line n of the model, which is where the row numbers in the tests come
 * from.
 */
#include "common/Cores.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/Relogio.h"
#include "costcontrol/data/BaseControlo.h"
#include "planning/weeklyplan/SemanaTodasObras.h"
#include "planning/weeklyplan/RegrasSemana.h"
#include "planning/weeklyplan/windows/frmPlanosSemanalGlobal.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FlexGrid.h"
#include "platform/settings/Settings.h"
#include "platform/shell/Shell.h"
#include "support/Fixture.h"
#include "support/RecordingSurface.h"
#include "common/CommandB.h"
#include "support/TestSupport.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QRadioButton>
#include <QLabel>

#include <gtest/gtest.h>

namespace {

using planosemanal::LinhaGlobal;
using planosemanal::PlanosGlobais;
using R = PlanosGlobais::Resultado;

const QDate kGlobalQuarta(2025, 12, 17);  // the review week is Monday the 15th
const QDate kGlobalSegunda(2025, 12, 15);

// Gives a test a fresh control database with four sites and one planned week, under a clock fixed
// on kGlobalQuarta. The seeded rows settle the line numbers used below, so adding or reordering
// one shifts the indexes in several tests.
class AllSitesWeekTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Linguagens2::CarregaTextos();
        Relogio::DefineAgora(QDateTime(kGlobalQuarta, QTime(10, 0)));
        // Kept before the next line replaces it; TearDown needs the old value.
        antes = PastaControlo;
        PastaControlo = pasta.path(QStringLiteral("controlo")) + QLatin1Char('/');
        QDir().mkpath(PastaControlo);
        // The folder must exist by now. The callback seeds the sites while the file is being
        // created, through the connection it is handed, because the fixture's own is opened only
        // afterwards.
        BaseControlo::CriaBaseControlo(BaseControlo::CaminhoFicheiro(PastaControlo), [](db::Database &base) {
            // A1 and D'Ouro planned this week, C3 active and planned without a row, X9 inactive.
            for (const auto &[obra, activa] : {std::pair{"A1", true}, {"C3", true}, {"D'Ouro", true}, {"X9", false}})
                base.execute(fixtureDoor(), QStringLiteral("INSERT INTO Obras (obra, Estado, controleplaneamento) VALUES (?, ?, 1)"),
                             {QString::fromUtf8(obra), activa});
        });
        base = BaseControlo::Abre(PastaControlo);
        // Inserted out of order: the review sorts by site, then Ordem.
        linha(QStringLiteral("D'Ouro"), 2, QStringLiteral("Betonar"));
        linha(QStringLiteral("A1"), 3, QStringLiteral("Cofrar"));
        linha(QStringLiteral("A1"), 2, QStringLiteral("Escavar"));
        // A description of blanks only: the row is stored, yet must give no line in the review.
        linha(QStringLiteral("A1"), 4, QStringLiteral("  "));
        linha(QStringLiteral("A1"), 5, QStringLiteral("Armar"));
        linha(QStringLiteral("A1"), 6, QStringLiteral("Pintar"));
    }
    void TearDown() override
    {
        // These are shared by the whole test program, so a value left behind would reach the tests
        // that run next.
        PastaControlo = antes;
        Relogio::DefineAgora(std::nullopt);
        scriptedHost().reset();
    }

    // Adds one weekly plan row and returns its ID. The day codes and obsc are left out of the
    // INSERT, so they start as Null, which the remark tests depend on.
    qint64 linha(const QString &obra, int ordem, const QString &descricao, const QDate &semana = kGlobalSegunda)
    {
        // Data holds the week as the text key of its Monday, for example 15-12-2025, so the row is
        // found only under a key written by the same rule.
        base.execute(fixtureDoor(), QStringLiteral("INSERT INTO PlanoSemanaB (Obra, Data, Ordem, Descricao, Local, Equipa, Observacoes) "
                                    "VALUES (?, ?, ?, ?, ' ', ' ', ' ')"),
                     {obra, planosemanal::chaveSemana(semana), ordem, descricao});
        return base.lastInsertId();
    }
    // Reads one field of a weekly row from the database, not from the model under test, so a
    // change held only in memory would show up. The column name goes into the SQL text because a
    // placeholder can bind only a value; nome must therefore be a real column.
    db::Value campo(qint64 id, const QString &nome)
    {
        return base.scalar(QStringLiteral("SELECT \"%1\" FROM PlanoSemanaB WHERE ID = ?").arg(nome), {id});
    }
    // Flattens the lines to one text each, with # before a site header, so that order, grouping
    // and omissions are compared in one go.
    static QStringList resumo(const PlanosGlobais &p)
    {
        QStringList r;
        for (const LinhaGlobal &l : p.linhas())
            r << (l.cabecalho() ? QStringLiteral("#") + l.obra : l.descricao);
        return r;
    }

    // Declared before base and so destroyed after it: the folder outlives the connection to the
    // file inside it.
    TempDir pasta;
    QString antes;
    db::Database base;
};

TEST_F(AllSitesWeekTest, BlocksComeBySiteThenOrderAndSitesWithoutAPlanFollowOnce)
{
    // Loading three times shows that a load replaces the lines of the one before instead of adding
    // to them.
    PlanosGlobais p(base);
    for (int vez = 0; vez < 3; ++vez)
        p.carrega(kGlobalSegunda, kGlobalQuarta);
    // The blank line gets no line; the site without a row closes the list; the inactive one is left out.
    EXPECT_EQ(resumo(p), (QStringList{QStringLiteral("#A1"), QStringLiteral("Escavar"), QStringLiteral("Cofrar"),
                                      QStringLiteral("Armar"), QStringLiteral("Pintar"), QStringLiteral("#D'Ouro"),
                                      QStringLiteral("Betonar"), QStringLiteral("#C3")}));
    // Sites follow the order of their headers, not the alphabet: C3 comes last because it has no
    // plan.
    EXPECT_EQ(p.obras(), (QStringList{QStringLiteral("A1"), QStringLiteral("D'Ouro"), QStringLiteral("C3")}));

    // Another week shows its own plans only, without the sites that did not plan.
    p.carrega(kGlobalSegunda.addDays(-7), kGlobalQuarta);
    // C3 is missing too, since sites without a plan are added only for the review's current week.
    EXPECT_TRUE(p.linhas().empty());
    EXPECT_TRUE(p.obras().isEmpty());
}

// Days are counted from 0 here, so day 0 is stored in a1c and day 1 in a2c. A click moves a mark
// from none to done (1), then to not done (3), then back to none; code 2 is not part of this
// cycle.
TEST_F(AllSitesWeekTest, DayMarksCycleAndGiveTheDayFiguresAndTheWeekMean)
{
    PlanosGlobais p(base);
    p.carrega(kGlobalSegunda, kGlobalQuarta);
    // Lines 1 to 4 are A1's tasks. Monday: three done, one not done; Tuesday: one not done.
    for (int l : {1, 2, 3, 4})
        ASSERT_EQ(p.marca(l, 0, kGlobalQuarta), R::Escrito);
    ASSERT_EQ(p.marca(4, 0, kGlobalQuarta), R::Escrito); // done → not done
    ASSERT_EQ(p.marca(1, 1, kGlobalQuarta), R::Escrito);
    ASSERT_EQ(p.marca(1, 1, kGlobalQuarta), R::Escrito);
    EXPECT_EQ(p.marca(0, 0, kGlobalQuarta), R::Ignorado) << "a site header takes no mark";

    // Only marked tasks count. Monday has 3 done of 4 marked, 75, although D'Ouro's unmarked task
    // would make it 3 of 5. Tuesday has 0 of 1, a real zero, while Wednesday has no mark and so no
    // figure. The mean takes the two measured days: (75 + 0) / 2 = 37.5, rounded to 38.
    const auto f = p.figuras();
    EXPECT_EQ(f.dias[0], 75);
    EXPECT_EQ(f.dias[1], 0);
    EXPECT_FALSE(f.dias[2]);
    EXPECT_EQ(f.media, 38);

    // Stored: the day codes only; the untouched remark stays Null.
    const qint64 escavar = p.linhas()[1].id, pintar = p.linhas()[4].id;
    EXPECT_EQ(campo(escavar, QStringLiteral("a1c")).toLong(), 1);
    EXPECT_EQ(campo(escavar, QStringLiteral("a2c")).toLong(), 3);
    EXPECT_EQ(campo(pintar, QStringLiteral("a1c")).toLong(), 3);
    EXPECT_TRUE(campo(escavar, QStringLiteral("obsc")).isNull());

    // Not done → no mark; a reload reads back what was stored.
    ASSERT_EQ(p.marca(4, 0, kGlobalQuarta), R::Escrito);
    // The reload drops what the model held in memory, so the two codes checked next come from the
    // database.
    p.carrega(kGlobalSegunda, kGlobalQuarta);
    EXPECT_EQ(p.linhas()[4].codigos[0], planosemanal::SemMarca);
    EXPECT_EQ(p.linhas()[1].codigos[1], planosemanal::NaoFeito);
}

TEST_F(AllSitesWeekTest, ADayOpensThreeDaysBeforeItAndAVanishedRowKeepsItsMark)
{
    // Saturday 20 December: the review shows the week of the 22nd.
    const QDate sabado(2025, 12, 20), semana(2025, 12, 22);
    // The rest of the test rests on this week being the current one, so it stops here if the rule
    // moves.
    ASSERT_EQ(planosemanal::segundaFeiraActual(sabado), semana);
    linha(QStringLiteral("A1"), 2, QStringLiteral("Rebocar"), semana);
    PlanosGlobais p(base);
    p.carrega(semana, sabado);
    // Tuesday is the 23rd, and three days before it is the 20th, the very day of the clock.
    // Wednesday the 24th would need the 21st, one day later.
    EXPECT_EQ(p.marca(1, 1, sabado), R::Escrito) << "Tuesday opens on the Saturday before";
    EXPECT_EQ(p.linhas()[1].codigos[1], planosemanal::Feito);
    EXPECT_EQ(p.marca(1, 2, sabado), R::Ignorado) << "Wednesday opens on Sunday the 21st";

    // Deleted behind the model's back, as another user might do: the model still lists the line
    // and learns of the loss only when it writes.
    base.execute(fixtureDoor(), QStringLiteral("DELETE FROM PlanoSemanaB WHERE ID = ?"), {p.linhas()[1].id});
    // A second click would turn done into not done. The write finds no row, so the new code must
    // not reach the line either.
    EXPECT_EQ(p.marca(1, 1, sabado), R::Perdido);
    EXPECT_EQ(p.linhas()[1].codigos[1], planosemanal::Feito) << "the cell keeps what is stored";
}

TEST_F(AllSitesWeekTest, ARemarkIsWrittenOnlyWhenItChanged)
{
    PlanosGlobais p(base);
    p.carrega(kGlobalSegunda, kGlobalQuarta);
    const qint64 id = p.linhas()[1].id;
    // The blank shown for a Null remark, typed back or emptied, is never stored.
    EXPECT_EQ(p.escreveObservacao(1, QStringLiteral(" ")), R::Ignorado);
    EXPECT_EQ(p.escreveObservacao(1, QString()), R::Ignorado);
    EXPECT_TRUE(campo(id, QStringLiteral("obsc")).isNull());

    EXPECT_EQ(p.escreveObservacao(1, QStringLiteral("Falta grua")), R::Escrito);
    EXPECT_EQ(campo(id, QStringLiteral("obsc")).toText(), QStringLiteral("Falta grua"));
    // The same text again is compared with the one just written, so the model must have taken over
    // the new remark.
    EXPECT_EQ(p.escreveObservacao(1, QStringLiteral("Falta grua")), R::Ignorado);
    EXPECT_EQ(p.escreveObservacao(1, QString()), R::Escrito) << "an emptied remark is cleared";
    // Clearing leaves a single blank, not Null: a remark once written never returns to the
    // untouched state here.
    EXPECT_EQ(campo(id, QStringLiteral("obsc")).toText(), QStringLiteral(" "));
}

TEST(AllSitesWeekWidthsTest, ColumnsFollowTheGridWidth)
{
    // 15,000 twips, weekly view outside the single-module mode: B = 9,980.
    const planosemanal::LargurasGlobal l = planosemanal::largurasColunas(15000, true, false);
    EXPECT_EQ(l.tarefa, 5389);
    EXPECT_EQ(l.objetivo, 998);
    EXPECT_EQ(l.dia, 450);
    EXPECT_EQ(l.equipa, 998);
    EXPECT_EQ(l.requisitos, 1796);
    EXPECT_EQ(l.observacoes, 2595);
    // Too narrow a window closes the proportional columns rather than giving negative widths.
    const planosemanal::LargurasGlobal estreita = planosemanal::largurasColunas(1000, true, false);
    EXPECT_EQ(estreita.tarefa, 0);
    EXPECT_EQ(estreita.observacoes, 0);
}

TEST_F(AllSitesWeekTest, WindowShowsTheFiguresAndMovesNoFurtherThanNextWeek)
{
    // Abre hands over a window that the caller must delete, hence the unique_ptr around it.
    std::unique_ptr<frmPlanosSemanalGlobal> j(frmPlanosSemanalGlobal::Abre());
    ASSERT_TRUE(j);
    EXPECT_TRUE(scriptedHost().drained()) << "an up-to-date file is told nothing";
    EXPECT_EQ(j->diasemana(), kGlobalSegunda);
    EXPECT_TRUE(j->Option3->isChecked()) << "the window opens on the newest eight-week plans";
    // Option1 is the weekly view. Its button is set first and the handler called after it, so that
    // the grid is redrawn for that view before any cell is read.
    j->Option1->setChecked(true);
    j->Option_Click();
    const int escavar = frmPlanosSemanalGlobal::PrimeiraLinha + 1;
    EXPECT_EQ(j->MSFG->TextMatrix(escavar, frmPlanosSemanalGlobal::ColTarefa), QStringLiteral("Escavar"));
    EXPECT_EQ(j->MSFG->TextMatrix(escavar, frmPlanosSemanalGlobal::ColObservacoes), QStringLiteral(" "));

    j->ClicaCelula(escavar, frmPlanosSemanalGlobal::ColSegunda);
    // The top row holds each day's figure over its column. One task marked and done gives 1 of 1,
    // so Monday and the mean both stand at 100.
    EXPECT_EQ(j->MSFG->TextMatrix(0, frmPlanosSemanalGlobal::ColSegunda), QStringLiteral("100"));
    EXPECT_EQ(j->MSFG->TextMatrix(0, frmPlanosSemanalGlobal::ColEquipa), QStringLiteral(" Média da semana: 100 %"));

    // The site jump finds D'Ouro's header.
    j->Combo1->setCurrentIndex(j->Combo1->findText(QStringLiteral("D'Ouro")));
    j->Combo1_Click();
    EXPECT_EQ(j->MSFG->Row(), frmPlanosSemanalGlobal::PrimeiraLinha + 5);
    j->Image4_Click();
    EXPECT_EQ(j->Combo1->currentText(), QStringLiteral("C3"));
    j->Image4_Click();
    EXPECT_EQ(j->Combo1->currentText(), QStringLiteral("A1")) << "past the last site comes the first";

    // The first step goes to the 22nd and the second is refused, as next week is the furthest.
    // Three steps back from the 22nd then end on the 1st, 14 days before the start.
    j->HScroll1_Change(true);
    j->HScroll1_Change(true);
    EXPECT_EQ(j->diasemana(), kGlobalSegunda.addDays(7));
    for (int i = 0; i < 3; ++i)
        j->HScroll1_Change(false);
    EXPECT_EQ(j->diasemana(), kGlobalSegunda.addDays(-14));
    // No site planned that week, so nothing is left below the heading rows.
    EXPECT_EQ(j->MSFG->Rows(), frmPlanosSemanalGlobal::PrimeiraLinha);
}

// The weekly view's day columns are headed by the days' initials in the program's language, which
// the review prints as they stand.
TEST_F(AllSitesWeekTest, TheDaysInitialsFollowTheProgramsLanguage)
{
    const float idioma = IdiomaActual;
    for (const auto &[lingua, iniciais] : {std::pair{1.0f, "S T Q Q S"}, std::pair{2.0f, "M T W T F"}, std::pair{4.0f, "L M M J V"}}) {
        SCOPED_TRACE(iniciais);
        IdiomaActual = lingua;
        // A new window for each language, opened after the change, so its headings are built in
        // that language.
        std::unique_ptr<frmPlanosSemanalGlobal> j(frmPlanosSemanalGlobal::Abre());
        ASSERT_TRUE(j);
        j->Option1->setChecked(true);
        j->Option_Click();
        QStringList dias;
        for (int k = 0; k < 5; ++k)
            dias << j->MSFG->TextMatrix(1, frmPlanosSemanalGlobal::ColSegunda + k).trimmed();
        EXPECT_EQ(dias.join(QLatin1Char(' ')), QString::fromLatin1(iniciais));
        // The printout is built from the view shown, so its first day title must be the initial
        // read from the grid above.
        const ImprimirPlanoSemanalGlobal::PlanoImpresso plano = j->PlanoParaImprimir();
        EXPECT_EQ(plano.titulos.celulas[0].trimmed(), dias.front());
    }
    // The language is program-wide and the fixture does not restore it.
    IdiomaActual = idioma;
}

TEST_F(AllSitesWeekTest, TwoReviewWindowsNeverUndoEachOthersRemark)
{
    // Both windows load before either writes, so each holds the Null remark as the last one it
    // knows.
    std::unique_ptr<frmPlanosSemanalGlobal> um(frmPlanosSemanalGlobal::Abre()), dois(frmPlanosSemanalGlobal::Abre());
    ASSERT_TRUE(um && dois);
    for (frmPlanosSemanalGlobal *j : {um.get(), dois.get()}) {
        j->Option1->setChecked(true);
        j->Option_Click();
    }
    const int escavar = frmPlanosSemanalGlobal::PrimeiraLinha + 1;
    um->EditaObservacao(escavar, QStringLiteral("chuva"));
    // The second, opened before, marks the day: the first one's remark stays.
    dois->ClicaCelula(escavar, frmPlanosSemanalGlobal::ColSegunda);
    EXPECT_TRUE(scriptedHost().drained());
    // Its own remark over the one it never saw is refused, naming it, and the window shows it.
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, QStringLiteral("\"chuva\""));
    // The stored remark is no longer the one this window loaded, so the write is refused instead
    // of replacing a text its user has not seen.
    dois->EditaObservacao(escavar, QStringLiteral("vento"));
    EXPECT_TRUE(scriptedHost().drained());
    // Turns the grid row back into a line number of the model; the cast is needed as the list is
    // indexed by an unsigned type.
    const qint64 id = um->Planos().linhas()[std::size_t(escavar - frmPlanosSemanalGlobal::PrimeiraLinha)].id;
    EXPECT_EQ(campo(id, QStringLiteral("obsc")).toText(), QStringLiteral("chuva"));
    EXPECT_EQ(campo(id, QStringLiteral("a1c")).toLong(), planosemanal::Feito);
    EXPECT_EQ(dois->MSFG->TextMatrix(escavar, frmPlanosSemanalGlobal::ColObservacoes), QStringLiteral("chuva"));
}

// Takes the control file back to a state without marks, then opens it twice: the first opening
// must add the fields and log it, the second must find nothing to do.
TEST_F(AllSitesWeekTest, AnOlderFileGainsTheMarksFieldsOnce)
{
    for (const char *tabela : {"PlanoSemanaB", "PlanoSemanasA"}) {
        // The weekly table has one code for each of five days, the eight-week table one for each
        // of eight weeks.
        const int n = QString::fromLatin1(tabela) == QLatin1String("PlanoSemanaB") ? 5 : 8;
        for (int i = 1; i <= n; ++i)
            base.execute(fixtureDoor(), QStringLiteral("ALTER TABLE %1 DROP COLUMN a%2c").arg(QString::fromLatin1(tabela)).arg(i));
        base.execute(fixtureDoor(), QStringLiteral("ALTER TABLE %1 DROP COLUMN obsc").arg(QString::fromLatin1(tabela)));
    }
    // The fixture lets go of the file before the window opens it and changes its tables.
    base.close();
    {
        const RegistoCapturado registo;
        // The unnamed pointer is destroyed at the end of the statement, so the window opens,
        // upgrades the file and closes at once, all while the log is being captured.
        std::unique_ptr<frmPlanosSemanalGlobal>(frmPlanosSemanalGlobal::Abre());
        EXPECT_TRUE(registo.contem(QStringLiteral("Foram criados novos campos de controle")));
        EXPECT_TRUE(registo.contem(QStringLiteral("no plano de 8 semanas")));
    }
    std::unique_ptr<frmPlanosSemanalGlobal> j(frmPlanosSemanalGlobal::Abre());
    EXPECT_TRUE(scriptedHost().drained()) << "opened again, nothing to tell";
    ASSERT_TRUE(j);
    // The last of the eight fields, so the upgrade ran to its end on the longer table.
    EXPECT_TRUE(j->Planos().base().hasField(QStringLiteral("PlanoSemanasA"), QStringLiteral("a8c")));
}

// The eight-week plans: rows of PlanoSemanasA written as the site boards write them.
class AllSitesEightWeeksTest : public AllSitesWeekTest
{
protected:
    // Adds one eight-week row. Each entry of marcas is a column name set to 1: the first digit is
    // the week and the second the place within it, so a23 is the third place of week 2.
    qint64 plano(const QString &obra, const QDate &semana, int ordem, const QString &descricao, const QStringList &marcas = {})
    {
        QString nomes = QStringLiteral("Obra, Data, Ordem, Descricao, Observacoes");
        QString valores = QStringLiteral("?, ?, ?, ?, ' '");
        for (const QString &m : marcas) {
            // Names and values grow in step. The marks are written as a literal 1, so the bound
            // list stays at four values however many marks there are.
            nomes += QStringLiteral(", ") + m;
            valores += QStringLiteral(", 1");
        }
        base.execute(fixtureDoor(), QStringLiteral("INSERT INTO PlanoSemanasA (%1) VALUES (%2)").arg(nomes, valores),
                     {obra, planosemanal::chaveSemana(semana), ordem, descricao});
        return base.lastInsertId();
    }
    // Gives a header as #site@weeks, where weeks is how long before the shown week the plan was
    // made. It hides the fixture's other resumo, so tests of this class reach only this one by its
    // plain name.
    static QStringList resumo(const planosemanal::PlanosOitoSemanas &p)
    {
        QStringList r;
        for (const planosemanal::LinhaOitoSemanas &l : p.linhas())
            r << (l.cabecalho ? QStringLiteral("#%1@%2").arg(l.obra).arg(l.semanasAtras) : l.descricao);
        return r;
    }
};

TEST_F(AllSitesEightWeeksTest, ThePlansOfTheWeekShowTheirMarksAndTheSitesThatHaveNotPlanned)
{
    plano(QStringLiteral("D'Ouro"), kGlobalSegunda, 2, QStringLiteral("Lajes"), {QStringLiteral("a11"), QStringLiteral("a23")});
    plano(QStringLiteral("A1"), kGlobalSegunda, 2, QStringLiteral("Fundações"));
    plano(QStringLiteral("A1"), kGlobalSegunda, 3, QStringLiteral(" "));
    planosemanal::PlanosOitoSemanas p(base);
    // With false the load takes the plans of the given week only; with true, as in the next test,
    // it takes each site's newest one.
    p.carrega(kGlobalSegunda, kGlobalQuarta, false);
    EXPECT_EQ(resumo(p), (QStringList{"#A1@0", "Fundações", "#D'Ouro@0", "Lajes", "#C3@0"}));
    // A reference into the model's list, to be used only before the next carrega rebuilds it.
    const planosemanal::LinhaOitoSemanas &lajes = p.linhas()[3];
    // A week's places are drawn as spaced text, so the blanks count: a11 gives an X and 10 blanks,
    // a23 gives 11 blanks and an X, and a week without marks 12 blanks.
    EXPECT_EQ(lajes.marcas[0], QStringLiteral("X") + QString(10, QLatin1Char(' ')));
    EXPECT_EQ(lajes.marcas[1], QStringLiteral("           X"));
    EXPECT_EQ(lajes.marcas[2], QString(12, QLatin1Char(' ')));
    EXPECT_FALSE(lajes.semMarcas());
    EXPECT_TRUE(p.linhas()[1].semMarcas());
    // Another week lists no site that has not planned; this view takes no status.
    EXPECT_EQ(p.marca(3, 1), R::Ignorado);
    p.carrega(kGlobalSegunda.addDays(-7), kGlobalQuarta, false);
    EXPECT_TRUE(p.linhas().empty());
}

TEST_F(AllSitesEightWeeksTest, EachSitesNewestPlanWithATaskStandsWithItsOwnDates)
{
    plano(QStringLiteral("A1"), kGlobalSegunda, 2, QStringLiteral("Nova"));
    plano(QStringLiteral("A1"), kGlobalSegunda.addDays(-14), 2, QStringLiteral("Antiga"));
    // D'Ouro planned two weeks ago; its plan of last week has no task with text.
    plano(QStringLiteral("D'Ouro"), kGlobalSegunda.addDays(-7), 2, QStringLiteral(" "));
    // The task bears the name of another site on purpose: a header must be told from a task by its
    // kind, not by its text.
    const qint64 id = plano(QStringLiteral("D'Ouro"), kGlobalSegunda.addDays(-14), 2, QStringLiteral("A1"), {QStringLiteral("a12")});
    planosemanal::PlanosOitoSemanas p(base);
    p.carrega(kGlobalSegunda, kGlobalQuarta, true);
    // D'Ouro's plan of last week is passed over for its blank task, so the one before it stands,
    // two weeks back. C3 has no plan at all and is not listed in this view.
    EXPECT_EQ(resumo(p), (QStringList{"#A1@0", "Nova", "#D'Ouro@2", "A1"})) << "a task named like a site hides nothing";
    EXPECT_EQ(p.linhas()[2].semanaPlano, kGlobalSegunda.addDays(-14));
    // A week's status cycles none, done, partly, not done, none, each written at once.
    for (const qint64 esperado : {1, 2, 3, 0}) {
        EXPECT_EQ(p.marca(3, 2), R::Escrito);
        EXPECT_EQ(base.scalar(QStringLiteral("SELECT a2c FROM PlanoSemanasA WHERE ID = ?"), {id}).toLong(), esperado);
    }
    EXPECT_EQ(p.marca(2, 2), R::Ignorado) << "a header takes no status";
    base.execute(fixtureDoor(), QStringLiteral("DELETE FROM PlanoSemanasA WHERE ID = ?"), {id});
    EXPECT_EQ(p.marca(3, 2), R::Perdido);
}

TEST_F(AllSitesEightWeeksTest, TheWindowDrawsTheNewestPlansAndTakesNoTypingInThem)
{
    plano(QStringLiteral("D'Ouro"), kGlobalSegunda.addDays(-14), 2, QStringLiteral("Lajes"), {QStringLiteral("a11")});
    std::unique_ptr<frmPlanosSemanalGlobal> j(frmPlanosSemanalGlobal::Abre());
    ASSERT_TRUE(j);
    const int cabecalho = frmPlanosSemanalGlobal::PrimeiraLinha, tarefa = cabecalho + 1;
    EXPECT_EQ(j->MSFG->TextMatrix(0, frmPlanosSemanalGlobal::ColTarefa), QStringLiteral("PLANO 8 SEMANAS"));
    EXPECT_EQ(j->MSFG->TextMatrix(cabecalho, frmPlanosSemanalGlobal::ColTarefa), QStringLiteral("D'Ouro"));
    // Plans of different ages stand together in this view, so the dates are on each site's header:
    // this one starts on Monday 1 December.
    EXPECT_EQ(j->MSFG->TextMatrix(cabecalho, frmPlanosSemanalGlobal::ColSegunda), QStringLiteral("01/12"));
    for (int k = 0; k < 3; ++k) {
        // CellBackColor tells of the current cell, so the row and column must be set before it is
        // read. The weeks of the 1st and the 8th are over and green; that of the 15th is still
        // running and grey.
        j->MSFG->setRow(cabecalho);
        j->MSFG->setCol(frmPlanosSemanalGlobal::ColSegunda + k);
        EXPECT_EQ(j->MSFG->CellBackColor(), k < 2 ? RGB(0, 255, 0) : RGB(200, 200, 200)) << k;
    }
    j->ClicaCelula(tarefa, frmPlanosSemanalGlobal::ColSegunda);
    j->MSFG->setRow(tarefa);
    j->MSFG->setCol(frmPlanosSemanalGlobal::ColSegunda);
    EXPECT_EQ(j->MSFG->CellBackColor(), RGB(0, 255, 0));
    // No WHERE is needed, as this plan is the table's only row.
    EXPECT_EQ(base.scalar(QStringLiteral("SELECT a1c FROM PlanoSemanasA")).toLong(), 1);
    j->EditaObservacao(tarefa, QStringLiteral("nota"));
    // The remark typed in this view must be dropped, so the field is still Null.
    EXPECT_EQ(base.scalar(QStringLiteral("SELECT COUNT(*) FROM PlanoSemanasA WHERE obsc IS NOT NULL")).toLong(), 0);
    // "Plano 5S" dates the weeks over the columns and takes no click.
    j->Option2->setChecked(true);
    j->Option_Click();
    // Each column is one week, counted from the week shown: the first is the 15th, the second the
    // 22nd.
    EXPECT_EQ(j->MSFG->TextMatrix(1, frmPlanosSemanalGlobal::ColSegunda + 1), QStringLiteral("22/12"));
    // No plan made this week: only the site that has not planned its week.
    EXPECT_EQ(j->MSFG->Rows(), cabecalho + 1);
    // A1 has no eight-week plan at all and still is not listed: its rows in PlanoSemanaB count as
    // having planned the week. C3 has neither.
    EXPECT_EQ(j->MSFG->TextMatrix(cabecalho, frmPlanosSemanalGlobal::ColTarefa), QStringLiteral("C3"));
    EXPECT_EQ(j->Combo1->currentText(), QStringLiteral("C3"));
}

// A site's folder is found by a marker file named after the site, with the ending .custos. The
// test moves through markers two, one and three levels below the works folder and checks which
// folder is opened or which message is given.
TEST_F(AllSitesEightWeeksTest, TheFolderCommandOpensTheProjectsOfTheSitesFirstLevelFolderOrSaysWhyNot)
{
    const QString obras = pasta.path(QStringLiteral("obras"));
    QDir().mkpath(obras + QStringLiteral("/A/B1"));
    QDir().mkpath(obras + QStringLiteral("/A/2.Projetos"));
    // Opening for writing creates the empty marker, and the unnamed QFile closes it again at the
    // end of the statement.
    QFile(obras + QStringLiteral("/A/B1/A1.custos")).open(QIODevice::WriteOnly);
    QDir().mkpath(obras + QStringLiteral("/D"));
    QFile(obras + QStringLiteral("/D/D'Ouro.custos")).open(QIODevice::WriteOnly);
    const QString antesObras = PastaObras;
    settings::SaveSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("NomePastaObras"), obras);
    QStringList abertos;
    // Stands in for the system's opener and records the paths. It holds abertos by reference, so
    // it must be taken out again before that list goes.
    shell::setDocumentOpener([&](const QString &caminho) {
        abertos << caminho;
        return true;
    });
    std::unique_ptr<frmPlanosSemanalGlobal> j(frmPlanosSemanalGlobal::Abre());
    ASSERT_TRUE(j);
    j->Option1->setChecked(true);
    j->Option_Click();
    EXPECT_FALSE(j->CriarNC->isEnabled()) << "the improvement actions are not part of the program yet";
    // A task line of A1, whose marker lies two levels down: the projects beside its folder.
    j->MSFG->setRow(frmPlanosSemanalGlobal::PrimeiraLinha + 1);
    j->AbrirPasta_Click();
    ASSERT_EQ(abertos.size(), 1);
    EXPECT_TRUE(abertos[0].endsWith(QStringLiteral("obras/A/2.Projetos"))) << abertos[0].toStdString();
    // The header of D'Ouro, whose marker lies one level down: the projects in its own folder,
    // once there are any.
    j->MSFG->setRow(frmPlanosSemanalGlobal::PrimeiraLinha + 5);
    ASSERT_EQ(j->MSFG->TextMatrix(j->MSFG->Row(), frmPlanosSemanalGlobal::ColTarefa), QStringLiteral("D'Ouro"));
    // The marker is found but there is no projects folder beside it, so the message names the site
    // and nothing is opened.
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, QStringLiteral("A pasta da obra D'Ouro não tem a pasta \"2.Projetos\""));
    j->AbrirPasta_Click();
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_EQ(abertos.size(), 1);
    QDir().mkpath(obras + QStringLiteral("/D/2.Projetos"));
    // The same window finds the folder just made, so the search must run at each click and not
    // once at opening.
    j->AbrirPasta_Click();
    ASSERT_EQ(abertos.size(), 2);
    EXPECT_TRUE(abertos[1].endsWith(QStringLiteral("obras/D/2.Projetos"))) << abertos[1].toStdString();
    // Three levels down is no site's folder.
    ASSERT_TRUE(QFile::remove(obras + QStringLiteral("/D/D'Ouro.custos")));
    // The marker one level down is gone, so the only one left for D'Ouro lies too deep to count.
    QDir().mkpath(obras + QStringLiteral("/E/F/G"));
    QFile(obras + QStringLiteral("/E/F/G/D'Ouro.custos")).open(QIODevice::WriteOnly);
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, QStringLiteral("Não foi encontrada a pasta da obra D'Ouro"));
    j->AbrirPasta_Click();
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_EQ(abertos.size(), 2);
    shell::setDocumentOpener({});
    settings::DeleteSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("NomePastaObras"));
    PastaObras = antesObras;
}

TEST_F(AllSitesEightWeeksTest, ThePrintoutTakesTheViewShownWithItsWeekMean)
{
    plano(QStringLiteral("D'Ouro"), kGlobalSegunda, 2, QStringLiteral("Lajes"), {QStringLiteral("a11")});
    std::unique_ptr<frmPlanosSemanalGlobal> j(frmPlanosSemanalGlobal::Abre());
    ASSERT_TRUE(j);
    const int escala = EscalaImpressao;
    // Prints the view shown onto a fresh recording surface and returns its texts. The window owns
    // the surface, and r stays usable only until Doc is replaced, so the texts are copied out
    // before the next print.
    const auto imprime = [&j] {
        auto s = std::make_unique<RecordingSurface>();
        RecordingSurface *r = s.get();
        j->Doc = std::move(s);
        j->EnviarEmail_Click();
        QStringList textos;
        // Trimmed because contains compares whole texts: padding from the layout would make a
        // match fail.
        for (const QString &texto : r->texts())
            textos << texto.trimmed();
        EXPECT_EQ(r->calls(QStringLiteral("DoPrintPreview")).size(), 1);
        return textos;
    };
    QStringList t = imprime();
    EXPECT_TRUE(t.contains(QStringLiteral("PLANEAMENTO")));
    EXPECT_TRUE(t.contains(QStringLiteral("Lajes")));
    EXPECT_TRUE(t.contains(QStringLiteral("D'Ouro")));
    // A whole text again, so this also proves that no percentage follows the colon.
    EXPECT_TRUE(t.contains(QStringLiteral("PPC atual:"))) << "the eight-week plans print no figure";
    EXPECT_TRUE(t.contains(QStringLiteral("Observações / Registos:")));
    j->Option1->setChecked(true);
    j->Option_Click();
    const int escavar = frmPlanosSemanalGlobal::PrimeiraLinha + 1;
    j->ClicaCelula(escavar, frmPlanosSemanalGlobal::ColSegunda);
    t = imprime();
    EXPECT_TRUE(t.contains(QStringLiteral("PPC atual: 100%")));
    EXPECT_TRUE(t.contains(QStringLiteral("Escavar")));
    // Lajes exists only in the eight-week table, so its absence shows that the printout followed
    // the change of view.
    EXPECT_FALSE(t.contains(QStringLiteral("Lajes")));
    // Printing may change this program-wide scale while it draws, but must leave it as it was.
    EXPECT_EQ(EscalaImpressao, escala);
    // A week without a measured day has no mean to print.
    j->HScroll1_Change(false);
    t = imprime();
    EXPECT_TRUE(t.contains(QStringLiteral("PPC atual: —")));
}

TEST_F(AllSitesEightWeeksTest, TheSingleModuleStartTakesItsOwnFontSizeAndTheWheelStaysInTheGrid)
{
    const bool antesModo = ModoPlanosSemanaisGlobal;
    const int antesTamanho = TamanhoFonteGeral;
    // Mode and saved size must both be in place before the window opens, as it takes its font size
    // from them at that moment.
    ModoPlanosSemanaisGlobal = true;
    settings::SaveSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("TamanhoLetraControle"), QStringLiteral("18"));
    std::unique_ptr<frmPlanosSemanalGlobal> j(frmPlanosSemanalGlobal::Abre());
    ASSERT_TRUE(j);
    EXPECT_EQ(TamanhoFonteGeral, 18);
    EXPECT_EQ(j->Combo2->count(), 8);
    EXPECT_EQ(j->MSFG->RowHeight(0), 600);
    j->Option1->setChecked(true);
    j->Option_Click();
    j->Combo2->setCurrentText(QStringLiteral("24"));
    // The new size must reach both the running program and the saved setting, or it would be lost
    // at the next start.
    j->Combo2_Click();
    EXPECT_EQ(TamanhoFonteGeral, 24);
    EXPECT_EQ(settings::GetSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("TamanhoLetraControle"), QString()),
              QStringLiteral("24"));
    // Eight lines lie in the grid, so five notches have to cover the seven rows from first to
    // last, more than one row at a time. The top row then stops at the last row, and on the way
    // back at the first below the headings.
    for (int i = 0; i < 5; ++i)
        j->MouseWheel(0, -120, 0, 0);
    EXPECT_EQ(j->MSFG->TopRow(), j->MSFG->Rows() - 1);
    for (int i = 0; i < 5; ++i)
        j->MouseWheel(0, 120, 0, 0);
    EXPECT_EQ(j->MSFG->TopRow(), frmPlanosSemanalGlobal::PrimeiraLinha);
    // The window closes while its mode is still set; only then are the setting and the two globals
    // put back.
    j.reset();
    settings::DeleteSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("TamanhoLetraControle"));
    ModoPlanosSemanaisGlobal = antesModo;
    TamanhoFonteGeral = antesTamanho;
}

} // namespace
