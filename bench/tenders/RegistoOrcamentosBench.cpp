// The tender register of a large firm: 4,000 tenders, each with its budget folder. The listing of
// the folders, the list's query and the filling of the grid are timed apart; then the save of an
// award over a backlog of 20,000 rows, offered in three following months.

#include "common/Globais.h"
#include "common/Relogio.h"
#include "firm/DefinicoesPrograma.h"
#include "platform/db/Database.h"
#include "platform/settings/Settings.h"
#include "platform/ui/FlexGrid.h"
#include "tenders/data/ObrasAdjudicadas.h"
#include "tenders/data/PastasOrcamentos.h"
#include "tenders/data/IndicadoresMensaisOrcamentos.h"
#include "tenders/data/GravacaoOrcamento.h"
#include "tenders/data/RegistoOrcamentos.h"
#include "tenders/register/frmControleOrcam.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// References repeat after 3,000 tenders, the common period of i % 3 and i % 1000: tenders 0 and
// 3,000 are both 24000. The work's name still tells their folders apart.
constexpr int kOrcamentos = 4000;
constexpr int kLinhasCarteira = 20000;

// The data the benchmarks share: two folders under one temporary root, removed when the program
// ends, and the id of the tender to be awarded.
struct Registo
{
    QTemporaryDir raiz;
    QString pasta;
    QString orcamentos;
    qint64 adjudicado = 0;
};

// Built by the first benchmark that asks for it, ahead of its timed loop, and returned by
// reference afterwards. A run filtered to the monthly indicators does not pay for it.
Registo &registo()
{
    static Registo r;
    // A path already set marks the data as built.
    if (!r.pasta.isEmpty())
        return r;
    r.pasta = r.raiz.filePath(QStringLiteral("controlo")) + QLatin1Char('/');
    r.orcamentos = r.raiz.filePath(QStringLiteral("orcamentos")) + QLatin1Char('/');
    QDir().mkpath(r.pasta);
    QDir().mkpath(r.orcamentos);
    RegistoOrcamentos::CriaFicheiro(RegistoOrcamentos::CaminhoFicheiro(r.pasta));
    ObrasAdjudicadas::CriaFicheiro(ObrasAdjudicadas::CaminhoFicheiro(r.pasta));
    // Seven ways a folder name may begin before the reference, taken in turn. Tender 0 gives
    // 24000-Obra 0, tender 1 gives 2026.06.02-25001-Obra 1 and tender 2 gives
    // 2026.06.03EO-26002-Obra 2.
    const char *const prefixos[] = {"", "2026.06.%1-", "2026.06.%1EO-", "Susp-", "T-AA-", "C-", "NR-"};
    {
        db::Database base = RegistoOrcamentos::Abre(r.pasta);
        db::Transaction t(base);
        for (int i = 0; i < kOrcamentos; ++i) {
            const QString referencia = QStringLiteral("%1%2").arg(24 + i % 3).arg(i % 1000, 3, 10, QLatin1Char('0'));
            // Amounts and codes are written as text, the base price with a decimal comma, as in
            // 100000,5. Every seventh tender has 0 in resultado_adjudicada, the same value the
            // award below saves.
            base.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("INSERT INTO orcam (ref, obra, donoobra, tipoconcurso, precobase, valorproposta, valorcusto, "
                                        "propostaentregue, resultado_adjudicada, resultado_dataadjudicacao, respconsultas, horaentrega) "
                                        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                         {referencia, QStringLiteral("Obra %1").arg(i), QStringLiteral("Cliente %1").arg(i % 200),
                          QString::number(i % 3), QStringLiteral("%1,5").arg(100000 + i), QStringLiteral("%1").arg(90000 + i),
                          QStringLiteral("%1").arg(80000 + i), QString::number(i % 4), QString::number(i % 7 == 0 ? 0 : 1),
                          QStringLiteral("2025-%1-10").arg(i % 12 + 1, 2, 10, QLatin1Char('0')), QStringLiteral("Ana Silva"),
                          QStringLiteral("10:00")});
            QString nome = QString::fromLatin1(prefixos[i % 7]);
            // Only the dated prefixes have a place for the day, and QString::arg warns when there
            // is none to fill. Days run from 01 to 28.
            if (nome.contains(QLatin1String("%1")))
                nome = nome.arg(i % 28 + 1, 2, 10, QLatin1Char('0'));
            QDir().mkpath(r.orcamentos + nome + referencia + QStringLiteral("-Obra %1").arg(i));
        }
        // Read on the same connection, so it sees the rows before they are committed.
        r.adjudicado = base.scalar(QStringLiteral("SELECT MIN(id) FROM orcam")).toLong();
        t.commit();
    }
    db::Database adj = ObrasAdjudicadas::Abre(r.pasta);
    ObrasAdjudicadas carteira(adj);
    db::Transaction t(adj);
    // A hundred rows a month over 200 months, January 2010 to August 2026. Row 250 falls in March
    // 2010 as "10050 - Obra" with 1,250.
    for (int i = 0; i < kLinhasCarteira; ++i)
        carteira.Acrescenta(QDate(2010, 1, 1).addMonths(i / 100), QStringLiteral("%1 - Obra").arg(10000 + i % 100), 1000.0 + i);
    t.commit();
    return r;
}

// The object is made anew on each pass, so the reading of the folders is inside the time. The
// reference looked for does exist, for tender 999 among others, and the lookup succeeds on real
// data.
void BM_ListagemPastas(benchmark::State &state)
{
    const Registo &r = registo();
    for (auto _ : state) {
        const PastasOrcamentos pastas(r.orcamentos);
        benchmark::DoNotOptimize(pastas.Localiza(QStringLiteral("24999")));
    }
}
BENCHMARK(BM_ListagemPastas)->Unit(benchmark::kMillisecond);

// One object serves all the passes, which leaves the lookups as what is timed: 4,000 a pass, built
// by the same formula as the references in the register.
void BM_LocalizaTodas(benchmark::State &state)
{
    const Registo &r = registo();
    const PastasOrcamentos pastas(r.orcamentos);
    for (auto _ : state)
        for (int i = 0; i < kOrcamentos; ++i)
            benchmark::DoNotOptimize(pastas.Localiza(QStringLiteral("%1%2").arg(24 + i % 3).arg(i % 1000, 3, 10, QLatin1Char('0'))));
}
BENCHMARK(BM_LocalizaTodas)->Unit(benchmark::kMillisecond);

void BM_ConsultaLista(benchmark::State &state)
{
    const Registo &r = registo();
    for (auto _ : state) {
        // Opening the file is part of the figure, as it is done on each pass.
        db::Database base = RegistoOrcamentos::Abre(r.pasta);
        benchmark::DoNotOptimize(RegistoOrcamentos::Lista(base, false, 2026).size());
    }
}
BENCHMARK(BM_ConsultaLista)->Unit(benchmark::kMillisecond);

void BM_PreencheLista(benchmark::State &state)
{
    const Registo &r = registo();
    // The folders are given both as settings and, for the control folder, as the global, before
    // the window is built. The settings go to the temporary folder chosen in main.
    settings::SaveSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("NomePastaDadosControlo"), r.pasta);
    settings::SaveSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("NomePastaOrcamentos"), r.orcamentos);
    PastaControlo = r.pasta;
    frmControleOrcam janela;
    janela.show();
    janela.Check1->setChecked(false);
    for (auto _ : state) {
        janela.CarregaLista();
        // A heading row and the 4,000 tenders, with the box above cleared.
        if (janela.MSFG->Rows() != kOrcamentos + 1)
            state.SkipWithError("the register did not list every tender");
    }
}
BENCHMARK(BM_PreencheLista)->Unit(benchmark::kMillisecond);

// Times the save alone; reading the record and clearing up after it are off the clock.
void BM_GravaAdjudicacao(benchmark::State &state)
{
    const Registo &r = registo();
    for (auto _ : state) {
        // The record as the editor read it before the user awarded it.
        state.PauseTiming();
        db::Database orcam = RegistoOrcamentos::Abre(r.pasta);
        // The result is dereferenced without a test, which holds because the id was taken from the
        // table itself.
        const RegistoOrcamentos::Registo lido = *RegistoOrcamentos::Le(orcam, r.adjudicado);
        state.ResumeTiming();
        GravacaoOrcamento::Carteira plano;
        plano.mesCopia = QDate(2026, 3, 15);
        plano.adjudicacao = GravacaoOrcamento::Carteira::Acrescento{QDate(2026, 3, 15), QStringLiteral("24000 - Obra 0"), 90000.0};
        // The opening of the text "24000 - Obra 0" used in the plan's rows, so the two have to
        // change together.
        plano.inicioPresenca = QStringLiteral("24000 - ");
        // April, May and June 2026, the three months after the award's.
        for (int m = 4; m <= 6; ++m)
            plano.seguintes.push_back({QDate(2026, m, 1), QStringLiteral("24000 - Obra 0"), 90000.0});
        GravacaoOrcamento::Grava(r.pasta, lido, {{RegistoOrcamentos::Campo::resultado_adjudicada, QStringLiteral("0")}}, plano);
        state.PauseTiming();
        db::Database adj = ObrasAdjudicadas::Abre(r.pasta);
        // Takes out everything from March 2026 on, the months the plan writes to, so the next pass
        // does not find the award already there.
        adj.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("DELETE FROM obrasadj WHERE data >= ?"), {db::Value(QDate(2026, 3, 1))});
        state.ResumeTiming();
    }
}
BENCHMARK(BM_GravaAdjudicacao)->Unit(benchmark::kMillisecond);

// The monthly indicators over 10,000 tenders of 25 years: computed alone (1), and read from the file
// and computed (2). Target: under 100 ms.
void BM_IndicadoresMensais(benchmark::State &state)
{
    static QTemporaryDir raiz;
    static const QString pasta = [] {
        const QString p = raiz.path() + QLatin1Char('/');
        RegistoOrcamentos::CriaFicheiro(RegistoOrcamentos::CaminhoFicheiro(p));
        db::Database base = RegistoOrcamentos::Abre(p);
        db::Transaction t(base);
        for (int i = 0; i < 10000; ++i)
            base.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("INSERT INTO orcam (ref, dataproposta, valorproposta, tipoconcurso, propostaentregue, "
                                        "valorcusto, resultado_nconcorrentes, resultado_classificacao, resultado_propostamaisbaixa, "
                                        "resultado_adjudicada, resultado_dataadjudicacao, resultado_excluida, analise_classificacaofinal, "
                                        "criteriovt, analise_valiatecnica) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                         {QString::number(i), db::Value(QDate(2001, 1, 1).addDays(i * 9131 / 10000)), QString::number(1000 + i),
                          QString::number(i % 3), QString::number(i % 5), QString::number(900 + i), QString::number(i % 9),
                          QString::number(i % 4), QString::number(950 + i), QString::number(i % 6 == 0 ? 0 : 1),
                          QDate(2001, 2, 1).addDays(i * 9131 / 10000).toString(Qt::ISODate), QString::number(i % 11 == 0 ? 0 : 1),
                          QString::number(i % 3), QStringLiteral("40"), QString::number(60 + i % 30)});
        t.commit();
        return p;
    }();
    std::size_t meses = 0;
    // With 1 the tenders are read once, outside the loop, and the same records are computed again
    // on each pass. With 2 the reading is repeated inside the loop, so the gap between the two
    // figures is the cost of the file.
    if (state.range(0) == 1) {
        const auto registos = IndicadoresMensaisOrcamentos::LeOrcamentos(pasta);
        for (auto _ : state)
            meses = IndicadoresMensaisOrcamentos::Calcula(registos).size();
    } else {
        for (auto _ : state)
            meses = IndicadoresMensaisOrcamentos::Calcula(IndicadoresMensaisOrcamentos::LeOrcamentos(pasta)).size();
    }
    state.counters["months"] = double(meses);
    state.counters["target_ms"] = 100;
}
BENCHMARK(BM_IndicadoresMensais)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The benchmark's settings are its own, never the user's.
    QTemporaryDir definicoes;
    // Comes before the benchmarks, since one of them saves settings.
    settings::setConfigFolder(definicoes.path());
    // A fixed day in the month that the dated folder names carry and in the year the list is asked
    // for.
    Relogio::DefineAgora(QDateTime(QDate(2026, 6, 18), QTime(10, 0)));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
