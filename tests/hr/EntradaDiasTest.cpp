#include "hr/FixtureRH.h"

#include "hr/data/EntradaDias.h"
#include "platform/db/RowReader.h"
#include "support/Fixture.h"

#include <QFile>

namespace {

const QString kObraA = QStringLiteral("OBA-Obra A");
const QString kObraB = QStringLiteral("OBB-Obra B");

} // namespace

// On both engines: the register reads and posts alike whether the personnel database is a file or
// on a server.
class EntradaDiasTest : public FixtureRH, public ::testing::WithParamInterface<Motor>
{
public:
    EntradaDiasTest() { motor = GetParam(); }

protected:
    struct Linha
    {
        QString horas;
        QString obra;
    };
    std::vector<Linha> linhas(qint64 id, const QDate &dia)
    {
        db::Database base = db::Database::open(rh(), db::Database::Mode::ReadOnly);
        db::RowReader r(base, QStringLiteral("SELECT horas, obra FROM Registos WHERE reffuncionario = ? AND data >= ? AND data < ?"),
                        {id, db::Value(dia), db::Value(dia.addDays(1))});
        std::vector<Linha> l;
        while (r.next())
            l.push_back({r.toText(0), r.toText(1)});
        return l;
    }

    // A month row of the cost-control file: its unit costs as given (null when empty).
    void mensal(const QString &obra, const QDate &mes, db::Value hora = {}, db::Value deslocacao = {}, db::Value alojamento = {},
                db::Value custo = {})
    {
        db::Database base = db::Database::open(caminho());
        base.execute(fixtureDoor(), QStringLiteral("INSERT INTO ObrasMensal (obra, data, custosmopunitario, custosdeslpunitario, "
                                    "custosalojpunitario, custosmo) VALUES (?, ?, ?, ?, ?, ?)"),
                     {obra, db::Value(mes), hora, deslocacao, alojamento, custo});
    }

    struct Mensal
    {
        int linhas = 0;
        db::Value horas, deslocacoes, alojamentos, hora, deslocacao, alojamento, custo;
    };
    Mensal leMensal(const QString &obra, const QDate &mes)
    {
        db::Database base = db::Database::open(caminho(), db::Database::Mode::ReadOnly);
        db::RowReader r(base,
                        QStringLiteral("SELECT custosmohoras, custosdesln, custosalojn, custosmopunitario, custosdeslpunitario, "
                                       "custosalojpunitario, custosmo FROM ObrasMensal WHERE obra = ? AND data >= ? AND data < ? "
                                       "ORDER BY ID"),
                        {obra, db::Value(mes), db::Value(mes.addMonths(1))});
        Mensal m;
        while (r.next()) {
            if (m.linhas++ == 0)
                m = {1, r.value(0), r.value(1), r.value(2), r.value(3), r.value(4), r.value(5), r.value(6)};
        }
        return m;
    }

    void lanca(const QDate &mes)
    {
        db::Database registo = db::Database::open(rh());
        db::Database controlo = db::Database::open(caminho());
        EntradaDias::LancaCustosMaoObra(registo, controlo, mes);
    }
};

TEST_P(EntradaDiasTest, ADayIsOneRowAndACodeKeepsNoSite)
{
    const qint64 id = empregado({});
    const QDate dia(2024, 5, 6);
    db::Database base = db::Database::open(rh());
    EntradaDias::GravaDia(base, id, dia, QStringLiteral("8"), kObraA);
    // A code chosen while the sites list shows a site: the code alone, the site remembered.
    EntradaDias::GravaDia(base, id, dia, QStringLiteral("Fjs-Falta Justificada"), kObraB);
    ASSERT_EQ(linhas(id, dia).size(), 1u);
    EXPECT_EQ(linhas(id, dia)[0].horas, QStringLiteral("Fjs"));
    EXPECT_EQ(linhas(id, dia)[0].obra, QString());
    EXPECT_EQ(base.scalar(QStringLiteral("SELECT ultimaobra FROM funcionarios WHERE id = ?"), {id}).toText(), kObraB);

    // Erasing keeps the row, also for a day that had none.
    EntradaDias::GravaDias(base, id, {{dia, {}, {}, {}}, {dia.addDays(1), {}, {}, {}}});
    for (const QDate &d : {dia, dia.addDays(1)}) {
        ASSERT_EQ(linhas(id, d).size(), 1u);
        EXPECT_TRUE(linhas(id, d)[0].horas.isEmpty() && linhas(id, d)[0].obra.isEmpty());
    }
    EXPECT_EQ(EntradaDias::LeDia(base, id, dia)->horas, QString());
    EXPECT_FALSE(EntradaDias::LeDia(base, id, dia.addDays(5)));
}

TEST_P(EntradaDiasTest, UnjustifiedAbsenceMarksTheWeekendAndANeighbouringHoliday)
{
    const QSet<QDate> feriados{QDate(2024, 5, 30)}; // a Thursday
    const struct
    {
        QDate dia;
        std::vector<QDate> marca;
    } casos[] = {
        {QDate(2024, 5, 6), {QDate(2024, 5, 4), QDate(2024, 5, 5)}},   // Monday
        {QDate(2024, 5, 10), {QDate(2024, 5, 11), QDate(2024, 5, 12)}}, // Friday
        {QDate(2024, 5, 8), {}},                                         // Wednesday
        {QDate(2024, 5, 31), {QDate(2024, 6, 1), QDate(2024, 6, 2), QDate(2024, 5, 30)}}, // Friday after a holiday
        {QDate(2024, 5, 29), {QDate(2024, 5, 30)}},
    };
    for (const auto &c : casos)
        EXPECT_EQ(EntradaDias::DiasFaltaInjustificada(c.dia, feriados), c.marca) << c.dia.toString().toStdString();
}

TEST_P(EntradaDiasTest, ADragFillsOnlyWorkingDays)
{
    using D = EntradaDias::DiaArrasto;
    // Friday 10/5/2024 to Tuesday 14/5: Saturday, Sunday, Monday, Tuesday follow.
    const std::vector<D> vazios{{QDate(2024, 5, 11), false, true}, {QDate(2024, 5, 12), false, true},
                                {QDate(2024, 5, 13), false, false}, {QDate(2024, 5, 14), false, false}};
    EXPECT_FALSE(EntradaDias::AlgumPreenchido(vazios));
    EXPECT_EQ(EntradaDias::DiasAPreencher(vazios, false), (std::vector<QDate>{QDate(2024, 5, 13), QDate(2024, 5, 14)}));
    // Over a holiday on the Monday, data only on the Sunday: asked, and neither answer touches them.
    std::vector<D> cheio = vazios;
    cheio[1].preenchido = true;
    cheio[2].descanso = true;
    EXPECT_TRUE(EntradaDias::AlgumPreenchido(cheio));
    for (bool sobrepor : {false, true})
        EXPECT_EQ(EntradaDias::DiasAPreencher(cheio, sobrepor), std::vector<QDate>{QDate(2024, 5, 14)});
    cheio[3].preenchido = true;
    EXPECT_TRUE(EntradaDias::DiasAPreencher(cheio, false).empty());
}

TEST_P(EntradaDiasTest, PostsHoursTripsAndLodgingOfTheMay2017PayPeriod)
{
    const qint64 ana = empregado({}), rui = empregado({QStringLiteral("Rui")});
    // Site A: one row in each of the four examined weeks (26-29/4, 30/4-6/5, 7-13/5, 14-20/5) and
    // more on 21-25/5, which count hours but no trip: 170 hours.
    registo(ana, QDate(2017, 4, 27), QStringLiteral("40"), kObraA);
    registo(ana, QDate(2017, 5, 2), QStringLiteral("40"), kObraA);
    registo(rui, QDate(2017, 5, 9), QStringLiteral("40"), kObraA);
    registo(rui, QDate(2017, 5, 15), QStringLiteral("42,5"), kObraA);
    registo(ana, QDate(2017, 5, 22), QStringLiteral("7.5"), kObraA);
    // Site B: only on 21-25/5; a text that is no number counts 0. Outside the period: nothing.
    registo(ana, QDate(2017, 5, 23), QStringLiteral("8"), kObraB);
    registo(rui, QDate(2017, 5, 24), QStringLiteral("oito"), kObraB);
    registo(ana, QDate(2017, 5, 26), QStringLiteral("8"), kObraB);
    // A label naming no site is skipped.
    registo(ana, QDate(2017, 5, 3), QStringLiteral("8"), QStringLiteral("OBC-"));
    const QDate maio(2017, 5, 1);
    mensal(QStringLiteral("Obra A"), maio);
    // B's previous month priced its hours at 12,5 and left its trip cost empty.
    mensal(QStringLiteral("Obra B"), QDate(2017, 4, 1), 12.5, db::Value(), 300.0);
    // A site without hours this month loses what was posted before.
    mensal(QStringLiteral("Obra Z"), maio, 10.0, 100.0, 250.0, 999.0);

    lanca(maio);

    const Mensal a = leMensal(QStringLiteral("Obra A"), maio);
    EXPECT_EQ(a.horas.toDouble(), 170);
    EXPECT_EQ(a.deslocacoes.toDouble(), 4);
    EXPECT_EQ(a.alojamentos.toDouble(), 1);
    EXPECT_EQ(a.hora.toDouble(), 10);
    EXPECT_EQ(a.deslocacao.toDouble(), 100);
    EXPECT_EQ(a.alojamento.toDouble(), 250);
    EXPECT_EQ(a.custo.toDouble(), 2350);

    const Mensal b = leMensal(QStringLiteral("Obra B"), maio);
    ASSERT_EQ(b.linhas, 1) << "created";
    EXPECT_EQ(b.horas.toDouble(), 8);
    EXPECT_EQ(b.deslocacoes.toDouble(), 0);
    EXPECT_EQ(b.hora.toDouble(), 12.5);
    EXPECT_EQ(b.deslocacao.toDouble(), 100) << "empty in the month before: the default, stored";
    EXPECT_EQ(b.alojamento.toDouble(), 300);
    EXPECT_EQ(b.custo.toDouble(), 8 * 12.5 + 300);

    const Mensal z = leMensal(QStringLiteral("Obra Z"), maio);
    EXPECT_EQ(z.horas.toDouble(), 0);
    EXPECT_EQ(z.custo.toDouble(), 0);
    EXPECT_EQ(leMensal(QString(), maio).linhas, 0);

    // Posting again gives the same rows; a month before the register's start posts nothing.
    lanca(maio);
    EXPECT_EQ(leMensal(QStringLiteral("Obra A"), maio).custo.toDouble(), 2350);
    EXPECT_EQ(leMensal(QStringLiteral("Obra B"), maio).linhas, 1);
    registo(ana, QDate(2017, 4, 3), QStringLiteral("8"), kObraA);
    lanca(QDate(2017, 4, 1));
    EXPECT_EQ(leMensal(QStringLiteral("Obra A"), QDate(2017, 4, 1)).linhas, 0);
}

TEST_P(EntradaDiasTest, ANewMonthRowTakesItsUnitCostsFromTheMonthBefore)
{
    const qint64 ana = empregado({});
    const QDate junho(2017, 6, 1);
    // Previous month priced at 0: the defaults; no previous month: 0, and so no cost.
    mensal(QStringLiteral("Obra A"), QDate(2017, 5, 1), 0.0, 0.0, 0.0);
    registo(ana, QDate(2017, 6, 1), QStringLiteral("8"), kObraA);
    registo(ana, QDate(2017, 6, 2), QStringLiteral("8"), kObraB);
    lanca(junho);
    const Mensal a = leMensal(QStringLiteral("Obra A"), junho);
    EXPECT_EQ(a.hora.toDouble(), 10);
    EXPECT_EQ(a.custo.toDouble(), 8 * 10 + 100 + 250);
    const Mensal b = leMensal(QStringLiteral("Obra B"), junho);
    EXPECT_EQ(b.hora.toDouble(), 0);
    EXPECT_FALSE(b.hora.isNull());
    EXPECT_EQ(b.custo.toDouble(), 0);
}

TEST_P(EntradaDiasTest, AFailedPostingChangesNoMonthRow)
{
    const qint64 ana = empregado({});
    const QDate maio(2017, 5, 1);
    mensal(QStringLiteral("Obra A"), maio, 10.0, 100.0, 250.0, 777.0);
    registo(ana, QDate(2017, 5, 2), QStringLiteral("8"), kObraB);
    {
        db::Database base = db::Database::open(caminho());
        // The same refusal in each engine's own words.
        base.executeScript(fixtureDoor(),
                           base.isOnServer()
                               ? QStringLiteral("CREATE FUNCTION recusa() RETURNS trigger LANGUAGE plpgsql AS "
                                                "$$BEGIN RAISE EXCEPTION 'recusado'; END$$; "
                                                "CREATE TRIGGER recusa BEFORE INSERT ON ObrasMensal FOR EACH ROW EXECUTE FUNCTION recusa()")
                               : QStringLiteral("CREATE TRIGGER recusa BEFORE INSERT ON ObrasMensal BEGIN "
                                                "SELECT RAISE(ABORT, 'recusado'); END"));
    }
    EXPECT_ANY_THROW(lanca(maio));
    EXPECT_EQ(leMensal(QStringLiteral("Obra A"), maio).custo.toDouble(), 777) << "the reset was undone";
    EXPECT_EQ(leMensal(QStringLiteral("Obra B"), maio).linhas, 0);
}

BVX_NOS_DOIS_MOTORES(EntradaDiasTest);
