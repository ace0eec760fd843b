/*
 * Checks the arithmetic that turns a value into a green level, then the reading of a goals file
 * into columns and colours. SetUp only settles where the file goes, so the second test can first
 * see the answers with no file and then create it and add rows.
 */
#include "firm/FixtureFirma.h"
#include "firm/FixtureMetas.h"

#include "common/Cores.h"
#include "firm/Metas.h"

class MetasTest : public FixtureFirma
{
protected:
    void SetUp() override
    {
        FixtureFirma::SetUp();
        pasta = dados.path() + QLatin1Char('/');
        // The path comes from Metas itself, so the rows are written where the code under test will
        // look.
        m.caminho = Metas::CaminhoFicheiro(pasta);
    }

    QString pasta;
    MetasTeste m;
};

TEST_F(MetasTest, TheGreenLevelRunsFromTheMinimumToTheGoalEitherWay)
{
    struct Caso
    {
        double valor, meta, minimo;
        std::optional<int> grau;
    };
    // The level is 255 * (valor - minimo) / (meta - minimo), kept within 0 and 255. For 75 between
    // 50 and 100 it is 127.5, which gives 128; for 6 between 10 and 2 both differences are
    // negative and it is 127.5 again. When goal and minimum are equal there is no span to divide
    // by, and so no level.
    const Caso casos[] = {
        {120, 100, 50, 255}, {100, 100, 50, 255}, {75, 100, 50, 128}, {50, 100, 50, 0}, {10, 100, 50, 0},
        // lower is better
        {1, 2, 10, 255}, {6, 2, 10, 128}, {11, 2, 10, 0},
        // halves to even: 2.5 gives 2, 3.5 gives 4
        {52.5, 305, 50, 2}, {53.5, 305, 50, 4},
        {5, 5, 5, std::nullopt},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(Metas::Grau(c.valor, c.meta, c.minimo), c.grau) << c.valor << " " << c.meta << " " << c.minimo;
}

TEST_F(MetasTest, GoalsArePlacedByTheirColumnAndColourTheirMonths)
{
    // No file: the title alone, and nothing graded.
    Metas::LinhasMetas vazio = Metas::CarregaMetas(pasta, QStringLiteral("fornecedores"), 2024);
    EXPECT_EQ(vazio.titulo, QStringLiteral("METAS 2024"));
    EXPECT_TRUE(vazio.colunas.empty());
    EXPECT_FALSE(Metas::Graduacao(pasta, QStringLiteral("fornecedores")).CorDe(10, 2024, 2, false, 1));

    m.cria();
    m.meta(QStringLiteral("fornecedores"), 2024, 10, 1200, 600, 0, QStringLiteral("Total do Ano"), QStringLiteral("p2"));
    m.meta(QStringLiteral("fornecedores"), 2024, 3, 3.2, 3, 1, db::Value(), db::Value());
    // A goal of -1 is not listed: column 12 is missing from the two columns counted below.
    m.meta(QStringLiteral("fornecedores"), 2024, 12, -1, 0);
    m.meta(QStringLiteral("fornecedores"), 2023, 10, 99, 9);
    m.meta(QStringLiteral("obras"), 2024, 4, 1, 0);
    m.tipo(QStringLiteral("fornecedores"), 10, QStringLiteral("Total do Ano"));
    m.tipo(QStringLiteral("fornecedores"), 3, QStringLiteral("  "));

    const Metas::LinhasMetas l = Metas::CarregaMetas(pasta, QStringLiteral("fornecedores"), 2024);
    // Columns 10 and 3 remain; the other rows belong to another year or area, or hold the -1.
    ASSERT_EQ(l.colunas.size(), 2u);
    // In order: goal, minimum, decimal places, the fixed weighting of 3, type and perspective. The
    // separator is taken from the regional settings in force, not spelled here.
    const std::array<QString, 6> dez = {QStringLiteral("1") + FuncoesPublicas::regionalSettings().groupSeparator() + QStringLiteral("200"),
                                        QStringLiteral("600"), QStringLiteral("0"), QStringLiteral("3"), QStringLiteral("Total do Ano"),
                                        QStringLiteral("p2")};
    EXPECT_EQ(l.colunas.at(10), dez);
    EXPECT_EQ(l.colunas.at(3)[0], QStringLiteral("3,2"));
    EXPECT_EQ(l.colunas.at(3)[4], QString());

    const Metas::Graduacao g(pasta, QStringLiteral("fornecedores"));
    EXPECT_TRUE(g.Graduada(10));
    EXPECT_FALSE(g.Graduada(3)); // a blank type grades nothing
    // March of a yearly goal: 300 to reach, 150 the minimum.
    const std::optional<Metas::Cor> meio = g.CorDe(10, 2024, 3, true, 225);
    ASSERT_TRUE(meio);
    // 225 is halfway from 150 to 300, so the green is 127.5 rounded to 128.
    EXPECT_EQ(meio->fundo, RGB(180, 128, 0));
    EXPECT_EQ(meio->texto, RGB(0, 0, 0));
    // 160 gives a green of 255 * 10 / 150 = 17, a background dark enough for the text to turn
    // white.
    const std::optional<Metas::Cor> baixo = g.CorDe(10, 2024, 3, true, 160);
    ASSERT_TRUE(baixo);
    EXPECT_EQ(baixo->texto, RGB(255, 255, 255));
    // Each year its own goal; a year without one grades nothing.
    EXPECT_EQ(g.CorDe(10, 2023, 1, false, 99)->verde, 255);
    EXPECT_FALSE(g.CorDe(10, 2022, 1, false, 99));
}
