// The price consultations: the supplier selector's list rebuilt for five ticked specialties over
// 3,000 registered and 1,500 referenced suppliers, and a request of five suppliers placed into a
// budget register of 5,000 lines (blank lines inserted in the middle of the register). The
// request is one write transaction, counted by the file's own change counter.

#include "common/Globais.h"
#include "common/WindowRegistry.h"
#include "costcontrol/data/BaseControlo.h"
#include "costcontrol/data/EsquemaControloCustos.h"
#include "platform/db/Database.h"
#include "platform/settings/Settings.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ScriptedDialogHost.h"
#include "storage/EsquemaFicheiros.h"
#include "suppliers/JanelasFornecedores.h"
#include "suppliers/consultations/frmControleConsultas.h"
#include "suppliers/consultations/frmControleListaFornecEspec.h"
#include "suppliers/data/PedidoCotacao.h"
#include "suppliers/data/RegistoConsultas.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kRegistados = 3000;
constexpr int kReferenciados = 1500;
constexpr int kEspecialidades = 40;
constexpr int kLinhasRegisto = 5000;

// Commits that changed the file: its header's change counter (bytes 24 to 27).
quint32 alteracoesFicheiro(const QString &caminho)
{
    // Reads just the 28 bytes that reach the end of the counter. A file that cannot be opened, or
    // is shorter than that, gives 0, which a caller cannot tell from a counter that stands at 0.
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray h = f.read(28);
    if (h.size() < 28)
        return 0;
    // The counter is stored with its high byte first: bytes 0, 0, 1, 2 give 258. Each byte goes
    // through quint8 because a plain char may be signed, and 0xFF would otherwise spread ones over
    // the higher bits.
    return quint32(quint8(h[24])) << 24 | quint32(quint8(h[25])) << 16 | quint32(quint8(h[26])) << 8 | quint32(quint8(h[27]));
}

// Builds the control folder on the first call and returns the same path afterwards, so both
// benchmarks read one set of suppliers. The directory is a static declared ahead of the path,
// since the initialiser writes into it and it has to last as long as the path is in use.
const QString &pastaSeletor()
{
    static QTemporaryDir temporaria;
    static const QString pasta = [] {
        // The path ends in a slash because file names are appended to it directly.
        const QString p = temporaria.path() + QLatin1Char('/');
        BaseControlo::CriaBaseControlo(p + QStringLiteral("BREVANTIX.CCUSTOS"));
        db::Database base = db::Database::open(p + QStringLiteral("BREVANTIX.CCUSTOS"));
        // A table that the new control file already has is left as it is, and one that is missing
        // is created from the current schema.
        for (const QString &tabela : {QStringLiteral("Fornecedores"), QStringLiteral("FornecedoresPot")})
            if (!base.hasTable(tabela))
                base.createTable(EsquemaControloCustos::TabelaActual(tabela));
        // The 4,540 inserts share one transaction, so the setup does not pay for a commit on each
        // row.
        db::Transaction t(base);
        for (int e = 1; e <= kEspecialidades; ++e)
            base.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("INSERT INTO Especialidades (ID, Grupo, Especialidade) VALUES (?, ?, ?)"),
                         {qint64(e), QStringLiteral("Grupo %1").arg(e % 7), QStringLiteral("Especialidade %1").arg(e)});
        // As 7919 and 3,000 have no common factor, every name is different and the names do not
        // follow the codes: supplier 1 is Fornecedor 01919 and supplier 2 is Fornecedor 00838. The
        // specialties are codes each followed by a space, supplier 50 having "11 12 22 ", and a
        // code may repeat, as in "2 2 2 " for supplier 1. Every 50th is excluded and every 70th
        // closed.
        for (int i = 1; i <= kRegistados; ++i)
            base.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("INSERT INTO Fornecedores (fornecedor, nomefornecedor, codigopostal, email, email2, especialidades, "
                                        "Observacoes, excluida, encerrada) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                         {qint64(i), QStringLiteral("Fornecedor %1").arg((i * 7919) % kRegistados, 5, 10, QLatin1Char('0')),
                          QStringLiteral("4700-%1 Braga").arg(i % 1000), QStringLiteral("geral@f%1.pt").arg(i),
                          i % 3 == 0 ? QStringLiteral("obras@f%1.pt").arg(i) : QString(),
                          QStringLiteral("%1 %2 %3 ").arg(i % kEspecialidades + 1).arg(i % 13 + 1).arg(i % 29 + 1),
                          i % 4 == 0 ? db::Value(QStringLiteral("Nota do fornecedor %1").arg(i)) : db::Value(), i % 50 == 0, i % 70 == 0});
        for (int i = 1; i <= kReferenciados; ++i)
            base.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("INSERT INTO FornecedoresPot (nomefornecedor, localidade, email, especialidades) VALUES (?, ?, ?, ?)"),
                         {QStringLiteral("Referenciado %1").arg(i), QStringLiteral("Porto"), QStringLiteral("r%1@p.pt").arg(i),
                          QStringLiteral("%1 %2 ").arg(i % kEspecialidades + 1).arg(i % 11 + 1)});
        t.commit();
        return p;
    }();
    return pasta;
}

// Times CarregaFornecedores alone: the folder, the window and the ticks are ready before the loop,
// and the same window is filled again on each pass.
void BM_SeletorReconstroi(benchmark::State &state)
{
    const QString antes = PastaControlo;
    PastaControlo = pastaSeletor();
    frmControleListaFornecEspec janela;
    janela.CarregaEspecialidades();
    // The ticks go in after CarregaEspecialidades has filled the grid. Row 0 is passed over, so
    // these are the first five specialties.
    for (int r = 1; r <= 5; ++r)
        janela.MSFG->setTextMatrix(r, frmControleListaFornecEspec::colSel, QStringLiteral("V"));
    quint64 instrucoes = 0;
    for (auto _ : state) {
        // statementsPrepared is a running total, so the cost of one rebuild is the difference
        // across it. The variable is overwritten on each pass and the counter reports the last
        // rebuild, not a sum.
        const quint64 inicio = db::statementsPrepared();
        janela.CarregaFornecedores();
        instrucoes = db::statementsPrepared() - inicio;
    }
    state.counters["suppliers_listed"] = double(janela.MSFG2->Rows() - 1);
    state.counters["statements"] = double(instrucoes);
    PastaControlo = antes;
}
BENCHMARK(BM_SeletorReconstroi)->Unit(benchmark::kMillisecond);

// A register of 5,000 lines in blocks of ten (a label, eight suppliers, a closing line); the
// request goes to the block in the middle, which is followed by another: blank lines inserted.
QString criaOrcamentoConsultas(const QString &pasta)
{
    // Any register left by the pass before is removed first, so each request meets the same 5,000
    // lines and not those already inserted.
    const QString caminho = pasta + QStringLiteral("Consultas.bvx");
    QFile::remove(caminho);
    db::Database o = db::Database::create(caminho);
    o.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("CREATE TABLE Propriedades (ID INTEGER PRIMARY KEY, Dados TEXT)"));
    o.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("INSERT INTO Propriedades (Dados) VALUES ('Escola'), ('Braga')"));
    o.createTable(EsquemaFicheiros::TabelaControleConsultas());
    db::Transaction t(o);
    for (int n = 1; n <= kLinhasRegisto; ++n) {
        const int k = (n - 1) % 10;
        o.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("INSERT INTO ControleConsultas (especialidade, fornecedor, datapedido, datarecebido, observacoes, ordem) "
                                 "VALUES (?, ?, '', '', '', ?)"),
                  {k == 0 ? QStringLiteral("Bloco %1").arg((n - 1) / 10) : QString(),
                   k < 9 ? QStringLiteral("Fornecedor %1").arg(n) : QString(), qint64(n)});
    }
    t.commit();
    return caminho;
}

void BM_PedidoNoRegisto(benchmark::State &state)
{
    static QTemporaryDir temporaria;
    // The selector the request opens reads the control folder from settings of the bench's own.
    const QString definicoesAntes = settings::configFolder();
    // The folder is switched before SaveSetting, so the setting is written in the temporary
    // directory, and the former folder is put back at the end.
    settings::setConfigFolder(temporaria.path());
    settings::SaveSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("NomePastaDadosControlo"), pastaSeletor());
    // The host belongs to the dialog layer once it is handed over; the plain pointer is kept to
    // script each pass and is good only while that host stays installed.
    auto *anfitriao = new ui::ScriptedDialogHost;
    ui::setDialogHost(std::unique_ptr<ui::DialogHost>(anfitriao));
    WindowRegistry::clear();
    registerSupplierWindows();
    quint32 transaccoes = 0;
    quint64 instrucoes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString caminho = criaOrcamentoConsultas(temporaria.path() + QLatin1Char('/'));
        // These globals describe the open budget and are set before the window is built on them.
        DbOrcamento = db::Database::open(caminho);
        CaminhoOrcamento = caminho;
        OrcamentoBloqueado = false;
        auto janela = std::make_unique<frmControleConsultas>();
        janela->show();
        // The answer has to be in place before the click, which opens the selector as a modal
        // window. The script plays the user: it writes five suppliers and the block's name into
        // the shared result, then closes the window.
        anfitriao->expectModal(
            [](QWidget &seletor) {
                PedidoCotacao::ResultadoConsulta &r = PedidoCotacao::Resultado();
                for (int i = 0; i < 5; ++i)
                    r.linhas.push_back({QStringLiteral("Novo %1").arg(i), QStringLiteral("n%1@x.pt").arg(i), QStringLiteral("28/12/2024")});
                r.especialidade = QStringLiteral("Bloco 250");
                seletor.close();
                return 0;
            },
            QStringLiteral("frmControleListaFornecEspec"));
        // Both counts start after the window is shown, so what opening it reads or writes is not
        // charged to the request.
        const quint32 antes = alteracoesFicheiro(caminho);
        const quint64 inicio = db::statementsPrepared();
        state.ResumeTiming();
        janela->Consulta_Click();
        state.PauseTiming();
        instrucoes = db::statementsPrepared() - inicio;
        transaccoes = alteracoesFicheiro(caminho) - antes;
        // One heading row, the 5,000 lines and the five new ones make 5,006 rows.
        if (janela->MSFG->Rows() != kLinhasRegisto + 6)
            state.SkipWithError("the request did not insert its lines");
        // The window goes before the database it works on is closed, and the file is closed before
        // the next pass removes and rebuilds it.
        janela.reset();
        DbOrcamento.close();
        state.ResumeTiming();
    }
    state.counters["transactions"] = double(transaccoes);
    state.counters["statements"] = double(instrucoes);
    WindowRegistry::clear();
    settings::setConfigFolder(definicoesAntes);
}
// The passes are fixed at five because each builds a whole register off the clock, a cost the
// library would not see when choosing a count from the timed part.
BENCHMARK(BM_PedidoNoRegisto)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
