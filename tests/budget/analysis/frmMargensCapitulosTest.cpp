/*
 * Checks how frmMargensCapitulos keeps a margin for each chapter and applies it to the budget's
 * articles. A margin typed in the grid is stored at once in MargensCapitulos under its chapter's
 * ID; Aplicar_Click is a separate step that writes to the articles. Before writing, that step
 * compares the budget with what the window read and refuses if someone changed it meanwhile. The
 * tests need both sides, so they read the grid for what is shown and the tables for what is
 * stored. With the standard fixture the rows are H1, H1.1, H1.2 and H2, in that order.
 */
#include "budget/FixtureResumo.h"

#include "budget/analysis/frmMargensCapitulos.h"
#include "budget/list/frmArtigos.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ScriptedDialogHost.h"
#include "support/Fixture.h"

#include <QCoreApplication>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using ui::MsgAnswer;

using M = frmMargensCapitulos;

// Types a margin into chapter row r as the edit box commits it: over the rows from r to ate.
class MargensCapitulosTeste final : public frmMargensCapitulos
{
public:
    void escreve(int r, const QString &texto, int ate = 0)
    {
        MSFG->select(r, ColMargem, ate ? ate : r, ColMargem);
        int tecla = 113; // F2
        MSFG_KeyDown(tecla, 0);
        TXT->setText(texto);
        EdicaoCancelada = false;
        // With focus in the box, moving it to the grid commits through the real focus-out event,
        // and a direct call as well would commit twice. A window that never got the focus sends no
        // such event, so there the handler is called by hand.
        if (TXT->hasFocus()) {
            MSFG->setFocus(Qt::OtherFocusReason);
            QCoreApplication::processEvents();
        } else {
            TXT_LostFocus();
        }
    }
};

class frmMargensCapitulosTest : public ::testing::Test
{
protected:
    // Looks the margin up by the chapter's article ID, so it also shows that the stored row is
    // bound to that chapter and not to a position.
    double guardada(qint64 artigo) const
    {
        return DbOrcamento.scalar(QStringLiteral("SELECT Margem FROM MargensCapitulos WHERE Artigo = ?"), {artigo}).toDouble();
    }

    FixtureResumo s;
};

TEST_F(frmMargensCapitulosTest, AParentShowsDotsAndAMarginTypedOnASubChapterStaysWithItsChapter)
{
    {
        MargensCapitulosTeste w;
        w.show();
        ui::FlexGrid &g = *w.MSFG;
        ASSERT_EQ(g.Rows(), 5);
        EXPECT_EQ(g.TextMatrix(1, M::ColMargem), QStringLiteral("......."));
        EXPECT_EQ(g.TextMatrix(2, M::ColMargem), QStringLiteral("1,000"));
        EXPECT_EQ(g.TextMatrix(2, M::ColCusto), QStringLiteral("75,00---- "));
        w.escreve(2, QStringLiteral("1,1*1,05"));
        EXPECT_EQ(g.TextMatrix(2, M::ColMargem), QStringLiteral("1,155"));
        EXPECT_DOUBLE_EQ(guardada(s.H11), 1.155);
        // Typing on the parent changes nothing; 0 changes nothing.
        w.escreve(1, QStringLiteral("2"));
        w.escreve(3, QStringLiteral("0"));
        EXPECT_EQ(g.TextMatrix(1, M::ColMargem), QStringLiteral("......."));
        EXPECT_EQ(g.TextMatrix(3, M::ColMargem), QStringLiteral("1,000"));
        // Sale: 75 x 1.155 + 10 + 5 (the parent counts through its sub-chapters only).
        EXPECT_EQ(w.Label1->text(), FuncoesPublicas::FormataNumero(75 * 1.155 + 15, 2) + SimboloMoeda);
    }
    // A chapter inserted before it moves the row, not the margin.
    s.linha(true, 1, QStringLiteral("1.0"), QStringLiteral("Fundações"), -1, 15);
    MargensCapitulosTeste w;
    w.show();
    ASSERT_EQ(w.MSFG->Rows(), 6);
    EXPECT_EQ(w.MSFG->TextMatrix(2, M::ColMargem), QStringLiteral("1,000"));
    EXPECT_EQ(w.MSFG->TextMatrix(3, M::ColMargem), QStringLiteral("1,155"));
}

// Without an Artigo column, margins go to chapters in row order: 1.3 to H1, 1.2 to H1.1, 1.4 to
// H1.2, and H2 falls back to 1. The first write ties each row to its article. H1's 1.3 survives
// this although the grid shows dots for a parent.
TEST_F(frmMargensCapitulosTest, AnOlderTableIsReadByPositionUntilTheFirstWriteBindsItsRows)
{
    DbOrcamento.dropTable(QStringLiteral("MargensCapitulos"));
    DbOrcamento.executeScript(fixtureDoor(), QStringLiteral("CREATE TABLE MargensCapitulos (ID INTEGER PRIMARY KEY AUTOINCREMENT, Margem DOUBLE)"));
    for (double m : {1.3, 1.2, 1.4})
        DbOrcamento.execute(fixtureDoor(), QStringLiteral("INSERT INTO MargensCapitulos (Margem) VALUES (?)"), {m});
    MargensCapitulosTeste w;
    w.show();
    EXPECT_EQ(w.MSFG->TextMatrix(2, M::ColMargem), QStringLiteral("1,200"));
    EXPECT_EQ(w.MSFG->TextMatrix(3, M::ColMargem), QStringLiteral("1,400"));
    EXPECT_EQ(w.MSFG->TextMatrix(4, M::ColMargem), QStringLiteral("1,000")); // no row yet
    w.escreve(4, QStringLiteral("1,5"));
    EXPECT_DOUBLE_EQ(guardada(s.H1), 1.3);
    EXPECT_DOUBLE_EQ(guardada(s.H11), 1.2);
    EXPECT_DOUBLE_EQ(guardada(s.H12), 1.4);
    EXPECT_DOUBLE_EQ(guardada(s.H2), 1.5);
}

TEST_F(frmMargensCapitulosTest, ApplyWritesOnlyInsideLowestLevelChaptersAfterAskingWhenAllAreOne)
{
    const qint64 antes = s.linha(false, 0, QStringLiteral("0"), QStringLiteral("Estaleiro"), 7, 1);
    // Starting from 1.2 everywhere tells the three outcomes apart at the end: 1.1 was applied, 1
    // was applied from an unchanged chapter, and 1.2 was not touched.
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE Artigos SET Margem = 1.2"));
    MargensCapitulosTeste w;
    w.show();
    // All the chapter margins are still 1, so applying would reset the articles and the window
    // asks first. After No it stays open with nothing written. The second attempt needs no
    // question, since two chapters then have 1,1.
    scriptedHost().expectMessage(MsgAnswer::No, Linguagens2::Traduz(5390));
    w.Aplicar_Click();
    EXPECT_TRUE(w.isVisible());
    EXPECT_DOUBLE_EQ(s.margem(s.b), 1.2);

    w.escreve(2, QStringLiteral("1,1"), 3); // H1.1 and H1.2 together
    w.Aplicar_Click();
    EXPECT_FALSE(w.isVisible());
    for (qint64 id : {s.H11, s.b, s.c, s.H12, s.d})
        EXPECT_DOUBLE_EQ(s.margem(id), 1.1) << id;
    // The line before the first chapter, the parent H1 and the line directly under H1 lie in no
    // lowest-level chapter and keep their margin. H2 has no sub-chapters, so its margin of 1 is
    // applied like the others.
    for (qint64 id : {antes, s.H1, s.a})
        EXPECT_DOUBLE_EQ(s.margem(id), 1.2) << id;
    for (qint64 id : {s.H2, s.e})
        EXPECT_DOUBLE_EQ(s.margem(id), 1) << id;
}

// What another user changes in the chapters before the window applies its margins, and what the
// refusal then says.
struct AplicarOutroUtilizador
{
    const char *nome;
    std::function<void(FixtureResumo &)> outro;
    // A function, so that the text is looked up when the test runs. The table is already read
    // while the tests are being registered, before a fixture exists.
    std::function<QString()> texto;
    QString margemH11; // H1.1's margin as the window shows it once refused
};

QString aplicarLinha(const char *art, const QString &agora)
{
    return Linguagens2::Traduz(5351).arg(QString::fromLatin1(art), agora);
}

const std::vector<AplicarOutroUtilizador> &aplicarOutroUtilizador()
{
    // In the first case, order 45 puts line d among those of H1.1, so it is named as 1.2.d, now in
    // 1.1. A margin change names the line with its new value, while a deleted line gets a general
    // message. Only the chapter margin typed in a second window changes what this window shows
    // afterwards, 1,400; the other cases keep the 1,100 it stored itself.
    static const std::vector<AplicarOutroUtilizador> casos = {
        {"LineMovedIntoAnotherChapter",
         [](FixtureResumo &s) { DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE Artigos SET Ordem = 45 WHERE ID = ?"), {s.d}); },
         [] { return Linguagens2::Traduz(7454).arg(Linguagens2::Traduz(7455), aplicarLinha("1.2.d", QStringLiteral("1.1"))); },
         QStringLiteral("1,100")},
        {"MarginTypedInTheArticleList",
         [](FixtureResumo &s) {
             frmArtigos lista;
             int r = 1;
             while (r < lista.MSFG->Rows() && lista.MSFG->RowData(r) != s.b)
                 ++r;
             lista.TXT->setText(QStringLiteral("1,3"));
             lista.registar(r, frmArtigos::ColMargem);
             // A fatal assertion leaves only the lambda, not the test that called it.
             ASSERT_DOUBLE_EQ(s.margem(s.b), 1.3);
         },
         [] { return Linguagens2::Traduz(7454).arg(Linguagens2::Traduz(3048), aplicarLinha("1.1.b", QStringLiteral("1,300"))); },
         QStringLiteral("1,100")},
        {"ChapterMarginTypedInAnotherWindow",
         [](FixtureResumo &) {
             MargensCapitulosTeste outra;
             outra.show();
             outra.escreve(2, QStringLiteral("1,4"));
         },
         [] { return Linguagens2::Traduz(7454).arg(Linguagens2::Traduz(3048), aplicarLinha("1.1", QStringLiteral("1,400"))); },
         QStringLiteral("1,400")},
        {"LineDeleted",
         [](FixtureResumo &s) { DbOrcamento.execute(fixtureDoor(), QStringLiteral("DELETE FROM Artigos WHERE ID = ?"), {s.c}); },
         [] { return Linguagens2::Traduz(7401); }, QStringLiteral("1,100")},
    };
    return casos;
}

// The parameter is an index into the table of cases, which also supplies the test names.
class frmMargensCapitulosOutroUtilizador : public frmMargensCapitulosTest, public ::testing::WithParamInterface<int>
{
};

// The window typed 1,1 on H1.1 and 1,2 on H1.2; before Aplicar, another user changes what the
// chapters hold. Nothing is applied, the lines are named with what is stored now, and the window
// stays open on the stored chapters.
TEST_P(frmMargensCapitulosOutroUtilizador, ApplyOverChaptersChangedMeanwhileWritesNothingAndNamesTheLines)
{
    const AplicarOutroUtilizador &caso = aplicarOutroUtilizador()[std::size_t(GetParam())];
    MargensCapitulosTeste w;
    w.show();
    w.escreve(2, QStringLiteral("1,1"));
    w.escreve(3, QStringLiteral("1,2"));
    caso.outro(s);
    // Taken after the other user's change, so any difference found later would come from
    // Aplicar_Click itself.
    const QByteArray antes = s.f.conteudo();
    scriptedHost().expectMessage(MsgAnswer::Ok, caso.texto());
    w.Aplicar_Click();
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_EQ(s.f.conteudo(), antes);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.MSFG->TextMatrix(2, M::ColMargem), caso.margemH11) << "shows the stored chapters";
}

INSTANTIATE_TEST_SUITE_P(Aplicar, frmMargensCapitulosOutroUtilizador,
                         ::testing::Range(0, int(aplicarOutroUtilizador().size())),
                         [](const auto &info) { return std::string(aplicarOutroUtilizador()[std::size_t(info.param)].nome); });

TEST_F(frmMargensCapitulosTest, ALockedBudgetOpensWithoutWritingAndRefusesEveryWrite)
{
    // The table is dropped while the budget can still be written. Opening the window on the locked
    // budget then has to show margins of 1 without creating the table again.
    DbOrcamento.dropTable(QStringLiteral("MargensCapitulos"));
    s.f.reabre(true);
    const QByteArray antes = s.f.conteudo();
    {
        MargensCapitulosTeste w;
        w.show();
        EXPECT_EQ(w.MSFG->TextMatrix(2, M::ColMargem), QStringLiteral("1,000"));
        scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(506));
        w.escreve(2, QStringLiteral("1,3"));
        EXPECT_EQ(w.MSFG->TextMatrix(2, M::ColMargem), QStringLiteral("1,000"));
        scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(506));
        w.Aplicar_Click();
    }
    // Compared once the window has been destroyed, so that a write on closing would be noticed
    // too.
    EXPECT_EQ(s.f.conteudo(), antes);
    s.f.reabre(false);
}

} // namespace
