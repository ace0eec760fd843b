/*
 * Checks the windows that list one month's evaluations: the disqualified ones and those flagged as
 * late. Evaluations are planted in their own file and supplier names and supplies in the control
 * file; the window is then opened for February 2024 and its grid is read back. The parameterised
 * tests repeat this on each database engine, while the plain one covers double flags and a control
 * file that is gone.
 */
#include "suppliers/FixtureFornecedores.h"

#include "costcontrol/FixtureEncomendas.h"
#include "platform/ui/FlexGrid.h"
#include "suppliers/data/AvaliacoesMes.h"
#include "suppliers/register/ListasAvaliacoesMes.h"
#include "support/Fixture.h"

// The month lists behind the evaluation indicators, over the register's control folder.
class ListasAvaliacoesMesTest : public FixtureFornecedores
{
protected:
    void SetUp() override
    {
        FixtureFornecedores::SetUp();
        // A skip in the base SetUp ends that function only, so without this check the lines below
        // would write to a database that was not set up.
        if (IsSkipped())
            return;
        fornecedor(10, QStringLiteral("Cofragens do Norte"));
        e.caminho = caminho();
    }

    void TearDown() override
    {
        for (ChildWindow *w : WindowRegistry::loaded())
            delete w;
        FixtureFornecedores::TearDown();
    }

    // The flag goes to the evaluation with the highest ID, so call this right after the avalia()
    // it belongs to.
    void marca(const QString &campo)
    {
        db::Database::open(avaliacao()).execute(fixtureDoor(), QStringLiteral("UPDATE Avaliacao SET %1 = ? WHERE ID = (SELECT MAX(ID) FROM Avaliacao)").arg(campo),
                                                {true});
    }

    ListaAvaliacoesMes *abre(const QString &forma, int tipo = 0)
    {
        auto *w = qobject_cast<ListaAvaliacoesMes *>(WindowRegistry::create(forma));
        w->setProperty("ano", 2024);
        w->setProperty("mes", 2);
        // Only the window that serves two kinds of list is given a Tipo; 0 leaves the property
        // alone.
        if (tipo)
            w->setProperty("Tipo", tipo);
        w->show();
        return w;
    }

    static QStringList obras(const ListaAvaliacoesMes &w)
    {
        QStringList l;
        // Row 0 is the heading. The supplier's name is in column 2 of the window whose name ends
        // in "Desc" and in column 3 of the others.
        for (int r = 1; r < w.MSFG->Rows(); ++r)
            l << w.MSFG->TextMatrix(r, 1) + QLatin1Char('|') + w.MSFG->TextMatrix(r, w.objectName().endsWith(QLatin1String("Desc")) ? 2 : 3);
        return l;
    }

    EncomendasTeste e;
};

// On both engines: the evaluation file a file or on a server lists the same rows.
class ListasAvaliacoesMesMotores : public ListasAvaliacoesMesTest, public ::testing::WithParamInterface<Motor>
{
public:
    // The engine is chosen in the constructor because googletest runs SetUp after it, and SetUp
    // already creates the databases.
    ListasAvaliacoesMesMotores() { motor = GetParam(); }
};

TEST_P(ListasAvaliacoesMesMotores, TheDisqualifiedAreThoseWhoseCodesAverageBelowTwo)
{
    // One N among four S is enough to disqualify, and two B do not make up for three N. An
    // evaluation with a criterion missing is not disqualified, even with four N.
    const std::pair<Criterios, bool> casos[] = {
        {{S, S, S, S, N}, true}, {{S, S, S, S, S}, false}, {{B, B, N, N, N}, true}, {{N, N, N, N, std::nullopt}, false}};
    for (const auto &[c, desclassificante] : casos) {
        std::array<db::Value, 5> v;
        for (int k = 0; k < 5; ++k)
            v[std::size_t(k)] = c[std::size_t(k)] ? db::Value(*c[std::size_t(k)]) : db::Value();
        EXPECT_EQ(AvaliacoesMes::Desclassificante(v), desclassificante);
    }
    int n = 0;
    // The same cases now go through the database as OB1 to OB4, so the query must agree with the
    // function: OB1 and OB3 are listed.
    for (const auto &[c, desclassificante] : casos)
        avalia(10, db::Value(QDate(2024, 2, 10)), c, QStringLiteral("OB%1").arg(++n));
    // Same month of another year, then no date at all: neither belongs to February 2024.
    avalia(10, db::Value(QDate(2023, 2, 10)), {N, N, N, N, N}, QStringLiteral("ANO"));
    avalia(10, db::Value(), {N, N, N, N, N}, QStringLiteral("SEMDATA"));
    // No supplier has the number 99, so the row must be listed with an empty name rather than
    // dropped.
    avalia(99, db::Value(QDate(2024, 2, 28)), {N, N, N, N, N}, QStringLiteral("OB9"), QStringLiteral("atraso grave"));
    // Two supplies for the same work and supplier must not double the row; the first one's
    // description is shown.
    e.fornecimento(QStringLiteral("OB1"), 10, 1, 1.0, 1.0, QStringLiteral("Cofragem"));
    e.fornecimento(QStringLiteral("OB1"), 10, 2, 1.0, 1.0, QStringLiteral("Escoramento"));

    ListaAvaliacoesMes *seis = abre(QStringLiteral("frmControleFornecClassif6"));
    EXPECT_EQ(obras(*seis), (QStringList{QStringLiteral("OB1|Cofragens do Norte"), QStringLiteral("OB3|Cofragens do Norte"),
                                         QStringLiteral("OB9|")}));
    EXPECT_EQ(seis->MSFG->TextMatrix(1, 2), QStringLiteral("Cofragem"));
    ListaAvaliacoesMes *desc = abre(QStringLiteral("frmControleFornecDesc"));
    // The heading and the three disqualified evaluations, in the same order as the other window.
    EXPECT_EQ(desc->MSFG->Rows(), 4);
    EXPECT_EQ(desc->MSFG->TextMatrix(3, 4), QStringLiteral("atraso grave"));
    EXPECT_EQ(desc->MSFG->TextMatrix(3, 5), QStringLiteral("99"));

    // The supplier's detail from a listed row.
    desc->MSFG->setRow(1);
    scriptedHost().expectModal([](QWidget &detalhe) {
        EXPECT_EQ(detalhe.objectName(), QStringLiteral("frmControleListaFornecDetalhe"));
        EXPECT_EQ(detalhe.property("Fornecedor").toLongLong(), 10);
        EXPECT_EQ(detalhe.windowTitle(), QStringLiteral("Cofragens do Norte"));
        return 0;
    });
    qobject_cast<frmControleFornecDesc *>(desc)->MSFG_DblClick();
    EXPECT_TRUE(scriptedHost().drained());
}

TEST_P(ListasAvaliacoesMesMotores, LateListsTakeTheirFlagAndTitle)
{
    avalia(10, db::Value(QDate(2024, 2, 10)), {B, B, B, B, B}, QStringLiteral("AMBOS"));
    marca(QStringLiteral("atrasonacompra"));
    marca(QStringLiteral("atrasonaexecucao"));
    avalia(10, db::Value(QDate(2024, 2, 11)), {B, B, B, B, B}, QStringLiteral("COMPRA"));
    marca(QStringLiteral("atrasonacompra"));
    // An older file's date text counts in its month.
    criaAvaliacoes(avaliacao(), true);
    avalia(10, db::Value(QStringLiteral("14/02/2024")), {B, B, B, B, B}, QStringLiteral("TEXTO"));
    marca(QStringLiteral("atrasonaexecucao"));
    // Same day in March: the text must be read as a date for the month to tell them apart.
    avalia(10, db::Value(QStringLiteral("14/03/2024")), {B, B, B, B, B}, QStringLiteral("MARCO"));
    marca(QStringLiteral("atrasonaexecucao"));

    // Tipo 9 lists the delays in execution and 8 the late purchases, in the same window.
    ListaAvaliacoesMes *execucao = abre(QStringLiteral("frmControleFornecClassif8"), 9);
    EXPECT_EQ(execucao->windowTitle(), QStringLiteral("Fornecimentos com Atraso na Execução"));
    EXPECT_EQ(obras(*execucao), QStringList{QStringLiteral("TEXTO|Cofragens do Norte")});
    EXPECT_EQ(abre(QStringLiteral("frmControleFornecClassif8"), 8)->windowTitle(), QStringLiteral("Fornecimentos com Compra Tardia"));
}

TEST_F(ListasAvaliacoesMesTest, AFlagSetOnTwoKindsListsInBothAndAnUnreadableFileIsToldOnce)
{
    avalia(10, db::Value(QDate(2024, 2, 10)), {B, B, B, B, B}, QStringLiteral("AMBOS"));
    marca(QStringLiteral("atrasonacompra"));
    marca(QStringLiteral("atrasonaexecucao"));
    EXPECT_EQ(obras(*abre(QStringLiteral("frmControleFornecClassif8"), 8)), QStringList{QStringLiteral("AMBOS|Cofragens do Norte")});
    EXPECT_EQ(obras(*abre(QStringLiteral("frmControleFornecClassif8"), 9)), QStringList{QStringLiteral("AMBOS|Cofragens do Norte")});

    // The evaluation file stays in place; it is the control file, with the supplier names, that is
    // missing. One message is queued.
    QFile::remove(caminho());
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(6300));
    ListaAvaliacoesMes *w = abre(QStringLiteral("frmControleFornecDesc"));
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_EQ(w->MSFG->Rows(), 1);
    // With only the heading there is no supplier to open, and no modal window is queued for this
    // double-click.
    qobject_cast<frmControleFornecDesc *>(w)->MSFG_DblClick();
}

// Bodies written with TEST_P run only when their suite is instantiated.
BVX_NOS_DOIS_MOTORES(ListasAvaliacoesMesMotores);
