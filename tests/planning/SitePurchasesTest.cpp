/*
 * These tests check how a site plan's purchases are sorted into late and due lists, how finished
 * steps are stamped with a day, how the purchase register table is brought up to date, and what
 * figures the works e-mails take from a plan. Purchases are written as resources of a one-task
 * Project XML file, opened as a plan, and then given marks, deadlines and flags through setters.
 * Classification works on that plan in memory, while the e-mail figures start from a file name, so
 * that test saves the plan first. Each test works in its own temporary folder, and the e-mail test
 * also points the two folder globals at it and puts them back at the end.
 */
#include "planning/siteplans/data/ComprasObra.h"

#include "support/Fixture.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace compras_obra {

using office::ResourceField;

// One purchase as a test states it. The name and units go into the plan's XML, while the mark,
// both deadlines and the flag are set on the opened plan. Text is held as UTF-8 bytes and
// converted where it is used.
struct Compra
{
    const char *nome;
    const char *marca;
    double unidades;
    QDate consulta, adjudicacao;
    bool consultada;
};

// The fixed "today" passed to the code under test, so the expected lists do not depend on the day
// the tests run.
const QDate Hoje(2026, 12, 16);

// A plan of one task carrying each purchase with its units.
std::unique_ptr<office::ProjectPlan> plano(const TempDir &pasta, const std::vector<Compra> &compras)
{
    QByteArray r, a;
    int uid = 0;
    for (const Compra &c : compras) {
        // Resources are numbered from 1 in list order, so the first purchase has uid 1 and the
        // second uid 2. Tests address them by these numbers.
        ++uid;
        // The name is pasted in without XML escaping, so a purchase name must not contain markup
        // characters such as & or <.
        r += QStringLiteral("<Resource><UID>%1</UID><ID>%1</ID><Name>%2</Name></Resource>").arg(uid).arg(QString::fromUtf8(c.nome)).toUtf8();
        // The single arg(uid) call fills both %1 places, linking assignment and resource by the
        // same number. Units of 0 still produce an assignment, which is what the unused-resource
        // case relies on.
        a += QStringLiteral("<Assignment><UID>%1</UID><TaskUID>1</TaskUID><ResourceUID>%1</ResourceUID><Units>%2</Units></Assignment>")
                 .arg(uid)
                 .arg(c.unidades)
                 .toUtf8();
    }
    const QString caminho = pasta.path(QStringLiteral("plano.xml"));
    QFile f(caminho);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Project xmlns=\"http://schemas.microsoft.com/project\"><Tasks>"
            "<Task><UID>0</UID><ID>0</ID><Name>Obra</Name><OutlineLevel>0</OutlineLevel></Task>"
            "<Task><UID>1</UID><ID>1</ID><Name>Estrutura</Name><OutlineLevel>1</OutlineLevel></Task></Tasks><Resources>"
            + r + "</Resources><Assignments>" + a + "</Assignments></Project>");
    f.close();
    auto p = std::make_unique<office::ProjectPlan>();
    EXPECT_EQ(p->open(caminho), office::PlanOpen::Opened);
    // The second pass restarts the count and walks the same list, so each uid meets the resource
    // that the first pass wrote for it.
    uid = 0;
    for (const Compra &c : compras) {
        ++uid;
        p->setResourceText(uid, ResourceField::KindMark, QString::fromUtf8(c.marca));
        // An invalid QDate is passed on as it is; that is how a test asks for a purchase without
        // deadlines.
        p->setResourceDate(uid, ResourceField::ConsultationDeadline, c.consulta);
        p->setResourceDate(uid, ResourceField::AwardDeadline, c.adjudicacao);
        p->setResourceFlag(uid, ResourceField::Consulted, c.consultada);
    }
    return p;
}

// The boundaries are tested in days from today: a deadline 0 days away is already late, an award 7
// days away (23 December) is due within the week, and one 8 days away (24 December) is not. Only
// the lower-case mark "c" with units above zero makes a row a purchase.
TEST(SitePurchasesTest, LateAndDueMarksAndCountsOnTheDashboardsRules)
{
    TempDir pasta;
    const QDate d31(2026, 12, 31);
    auto p = plano(pasta, {
                              {"ConsultaHoje", "c", 1, Hoje, d31, false},                        // dc 0: late, counted
                              {"ConsultaAmanha", "c", 1, Hoje.addDays(1), d31, false},           // dc 1: not late
                              {"AdjudicaHoje", "c", 1, Hoje, Hoje, true},                        // da 0: late, not due
                              {"Adjudica7", "c", 1, Hoje, Hoje.addDays(7), true},                // due within a week
                              {"Adjudica8", "c", 1, Hoje, Hoje.addDays(8), true},                // not yet due
                              {"Ambas", "c", 1, Hoje.addDays(-6), Hoje.addDays(-1), false},      // marked, not counted
                              {"Maiuscula", "C", 1, Hoje, Hoje, false},                          // no purchase
                              {"SemUso", "c", 0, Hoje, Hoje, false},                             // no purchase
                              {"Igual7", "c", 1, Hoje, Hoje.addDays(7), true},                   // after Adjudica7
                          });
    const planocompras::ComprasObra obra = planocompras::ClassificaCompras(*p, Hoje);
    QStringList ordem;
    for (const planocompras::CompraPlano &c : obra.compras)
        ordem << c.compra;
    // Rows come out by award date, earliest first: 15, 16, 23, 23, 24, 31 and 31 December. Equal
    // dates keep the plan's order, so Adjudica7 precedes Igual7 and ConsultaHoje precedes
    // ConsultaAmanha.
    EXPECT_EQ(ordem, (QStringList{QStringLiteral("Ambas"), QStringLiteral("AdjudicaHoje"), QStringLiteral("Adjudica7"),
                                  QStringLiteral("Igual7"), QStringLiteral("Adjudica8"), QStringLiteral("ConsultaHoje"),
                                  QStringLiteral("ConsultaAmanha")}));
    // AdjudicaHoje also has its consultation deadline today but is absent, because its
    // consultation is already done.
    EXPECT_EQ(obra.consultasAtrasadas, QStringList{QStringLiteral("ConsultaHoje")});
    EXPECT_TRUE(obra.compras[0].consultaAtrasada) << "Ambas is marked";
    // Ambas is late on both steps. Its consultation keeps the mark, yet the purchase is listed
    // once, under the late awards.
    EXPECT_FALSE(obra.compras[0].consultaContada);
    EXPECT_EQ(obra.comprasAtrasadas, (QStringList{QStringLiteral("Ambas"), QStringLiteral("AdjudicaHoje")}));
    EXPECT_EQ(obra.comprasProximaSemana, (QStringList{QStringLiteral("Adjudica7"), QStringLiteral("Igual7")}));
    // One consultation is counted and two awards are late, so the expected 2 is not the sum of
    // both lists.
    EXPECT_EQ(obra.atrasoConsultasCompras(), 2);
    // The separator follows each name, the last one included; the e-mail figures below have the
    // same form.
    EXPECT_EQ(planocompras::ComprasObra::Lista(obra.comprasAtrasadas), QStringLiteral("Ambas; AdjudicaHoje; "));
}

// A purchase the plan gives no deadlines printed them as 30/12/1899 and its start as 13/01/1900:
// an unset deadline, and a start worked out from one, print empty.
TEST(SitePurchasesTest, AnUnsetDeadlineAndTheStartFromItPrintEmpty)
{
    TempDir pasta;
    auto p = plano(pasta, {{"Datada", "c", 1, Hoje, Hoje.addDays(3), false}, {"SemDatas", "c", 1, QDate(), QDate(), false}});
    for (const qint64 uid : {1, 2})
        p->setResourceMinutes(uid, ResourceField::AwardLead, 14 * 480);
    const planocompras::ComprasObra obra = planocompras::ClassificaCompras(*p, Hoje);
    ASSERT_EQ(obra.compras.size(), 2u);
    for (const planocompras::CompraPlano &c : obra.compras) {
        SCOPED_TRACE(c.compra.toStdString());
        // The expected texts are chosen by name, so this check does not depend on where the
        // undated row is sorted.
        const bool datada = c.compra == QLatin1String("Datada");
        using planocompras::TextoPrazo;
        EXPECT_EQ(TextoPrazo(c.dataconsulta), datada ? QStringLiteral("16/12/2026") : QString());
        EXPECT_EQ(TextoPrazo(c.dataadjudicacao), datada ? QStringLiteral("19/12/2026") : QString());
        EXPECT_EQ(TextoPrazo(c.dataInicio()), datada ? QStringLiteral("02/01/2027") : QString());
    }
}

TEST(SitePurchasesTest, NoPurchaseIsMinusOneAndDoneStepsGetTodayOnce)
{
    TempDir pasta;
    auto vazio = plano(pasta, {{"Pedreiro", "m", 1, Hoje, Hoje, false}});
    // The only resource carries the mark "m", so there is nothing to classify. The result is -1,
    // which keeps "no purchases" apart from a count.
    EXPECT_EQ(planocompras::ClassificaCompras(*vazio, Hoje).atrasoConsultasCompras(), -1);

    auto p = plano(pasta, {{"Betão", "c", 1, Hoje, Hoje, true}, {"Areia", "c", 1, Hoje, Hoje, false}});
    // Areia gets an earlier done date together with its flag, while Betão has the flag but no
    // date. Stamping must fill the second case and leave the first alone.
    p->setResourceDate(2, ResourceField::ConsultationDoneOn, QDate(2026, 12, 1));
    p->setResourceFlag(2, ResourceField::Consulted, true);
    EXPECT_TRUE(planocompras::CarimbaConclusoes(*p, Hoje));
    EXPECT_EQ(p->resourceDate(1, ResourceField::ConsultationDoneOn), Hoje);
    EXPECT_EQ(p->resourceDate(2, ResourceField::ConsultationDoneOn), QDate(2026, 12, 1)) << "a stored day stays";
    EXPECT_FALSE(p->resourceDate(1, ResourceField::AwardDoneOn)) << "an award not done gets none";
    // The return value tells whether anything was stamped. The first call filled Betão's date, so
    // a call on the next day finds no gap and must not move it.
    EXPECT_FALSE(planocompras::CarimbaConclusoes(*p, Hoje.addDays(1))) << "nothing left to stamp";
}

} // namespace compras_obra

#include "costcontrol/AvisosControlo.h"
#include "platform/ui/ScriptedDialogHost.h"

namespace compras_obra {

TEST(SitePurchasesTest, TheRegisterTableIsMadeOrGainsItsColourOnceAndListsOneWorksRows)
{
    TempDir pasta;
    const QString controlo = pasta.path(QStringLiteral("controlo")) + QLatin1Char('/');
    QDir().mkpath(controlo);
    BaseControlo::CriaBaseControlo(BaseControlo::CaminhoFicheiro(controlo), [](db::Database &base) {
        // Dropping the table if it exists gives the same starting point whether or not creating
        // the database already made it.
        if (base.hasTable(QStringLiteral("registoscompras")))
            base.dropTable(QStringLiteral("registoscompras"));
    });
    const auto actualiza = [&] { AvisosControlo::ActualizaConjunto(controlo, EsquemaControloCustos::Conjunto::ControleCompras); };

    actualiza();
    EXPECT_TRUE(scriptedHost().drained());
    actualiza(); // nothing more to add: no message

    // A table of an older program, without the award cell's colour.
    {
        // The inner block ends this database object's life before the update runs on the same
        // file.
        db::Database base = BaseControlo::Abre(controlo);
        base.dropTable(QStringLiteral("registoscompras"));
        // This layout has cor but no cor2. The INSERT further down names cor2, so it works only if
        // the update has added that column.
        base.execute(fixtureDoor(), QStringLiteral("CREATE TABLE registoscompras (ID INTEGER PRIMARY KEY, obra TEXT, compra TEXT, "
                                    "dataconsulta TEXT, dataadjudicacao TEXT, DATAINICIO TEXT, prazoconsulta INTEGER, "
                                    "prazoadjudicao INTEGER, cor INTEGER)"));
    }
    actualiza();
    EXPECT_TRUE(scriptedHost().drained());
    actualiza();

    db::Database base = BaseControlo::Abre(controlo);
    // Two of the three rows belong to OB1, so reading that work must return 2 and skip the OB2 row
    // between them.
    for (const char *obra : {"OB1", "OB2", "OB1"})
        base.execute(fixtureDoor(), QStringLiteral("INSERT INTO registoscompras (obra, compra, cor, cor2) VALUES (?, ?, ?, ?)"),
                     {db::Value(QString::fromLatin1(obra)), db::Value(QStringLiteral("Betão ") + QString::fromLatin1(obra)), db::Value(qint64(255)), db::Value()});
    const std::vector<planocompras::RegistoCompra> registos = planocompras::LeRegistosCompras(base, QStringLiteral("OB1"));
    ASSERT_EQ(registos.size(), 2u);
    EXPECT_EQ(registos[0].compra, QStringLiteral("Betão OB1"));
    EXPECT_EQ(registos[0].cor, 255);
    // The empty db::Value stored in cor2 is read back as -1, so an unset colour cannot be confused
    // with colour 0.
    EXPECT_EQ(registos[0].cor2, -1);
}

} // namespace compras_obra

#include "common/Globais.h"
#include "planning/siteplans/CorreioDireccaoObra.h"

namespace compras_obra {

TEST(SitePurchasesTest, TheWorksEmailsTakeEachWorksFiguresFromItsPlanWithoutWritingIt)
{
    TempDir pasta;
    const QString controlo = pasta.path(QStringLiteral("controlo")) + QLatin1Char('/');
    QDir().mkpath(controlo);
    BaseControlo::CriaBaseControlo(BaseControlo::CaminhoFicheiro(controlo), [](db::Database &base) {
        // The work starts on 5 January 2026 with a term of 400. Counted in calendar days that
        // reaches 9 February 2027, after the test's today, hence the positive number of days left
        // expected below.
        base.execute(fixtureDoor(), QStringLiteral("INSERT INTO Obras (obra, datainicio, prazo, prazoprorrogacao, Estado, controleplaneamento) "
                                    "VALUES ('O1', ?, 400, 0, 1, 1)"),
                     {QDate(2026, 1, 5)});
    });
    const QString antesControlo = PastaControlo, antesObras = PastaObras;
    PastaControlo = controlo;
    // The works folder becomes the temporary folder itself, so the bare link "plano.xml" leads to
    // the file that plano() wrote.
    PastaObras = pasta.path(QString()) + QLatin1Char('/');
    {
        auto p = plano(pasta, {{"Betão", "c", 1, Hoje.addDays(-9), Hoje.addDays(-2), false}, {"Areia", "c", 1, Hoje, Hoje.addDays(5), true},
                               {"Cimento", "c", 1, Hoje, Hoje.addDays(30), false}});
        // The deadlines and flags were set after the file was written. Without this save, the
        // figures read from the file would find no purchases.
        ASSERT_TRUE(p->save());
    }
    QFile f(pasta.path(QStringLiteral("plano.xml")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The bytes are taken after the save and before the figures are asked for, so the later
    // comparison shows any write made in between.
    const QByteArray antes = f.readAll();
    f.close();

    const RelatorioObrasEmail::Figuras fig =
        relatoriosobra::FigurasEmailObra({QStringLiteral("O1"), QStringLiteral("plano.xml"), QStringLiteral("Ana")}, Hoje);
    // Each purchase lands in one list: Betão's award was due two days ago, Cimento's consultation
    // is due today and not done, and Areia, already consulted, has its award in five days.
    EXPECT_EQ(fig.comprasAtrasadas, QStringLiteral("Betão; "));
    EXPECT_EQ(fig.consultasAtrasadas, QStringLiteral("Cimento; "));
    EXPECT_EQ(fig.comprasProximaSemana, QStringLiteral("Areia; "));
    EXPECT_GE(fig.atrasoConsultasCompras, 1);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), antes) << "the plan file is only read";
    f.close();

    EXPECT_GT(fig.diasParaTerminarPrazo, 0);

    // No plan, or one outside the works folder: the no-plan figures, nothing of the work before.
    for (const char *link : {"", "../fora.xml"}) {
        const RelatorioObrasEmail::Figuras sem =
            relatoriosobra::FigurasEmailObra({QStringLiteral("O1"), QString::fromLatin1(link), QStringLiteral("Ana")}, Hoje);
        EXPECT_EQ(sem.atrasoConsultasCompras, -1) << link;
        EXPECT_EQ(sem.diasParaTerminarPrazo, 0) << link;
        EXPECT_TRUE(sem.comprasAtrasadas.isEmpty()) << link;
    }
    // The globals outlive this test, so the earlier folders are put back for whatever runs next.
    PastaControlo = antesControlo;
    PastaObras = antesObras;
}

} // namespace compras_obra
