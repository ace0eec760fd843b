/*
 * Checks the monthly table that CalculaProprias builds from works, client documents, supplier
 * invoices and monthly costs. A test writes rows into the fixture's database with obra, cliente
 * and insere, runs the calculation through calcula and reads the cells as displayed text through
 * texto. The rows have to be stored first, because calcula opens the database itself. Months run
 * from the first client document to the clock's current month, so the dates a test picks decide
 * which rows exist.
 */
#include "indicators/FixtureObrasMensais.h"

#include "indicators/data/IndicadoresMensaisObras.h"
#include "support/Fixture.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QFile>

namespace {

namespace WMI = IndicadoresMensaisObras;

// The firm's own client documents, advances, supplier invoices and works' months; today is
// 10/02/2025.
class IndicadoresMensaisObrasTest : public FixtureObrasMensais
{
protected:
    void obra(const QString &codigo, const QString &indiretos, const QDate &inicio = {}, bool emExecucao = false, qint64 prazo = 0,
              double valor = 0)
    {
        // Empty indirect costs and an invalid start date are stored as null. The extension and the
        // extra works stay at zero, so the term is prazo alone and the value is valor alone.
        insere(QStringLiteral("Obras"), {{"obra", codigo}, {"CustosIndiretos", indiretos.isEmpty() ? db::Value() : db::Value(indiretos)}, {"datainicio", inicio.isValid() ? db::Value(inicio) : db::Value()},
                                         {"Estado", emExecucao}, {"prazo", prazo}, {"prazoprorrogacao", qint64(0)},
                                         {"valoradjudicacao", valor}, {"valortrabalhosamais", 0.0}});
    }

    // Stores a header and one line under the same number and date. The cancelled flag is on the
    // header while the work and the amount are on the line, so leaving a cancelled amount out
    // takes both tables.
    void cliente(qint64 fatura, const QString &obra, const QDate &data, double valor, bool anulada = false)
    {
        insere(QStringLiteral("FaturasClientes"), {{"nfatura", fatura}, {"data", data}, {"anulada", anulada}});
        insere(QStringLiteral("ListaFornecimentosClientes"), {{"nfornecimento", fatura}, {"obra", obra}, {"data", data}, {"valorsemiva", valor}});
    }

    // With dc and df at zero the months are plain calendar months. The database is opened again on
    // every call, so a test can change rows between two calls.
    WMI::Resultado calcula(int dc = 0, int df = 0, bool apenasAno = false)
    {
        db::Database base = db::Database::open(caminho());
        WMI::Pedido p;
        p.dc = dc;
        p.df = df;
        p.apenasAnoActual = apenasAno;
        p.hoje = Relogio::Hoje();
        return WMI::CalculaProprias(base, p);
    }

    // Finds the row by its displayed month, not by position. For an absent month it returns a
    // marker text, so the comparison fails with a readable value.
    static QString texto(const WMI::Resultado &r, const QString &mes, int coluna)
    {
        for (const WMI::Mes &m : r.meses)
            if (m.celulas[WMI::ColData].texto == mes)
                return m.celulas[std::size_t(coluna)].texto;
        return QStringLiteral("<no row>");
    }

    QByteArray hash() const
    {
        QFile f(caminho());
        f.open(QIODevice::ReadOnly);
        return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
    }
};

TEST_F(IndicadoresMensaisObrasTest, InvoicingIndirectCostsAndAdvancesMakeTheMonthsUpToToday)
{
    // 10 is a percentage of the invoicing: November's 1000 gives 100 of indirect costs.
    obra(QStringLiteral("A1"), QStringLiteral("10"));
    cliente(1, QStringLiteral("A1"), QDate(2024, 11, 5), 1000);
    // Cancelled: counts nowhere.
    cliente(2, QStringLiteral("A1"), QDate(2024, 11, 6), 7000, true);
    // An advance: its document counts nowhere.
    cliente(4, QStringLiteral("a1"), QDate(2024, 11, 20), 500);
    insere(QStringLiteral("adiantamentos"), {{"fatura", qint64(4)}, {"obra", QStringLiteral("a1")}, {"adiantamento", true},
                                             {"data", QDate(2024, 11, 20)}, {"valor", 500.0}, {"anulada", false}});
    insere(QStringLiteral("Faturas"), {{"nfatura", qint64(9)}, {"fornecedor", qint64(3)}, {"data", QDate(2024, 11, 9)}, {"valorsemiva", 200.0}, {"anulada", false}});
    insere(QStringLiteral("ObrasMensal"), {{"obra", QStringLiteral("A1")}, {"data", QDate(2024, 12, 1)}, {"custosmo", 300.0}, {"custoseq", 40.0},
                                           {"valorauto", 70.0}, {"valorautotm", 5.0}});
    // This last document falls in January, which leaves February as a month with none, present
    // because the table goes on to today.
    cliente(3, QStringLiteral("A1"), QDate(2025, 1, 10), 100);
    const QByteArray antes = hash();
    const WMI::Resultado r = calcula();
    // An ASSERT, because meses[1] is read by index further down and has to exist and be December.
    ASSERT_EQ(r.meses.size(), 4u); // Nov, Dec, Jan, Feb
    EXPECT_EQ(texto(r, QStringLiteral("nov/2024"), WMI::ColFaturacao), FuncoesPublicas::FormataNumero(1000, 0));
    // 200 of invoices, 100 of indirect costs on the line.
    EXPECT_EQ(texto(r, QStringLiteral("nov/2024"), WMI::ColDebitos), QStringLiteral("300"));
    EXPECT_EQ(texto(r, QStringLiteral("nov/2024"), WMI::ColIndiretos), QStringLiteral("100"));
    // 300 of debits over 1000 invoiced.
    EXPECT_EQ(texto(r, QStringLiteral("nov/2024"), WMI::ColCustoIndustrial), QStringLiteral("30,0"));
    // custosmo 300 plus custoseq 40; nothing was invoiced in December, so no indirect costs are
    // added.
    EXPECT_EQ(texto(r, QStringLiteral("dez/2024"), WMI::ColDebitos), QStringLiteral("340"));
    EXPECT_EQ(texto(r, QStringLiteral("dez/2024"), WMI::ColAutos), QStringLiteral("75"));
    EXPECT_EQ(texto(r, QStringLiteral("dez/2024"), WMI::ColMaoObra), QStringLiteral("300"));
    EXPECT_TRUE(r.meses[1].negrito);
    // After the last document: the costs alone.
    EXPECT_EQ(texto(r, QStringLiteral("fev/2025"), WMI::ColFaturacao), WMI::SemLancamentos());
    EXPECT_EQ(texto(r, QStringLiteral("fev/2025"), WMI::ColAno), QStringLiteral("2025"));
    // Year to date: November's alone, then November and December.
    EXPECT_EQ(texto(r, QStringLiteral("nov/2024"), WMI::ColFaturacaoAno), FuncoesPublicas::FormataNumero(1000, 0));
    // Debits of 300 + 340 over the 1000 invoiced since November: 640 / 1000.
    EXPECT_EQ(texto(r, QStringLiteral("dez/2024"), WMI::ColCustoIndustrialAno), QStringLiteral("64"));
    EXPECT_EQ(hash(), antes);
}

// With dc at 25, 26 November and 20 December both fall in November's window, which gives 1000 +
// 2000. December keeps its row at 0 between two invoiced months, and 27 January counts in January.
TEST_F(IndicadoresMensaisObrasTest, DeferralBinsEachLineByItsOwnDayAndCdRestartsInJanuary)
{
    obra(QStringLiteral("A1"), QString());
    cliente(1, QStringLiteral("A1"), QDate(2024, 11, 26), 1000);
    cliente(2, QStringLiteral("A1"), QDate(2024, 12, 20), 2000); // November's window
    cliente(3, QStringLiteral("A1"), QDate(2025, 1, 27), 4000);
    const WMI::Resultado r = calcula(25, 7);
    EXPECT_EQ(texto(r, QStringLiteral("nov/2024"), WMI::ColFaturacao), FuncoesPublicas::FormataNumero(3000, 0));
    EXPECT_EQ(texto(r, QStringLiteral("dez/2024"), WMI::ColFaturacao), QStringLiteral("0"));
    // In thousands and added up within the year: 3000 + 0 reads 3 in December. January reads 4
    // from its own 4000, where a total carried over from 2024 would read 7.
    EXPECT_EQ(texto(r, QStringLiteral("dez/2024"), WMI::ColCD), QStringLiteral("3"));
    EXPECT_EQ(texto(r, QStringLiteral("jan/2025"), WMI::ColCD), QStringLiteral("4"));
}

class IndicadoresMensaisObrasMotores : public IndicadoresMensaisObrasTest, public ::testing::WithParamInterface<Motor>
{
protected:
    // gtest constructs the object before it calls SetUp, and GetParam() is already valid here, so
    // the engine is chosen before the set-up starts.
    IndicadoresMensaisObrasMotores() { motor = GetParam(); }
};
BVX_NOS_DOIS_MOTORES(IndicadoresMensaisObrasMotores);

// On both engines (a server sums the invoices of each stored date itself): those of one day, at
// any time of it, fall in that day's supplier window, a cancelled one and one without a date
// nowhere.
TEST_P(IndicadoresMensaisObrasMotores, SupplierInvoicesCountByTheirOwnDayInTheSupplierWindow)
{
    obra(QStringLiteral("A1"), QString());
    cliente(1, QStringLiteral("A1"), QDate(2024, 11, 5), 1000);
    const auto fatura = [this](qint64 numero, const db::Value &data, double valor, bool anulada = false) {
        insere(QStringLiteral("Faturas"), {{"nfatura", numero}, {"fornecedor", qint64(3)}, {"data", data}, {"valorsemiva", valor}, {"anulada", anulada}});
    };
    fatura(1, QDate(2024, 11, 7), 100.25);
    fatura(2, QDate(2024, 11, 7), 200.5);
    fatura(3, QDateTime(QDate(2024, 11, 7), QTime(15, 30)), 0.25);
    fatura(4, QDate(2024, 11, 8), 50);
    fatura(5, QDate(2024, 11, 8), 7000, true);
    fatura(6, db::Value(), 9000);
    fatura(7, QDate(2024, 12, 8), 30);
    const WMI::Resultado r = calcula(0, 7);
    // 7 November belongs to October's supplier window, 8 November to November's.
    EXPECT_EQ(texto(r, QStringLiteral("nov/2024"), WMI::ColDebitos), QStringLiteral("50"));
    EXPECT_EQ(texto(r, QStringLiteral("dez/2024"), WMI::ColDebitos), QStringLiteral("30"));
    // Without deferral the calendar month takes both days: 100,25 + 200,5 + 0,25 + 50 = 351.
    const WMI::Resultado semDiferimento = calcula(0, 0);
    EXPECT_EQ(texto(semDiferimento, QStringLiteral("nov/2024"), WMI::ColDebitos), QStringLiteral("351"));
}

TEST_F(IndicadoresMensaisObrasTest, WorksInExecutionFollowTheirTermAndState)
{
    // In January: A1 in execution; B2 concluded, its term ended in December; C9 concluded and
    // starting in January is left out without ending the scan, so D4 after it still counts.
    obra(QStringLiteral("A1"), QString(), QDate(2024, 12, 10), true, 1, 5000);
    obra(QStringLiteral("B2"), QString(), QDate(2024, 11, 2), false, 30, 700);
    obra(QStringLiteral("C9"), QString(), QDate(2025, 1, 5), false, 100, 999);
    obra(QStringLiteral("D4"), QString(), QDate(2025, 1, 12), true, 1, 3000);
    cliente(1, QStringLiteral("A1"), QDate(2025, 1, 15), 1000);
    cliente(2, QStringLiteral("D4"), QDate(2025, 1, 16), 500);
    cliente(3, QStringLiteral("B2"), QDate(2024, 11, 16), 50);
    const WMI::Resultado r = calcula();
    // The value of the works in execution less what they have invoiced so far: 5000 + 3000, minus
    // 1000 + 500. B2 has left the sum, so its 50 is not taken off. A1's one-day term ended in
    // December, and its state is what keeps it in. For December nothing of A1 comes off, as its
    // document is dated January.
    EXPECT_EQ(texto(r, QStringLiteral("jan/2025"), WMI::ColObrasExecucao), FuncoesPublicas::FormataNumero(8000 - 1500, 0));
    // December: A1 and B2, whose term ends on 2 December.
    EXPECT_EQ(texto(r, QStringLiteral("dez/2024"), WMI::ColObrasExecucao), FuncoesPublicas::FormataNumero(5700 - 50, 0));
}

TEST_F(IndicadoresMensaisObrasTest, YearFilterTakesTheInvoicesOfThisYearAndTheLast)
{
    obra(QStringLiteral("A1"), QString());
    cliente(1, QStringLiteral("A1"), QDate(2022, 5, 5), 1000);
    cliente(2, QStringLiteral("A1"), QDate(2024, 12, 5), 1000);
    EXPECT_EQ(calcula().meses.front().primeiroDia, QDate(2022, 5, 1));
    EXPECT_EQ(calcula(0, 0, true).meses.front().primeiroDia, QDate(2024, 12, 1));
    // No client document at all: no month.
    db::Database::open(caminho()).execute(fixtureDoor(), QStringLiteral("DELETE FROM ListaFornecimentosClientes"));
    // The headers in FaturasClientes are still stored, so it is the lines that bring months into
    // being, and today's month does not appear by itself.
    EXPECT_TRUE(calcula().meses.empty());
}

} // namespace
