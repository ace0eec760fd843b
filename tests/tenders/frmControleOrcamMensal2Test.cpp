/*
 * Drives the monthly tender list and checks which references its grid holds, in what order, and
 * how an awarded row is coloured. The tests first write tenders to the database, then open the
 * window with a period and a kind of list, and read the reference column back. The second test
 * also changes the database while the record editor is open, to see the grid read it again.
 */
#include "support/Fixture.h"
#include "tenders/FixtureOrcamentos.h"
#include "common/Cores.h"

#include "platform/ui/FlexGrid.h"
#include "tenders/register/frmControleOrcamMensal2.h"

#include <QPointer>

class frmControleOrcamMensal2Test : public FixtureOrcamentos
{
protected:
    // The properties go in before show(), so the period and the kind are known when the window
    // appears. The caller deletes the window.
    QPointer<frmControleOrcamMensal2> abre(const QString &data, int meses, const QString &tipo)
    {
        auto *j = qobject_cast<frmControleOrcamMensal2 *>(WindowRegistry::create(QStringLiteral("frmControleOrcamMensal2")));
        j->setProperty("data", data);
        j->setProperty("NumeroMeses", meses);
        j->setProperty("TipoLista", tipo);
        j->show();
        return j;
    }

    static QStringList refs(const frmControleOrcamMensal2 &j)
    {
        QStringList l;
        // Row 0 is the header, so a grid without tenders gives an empty list, which joins to the
        // empty string expected for the kind "outra".
        for (int r = 1; r < j.MSFG->Rows(); ++r)
            l << j.MSFG->TextMatrix(r, frmControleOrcamMensal2::colRef);
        return l;
    }
};

TEST_F(frmControleOrcamMensal2Test, APeriodListsItsProposalsOrItsAwardsInProposalOrder)
{
    orcamento({{"ref", "24001"}, {"dataproposta", db::Value(QDate(2024, 3, 1))}});
    orcamento({{"ref", "24002"}, {"dataproposta", db::Value(QDate(2024, 4, 1))}});
    // Code 0 means awarded, as text here and as a number in 24004; 1 and -1 do not. The award
    // dates come in two written forms, and both must be read as May 2024.
    orcamento({{"ref", "24003"}, {"dataproposta", db::Value(QDate(2024, 3, 31))}, {"resultado_adjudicada", "0"},
               {"resultado_dataadjudicacao", "2024-05-02"}});
    orcamento({{"ref", "24004"}, {"dataproposta", db::Value(QDate(2024, 1, 31))}, {"resultado_adjudicada", qint64(0)},
               {"resultado_dataadjudicacao", "20/05/2024"}, {"resultado_excluida", "0"}});
    orcamento({{"ref", "24005"}, {"resultado_adjudicada", "1"}, {"resultado_dataadjudicacao", "2024-05-03"}});
    orcamento({{"ref", "24006"}, {"resultado_adjudicada", "-1"}, {"resultado_dataadjudicacao", "2024-05-03"}});
    // One month from March takes in 31 March but not 1 April; two months add 24002. The order
    // follows the proposal date: 24003 (31 March) precedes 24002 (1 April), and 24004 (31 January)
    // precedes 24003 although it was awarded later.
    const struct
    {
        const char *data;
        int meses;
        const char *tipo;
        const char *refs;
    } casos[] = {{"mar/2024", 1, "apresentadas", "24001,24003"},
                 {"01/03/2024", 2, "apresentadas", "24001,24003,24002"},
                 {"mai/2024", 1, "adjudicadas", "24004,24003"},
                 {"01/01/2024", 12, "adjudicadas", "24004,24003"},
                 {"mai/2024", 1, "outra", ""}};
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.data) + " " + c.tipo);
        QPointer<frmControleOrcamMensal2> j = abre(QString::fromUtf8(c.data), c.meses, QString::fromLatin1(c.tipo));
        EXPECT_EQ(refs(*j).join(u','), QString::fromLatin1(c.refs));
        delete j.data();
    }
    QPointer<frmControleOrcamMensal2> j = abre(QStringLiteral("mai/2024"), 1, QStringLiteral("adjudicadas"));
    // Awarded and excluded ends red.
    const ui::FlexCellStyle *s = j->MSFG->cellStyle(1, frmControleOrcamMensal2::colObra);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->backColor, RGB(255, 0, 0));
    delete j.data();
}

TEST_F(frmControleOrcamMensal2Test, AfterTheRecordEditorTheListIsReadAgainOnTheSameTender)
{
    orcamento({{"ref", "24001"}, {"obra", "Escola"}, {"dataproposta", db::Value(QDate(2024, 3, 1))}});
    const qint64 id = orcamento({{"ref", "24002"}, {"obra", "Ponte"}, {"dataproposta", db::Value(QDate(2024, 3, 5))}});
    QPointer<frmControleOrcamMensal2> j = abre(QStringLiteral("mar/2024"), 1, QStringLiteral("apresentadas"));
    // The handler is queued before editarDados() because it runs while that call has the editor
    // open.
    scriptedHost().expectModal([&](QWidget &w) {
        EXPECT_EQ(w.property("CODIGOOBRA").toLongLong(), id);
        // 24002 moves to 28 February, outside the period, while 24001 moves to 9 March and stays
        // in it.
        db::Database base = db::Database::open(caminhoOrcam());
        base.execute(fixtureDoor(), QStringLiteral("UPDATE orcam SET obra = ?, dataproposta = ? WHERE id = ?"),
                     {QStringLiteral("Ponte nova"), db::Value(QDate(2024, 2, 28)), id});
        base.execute(fixtureDoor(), QStringLiteral("UPDATE orcam SET dataproposta = ? WHERE ref = ?"), {db::Value(QDate(2024, 3, 9)), QStringLiteral("24001")});
        w.close();
        return 0;
    }, QStringLiteral("frmControleOrcam2"));
    j->editarDados(2);
    EXPECT_TRUE(scriptedHost().drained());
    // The tender left the period: the last row is selected.
    EXPECT_EQ(refs(*j), QStringList{QStringLiteral("24001")});
    EXPECT_EQ(j->MSFG->Row(), 1);
    delete j.data();
}
