/*
 * Checks the chapter summary of one proposal: which chapters get a row, what each adds up to, how
 * the figures are indented and coloured, and how a row leads back to the article list. The fixture
 * writes one set of budget lines straight into the database, and the tests read the results off
 * the window. Messages and modal windows go through a scripted host, so what is expected has to be
 * queued before the call that raises it.
 */
#include "extraworks/FixtureListaTM.h"

#include "budget/engine/AvisoCiclos.h"
#include "common/Cores.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/WindowRegistry.h"
#include "extraworks/JanelasTrabalhos.h"
#include "extraworks/frmResumoTM.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/ScriptedDialogHost.h"

#include <QAction>
#include <QClipboard>
#include <QLabel>

#include <gtest/gtest.h>

namespace {

using ui::MsgAnswer;
using R = frmResumoTM;

// Proposal 7 by chapter. Activity A costs 10 of its own and holds 3 B (5 each), B holds 4 C
// (1 each). Lines, in order (PD a direct price, all margins 1 unless said):
//   1 a line before any chapter, 1 x PD 7
//   2 chapter "1", level 1, with a line of its own: 2 x PD 3
//   3 a line of 2 A, quantity 1
//   4 chapter "1.1", level 2
//   5 a line 1 x PD 10 without a margin
//   6 chapter "2", level 1
//   7 a line 2 x PD 5 without a level
//   8 chapter "3", level 0
//   9 chapter "3.1", level 6
//  10 a line 1 x PD 1
class frmResumoTMTest : public FixtureListaTM
{
protected:
    void SetUp() override
    {
        // Must come first: everything below builds on its f, p7 and p8.
        FixtureListaTM::SetUp();
        // With these quantities one A comes to 10 + 3 x (5 + 4 x 1) = 37, so the line of 2 A is
        // worth 74.
        sql("UPDATE ROActvRecursos SET QuantidadeRecurso = 1.25 WHERE Actividade = ?", {f.B});
        sql("UPDATE ROActvActv SET QuantidadeActividade = 3 WHERE Actividade1 = ?", {f.A});
        sql("UPDATE ROActvActv SET QuantidadeActividade = 4 WHERE Actividade1 = ?", {f.B});
        auto pd = [&](qint64 ordem, double q, double preco, db::Value margem = 1.0, db::Value capitulo = 0) {
            return linha(p7, ordem, {{"Art", QString::number(ordem)}, {"Descricao", QStringLiteral("linha")}, {"Quantidade", q},
                                     {"PrecoDirecto", preco}, {"Margem", margem}, {"Capitulo", capitulo}, {"Bold", false}});
        };
        auto cap = [&](qint64 ordem, const char *art, int nivel) {
            return linha(p7, ordem, {{"Art", QString::fromLatin1(art)}, {"Descricao", QStringLiteral("Capítulo %1").arg(QLatin1String(art))},
                                     {"Capitulo", nivel}, {"Bold", true}, {"Margem", 1.0}});
        };
        pd(1, 1, 7);
        cap1 = linha(p7, 2, {{"Art", QStringLiteral("1")}, {"Descricao", QStringLiteral("Capítulo 1")}, {"Capitulo", 1}, {"Bold", true},
                             {"Quantidade", 2.0}, {"PrecoDirecto", 3.0}, {"Margem", 1.0}});
        const qint64 composta = linha(p7, 3, {{"Art", QStringLiteral("A")}, {"Quantidade", 1.0}, {"Margem", 1.0}, {"Capitulo", 0}, {"Bold", false}});
        // The link needs the id of the inserted line. That line has no price of its own, so its
        // cost can only come from the activity.
        sql("INSERT INTO TMArtgActividades (Artigo, Actividade, QuantidadeActividade) VALUES (?, ?, 2)", {composta, f.A});
        cap(4, "1.1", 2);
        pd(5, 1, 10, db::Value());
        cap2 = cap(6, "2", 1);
        pd(7, 2, 5, 1.0, db::Value());
        cap(8, "3", 0);
        cap(9, "3.1", 6);
        pd(10, 1, 1);
        // Another proposal's lines stay out of this summary.
        linha(p8, 1, {{"Quantidade", 1.0}, {"PrecoDirecto", 1000.0}, {"Margem", 1.0}});
    }

    std::unique_ptr<R> abreResumo()
    {
        // The constructor is given no proposal, so TMId is set before the window is shown and its
        // rows are read.
        auto w = std::make_unique<R>();
        w->TMId = p7;
        w->show();
        QApplication::processEvents();
        return w;
    }

    qint64 cap1 = 0, cap2 = 0;
};

TEST_F(frmResumoTMTest, RollsTheProposalsLinesUpByChapterLevel)
{
    auto w = abreResumo();
    const ui::FlexGrid &g = *w->MSFG;
    // Chapter 1 sums its own 2 x 3 = 6, the 74 of the activities and the 10 of chapter 1.1 under
    // it, until chapter 2 at the same level ends it. Chapter 3 at level 0 takes in 3.1, although
    // that one jumps straight to level 6.
    const struct
    {
        const char *art;
        int nivel;
        double total;
    } esperado[] = {{"1", 1, 6 + 74 + 10}, {"1.1", 2, 10}, {"2", 1, 10}, {"3", 0, 1}, {"3.1", 6, 1}};
    // An ASSERT, because the loop indexes esperado by row and a surplus row would read past its
    // end.
    ASSERT_EQ(g.Rows(), 1 + int(std::size(esperado)));
    for (int r = 1; r < g.Rows(); ++r) {
        const auto &e = esperado[r - 1];
        // The indent grows with the level: at level 6 the article gets 36 spaces and the total 79.
        EXPECT_EQ(g.TextMatrix(r, R::ColArt), QString(6 * e.nivel, QLatin1Char(' ')) + QString::fromLatin1(e.art)) << r;
        EXPECT_EQ(g.TextMatrix(r, R::ColTotal), QString(12 * e.nivel + 7, QLatin1Char(' ')) + FuncoesPublicas::FormataNumero(e.total, 2)) << r;
        EXPECT_DOUBLE_EQ(FuncoesPublicas::LeNumero(g.TextMatrix(r, R::ColTotalNumero)).value_or(-1), e.total) << r;
        // The style pointer may be null, so -1 then takes the place of the colour.
        const auto *estilo = g.cellStyle(r, R::ColDescricao);
        EXPECT_EQ(estilo ? estilo->foreColor : -1, CorNivelCapitulo(e.nivel)) << r;
    }
    // The line before the first chapter counts in the total only.
    EXPECT_DOUBLE_EQ(w->property("PrecoTotal").toDouble(), 7 + 6 + 74 + 10 + 10 + 1);
    EXPECT_EQ(w->Label1->text(), FuncoesPublicas::FormataNumero(108, 2) + SimboloMoeda);
    EXPECT_FALSE(TemOperacao(w.get(), "Imprimir"));

    w->MSFG->select(1, R::ColArt, 2, R::ColTotal);
    w->Copiar();
    // Cells are joined by tabs and rows by CR LF, with no line break after the last row; the
    // indent spaces are copied too.
    const QString copiado = g.TextMatrix(1, 2) + '\t' + g.TextMatrix(1, 3) + '\t' + g.TextMatrix(1, 4) + QStringLiteral("\r\n")
                            + g.TextMatrix(2, 2) + '\t' + g.TextMatrix(2, 3) + '\t' + g.TextMatrix(2, 4);
    EXPECT_EQ(QApplication::clipboard()->text(), copiado);
}

TEST_F(frmResumoTMTest, ALoopInTheActivityLinksIsToldOnceAndTheSummaryStillOpens)
{
    // A holds B and B holds C, so C holding A closes the loop.
    sql("INSERT INTO ROActvActv (Actividade1, Actividade2, QuantidadeActividade) VALUES (?, ?, 1)", {f.C, f.A});
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(5125));
    auto w = abreResumo();
    EXPECT_EQ(w->MSFG->Rows(), 6);
    // Only one message was queued and opening the window has to use it, so loading again must stay
    // silent.
    w->Actualizar();
    EXPECT_TRUE(scriptedHost().drained());
}

TEST_F(frmResumoTMTest, GoingToAChapterClosesTheSummaryAndTheListLandsOnIt)
{
    registerExtraWorksWindows();
    auto lista = abre(p7);
    ASSERT_TRUE(lista->mnuResumo->isEnabled());
    // The header row leads nowhere; a chapter row does, by Ctrl+2 and by "Ir para artigo".
    scriptedHost().expectModal(
        [](QWidget &janela) {
            // This runs inside trigger(), while the summary is open as a modal window.
            auto &w = static_cast<R &>(janela);
            w.LinhaAlvo = 0;
            w.IrParaArtigo();
            EXPECT_TRUE(w.isVisible());
            EXPECT_EQ(w.irParaId(), 0);
            // Row 3 is chapter 2, after 1 and 1.1, so the list has to land on cap2.
            w.MSFG->select(3, R::ColTotal, 3, R::ColTotal);
            int tecla = 50;
            w.MSFG_KeyDown(tecla, ui::vbCtrlMask);
            EXPECT_FALSE(w.isVisible());
            return 0;
        },
        QStringLiteral("frmResumoTM"));
    lista->mnuResumo->trigger();
    EXPECT_TRUE(scriptedHost().drained());
    const int r = lista->MSFG->Row();
    EXPECT_EQ(lista->MSFG->TextMatrix(r, frmArtigosTM::ColId).toLongLong(), cap2);

    scriptedHost().expectModal(
        [](QWidget &janela) {
            auto &w = static_cast<R &>(janela);
            // The list now stands on cap2, so reaching cap1 shows that this second jump moved it.
            w.LinhaAlvo = 1;
            w.IrParaArtigo();
            return 0;
        },
        QStringLiteral("frmResumoTM"));
    lista->mnuResumo->trigger();
    EXPECT_EQ(lista->MSFG->TextMatrix(lista->MSFG->Row(), frmArtigosTM::ColId).toLongLong(), cap1);
}

} // namespace
