/*
 * Checks how a supplier's evaluations become an average, a lowest score and a verdict, and when
 * the user is warned. Each test writes evaluations through the fixture's avalia and reads them
 * back through verifica, which asks the program for the supplier's standing. The file read is the
 * one in the folder PastaControlo names at that moment. Warnings go to scriptedHost(), so an
 * expected one is queued before the call that shows it. Each case of a table uses a supplier
 * number of its own, so that evaluations do not add up across cases.
 */
#include "costcontrol/FixtureAvaliacoes.h"

#include "common/MsgBoxCentrada.h"
#include "costcontrol/data/AvaliacaoFornecedor.h"

#include <QDir>

namespace {

const QString kAviso = QStringLiteral("Este fornecedor/subempreiteiro não cumpre com os\r\níndices de avaliação mínimos.");

} // namespace

class AvaliacaoFornecedorTest : public FixtureAvaliacoes
{
protected:
    // With avisar, as the supplier's cost sheet tells its user.
    static AvaliacaoFornecedor verifica(qint64 fornecedor, bool avisar = false)
    {
        // The standing is worked out whether or not a warning is wanted; the warning is then drawn
        // from that same result, and there is none for a supplier that passes or has no
        // evaluations.
        const AvaliacaoFornecedor a = FuncoesPublicas::VerificaAvaliacaoFornecedor(fornecedor);
        if (avisar)
            if (const auto aviso = FuncoesPublicas::AvisoAvaliacaoFornecedor(a))
                MsgBoxCentrada::MostraMensagem(*aviso, MsgBoxCentrada::Critico);
        return a;
    }
};

TEST_F(AvaliacaoFornecedorTest, OnlyTheLastFourYearsCountAndAFutureDateCounts)
{
    // The limit is counted in days, 4 × 365 = 1460, and is itself outside: an evaluation 1460 days
    // old is dropped and one of 1459 days counts. The number of days also serves as the supplier's
    // number.
    const struct
    {
        int dias; // from today
        bool conta;
    } casos[] = {{-1460, false}, {-1459, true}, {3, true}, {0, true}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.dias);
        avalia(c.dias, db::Value(hoje().addDays(c.dias)), {B, B, B, B, B});
        const AvaliacaoFornecedor a = verifica(c.dias);
        EXPECT_EQ(a.NumeroAvaliacoes, c.conta ? 1 : 0);
        EXPECT_DOUBLE_EQ(a.MediaGlobal, c.conta ? 4.0 : 0.0);
        // With nothing counted the lowest score stays at 4, the top of the scale, while the
        // average is 0.
        EXPECT_DOUBLE_EQ(a.MediaMinima, 4.0);
    }
}

TEST_F(AvaliacaoFornecedorTest, TheScoresAndThePassRuleOnTheOneToFourScale)
{
    using Lista = std::vector<Criterios>;
    // B is worth 4 points, S 3 and N 1, and an evaluation scores the mean of its five criteria: B,
    // B, B, S, N gives 16 / 5 = 3.2. In the third case 20 and 14 points give an average of 34 / 10
    // = 3.4 but a lowest of 14 / 5 = 2.8, and that alone fails the supplier. Code 0 scores 1, so
    // the last case is 17 / 5 = 3.4.
    const struct
    {
        const char *caso;
        Lista avaliacoes;
        double media, minima;
        bool cumpre;
    } casos[] = {
        {"all Suficiente fails on the average", {{S, S, S, S, S}}, 3.0, 3.0, false},
        {"B,B,B,S,N is exactly 3.2 and passes", {{B, B, B, S, N}}, 3.2, 3.2, true},
        {"20 and 14 points fail on the lowest", {{B, B, B, B, B}, {B, S, S, S, N}}, 3.4, 2.8, false},
        {"Nao Aceite weighs one point", {{N, N, N, N, N}}, 1.0, 1.0, false},
        {"a code outside 1 to 3 scores one more than itself", {{0, B, B, B, B}}, 3.4, 3.4, true},
    };
    qint64 fornecedor = 100;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        ++fornecedor;
        for (const Criterios &criterios : c.avaliacoes)
            avalia(fornecedor, criterios);
        const AvaliacaoFornecedor a = verifica(fornecedor);
        EXPECT_EQ(a.NumeroAvaliacoes, qint32(c.avaliacoes.size()));
        EXPECT_NEAR(a.MediaGlobal, c.media, 1e-12);
        EXPECT_NEAR(a.MediaMinima, c.minima, 1e-12);
        EXPECT_EQ(AvaliacoesFornecedores::Cumpre(a), c.cumpre);

        // The warning only for a supplier that fails, and only when asked for.
        if (!c.cumpre)
            scriptedHost().expectMessage(ui::MsgAnswer::Ok, kAviso);
        verifica(fornecedor, true);
        // Asks for no warning, so it must add no question to the one the call above may have put.
        verifica(fornecedor, false);
        ASSERT_TRUE(scriptedHost().drained());
        EXPECT_EQ(scriptedHost().asked().size(), c.cumpre ? 0 : 1);
        if (!c.cumpre) {
            EXPECT_EQ(scriptedHost().asked().front().icon, ui::MsgIcon::Critical);
        }
        // Clears the questions already put, so that the count for the next supplier starts from
        // zero.
        scriptedHost().reset();

        // The register's one query gives every supplier the same standing.
        const auto todos = AvaliacoesFornecedores::PorFornecedor();
        ASSERT_TRUE(todos.contains(fornecedor));
        EXPECT_EQ(todos.at(fornecedor).PontosTotal, a.PontosTotal);
        EXPECT_EQ(todos.at(fornecedor).PontosMinimos, a.PontosMinimos);
        EXPECT_EQ(todos.at(fornecedor).NumeroAvaliacoes, a.NumeroAvaliacoes);
    }

    // Nothing counted: nothing to warn about.
    const AvaliacaoFornecedor nenhuma = verifica(999, true);
    EXPECT_EQ(nenhuma.NumeroAvaliacoes, 0);
    EXPECT_DOUBLE_EQ(nenhuma.MediaGlobal, 0.0);
    EXPECT_DOUBLE_EQ(nenhuma.MediaMinima, 4.0);
    EXPECT_TRUE(scriptedHost().asked().isEmpty());
}

TEST_F(AvaliacaoFornecedorTest, RowsThatCannotBeReadAreLeftOutAndMigratedTextDatesAreRead)
{
    // The table is made again here to hold dates as text. Of the five rows only the first counts:
    // the others lack a criterion, have no readable date, have a null date or are too old. This
    // rests on today being less than 1460 days after the first row's date and at least 1460 after
    // the last's.
    criaAvaliacoes(avaliacao(), true);
    avalia(5, db::Value(QStringLiteral("05/03/2024")), {B, B, B, B, B});
    avalia(5, db::Value(QStringLiteral("10/05/2024")), {B, std::nullopt, B, B, B});
    avalia(5, db::Value(QStringLiteral("sem data")), {N, N, N, N, N});
    avalia(5, db::Value(), {N, N, N, N, N});
    avalia(5, db::Value(QStringLiteral("05/03/2019")), {N, N, N, N, N});
    const AvaliacaoFornecedor a = verifica(5);
    EXPECT_EQ(a.NumeroAvaliacoes, 1);
    EXPECT_DOUBLE_EQ(a.MediaGlobal, 4.0);

    // The date is found after other text and read day first: 05/03/2024 is 5 March. A bare number
    // gives no date.
    EXPECT_EQ(AvaliacoesFornecedores::DataAvaliacao(db::Value(QStringLiteral("Obra 3 - 05/03/2024"))), QDate(2024, 3, 5));
    EXPECT_EQ(AvaliacoesFornecedores::DataAvaliacao(db::Value(QDate(2024, 3, 5))), QDate(2024, 3, 5));
    EXPECT_FALSE(AvaliacoesFornecedores::DataAvaliacao(db::Value(qint64(5))));
}

TEST_F(AvaliacaoFornecedorTest, AnotherFirmsFolderIsReadOnceChosenAndAMissingFileCountsNothing)
{
    avalia(8, {B, B, B, B, B});
    EXPECT_EQ(verifica(8).NumeroAvaliacoes, 1);

    // The file's name is joined straight onto the folder, so the folder must end in a slash.
    const QString outra = raiz.path(QStringLiteral("Outra firma")) + QLatin1Char('/');
    ASSERT_TRUE(QDir().mkpath(outra));
    criaAvaliacoes(outra + QStringLiteral("carvelo.aval"));
    avalia(8, db::Value(hoje()), {S, S, S, S, S}, QStringLiteral("OB9"), {}, outra + QStringLiteral("carvelo.aval"));
    avalia(8, db::Value(hoje()), {S, S, S, S, S}, QStringLiteral("OB9"), {}, outra + QStringLiteral("carvelo.aval"));
    PastaControlo = outra;
    const AvaliacaoFornecedor a = verifica(8);
    // Two evaluations averaging 3 come from the new folder alone; a result kept from the first
    // folder would give 1, and both files together 3.
    EXPECT_EQ(a.NumeroAvaliacoes, 2);
    EXPECT_DOUBLE_EQ(a.MediaGlobal, 3.0);

    // This folder is never created. Reading from it must give no evaluations and no warning, and
    // must not create the file.
    PastaControlo = raiz.path(QStringLiteral("Sem ficheiros")) + QLatin1Char('/');
    EXPECT_EQ(verifica(8, true).NumeroAvaliacoes, 0);
    EXPECT_TRUE(AvaliacoesFornecedores::PorFornecedor().empty());
    EXPECT_FALSE(QFileInfo::exists(PastaControlo + QStringLiteral("carvelo.aval")));
    EXPECT_TRUE(scriptedHost().asked().isEmpty());
}
