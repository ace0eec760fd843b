// The site plans: the look-ahead import from a plan of 5,000 tasks, 1,000 of them in the eight
// weeks and split, read and written into a week in under 1 s, in a budget file and in a site's
// week of the cost-control database; the task chart of 2,000 coded
// tasks opened (read, laid out, the screen painted) in under 500 ms, and redrawn after a change
// in under 300 ms.

#include "costcontrol/data/BaseControlo.h"
#include "planning/siteplans/frmPlano2.h"
#include "planning/weeklyplan/ImportacaoAntevisao.h"
#include "planning/weeklyplan/RegistoPlanoSemanal.h"
#include "platform/office/PlanSession.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

const QDate kSegunda(2025, 3, 10);

QTemporaryDir &obraPasta()
{
    static QTemporaryDir pasta;
    return pasta;
}

// tarefas tasks under summaries of ten; every fifth from `dentro` on falls in the eight weeks
// and is split (work on its Monday and Thursday); the others lie a year earlier. With codigos,
// the first `codigos` plain tasks carry a code under their summary's and a purchase.
QString obraPlano(int tarefas, int dentro, int codigos)
{
    const QString caminho = obraPasta().filePath(QStringLiteral("plano_%1_%2.xml").arg(tarefas).arg(codigos));
    if (QFile::exists(caminho))
        return caminho;
    QByteArray t, a, r;
    r += "<Resource><UID>1</UID><ID>1</ID><Name>Betão pronto</Name><ExtendedAttribute><FieldID>205520904</FieldID>"
         "<Value>c</Value></ExtendedAttribute></Resource>";
    int uid = 0, dentroFeitas = 0, codigosFeitos = 0;
    for (int i = 0; i < tarefas; ++i) {
        ++uid;
        const bool resumo = i % 10 == 0;
        const bool noPeriodo = !resumo && dentroFeitas < dentro && i % 5 != 0;
        QDate inicio = noPeriodo ? kSegunda.addDays(7 * (i % 8)) : kSegunda.addYears(-1);
        QDate fim = inicio.addDays(3);
        QByteArray campos;
        if (resumo && codigos > 0)
            campos = QStringLiteral("<ExtendedAttribute><FieldID>188743999</FieldID><Value>%1</Value></ExtendedAttribute>")
                         .arg(i / 10 + 1).toUtf8();
        else if (!resumo && codigosFeitos < codigos) {
            campos = QStringLiteral("<ExtendedAttribute><FieldID>188743999</FieldID><Value>%1.%2</Value></ExtendedAttribute>")
                         .arg(i / 10 + 1).arg(i % 10).toUtf8();
            ++codigosFeitos;
            a += QStringLiteral("<Assignment><UID>%1</UID><TaskUID>%1</TaskUID><ResourceUID>1</ResourceUID><Units>1</Units></Assignment>")
                     .arg(uid).toUtf8();
        }
        t += QStringLiteral("<Task><UID>%1</UID><ID>%1</ID><Name>Tarefa %1</Name><OutlineLevel>%2</OutlineLevel>"
                            "<Start>%3T08:00:00</Start><Finish>%4T17:00:00</Finish><PercentComplete>%5</PercentComplete>")
                 .arg(uid).arg(resumo ? 1 : 2).arg(inicio.toString(Qt::ISODate), fim.toString(Qt::ISODate)).arg(i % 101).toUtf8()
             + campos + "</Task>";
        if (noPeriodo) {
            ++dentroFeitas;
            a += QStringLiteral("<Assignment><UID>%1</UID><TaskUID>%1</TaskUID><ResourceUID>1</ResourceUID><Units>1</Units>").arg(uid + 100000).toUtf8();
            for (int d = 0; d < 4; ++d)
                a += QStringLiteral("<TimephasedData><Type>1</Type><UID>%1</UID><Start>%2T08:00:00</Start><Finish>%2T17:00:00</Finish>"
                                    "<Unit>2</Unit><Value>PT%3H0M0S</Value></TimephasedData>")
                         .arg(uid + 100000).arg(inicio.addDays(d).toString(Qt::ISODate)).arg(d == 0 || d == 3 ? 8 : 0).toUtf8();
            a += "</Assignment>";
        }
    }
    QFile f(caminho);
    f.open(QIODevice::WriteOnly);
    f.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Project xmlns=\"http://schemas.microsoft.com/project\"><Tasks>"
            "<Task><UID>0</UID><ID>0</ID><Name>Obra</Name><OutlineLevel>0</OutlineLevel></Task>" + t + "</Tasks><Resources>"
            + r + "</Resources><Assignments>" + a + "</Assignments></Project>");
    return caminho;
}

void BM_ImportaAntecipacao(benchmark::State &state)
{
    const QString plano = obraPlano(5000, 1000, 0);
    static db::Database base = [] {
        db::Database b = db::Database::create(obraPasta().filePath(QStringLiteral("Importacao.bvx")));
        planosemanal::RegistoPlanoSemanal(b, std::nullopt, planosemanal::RegistoPlanoSemanal::PoliticaEsquema::TabelasDoOrcamento).criaTabelasEmFalta();
        return b;
    }();
    planosemanal::RegistoPlanoSemanal loja(base, std::nullopt, planosemanal::RegistoPlanoSemanal::PoliticaEsquema::TabelasDoOrcamento);
    std::size_t linhas = 0;
    for (auto _ : state) {
        state.PauseTiming();
        base.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("DELETE FROM PlanoSemanasA"));
        base.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("DELETE FROM PlanoSemanaB"));
        state.ResumeTiming();
        office::ProjectPlan p;
        p.open(plano);
        const std::vector<planosemanal::LinhaAntevisaoImportada> l = planosemanal::LinhasAntecipacao(p, kSegunda, 80);
        loja.escreveAntevisaoImportada(kSegunda, l, 24);
        linhas = l.size();
    }
    state.counters["lines"] = double(linhas);
    state.counters["target_ms"] = 1000;
}
BENCHMARK(BM_ImportaAntecipacao)->Unit(benchmark::kMillisecond);

// The same plan into a site's week of the cost-control database, as the site window stores it:
// the look-ahead lines in one transaction, the week's own plan left alone.
void BM_ImportaAntecipacaoObra(benchmark::State &state)
{
    const QString plano = obraPlano(5000, 1000, 0);
    static db::Database base = [] {
        const QString caminho = obraPasta().filePath(QStringLiteral("BREVANTIX.CCUSTOS"));
        BaseControlo::CriaBaseControlo(caminho);
        return db::Database::open(caminho);
    }();
    planosemanal::RegistoPlanoSemanal loja(base, QStringLiteral("A1"), planosemanal::RegistoPlanoSemanal::PoliticaEsquema::Existentes);
    std::size_t linhas = 0;
    for (auto _ : state) {
        state.PauseTiming();
        base.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("DELETE FROM PlanoSemanasA"));
        state.ResumeTiming();
        office::ProjectPlan p;
        p.open(plano);
        const std::vector<planosemanal::LinhaAntevisaoImportada> l = planosemanal::LinhasAntecipacao(p, kSegunda, 80);
        loja.escreveAntevisaoImportada(kSegunda, l, 24, {false, false});
        linhas = l.size();
    }
    state.counters["lines"] = double(linhas);
    state.counters["target_ms"] = 1000;
}
BENCHMARK(BM_ImportaAntecipacaoObra)->Unit(benchmark::kMillisecond);

frmPlano2 &obraGrafico()
{
    static frmPlano2 *grafico = [] {
        auto *g = new frmPlano2();
        g->link = obraPlano(2200, 0, 2000);
        office::PlanSession::instance().activate(g->link);
        return g;
    }();
    return *grafico;
}

// What the user waits on: the plan read and laid out, and the view of a 1920 x 1080 screen
// painted, at the top left on opening and in the middle of the chart after a change.
void obraPinta(frmPlano2 &g, QImage &imagem, const QPoint &canto)
{
    QPainter pintor(&imagem);
    pintor.translate(-canto);
    g.Desenha(&pintor, QRect(canto, imagem.size()));
}

void BM_GraficoPlano(benchmark::State &state)
{
    frmPlano2 &g = obraGrafico();
    QImage imagem(1920, 1080, QImage::Format_RGB32);
    for (auto _ : state) {
        g.DesenhaPlano();
        obraPinta(g, imagem, QPoint(0, 0));
    }
    state.counters["boxes"] = double(g.Topo.size() + g.Sub.size());
    state.counters["target_ms"] = 500;
}
BENCHMARK(BM_GraficoPlano)->Unit(benchmark::kMillisecond);

void BM_RedesenhoPlano(benchmark::State &state)
{
    frmPlano2 &g = obraGrafico();
    g.DesenhaPlano();
    QImage imagem(1920, 1080, QImage::Format_RGB32);
    const QPoint meio(g.Picture1->width() / 2, 0);
    for (auto _ : state) {
        g.DesenhaPlano();
        obraPinta(g, imagem, meio);
    }
    state.counters["target_ms"] = 300;
}
BENCHMARK(BM_RedesenhoPlano)->Unit(benchmark::kMillisecond);

} // namespace
