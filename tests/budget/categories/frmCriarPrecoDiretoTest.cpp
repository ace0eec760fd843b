/*
 * Drives the dialog that adds a price category by calling its click handlers, then checks the
 * tables and the ID it leaves behind. ID is the dialog's answer to its caller: the new row's id,
 * or 0 when nothing was added. The last test goes through the article list, which opens the dialog
 * itself and reads that answer.
 */
#include "budget/FixtureOrcamento.h"
#include "budget/JanelasOrcamento.h"
#include "budget/categories/frmCriarPrecoDireto.h"
#include "budget/list/frmArtigos.h"

#include "common/CommandB.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "platform/ui/ScriptedDialogHost.h"
#include "storage/BasesDeDados.h"

#include <QComboBox>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

using ui::MsgAnswer;

class frmCriarPrecoDiretoTest : public ::testing::Test
{
protected:
    static qint64 conta(const char *tabela, const QString &nome)
    {
        // A table name cannot be bound to a ?, so it is put into the SQL text, while the name
        // searched for is bound.
        return DbOrcamento.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Nome = ?").arg(QLatin1String(tabela)), {nome}).toLong();
    }
    static qint64 total(const char *tabela)
    {
        return DbOrcamento.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(tabela))).toLong();
    }

    FixtureOrcamento f;
};

TEST_F(frmCriarPrecoDiretoTest, AcceptingAddsTheTypedNameOrABlankAndHandsBackItsId)
{
    const QString existente = DbOrcamento.scalar(QStringLiteral("SELECT Nome FROM PrecosDirectos WHERE ID = ?"), {f.categoria}).toText();
    for (const QString &nome : {QString(), existente}) {
        frmCriarPrecoDireto d;
        d.Text1->setText(nome);
        d.Ok_Click();
        // An empty name is not refused but stored as a single space.
        const QString guardado = nome.isEmpty() ? QStringLiteral(" ") : nome;
        EXPECT_GT(d.ID, 0);
        EXPECT_EQ(DbOrcamento.scalar(QStringLiteral("SELECT Nome FROM PrecosDirectos WHERE ID = ?"), {d.ID}).toText(), guardado);
    }
    // One is the fixture's own category, the other came from the second pass of the loop.
    EXPECT_EQ(conta("PrecosDirectos", existente), 2) << "a name that exists is added again";
}

TEST_F(frmCriarPrecoDiretoTest, CancelTheCloseBoxAndALockedBudgetAddNothing)
{
    const qint64 antes = total("PrecosDirectos");
    {
        frmCriarPrecoDireto d;
        d.Text1->setText(QStringLiteral("Gás"));
        d.Cancelar_Click();
        EXPECT_EQ(d.ID, 0);
    }
    {
        frmCriarPrecoDireto d;
        d.show();
        d.Text1->setText(QStringLiteral("Gás"));
        d.close();
        EXPECT_EQ(d.ID, 0);
    }
    EXPECT_EQ(total("PrecosDirectos"), antes);

    f.reabre(true);
    frmCriarPrecoDireto d;
    d.Text1->setText(QStringLiteral("Gás"));
    // Queued before the click, because the message comes up while Ok_Click is still running.
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(506));
    d.Ok_Click();
    EXPECT_EQ(d.ID, 0);
    EXPECT_EQ(total("PrecosDirectos"), antes);
}

TEST_F(frmCriarPrecoDiretoTest, ACallerOnTheExtraWorksSetGetsItsRowThere)
{
    // The RO tables have to exist and be filled before TMais can send the new row there.
    BasesDeDados::CriarTabelasReorcamentacao();
    BasesDeDados::CopiarDadosReorcamentacao();
    frmCriarPrecoDireto d;
    d.TMais = true;
    d.Text1->setText(QStringLiteral("Gás"));
    d.Ok_Click();
    EXPECT_EQ(DbOrcamento.scalar(QStringLiteral("SELECT Nome FROM ROPrecosDirectos WHERE ID = ?"), {d.ID}).toText(), QStringLiteral("Gás"));
    EXPECT_EQ(conta("PrecosDirectos", QStringLiteral("Gás")), 0);
}

TEST_F(frmCriarPrecoDiretoTest, TheArticleListSelectsTheNewCategoryByItsId)
{
    registerBudgetWindows();
    frmArtigos w;
    ASSERT_GE(w.Combo1->count(), 2);
    // The lambda plays the user while the list waits inside Combo1_Click, so it is registered
    // first.
    scriptedHost().expectModal(
        [](QWidget &janela) {
            auto &d = dynamic_cast<frmCriarPrecoDireto &>(janela);
            d.Text1->setText(QStringLiteral("Gás"));
            d.Ok_Click();
            return 0;
        },
        QStringLiteral("frmCriarPrecoDireto"));
    // Choosing the last entry of the list is what opens the dialog.
    w.Combo1->setCurrentIndex(w.Combo1->count() - 1);
    w.Combo1_Click();
    EXPECT_EQ(w.Combo1->currentText(), QStringLiteral("Gás"));
    EXPECT_EQ(conta("PrecosDirectos", QStringLiteral("Gás")), 1);
}

} // namespace
