// The works register's production report of every work under planning control: 40 works, each with
// a plan file of 2,000 tasks and 20 purchases, every plan read, the purchases judged, the delay
// worked out and stored, the cost sheet computed and the line drawn on a surface that counts what
// it is given. Target: the whole run under 10 s; the time per work is printed beside it.

#include "BenchControlo.h"
#include "SuperficieContada.h"

#include "common/FuncoesPublicasAutorizacoes.h"
#include "common/Globais.h"
#include "common/Relogio.h"
#include "costcontrol/data/BaseControlo.h"
#include "costcontrol/runs/ExecucoesRegisto.h"
#include "firm/BaseConfiguracao.h"
#include "planning/siteplans/ImpressoesRegisto.h"
#include "platform/db/Database.h"
#include "platform/db/RowWriter.h"
#include "platform/office/ProjectPlan.h"
#include "platform/settings/Settings.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

// Builds one project plan, copies it for each work and times the production report over all the
// copies. The plan starts as XML text, gets its purchase marks and deadlines through ProjectPlan,
// and only then is copied beside the works' rows. The benchmark fixes the clock and puts in a
// counting surface before the loop, and takes both away afterwards because they are process-wide.
// Files are kept between runs, while settings and globals are set on each call.
constexpr int kObrasOKR = 40;
constexpr int kTarefasOKR = 2000;
// Purchase r is assigned to task r * 50, so kTarefasOKR must be at least 50 times this number;
// here the last one uses task 1000.
constexpr int kComprasOKR = 20;

// A plan of kTarefasOKR tasks over 2026, kComprasOKR purchases among its resources.
QByteArray okrPlano()
{
    QByteArray x = R"(<?xml version="1.0" encoding="UTF-8"?>
<Project xmlns="http://schemas.microsoft.com/project"><MinutesPerDay>480</MinutesPerDay><FinishDate>2027-03-31T16:00:00</FinishDate><Tasks>
<Task><UID>0</UID><ID>0</ID><Name>Obra</Name><OutlineLevel>0</OutlineLevel><Summary>1</Summary></Task>)";
    const QDate inicio(2026, 1, 5);
    for (int t = 1; t <= kTarefasOKR; ++t) {
        // Starts wrap every 400 tasks: task 1 starts on 6 January 2026, task 399 on 8 February
        // 2027 and task 400 back on 5 January 2026. The latest finish, four days after the latest
        // start, stays before the project's FinishDate.
        const QDate d = inicio.addDays(t % 400);
        x += QStringLiteral("<Task><UID>%1</UID><ID>%1</ID><Name>Tarefa %1</Name><OutlineLevel>1</OutlineLevel><Start>%2T08:00:00</Start>"
                            "<Finish>%3T16:00:00</Finish><Duration>PT40H0M0S</Duration><Summary>0</Summary></Task>")
                 .arg(t)
                 .arg(d.toString(Qt::ISODate), d.addDays(4).toString(Qt::ISODate))
                 .toUtf8();
    }
    x += "</Tasks><Resources>";
    for (int r = 1; r <= kComprasOKR; ++r)
        x += QStringLiteral("<Resource><UID>%1</UID><ID>%1</ID><Name>Compra %1</Name></Resource>").arg(r).toUtf8();
    x += "</Resources><Assignments>";
    for (int r = 1; r <= kComprasOKR; ++r)
        x += QStringLiteral("<Assignment><UID>%1</UID><TaskUID>%2</TaskUID><ResourceUID>%1</ResourceUID><Units>1</Units></Assignment>")
                 .arg(r)
                 .arg(r * 50)
                 .toUtf8();
    x += "</Assignments></Project>";
    return x;
}

// The control folder, the configuration with the user's reports right, and the works' plans.
void okrPrepara(const QString &pasta)
{
    const QString app = QStringLiteral("VidAdud"), seccao = QStringLiteral("Settings");
    const QString obras = pasta + QStringLiteral("obras/");
    // The settings and globals come before the early return, since a new process finding the files
    // already made still needs them.
    settings::SaveSetting(app, seccao, QStringLiteral("NomePastaDadosControlo"), pasta);
    settings::SaveSetting(app, seccao, QStringLiteral("NomePastaDadosControlo-Carvelo"), pasta);
    settings::SaveSetting(app, seccao, QStringLiteral("NomePastaObras"), obras);
    PastaControlo = pasta;
    ModoControloCustos = true;
    const QString caminho = BaseControlo::CaminhoFicheiro(pasta);
    if (QFileInfo::exists(caminho))
        return;
    BaseControlo::CriaBaseControlo(caminho);
    BaseConfiguracao::CriaFicheiro(pasta + QStringLiteral("carvelo.configur"));
    FuncoesPublicas::FechaConfiguracao();
    {
        db::Database c = db::Database::open(pasta + QStringLiteral("carvelo.configur"));
        FuncoesPublicas::GravaValorUtilizador(c, FuncoesPublicas::UtilizadorActual(), QStringLiteral("Obras-verrelatorio"), QStringLiteral("1"));
    }
    const QString modelo = pasta + QStringLiteral("plano.xml");
    {
        // The inner block closes the file, so its bytes are written out before ProjectPlan opens
        // it.
        QFile f(modelo);
        f.open(QIODevice::WriteOnly);
        f.write(okrPlano());
    }
    {
        office::ProjectPlan plano;
        plano.open(modelo);
        for (int r = 1; r <= kComprasOKR; ++r) {
            plano.setResourceText(r, office::ResourceField::KindMark, QStringLiteral("c"));
            // Purchase 1 has its deadlines on 8 June and 8 July 2026, purchase 20 on 19 October
            // and 18 November. All of them are past on the day the benchmark fixes.
            plano.setResourceDate(r, office::ResourceField::ConsultationDeadline, QDate(2026, 6, 1).addDays(r * 7));
            plano.setResourceDate(r, office::ResourceField::AwardDeadline, QDate(2026, 7, 1).addDays(r * 7));
        }
        // The save must come before the copying below, or the works' plans would lack the marks
        // and deadlines.
        plano.save();
    }
    db::Database base = db::Database::open(caminho);
    db::Transaction t(base);
    db::RowWriter escrita(base, db::Replacement::creator("a benchmark's data"), QStringLiteral("Obras"),
                          {QStringLiteral("obra"), QStringLiteral("NomeObra"), QStringLiteral("Estado"), QStringLiteral("controleplaneamento"),
                           QStringLiteral("donoobra"), QStringLiteral("datainicio"), QStringLiteral("prazo"), QStringLiteral("prazoprorrogacao"),
                           QStringLiteral("linkproject")});
    for (int i = 1; i <= kObrasOKR; ++i) {
        const QString obra = QStringLiteral("OB%1").arg(i);
        QDir().mkpath(obras + obra);
        QFile::copy(modelo, obras + obra + QStringLiteral("/plano.xml"));
        // The stored link is relative to the works folder, as in OB1/plano.xml, while the copy is
        // made under the full path.
        escrita.insert({obra, obra, true, true, QStringLiteral("Ana"), QDate(2026, 1, 5), qint64(400), qint64(30),
                        QString(obra + QStringLiteral("/plano.xml"))});
    }
    t.commit();
}

void BM_RelatorioOKR40Obras2000Tarefas(benchmark::State &state)
{
    const QString pasta = BenchControlo::Pasta(QStringLiteral("okr"));
    okrPrepara(pasta);
    RegistaImpressoesRegisto();
    // A fixed day keeps the lateness of tasks and purchases the same whenever the benchmark runs.
    // It falls 345 days after the works' start, inside their 400-day term.
    Relogio::DefineAgora(QDateTime(QDate(2026, 12, 16), QTime(10, 0)));
    QStringList obras;
    for (int i = 1; i <= kObrasOKR; ++i)
        obras << QStringLiteral("OB%1").arg(i);
    std::shared_ptr<SuperficieContada> ultima;
    // The run asks this factory for its surface; keeping a shared pointer here lets the counts be
    // read after the run has let go of it.
    ExecucoesRegisto::DefineSuperficies([&ultima] {
        ultima = std::make_shared<SuperficieContada>();
        return ultima;
    });
    QElapsedTimer relogio;
    qint64 decorrido = 0;
    for (auto _ : state) {
        relogio.start();
        const bool impresso = ExecucoesRegisto::ImprimeRelatorioOKR(obras);
        decorrido += relogio.elapsed();
        // All the works must come out as a single print.
        if (!impresso || !ultima || ultima->impressoes != 1) {
            state.SkipWithError("the report was not printed");
            break;
        }
    }
    // The factory refers to a local variable, so it must be removed before this function returns.
    ExecucoesRegisto::DefineSuperficies({});
    Relogio::DefineAgora(std::nullopt);
    state.counters["texts"] = ultima ? double(ultima->textos) : 0;
    // Total time over runs times works: two runs taking 8,000 ms together give 8000 / 80 = 100 ms.
    // The minimum of 1 avoids dividing by zero.
    state.counters["ms_per_work"] = double(decorrido) / double(std::max<benchmark::IterationCount>(state.iterations(), 1) * kObrasOKR);
    state.counters["target_ms"] = 10000;
}
BENCHMARK(BM_RelatorioOKR40Obras2000Tarefas)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
