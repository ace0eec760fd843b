// A price bank of 100,000 concepts in FIEBDC-3, generated: 80,000 resources of the three types
// and 20,000 compound concepts of five lines each (resources and the compound before), with a
// long text each. Timed: the file read and checked whole, and read and imported into a new price
// database. Target, on one core: the import in under 10 s (shown in the benchmark's label), with
// the peak of memory beside it. Then files of half a MiB to 1 MiB made to cost a reader more than
// their size: chapters each naming the next twice, refused in under a second; a chapter of 60,000
// percentage lines and an article of as many, imported in a time that follows their rows (shown);
// and a road budget of 40 sections that each list the same 500 unit prices of 20 lines, 420,040
// rows from 30,040 lines of the file, imported whole under the bound on rows (its time and peak shown).

#include "PicoMemoria.h"

#include "budget/bc3/ImportacaoBc3.h"
#include "budget/bc3/LeitorBc3.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "platform/db/Database.h"
#include "storage/BasesDeDados.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr int kRecursos = 80000;
constexpr int kCompostos = 20000;

const QByteArray &bancoBc3()
{
    static const QByteArray banco = [] {
        QByteArray b;
        b += "~V|Bench|FIEBDC-3/2020\\30122026|Bench||ANSI||1||\r\n";
        b += "~K|\\2\\3\\3\\2\\2\\2\\2\\EUR\\||\\2\\\\\\\\\\\\\\\\\\\\\\\\EUR\\|\r\n";
        for (int i = 0; i < kRecursos; ++i) {
            const QByteArray c = "R" + QByteArray::number(i);
            b += "~C|" + c + "|u|Recurso gerado " + QByteArray::number(i) + "|" + QByteArray::number(1 + (i % 997) * 0.37, 'f', 2)
                 + "|301226|" + QByteArray::number(1 + i % 3) + "|\r\n";
            b += "~T|" + c + "|Recurso gerado " + QByteArray::number(i) + ", com a sua descri\xe7\xe3o longa de cat\xe1logo.|\r\n";
        }
        for (int i = 0; i < kCompostos; ++i) {
            const QByteArray c = "P" + QByteArray::number(i);
            b += "~C|" + c + "|m2|Pre\xe7o composto " + QByteArray::number(i) + "|10||0|\r\n";
            b += "~T|" + c + "|Pre\xe7o composto gerado " + QByteArray::number(i) + ", executado conforme o caderno de encargos.|\r\n";
            b += "~D|" + c + "|";
            for (int l = 0; l < 4; ++l)
                b += "R" + QByteArray::number((i * 4 + l) % kRecursos) + "\\1\\" + QByteArray::number(0.25 + l) + "\\";
            if (i > 0)
                b += "P" + QByteArray::number(i - 1) + "\\1\\0.1\\";
            b += "|\r\n";
        }
        return b;
    }();
    return banco;
}

void BM_LeBanco(benchmark::State &state)
{
    Linguagens2::CarregaTextos();
    const QByteArray &banco = bancoBc3();
    for (auto _ : state) {
        const Bc3::Leitura l = Bc3::Le(banco);
        if (!l.ficheiro)
            state.SkipWithError(l.erro.toStdString().c_str());
        benchmark::DoNotOptimize(l.ficheiro->conceitos.size());
    }
    state.SetLabel(std::to_string(banco.size() / (1024 * 1024)) + " MiB");
}

// A new price database in the folder, made by the program's creator: its path.
QString novaBaseDados(const QTemporaryDir &pasta, const QString &nome)
{
    const QString antes = CaminhoBaseDados;
    CaminhoBaseDados = pasta.filePath(nome);
    BasesDeDados::CriarBaseDados();
    const QString feita = CaminhoBaseDados;
    CaminhoBaseDados = antes;
    return feita;
}

void BM_ImportaBanco(benchmark::State &state)
{
    Linguagens2::CarregaTextos();
    const QByteArray &banco = bancoBc3();
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir pasta;
        db::Database bd = db::Database::open(novaBaseDados(pasta, QStringLiteral("Banco.bdd")));
        state.ResumeTiming();
        const Bc3::Leitura l = Bc3::Le(banco);
        if (!l.ficheiro) {
            state.SkipWithError(l.erro.toStdString().c_str());
            break;
        }
        const ImportacaoBc3::Resultado r = ImportacaoBc3::ImportaBaseDados(*l.ficheiro, bd);
        benchmark::DoNotOptimize(r.recursos);
        state.PauseTiming();
        bd.close();
        state.ResumeTiming();
    }
    state.SetLabel("target < 10 s; peak " + std::to_string(int(benchPicoMiB())) + " MiB");
}

// A file of about 1 MiB that makes much of little, by its kind.
QByteArray hostil(int tipo)
{
    QByteArray b = "~C|R##||r|0||0|\r\n~D|R##|C0#\\1\\1\\|\r\n";
    if (tipo == 0) {
        for (int i = 0; i < 20000; ++i) {
            const QByteArray proximo = "C" + QByteArray::number(i + 1) + "#\\1\\1\\";
            b += "~C|C" + QByteArray::number(i) + "#||c|0||0|\r\n~D|C" + QByteArray::number(i) + "#|" + proximo + proximo + "|\r\n";
        }
        return b + "~C|C20000#||c|1||0|\r\n";
    }
    const int linhas = 60000;
    QByteArray d = "A\\1\\10\\";
    for (int i = 0; i < linhas; ++i)
        d += "%X\\1\\0.01\\";
    b += "~C|C0#||c|0||0|\r\n~C|%X|%|x|1||0|\r\n~C|A|u|a|10||0|\r\n";
    if (tipo == 1)
        return b + "~D|C0#|" + d + "|\r\n";
    return b + "~D|C0#|P\\1\\1\\|\r\n~C|P|u|p|0||0|\r\n~D|P|" + d + "|\r\n";
}

// Each run reads the file and imports it as a new budget beside a new price database, both
// timed; rotulo says what came of it.
template <class Rotulo>
void importaComoOrcamento(benchmark::State &state, const QByteArray &bytes, Rotulo rotulo)
{
    Linguagens2::CarregaTextos();
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir pasta;
        const QString precos = novaBaseDados(pasta, QStringLiteral("Precos.bdd"));
        state.ResumeTiming();
        const Bc3::Leitura l = Bc3::Le(bytes);
        if (!l.ficheiro) {
            state.SkipWithError(l.erro.toStdString().c_str());
            break;
        }
        const ImportacaoBc3::Resultado r
            = ImportacaoBc3::ImportaOrcamento(*l.ficheiro, pasta.filePath(QStringLiteral("Importado.bvx")), precos, {});
        benchmark::DoNotOptimize(r.artigos);
        state.SetLabel(std::to_string(bytes.size() / 1024) + " KiB; " + rotulo(r));
    }
}

void BM_FicheiroHostil(benchmark::State &state)
{
    importaComoOrcamento(state, hostil(int(state.range(0))), [](const ImportacaoBc3::Resultado &r) {
        return r.erro.isEmpty() ? std::to_string(r.artigos + r.capitulos) + " rows" : std::string("refused, target < 1 s");
    });
}

// Sections that each name the same unit prices, as a road budget's do.
QByteArray seccoesRepetidas(int seccoes, int precos, int linhas)
{
    QByteArray b = "~K|\\2\\3\\3\\2\\2\\2\\2\\EUR\\||\\2\\\\\\\\\\\\\\\\\\\\\\\\EUR\\|\r\n";
    for (int r = 0; r < linhas; ++r)
        b += "~C|R" + QByteArray::number(r) + "|u|recurso|" + QByteArray::number(1 + r) + "||3|\r\n";
    for (int p = 0; p < precos; ++p) {
        b += "~C|U" + QByteArray::number(p) + "|m2|preço unitário|0||0|\r\n~D|U" + QByteArray::number(p) + "|";
        for (int r = 0; r < linhas; ++r)
            b += "R" + QByteArray::number(r) + "\\1\\0.5\\";
        b += "|\r\n";
    }
    QByteArray raiz = "~C|OBRA##||estrada|0||0|\r\n~D|OBRA##|";
    for (int s = 0; s < seccoes; ++s) {
        raiz += "S" + QByteArray::number(s) + "#\\1\\1\\";
        b += "~C|S" + QByteArray::number(s) + "#||secção|0||0|\r\n~D|S" + QByteArray::number(s) + "#|";
        for (int p = 0; p < precos; ++p)
            b += "U" + QByteArray::number(p) + "\\1\\1\\";
        b += "|\r\n";
    }
    return b + raiz + "|\r\n";
}

void BM_OrcamentoRepetido(benchmark::State &state)
{
    importaComoOrcamento(state, seccoesRepetidas(40, 500, 20), [](const ImportacaoBc3::Resultado &r) {
        return (r.erro.isEmpty() ? std::to_string(r.artigos + r.capitulos) + " articles and headings" : "refused: " + r.erro.toStdString())
               + "; peak " + std::to_string(int(benchPicoMiB())) + " MiB";
    });
}

BENCHMARK(BM_LeBanco)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_OrcamentoRepetido)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_FicheiroHostil)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ImportaBanco)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
