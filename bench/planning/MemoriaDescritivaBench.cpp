// The work-plan memorandum: its window listing a plan of 2,000 tasks against an MD folder of 3,000
// texts, the folder read once, under 200 ms; the folder's listing and lookups alone beside it.

#include "common/Globais.h"
#include "planning/memorandum/PastaMD.h"
#include "planning/memorandum/windows/frmImagensMD.h"
#include "platform/office/PlanSession.h"
#include "platform/ui/FlexGrid.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int kTarefas = 2000;
constexpr int kFicheiros = 3000;

struct PlanoMD
{
    QTemporaryDir pasta;
    QString plano;
    QString md;
};

// Every second task has its text; the other texts belong to no task.
PlanoMD &planoMD()
{
    static PlanoMD p = [] {
        PlanoMD p;
        p.plano = p.pasta.filePath(QStringLiteral("plano.xml"));
        p.md = p.pasta.filePath(QStringLiteral("MD"));
        QDir().mkpath(p.md);
        QByteArray xml = R"(<?xml version="1.0" encoding="UTF-8"?><Project xmlns="http://schemas.microsoft.com/project">)"
                         R"(<MinutesPerDay>480</MinutesPerDay><Tasks><Task><UID>0</UID><ID>0</ID><Name>Obra</Name><OutlineLevel>0</OutlineLevel></Task>)";
        for (int i = 1; i <= kTarefas; ++i) {
            const QByteArray nome = "Tarefa " + QByteArray::number(i) + " de betão";
            xml += "<Task><UID>" + QByteArray::number(i) + "</UID><ID>" + QByteArray::number(i) + "</ID><Name>" + nome
                   + "</Name><OutlineLevel>" + (i % 20 == 1 ? "1" : "2") + "</OutlineLevel><Duration>PT16H0M0S</Duration>";
            if (i % 2 == 0)
                xml += "<ExtendedAttribute><FieldID>188743998</FieldID><Value>" + nome + "</Value></ExtendedAttribute>";
            xml += "</Task>";
        }
        xml += "</Tasks></Project>";
        QFile f(p.plano);
        f.open(QIODevice::WriteOnly);
        f.write(xml);
        f.close();
        for (int i = 1; i <= kFicheiros; ++i) {
            const QString nome = i <= kTarefas && i % 2 == 0 ? QStringLiteral("CRIADO-Tarefa %1 de betão.docx").arg(i)
                                                             : QStringLiteral("%1-Outro texto %1.docx").arg(i);
            QFile t(QDir(p.md).filePath(nome));
            t.open(QIODevice::WriteOnly);
        }
        return p;
    }();
    return p;
}

void BM_ListagemMD(benchmark::State &state)
{
    const PlanoMD &p = planoMD();
    for (auto _ : state) {
        const memorandum::ListagemMD listagem(p.md);
        int encontrados = 0;
        for (int i = 1; i <= kTarefas; ++i)
            encontrados += !listagem.textoDaChave(QStringLiteral("Tarefa %1 de betão").arg(i)).isEmpty();
        if (encontrados != kTarefas / 2)
            state.SkipWithError("texts not found");
        benchmark::DoNotOptimize(encontrados);
    }
}
BENCHMARK(BM_ListagemMD)->Unit(benchmark::kMillisecond);

void BM_JanelaMDListaTarefas(benchmark::State &state)
{
    PlanoMD &p = planoMD();
    office::PlanSession::instance().clear();
    if (office::PlanSession::instance().activate(p.plano) != office::PlanOpen::Opened) {
        state.SkipWithError("the plan could not be read");
        return;
    }
    frmImagensMD janela;
    janela.resize(1200, 800);
    janela.show();
    for (auto _ : state) {
        janela.Actualizar();
        benchmark::DoNotOptimize(janela.MSFG->Rows());
    }
    if (janela.MSFG->Rows() != kTarefas + 1)
        state.SkipWithError("tasks missing from the list");
    state.counters["target_ms"] = 200;
    office::PlanSession::instance().clear();
}
BENCHMARK(BM_JanelaMDListaTarefas)->Unit(benchmark::kMillisecond);

} // namespace
