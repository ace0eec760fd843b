#include "reports/FixtureFicheiroAutos.h"

#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "reports/GrelhaAutos.h"
#include "reports/ResumoAutos.h"
#include "reports/TabelaAutos.h"
#include "reports/frmAutos.h"
#include "reports/frmAutos2.h"
#include "support/Fixture.h"

#include <QLabel>

#include <functional>
#include <map>

#include <gtest/gtest.h>

namespace {

// Three reports on the lines 10 x 496,30, 2,5 x 327,34 and 1,2346 x 19,95 (Ordem 2 to 4): a line
// amount of 9,975 or 81,835 is a half, and the report quantities leave a balance of -0,09996.
struct LinhaTresAutos
{
    qint64 ordem;
    double autos[3];
    double valores[3]; // each report's amount as shown
};
constexpr LinhaTresAutos tresAutosLinhas[] = {
    {2, {4, -1, 8}, {1985.20, -496.30, 3970.40}},
    {3, {1, 1.5, 0.25}, {327.34, 491.01, 81.84}},
    {4, {0.5, 0.73456, 0.1}, {9.98, 14.65, 1.99}},
};
constexpr double tresAutosTotais[] = {2322.52, 9.36, 4054.23};

qint64 tresAutosUnidades(const QString &texto)
{
    QString numero = texto;
    numero.remove(SimboloMoeda.trimmed());
    const std::optional<double> v = FuncoesPublicas::LeNumero(numero.trimmed());
    EXPECT_TRUE(v) << texto.toStdString();
    return FuncoesPublicas::EmUnidades(v.value_or(0), 2).value_or(0);
}

int tresAutosLinha(const JanelaAutos &w, qint64 ordem)
{
    for (int r = GrelhaAutos::PrimeiraLinha; r < w.MSFG->Rows(); ++r)
        if (w.linha(r) && w.linha(r)->ordem == ordem)
            return r;
    return -1;
}

// Report by report, each line's amount, the report's total as the sum of its lines, the
// accumulated figure as the sum of the report totals and the balance as the budget less it: every
// figure the editor shows adds up with the others to the cent.
void confereTresAutos(JanelaAutos &w, const std::function<void(int)> &mostra)
{
    using GrelhaAutos::ColSaldo;
    using GrelhaAutos::ColSaldoEsteAuto;
    using GrelhaAutos::ColValorAuto;
    const qint64 acumulado = 232252 + 936 + 405423;
    qint64 ateAqui = 0;
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        mostra(n);
        qint64 linhas = 0;
        for (const LinhaTresAutos &l : tresAutosLinhas) {
            const int r = tresAutosLinha(w, l.ordem);
            ASSERT_GE(r, 0);
            const QString valor = w.MSFG->TextMatrix(r, ColValorAuto);
            EXPECT_EQ(valor, FuncoesPublicas::FormataNumero(l.valores[n - 1], 2)) << l.ordem;
            linhas += tresAutosUnidades(valor);
            for (int c : {int(ColSaldo), int(ColSaldoEsteAuto)})
                EXPECT_FALSE(w.MSFG->TextMatrix(r, c).contains(QLatin1Char('E'), Qt::CaseInsensitive)) << l.ordem;
        }
        ateAqui += linhas;
        EXPECT_EQ(w.Label3->text(), FuncoesPublicas::FormataNumero(tresAutosTotais[n - 1], 2) + SimboloMoeda);
        EXPECT_EQ(tresAutosUnidades(w.Label3->text()), linhas);
        EXPECT_EQ(tresAutosUnidades(w.Label6->text()), acumulado);
        EXPECT_EQ(tresAutosUnidades(w.Label1->text()) - acumulado, tresAutosUnidades(w.Label8->text()));
        EXPECT_EQ(FuncoesPublicas::EmUnidades(w.saldoEsteAuto(), 2), tresAutosUnidades(w.Label1->text()) - ateAqui);
    }
    EXPECT_EQ(w.MSFG->TextMatrix(tresAutosLinha(w, 4), ColSaldo), QStringLiteral("-0,09996"));
}

TEST(TotaisAutosTest, BudgetFileEditorShowsFiguresThatAddUpReportByReport)
{
    FixtureFicheiroAutos x;
    const QString tabela = QStringLiteral("Autos0");
    TabelaAutos::CriaEPreenche(DbOrcamento, tabela, TabelaAutos::FonteOrcamento(DbOrcamento));
    TabelaAutos::AcrescentaAutos(DbOrcamento, tabela, 3);
    for (const LinhaTresAutos &l : tresAutosLinhas)
        DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE Autos0 SET Auto1 = ?, Auto2 = ?, Auto3 = ? WHERE Ordem = ?"),
                            {l.autos[0], l.autos[1], l.autos[2], l.ordem});
    auto w = x.a0.abre();
    ASSERT_TRUE(w->carregada());
    confereTresAutos(*w, [&w](int n) { w->MudaAuto(n); });
}

TEST(TotaisAutosTest, MeasurementFileEditorShowsFiguresThatAddUpReportByReport)
{
    FixtureFicheiroAutos x;
    const QString caminho = x.criaFicheiro();
    // The file keeps the budget's quantity to four decimals, as the budget file's table does.
    FixtureFicheiroAutos::altera(caminho, QStringLiteral("UPDATE Artigos SET Quantidade = 1.2346 WHERE Ordem = 4"));
    for (const LinhaTresAutos &l : tresAutosLinhas)
        FixtureFicheiroAutos::altera(caminho, QStringLiteral("UPDATE Artigos SET Auto1 = %1, Auto2 = %2, Auto3 = %3 WHERE Ordem = %4")
                                                  .arg(l.autos[0])
                                                  .arg(l.autos[1])
                                                  .arg(l.autos[2])
                                                  .arg(l.ordem));
    auto w = x.abre(caminho);
    ASSERT_TRUE(w->carregada());
    confereTresAutos(*w, [&w](int n) {
        AutoActual = n;
        w->Actualizar();
    });
}

} // namespace

namespace {

// A write counts only its own line again: after each kind of write, and after the currency
// changes between two writes, the figures are those a reload shows.
TEST(TotaisAutosTest, EachWriteLeavesTheTotalsAReloadShows)
{
    FixtureFicheiroAutos x;
    const QString caminho = x.criaFicheiro();
    for (const LinhaTresAutos &l : tresAutosLinhas)
        FixtureFicheiroAutos::altera(caminho, QStringLiteral("UPDATE Artigos SET Auto1 = %1, Auto2 = %2 WHERE Ordem = %3")
                                                  .arg(l.autos[0])
                                                  .arg(l.autos[1])
                                                  .arg(l.ordem));
    auto w = x.abre(caminho);
    ASSERT_TRUE(w->carregada());
    AutoActual = 2;
    w->Actualizar();
    const auto confere = [&w] {
        const LinhasAutos::Totais t = LinhasAutos::CalculaTotais(LinhasAutos::LeFicheiro(DbAutos), 2);
        EXPECT_EQ(w->precoTotal(), t.PrecoTotal);
        EXPECT_EQ(w->precoAuto(), t.PrecoAuto);
        EXPECT_EQ(w->saldoAuto(), t.SaldoAuto);
        EXPECT_EQ(w->saldoEsteAuto(), t.SaldoEsteAuto);
    };
    const struct
    {
        qint64 ordem;
        int coluna;
        const char *texto;
    } escritas[] = {
        {2, GrelhaAutos::ColAuto, "3"},           {3, GrelhaAutos::ColQuantidade, "7,5"},
        {4, GrelhaAutos::ColPrecoUnitario, "21,5"}, {3, GrelhaAutos::ColAuto, "0"},
        {2, GrelhaAutos::ColAuto, "-2"},
    };
    const double divisor = DivisorMoeda;
    for (const auto &e : escritas) {
        SCOPED_TRACE(e.texto);
        const int r = tresAutosLinha(*w, e.ordem);
        ASSERT_GE(r, 0);
        FixtureFicheiroAutos::escreve(*w, r, e.coluna, QString::fromUtf8(e.texto));
        confere();
        // The next write comes in another currency.
        DivisorMoeda = DivisorMoeda == divisor ? 1 : divisor;
    }
    DivisorMoeda = divisor;
    AutoActual = 1;
}

// Typing the first quantities of report 2 makes the figures cover reports 1 to 2: the legends
// say so at once, not only after a reload.
TEST(TotaisAutosTest, TheLegendsNameTheReportsTheFiguresCoverAfterEachWrite)
{
    FixtureFicheiroAutos x;
    const QString caminho = x.criaFicheiro();
    FixtureFicheiroAutos::altera(caminho, QStringLiteral("UPDATE Artigos SET Auto1 = 4 WHERE Ordem = 2"));
    auto w = x.abre(caminho);
    ASSERT_TRUE(w->carregada());
    AutoActual = 2;
    w->Actualizar();
    EXPECT_EQ(w->Label5->text(), Linguagens2::Traduz(4120) + QStringLiteral("1):"));
    const int r = tresAutosLinha(*w, 3);
    ASSERT_GE(r, 0);
    FixtureFicheiroAutos::escreve(*w, r, GrelhaAutos::ColAuto, QStringLiteral("1,5"));
    EXPECT_EQ(w->Label5->text(), Linguagens2::Traduz(4120) + QStringLiteral("2):"));
    EXPECT_EQ(w->Label7->text(), Linguagens2::Traduz(4121) + QStringLiteral("2):"));
    // Set back to 0, report 2 holds nothing again: the legends come down with the figures, as a
    // reload would show them.
    FixtureFicheiroAutos::escreve(*w, r, GrelhaAutos::ColAuto, QStringLiteral("0"));
    EXPECT_EQ(w->Label5->text(), Linguagens2::Traduz(4120) + QStringLiteral("1):"));
    EXPECT_EQ(w->Label7->text(), Linguagens2::Traduz(4121) + QStringLiteral("1):"));
    EXPECT_EQ(UltimoAuto, 1);
    const QString escrita = w->Label6->text();
    w->Actualizar();
    EXPECT_EQ(w->Label5->text(), Linguagens2::Traduz(4120) + QStringLiteral("1):"));
    EXPECT_EQ(w->Label6->text(), escrita);
    AutoActual = 1;
}

} // namespace

namespace {

// Totals keep each line's rounded amounts between commits: a line whose values or currency
// change is rounded anew, the others are not read again.
TEST(TotaisAutosTest, TotalsFollowEveryChangeOfALineAndOfTheCurrency)
{
    const double divisor = DivisorMoeda;
    const int decimais = DecimaisMoeda;
    DivisorMoeda = 200.482;
    DecimaisMoeda = 2;
    std::vector<LinhaAuto> linhas(2);
    linhas[0].preco = 496.30 * 200.482;
    linhas[0].quantidade = 10.0;
    linhas[0].autos = {db::Value(4.0), db::Value()};
    linhas[1].preco = 19.95 * 200.482;
    linhas[1].quantidade = 1.2346;
    linhas[1].autos = {db::Value(0.5), db::Value(0.1)};
    EXPECT_DOUBLE_EQ(LinhasAutos::CalculaTotais(linhas, 1).PrecoAuto, 1985.20 + 9.98);
    linhas[1].autos[0] = 1.0;
    EXPECT_DOUBLE_EQ(LinhasAutos::CalculaTotais(linhas, 1).PrecoAuto, 1985.20 + 19.95);
    linhas[0].preco = 500.0 * 200.482;
    EXPECT_DOUBLE_EQ(LinhasAutos::CalculaTotais(linhas, 1).PrecoAuto, 2000.00 + 19.95);
    DivisorMoeda = 1; // shown in escudos, whole
    DecimaisMoeda = 0;
    EXPECT_DOUBLE_EQ(LinhasAutos::CalculaTotais(linhas, 1).PrecoAuto, 400964.0 + 4000.0);
    DivisorMoeda = divisor;
    DecimaisMoeda = decimais;
}

} // namespace

namespace {

// Every line measured to its end, three of them over several reports whose amounts are halves of
// a cent: 19,95 x 1,5 is 29,925 twice against the line's 59,85. Each report's amount is the line's
// measured amount so far less what the earlier reports came to, so the work closes at its budget.
struct LinhaMedidaAoFim
{
    qint64 ordem;
    double quantidade;
    double autos[3];
    double valores[3]; // the report's amount as the grid shows it; 0 for none
};
constexpr LinhaMedidaAoFim medidasAoFim[] = {
    {2, 10, {3.3, 3.3, 3.4}, {1637.79, 1637.79, 1687.42}},
    {3, 2.5, {0.25, 0.25, 2}, {81.84, 81.83, 654.68}},
    {4, 3, {1.5, 1.5, 0}, {29.93, 29.92, 0}},
};

void confereMedidaAoFim(JanelaAutos &w, const std::function<void(int)> &mostra, const std::vector<LinhaAuto> &linhas)
{
    std::map<qint64, qint64> somaLinha;
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        mostra(n);
        for (const LinhaMedidaAoFim &l : medidasAoFim) {
            const int r = tresAutosLinha(w, l.ordem);
            ASSERT_GE(r, 0);
            const QString valor = w.MSFG->TextMatrix(r, GrelhaAutos::ColValorAuto);
            const double esperado = l.valores[n - 1];
            EXPECT_EQ(valor, esperado != 0 ? FuncoesPublicas::FormataNumero(esperado, 2) : QString()) << l.ordem;
            if (!valor.isEmpty())
                somaLinha[l.ordem] += tresAutosUnidades(valor);
        }
    }
    for (const LinhaMedidaAoFim &l : medidasAoFim)
        EXPECT_EQ(somaLinha[l.ordem], tresAutosUnidades(w.MSFG->TextMatrix(tresAutosLinha(w, l.ordem), GrelhaAutos::ColTotal)))
            << l.ordem;
    EXPECT_EQ(w.Label6->text(), w.Label1->text());
    EXPECT_EQ(tresAutosUnidades(w.Label8->text()), 0);
    EXPECT_EQ(w.saldoAuto(), 0);
    EXPECT_EQ(w.saldoEsteAuto(), 0);
    const ResumoAutos::Resumo resumo = ResumoAutos::Calcula(linhas, 3);
    EXPECT_EQ(resumo.PrecoTotalAutoAcumulado, resumo.PrecoTotal);
}

TEST(TotaisAutosTest, AWorkMeasuredToItsEndLeavesNoBalanceInEitherEditor)
{
    for (const bool ficheiro : {false, true}) {
        SCOPED_TRACE(ficheiro ? "measurement file" : "budget file");
        FixtureFicheiroAutos x;
        const QString tabela = ficheiro ? QStringLiteral("Artigos") : QStringLiteral("Autos0");
        QString caminho;
        std::function<void(const QString &)> altera;
        if (ficheiro) {
            caminho = x.criaFicheiro();
            altera = [&caminho](const QString &sql) { FixtureFicheiroAutos::altera(caminho, sql); };
        } else {
            TabelaAutos::CriaEPreenche(DbOrcamento, tabela, TabelaAutos::FonteOrcamento(DbOrcamento));
            TabelaAutos::AcrescentaAutos(DbOrcamento, tabela, 3);
            altera = [](const QString &sql) { DbOrcamento.execute(fixtureDoor(), sql); };
        }
        altera(QStringLiteral("UPDATE %1 SET Auto1 = Quantidade").arg(tabela));
        for (const LinhaMedidaAoFim &l : medidasAoFim)
            altera(QStringLiteral("UPDATE %1 SET Quantidade = %2, Auto1 = %3, Auto2 = %4, Auto3 = %5 WHERE Ordem = %6")
                       .arg(tabela)
                       .arg(l.quantidade)
                       .arg(l.autos[0])
                       .arg(l.autos[1])
                       .arg(l.autos[2])
                       .arg(l.ordem));
        if (ficheiro) {
            auto w = x.abre(caminho);
            ASSERT_TRUE(w->carregada());
            confereMedidaAoFim(*w, [&w](int n) {
                AutoActual = n;
                w->Actualizar();
            }, LinhasAutos::LeFicheiro(DbAutos));
        } else {
            auto w = x.a0.abre();
            ASSERT_TRUE(w->carregada());
            confereMedidaAoFim(*w, [&w](int n) { w->MudaAuto(n); }, LinhasAutos::Le(DbOrcamento, tabela));
        }
        AutoActual = 1;
    }
}

} // namespace
