/*
 * Drives the grid's text search with scripted answers and checks where it stops, what it asks and
 * how it marks a match. A test queues the search text and the replies in the order they will be
 * asked, then calls the search, which runs to its end before returning. The fixture builds a new
 * window for each test, but the language and the last text searched are globals, so SetUp sets
 * them again.
 */
#include "GrelhaJanelaTeste.h"

#include "common/Cores.h"
#include "common/grid/FuncoesPublicasPesquisa.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

using FuncoesPublicas::ProcurarTexto;
using FuncoesPublicas::ProcurarTextoInserir;
using FuncoesPublicas::TextoProcurado;
using ui::MsgAnswer;

// A list of twelve articles; column 1 names them, column 3 holds a unit.
class PesquisaTest : public ::testing::Test
{
protected:
    PesquisaTest()
        : janela(12)
    {
    }

    void SetUp() override
    {
        Linguagens2::CarregaTextos();
        IdiomaActual = 1;
        TextoProcurado.clear();
        grelhateste::mostra(janela);
    }

    ui::FlexGrid &grelha() { return *janela.MSFG; }

    frmGrelhaTeste janela;
};

TEST_F(PesquisaTest, TheWalkStopsAtEachMatchingRowWrapsRoundAndEndsWhereItStarted)
{
    struct Caso
    {
        const char *nome;
        int inicio;
        std::vector<std::pair<int, int>> celulas; // where "Betão armado" is written
        std::vector<MsgAnswer> respostas; // to each stop
        std::vector<int> paragens; // rows stopped at, in order
        std::vector<int> topos; // TopRow at each stop
        const char *fim; // closing message, or nothing
    };
    // The walk starts at the given row, passes from the last row back to row 1 and ends in the row
    // before the start. From row 10 with matches in 2 and 11 it stops at 11, then 2. The expected
    // TopRow is the found row less 3, or the row itself up to row 3: 11 gives 8, 2 gives 2. A No
    // in mid-walk ends it silently; in the end row the closing message still comes.
    const Caso casos[] = {
        {"from the first row, no wrap", 1, {{3, 1}, {9, 1}}, {MsgAnswer::Yes, MsgAnswer::Yes}, {3, 9}, {3, 6},
         "Pesquisa concluída"},
        {"wraps round", 10, {{2, 1}, {11, 1}}, {MsgAnswer::Yes, MsgAnswer::Yes}, {11, 2}, {8, 2}, "Pesquisa concluída"},
        {"the end row's later column is found", 5, {{4, 3}}, {MsgAnswer::Yes}, {4}, {1}, "Pesquisa concluída"},
        {"No ends the search", 5, {{7, 1}, {9, 1}}, {MsgAnswer::No}, {7}, {4}, nullptr},
        {"No in the end row still completes", 5, {{4, 1}}, {MsgAnswer::No}, {4}, {1}, "Pesquisa concluída"},
        {"nothing found", 5, {}, {}, {}, {}, "Não foi possível encontrar 'BETÃO'"},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        scriptedHost().reset();
        // The cases share one grid, and the clean-up below empties cell (4, 3) after the third
        // case, so the units are written anew.
        for (int r = 1; r < grelha().Rows(); ++r)
            grelha().setTextMatrix(r, 3, QStringLiteral("m2"));
        for (const auto &[r, c] : caso.celulas)
            grelha().setTextMatrix(r, c, QStringLiteral("Betão armado"));
        grelha().setRow(caso.inicio);
        grelha().setTopRow(1);

        std::vector<int> paragens, topos;
        // A stop is counted when the selection runs from column 0 to the last one, which leaves
        // out changes that do not select a whole row. Connecting after setRow keeps the starting
        // position out of the lists.
        QObject::connect(&grelha(), &ui::FlexGrid::SelChange, &janela, [&] {
            if (grelha().ColSel() == grelha().Cols() - 1 && grelha().Col() == 0) {
                paragens.push_back(grelha().Row());
                topos.push_back(grelha().TopRow());
            }
        });
        scriptedHost().expectInput(QStringLiteral("BETÃO"), QStringLiteral("Texto a Localizar:"));
        // A fragment of the question is enough here; its full wording is checked in the next test.
        for (MsgAnswer resposta : caso.respostas)
            scriptedHost().expectMessage(resposta, QStringLiteral("Continuar Procura?"));
        if (caso.fim)
            scriptedHost().expectMessage(MsgAnswer::Ok, QString::fromUtf8(caso.fim));

        ProcurarTexto(grelha(), 1, 3);
        // Fails if a queued question was never asked, which the lists of stops alone would not
        // show.
        EXPECT_TRUE(scriptedHost().drained());
        EXPECT_EQ(paragens, caso.paragens);
        EXPECT_EQ(topos, caso.topos);
        if (!caso.paragens.empty()) {
            EXPECT_EQ(grelha().BackColorSel(), RGB(128, 128, 0));
        }
        // The lambda holds references to this pass's two vectors, so it must be gone before they
        // are.
        QObject::disconnect(&grelha(), &ui::FlexGrid::SelChange, &janela, nullptr);
        // A match left behind would be found by the next case.
        for (const auto &[r, c] : caso.celulas)
            grelha().setTextMatrix(r, c, QString());
    }
}

TEST_F(PesquisaTest, TheQuestionNamesTheTextAndAFoundRowIsSelectedWhole)
{
    grelha().setRow(1);
    // Part of a cell's text is enough: "tigo 7" finds row 7.
    scriptedHost().expectInput(QStringLiteral("tigo 7"));
    scriptedHost().expectMessage(MsgAnswer::No, QStringLiteral("A procurar 'tigo 7'\n\nContinuar Procura?"));
    ProcurarTexto(grelha(), 1, 0);
    EXPECT_EQ(grelha().Row(), 7);
    EXPECT_EQ(grelha().Col(), 0);
    EXPECT_EQ(grelha().ColSel(), 3);
    EXPECT_EQ(scriptedHost().asked().back().buttons, ui::MsgButtons::YesNo);
}

TEST_F(PesquisaTest, AGridWithoutDataRowsSaysNotFound)
{
    // Row 0, the heading, is all that remains, so the walk has no row to visit.
    grelha().setRows(1);
    scriptedHost().expectInput(QStringLiteral("x"));
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("Não foi possível encontrar 'x'"));
    ProcurarTexto(grelha(), 1, 0);
}

TEST_F(PesquisaTest, CancellingForgetsTheTextAndAKeyProposesItsCharacter)
{
    TextoProcurado = QStringLiteral("Artigo");
    // No value stands for a cancelled input box, which must empty the remembered text.
    scriptedHost().expectInput(std::nullopt);
    ProcurarTexto(grelha(), 1, 0);
    EXPECT_EQ(TextoProcurado, "");

    ProcurarTexto(grelha(), 1, 0, 37); // an arrow key does nothing
    EXPECT_TRUE(scriptedHost().asked().size() == 1);

    scriptedHost().expectInput(std::nullopt);
    // 65 is the key code of the letter A: unlike the arrow, it opens the input box, so the count
    // of questions goes from 1 to 2.
    ProcurarTexto(grelha(), 1, 0, 65);
    EXPECT_EQ(scriptedHost().asked().size(), 2);
}

TEST_F(PesquisaTest, ALimitedViewAddsTheThreeYearsNoteAfterNotFound)
{
    scriptedHost().expectInput(QStringLiteral("zzz"));
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("Não foi possível encontrar 'zzz'"));
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("apenas nos ultimos 3 anos"));
    ProcurarTexto(grelha(), 1, 0, 0, true);
}

TEST_F(PesquisaTest, TheSeletoresSearchAsksInTheLanguageAndPaintsTheFoundCell)
{
    IdiomaActual = 2;
    grelha().setRow(1);
    scriptedHost().expectInput(QStringLiteral("artigo 4"), QStringLiteral("Find: "));
    scriptedHost().expectMessage(MsgAnswer::Yes, QStringLiteral("Resume?"));
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("Search completed"));
    ProcurarTextoInserir(grelha(), 1, 0);
    // A cell without a style of its own gives null, so this must stop the test before the next
    // line reads through the pointer. The null at (4, 2) shows that the neighbour is left
    // unpainted.
    ASSERT_NE(grelha().cellStyle(4, 1), nullptr);
    EXPECT_EQ(grelha().cellStyle(4, 1)->backColor, RGB(128, 128, 0));
    EXPECT_EQ(grelha().cellStyle(4, 2), nullptr);
}

} // namespace
