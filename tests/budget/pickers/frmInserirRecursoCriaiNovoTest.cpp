/*
 * Checks the dialog that creates a resource or an activity: what it stores, in which table, and
 * what it hands back to its opener. dialogo() sets the type and the target set before show(), the
 * tests fill in the text boxes and call Ok_Click(), and the result comes back in process-wide
 * variables such as IdNovoRegisto, where 0 means that nothing was created. The clock is fixed
 * because a new resource is stamped with the current day.
 */
#include "budget/FixtureOrcamento.h"
#include "budget/JanelasOrcamento.h"
#include "budget/composition/frmInserirRecursoCriaiNovo.h"

#include "common/controls/LimiteTexto.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/Relogio.h"
#include "platform/db/Recordset.h"
#include "storage/BasesDeDados.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace {

using ui::MsgAnswer;

class frmInserirRecursoCriaiNovoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FuncoesPublicas::setRegionalSettings(QLocale(QLocale::Portuguese, QLocale::Portugal));
        registerBudgetWindows();
        Relogio::DefineAgora(QDateTime(QDate(2026, 3, 9), QTime(10, 0)));
        IdNovoRegisto = 0;
    }
    void TearDown() override
    {
        Relogio::DefineAgora(std::nullopt);
        FuncoesPublicas::setRegionalSettings(std::nullopt);
    }
    // tiporecurso 100 makes the dialog create an activity, 5 offers every resource type. No group
    // has the name given here, so the group list falls back to its first entry.
    static std::unique_ptr<frmInserirRecursoCriaiNovo> dialogo(float tipo, bool tmais = false)
    {
        auto d = std::make_unique<frmInserirRecursoCriaiNovo>();
        d->tiporecurso = tipo;
        d->TMais = tmais;
        d->ActividadeDeOrcamento = true;
        d->grupoi = QStringLiteral("sem grupo deste nome");
        d->show();
        return d;
    }
    static qint64 conta(const char *tabela)
    {
        return DbOrcamento.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(tabela))).toLong();
    }

    FixtureOrcamento f;
};

TEST_F(frmInserirRecursoCriaiNovoTest, AResourceIsStoredInEscudosAndAFaultyPriceStoresNothing)
{
    // Euros are the display currency: 7 euros are 1403.374 escudos.
    auto d = dialogo(5);
    EXPECT_TRUE(d->Option1[0]->isChecked()); // every type listed: materials first
    EXPECT_EQ(d->Combo1->currentIndex(), 0);
    d->Text1->setText(QStringLiteral("Areia fina"));
    d->Text2->setText(QStringLiteral("metros"));
    // The price box takes an expression with a decimal comma; leaving the box replaces it with its
    // value, 2 x 3.5 = 7.
    d->Text3->setText(QStringLiteral("2*3,5"));
    EXPECT_TRUE(d->Text3_LostFocus());
    EXPECT_EQ(d->Text3->text(), QStringLiteral("7"));
    ASSERT_TRUE(d->Ok_Click());
    db::Recordset rs = DbOrcamento.openRecordset(QStringLiteral("SELECT Nome, Unidade, PrecoUnitario, Data, Tipo FROM Recursos WHERE ID = ?"),
                                                 {qint64(IdNovoRegisto)});
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.value(0).toText(), QStringLiteral("Areia fina"));
    // The unit is normalised when stored: "metros" was typed.
    EXPECT_EQ(rs.value(1).toText(), QStringLiteral("metro"));
    EXPECT_NEAR(rs.value(2).toDouble(), 1403.374, 1e-9);
    EXPECT_EQ(rs.value(3).toText(), QStringLiteral("09-03-2026"));
    // The stored type is that of the checked button, 0, and not the 5 the dialog was opened with.
    EXPECT_EQ(rs.value(4).toLong(), 0);
    EXPECT_EQ(TipoNovoRecurso, 0.0f);
    // This variable receives the text of the chosen group, not the name typed for the resource.
    EXPECT_EQ(NomeNovoRegisto, d->Combo1->itemText(0));

    const qint64 antes = conta("Recursos");
    auto errado = dialogo(1);
    errado->Text1->setText(QStringLiteral("Servente"));
    // The box never loses focus here, so Ok_Click() has to evaluate the price itself and stop at
    // the unfinished expression.
    errado->Text3->setText(QStringLiteral("2*"));
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("2*"));
    EXPECT_FALSE(errado->Ok_Click());
    EXPECT_EQ(conta("Recursos"), antes);
    // Cancel, and the close box alike, create nothing and say so.
    IdNovoRegisto = 77;
    errado->close();
    EXPECT_EQ(IdNovoRegisto, 0);
    EXPECT_EQ(conta("Recursos"), antes);
}

TEST_F(frmInserirRecursoCriaiNovoTest, AnActivityGoesToTheSetOfItsOpenerAndALockedBudgetTakesNothing)
{
    // The tables must exist before the budget's rows can be copied into them.
    BasesDeDados::CriarTabelasReorcamentacao();
    BasesDeDados::CopiarDadosReorcamentacao();
    const qint64 base = conta("Actividades"), ro = conta("ROActividades");
    auto d = dialogo(100, true);
    // An activity has no price of its own to type; it comes from its composition.
    EXPECT_FALSE(d->Text3->isEnabled());
    EXPECT_EQ(LimiteTexto::DaCaixa(*d->Text1), 250);
    d->Text1->setText(QStringLiteral("Trabalho extra"));
    ASSERT_TRUE(d->Ok_Click());
    EXPECT_EQ(conta("Actividades"), base);
    EXPECT_EQ(conta("ROActividades"), ro + 1);
    // The id handed back belongs to ROActividades, so it must be looked up there.
    EXPECT_EQ(DbOrcamento.scalar(QStringLiteral("SELECT Nome FROM ROActividades WHERE ID = ?"), {qint64(IdNovoRegisto)}).toText(),
              QStringLiteral("Trabalho extra"));

    f.reabre(true);
    // Compares the whole content and not just row counts, so a changed field would show as well.
    const QByteArray antes = f.conteudo();
    auto bloqueado = dialogo(0);
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(506));
    EXPECT_FALSE(bloqueado->Ok_Click());
    EXPECT_EQ(f.conteudo(), antes);
}

} // namespace
