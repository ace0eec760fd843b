/*
 * Plants works, invoices and month rows in the fixture's database, then checks how the monthly
 * control of works reads and writes them. Some tests call ObrasEmExecucao directly on a connection
 * opened at caminho(); others open the window for a month and read its grid and labels. Rows are
 * planted before the list is read or the window opened, as the expectations rest on them. The last
 * test goes the other way, typing into the grid and reading the tables back.
 */
#include "indicators/EscreveIndicadores.h"
#include "indicators/FixtureObrasMensais.h"

#include "indicators/data/IndicadoresMensaisObras.h"
#include "indicators/monthly/frmControleObrasAutos.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPointer>

namespace {

namespace WMI = IndicadoresMensaisObras;
using C = frmControleObrasAutos;

class frmControleObrasAutosTest : public FixtureObrasMensais
{
protected:
    void TearDown() override
    {
        // The window goes before the base fixture is torn down. The pointer is null if no window
        // was opened or it is already destroyed, and delete ignores null.
        delete janela;
        FixtureObrasMensais::TearDown();
    }

    // An invalid inicio is stored as null, which makes a work without a start date. Extra works
    // stay at 0, so valor alone is the worth that invoices are set against.
    void obra(const QString &codigo, const QDate &inicio, bool emExecucao, qint64 prazo, qint64 prorrogacao, double valor)
    {
        insere(QStringLiteral("Obras"), {{"obra", codigo}, {"datainicio", inicio.isValid() ? db::Value(inicio) : db::Value()},
                                         {"Estado", emExecucao}, {"prazo", prazo}, {"prazoprorrogacao", prorrogacao},
                                         {"valoradjudicacao", valor}, {"valortrabalhosamais", 0.0}});
    }

    // An invoice is a header with the cancelled flag and one line with the work and value, tied by
    // the same number.
    void fatura(qint64 numero, const QString &codigo, const QDate &data, double valor, bool anulada = false)
    {
        insere(QStringLiteral("FaturasClientes"), {{"nfatura", numero}, {"data", data}, {"anulada", anulada}});
        insere(QStringLiteral("ListaFornecimentosClientes"), {{"nfornecimento", numero}, {"obra", codigo}, {"data", data}, {"valorsemiva", valor}});
    }

    // Keeps the order ObrasEmExecucao returns, so comparing the lists checks order as well as
    // content.
    QStringList listadas(const QDate &mes)
    {
        db::Database base = db::Database::open(caminho());
        QStringList v;
        for (const WMI::ObraEmExecucao &o : WMI::ObrasEmExecucao(base, mes))
            v << o.obra;
        return v;
    }

    // Call it once per test: janela holds one window, and TearDown deletes just that one.
    C *abre(const QString &mes)
    {
        janela = new C;
        janela->setData(mes);
        janela->show();
        return janela;
    }

    QPointer<C> janela;
};

TEST_F(frmControleObrasAutosTest, WorksAreListedFromTheirStartToTheEndOfTheirTerm)
{
    // 10/01/2025 + 60 + 30 days: 10/04/2025.
    obra(QStringLiteral("Concluida"), QDate(2025, 1, 10), false, 60, 30, 100);
    obra(QStringLiteral("Execucao"), QDate(2025, 1, 10), true, 60, 30, 100);
    // Without a start date a work is in none of the months, even though it is marked as in
    // execution.
    obra(QStringLiteral("SemInicio"), QDate(), true, 60, 30, 100);
    // January counts although the works start on the 10th, and April although the term ends on the
    // 10th: touching part of the month is enough. In May just the work still in execution is left,
    // past its term.
    const std::pair<QDate, QStringList> casos[] = {
        {QDate(2024, 12, 1), {}},
        {QDate(2025, 1, 1), {QStringLiteral("Concluida"), QStringLiteral("Execucao")}},
        {QDate(2025, 4, 1), {QStringLiteral("Concluida"), QStringLiteral("Execucao")}},
        {QDate(2025, 5, 1), {QStringLiteral("Execucao")}},
    };
    for (const auto &[mes, esperadas] : casos)
        EXPECT_EQ(listadas(mes), esperadas) << mes.toString(Qt::ISODate).toStdString();
}

TEST_F(frmControleObrasAutosTest, InvoicedUpToTheMonthAndWhatIsLeftWithTheirTotals)
{
    // The ten-day term ran out in March 2024, so both works are listed in January 2025 because
    // they are still in execution.
    obra(QStringLiteral("A1"), QDate(2024, 3, 1), true, 10, 0, 5000);
    obra(QStringLiteral("B2"), QDate(2024, 3, 1), true, 10, 0, 1000);
    fatura(1, QStringLiteral("A1"), QDate(2024, 6, 1), 1200);
    // The last day of the month still counts: 1200 + 300 = 1500 invoiced, 5000 - 1500 = 3500 left.
    fatura(2, QStringLiteral("A1"), QDate(2025, 1, 31), 300);
    fatura(3, QStringLiteral("A1"), QDate(2025, 2, 1), 999);          // after the month
    fatura(4, QStringLiteral("A1"), QDate(2025, 1, 5), 999, true);    // cancelled
    fatura(5, QStringLiteral("B2"), QDate(2024, 12, 5), 1500);        // more than the work is worth
    C *j = abre(QStringLiteral("jan/2025"));
    ASSERT_EQ(j->MSFG->Rows(), 3);
    EXPECT_EQ(j->MSFG->TextMatrix(1, C::ColFaturado), FuncoesPublicas::FormataNumero(1500, 0));
    EXPECT_EQ(j->MSFG->TextMatrix(1, C::ColPorFaturar), FuncoesPublicas::FormataNumero(3500, 0));
    // 1000 - 1500 would be -500; what is left stops at 0.
    EXPECT_EQ(j->MSFG->TextMatrix(2, C::ColPorFaturar), QStringLiteral("0"));
    EXPECT_EQ(j->Label2->text(), QStringLiteral("Total Faturado: ") + FuncoesPublicas::FormataNumero(3000, 0));
    // The total adds the rows as shown, 3500 + 0; subtracting the totals, 6000 - 3000, would give
    // 3000 instead.
    EXPECT_EQ(j->Label3->text(), QStringLiteral("Total por Faturar: ") + FuncoesPublicas::FormataNumero(3500, 0));
}

// Another program stores a work's code with blanks at either end or in another case: the work's
// month rows and invoices are its own all the same, as every other reader of them takes them.
TEST_F(frmControleObrasAutosTest, AWorksCodeMatchesWhateverBlanksAndCaseAnotherProgramStoredIt)
{
    obra(QStringLiteral("W1"), QDate(2024, 3, 1), true, 10, 0, 5000);
    fatura(1, QStringLiteral("W1 "), QDate(2024, 6, 1), 700);
    fatura(2, QStringLiteral(" w1"), QDate(2024, 7, 1), 1000);
    const qint64 mes = insere(QStringLiteral("ObrasMensal"), {{"obra", QStringLiteral("W1 ")}, {"data", QDate(2025, 1, 20)},
                                                              {"valorauto", 400.0}, {"classambiente", 4.0}});
    insere(QStringLiteral("ObrasMensal"), {{"obra", QStringLiteral("w1")}, {"data", QDate(2024, 12, 20)}, {"valorauto", 100.0}});
    db::Database base = db::Database::open(caminho());
    const std::vector<WMI::ObraEmExecucao> obras = WMI::ObrasEmExecucao(base, QDate(2025, 1, 1));
    ASSERT_EQ(obras.size(), 1u);
    EXPECT_DOUBLE_EQ(obras[0].faturado, 1700);
    // December's 100 plus January's 400: the sum runs over earlier months too.
    EXPECT_DOUBLE_EQ(obras[0].autosAcumulados, 500);
    // The id is the January row's, not December's, although both rows belong to the work.
    EXPECT_EQ(obras[0].idMes, std::optional<qint64>(mes));
}

TEST_F(frmControleObrasAutosTest, AMarkIsWrittenAloneIntoTheWorksRowOfTheMonthMadeWhereMissing)
{
    obra(QStringLiteral("A1"), QDate(2024, 3, 1), true, 10, 0, 5000);
    obra(QStringLiteral("B2"), QDate(2024, 3, 1), true, 10, 0, 1000);
    const qint64 existente = insere(QStringLiteral("ObrasMensal"), {{"obra", QStringLiteral("A1")}, {"data", QDate(2025, 1, 20)},
                                                                    {"classambiente", 4.0}, {"custosmo", 700.0}});
    C *j = abre(QStringLiteral("jan/2025"));
    EXPECT_EQ(j->MSFG->TextMatrix(1, C::ColId), QString::number(existente));
    EXPECT_EQ(j->MSFG->TextMatrix(1, C::ColAmbiente), QStringLiteral("4"));
    // Fills rows 1 and 2 in one go: A1 has a January row to update, B2 needs one made.
    escreve(*j, 1, 2, C::ColSeguranca, QStringLiteral("3,5"));
    db::Database base = db::Database::open(caminho());
    EXPECT_EQ(base.scalar(QStringLiteral("SELECT COUNT(*) FROM ObrasMensal")).toLong(), 2);
    EXPECT_DOUBLE_EQ(base.scalar(QStringLiteral("SELECT classseguranca FROM ObrasMensal WHERE ID = ?"), {existente}).toDouble(), 3.5);
    EXPECT_DOUBLE_EQ(base.scalar(QStringLiteral("SELECT custosmo FROM ObrasMensal WHERE ID = ?"), {existente}).toDouble(), 700);
    EXPECT_DOUBLE_EQ(base.scalar(QStringLiteral("SELECT classambiente FROM ObrasMensal WHERE ID = ?"), {existente}).toDouble(), 4);
    // A row made for the month is dated its first day.
    EXPECT_EQ(base.scalar(QStringLiteral("SELECT data FROM ObrasMensal WHERE obra = 'B2'")).toDate().date(), QDate(2025, 1, 1));
    // Marks that were not typed stay null in the new row rather than becoming 0.
    EXPECT_TRUE(base.scalar(QStringLiteral("SELECT classambiente FROM ObrasMensal WHERE obra = 'B2'")).isNull());
    EXPECT_EQ(j->MSFG->TextMatrix(2, C::ColSeguranca), QStringLiteral("3,5"));

    // Esc writes nothing; a class that is not a number is refused with a message.
    escreve(*j, 1, 1, C::ColSeguranca, QStringLiteral("9"), true);
    // The answer has to be scripted before the edit that raises the message.
    scriptedHost().expectMessage(ui::MsgAnswer::Ok);
    escreve(*j, 1, 1, C::ColSeguranca, QStringLiteral("abc"));
    EXPECT_DOUBLE_EQ(base.scalar(QStringLiteral("SELECT classseguranca FROM ObrasMensal WHERE ID = ?"), {existente}).toDouble(), 3.5);
}

} // namespace
