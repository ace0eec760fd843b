/*
 * Tests the management indicators against small control folders whose results can be worked out by
 * hand. The fixture creates the files that are read, each test adds rows and builds a Contexto
 * with its own date for today, and the calculations return a value with its formatted text. An
 * absent value is kept apart from 0 and from a real −1 throughout. The later tests build on the
 * same indicators: the quarterly OKR rows, the status of one work and the year's figures, which
 * are left in global texts.
 */
#include "FixtureIndicadores.h"

#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/MesTexto.h"
#include "costcontrol/data/EsquemaControloCustos.h"
#include "indicators/management/CatalogoIndicadores.h"
#include "indicators/management/EstadoObra.h"
#include "indicators/management/IndicadoresAno.h"
#include "indicators/management/IndicadoresGestao.h"
#include "indicators/management/PainelOKR.h"
#include "platform/xbase/TableWriter.h"
#include "quality/data/EsquemaQualidade.h"
#include "support/Fixture.h"
#include "support/PostingsExternos.h"
#include "tenders/data/ObrasAdjudicadas.h"
#include "tenders/data/RegistoOrcamentos.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace {

using namespace FuncoesPublicas;
using db::Value;

// Expected texts go through the same formatter as the results, so the tests check values and
// decimals without depending on the regional settings, which this fixture does not set.
QString numero(double v, int casas)
{
    return FormataNumero(v, casas);
}

// A control folder with every file the indicators read, made by their creators, and an outside
// program's company folder with its stock items and client postings.
class IndicadoresGestao : public FixtureIndicadores
{
protected:
    // The base fixture makes the general firm files; this adds the tender, awarded-work and
    // complaint files and the outside company folder.
    void SetUp() override
    {
        FixtureIndicadores::SetUp();
        RegistoOrcamentos::CriaFicheiro(pasta + QStringLiteral("carvelo.orcam"));
        ObrasAdjudicadas::CriaFicheiro(pasta + QStringLiteral("carvelo.obrasadj"));
        EsquemaQualidade::CriaFicheiro(EsquemaQualidade::Ficheiro::Reclamacoes, pasta + EsquemaQualidade::NomeFicheiro(EsquemaQualidade::Ficheiro::Reclamacoes));
        db::Database cc = db::Database::open(caminho());
        // The two tables are created only if absent, because creating an existing one would fail.
        for (const char *t : {"ListaFornecimentos", "Faturas"})
            if (!cc.hasTable(QString::fromLatin1(t)))
                cc.createTable(EsquemaControloCustos::TabelaActual(QString::fromLatin1(t)));
        empresa = raiz.path(QStringLiteral("empresa"));
        QDir().mkpath(empresa);
        // The stock file lists one item, OB1, the code that the tests also use for a work with
        // client postings.
        xbase::TableWriter stk(empresa + QStringLiteral("/stk01.dbf"), {{QStringLiteral("codigo"), 'C', 10}});
        stk.addRow({Value("OB1")});
        stk.finish();
        // Writes the postings without rows, so a test that needs no invoicing still has them to
        // read.
        postings({});
    }

    // The client postings: code, side, operation, unit value, quantity, date.
    void postings(const std::vector<std::vector<Value>> &linhas)
    {
        // The inner lists are read by position and must hold all six values. The fifth, the
        // quantity, goes into the member named valor; the tests give 1.0, so the unit value is the
        // whole amount.
        std::vector<PostingExterno> lidos;
        for (const auto &l : linhas) {
            PostingExterno p;
            p.codigo = l[0].toText();
            p.cf = l[1].toText();
            p.op = l[2].toText();
            p.vunit = l[3].toDouble();
            p.valor = l[4].toDouble();
            // A null date becomes an invalid QDate, the form of an undated posting.
            p.data = l[5].isNull() ? QDate() : l[5].toDate().date();
            lidos.push_back(p);
        }
        EscrevePostingsExternos(empresa, lidos);
    }

    // Today is passed in instead of being taken from the clock, so one test can ask the same
    // question on different days.
    Contexto contexto(const QDate &hoje) { return Contexto(pasta, empresa, hoje); }

    qint64 cc(const QString &tabela, const Campos &campos)
    {
        // Opens and closes its own connection, so the row is in the file before a calculation
        // opens it.
        db::Database b = db::Database::open(caminho());
        return ::insere(b, tabela, campos);
    }
    qint64 orcam(const Campos &campos)
    {
        db::Database b = db::Database::open(pasta + QStringLiteral("carvelo.orcam"));
        return ::insere(b, QStringLiteral("orcam"), campos);
    }

    // Folder of the outside program, made in SetUp and given to each Contexto.
    QString empresa;
};

TEST_F(IndicadoresGestao, QuarterWindowsEndTodayAndOutsideQuartersHaveNone)
{
    const QDate hoje(2025, 5, 15);
    struct Caso { int t, ano; std::optional<Periodo> esperado; };
    // The running quarter is cut at today, 15 May, while a finished one keeps its last day. A
    // future quarter also ends today, so its start, 1 January 2026, lies after its end: callers
    // cannot assume an ordered window. Quarters 0 and 5 give none.
    const Caso casos[] = {
        {2, 2025, Periodo{QDate(2025, 4, 1), QDate(2025, 5, 15)}},
        {4, 2024, Periodo{QDate(2024, 10, 1), QDate(2024, 12, 31)}},
        {1, 2026, Periodo{QDate(2026, 1, 1), hoje}},
        {0, 2025, std::nullopt},
        {5, 2025, std::nullopt},
    };
    for (const auto &c : casos) {
        const auto p = JanelaTrimestre(c.t, c.ano, hoje);
        // Stops the test when one side has a window and the other has none, because the checks
        // below read both.
        ASSERT_EQ(p.has_value(), c.esperado.has_value()) << c.t;
        if (p) {
            EXPECT_EQ(p->inicio, c.esperado->inicio) << c.t;
            EXPECT_EQ(p->fim, c.esperado->fim) << c.t;
        }
    }
}

TEST_F(IndicadoresGestao, CatalogueMatchesProcessAndNameIgnoringCaseOnly)
{
    // Invoicing is stored as a negative amount, and the indicator turns the sign round: −250 is
    // reported as 250.
    cc(QStringLiteral("FaturacaoMensal"), {{"Data", QDate(2025, 2, 1)}, {"FaturacaoMensal", -250.0}});
    Contexto c = contexto(QDate(2025, 5, 15));
    // Accented letters must fold as well: "PRODUÇÃO" has to match a process written in another
    // case.
    EXPECT_EQ(CalculaIndicador(c, QStringLiteral("PRODUÇÃO"), QStringLiteral("faturação total da empresa"), 1, 2025, {}, {}).texto,
              numero(250, 0));
    // Process and name are matched as a pair, so a name under a process that does not have it
    // gives no value, as in the next two lines.
    EXPECT_FALSE(CalculaIndicador(c, QStringLiteral("Produção"), QStringLiteral("Exclusões"), 1, 2025, {}, {}).valor);
    EXPECT_FALSE(CalculaIndicador(c, QStringLiteral("Recursos Humanos"), QStringLiteral("Tempo de resposta a reclamações"), 1, 2025, {}, {}).valor);
    // The pair exists, but quarter 0 has no window, so there is still no value.
    EXPECT_FALSE(CalculaIndicador(c, QStringLiteral("Produção"), QStringLiteral("Faturação Total da Empresa"), 0, 2025, {}, {}).valor);
    // No awarded works in a valid window is a total of 0, not a missing value.
    EXPECT_EQ(CalculaIndicador(c, QStringLiteral("orçamentação"), QStringLiteral("obras adjudicadas"), 1, 2025, {}, {}).texto, numero(0, 0));
    // Adding or removing an indicator in the catalogue means changing this count.
    EXPECT_EQ(CatalogoIndicadores().size(), 32u);
}

TEST_F(IndicadoresGestao, InvoicingAndCompanyCostTakeTheirMonths)
{
    // Each month is one row dated on its first day, with the invoicing negative and the cost as a
    // figure of its own.
    cc(QStringLiteral("FaturacaoMensal"), {{"Data", QDate(2025, 1, 1)}, {"FaturacaoMensal", -100.0}, {"custosmensal", 80.0}});
    cc(QStringLiteral("FaturacaoMensal"), {{"Data", QDate(2025, 2, 1)}, {"FaturacaoMensal", -200.0}, {"custosmensal", 85.0}});
    cc(QStringLiteral("FaturacaoMensal"), {{"Data", QDate(2025, 3, 1)}, {"FaturacaoMensal", -300.0}, {"custosmensal", 91.25}});
    Contexto c = contexto(QDate(2025, 5, 15));
    // The signs are turned and the three months added: 100 + 200 + 300.
    EXPECT_EQ(CalculaFaturacao(c, QDate(2025, 1, 1), QDate(2025, 3, 31)).texto, numero(600, 0));
    // The limits are compared as days, not as months: starting on 2 January drops the row dated 1
    // January, and 600 becomes 500.
    EXPECT_EQ(CalculaFaturacao(c, QDate(2025, 1, 2), QDate(2025, 3, 31)).texto, numero(500, 0));
    // Asked on 15 May for 15 May: two months back, the row of 1 March.
    EXPECT_EQ(CalculaCustoIndustrial(c, QDate(2025, 5, 15)).texto, numero(91.25, 1));
    // 31 March is not later than 15 March... of a June asking: no lag.
    Contexto junho = contexto(QDate(2025, 6, 10));
    // The cost is one month's stored figure, not an average: with 80, 85 and 91.25 in the table,
    // the answer is March's alone.
    EXPECT_EQ(CalculaCustoIndustrial(junho, QDate(2025, 3, 31)).texto, numero(91.25, 1));
    // None of these calls may leave a failure in the context, which they all share.
    EXPECT_FALSE(c.Falha());
}

TEST_F(IndicadoresGestao, WorkCostNetsEntriesAndAddsIndirectLabourAndSupplierCosts)
{
    // The indirect cost rate is text in the table: "10" is ten per cent of the invoicing, here 400
    // of 4000.
    cc(QStringLiteral("Obras"), {{"obra", "OB1"}, {"CustosIndiretos", "10"}});
    cc(QStringLiteral("ObrasMensal"), {{"obra", "OB1"}, {"data", QDate(2025, 3, 1)}, {"custosmo", 300.0}, {"custoseq", 100.0}});
    // The April row lies after the month that is used; counting it would add 999 to the labour.
    cc(QStringLiteral("ObrasMensal"), {{"obra", "OB1"}, {"data", QDate(2025, 4, 1)}, {"custosmo", 999.0}});
    // Costs of another work, which must not reach OB1.
    cc(QStringLiteral("ObrasMensal"), {{"obra", "OB2"}, {"data", QDate(2025, 3, 1)}, {"custosmo", 50.0}, {"custoseq", 50.0}});
    // The invoice shares number 7 and supplier 3 with both supply lines below, so only their dates
    // tell the lines apart: 5 April is within the limit of 7 April, 9 April is not.
    cc(QStringLiteral("Faturas"), {{"nfatura", 7}, {"fornecedor", 3}, {"anulada", false}, {"data", QDate(2025, 3, 20)}});
    cc(QStringLiteral("ListaFornecimentos"), {{"obra", "OB1"}, {"nfornecimento", 7}, {"fornecedor", 3}, {"valorsemiva", 200.0}, {"data", QDate(2025, 4, 5)}});
    cc(QStringLiteral("ListaFornecimentos"), {{"obra", "OB1"}, {"nfornecimento", 7}, {"fornecedor", 3}, {"valorsemiva", 5000.0}, {"data", QDate(2025, 4, 9)}});
    // Of the four postings two count, 5000 out less 1000 back. The third is dated after 25 April,
    // and the fourth has side "F" instead of "C".
    postings({{Value("OB1"), Value("C"), Value("S"), Value(5000.0), Value(1.0), Value(QDate(2025, 3, 2))},
              {Value("OB1"), Value("C"), Value("E"), Value(1000.0), Value(1.0), Value(QDate(2025, 3, 3))},
              {Value("OB1"), Value("C"), Value("S"), Value(7000.0), Value(1.0), Value(QDate(2025, 4, 26))},
              {Value("OB1"), Value("F"), Value("S"), Value(7000.0), Value(1.0), Value(QDate(2025, 3, 3))}});
    // Asked 15 May for the quarter ending then: the month of March, clients to 25 April, suppliers to 7 April.
    Contexto c = contexto(QDate(2025, 5, 15));
    // The result is the cost as a percentage of the invoicing: 1000 / 4000 = 25.
    const CustoObra r = CalculaCustoIndustrialObra(c, QDate(2025, 5, 15), QStringLiteral("OB1"));
    // N = 4000; K = 400 indirect + 300 + 100 + 200 = 1000.
    EXPECT_EQ(r.resultado.texto, numero(25, 1));
    // Labour and equipment are also returned on their own, as amounts and not as percentages.
    EXPECT_EQ(r.maoObra, 300);
    EXPECT_EQ(r.equipamentos, 100);

    // A work without invoicing gives 0 with one decimal; a work without its row, no value.
    cc(QStringLiteral("Obras"), {{"obra", "OB2"}});
    // The row for OB2 was added after the context was built and used, so works must be looked up
    // in the file at each call. Without invoicing the division is avoided and the result is 0,
    // although the work has costs.
    EXPECT_EQ(CalculaCustoIndustrialObra(c, QDate(2025, 5, 15), QStringLiteral("OB2")).resultado.texto, numero(0, 1));
    EXPECT_FALSE(CalculaCustoIndustrialObra(c, QDate(2025, 5, 15), QStringLiteral("OB9")).resultado.valor);

    // A missing company folder: no value and one message for the run.
    Contexto sem(pasta, raiz.path(QStringLiteral("nada")), QDate(2025, 5, 15));
    // Without the postings the invoicing is unknown, which must not be taken for the 0 of a work
    // that has none.
    EXPECT_FALSE(CalculaCustoIndustrialObra(sem, QDate(2025, 5, 15), QStringLiteral("OB1")).resultado.valor);
    EXPECT_TRUE(sem.Falha());
}

TEST_F(IndicadoresGestao, TenderIndicatorsCountTheirWindows)
{
    // Awarded on the window's first day: not counted; later in it: counted.
    orcam({{"resultado_adjudicada", "0"}, {"resultado_dataadjudicacao", "2025-01-01"}, {"valorproposta", "100"}});
    // A row with resultado_adjudicada "0" is counted as awarded, so that text must not be read as
    // a no.
    orcam({{"resultado_adjudicada", "0"}, {"resultado_dataadjudicacao", "2025-02-10"}, {"valorproposta", "1000"}});
    // Two proposals ranked 3 and 2 in the analysis, 1 and 2 in the result; one dated on the start.
    orcam({{"dataproposta", "2025-01-01"}, {"analise_classificacaofinal", "3"}, {"resultado_classificacao", "1"},
           {"criteriovt", "40"}, {"tipoconcurso", "1"}, {"valorproposta", "50"}, {"resultado_excluida", "0"}});
    orcam({{"dataproposta", "2025-02-01"}, {"analise_classificacaofinal", "2"}, {"resultado_classificacao", "2"},
           {"criteriovt", "40"}, {"tipoconcurso", "2"}, {"resultado_excluida", "0"}});
    orcam({{"dataproposta", "2025-03-01"}, {"tipoconcurso", "0"}, {"valorproposta", "70"}});
    Contexto c = contexto(QDate(2025, 5, 15));
    // The first quarter, whose first day is also the date of two of the rows above.
    const QDate i(2025, 1, 1), f(2025, 3, 31);
    const Adjudicadas a = CalculaObrasAdjudicadas(c, i, f);
    EXPECT_EQ(a.resultado.texto, numero(1000, 0));
    EXPECT_EQ(a.numero, 1);
    // The calculation also leaves its count as text in a global, so a caller that needs the
    // returned number alone still changes that text.
    EXPECT_EQ(NumObrasAdjudicadas, QStringLiteral("1"));
    const Resultado m = CalculaMelhoriaValiaTecnica(c, i, f);
    // The value is dereferenced below, so the test must stop here if there is none.
    ASSERT_TRUE(m.valor);
    // The change is the result rank less the analysis rank, averaged: (1 − 3) and (2 − 2) give −2
    // / 2 = −1. Without the proposal of 1 January it would be 0.
    EXPECT_EQ(*m.valor, -1);
    EXPECT_EQ(m.texto, numero(-1, 1));
    // With no proposals in the window there is nothing to average, so there is no value instead of
    // 0.
    EXPECT_FALSE(CalculaMelhoriaValiaTecnica(c, QDate(2024, 1, 1), QDate(2024, 3, 31)).valor);
    EXPECT_EQ(CalculaExclusoes(c, i, f).texto, QStringLiteral("1"));
    // The last argument chooses what the text shows: 1 gives the number of proposals, 2 their
    // value.
    const Propostas p = CalculaPropostasApresentadas(c, i, f, 1);
    EXPECT_EQ(p.resultado.texto, QStringLiteral("1"));
    EXPECT_EQ(p.convite, 1);
    // Only the proposal of 1 March adds its 70; the 50 is dated on the window's first day.
    EXPECT_EQ(CalculaPropostasApresentadas(c, i, f, 2).resultado.texto, numero(70, 0));
}

TEST_F(IndicadoresGestao, PortfolioSearchesBackForAwardedWorksAndStopsAtTheFirstMonth)
{
    {
        // The inner block closes the register before the calculation opens it.
        db::Database adj = ObrasAdjudicadas::Abre(pasta);
        ObrasAdjudicadas(adj).Acrescenta(QDate(2025, 3, 5), QStringLiteral("Nova"), 500.0);
    }
    // The work is worth 10000 plus 1000 of extra work, 11000 before invoicing is taken off.
    cc(QStringLiteral("Obras"), {{"obra", "OB1"}, {"datainicio", QDate(2025, 1, 10)}, {"prazo", 30}, {"prazoprorrogacao", 0},
                                 {"Estado", true}, {"valoradjudicacao", 10000.0}, {"valortrabalhosamais", 1000.0}});
    // Starts on 1 April, after the month the search settles on, so its 99999 must stay out.
    cc(QStringLiteral("Obras"), {{"obra", "OB2"}, {"datainicio", QDate(2025, 4, 1)}, {"prazo", 30}, {"Estado", true},
                                 {"valoradjudicacao", 99999.0}});
    // The postings lie on both sides of the end of March: the 3000 of the 31st is taken off, the
    // 2000 of 1 April is not.
    postings({{Value("OB1"), Value("C"), Value("S"), Value(3000.0), Value(1.0), Value(QDate(2025, 3, 31))},
              {Value("OB1"), Value("C"), Value("S"), Value(2000.0), Value(1.0), Value(QDate(2025, 4, 1))}});
    Contexto c = contexto(QDate(2025, 5, 10));
    const Carteira r = CalculaObrasCarteira(c, QDate(2025, 5, 10), QDate(2025, 5, 10));
    // May and April have no awarded works, so the search goes back to March. The whole portfolio
    // is then taken at that month, not only the awarded part.
    EXPECT_EQ(r.mes, QDate(2025, 3, 1));
    // 8500 in all: 11000 of works less 3000 invoiced, plus the 500 just awarded.
    EXPECT_EQ(r.resultado.texto, numero(11000 - 3000 + 500, 0));

    // Before the register's first month nothing is above 0: no awarded works, the end's month.
    const Carteira antes = CalculaObrasCarteira(c, QDate(2025, 2, 10), QDate(2025, 2, 10));
    EXPECT_EQ(antes.mes, QDate(2025, 2, 1));
    // By the end of February nothing had been invoiced and nothing awarded, so the full 11000 of
    // OB1 remains.
    EXPECT_EQ(antes.resultado.texto, numero(11000, 0));

    // Without the stock file: no value.
    QFile::remove(empresa + QStringLiteral("/stk01.dbf"));
    Contexto sem = contexto(QDate(2025, 5, 10));
    EXPECT_FALSE(CalculaObrasCarteira(sem, QDate(2025, 5, 10), QDate(2025, 5, 10)).resultado.valor);
    EXPECT_TRUE(sem.Falha());
}

TEST_F(IndicadoresGestao, WeeklyPlanPpcCountsEveryWeekWalked)
{
    // End Friday 28 March 2025: the walk starts on Monday 24 March.
    const auto linha = [&](const char *dia, const char *ppc, bool planeada, bool suspenso = false) {
        // The day is stored as text in day-month-year order, and every row used here is dated on a
        // Monday.
        cc(QStringLiteral("PlanoSemanaB"), {{"obra", "OB1"}, {"data", dia}, {"a1", planeada}, {"PPC", ppc}, {"suspenso", suspenso}});
    };
    // Two of the three rows are complete, so this week is worth 66.7.
    linha("24-03-2025", "100%", true);
    linha("24-03-2025", "100%", true);
    linha("24-03-2025", "0%", true);
    // A suspended week adds nothing to the sum but still counts in the divisor, and it does not
    // end the walk.
    linha("17-03-2025", "0%", true, true);
    // The third row of this week has a blank PPC and is left out, while the "0%" counts although
    // nothing was planned: (100 + 0) / 2 = 50.
    linha("10-03-2025", "100%", true);
    linha("10-03-2025", "0%", false);
    linha("10-03-2025", " ", false);
    // A gap on 3 March ends the walk: 24 February is never read.
    linha("24-02-2025", "100%", true);
    Contexto c = contexto(QDate(2025, 5, 10));
    // Weeks 66.7, suspended, 50: (66.7 + 50) / 3.
    EXPECT_EQ(CalculaPpcMedio(c, QDate(2025, 1, 1), QDate(2025, 3, 28), QStringLiteral("OB1")).texto,
              numero((200.0 / 3 + 50) / 3, 1));
    // A work without any plan row has no mean, which differs from a mean of 0.
    EXPECT_FALSE(CalculaPpcMedio(c, QDate(2025, 1, 1), QDate(2025, 3, 28), QStringLiteral("OB9")).valor);
}

TEST_F(IndicadoresGestao, SiteClassesAndObjectivesAverageWhatWasGiven)
{
    // A class of 0 means that none was given, so the environment class of this row stays out of
    // the average.
    cc(QStringLiteral("ObrasMensal"), {{"obra", "OB1"}, {"data", QDate(2025, 1, 20)}, {"classseguranca", 3.0}, {"classambiente", 0.0}, {"classqualidade", 4.0}});
    cc(QStringLiteral("ObrasMensal"), {{"obra", "OB2"}, {"data", QDate(2025, 2, 1)}, {"classseguranca", 4.0}, {"classambiente", 4.0}});
    cc(QStringLiteral("ObjetivosObra2"), {{"obra", "OB1"}, {"data", "01-03-2025"}, {"resultado", "80%"}, {"compras1", "3"}, {"compras2", "1"}});
    cc(QStringLiteral("ObjetivosObra2"), {{"obra", "OB2"}, {"data", "01-03-2025"}, {"resultado", ""}, {"compras1", "5"}, {"compras2", "0"}});
    cc(QStringLiteral("ObjetivosObra2"), {{"obra", "OB1"}, {"data", "01-02-2025"}, {"resultado", "60%"}, {"compras1", "x"}, {"compras2", "1"}});
    Contexto c = contexto(QDate(2025, 5, 10));
    const QDate i(2025, 1, 1), f(2025, 3, 31);
    // Safety and environment classes go into one average: 3, 4 and 4 make 11 over 3 classes, about
    // 3.7.
    EXPECT_EQ(CalculaClassificacaoSeguranca(c, i, f, QStringLiteral("todas")).texto, numero(11.0 / 3, 1));
    EXPECT_EQ(CalculaClassificacaoQualidade(c, i, f, QStringLiteral("OB1")).texto, numero(4, 1));
    // The only row of OB2 has no quality class, so there is nothing to average.
    EXPECT_FALSE(CalculaClassificacaoQualidade(c, i, f, QStringLiteral("OB2")).valor);
    // The percent signs are dropped before averaging: (80 + 60) / 2.
    EXPECT_EQ(CalculaObjetivos(c, i, f, QStringLiteral("OB1")).texto, numero(70, 1));
    // The empty result of another work counts.
    EXPECT_EQ(CalculaObjetivos(c, i, f, QStringLiteral("todas")).texto, numero(140.0 / 3, 1));
    // 75, 100, and a count that is no number adds nothing but counts.
    EXPECT_EQ(CalculaObjetivosCompras(c, i, f, QStringLiteral("TODAS")).texto, numero(175.0 / 3, 1));
}

TEST_F(IndicadoresGestao, TrainingNegotiationDelaysAndComplaints)
{
    {
        // Both hour columns are text, so they may hold something that is not a number, as in the
        // second row.
        db::Database o = db::Database::open(ficheiro(Base::Outros));
        ::insere(o, QStringLiteral("outros"), {{"data", QDate(2025, 1, 1)}, {"formacaoqualidade", "12"}, {"formacaoSEGURANCA", "8"}});
        ::insere(o, QStringLiteral("outros"), {{"data", QDate(2025, 2, 1)}, {"formacaoqualidade", "5"}, {"formacaoSEGURANCA", "n/a"}});
    }
    // The order carries the buyer's name in ne9, and the supply with the same work, supplier and
    // order number carries the amounts.
    cc(QStringLiteral("Encomendas"), {{"obra", "OB1"}, {"Fornecedor", 1}, {"NEncomenda", 1}, {"data", QDate(2025, 2, 3)}, {"ne9", "Ana"}});
    cc(QStringLiteral("Encomendas"), {{"obra", "OB1"}, {"Fornecedor", 2}, {"NEncomenda", 2}, {"data", QDate(2025, 2, 3)}, {"ne9", "Rui"}});
    cc(QStringLiteral("Fornecimentos"), {{"obra", "OB1"}, {"Fornecedor", 1}, {"NEncomenda", 1}, {"valororcamento", 1000.0}, {"valoradjudicacao", 900.0}});
    // An awarded value of 0 leaves the supply out of the ratio, so its budget of 500 must not be
    // counted either.
    cc(QStringLiteral("Fornecimentos"), {{"obra", "OB1"}, {"Fornecedor", 2}, {"NEncomenda", 2}, {"valororcamento", 500.0}, {"valoradjudicacao", 0.0}});
    cc(QStringLiteral("registosatrasos"), {{"obra", "OB1"}, {"data", "28-02-2025"}, {"desvioaoplanoatual", 2}, {"desvioaoplanobase", 3}, {"atrasoconsultascompras", 7}});
    cc(QStringLiteral("registosatrasos"), {{"obra", "OB1"}, {"data", "05-03-2025"}, {"desvioaoplanoatual", 4}, {"desvioaoplanobase", 3}, {"atrasoconsultascompras", 4}});
    // The date cannot be read, so the row is passed over; its deviation of 40 would otherwise
    // spoil the mean.
    cc(QStringLiteral("registosatrasos"), {{"obra", "OB1"}, {"data", "not a day"}, {"desvioaoplanoatual", 40}, {"desvioaoplanobase", 3}});
    // The figures for all works are not added up from the rows of each work: they come from rows
    // stored under this name.
    cc(QStringLiteral("registosatrasos"), {{"obra", "totaltodasasobras"}, {"data", "03-03-2025"}, {"desvioaoplanoatual", -1}, {"desvioaoplanobase", 0}, {"atrasoconsultascompras", -1}});
    {
        db::Database r = db::Database::open(pasta + QStringLiteral("carvelo.rclm"));
        ::insere(r, QStringLiteral("Rclm"), {{"obra", "OB1"}, {"data", QDate(2025, 3, 21)}, {"dataconclusao", ""}});
        ::insere(r, QStringLiteral("Rclm"), {{"obra", "OB1"}, {"data", QDate(2025, 3, 1)}, {"dataconclusao", " "}});
        ::insere(r, QStringLiteral("Rclm"), {{"obra", "OB2"}, {"data", QDate(2025, 1, 1)}, {"dataconclusao", "02/01/2025"}});
        ::insere(r, QStringLiteral("Rclm"), {{"obra", "OB2"}, {"data", QDate(2025, 4, 1)}, {"dataconclusao", ""}});
    }
    Contexto c = contexto(QDate(2025, 5, 10));
    const QDate i(2025, 1, 1), f(2025, 3, 31);
    // A row counts only when both its texts are numbers: 12 + 8 = 20, and the 5 beside "n/a" is
    // lost with it.
    EXPECT_EQ(CalculaHorasFormacao(c, i, f).texto, numero(20, 0));
    // Awarded over budget in per cent: 900 / 1000 gives 90.
    EXPECT_EQ(CalculaVgn(c, i, f, QStringLiteral("todas"), QStringLiteral("todos")).texto, numero(90, 1));
    // Rui's only order has nothing awarded yet, so there is no ratio to give.
    EXPECT_FALSE(CalculaVgn(c, i, f, QStringLiteral("todas"), QStringLiteral("Rui")).valor);
    // The two deviations of a row are added and the rows averaged: (2 + 3) and (4 + 3) give 6.
    EXPECT_EQ(CalculaAtrasoPlano(c, i, f, QStringLiteral("OB1")).texto, numero(6, 1));
    // Purchases are not averaged: the latest row, of 5 March, gives 4, where a mean with the
    // earlier 7 would be 5.5.
    EXPECT_EQ(CalculaAtrasoCompras(c, i, f, QStringLiteral("OB1")).texto, numero(4, 0));
    // A real −1 is a value, not "no value".
    const Resultado todas = CalculaAtrasoPlano(c, i, f, QStringLiteral("Todas"));
    // Comparing the text alone would not tell a real −1 from a marker, so the value must be
    // present before it is read.
    ASSERT_TRUE(todas.valor);
    EXPECT_EQ(*todas.valor, -1);
    EXPECT_EQ(*CalculaAtrasoCompras(c, i, f, QStringLiteral("todas")).valor, -1);
    // Open 10 and 30 days on 31 March: (100 + 900) / 40; April's complaint is not read.
    EXPECT_EQ(CalculaTempoReclamacoes(c, f).texto, numero(25, 0));
    // On 21 March the newer complaint is 0 days old and the older 20: 400 / 20 = 20.
    EXPECT_EQ(CalculaTempoReclamacoes(c, QDate(2025, 3, 21)).texto, numero(20, 0));
    EXPECT_FALSE(c.Falha());
}

} // namespace

namespace {

using namespace FuncoesPublicas;

TEST(PainelOKR, QuartersStepWithoutBoundsAndProgressStaysWithinItsGoal)
{
    // The two dates lie on either side of a quarter's end, to catch a month counted one off.
    EXPECT_EQ(TrimestreOKR::De(QDate(2025, 3, 31)).Texto(), QStringLiteral("T1/2025"));
    EXPECT_EQ(TrimestreOKR::De(QDate(2025, 4, 1)).Texto(), QStringLiteral("T2/2025"));
    // A step past the fourth or the first quarter must also change the year.
    EXPECT_EQ((TrimestreOKR{4, 2025}.Seguinte()), (TrimestreOKR{1, 2026}));
    EXPECT_EQ((TrimestreOKR{1, 2025}.Anterior()), (TrimestreOKR{4, 2024}));
    struct Caso { double resultado, meta, meta0, progresso; };
    // Progress is (resultado − meta0) / (meta − meta0), kept between 0 and 1. The start may lie
    // above the goal: from 10 down to 2, a result of 4 gives −6 / −8 = 0.75. When start and goal
    // are equal, as with 5 and 5, the result is 0 instead of a division by zero.
    for (const Caso c : {Caso{50, 100, 0, 0.5}, Caso{150, 100, 0, 1}, Caso{-20, 100, 0, 0}, Caso{4, 2, 10, 0.75},
                         Caso{7, 5, 5, 0}, Caso{-1, 1, -3, 0.5}})
        EXPECT_DOUBLE_EQ(CalculaProgressoMeta(c.resultado, c.meta, c.meta0), c.progresso) << c.resultado;
}

// The indicators' folder plus the OKR file, with helpers to add a row and read one field of it
// back.
class PainelOKRFicheiro : public IndicadoresGestao
{
protected:
    void SetUp() override
    {
        IndicadoresGestao::SetUp();
        // FixtureIndicadores does not create the OKR file, so it is made here, after the folder is
        // ready.
        EsquemaControloCustos::CriaFicheiroFirma(Base::Okr, ficheiro(Base::Okr));
    }
    qint64 okr(const Campos &campos) { return linha(Base::Okr, QStringLiteral("okr"), campos); }
    db::Value campo(qint64 id, const char *nome)
    {
        // A column name cannot be a bound parameter, so it is placed in the text; the row's ID is
        // bound.
        db::Database f = db::Database::open(ficheiro(Base::Okr));
        return f.scalar(QStringLiteral("SELECT %1 FROM okr WHERE ID = ?").arg(QString::fromLatin1(nome)), {id});
    }
};

TEST_F(PainelOKRFicheiro, RecomputesOnlyTheQuartersQualifyingRows)
{
    cc(QStringLiteral("FaturacaoMensal"), {{"Data", QDate(2025, 2, 1)}, {"FaturacaoMensal", -50.0}});
    // For all works the plan delay is −1 + 0 = −1, a real value that the OKR row must take over.
    cc(QStringLiteral("registosatrasos"), {{"obra", "totaltodasasobras"}, {"data", "03-02-2025"}, {"desvioaoplanoatual", -1}, {"desvioaoplanobase", 0}});
    const auto linhaOkr = [&](const char *tri, db::Value sgq, const char *processo, const char *indicador, const char *meta0,
                              const char *meta) {
        // Result and classification start at 9, a figure no calculation here produces, so an
        // untouched row can be told from one that was written or cleared.
        return okr({{"trimestre", tri}, {"resultadodosgq", sgq}, {"processoSGQ", processo}, {"colunaSGQ", indicador},
                    {"meta0", meta0}, {"meta", meta}, {"resultado", 9.0}, {"classificacao", 9.0}});
    };
    const qint64 faturacao = linhaOkr("T1/2025", true, "Produção", "Faturação Total da Empresa", "0", "100");
    // Start −3 and goal 1 with a result of −1: (−1 + 3) / (1 + 3) = 0.5.
    const qint64 menosUm = linhaOkr("T1/2025", true, "Produção", "Atraso ao Plano de Trabalhos -todas as obras (dias)", "-3", "1");
    // The row qualifies but its indicator has no value, so both fields are cleared: an old result
    // must not stay as if it were current.
    const qint64 semValor = linhaOkr("T1/2025", true, "Produção", "Exclusões", "0", "1");
    // Differs from the first row only in the flag resultadodosgq, which decides whether a row is
    // recomputed.
    const qint64 naoSgq = linhaOkr("T1/2025", false, "Produção", "Faturação Total da Empresa", "0", "100");
    // The goal "abc" is no number, so no progress can be worked out and the row is left as it was.
    const qint64 metaTexto = linhaOkr("T1/2025", true, "Produção", "Faturação Total da Empresa", "0", "abc");
    const qint64 outro = linhaOkr("T2/2025", true, "Produção", "Faturação Total da Empresa", "0", "100");
    Contexto c = contexto(QDate(2025, 5, 10));
    // The returned optional holds the text of a failure, so an empty one means the quarter was
    // recomputed.
    EXPECT_FALSE(RecalculaTrimestreOKR(c, {1, 2025}));
    EXPECT_EQ(campo(faturacao, "resultado"), Value(50.0));
    EXPECT_EQ(campo(faturacao, "classificacao"), Value(0.5));
    EXPECT_EQ(campo(menosUm, "resultado"), Value(-1.0));
    EXPECT_EQ(campo(menosUm, "classificacao"), Value(0.5));
    EXPECT_TRUE(campo(semValor, "resultado").isNull());
    EXPECT_TRUE(campo(semValor, "classificacao").isNull());
    // Left out for three different reasons: the flag is off, the goal is not a number, the quarter
    // is another.
    for (const qint64 intacta : {naoSgq, metaTexto, outro})
        EXPECT_EQ(campo(intacta, "resultado"), Value(9.0)) << intacta;
}

TEST_F(PainelOKRFicheiro, AMissingFileOrFieldWritesNothingAndSaysWhy)
{
    // The control folder does not exist, so the call has to report it instead of creating or
    // skipping the file.
    Contexto sem(raiz.path(QStringLiteral("nada")), empresa, QDate(2025, 5, 10));
    EXPECT_TRUE(RecalculaTrimestreOKR(sem, {1, 2025}));
    {
        // The block closes this connection before the recalculation opens the same file.
        db::Database f = db::Database::open(ficheiro(Base::Okr));
        f.execute(fixtureDoor(), QStringLiteral("ALTER TABLE okr DROP COLUMN classificacao"));
    }
    Contexto c = contexto(QDate(2025, 5, 10));
    const auto falha = RecalculaTrimestreOKR(c, {1, 2025});
    ASSERT_TRUE(falha);
    // The message must name the missing field, so that the user can tell what is wrong with the
    // file.
    EXPECT_TRUE(falha->contains(QStringLiteral("classificacao")));
}

} // namespace

namespace {

using namespace FuncoesPublicas;

TEST_F(IndicadoresGestao, WorkStatusReadsTheLatestDelayRowPurchasesAndWeeklyPpc)
{
    // One context serves the whole test while rows are added between calls, so each call has to
    // read the tables again.
    Contexto c = contexto(QDate(2025, 5, 10));
    // Nothing in the delay register: every text "--", the gain still computed.
    cc(QStringLiteral("Fornecimentos"), {{"obra", "OB1"}, {"valororcamento", 100.0}, {"valoradjudicacao", 90.0}});
    // The gain is the total awarded over the total budgeted: (90 + 210) / (100 + 200) = 100%. The
    // third supply, with 0 awarded, stays out of both totals; its 500 would bring the figure down
    // to 37.5%.
    cc(QStringLiteral("Fornecimentos"), {{"obra", "OB1"}, {"valororcamento", 200.0}, {"valoradjudicacao", 210.0}});
    cc(QStringLiteral("Fornecimentos"), {{"obra", "OB1"}, {"valororcamento", 500.0}, {"valoradjudicacao", 0.0}});
    EstadoObra e = CalculaEstadoObra(c, QStringLiteral("OB1"));
    EXPECT_EQ(e.DesvioActual, QStringLiteral("--"));
    // The number of weeks is empty here, unlike the other texts, and ppcMedio has no value.
    EXPECT_EQ(e.SemanasPPC, QString());
    EXPECT_EQ(e.Vgn, numero(100, 0) + QStringLiteral("%"));
    EXPECT_FALSE(e.ppcMedio);

    // The deadline is the start plus both periods in days: 1 January plus 30 + 10 days is 10
    // February.
    cc(QStringLiteral("Obras"), {{"obra", "OB1"}, {"datainicio", QDate(2025, 1, 1)}, {"prazo", 30}, {"prazoprorrogacao", 10}});
    cc(QStringLiteral("registosatrasos"), {{"obra", "OB1"}, {"data", "03-03-2025"}, {"desvioaoplanoatual", 1}, {"desvioaoplanobase", 1}});
    // The later of two rows: its deviation of 4 must be shown, not the 1 of 3 March.
    cc(QStringLiteral("registosatrasos"), {{"obra", "OB1"}, {"data", "10-03-2025"}, {"desvioaoplanoatual", 4}, {"desvioaoplanobase", 2},
                                           {"atrasoconsultascompras", 3}, {"nomedecomprasatrasadas", "Aço;"},
                                           {"diasparaterminarprazo", 12}, {"datadeatualizacao", QDate(2025, 3, 10)}});
    const auto plano = [&](const char *dia, int ordem, const char *ppc) {
        cc(QStringLiteral("PlanoSemanaB"), {{"obra", "OB1"}, {"data", dia}, {"ordem", ordem}, {"a1", true}, {"PPC", ppc}});
    };
    // The weeks are averaged, not the rows: 3 March gives 50 and 10 March gives 100, so the mean
    // is 75. Over the three rows it would be 66.7.
    plano("03-03-2025", 1, "100%");
    plano("03-03-2025", 2, "0%");
    plano("10-03-2025", 1, "100%");
    e = CalculaEstadoObra(c, QStringLiteral("OB1"));
    EXPECT_EQ(e.DesvioActual, numero(4, 0) + QStringLiteral(" d"));
    EXPECT_EQ(e.ComprasAtrasadas, numero(3, 0));
    EXPECT_EQ(e.ListaCompras, QStringLiteral("Aço;"));
    EXPECT_EQ(e.DiasPrazo, QStringLiteral("12 d"));
    EXPECT_EQ(e.FimPrazo, QStringLiteral("10/02/2025"));
    EXPECT_EQ(e.DataActualizacao, QDate(2025, 3, 10));
    EXPECT_EQ(e.PPCMedio, numero(75, 0) + QStringLiteral("%"));
    EXPECT_EQ(e.SemanasPPC, QStringLiteral("2"));
    EXPECT_EQ(e.ppcMedio, 75);

    // A work without a plan and without purchases in it: the no-plan message wins.
    cc(QStringLiteral("registosatrasos"), {{"obra", "OB1"}, {"data", "17-03-2025"}, {"desvioaoplanoatual", -1}, {"desvioaoplanobase", 0},
                                           {"atrasoconsultascompras", -1}});
    e = CalculaEstadoObra(c, QStringLiteral("OB1"));
    EXPECT_EQ(e.ListaCompras, QStringLiteral("A obra não tem planeamento associado"));
    EXPECT_EQ(e.ComprasAtrasadas, QStringLiteral("--"));
    EXPECT_EQ(e.DesvioBase, QStringLiteral("--"));

    // A latest row without the base deviation skips the whole delay step.
    cc(QStringLiteral("registosatrasos"), {{"obra", "OB1"}, {"data", "24-03-2025"}, {"desvioaoplanoatual", 5},
                                           {"nomedecomprasatrasadas", "Betão;"}, {"datadeatualizacao", QDate(2025, 3, 24)}});
    e = CalculaEstadoObra(c, QStringLiteral("OB1"));
    EXPECT_EQ(e.ListaCompras, QStringLiteral("--"));
    EXPECT_FALSE(e.DataActualizacao.isValid());
}

TEST_F(IndicadoresGestao, YearFiguresAreComputedAfreshAndShowDashesWithoutAValue)
{
    // Only invoicing of the current year counts, so the 7 of December 2024 must not be added to
    // the 1000.
    cc(QStringLiteral("FaturacaoMensal"), {{"Data", QDate(2025, 1, 1)}, {"FaturacaoMensal", -1000.0}});
    cc(QStringLiteral("FaturacaoMensal"), {{"Data", QDate(2024, 12, 1)}, {"FaturacaoMensal", -7.0}});
    cc(QStringLiteral("registosatrasos"), {{"obra", "totaltodasasobras"}, {"data", "03-03-2025"}, {"desvioaoplanoatual", 2},
                                           {"desvioaoplanobase", 1}, {"atrasoconsultascompras", 6}});
    {
        // Closed at the end of the block, before the year's portfolio is computed from the same
        // register.
        db::Database adj = ObrasAdjudicadas::Abre(pasta);
        ObrasAdjudicadas(adj).Acrescenta(QDate(2025, 3, 5), QStringLiteral("Nova"), 500.0);
    }
    Contexto c = contexto(QDate(2025, 5, 10));
    // Returns nothing to check here: the results are the global texts read below, which the next
    // call overwrites.
    CalculaIndicadoresAno(c);
    EXPECT_EQ(IndAnoFaturacao, numero(1000, 0) + SimboloMoeda);
    // An average with nothing to average shows dashes, while the totals of hours and proposals
    // below show 0.
    EXPECT_EQ(IndAnoMelhoriaValiaTecnica, QStringLiteral("--"));
    EXPECT_EQ(IndAnoTempoReclamacoes, QStringLiteral("--"));
    EXPECT_EQ(IndAnoHorasFormacao, numero(0, 0) + QStringLiteral(" h"));
    EXPECT_EQ(NumPropostasApresentadas, numero(0, 0));
    // There are no rows in Obras, so the portfolio is only the 500 awarded in March; the month
    // shown is the one found by searching back from May.
    EXPECT_EQ(IndAnoValorObrasCarteira, numero(500, 0) + SimboloMoeda);
    EXPECT_EQ(IndAnoMesObrasCarteira, TextoMes(QDate(2025, 3, 1)));
    // Taken from the row stored for all works, whose purchase delay is 6.
    EXPECT_EQ(IndAnoComprasAtrasadas, numero(6, 0));

    // The globals still hold 500 and March from the first run. After a failure they must be
    // replaced by dashes and an empty month, so that old figures do not pass for new ones.
    QFile::remove(empresa + QStringLiteral("/stk01.dbf"));
    Contexto sem = contexto(QDate(2025, 5, 10));
    CalculaIndicadoresAno(sem);
    EXPECT_EQ(IndAnoValorObrasCarteira, QStringLiteral("--"));
    EXPECT_EQ(IndAnoMesObrasCarteira, QString());
}

} // namespace
