/*
 * Checks the backlog of awarded works, a list of dated rows read and changed month by month, and
 * the save that writes a tender and its backlog together. The month operations run on both
 * database engines, while copying a month and the failed save run once through the plain fixture.
 * The save is given a plan of backlog changes and has to apply the changes to both files or to
 * neither.
 */
#include "support/Fixture.h"
#include "tenders/FixtureOrcamentos.h"

#include "tenders/data/GravacaoOrcamento.h"

class ObrasAdjudicadasTest : public FixtureOrcamentos
{
};

// On both engines: the backlog a file or on a server gives the same months and sums.
class ObrasAdjudicadasMotores : public FixtureOrcamentos, public ::testing::WithParamInterface<Motor>
{
public:
    // Chosen in the constructor because SetUp already uses motor to decide where the databases go.
    ObrasAdjudicadasMotores() { motor = GetParam(); }
};

TEST_P(ObrasAdjudicadasMotores, AMonthIsItsRowsWhateverTheirDay)
{
    linhaAdj(QDate(2026, 3, 31), QStringLiteral("26001 - Escola"), 100);
    // The same row twice on purpose: the sum is 100 + 50.5 + 50.5 = 201, and the removal below has
    // to take just one of them.
    linhaAdj(QDate(2026, 3, 1), QStringLiteral("26002 - Ponte"), 50.5);
    linhaAdj(QDate(2026, 3, 1), QStringLiteral("26002 - Ponte"), 50.5);
    linhaAdj(QDate(2026, 4, 1), QStringLiteral("26003 - Casa"), 7);
    db::Database base = ObrasAdjudicadas::Abre(pasta);
    ObrasAdjudicadas adj(base);
    const std::vector<ObrasAdjudicadas::Linha> marco = adj.LinhasMes(QDate(2026, 3, 17));
    ASSERT_EQ(marco.size(), 3u);
    EXPECT_EQ(marco[0].obra, QStringLiteral("26001 - Escola"));
    EXPECT_DOUBLE_EQ(adj.SomaMes(QDate(2026, 3, 1)), 201);
    EXPECT_DOUBLE_EQ(adj.SomaMes(QDate(2026, 2, 1)), 0);
    EXPECT_FALSE(adj.MesTemLinhas(QDate(2026, 2, 1)));
    // The text is the reference with its separator, without which 26002 would also begin 260021.
    EXPECT_TRUE(adj.MesTemObra(QDate(2026, 3, 1), QStringLiteral("26002 - ")));
    EXPECT_FALSE(adj.MesTemObra(QDate(2026, 4, 1), QStringLiteral("26002 - ")));

    EXPECT_TRUE(adj.RemovePrimeira(QDate(2026, 3, 1), QStringLiteral("26002 - ")));
    EXPECT_EQ(adj.LinhasMes(QDate(2026, 3, 1)).size(), 2u);
    EXPECT_TRUE(adj.ActualizaCampo(adj.LinhasMes(QDate(2026, 3, 1)).front(), ObrasAdjudicadas::Campo::obraadj,
                                   QStringLiteral("26001 - Escola nova"))
                    .saved());
    EXPECT_EQ(adj.LinhasMes(QDate(2026, 3, 1)).front().obra, QStringLiteral("26001 - Escola nova"));
    EXPECT_DOUBLE_EQ(*adj.LinhasMes(QDate(2026, 3, 1)).front().valor, 100);
    // The stored text is now "26001 - Escola nova", so a match here shows that the reference
    // counts and the name after it does not.
    EXPECT_EQ(adj.RemovePorReferencia(QStringLiteral("26001 - x"), QDate(2026, 3, 1)), 1);
    adj.Remove(adj.LinhasMes(QDate(2026, 4, 1)).front().id);
    EXPECT_EQ(carteira(), QStringList{QStringLiteral("2026-03-01 26002 - Ponte 50.5")});
}

BVX_NOS_DOIS_MOTORES(ObrasAdjudicadasMotores);

TEST_F(ObrasAdjudicadasTest, CopyingThePreviousMonthAddsItsRowsOnTheFirstDay)
{
    linhaAdj(QDate(2025, 12, 10), QStringLiteral("25001 - Escola"), 10);
    linhaAdj(QDate(2026, 2, 3), QStringLiteral("26001 - Ponte"), 20);
    db::Database base = ObrasAdjudicadas::Abre(pasta);
    ObrasAdjudicadas adj(base);
    EXPECT_EQ(adj.CopiaMesAnterior(QDate(2026, 1, 20)), 1);
    // The call above took January's rows from December of the year before. Calling twice for March
    // copies February twice, as rows already there do not stop the copy.
    EXPECT_EQ(adj.CopiaMesAnterior(QDate(2026, 3, 5)), 1);
    EXPECT_EQ(adj.CopiaMesAnterior(QDate(2026, 3, 5)), 1);
    EXPECT_EQ(carteira(), (QStringList{QStringLiteral("2025-12-10 25001 - Escola 10"), QStringLiteral("2026-02-03 26001 - Ponte 20"),
                                       QStringLiteral("2026-01-01 25001 - Escola 10"), QStringLiteral("2026-03-01 26001 - Ponte 20"),
                                       QStringLiteral("2026-03-01 26001 - Ponte 20")}));
}

TEST(GravacaoOrcamentoTest, TheFollowingMonthsRunFromAfterTheAwardToThisMonthOfThisYear)
{
    const QDate hoje(2026, 6, 18);
    const auto meses = [&](const QDate &adj) {
        QStringList m;
        for (const QDate &d : GravacaoOrcamento::MesesSeguintes(adj, hoje))
            m << d.toString(QStringLiteral("yyyy-MM"));
        return m.join(u',');
    };
    // The award's own month is left out and the current one included; an award this month, later
    // or in an earlier year gives no months.
    EXPECT_EQ(meses(QDate(2026, 3, 15)), QStringLiteral("2026-04,2026-05,2026-06"));
    EXPECT_EQ(meses(QDate(2026, 6, 2)), QString());
    EXPECT_EQ(meses(QDate(2026, 9, 1)), QString());
    EXPECT_EQ(meses(QDate(2025, 11, 1)), QString());
}

TEST_F(ObrasAdjudicadasTest, AFailureMidSaveLeavesBothFilesAsTheyWere)
{
    const qint64 id = orcamento({{"ref", "26001"}, {"obra", "Escola"}});
    linhaAdj(QDate(2026, 2, 1), QStringLiteral("25001 - Ponte"), 5);
    {
        db::Database base = db::Database::open(caminhoOrcam());
        // The trigger makes the register's update fail while the plan also has backlog rows to
        // write. It has to exist before the bytes are read below, since creating it changes the
        // file.
        base.execute(fixtureDoor(), QStringLiteral("CREATE TRIGGER recusa BEFORE UPDATE ON orcam BEGIN SELECT RAISE(ABORT, 'recusado'); END"));
    }
    const QByteArray orcam = bytes(caminhoOrcam());
    const QByteArray adj = bytes(caminhoAdj());
    GravacaoOrcamento::Carteira plano;
    plano.mesCopia = QDate(2026, 3, 15);
    plano.adjudicacao = GravacaoOrcamento::Carteira::Acrescento{QDate(2026, 3, 15), QStringLiteral("26001 - Escola"), 1000.0};
    plano.inicioPresenca = QStringLiteral("26001 - ");
    plano.seguintes.push_back({QDate(2026, 4, 1), QStringLiteral("26001 - Escola"), 1000.0});
    db::Database leitura = RegistoOrcamentos::Abre(pasta);
    const std::optional<RegistoOrcamentos::Registo> lido = RegistoOrcamentos::Le(leitura, id);
    leitura.close();
    ASSERT_TRUE(lido);
    EXPECT_ANY_THROW(GravacaoOrcamento::Grava(pasta, *lido, {{RegistoOrcamentos::Campo::resultado_adjudicada, QStringLiteral("0")}}, plano));
    EXPECT_EQ(bytes(caminhoOrcam()), orcam);
    EXPECT_EQ(bytes(caminhoAdj()), adj);
    // SQLite keeps a rollback journal under this name during a write; one left behind would mean
    // the transaction was not finished.
    EXPECT_FALSE(QFile::exists(caminhoOrcam() + QStringLiteral("-journal")));

    RegistoOrcamentos::Registo outro = *lido;
    // The register's only tender has another id, so the save has to refuse this one with its own
    // exception and leave the backlog alone.
    outro[RegistoOrcamentos::Campo::id] = id + 99;
    EXPECT_THROW(GravacaoOrcamento::Grava(pasta, outro, {}, plano), GravacaoOrcamento::RegistoEmFalta);
    EXPECT_EQ(bytes(caminhoAdj()), adj);
}
