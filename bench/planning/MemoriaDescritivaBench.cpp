// The work-plan memorandum: its window listing a plan of 2,000 tasks against an MD folder of 3,000
// texts, the folder read once, under 200 ms; the folder's listing and lookups alone beside it. The
// method statement of 300 texts with two pictures of 1 MB each: time and peak heap.

#include "common/Globais.h"
#include "planning/memorandum/MemoriaDescritiva.h"
#include "planning/memorandum/PastaMD.h"
#include "planning/memorandum/windows/frmImagensMD.h"
#include "platform/office/PlanSession.h"
#include "platform/ui/FlexGrid.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <malloc.h>

#include <algorithm>
#include <memory>

#include <benchmark/benchmark.h>

namespace {

// Times two pieces of work on generated files. The first half builds one plan of 2,000 tasks and
// one folder of 3,000 empty texts, shared by its two benchmarks: one lists the folder and looks up
// a key for each task, the other refreshes the window over the plan held by the process-wide
// session. The second half gives each benchmark call a folder and plan of its own, runs
// MemoriaDescritiva over them with scripted answers and saves the second document it asked for,
// sampling the heap on the way.
constexpr int kTarefasMemoriaDescritiva = 2000;
constexpr int kFicheiros = 3000;

// pasta owns the directory in which both paths lie, so the files last as long as this object.
struct PlanoMD
{
    QTemporaryDir pasta;
    QString plano;
    QString md;
};

// Every second task has its text; the other texts belong to no task.
PlanoMD &planoMD()
{
    // The library may call a benchmark function several times while it settles the iteration
    // count; the local static writes the files once and keeps them until the process ends.
    static PlanoMD p = [] {
        PlanoMD p;
        p.plano = p.pasta.filePath(QStringLiteral("plano.xml"));
        p.md = p.pasta.filePath(QStringLiteral("MD"));
        QDir().mkpath(p.md);
        QByteArray xml = R"(<?xml version="1.0" encoding="UTF-8"?><Project xmlns="http://schemas.microsoft.com/project">)"
                         R"(<MinutesPerDay>480</MinutesPerDay><Tasks><Task><UID>0</UID><ID>0</ID><Name>Obra</Name><OutlineLevel>0</OutlineLevel></Task>)";
        for (int i = 1; i <= kTarefasMemoriaDescritiva; ++i) {
            const QByteArray nome = "Tarefa " + QByteArray::number(i) + " de betão";
            xml += "<Task><UID>" + QByteArray::number(i) + "</UID><ID>" + QByteArray::number(i) + "</ID><Name>" + nome
                   + "</Name><OutlineLevel>" + (i % 20 == 1 ? "1" : "2") + "</OutlineLevel><Duration>PT16H0M0S</Duration>";
            // Even tasks carry their name as the field's value, and the texts are named after it:
            // task 2 goes with "CRIADO-Tarefa 2 de betão.docx".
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
            // 1,000 names belong to even tasks; the odd numbers up to 2,000 and everything from
            // 2,001 on give 2,000 names that no task's key should reach.
            const QString nome = i <= kTarefasMemoriaDescritiva && i % 2 == 0 ? QStringLiteral("CRIADO-Tarefa %1 de betão.docx").arg(i)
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
        // Built inside the loop, so each iteration pays for reading the folder as well as for the
        // 2,000 lookups.
        const memorandum::ListagemMD listagem(p.md);
        int encontrados = 0;
        for (int i = 1; i <= kTarefasMemoriaDescritiva; ++i)
            encontrados += !listagem.textoDaChave(QStringLiteral("Tarefa %1 de betão").arg(i)).isEmpty();
        // Exactly 1,000 keys must be found: a listing that missed its texts could look fast
        // without doing the work.
        if (encontrados != kTarefasMemoriaDescritiva / 2)
            state.SkipWithError("texts not found");
        benchmark::DoNotOptimize(encontrados);
    }
}
BENCHMARK(BM_ListagemMD)->Unit(benchmark::kMillisecond);

void BM_JanelaMDListaTarefas(benchmark::State &state)
{
    PlanoMD &p = planoMD();
    // The session is one object for the whole process: it is emptied before and after, so no plan
    // passes from one benchmark to another.
    office::PlanSession::instance().clear();
    if (office::PlanSession::instance().activate(p.plano) != office::PlanOpen::Opened) {
        state.SkipWithError("the plan could not be read");
        return;
    }
    // The window is built and shown before the loop, so the time is that of Actualizar alone.
    frmImagensMD janela;
    janela.resize(1200, 800);
    janela.show();
    for (auto _ : state) {
        janela.Actualizar();
        benchmark::DoNotOptimize(janela.MSFG->Rows());
    }
    // Expects 2,001 rows, one more than the tasks numbered from 1, so that a short list does not
    // pass for a quick one.
    if (janela.MSFG->Rows() != kTarefasMemoriaDescritiva + 1)
        state.SkipWithError("tasks missing from the list");
    // Reported beside the time for the reader; nothing here compares the two.
    state.counters["target_ms"] = 200;
    office::PlanSession::instance().clear();
}
BENCHMARK(BM_JanelaMDListaTarefas)->Unit(benchmark::kMillisecond);

} // namespace

// The method statement of a run of 300 tasks, each with its text in the MD folder holding two
// pictures of 1 MB: the run and the document's save, with the heap's peak. The texts are copies
// of the firm's model, as the window makes them, so every text holds the same two pictures; a run
// of 60 texts with pictures of their own shows what each new picture costs.
namespace {

std::size_t heapEmUso()
{
#if defined(__GLIBC__)
    return mallinfo2().uordblks;
#else
    // Without glibc each sample is 0, and so is the reported peak.
    return 0;
#endif
}

QString imagemRuido(const QString &caminho, quint32 semente)
{
    // Noise does not compress: about 1 MB as PNG.
    QImage img(600, 580, QImage::Format_RGB888);
    // A given seed gives the same picture on each run; different seeds keep pictures distinct.
    QRandomGenerator gerador(semente);
    // A row of 600 pixels at 3 bytes is 1,800 bytes, or 450 whole 32-bit values, so no pixel is
    // left unfilled; 580 rows make 1,044,000 bytes.
    for (int y = 0; y < img.height(); ++y)
        gerador.fillRange(reinterpret_cast<quint32 *>(img.scanLine(y)), img.bytesPerLine() / 4);
    img.save(caminho, "PNG");
    return caminho;
}

void escreveTexto(const QString &caminho, const QString &a, const QString &b)
{
    office::WordDocument d;
    d.typeText(QStringLiteral("Execução da tarefa conforme o caderno de encargos.\r\nMeios e sequência de trabalho.\r\n"));
    d.addPicture(a);
    d.typeText(QStringLiteral("\r\n"));
    d.addPicture(b);
    d.save(caminho);
}

struct RunMD
{
    QTemporaryDir pasta;
    memorandum::FotografiaPlano plano;
};

// The caller owns the result; deleting it also removes the temporary folder with its texts, so it
// must outlive the run that reads them.
RunMD *runMD(int textos, bool imagensProprias)
{
    auto *r = new RunMD;
    const QString md = r->pasta.filePath(QStringLiteral("MD"));
    QDir().mkpath(md);
    const QString modelo = r->pasta.filePath(QStringLiteral("texto.docx"));
    escreveTexto(modelo, imagemRuido(r->pasta.filePath(QStringLiteral("a.png")), 1), imagemRuido(r->pasta.filePath(QStringLiteral("b.png")), 2));
    r->plano.pasta = r->pasta.path();
    r->plano.inicioProjecto = QDateTime(QDate(2025, 3, 3), QTime(8, 0));
    // One row more than the texts: row 0 keeps its defaults and task i sits at index i.
    r->plano.linhas.resize(std::size_t(textos) + 1);
    for (int i = 1; i <= textos; ++i) {
        const QString chave = QStringLiteral("Tarefa %1").arg(i);
        const QString texto = QDir(md).filePath(QStringLiteral("CRIADO-%1.docx").arg(chave));
        // a.png and b.png are overwritten for each task, which works because escreveTexto saves
        // its document before the next pair is drawn. Seeds 10i and 10i + 1 never meet: task 1
        // takes 10 and 11, task 2 takes 20 and 21, and the model keeps 1 and 2.
        if (imagensProprias)
            escreveTexto(texto, imagemRuido(r->pasta.filePath(QStringLiteral("a.png")), quint32(10 * i)),
                         imagemRuido(r->pasta.filePath(QStringLiteral("b.png")), quint32(10 * i + 1)));
        else
            QFile::copy(modelo, texto);
        memorandum::TarefaMD &t = r->plano.linhas[std::size_t(i)];
        t.vazia = false;
        t.id = i;
        t.nome = chave;
        t.chave = chave;
        t.nivel = 2;
        t.duracao = 960;
        t.folga = 480;
        t.inicio = r->plano.inicioProjecto.addDays(i % 200);
        t.fim = t.inicio.addDays(2);
        t.atribuicoes = {memorandum::AtribuicaoMD{QStringLiteral("m"), QStringLiteral("Pedreiro"), 2},
                         memorandum::AtribuicaoMD{QStringLiteral("e"), QStringLiteral("Grua"), 1}};
    }
    return r;
}

class SinkBench final : public memorandum::DestinoDocumentos
{
public:
    office::WordDocument &novoDocumento() override
    {
        documentos.push_back(std::make_unique<office::WordDocument>());
        return *documentos.back();
    }
    // Held by pointer because novoDocumento hands out references: the vector may move its elements
    // as it grows, but the documents stay where they are.
    std::vector<std::unique_ptr<office::WordDocument>> documentos;
};

void BM_ModoExecucaoTextos(benchmark::State &state)
{
    const int textos = int(state.range(0));
    const bool proprias = state.range(1) != 0;
    const std::unique_ptr<RunMD> r(runMD(textos, proprias));
    const QString saida = r->pasta.filePath(QStringLiteral("Modo de Execução.docx"));
    double pico = 0, tamanho = 0;
    for (auto _ : state) {
        // Taken before the sink exists, so the peak counts what this iteration adds and not the
        // plan or earlier runs.
        const std::size_t base = heapEmUso();
        std::size_t maximo = base;
        SinkBench sink;
        memorandum::InteraccaoMD io;
        // Each progress step doubles as a heap sample, and the peak is the highest sample.
        io.passo = [&maximo](const QString &, int, int) {
            maximo = std::max(maximo, heapEmUso());
            return true;
        };
        io.continuar = [](const QString &) { return true; };
        // A fixed draw in place of a random one keeps the iterations alike.
        io.sorteio = [] { return 2; };
        memorandum::MemoriaDescritiva memoria(r->plano, sink, io);
        const memorandum::ResultadoMD resultado = memoria.executa();
        // The order matters: the count is checked before documentos[1] is touched, and the save,
        // which belongs to the timed work, runs only when no text is missing.
        if (!resultado.textosEmFalta.isEmpty() || sink.documentos.size() != 3 || !sink.documentos[1]->save(saida)) {
            state.SkipWithError("the method statement was not written whole");
            return;
        }
        // A last sample after the save, while the sink still holds the three documents. maximo
        // started at base, so the unsigned subtraction below cannot wrap.
        maximo = std::max(maximo, heapEmUso());
        pico = double(maximo - base) / (1 << 20);
        tamanho = double(QFileInfo(saida).size()) / (1 << 20);
    }
    state.counters["peak_heap_MB"] = pico;
    state.counters["document_MB"] = tamanho;
}
// The first argument is the number of texts, the second whether each has its own pictures: 300
// copies of the model, then 60 texts with 120 different pictures.
BENCHMARK(BM_ModoExecucaoTextos)->Args({300, 0})->Args({60, 1})->Iterations(2)->Unit(benchmark::kMillisecond);

} // namespace
