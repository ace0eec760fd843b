// Works plans: parse a plan of 3,000 tasks, insert 2,000 tasks into it as an export of the budget
// does (each under its tied task, with its custom fields and a link) and save it; target under
// one second in all.

#include "platform/office/ProjectPlan.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

QByteArray planoGrande(int tarefas)
{
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Project xmlns=\"http://schemas.microsoft.com/project\">"
                     "<MinutesPerDay>480</MinutesPerDay><Tasks>"
                     "<Task><UID>0</UID><ID>0</ID><Name>Obra</Name><OutlineLevel>0</OutlineLevel></Task>";
    for (int i = 1; i <= tarefas; ++i) {
        const QByteArray n = QByteArray::number(i);
        xml += "<Task><UID>" + n + "</UID><ID>" + n + "</ID><Name>Tarefa " + n + "</Name><OutlineLevel>"
               + (i % 10 == 1 ? "1" : "2") + "</OutlineLevel><Start>2026-03-02T08:00:00</Start><Duration>PT8H0M0S</Duration>"
               + "<CalendarUID>1</CalendarUID></Task>";
    }
    xml += "</Tasks></Project>";
    return xml;
}

void BM_PlanExport(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString caminho = dir.filePath(QStringLiteral("plano.xml"));
    const QByteArray xml = planoGrande(3000);
    for (auto _ : state) {
        state.PauseTiming();
        QFile f(caminho);
        f.open(QIODevice::WriteOnly);
        f.write(xml);
        f.close();
        state.ResumeTiming();

        office::ProjectPlan plano;
        plano.open(caminho);
        for (int i = 0; i < 2000; ++i) {
            const office::PlanTask atada = plano.taskByUid(1 + (i * 7) % 3000);
            office::PlanTask nova = plano.insertTaskAfter(atada, QStringLiteral("Artigo %1").arg(i), atada.levelForNewTask());
            nova.setText(office::PlanField::OriginMark, QStringLiteral("brevantix"));
            nova.setNumber(office::PlanField::PriceValue, 1250.5 * i);
            nova.anchorStart(atada.start());
            nova.setDurationMinutes(atada.durationMinutes());
            nova.addLink(atada);
        }
        plano.save();
    }
}

} // namespace

BENCHMARK(BM_PlanExport)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
