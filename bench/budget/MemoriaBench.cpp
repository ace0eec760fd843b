// The work-plan memorandum of a 2,000-task plan with 200 pictures in 100 task folders: the three
// documents written and saved. Target: under 5 s.

#include "budget/plan/MemoriaPlanoTrabalhos2.h"
#include "common/Linguagens2.h"
#include "platform/office/ProjectPlan.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

// The picture folders are numbered from this count: 100 folders, 20 tasks apart, reach task 1982,
// so a plan of fewer tasks would leave folders without a task.
constexpr int kTarefasMemoria = 2000;
constexpr int kPastasImagens = 100; // two pictures each

struct PlanoMemoria
{
    QTemporaryDir pasta;
    office::ProjectPlan plano;
    QString imagens;
    QString vista;
};

PlanoMemoria &planoMemoria()
{
    // The plan is filled in place by the initialiser of the second static, so that it runs once
    // and later calls get the same plan and folder, which last until the process ends.
    static PlanoMemoria p;
    static const bool feito = [] {
        std::fprintf(stderr, "Generating the plan (2,000 tasks) and its pictures (200)...\n");
        const QString caminho = p.pasta.filePath(QStringLiteral("plano.xml"));
        QFile f(caminho);
        // The file holds just the summary task at level 0. The 2,000 tasks are inserted through
        // ProjectPlan below, after the file is closed and opened as a plan.
        if (f.open(QIODevice::WriteOnly))
            f.write(R"(<Project xmlns="http://schemas.microsoft.com/project"><StartDate>2026-03-02T08:00:00</StartDate>)"
                    R"(<FinishDate>2027-03-02T17:00:00</FinishDate><MinutesPerDay>480</MinutesPerDay><Tasks>)"
                    R"(<Task><UID>0</UID><ID>0</ID><Name>Obra</Name><OutlineLevel>0</OutlineLevel></Task></Tasks></Project>)");
        f.close();
        p.plano.open(caminho);
        p.imagens = p.pasta.filePath(QStringLiteral("Imagens"));
        QDir().mkpath(p.imagens);
        QImage img(400, 300, QImage::Format_RGB32);
        img.fill(Qt::darkGreen);
        p.vista = p.pasta.filePath(QStringLiteral("vista.png"));
        img.save(p.vista, "PNG");
        for (int i = 0; i < kPastasImagens; ++i) {
            // Both %1 take the same number: i = 0 gives "2-Tarefa 2" and i = 99 gives "1982-Tarefa
            // 1982". The part after the hyphen is the text that task gets as its MemoFolder below,
            // so the two must change together.
            const QString pasta = QDir(p.imagens).filePath(QStringLiteral("%1-Tarefa %1").arg(i * 20 + 2));
            QDir().mkpath(pasta);
            img.save(QDir(pasta).filePath(QStringLiteral("a.png")), "PNG");
            img.save(QDir(pasta).filePath(QStringLiteral("b.jpg")), "JPEG");
        }
        const qint64 recursos[] = {p.plano.addResource(QStringLiteral("Pedreiro"), QStringLiteral("m")),
                                   p.plano.addResource(QStringLiteral("Servente"), QStringLiteral("m")),
                                   p.plano.addResource(QStringLiteral("Grua"), QStringLiteral("e")),
                                   p.plano.addResource(QStringLiteral("Engenheiro"), QStringLiteral("t"))};
        office::PlanTask anterior;
        const QDateTime inicio(QDate(2026, 3, 2), QTime(8, 0));
        for (int i = 1; i <= kTarefasMemoria; ++i) {
            // Tasks 1, 21, ... 1981 are at level 1, each followed by 19 tasks at level 2.
            const bool capitulo = i % 20 == 1;
            office::PlanTask t = p.plano.insertTaskAfter(anterior, QStringLiteral("Tarefa %1").arg(i), capitulo ? 1 : 2);
            // One to five days of 480 minutes, the plan's MinutesPerDay. Ten tasks in a row share
            // a start day: task 7 starts on day 0, lasts 3 days (1,440 minutes) and finishes on
            // day 3.
            t.setDurationMinutes(480 * (1 + i % 5));
            t.setStart(inicio.addDays(i / 10));
            t.setFinish(inicio.addDays(i / 10 + 1 + i % 5));
            t.setTotalSlack(i % 3 == 0 ? 0 : 4800);
            t.setNotes(QStringLiteral("Método de execução da tarefa %1.").arg(i));
            t.setText(office::PlanField::Quantity, QString::number(10 + i % 7));
            t.setText(office::PlanField::Unit, QStringLiteral("m2"));
            t.setText(office::PlanField::KindMark, QStringLiteral("m;e"));
            t.setText(office::PlanField::MemoFolder, QStringLiteral("Tarefa %1").arg(i));
            if (capitulo)
                t.setText(office::PlanField::Team, QStringLiteral("E%1").arg(i / 20));
            // The indexes i % 4 and (i + 1) % 4 always differ, so a task never gets the same
            // resource twice.
            p.plano.addAssignment(t, recursos[i % 4], 1 + i % 3);
            p.plano.addAssignment(t, recursos[(i + 1) % 4], 2);
            anterior = t;
        }
        return true;
    }();
    (void)feito;
    return p;
}

void BM_MemoriaPlanoTrabalhos2(benchmark::State &state)
{
    Linguagens2::CarregaTextos();
    PlanoMemoria &p = planoMemoria();
    int corrida = 0;
    // Returns the one ready-made picture whatever it is asked for, so drawing a view is not part
    // of the time.
    const auto vista = [&p](const QString &, const QDateTime &, const QDateTime &) { return p.vista; };
    for (auto _ : state) {
        // A new folder each run (saida1, saida2, ...), so that no run finds the documents of the
        // one before.
        const QString saida = p.pasta.filePath(QStringLiteral("saida%1").arg(++corrida));
        QDir().mkpath(saida);
        const MemoriaPlanoTrabalhos2::Resultado r =
            MemoriaPlanoTrabalhos2::Escreve(&p.plano, p.imagens, saida, [] { return 1; }, vista, {});
        if (r.ficheiros.size() != 3)
            state.SkipWithError("the memorandum was not written");
    }
    state.SetLabel("2,000 tasks, 200 pictures; target < 5 s");
}

} // namespace

// A fixed count, as each run takes seconds and leaves its own folder of documents.
BENCHMARK(BM_MemoriaPlanoTrabalhos2)->Unit(benchmark::kMillisecond)->Iterations(3);
