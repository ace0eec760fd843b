/*
 * Checks the two windows that list supplier orders, one by month and one by work, with the gain of
 * each order where it has one. Tests write orders through the EncomendasTeste member, then create
 * a window and give it its month or work as properties before showing it. The supply editor is
 * replaced by a scripted driver, which lets a test change the table while the editor is open and
 * see the list read again.
 */
#include "costcontrol/FixtureEncomendas.h"
#include "costcontrol/FixtureJanelasControlo.h"

#include "common/Cores.h"
#include "common/FuncoesPublicasNumeros.h"
#include "costcontrol/sheet/frmControlefornecVGN.h"
#include "costcontrol/sheet/frmControlefornecVGNObra.h"
#include "support/Fixture.h"

#include <QLabel>

// The order lists over a control folder with a supplier register, opened as the indicators and
// the cost sheet open them.
class frmControlefornecVGNTest : public FixtureJanelasControlo
{
protected:
    // The base SetUp comes first, as the folder and the database paths used below belong to that
    // fixture.
    void SetUp() override
    {
        FixtureJanelasControlo::SetUp();
        defineDefinicao(QStringLiteral("NomePastaDadosControlo"), pasta);
        // A shared global, cleared so that finding 10 in it later proves that opening the editor
        // set the supplier's number.
        NumeroDocumento = 0;
        e.caminho = caminho();
        e.criaFornecedores();
        e.fornecedor(10, QStringLiteral("Cofragens do Norte"));
        // The supply editor looks for the supply's evaluation.
        db::Database::open(avaliacao()).addField(QStringLiteral("Avaliacao"), db::FieldDef::text(QStringLiteral("obra"), 255, true));
    }

    // The properties are set before show(), so the window has its month by the time it appears.
    frmControlefornecVGN *mes(int ano, int mes)
    {
        auto *w = qobject_cast<frmControlefornecVGN *>(WindowRegistry::create(QStringLiteral("frmControlefornecVGN")));
        w->setProperty("ano", ano);
        w->setProperty("mes", mes);
        w->show();
        return w;
    }

    frmControlefornecVGNObra *obra(const QString &codigo)
    {
        auto *w = qobject_cast<frmControlefornecVGNObra *>(WindowRegistry::create(QStringLiteral("frmControlefornecVGNObra")));
        w->setProperty("estaobra", codigo);
        w->show();
        return w;
    }

    static QString n(double v, int casas = 0) { return FuncoesPublicas::FormataNumero(v, casas); }

    // Writes to the database whose path SetUp gives it, so it is not usable before that.
    EncomendasTeste e;
};

TEST_F(frmControlefornecVGNTest, TheMonthListShowsItsOrdersAndReadsThemAgainAfterTheSupplyEditor)
{
    // Order k is worth 1000k and 1100k: row 2 shows 2000, 2200 and a gain of 200.
    for (int k = 1; k <= 4; ++k)
        e.compra(QStringLiteral("OB%1").arg(k), QDate(2024, 2, k), 10, k, 1000.0 * k, 1100.0 * k);
    // An order of the next month, which must stay out: February gives four orders and the header,
    // five rows.
    e.compra(QStringLiteral("OB1"), QDate(2024, 3, 1), 10, 9, 1.0, 1.0);
    frmControlefornecVGN *w = mes(2024, 2);
    ui::FlexGrid &g = *w->MSFG;
    ASSERT_EQ(g.Rows(), 5);
    EXPECT_EQ(g.TextMatrix(0, frmControlefornecVGN::ColAdjudicacao), QStringLiteral("Valor da Adjudicação"));
    const QStringList linha2 = {QString(),       QStringLiteral("OB2"), FuncoesPublicas::regionalSettings().toString(QDate(2024, 2, 2), QLocale::ShortFormat),
                                QStringLiteral("Cofragem"), QStringLiteral("Cofragens do Norte"), QStringLiteral("ana"),
                                n(2000), n(2200), n(200), QStringLiteral("10"), QStringLiteral("2")};
    for (int c = 0; c < linha2.size(); ++c)
        EXPECT_EQ(g.TextMatrix(2, c), linha2[c]) << c;

    // The editor on the last order; meanwhile the second order goes.
    g.setRow(4);
    scriptedHost().expectModal([&](QWidget &editor) {
        EXPECT_EQ(editor.objectName(), QStringLiteral("frmControleForn"));
        EXPECT_EQ(editor.property("obra").toString(), QStringLiteral("OB4"));
        EXPECT_EQ(editor.property("NEncomenda").toLongLong(), 4);
        EXPECT_EQ(editor.property("Fornecedor").toString(), QStringLiteral("Cofragens do Norte"));
        EXPECT_TRUE(editor.property("FornecimentoFacturado").toBool());
        EXPECT_EQ(NumeroDocumento, 10);
        // Deleted while the editor is open, so only a list read again from the table can lose the
        // row.
        controlo().execute(fixtureDoor(), QStringLiteral("DELETE FROM Encomendas WHERE obra = 'OB2'"));
        return 0;
    });
    w->EditarFornecimento();
    EXPECT_TRUE(scriptedHost().drained());
    // Forgets the editor just asked for, so that the last check of this test counts only what is
    // asked from here on.
    scriptedHost().reset();
    // Three orders and the header are left. OB4, edited at row 4, is now at row 3 and that row is
    // selected.
    ASSERT_EQ(g.Rows(), 4);
    EXPECT_EQ(g.TextMatrix(2, frmControlefornecVGN::ColObra), QStringLiteral("OB3"));
    EXPECT_EQ(g.Row(), 3);
    EXPECT_EQ(g.RowSel(), 3);
    EXPECT_EQ(g.BackColorSel(), RGB(128, 128, 128));

    // A month without orders lists none, and the header opens nothing.
    frmControlefornecVGN *vazio = mes(2024, 1);
    EXPECT_EQ(vazio->MSFG->Rows(), 1);
    vazio->MSFG->setRow(0);
    vazio->EditarFornecimento();
    EXPECT_TRUE(scriptedHost().asked().empty());
}

TEST_F(frmControlefornecVGNTest, TheWorkListTotalsTheGainOfTheRowsThatHaveOneAndSumsASelection)
{
    // The gains are 1000 - 900 = 100 and 500 - 450 = 50, together 150. The next three orders have
    // an amount of 0 or none at all and count for nothing.
    e.compra(QStringLiteral("OB1"), QDate(2024, 1, 1), 10, 1, 900.0, 1000.0);
    e.compra(QStringLiteral("OB1"), QDate(2024, 1, 2), 10, 2, 450.0, 500.0);
    e.compra(QStringLiteral("OB1"), QDate(2024, 1, 3), 10, 3, 800.0, 0.0);
    e.compra(QStringLiteral("OB1"), QDate(2024, 1, 4), 10, 4, 0.0, 300.0);
    e.compra(QStringLiteral("OB1"), QDate(2024, 1, 5), 10, 5, 200.0, db::Value());
    // Another work's order; its gain of 99 must not reach the total of OB1.
    e.compra(QStringLiteral("OB2"), QDate(2024, 1, 5), 10, 6, 1.0, 100.0);
    frmControlefornecVGNObra *w = obra(QStringLiteral("OB1"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("VGN | Obra OB1"));
    ui::FlexGrid &g = *w->MSFG;
    ASSERT_EQ(g.Rows(), 6);
    EXPECT_EQ(w->LabelVGN->text(), QStringLiteral("VGN= 150"));
    // An order of 800 with 0 on the other side shows an empty gain, not -800.
    EXPECT_EQ(g.TextMatrix(3, frmControlefornecVGN::ColVgn), QString());

    // Column 6 from row 5 up to row 2.
    g.select(5, frmControlefornecVGN::ColAdjudicacao, 2, frmControlefornecVGN::ColAdjudicacao);
    EXPECT_TRUE(w->soma->isVisibleTo(w));
    EXPECT_EQ(w->soma->text(), QStringLiteral("Soma= ") + n(1450, 2));
    // A single cell, then two columns of one row: neither is a run down one column, so the sum is
    // hidden.
    for (const auto &[linhaSel, colunaSel] : {std::pair(5, 6), std::pair(5, 7)}) {
        g.select(5, frmControlefornecVGN::ColAdjudicacao, linhaSel, colunaSel);
        EXPECT_FALSE(w->soma->isVisibleTo(w));
    }

    // A work without a gain on any row shows no total.
    frmControlefornecVGNObra *sem = obra(QStringLiteral("OB9"));
    EXPECT_EQ(sem->MSFG->Rows(), 1);
    EXPECT_EQ(sem->LabelVGN->text(), QString());
}

TEST_F(frmControlefornecVGNTest, TheWorkListKeepsItsSize)
{
    frmControlefornecVGNObra *w = obra(QStringLiteral("OB1"));
    w->resize(700, 500);
    // Read back rather than taken as 700 by 500, since a window's size limits can alter what
    // resize asks for.
    const QSize tamanho = w->size();
    // Closed before the next one is created, so the size has to be carried from one opening to the
    // other.
    w->close();
    frmControlefornecVGNObra *outra = obra(QStringLiteral("OB1"));
    EXPECT_EQ(outra->size(), tamanho);
}
