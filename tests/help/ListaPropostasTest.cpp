// The proposals of one comparison map in the window no command opens, driven through its
// handlers: the list in its order with its flags, new proposals, copies with their prices,
// renames that carry the prices of the map only, the flags dialog, and what it refuses.

#include "budget/FixtureOrcamento.h"

#include "common/CommandB.h"
#include "common/Cores.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/WindowRegistry.h"
#include "common/grid/FuncoesPublicasGrelha.h"
#include "help/JanelasAjuda.h"
#include "help/frm__EMDESENVOLVIMENTOControloInserirCustosMOEQ.h"
#include "platform/settings/Settings.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"
#include "purchasing/JanelasCompras.h"
#include "purchasing/maps/DialogosPropostas.h"
#include "storage/ModuleCriarTabelasECamposMC.h"
#include "support/Fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>

#include <gtest/gtest.h>

namespace {

using Janela = frm__EMDESENVOLVIMENTOControloInserirCustosMOEQ;

class ListaPropostasTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        WindowRegistry::clear();
        registerHelpWindows(QStringLiteral("1.0"));
        registerPurchasingWindows();
        // The table check comes before the inserts, which need the map, proposal and price tables
        // in place.
        ModuleCriarTabelasECamposMC::VerificaTabelasECampos(DbOrcamento);
        DbOrcamento.execute(fixtureDoor(), QStringLiteral("INSERT INTO MapasComparativos (ID, MapaComparativo) VALUES (7, 'Caixilharia'), (8, 'Pintura')"));
        // Map 7: Beta first, then Alfa (awarded), then Gamma (not active); map 8 has a Beta of its own.
        proposta(7, "Beta", 1, true, false);
        proposta(7, "Alfa", 2, true, true);
        proposta(7, "Gamma", 3, false, false);
        proposta(8, "Beta", 1, true, false);
        // Alfa gets 10 and 11 on map 7, Beta 20 and 21 there and 30 and 31 on map 8; Gamma has no
        // prices. The additional line costs one more than the article, so a mix-up of the two
        // tables shows. Beta stands on both maps so that a rename working by name alone, without
        // the map, would be caught.
        for (const auto &[mapa, empresa, preco] : {std::tuple{7, "Alfa", 10.0}, std::tuple{7, "Beta", 20.0}, std::tuple{8, "Beta", 30.0}}) {
            DbOrcamento.execute(fixtureDoor(), QStringLiteral("INSERT INTO PrecosMapaComparativo (MapaComparativoID, Empresa, ArtigoID, Preco, Obs) "
                                               "VALUES (?, ?, ?, ?, 'obs')"),
                                {qint64(mapa), QString::fromLatin1(empresa), f.art1, preco});
            DbOrcamento.execute(fixtureDoor(), QStringLiteral("INSERT INTO PrecosLinhasAdicionais (MapaComparativoID, Empresa, LinhaadicionalID, Preco, Obs) "
                                               "VALUES (?, ?, 1, ?, 'linha')"),
                                {qint64(mapa), QString::fromLatin1(empresa), preco + 1});
        }
    }

    void TearDown() override
    {
        // Deletions asked for with deleteLater wait for an event loop that a test doesn't run, and
        // processEvents doesn't deliver them. They are sent here, before the registry is emptied.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        WindowRegistry::clear();
    }

    static void proposta(qint64 mapa, const char *nome, qint64 ordem, bool ativo, bool adjudicada)
    {
        DbOrcamento.execute(fixtureDoor(), QStringLiteral("INSERT INTO EmpresasMapaComparativo (MapaComparativoID, Empresa, Ativo, Ordem, Adjudicada) "
                                           "VALUES (?, ?, ?, ?, ?)"),
                            {mapa, QString::fromLatin1(nome), ativo, ordem, adjudicada});
    }

    // Opens the window through the registry, with its values set as properties before show. Map 0
    // leaves IdMapaComparativo unset and a null title leaves TituloJanela unset, which is how a
    // test opens it without values. The QPointer turns null once the window is destroyed, so a
    // test can still ask about it after closing.
    QPointer<Janela> abre(qint64 mapa = 7, const QString &titulo = QStringLiteral("Propostas"))
    {
        auto *j = qobject_cast<Janela *>(WindowRegistry::create(QStringLiteral("frm__EMDESENVOLVIMENTOControloInserirCustosMOEQ")));
        if (mapa)
            j->setProperty("IdMapaComparativo", mapa);
        if (!titulo.isNull())
            j->setProperty("TituloJanela", titulo);
        j->show();
        QApplication::processEvents();
        return j;
    }

    static QStringList nomes(const Janela &j)
    {
        QStringList t;
        // Row 0 holds the headings, so index 0 of the returned list is grid row 1.
        for (int r = 1; r < j.MSFG->Rows(); ++r)
            t << j.MSFG->TextMatrix(r, Janela::ColObra);
        return t;
    }

    // Turns a list index into a grid row: Alfa at index 1 gives row 2. A name that is not listed
    // gives -1 + 1 = 0, the heading row, so a result above 0 means the name was found. With equal
    // names the first row wins.
    static int linha(const Janela &j, const QString &nome) { return int(nomes(j).indexOf(nome)) + 1; }

    // Types a name over a proposal's row, as F2 and Enter would.
    static void escreve(Janela &j, int r, const QString &texto)
    {
        j.MSFG->select(r, Janela::ColObra, r, Janela::ColObra);
        j.msfg_keydown(113, 0);
        j.TXT->setText(texto);
        // This flag is global, so it is cleared before the focus moves and a cancel left by an
        // earlier edit can't touch this one.
        EdicaoCancelada = false;
        j.MSFG->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        // Without an active window the focus change may not reach the text box. If the box is
        // still showing, the edit has not been finished, and its handler is called by hand.
        if (j.TXT->isVisible()) {
            j.TXT->clearFocus();
            j.TXT_LostFocus();
        }
    }

    // Joins the article prices and the additional line prices of one proposal, as in
    // "10.0:obs|11.0:linha". GROUP_CONCAT over no rows is null and joining with null gives null,
    // so the text is complete only when both tables have rows for that map and name.
    QString precos(qint64 mapa, const QString &empresa)
    {
        return DbOrcamento
            .scalar(QStringLiteral("SELECT (SELECT GROUP_CONCAT(Preco || ':' || Obs) FROM PrecosMapaComparativo WHERE MapaComparativoID = ?1 "
                                   "AND Empresa = ?2) || '|' || (SELECT GROUP_CONCAT(Preco || ':' || Obs) FROM PrecosLinhasAdicionais "
                                   "WHERE MapaComparativoID = ?1 AND Empresa = ?2)"),
                    {mapa, empresa})
            .toText();
    }

    void fecha(QPointer<Janela> &j)
    {
        if (j)
            j->close();
        // Delivers the pending deletion now, so a window that deletes itself on close is gone
        // before the test goes on.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // As a member it is built before SetUp, which uses f.art1, and destroyed after TearDown.
    FixtureOrcamento f;
};

TEST_F(ListaPropostasTest, TheMapsProposalsInTheirOrderWithTheirFlags)
{
    QPointer<Janela> j = abre();
    ASSERT_TRUE(j);
    EXPECT_EQ(j->windowTitle(), QStringLiteral("Propostas"));
    EXPECT_EQ(nomes(*j), (QStringList{QStringLiteral("Beta"), QStringLiteral("Alfa"), QStringLiteral("Gamma")}));
    // Gamma, in row 3, is the inactive one: a flag that is off shows a red X, one that is on a
    // green V, as for the awarded Alfa in row 2.
    EXPECT_EQ(j->MSFG->TextMatrix(3, Janela::ColAtivo), QStringLiteral("X"));
    EXPECT_EQ(j->MSFG->cellStyle(3, Janela::ColAtivo)->foreColor, RGB(255, 0, 0));
    EXPECT_EQ(j->MSFG->TextMatrix(2, Janela::ColAdjudicada), QStringLiteral("V"));
    EXPECT_EQ(j->MSFG->cellStyle(2, Janela::ColAdjudicada)->foreColor, RGB(0, 255, 0));
    EXPECT_EQ(j->MSFG->TextMatrix(0, Janela::ColObra), QStringLiteral("Obra"));
    EXPECT_EQ(j->Ok->Caption(), Linguagens2::Traduz(204));
    // The wheel never takes the top row past the last row.
    for (int k = 0; k < 4; ++k)
        j->MouseWheel(0, -120, 0, 0);
    EXPECT_EQ(j->MSFG->TopRow(), 3);
    fecha(j);

    // Opened without values, or on a map the budget has not: nothing listed, nothing to add.
    for (const qint64 mapa : {qint64(0), qint64(99)}) {
        j = abre(mapa, mapa ? QStringLiteral("Propostas") : QString());
        EXPECT_EQ(j->windowTitle(), mapa ? QStringLiteral("Propostas") : QString());
        EXPECT_EQ(j->MSFG->Rows(), 1);
        EXPECT_FALSE(j->Inserir->isEnabled());
        EXPECT_FALSE(j->Copiar->isEnabled());
        fecha(j);
    }
}

TEST_F(ListaPropostasTest, NewProposalsAndCopiesWithTheirPrices)
{
    QPointer<Janela> j = abre();
    j->Inserir_Click();
    j->Inserir_Click();
    // mid(3) skips the three proposals from SetUp. The second new one gets a suffix because names
    // have to differ within a map.
    EXPECT_EQ(nomes(*j).mid(3), (QStringList{QStringLiteral("nova empresa"), QStringLiteral("nova empresa (c)")}));
    const PropostasMapa::Proposta &nova = j->Propostas().back();
    // The seeded orders run from 1 to 3, so the two new proposals take 4 and 5. The element is
    // read only here, before the copies below make the list longer.
    EXPECT_EQ(nova.ordem, 5);
    EXPECT_TRUE(nova.ativo);
    EXPECT_FALSE(nova.adjudicada);
    EXPECT_EQ(j->MSFG->Row(), 5);

    j->MSFG->setRow(linha(*j, QStringLiteral("Alfa")));
    // Answering No must leave the five proposals as they are; the same click with Yes then makes
    // the copy.
    scriptedHost().expectMessage(ui::MsgAnswer::No, QStringLiteral("Deseja criar uma cópia da proposta 'Alfa' ?"));
    j->Copiar_Click();
    EXPECT_EQ(j->Propostas().size(), 5u);
    scriptedHost().expectMessage(ui::MsgAnswer::Yes, QStringLiteral("'Alfa'"));
    j->Copiar_Click();
    EXPECT_TRUE(scriptedHost().drained());
    scriptedHost().reset();
    EXPECT_EQ(nomes(*j).last(), QStringLiteral("Alfa (cópia)"));
    EXPECT_EQ(precos(7, QStringLiteral("Alfa (cópia)")), precos(7, QStringLiteral("Alfa")));
    // Pins the source's own prices to known text, since the comparison above would also hold if
    // both sides were empty.
    EXPECT_EQ(precos(7, QStringLiteral("Alfa")), QStringLiteral("10.0:obs|11.0:linha"));
    fecha(j);
}

TEST_F(ListaPropostasTest, ARenameCarriesThePricesOfItsMapAndRefusesAnotherProposalsName)
{
    QPointer<Janela> j = abre();
    escreve(*j, linha(*j, QStringLiteral("Beta")), QStringLiteral("Delta"));
    EXPECT_EQ(precos(7, QStringLiteral("Delta")), QStringLiteral("20.0:obs|21.0:linha"));
    // Map 8 has a Beta too, and its prices must stay under the old name.
    EXPECT_EQ(precos(8, QStringLiteral("Beta")), QStringLiteral("30.0:obs|31.0:linha"));
    EXPECT_EQ(precos(7, QStringLiteral("Beta")), QString());

    // Another proposal's name in other letters: refused, the old name back.
    const QByteArray antes = f.conteudo();
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, QStringLiteral("o nome já existe."));
    escreve(*j, linha(*j, QStringLiteral("Gamma")), QStringLiteral("alfa"));
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_EQ(j->MSFG->TextMatrix(3, Janela::ColObra), QStringLiteral("Gamma"));
    // Its own name again: nothing written, nothing said.
    escreve(*j, linha(*j, QStringLiteral("Delta")), QStringLiteral("Delta"));
    // The one message is the refusal above; typing the same name added none. This has to be read
    // before the reset.
    EXPECT_EQ(scriptedHost().asked().size(), 1);
    scriptedHost().reset();
    EXPECT_EQ(f.conteudo(), antes);
    fecha(j);
}

// Two windows on one map's proposals: the second rename of a proposal is refused, naming the
// column and the name now stored, and that window shows it; a proposal deleted meanwhile is said
// to be gone and nothing is written.
TEST_F(ListaPropostasTest, TwoWindowsRenamingOneProposalKeepTheFirstNameAndAGoneProposalIsSaid)
{
    QPointer<Janela> a = abre();
    // Both windows are open before the first rename, so the second still lists Beta and its edit
    // starts from a name that is no longer stored.
    QPointer<Janela> b = abre();
    escreve(*a, linha(*a, QStringLiteral("Beta")), QStringLiteral("Delta"));
    const QByteArray antes = f.conteudo();
    // The expected text is the quoted stored name, which the message has to contain.
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, QStringLiteral("\"Delta\""));
    escreve(*b, linha(*b, QStringLiteral("Beta")), QStringLiteral("Épsilon"));
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_EQ(f.conteudo(), antes);
    EXPECT_GT(linha(*b, QStringLiteral("Delta")), 0);
    EXPECT_EQ(precos(7, QStringLiteral("Delta")), QStringLiteral("20.0:obs|21.0:linha"));

    // Deleted directly in the database, so the first window still lists Gamma and linha finds its
    // row.
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("DELETE FROM EmpresasMapaComparativo WHERE MapaComparativoID = 7 AND Empresa = 'Gamma'"));
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, Linguagens2::Traduz(7401));
    escreve(*a, linha(*a, QStringLiteral("Gamma")), QStringLiteral("Zeta"));
    EXPECT_TRUE(scriptedHost().drained());
    // Counting both names shows that the rename neither brought the deleted row back nor inserted
    // a new one.
    EXPECT_EQ(DbOrcamento.scalar(QStringLiteral("SELECT COUNT(*) FROM EmpresasMapaComparativo WHERE Empresa IN ('Gamma', 'Zeta')")).toLong(), 0);
    fecha(a);
    fecha(b);
}

TEST_F(ListaPropostasTest, TheFlagsDialogRefusesASecondAwardedProposal)
{
    QPointer<Janela> j = abre();
    const int gamma = linha(*j, QStringLiteral("Gamma"));
    j->MSFG->setRow(gamma);
    // The dialog runs inside MSFG_DblClick, so its script and the message it leads to are queued
    // before that call. The cast to a reference throws if another window turns up.
    scriptedHost().expectModal(
        [&](QWidget &w) {
            auto &flags = dynamic_cast<frmMapaCompGerirEmpresas2 &>(w);
            // Grid rows start at 1 and the vector at 0: Gamma in row 3 is element 2.
            EXPECT_EQ(flags.ID, j->Propostas()[std::size_t(gamma - 1)].id);
            // The selection has another colour while the dialog is open, and the grey is checked
            // again after it closes.
            EXPECT_EQ(j->MSFG->BackColorSel(), RGB(128, 128, 0));
            // Alfa already holds the award on this map, so asking for it on Gamma as well must be
            // refused and leave both of Gamma's flags at X.
            flags.Check2->setChecked(true);
            flags.Ok_Click();
            return 0;
        },
        QStringLiteral("frmMapaCompGerirEmpresas2"));
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, QStringLiteral("Já existe uma proposta adjudicada."));
    j->MSFG_DblClick();
    EXPECT_TRUE(scriptedHost().drained());
    scriptedHost().reset();
    EXPECT_EQ(j->MSFG->TextMatrix(gamma, Janela::ColAtivo), QStringLiteral("X"));
    EXPECT_EQ(j->MSFG->TextMatrix(gamma, Janela::ColAdjudicada), QStringLiteral("X"));
    EXPECT_EQ(j->MSFG->Row(), gamma);
    EXPECT_EQ(j->MSFG->BackColorSel(), RGB(128, 128, 128));
    fecha(j);
}

TEST_F(ListaPropostasTest, ALockedBudgetIsOnlyRead)
{
    f.reabre(true);
    OrcamentoBloqueado = true;
    // The snapshot follows the reopening, so what reabre itself does to the file doesn't count as
    // a change.
    const QByteArray antes = f.conteudo();
    QPointer<Janela> j = abre();
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, Linguagens2::Traduz(506));
    j->Inserir_Click();
    j->MSFG->setRow(1);
    // Copying asks its question first and refuses only after the Yes, so two messages are queued
    // in that order.
    scriptedHost().expectMessage(ui::MsgAnswer::Yes, QStringLiteral("Deseja criar uma cópia"));
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, Linguagens2::Traduz(506));
    j->Copiar_Click();
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, Linguagens2::Traduz(506));
    escreve(*j, 1, QStringLiteral("Outra"));
    EXPECT_TRUE(scriptedHost().drained());
    scriptedHost().reset();
    EXPECT_EQ(j->MSFG->TextMatrix(1, Janela::ColObra), QStringLiteral("Beta"));
    fecha(j);
    // Compared after the window has closed, so anything written on closing would be noticed too.
    EXPECT_EQ(f.conteudo(), antes);
}

TEST_F(ListaPropostasTest, TheSizeComesFromTheSettingsAndSairKeepsIt)
{
    QPointer<Janela> j = abre();
    // The first opening takes the default size, as far as the window's controls allow.
    EXPECT_GE(ui::twips::height(*j), 3000 - 15);
    EXPECT_GE(ui::twips::width(*j), 5000 - 15);
    j->resize(ui::twips::toPixelsX(6000), ui::twips::toPixelsY(4000));
    j->Ok_Click();
    // Passes whether the window was only hidden or already destroyed, because the QPointer is
    // tested first.
    EXPECT_FALSE(j && j->isVisible());
    const auto definicao = [](const char *chave) {
        // The default of 0 is far from both expected sizes, so a setting that was never saved
        // fails the checks.
        return settings::GetSettingNumber(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QString::fromLatin1(chave), 0);
    };
    // The key ending in V holds the height and the one ending in H the width, both in twips: 4000
    // and 6000 from the resize above.
    EXPECT_NEAR(definicao("InserirCustosMOEQV"), 4000, 15);
    EXPECT_NEAR(definicao("InserirCustosMOEQH"), 6000, 15);
    fecha(j);
}

} // namespace
