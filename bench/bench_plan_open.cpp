// Works plans: the memory a plan takes while it opens. A plan of 100,000 tasks (some 25 MB), the
// largest plan of such tasks the reader accepts, and one of the largest size it reads, which it
// refuses for holding too many records, each opened in a fresh process, and the first two opened
// and saved (a save refused counts as not run); prints the Google Benchmark time of the first, then
// each process's peak resident memory beside its target of 300 MB.
// --pasta DIR keeps the generated plans there between runs; --outra-arvore BIN times the opening beside that of another tree's bench_plan_open, run by run
// in turn, and prints their ratio beside its target.
#include "OutraArvore.h"
#include "PicoMemoria.h"
#include "platform/office/ProjectPlan.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>

namespace {

constexpr double AlvoMiB = 300;

QString benchPasta;

QString benchPlano(const char *nome)
{
    return QDir(benchPasta).filePath(QString::fromLatin1(nome));
}

// A task as the planning program writes a plain one: some 200 bytes.
QByteArray benchTarefa(qint64 i)
{
    const QByteArray n = QByteArray::number(i);
    return "<Task><UID>" + n + "</UID><ID>" + n + "</ID><Name>Tarefa " + n + "</Name><OutlineNumber>1." + n
           + "</OutlineNumber><OutlineLevel>2</OutlineLevel><Start>2026-03-02T08:00:00</Start><Finish>2026-03-02T17:00:00"
             "</Finish><Duration>PT8H0M0S</Duration><CalendarUID>1</CalendarUID></Task>\n";
}

// A plan of tasks under one summary, written as it grows, of that many tasks or, with tasks 0,
// as many as fit in bytes.
bool benchGera(const QString &caminho, qint64 tarefas, qint64 bytes, bool deNovo = false)
{
    if (QFileInfo::exists(caminho) && !deNovo)
        return true;
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    const QByteArray cabeca = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<Project xmlns=\"http://schemas.microsoft.com/project\">"
                              "<SaveVersion>14</SaveVersion><Name>Obra.xml</Name><CurrencyCode>EUR</CurrencyCode><MinutesPerDay>480</MinutesPerDay>"
                              "<Tasks>\n<Task><UID>0</UID><ID>0</ID><OutlineLevel>0</OutlineLevel><Summary>1</Summary></Task>\n"
                              "<Task><UID>1</UID><ID>1</ID><Name>Obra</Name><OutlineNumber>1</OutlineNumber><OutlineLevel>1</OutlineLevel><Summary>1</Summary></Task>\n";
    const QByteArray cauda = "</Tasks></Project>\n";
    f.write(cabeca);
    qint64 escrito = cabeca.size() + cauda.size();
    for (qint64 i = 2;; ++i) {
        const QByteArray t = benchTarefa(i);
        if (tarefas > 0 ? i > tarefas + 1 : escrito + t.size() > bytes)
            break;
        f.write(t);
        escrito += t.size();
    }
    f.write(cauda);
    return f.error() == QFile::NoError;
}

void BM_AbrePlano100000Tarefas(benchmark::State &state)
{
    for (auto _ : state) {
        office::ProjectPlan plano;
        if (plano.open(benchPlano("plano-100000.xml")) != office::PlanOpen::Opened)
            state.SkipWithError("the plan did not open");
    }
}

BENCHMARK(BM_AbrePlano100000Tarefas)->Unit(benchmark::kMillisecond);

// In a fresh process: the plan opened once, then "peak-MiB how-it-opened".
int benchProcessoAbre(const QString &caminho)
{
    office::ProjectPlan plano;
    const office::PlanOpen aberto = plano.open(caminho);
    std::printf("%.1f %d\n", benchPicoMiB(), int(aberto));
    return 0;
}

// In a fresh process: the plan opened, then saved beside itself; "peak-MiB 0" when it opened and
// saved, "peak-MiB 1" when it opened but its save was refused, -1 when it did not open.
int benchProcessoGrava(const QString &caminho)
{
    office::ProjectPlan plano;
    if (plano.open(caminho) != office::PlanOpen::Opened) {
        std::printf("-1 -1\n");
        return 0;
    }
    const QString copia = caminho + QStringLiteral(".gravado.xml");
    const bool gravado = plano.saveAs(copia);
    std::printf("%.1f %d\n", benchPicoMiB(), gravado ? 0 : 1);
    QFile::remove(copia);
    QFile::remove(copia + QStringLiteral(".bak"));
    return 0;
}

// The peak of a fresh process that opened the plan (with grava, that opened and saved it), -1 when
// it failed; aberto says how it opened (with grava, Opened once saved).
double benchPico(const QString &caminho, office::PlanOpen &aberto, bool grava = false)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QCoreApplication::applicationFilePath(), {grava ? QStringLiteral("--processo-grava") : QStringLiteral("--processo"), caminho});
    if (!p.waitForFinished(600000) || p.exitCode() != 0)
        return -1;
    const QStringList v = QString::fromLatin1(p.readAllStandardOutput()).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (v.size() != 2)
        return -1;
    aberto = grava ? (v[1].trimmed().toInt() == 0 ? office::PlanOpen::Opened : office::PlanOpen::TooLarge)
                   : office::PlanOpen(v[1].trimmed().toInt());
    return v[0].toDouble();
}

// The largest plan of such tasks that opens, to a megabyte, found by halving between none and
// the largest size read.
bool benchMaiorAceite(const QString &caminho)
{
    qint64 abre = 0, recusa = office::ProjectPlan::MaxFileBytes + 1;
    while (recusa - abre > 1024 * 1024) {
        const qint64 meio = (abre + recusa) / 2;
        if (!benchGera(caminho, 0, meio, true))
            return false;
        office::ProjectPlan plano;
        (plano.open(caminho) == office::PlanOpen::Opened ? abre : recusa) = meio;
    }
    return abre > 0 && benchGera(caminho, 0, abre, true);
}

void benchLinha(const char *nome, double valor, double alvo, const char *unidade)
{
    if (valor <= 0)
        std::printf("%-70s %14s\n", nome, "not run");
    else
        std::printf("%-70s %9.1f %-3s <  %7.1f %-3s  %s\n", nome, valor, unidade, alvo, unidade, valor < alvo ? "met" : "NOT MET");
}

double benchMiB(const QString &caminho)
{
    return double(QFileInfo(caminho).size()) / (1024.0 * 1024.0);
}

} // namespace

int main(int argc, char **argv)
{
    QString processo, outraArvore;
    bool grava = false;
    std::vector<char *> restantes{argv[0]};
    for (int i = 1; i < argc; ++i) {
        const QByteArray a(argv[i]);
        if (a == "--pasta" && i + 1 < argc)
            benchPasta = QString::fromLocal8Bit(argv[++i]);
        else if (a == "--processo" && i + 1 < argc)
            processo = QString::fromLocal8Bit(argv[++i]);
        else if (a == "--outra-arvore" && i + 1 < argc)
            outraArvore = QString::fromLocal8Bit(argv[++i]);
        else if (a == "--processo-grava" && i + 1 < argc) {
            processo = QString::fromLocal8Bit(argv[++i]);
            grava = true;
        }
        else
            restantes.push_back(argv[i]);
    }
    argc = int(restantes.size());
    argv = restantes.data();
    QCoreApplication app(argc, argv);
    if (!processo.isEmpty())
        return grava ? benchProcessoGrava(processo) : benchProcessoAbre(processo);

    benchmark::Initialize(&argc, argv);
    QTemporaryDir temporaria;
    if (benchPasta.isEmpty())
        benchPasta = temporaria.path();
    QDir().mkpath(benchPasta);
    benchPasta = QFileInfo(benchPasta).absoluteFilePath();
    const QString cem = benchPlano("plano-100000.xml");
    const QString maior = benchPlano("plano-maior-aceite.xml");
    const QString limite = benchPlano("plano-limite.xml");
    if (!outraArvore.isEmpty()) {
        // Both open the same file, each in a run as it goes without the flag (the larger plans made
        // first, the opening timed next), ended once it has reported the opening.
        constexpr int pares = 7;
        std::fprintf(stderr, "Timing the opening beside the other tree's, in turn...\n");
        const QStringList abrir{QStringLiteral("--pasta"), benchPasta, QStringLiteral("--benchmark_filter=^BM_AbrePlano100000Tarefas$")};
        const BenchPares p = benchAoPeDeOutra(QCoreApplication::applicationFilePath(), abrir,
                                              QFileInfo(outraArvore).absoluteFilePath(), abrir, QStringLiteral("BM_AbrePlano100000Tarefas"), pares);
        if (p.pares == 0) {
            std::printf("%-70s %14s\n", "opening 100,000 tasks, x the other tree's", "not run");
            return 1;
        }
        std::printf("opening 100,000 tasks: %.1f ms, the other tree's %.1f ms (medians of %d pairs)\n", p.estaMs, p.outraMs, p.pares);
        std::printf("%-70s %9.3f x   <= %7.3f x    %s\n", "  the opening, x the other tree's", p.razao, 1.0, p.razao <= 1.0 ? "met" : "NOT MET");
        return 0;
    }
    if (!benchGera(cem, 100000, 0) || !benchGera(limite, 0, office::ProjectPlan::MaxFileBytes) || !benchMaiorAceite(maior))
        return 1;
    benchmark::RunSpecifiedBenchmarks();

    // The medians of three fresh processes each.
    struct Linha
    {
        QString caminho, nome;
        office::PlanOpen esperado;
        bool grava = false;
    };
    const Linha linhas[] = {
        {cem, QStringLiteral("peak memory opening 100,000 tasks"), office::PlanOpen::Opened},
        {maior, QStringLiteral("peak memory opening the largest plan of them it accepts"), office::PlanOpen::Opened},
        {limite, QStringLiteral("peak memory refusing one of the largest size it reads"), office::PlanOpen::TooLarge},
        {cem, QStringLiteral("peak memory opening and saving 100,000 tasks"), office::PlanOpen::Opened, true},
        {maior, QStringLiteral("peak memory opening and saving the largest plan it accepts"), office::PlanOpen::Opened, true},
    };
    std::printf("\n%-70s %13s    %11s\n", "figure (medians of 3 processes)", "value", "target");
    bool todas = true;
    for (const Linha &l : linhas) {
        std::vector<double> picos;
        for (int i = 0; i < 3; ++i) {
            office::PlanOpen aberto = office::PlanOpen::Missing;
            const double pico = benchPico(l.caminho, aberto, l.grava);
            picos.push_back(aberto == l.esperado ? pico : -1);
        }
        std::sort(picos.begin(), picos.end());
        todas = todas && picos[1] > 0;
        benchLinha(qPrintable(QStringLiteral("%1 (%2 MiB)").arg(l.nome).arg(benchMiB(l.caminho), 0, 'f', 1)), picos[1], AlvoMiB, "MiB");
    }
    benchmark::Shutdown();
    return todas ? 0 : 1;
}
