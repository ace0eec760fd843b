// A firm's shared databases on files and on a database server over its Unix socket, side by side:
// the loads a workstation waits for, each opening its database as its window does (the works list
// and a work's monthly results over the example firm grown to 500 works, the payment window's
// suppliers and open documents over 200,000 documents, the labour register's month of 300
// employees), a click on the number's heading of the 200,000 supplier documents and of their
// payments in the files, and the shared save at 8, 16 and 64 writers at once, then again on the server while
// another firm (the labour database) moves to it through the program's own move, move after move,
// with the moves done and refused: the save of a record's field alone, and with a row written
// along in its transaction (as a guarantee's year). Each load prints its median
// time, the statements it handed to the engine and, on the server, its exchanges with it (each a
// round trip a network pays for), beside its target: the server within twice the file. The shared
// saves print how many were saved, refused as busy (what the user is told; the benchmark tries
// none again) and lost (told saved and not stored), with their median and 99th percentile, beside
// theirs: none lost at any count, and on the server none refused, during a move too, and the 99th
// percentile of 64 writers under 250 ms.
//
// The server is the one BREVANTIX_TEST_DB_SERVER names (scripts/db-server start prints it), or
// --servidor ADDRESS; without one only the files are measured, and the output says so. Run it with
// bench/servidor/run, which starts a server of its own and pins the benchmark to one core.
//
// --janelas exemplo|gerada measures instead the program's windows with that firm's databases on the
// server, made there by the program's own first start (--servidor-exemplo) through a relay on the
// loopback address that delays what crosses it, each connection's handshake too, and limits its
// bandwidth (JanelasServidor): the example firm, or the generated one (the example grown on the
// server to 500 works, 200,000 supplier documents with their payments and 300 more employees with
// five years of days; a tenth of the documents and 50 works with --pequena). Every row is a fresh
// process of the program (this benchmark started again as the program, ProcessoPrograma), its
// password in a keyring that answers queued as the system's does: the start, each window the menus
// open (modal ones shown, a copy of the program started as the menu starts it, timed to that copy's
// window painted with its rows), the steps in the long lists once open (a filter key, those still
// to pay, a sort), the saves users make most (a work's record, a supplier's, a guarantee, a
// supplier invoice's Aceitar, a work's monthly hours ended by Enter, a new quality task's Ok), the
// first after the start and again, over four links, and the wait notice of two openings at 30 and
// 60 ms; each beside its target.
// It needs the server's loopback address and password too (BREVANTIX_TEST_DB_LOOPBACK,
// BREVANTIX_TEST_DB_PASSWORD, as scripts/db-server start prints them), and the server taking TLS
// as a firm's does (bench/servidor/run starts it so).
// --mudanca exemplo|gerada times instead the program's own move of that firm's databases from its
// folder to the server behind the relay (the example firm at 10 ms, the generated one, with 300
// employees' five years of days, at 0 ms) and its copy back to a folder.

#include "CopiaServidor.h"
#include "DadosServidor.h"
#include "GravacoesPartilhadas.h"
#include "JanelasServidor.h"
#include "ProcessoPrograma.h"

#include "JanelasPrograma.h"
#include "commercial/payments/frmFPagamentos.h"
#include "commercial/suppliers/frmFFornecimentos.h"
#include "common/ChildWindow.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/WindowRegistry.h"
#include "commercial/data/EmissaoPagamentos.h"
#include "costcontrol/data/BaseControlo.h"
#include "costcontrol/data/ModeloObras.h"
#include "costcontrol/data/ResultadosMensais.h"
#include "firm/BasesFirma.h"
#include "firm/DefinicoesPrograma.h"
#include "firm/EmpresasGrupo.h"
#include "firm/MudancaServidor.h"
#include "hr/data/EsquemaRecursosHumanos.h"
#include "hr/data/RegistoMes.h"
#include "platform/db/RowReader.h"
#include "platform/settings/Settings.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ScriptedDialogHost.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

namespace {

constexpr int kCargas = 7;
constexpr double kAlvoVezes = 2.0;
constexpr double kAlvoP99Ms = 250.0;
constexpr int kGravacoes = 1920; // 30 saves a writer at 64
constexpr int kEscritores[] = {8, 16, 64};

// Where one engine keeps what the loads read: the control folder a window is given (its firm's
// settings say whether its databases are files there or on the server), and the databases the
// generated firms live in, as Database::open takes them.
struct Motor
{
    const char *nome;
    QString pastaControlo;
    QString razao;
    QString pessoal;
    std::function<db::Database()> partilhadas;
};

struct Medida
{
    double ms = 0;
    double instrucoes = 0;
    double trocas = 0;
    QString conta; // what the load found, to show that both engines read the same
};

// One warm load, then kCargas timed: their median, and the statements and exchanges of one.
Medida servidorMede(const std::function<QString()> &carga)
{
    Medida m;
    carga();
    std::vector<double> tempos;
    for (int i = 0; i < kCargas; ++i) {
        const quint64 instrucoes = db::statementsPrepared();
        const quint64 trocas = db::serverExchanges();
        QElapsedTimer relogio;
        relogio.start();
        m.conta = carga();
        tempos.push_back(double(relogio.nsecsElapsed()) / 1e6);
        m.instrucoes = double(db::statementsPrepared() - instrucoes);
        m.trocas = double(db::serverExchanges() - trocas);
    }
    std::sort(tempos.begin(), tempos.end());
    m.ms = tempos[tempos.size() / 2];
    return m;
}

// A load as its window runs it: on the database it opens (the works list opens its own), and
// the same on a connection kept open from an earlier load, to tell what a new connection costs
// from what the load itself does.
struct Carga
{
    const char *nome;
    std::function<QString(const Motor &)> base; // what the load opens; empty when it opens its own
    std::function<QString(const Motor &, db::Database &)> corre;
};

std::vector<Carga> servidorCargas(const QString &obraExemplo)
{
    const auto controlo = [](const Motor &m) { return BaseControlo::CaminhoFicheiro(m.pastaControlo); };
    return {
        {"works list, 500 works", {}, [](const Motor &m, db::Database &) {
             ModeloObras modelo(m.pastaControlo);
             if (!modelo.CarregaGestaoComercial(false).feito)
                 return QStringLiteral("not loaded");
             return QStringLiteral("%1 works").arg(modelo.linhas().size());
         }},
        {"monthly results of a work, 500 works", controlo, [obraExemplo](const Motor &, db::Database &base) {
             const ResultadosMensais::Resultado r =
                 ResultadosMensais::Calcula(base, obraExemplo, ResultadosMensais::ClientesProprios(), 25, 7, QDate(2030, 1, 1));
             return QStringLiteral("%1 months").arg(r.meses.size());
         }},
        {"payment window, 200,000 documents", [](const Motor &m) { return m.razao; }, [](const Motor &, db::Database &base) {
             int fornecedores = 0;
             for (db::RowReader r(base, QStringLiteral("SELECT fornecedor, nomefornecedor FROM Fornecedores WHERE ativo = ? ORDER BY nomefornecedor"),
                                  {true});
                  r.next();)
                 ++fornecedores;
             const std::size_t abertos = EmissaoPagamentos::DocumentosEmAberto(base, DadosServidor::FornecedorMedido).size();
             return QStringLiteral("%1 suppliers, %2 open").arg(fornecedores).arg(abertos);
         }},
        {"labour register's month, 300 employees", [](const Motor &m) { return m.pessoal; }, [](const Motor &, db::Database &base) {
             const RegistoMes::Mes mes = RegistoMes::Carrega(base, DadosServidor::MesRegisto, RegistoMes::Vista::Operarios, QDate(2024, 8, 20));
             return QStringLiteral("%1 employees").arg(mes.funcionarios.size());
         }},
    };
}

// The load opening its database, and on one kept open (none when it opens its own).
std::pair<Medida, std::optional<Medida>> servidorMedeCarga(const Carga &c, const Motor &m)
{
    const Medida aberta = servidorMede([&] {
        db::Database base;
        if (c.base)
            base = db::Database::open(c.base(m));
        return c.corre(m, base);
    });
    if (!c.base)
        return {aberta, std::nullopt};
    db::Database mantida = db::Database::open(c.base(m));
    return {aberta, servidorMede([&] { return c.corre(m, mantida); })};
}

void servidorImprimeCargas(const std::vector<Motor> &motores, const QString &obraExemplo)
{
    std::printf("\n%-40s %8s %5s | %8s %5s %5s %6s | %10s %12s %5s %6s | %s\n", "load (median of 7)", "file ms", "stmts", "server",
                "stmts", "exch.", "x file", "file, kept", "server, kept", "exch.", "x file", "target: server within 2x of the file");
    for (const Carga &c : servidorCargas(obraExemplo)) {
        std::vector<std::pair<Medida, std::optional<Medida>>> medidas;
        for (const Motor &m : motores)
            medidas.push_back(servidorMedeCarga(c, m));
        const Medida &ficheiro = medidas[0].first;
        std::printf("%-40s %8.1f %5.0f |", c.nome, ficheiro.ms, ficheiro.instrucoes);
        if (medidas.size() < 2) {
            std::printf("  [%s]\n", qPrintable(ficheiro.conta));
            continue;
        }
        const Medida &servidor = medidas[1].first;
        const double vezes = servidor.ms / ficheiro.ms;
        std::printf(" %8.1f %5.0f %5.0f %6.2f |", servidor.ms, servidor.instrucoes, servidor.trocas, vezes);
        if (medidas[0].second && medidas[1].second)
            std::printf(" %10.1f %12.1f %5.0f %6.2f |", medidas[0].second->ms, medidas[1].second->ms, medidas[1].second->trocas,
                        medidas[1].second->ms / medidas[0].second->ms);
        else
            std::printf(" %10s %12s %5s %6s |", "-", "-", "-", "-");
        std::printf(" %s  [%s]", vezes <= kAlvoVezes ? "met" : "NOT MET", qPrintable(ficheiro.conta));
        if (servidor.conta != ficheiro.conta)
            std::printf(" (the server read %s)", qPrintable(servidor.conta));
        std::printf("\n");
    }
    // What every load opening its database pays first: on a server a new connection, its login and
    // the server's first look at the firm's tables.
    for (const Motor &m : motores) {
        const Medida abre = servidorMede([&] {
            return db::Database::open(BaseControlo::CaminhoFicheiro(m.pastaControlo), db::Database::Mode::ReadOnly).isOpen()
                       ? QStringLiteral("opened")
                       : QStringLiteral("not opened");
        });
        std::printf("opening the cost-control database alone, %s: %.1f ms\n", m.nome, abre.ms);
    }
}

// What another firm's moves to the same server did while a measure ran.
struct Mudancas
{
    int feitas = 0;
    int recusadas = 0;
    QString recusa; // the last refusal's text
};

// Runs medir while another firm moves the databases of its control folder pasta to destino (a
// database of the server's with none of them), through the program's own move, again and again
// until medir ends: each move's schemas are dropped after it, so that the next moves anew.
Mudancas servidorDuranteMudancas(const QString &pasta, const db::ServerAddress &destino, const std::function<void()> &medir)
{
    Mudancas m;
    std::atomic<bool> parar{false};
    std::thread fio([&] {
        while (!parar) {
            const MudancaServidor::Resultado r = MudancaServidor::CopiaParaServidor(pasta, destino, {});
            if (!r.feito) {
                ++m.recusadas;
                m.recusa = r.erro;
                continue;
            }
            ++m.feitas;
            QStringList esquemas;
            for (const QString &b : r.bases)
                esquemas << QStringLiteral("DROP SCHEMA %1 CASCADE").arg(db::Database::quoteIdentifier(BasesFirma::EsquemaDe(b)));
            db::Database::openServer(destino).executeScript(db::Replacement::creator("the server benchmark's moved firm, dropped"),
                                                            esquemas.join(QStringLiteral("; ")));
        }
    });
    medir();
    parar = true;
    fio.join();
    return m;
}

// The firm that moves to the same server while shared saves run there: the control folder it moves
// from, the database it moves to, and the saves' own schema, apart from the others'.
struct AoLado
{
    QString pasta;
    db::ServerAddress destino;
    std::function<db::Database()> partilhadas;
};

void servidorImprimePartilhadas(const std::vector<Motor> &motores, const std::optional<AoLado> &mudanca)
{
    std::printf("\n%-24s %-22s %6s %5s %5s %5s %9s %9s %7s %7s | %s\n", "shared saves", "engine", "saved", "busy", "fail", "lost", "p50 ms",
                "p99 ms", "stmts", "exch.", "target: 0 lost; on the server 0 busy, 64 writers p99 < 250 ms");
    const auto linha = [](const Motor &m, const char *nome, int escritores, const GravacoesPartilhadas::Resultado &r, bool servidor) {
        const bool alvo = r.perdidas == 0 && r.falhas == 0 && (!servidor || (r.ocupadas == 0 && (escritores != 64 || r.p99Ms < kAlvoP99Ms)));
        std::printf("%-24s %-22s %6d %5d %5d %5d %9.2f %9.2f %7.1f %7.1f | %s\n",
                    qPrintable(QStringLiteral("%1 at %2 writers").arg(r.gravacoes).arg(escritores)), nome ? nome : m.nome, r.guardadas,
                    r.ocupadas, r.falhas, r.perdidas, r.p50Ms, r.p99Ms, r.instrucoes, r.trocas, alvo ? "met" : "NOT MET");
    };
    for (const int escritores : kEscritores)
        for (const Motor &m : motores) {
            db::Database base = m.partilhadas();
            const GravacoesPartilhadas::Resultado r = GravacoesPartilhadas::Mede(base, m.partilhadas, escritores, kGravacoes);
            linha(m, nullptr, escritores, r, base.isOnServer());
        }
    if (!mudanca || motores.size() < 2)
        return;
    // The same on the server while another firm moves its databases to it, move after move: none
    // of the saves refused, and none of the moves.
    const Motor &m = motores[1];
    for (const GravacoesPartilhadas::Forma forma : {GravacoesPartilhadas::Forma::Campo, GravacoesPartilhadas::Forma::ComLinha})
        for (const int escritores : kEscritores) {
            db::Database base = mudanca->partilhadas();
            GravacoesPartilhadas::Resultado r;
            const Mudancas mudancas = servidorDuranteMudancas(mudanca->pasta, mudanca->destino, [&] {
                r = GravacoesPartilhadas::Mede(base, mudanca->partilhadas, escritores, kGravacoes, forma);
            });
            linha(m, forma == GravacoesPartilhadas::Forma::Campo ? "during a move" : "during a move, a row", escritores, r, true);
            std::printf("%-24s %-22s moves done %d, refused %d%s%s\n", "", "", mudancas.feitas, mudancas.recusadas,
                        mudancas.recusadas ? ": " : "", qPrintable(mudancas.recusa));
        }
}

// A click on the number's heading of the supplier documents and of the payments, 200,000 of each
// kind in the firm's files, as their windows sort: the first after the opening and again, each to
// the rows on show painted, beside the one-second target.
void servidorImprimeOrdemFicheiros(const QString &pastaRazao)
{
    registerProgramWindows();
    // The firm in use keeps its ledger in that folder, as its settings say.
    const QString chave = QStringLiteral("NomePastaDadosControlo");
    const QString antes = DefinicoesPrograma::LeTexto(chave);
    DefinicoesPrograma::GravaTexto(chave, pastaRazao);
    PastaControlo = pastaRazao;
    NomeBaseControlo = QStringLiteral("BREVANTIX.CCUSTOS");
    // The ledger has no outside program to fill its client tables from: they are made empty, as
    // the user answers the first list's question.
    static_cast<ui::ScriptedDialogHost &>(ui::dialogHost()).expectMessage(ui::MsgAnswer::Yes);
    std::printf("\n%-52s %9s %9s | %s\n", "header sort in the files (ms)", "first", "again", "target: 1000 ms");
    for (const auto &[forma, nome, coluna] : {std::tuple{"frmFFornecimentos", "supplier documents by number, 200,000", int(frmFFornecimentos::colNumero)},
                                              std::tuple{"frmFPagamentos", "payments by number", int(frmFPagamentos::colNumero)}}) {
        std::unique_ptr<ChildWindow> janela(WindowRegistry::create(QString::fromLatin1(forma)));
        auto *lista = qobject_cast<JanelaListaComercial *>(janela.get());
        if (!lista) {
            std::printf("%-52s not measured: the window did not open\n", nome);
            continue;
        }
        lista->resize(1600, 900);
        lista->show();
        lista->repaint();
        std::vector<double> ms;
        for (int vez = 0; vez < 2; ++vez) {
            QElapsedTimer relogio;
            relogio.start();
            lista->OrdenaCabecalho(coluna);
            lista->repaint();
            ms.push_back(double(relogio.nsecsElapsed()) / 1e6);
        }
        const bool cumpre = std::all_of(ms.begin(), ms.end(), [](double m) { return m <= 1000; });
        std::printf("%-52s %9.1f %9.1f | %s  [%d rows]\n", nome, ms[0], ms[1], cumpre ? "met" : "NOT MET", lista->MSFG->Rows() - 1);
    }
    WindowRegistry::clear();
    DefinicoesPrograma::GravaTexto(chave, antes);
    PastaControlo.clear();
}

QString servidorNoArgumento(const QStringList &args)
{
    if (const qsizetype i = args.indexOf(QStringLiteral("--servidor")); i >= 0 && i + 1 < args.size())
        return args[i + 1];
    return qEnvironmentVariable("BREVANTIX_TEST_DB_SERVER");
}

// The firm in use keeps its databases on the server: its control folder is the one the server's
// loads are given, and every firm database of the files' folder is copied to its schema there.
void servidorPoeFirma(const db::ServerAddress &servidor, const QString &pastaFicheiros, const QString &pastaServidor)
{
    QDir().mkpath(pastaServidor);
    settings::SaveSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"),
                          EmpresasGrupo::ChavePastaEmpresa("NomePastaDadosControlo", 0), pastaServidor);
    const int activa = EmpresasGrupo::IndicePorNome(EmpresasGrupo::EmpresaActiva());
    BasesFirma::GuardaLugarEmpresa(activa, {servidor});
    for (const char *nome : BasesFirma::NomesBases()) {
        const QString ficheiro = BasesFirma::Base(BasesFirma::Lugar{}, pastaFicheiros, QString::fromLatin1(nome));
        if (QFileInfo(ficheiro).isFile())
            CopiaServidor::Copia(ficheiro, servidor, BasesFirma::EsquemaDe(QString::fromLatin1(nome)));
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Started again by the benchmark as the program itself (--janelas).
    if (ProcessoPrograma::EPrograma())
        return ProcessoPrograma::Corre(argc, argv);
    QTemporaryDir pasta;
    const QDir raiz(pasta.path());
    // A first start's settings and data folders, apart from the user's.
    for (const char *v : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        qputenv(v, raiz.filePath(QString::fromLatin1(v)).toLocal8Bit());
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Brevantix"));
    QApplication::setOrganizationName(QStringLiteral("Brevantix"));
    const QString enderecoServidor = servidorNoArgumento(app.arguments());
    // The program's settings are the run's own, never the user's; every message is answered.
    settings::setConfigFolder(raiz.filePath(QStringLiteral("definicoes")));
    auto dialogos = std::make_unique<ui::ScriptedDialogHost>();
    dialogos->setFailureHandler([](const QString &) {});
    ui::setDialogHost(std::move(dialogos));
    Linguagens2::CarregaTextos();
    if (app.arguments().contains(QStringLiteral("--janelas")) || app.arguments().contains(QStringLiteral("--mudanca"))) {
        const int r = JanelasServidor::Corre(app.arguments(), raiz.filePath(QStringLiteral("dados")));
        ui::setDialogHost(nullptr);
        return r;
    }

    std::printf("Making the firms in files: the example firm grown to %d works, a ledger of %d documents, %d employees' five years...\n",
                DadosServidor::Obras, DadosServidor::Documentos, DadosServidor::Funcionarios);
    const QString controlo = raiz.filePath(QStringLiteral("ficheiros/Controlo"));
    const QString obraExemplo = DadosServidor::FirmaExemplo500Obras(controlo, raiz.filePath(QStringLiteral("ficheiros/Obras")));
    const QString razao = raiz.filePath(QStringLiteral("razao/BREVANTIX.CCUSTOS"));
    QDir().mkpath(QFileInfo(razao).path());
    DadosServidor::Razao(razao);
    const QString pessoal = raiz.filePath(QStringLiteral("pessoal/") + EsquemaRecursosHumanos::NomeFicheiro());
    QDir().mkpath(QFileInfo(pessoal).path());
    DadosServidor::Pessoal(pessoal);
    const QString partilhadas = raiz.filePath(QStringLiteral("partilhadas.dados"));
    db::Database::create(partilhadas).close();

    std::vector<Motor> motores = {{"file", controlo, razao, pessoal, [partilhadas] { return db::Database::open(partilhadas); }}};
    if (!enderecoServidor.isEmpty()) {
        const db::ServerAddress servidor = CopiaServidor::Esquema(db::ServerAddress::fromText(enderecoServidor), QString());
        std::printf("Copying them to the server...\n");
        servidorPoeFirma(servidor, controlo, raiz.filePath(QStringLiteral("servidor/Controlo")));
        CopiaServidor::Copia(razao, servidor, QStringLiteral("bench_razao"));
        CopiaServidor::Copia(pessoal, servidor, QStringLiteral("bench_pessoal"));
        CopiaServidor::Esvazia(servidor, QStringLiteral("bench_partilhadas"));
        const db::ServerAddress saves = CopiaServidor::Esquema(servidor, QStringLiteral("bench_partilhadas"));
        motores.push_back({"server (Unix socket)", raiz.filePath(QStringLiteral("servidor/Controlo")),
                           CopiaServidor::Esquema(servidor, QStringLiteral("bench_razao")).toText(),
                           CopiaServidor::Esquema(servidor, QStringLiteral("bench_pessoal")).toText(),
                           [saves] { return db::Database::openServer(saves); }});
    }
    // The firm that moves to the same server while the shared saves run: its labour database, five
    // years of days.
    std::optional<AoLado> mudanca;
    if (!enderecoServidor.isEmpty()) {
        const db::ServerAddress servidor = CopiaServidor::Esquema(db::ServerAddress::fromText(enderecoServidor), QString());
        db::makeServerDatabaseForTests(servidor, QStringLiteral("bench_mudanca"));
        db::ServerAddress destino = servidor;
        destino.database = QStringLiteral("bench_mudanca");
        CopiaServidor::Esvazia(servidor, QStringLiteral("bench_partilhadas_mudanca"));
        const db::ServerAddress saves = CopiaServidor::Esquema(servidor, QStringLiteral("bench_partilhadas_mudanca"));
        mudanca = AoLado{QFileInfo(pessoal).path(), destino, [saves] { return db::Database::openServer(saves); }};
    }
    servidorImprimeOrdemFicheiros(QFileInfo(razao).path());
    servidorImprimeCargas(motores, obraExemplo);
    servidorImprimePartilhadas(motores, mudanca);
    if (mudanca)
        db::dropServerDatabaseForTests(db::ServerAddress::fromText(enderecoServidor), QStringLiteral("bench_mudanca"));
    if (enderecoServidor.isEmpty())
        std::printf("server: not measured (no server given: start one with scripts/db-server and pass BREVANTIX_TEST_DB_SERVER or "
                    "--servidor)\n");
    ui::setDialogHost(nullptr);
    return 0;
}
