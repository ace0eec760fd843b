/*
 * Checks where the planning window puts the group rows among the chapter headings, and how it
 * draws its bars. GruposAntesDosCapitulos is tested alone on plain lists; the window tests use a
 * database where groups reach articles through an activity and through resources. Heading totals
 * are compared with those of frmResumo on the same budget rather than with fixed figures. The grid
 * is filled once the window is shown, Actualizar draws the bars, and Image1_Click recolours those
 * already drawn.
 */
#include "budget/engine/EscritaOrcamento.h"
#include "budget/FixtureResumo.h"
#include "budget/analysis/frmPlaneamento.h"
#include "budget/analysis/frmResumo.h"

#include "common/grid/BarrasGrelha.h"
#include "common/Globais.h"
#include "platform/ui/FlexGrid.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace {

using namespace EscritaOrcamento;
using P = frmPlaneamento;

// Supplies a fixed group table, in which group 1 and the n/a entry are never listed. The result's
// keys are zero-based positions in linhas: each is the heading before which its groups go.
std::map<std::size_t, QStringList> gruposAntes(const std::vector<std::pair<bool, qint64>> &linhas,
                                               const std::map<qint64, std::set<qint64>> &usos)
{
    const std::vector<std::pair<qint64, QString>> grupos = {{1, "G1"}, {2, "G2"}, {3, "G3"}, {4, "G4"}, {5, "n/a"}};
    return P::GruposAntesDosCapitulos(linhas, usos, grupos);
}

TEST(frmPlaneamentoGrupos, EachBlockListsItsGroupsOnceBeforeTheNextHeading)
{
    // H1, a (groups 3 and 2), b (4 and 1), H2, c (2): H1, G2, G3, G4, H2 and nothing after H2.
    const auto r = gruposAntes({{true, 10}, {false, 11}, {false, 12}, {true, 20}, {false, 21}},
                               {{11, {3, 2}}, {12, {4, 1}}, {21, {2}}});
    ASSERT_EQ(r.size(), 1u);
    // Key 3 is H2, the fourth line. The sets {3, 2} and {4, 1} before it merge into table order
    // without group 1.
    EXPECT_EQ(r.at(3), (QStringList{"G2", "G3", "G4"}));

    struct Caso
    {
        const char *nome;
        std::vector<std::pair<bool, qint64>> linhas;
        std::map<qint64, std::set<qint64>> usos;
        std::map<std::size_t, QStringList> esperado;
    };
    const Caso casos[] = {
        {"two headings in a row have nothing between them", {{true, 1}, {true, 2}, {false, 3}, {true, 4}}, {{3, {2}}},
         {{3, {"G2"}}}},
        {"articles before the first heading come first", {{false, 1}, {true, 2}, {true, 3}}, {{1, {3}}}, {{1, {"G3"}}}},
        {"the heading's own groups count in its block", {{true, 1}, {true, 2}}, {{1, {4}}}, {{1, {"G4"}}}},
        {"group 1, n/a and groups the table lacks are skipped", {{true, 1}, {false, 2}, {true, 3}}, {{2, {1, 5, 99}}}, {}},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(gruposAntes(c.linhas, c.usos), c.esperado) << c.nome;
}

class frmPlaneamentoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The summary fixture: H1, a, H1.1, b, c, H1.2, d, H2, e. a uses G3 and G2 through an
        // activity and a resource, c uses G4; e uses G2.
        g2 = NovoGrupo(DbOrcamento, QStringLiteral("Betões"));
        g3 = NovoGrupo(DbOrcamento, QStringLiteral("Cofragens"));
        g4 = NovoGrupo(DbOrcamento, QStringLiteral("Armaduras"));
        // The activity belongs to g3, so article a gets that group without a resource of it. The
        // zeros passed with the activity and the resources add no cost, which leaves the fixture's
        // totals as they are.
        const qint64 act = NovaActividade(DbOrcamento, g3, QStringLiteral("Cofrar"), QStringLiteral("m2"));
        ActividadeEmArtigo(DbOrcamento, s.a, act, 0);
        RecursoEmArtigo(DbOrcamento, s.a, NovoRecurso(DbOrcamento, g2, 0, QStringLiteral("Betão"), QStringLiteral("m3"), 0, QString()), 0);
        RecursoEmArtigo(DbOrcamento, s.c, NovoRecurso(DbOrcamento, g4, 0, QStringLiteral("Aço"), QStringLiteral("kg"), 0, QString()), 0);
        RecursoEmArtigo(DbOrcamento, s.e, NovoRecurso(DbOrcamento, g2, 0, QStringLiteral("Betão 2"), QStringLiteral("m3"), 0, QString()), 0);
    }

    FixtureResumo s;
    qint64 g2 = 0, g3 = 0, g4 = 0;
};

TEST_F(frmPlaneamentoTest, HeadingsCarryTheSummaryTotalsAndGroupRowsStandBetween)
{
    frmPlaneamento w;
    w.resize(1200, 700);
    w.show();
    frmResumo resumo;
    resumo.show();
    ui::FlexGrid &g = *w.MSFG;
    const QString recuo = QString(33, QLatin1Char(' ')) + QStringLiteral("- ");
    // H1 | a -> G2, G3 | H1.1 | b, c -> G4 | H1.2 | d | H2 | e (no heading follows)
    const QString esperadas[] = {"1", recuo + "Betões", recuo + "Cofragens", "1.1", recuo + "Armaduras", "1.2", "2"};
    // The header row plus seven. It must stop the test on failure, since the loop indexes
    // esperadas by r - 1.
    ASSERT_EQ(g.Rows(), 8);
    // Row in the summary grid, which has no group rows, so it advances only at headings: 1.1 is
    // row 4 here and row 2 there.
    int heading = 1;
    for (int r = 1; r < g.Rows(); ++r) {
        SCOPED_TRACE(r);
        const QString &e = esperadas[r - 1];
        if (e.startsWith(QLatin1Char(' '))) {
            EXPECT_EQ(g.TextMatrix(r, P::ColDescricao), e);
            EXPECT_TRUE(g.TextMatrix(r, P::ColTotal).isEmpty());
            EXPECT_TRUE(g.TextMatrix(r, P::ColArt).isEmpty());
            continue;
        }
        EXPECT_EQ(g.TextMatrix(r, P::ColArt).trimmed(), e);
        EXPECT_EQ(g.TextMatrix(r, P::ColTotal), resumo.MSFG->TextMatrix(heading, frmResumo::ColTotal));
        ++heading;
    }
    EXPECT_EQ(w.Label1->text(), resumo.Label1->text());
    EXPECT_DOUBLE_EQ(w.precoTotal(), resumo.precoTotal());
}

TEST_F(frmPlaneamentoTest, BarsAppearOnRefreshAndTheirPictureColoursTheSubChapters)
{
    frmPlaneamento w;
    w.resize(1200, 700);
    w.show();
    EXPECT_EQ(w.NPic(), 0) << "the load draws no bars";
    w.Actualizar();
    // Counts every row below the header, group rows included, although those have no bar.
    ASSERT_EQ(w.NPic(), w.MSFG->Rows() - 1);
    EXPECT_DOUBLE_EQ(w.Maximo(), 185);
    const BarrasGrelha &b = w.barras();
    const int largura = w.MSFG->ColWidth(P::ColTotal);
    ASSERT_TRUE(b.Barra(1));
    EXPECT_EQ(b.Barra(1)->width(), largura);
    EXPECT_FALSE(b.Barra(2)) << "a group row has no bar";
    // Widths are in proportion to the largest total: 75 of 185 is about 40.5% of the column, give
    // or take a pixel.
    EXPECT_NEAR(b.Barra(4)->width(), largura * 75.0 / 185, 1);
    EXPECT_EQ(b.Cor(4), BarrasGrelha::CorModelo);
    w.Image1_Click();
    // The top chapter keeps the model colour; only sub-chapters such as 1.1, in row 4, change.
    EXPECT_EQ(b.Cor(1), BarrasGrelha::CorModelo);
    EXPECT_EQ(b.Cor(4), BarrasGrelha::CorNivel);
    // A refresh draws without colouring; a coloured bar keeps its colour.
    w.Actualizar();
    EXPECT_EQ(b.Cor(4), BarrasGrelha::CorNivel);
}

} // namespace
