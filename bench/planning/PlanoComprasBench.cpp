// A site's purchase plan: a plan of 3,000 tasks with 400 purchases beside 300 purchase folders,
// its parts timed apart (reading the plan, finding the site and listing its folders, the rows with
// their folders matched, the grid filled), all of it under 2 s; one purchase saved into the plan
// under 200 ms.

#include "common/Globais.h"
#include "common/Relogio.h"
#include "firm/PastaObra.h"
#include "planning/siteplans/data/LinhasPlanoCompras.h"
#include "planning/siteplans/frmPlanoCompras.h"
#include "platform/office/PlanSession.h"
#include "platform/settings/Settings.h"
#include "platform/ui/FlexGrid.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int kTarefasPlanoCompras = 3000;
constexpr int kCompras = 400;
constexpr int kPastas = 300;

struct ObraCompras
{
    QTemporaryDir raiz;
    QString obras, pastaObra, plano;
};

// The works folder with 40 other sites before this one, its 300 purchase folders (every other one
// a purchase's) and its plan: every tenth task a top task, every purchase on two tasks.
ObraCompras &obraCompras()
{
    static ObraCompras o = [] {
        ObraCompras o;
        o.obras = o.raiz.filePath(QStringLiteral("Obras"));
        for (int i = 0; i < 40; ++i)
            QDir().mkpath(o.obras + QStringLiteral("/2026/Obra %1").arg(i));
        o.pastaObra = o.obras + QStringLiteral("/2026/Obra OBC");
        QDir().mkpath(o.pastaObra + QStringLiteral("/2.fornecimentos"));
        QFile(o.pastaObra + QStringLiteral("/OBC.custos")).open(QIODevice::WriteOnly);
        for (int p = 0; p < kPastas; ++p)
            QDir().mkpath(o.pastaObra + QStringLiteral("/2.fornecimentos/%1-%2").arg(p + 1).arg(
                                            p % 2 == 0 ? QStringLiteral("Compra %1").arg(p) : QStringLiteral("Pasta %1").arg(p)));
        QByteArray t, r, a;
        for (int i = 1; i <= kTarefasPlanoCompras; ++i)
            t += QStringLiteral("<Task><UID>%1</UID><ID>%1</ID><Name>Tarefa %1</Name><OutlineLevel>%2</OutlineLevel></Task>")
                     .arg(i)
                     .arg(i % 10 == 1 ? 1 : 2)
                     .toUtf8();
        int atribuicao = 0;
        for (int c = 0; c < kCompras; ++c) {
            r += QStringLiteral("<Resource><UID>%1</UID><ID>%1</ID><Name>Compra %2</Name><ExtendedAttribute><FieldID>205520904</FieldID>"
                                "<Value>c</Value></ExtendedAttribute></Resource>")
                     .arg(c + 1)
                     .arg(c)
                     .toUtf8();
            for (int k = 0; k < 2; ++k)
                a += QStringLiteral("<Assignment><UID>%1</UID><TaskUID>%2</TaskUID><ResourceUID>%3</ResourceUID><Units>1</Units></Assignment>")
                         .arg(++atribuicao)
                         .arg((c * 7 + k * 1500) % kTarefasPlanoCompras + 1)
                         .arg(c + 1)
                         .toUtf8();
        }
        o.plano = o.raiz.filePath(QStringLiteral("plano.xml"));
        QFile f(o.plano);
        f.open(QIODevice::WriteOnly);
        f.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Project xmlns=\"http://schemas.microsoft.com/project\"><Tasks>"
                "<Task><UID>0</UID><ID>0</ID><Name>Obra</Name><OutlineLevel>0</OutlineLevel></Task>"
                + t + "</Tasks><Resources>" + r + "</Resources><Assignments>" + a + "</Assignments></Project>");
        f.close();
        office::ProjectPlan p;
        p.open(o.plano);
        for (int c = 1; c <= kCompras; ++c) {
            p.setResourceDate(c, office::ResourceField::ConsultationDeadline, QDate(2026, 11, 1).addDays(c % 90));
            p.setResourceDate(c, office::ResourceField::AwardDeadline, QDate(2026, 11, 20).addDays(c % 90));
            p.setResourceMinutes(c, office::ResourceField::AwardLead, 3360 * (c % 6));
        }
        p.save();
        return o;
    }();
    return o;
}

void BM_ComprasLeituraPlano(benchmark::State &state)
{
    const ObraCompras &o = obraCompras();
    for (auto _ : state) {
        office::ProjectPlan p;
        benchmark::DoNotOptimize(p.open(o.plano));
    }
}
BENCHMARK(BM_ComprasLeituraPlano)->Unit(benchmark::kMillisecond);

void BM_ComprasPastas(benchmark::State &state)
{
    const ObraCompras &o = obraCompras();
    for (auto _ : state) {
        planocompras::ListaPastas l;
        l.PastaObra = PastaObra::Procura(o.obras, QStringLiteral("OBC")).PastaDaObra;
        l.PastaObraEncontrada = !l.PastaObra.isEmpty();
        planocompras::ProcuraPastaCompra(l);
        benchmark::DoNotOptimize(l.PastasCompras.size());
        state.counters["pastas"] = double(l.PastasCompras.size());
    }
}
BENCHMARK(BM_ComprasPastas)->Unit(benchmark::kMillisecond);

// The rows with the folder search and matching; the plan already read.
void BM_ComprasModelo(benchmark::State &state)
{
    const ObraCompras &o = obraCompras();
    office::ProjectPlan p;
    p.open(o.plano);
    for (auto _ : state) {
        planocompras::ModeloPlanoCompras m;
        m.Carrega(&p, o.obras, QStringLiteral("OBC"));
        benchmark::DoNotOptimize(m.Indicadores(QDate(2026, 12, 16)));
        state.counters["linhas"] = double(m.linhas.size());
    }
}
BENCHMARK(BM_ComprasModelo)->Unit(benchmark::kMillisecond);

// The window's whole load: the plan held by the session, the rows, the grid filled.
void BM_ComprasJanela(benchmark::State &state)
{
    ObraCompras &o = obraCompras();
    settings::SaveSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("NomePastaObras"), o.obras);
    ObraActual = QStringLiteral("OBC");
    Relogio::DefineAgora(QDateTime(QDate(2026, 12, 16), QTime(9, 0)));
    frmPlanoCompras j;
    j.link = o.plano;
    for (auto _ : state) {
        office::PlanSession::instance().clear();
        j.CarregaPlanoCompras();
        state.counters["grelha"] = double(j.MSFG2->Rows());
    }
}
BENCHMARK(BM_ComprasJanela)->Unit(benchmark::kMillisecond);

// One purchase's observation changed and saved into the plan file.
void BM_ComprasGravacao(benchmark::State &state)
{
    ObraCompras &o = obraCompras();
    office::PlanSession::instance().clear();
    office::PlanSession::instance().activate(o.plano);
    int n = 0;
    for (auto _ : state) {
        office::PlanSession::instance().apply([&](office::ProjectPlan &p) {
            // As the editor saves it: against the purchase it showed, read from the plan.
            const planocompras::EdicaoCompra lida =
                planocompras::EdicaoDaLinha(planocompras::ModeloPlanoCompras::LeCompra(p, 1));
            planocompras::EdicaoCompra e = lida;
            e.observacao = QStringLiteral("nota %1").arg(++n);
            return planocompras::GravaEdicao(p, 1, lida, e, QDate(2026, 12, 16)).mudou;
        });
    }
}
BENCHMARK(BM_ComprasGravacao)->Unit(benchmark::kMillisecond);

} // namespace
