#include "JanelasServidor.h"

#include "CopiaServidor.h"
#include "DadosServidor.h"
#include "ProcessoPrograma.h"
#include "Retransmissor.h"

#include "JanelasPrograma.h"
#include "app/main/frmMain.h"
#include "app/main/ServicosExternos.h"
#include "app/startup/Module1.h"
#include "costcontrol/data/BaseControlo.h"
#include "firm/BasesFirma.h"
#include "firm/DefinicoesPrograma.h"
#include "firm/EmpresasGrupo.h"
#include "firm/MudancaServidor.h"
#include "hr/data/EsquemaRecursosHumanos.h"
#include "platform/db/Database.h"
#include "platform/settings/Settings.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>

#include <sched.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <vector>

namespace JanelasServidor {

namespace {

// The links the windows are timed over: the same machine, a city's link and a country-wide
// private network at an office's bandwidth, and the same at a small office's.
struct Ligacao
{
    double idaVolta; // ms
    double megabits; // each way; 0: the loopback's own
};
constexpr Ligacao kLigacoes[] = {{0, 0}, {10, 100}, {30, 100}, {30, 20}};
// The link the targets are set at.
constexpr std::size_t kLigacaoAlvo = 2;
// A window that takes longer than this is not opened again, warm or over a longer link: its
// time there is estimated from its round trips (marked ~), to keep the run's length bounded.
constexpr double kTectoMs = 30000;
// How long a process of the program is waited for at each step before it counts as stuck.
constexpr int kEsperaMs = 5 * 60 * 1000;

struct Medida
{
    double ms = -1;
    quint64 instrucoes = 0;
    quint64 trocas = 0;
    quint64 idasVoltas = 0;
    quint64 ligacoes = 0;
    bool estimada = false;
    bool aberta = true;
    int avisos = 0; // the times the wait notice showed
    QString falha; // why it was not measured
};

// What the firm's move is run through: the main window, and the relay its server sits behind.
struct Programa
{
    std::unique_ptr<frmMain> principal;
    Retransmissor *rede = nullptr;
};

QString janelasPastaControlo()
{
    return EmpresasGrupo::PastaControloEmpresa(EmpresasGrupo::IndicePorNome(EmpresasGrupo::EmpresaActiva()));
}

// What faz costs in this process: cold, every idle connection is closed first.
Medida janelasMede(Retransmissor &rede, bool fria, const std::function<void()> &faz)
{
    if (fria)
        db::closeIdleServerConnections(0);
    Medida m;
    const Retransmissor::Contagem antes = rede.contagem();
    const quint64 instrucoes = db::statementsPrepared();
    const quint64 trocas = db::serverExchanges();
    QElapsedTimer relogio;
    relogio.start();
    faz();
    m.ms = double(relogio.nsecsElapsed()) / 1e6;
    const Retransmissor::Contagem depois = rede.contagem();
    m.instrucoes = db::statementsPrepared() - instrucoes;
    m.trocas = db::serverExchanges() - trocas;
    m.idasVoltas = depois.idasVoltas - antes.idasVoltas;
    m.ligacoes = depois.ligacoes - antes.ligacoes;
    return m;
}

void janelasArranca(Programa &p)
{
    p.principal = std::make_unique<frmMain>();
    p.principal->MDIForm_Load();
    p.principal->resize(1600, 900);
    p.principal->show();
    QCoreApplication::processEvents();
}

void janelasTermina(Programa &p)
{
    if (!p.principal)
        return;
    ProcessoPrograma::FechaJanelas();
    p.principal->MDIForm_Unload();
    p.principal.reset();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A window as the menus open it: the menu row's command where the menus have the row, else the
// form by its name through the registry; some rows start a copy of the program, whose window is
// waited for.
struct Janela
{
    const char *nome;
    const char *linha; // the menu row, or the form's name
    bool copia = false;
};

const Janela kJanelas[] = {
    {"works list", "mnuFObras"},
    {"works register", "mnuobras"},
    {"cost control of a work", "mnucontrolecustos"},
    {"monthly results", "mnuResultadosGlobal"},
    {"results per work", "mnuResultadosPorObra"},
    {"yearly results per work", "mnuPR022"},
    {"ledger postings", "mnulancamentos"},
    {"customer invoices", "mnufaturasclientes"},
    {"customers", "mnuClientes"},
    {"supplier documents", "mnufornecimentos"},
    {"payments", "mnupagamentos"},
    {"current account", "mnucorrclientes"},
    {"suppliers", "mnufornecedores"},
    {"suppliers (quality list)", "mnuListaFornecedores"},
    {"supplier evaluations", "mnuPS02"},
    {"tenders (a copy)", "mnuORCAM", true},
    {"labour register", "mnuregistomoeq"},
    {"employees", "mnuAc"},
    {"guarantees", "mnulistagemgarantias"},
    {"guarantees by work", "mnulistagemobras"},
    {"quality tasks (a copy)", "mnutarefas", true},
    {"quality tasks of the works", "mnutarefasobras"},
    {"site board", "direcaoobra"},
    {"production control", "mnucontroleproducao"},
    {"indicators: budgets", "mnuPR01"},
    {"indicators: people", "mnuPS01"},
    {"indicators: others", "mnuPS03"},
    {"company scorecard", "mnuBSC"},
    {"OKR printout", "mnuimprimirokr"},
    {"goals", "mnuobjetivosmetas"},
    {"rights (Cancel)", "mnuConfigurar"},
};

// The machine's load over the last minute, as the system counts it.
QString janelasCarga()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("?");
    return QString::fromLatin1(f.readLine()).section(QLatin1Char(' '), 0, 0);
}

// The program's processes, each a fresh one as the user starts it (ProcessoPrograma), on the run's
// settings and data, told what to do over a local socket; their round trips and connections are
// the relay's, counted between their lines.
class Processos
{
public:
    struct Processo
    {
        std::unique_ptr<QProcess> processo;
        std::unique_ptr<QLocalSocket> canal;
    };

    Processos(Retransmissor &rede, const QString &pastaDados, const db::ServerAddress &endereco, const QString &registo)
        : m_rede(rede), m_pastaDados(pastaDados), m_endereco(endereco.toText()), m_registo(registo)
    {
        const QString nome = QStringLiteral("bench_servidor_%1").arg(QCoreApplication::applicationPid());
        QLocalServer::removeServer(nome);
        // Only this user's processes reach it: what comes over it drives the program.
        m_servidor.setSocketOptions(QLocalServer::UserAccessOption);
        if (!m_servidor.listen(nome))
            std::fprintf(stderr, "the benchmark's local socket: %s\n", qPrintable(m_servidor.errorString()));
    }

    // Starts the program with those arguments: its time to its window shown and its start done.
    Processo arranca(const QStringList &argumentos, Medida &m)
    {
        Processo p;
        p.processo = std::make_unique<QProcess>();
        p.processo->setProgram(QCoreApplication::applicationFilePath());
        p.processo->setArguments(argumentos);
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QString::fromLatin1(ProcessoPrograma::VariavelCanal), m_servidor.fullServerName());
        ambiente.insert(QString::fromLatin1(ProcessoPrograma::VariavelDefinicoes), settings::configFolder());
        ambiente.insert(QString::fromLatin1(ProcessoPrograma::VariavelDados), m_pastaDados);
        ambiente.insert(QString::fromLatin1(ProcessoPrograma::VariavelEndereco), m_endereco);
        p.processo->setProcessEnvironment(ambiente);
        p.processo->setProcessChannelMode(QProcess::MergedChannels);
        p.processo->setStandardOutputFile(m_registo, QIODevice::Append);
        const Retransmissor::Contagem antes = m_rede.contagem();
        QElapsedTimer relogio;
        relogio.start();
        p.processo->start();
        p.canal = espera(p.processo.get());
        const std::optional<QByteArray> linha = p.canal ? ProcessoPrograma::LeLinha(*p.canal, kEsperaMs) : std::nullopt;
        m.ms = double(relogio.nsecsElapsed()) / 1e6;
        if (!leContagens(linha, "arrancou", 1, m)) {
            m.falha = p.canal ? QStringLiteral("its start did not end") : QStringLiteral("the program did not start");
            m.ms = -1;
            termina(p);
            return p;
        }
        conta(antes, m);
        return p;
    }

    // Asks the process to end, and waits for it.
    void termina(Processo &p)
    {
        if (p.canal && p.canal->state() == QLocalSocket::ConnectedState)
            ProcessoPrograma::EscreveLinha(*p.canal, "fim");
        if (p.processo && p.processo->state() != QProcess::NotRunning && !p.processo->waitForFinished(60000)) {
            p.processo->kill();
            p.processo->waitForFinished(10000);
        }
        p.canal.reset();
        p.processo.reset();
    }

    // One timed step of comando in the process; with copia, to the window of the copy of the
    // program it starts, which is then ended.
    Medida passo(Processo &p, const QByteArray &comando, bool copia)
    {
        Medida m;
        if (!p.canal) {
            m.falha = QStringLiteral("the program is not running");
            return m;
        }
        ProcessoPrograma::EscreveLinha(*p.canal, comando);
        if (ProcessoPrograma::LeLinha(*p.canal, kEsperaMs) != QByteArray("marca")) {
            m.falha = QStringLiteral("the program did not answer");
            return m;
        }
        const Retransmissor::Contagem antes = m_rede.contagem();
        QElapsedTimer relogio;
        relogio.start();
        ProcessoPrograma::EscreveLinha(*p.canal, "vai");
        std::unique_ptr<QLocalSocket> copiaCanal = copia ? espera(nullptr) : nullptr;
        std::optional<QByteArray> linha = ProcessoPrograma::LeLinha(copiaCanal ? *copiaCanal : *p.canal, kEsperaMs);
        m.ms = double(relogio.nsecsElapsed()) / 1e6;
        conta(antes, m);
        if (copia) {
            Medida propria;
            if (!leContagens(linha, "arrancou", 1, m))
                m.falha = QStringLiteral("no copy of the program started");
            linha = ProcessoPrograma::LeLinha(*p.canal, kEsperaMs);
            if (leContagens(linha, "feito", 2, propria)) {
                m.instrucoes += propria.instrucoes;
                m.trocas += propria.trocas;
            }
            if (copiaCanal) {
                ProcessoPrograma::EscreveLinha(*copiaCanal, "fim");
                if (copiaCanal->state() != QLocalSocket::UnconnectedState)
                    copiaCanal->waitForDisconnected(60000);
            }
        } else if (!leContagens(linha, "feito", 2, m)) {
            m.falha = QStringLiteral("the step did not end");
        } else {
            m.aberta = linha->split(' ').value(1) == "1";
        }
        if (!m.falha.isEmpty())
            m.ms = -1;
        return m;
    }

private:
    // The next process's connection to the socket; nothing once processo ended first, or in time.
    std::unique_ptr<QLocalSocket> espera(QProcess *processo)
    {
        QElapsedTimer relogio;
        relogio.start();
        while (relogio.elapsed() < kEsperaMs) {
            if (m_servidor.hasPendingConnections() || m_servidor.waitForNewConnection(100)) {
                std::unique_ptr<QLocalSocket> s(m_servidor.nextPendingConnection());
                s->setParent(nullptr);
                return s;
            }
            if (processo && processo->state() == QProcess::NotRunning && !processo->waitForStarted(0))
                return nullptr;
        }
        return nullptr;
    }

    // The statements, exchanges and wait notices a line "WORD [OPENED] STATEMENTS EXCHANGES
    // NOTICES" gives from field primeiro on; false for another line or none.
    static bool leContagens(const std::optional<QByteArray> &linha, const char *palavra, int primeiro, Medida &m)
    {
        if (!linha)
            return false;
        const QList<QByteArray> partes = linha->split(' ');
        if (partes.size() != primeiro + 3 || partes[0] != palavra)
            return false;
        m.instrucoes = partes[primeiro].toULongLong();
        m.trocas = partes[primeiro + 1].toULongLong();
        m.avisos = partes[primeiro + 2].toInt();
        return true;
    }

    void conta(const Retransmissor::Contagem &antes, Medida &m) const
    {
        const Retransmissor::Contagem depois = m_rede.contagem();
        m.idasVoltas = depois.idasVoltas - antes.idasVoltas;
        m.ligacoes = depois.ligacoes - antes.ligacoes;
    }

    Retransmissor &m_rede;
    QString m_pastaDados;
    QString m_endereco;
    QString m_registo;
    QLocalServer m_servidor;
};

QString janelasCelula(const Medida &m)
{
    if (m.ms < 0)
        return QStringLiteral("-");
    return (m.estimada ? QStringLiteral("~") : QString()) + QString::number(m.ms, 'f', m.ms < 100 ? 1 : 0);
}

QString janelasNomeLigacao(const Ligacao &l)
{
    return l.megabits > 0 ? QStringLiteral("%1 ms %2M").arg(l.idaVolta).arg(l.megabits) : QStringLiteral("%1 ms").arg(l.idaVolta);
}

void janelasCabecalho(const char *titulo)
{
    std::printf("\n%-36s %6s %6s %6s %6s %4s |", titulo, "stmts", "warm", "trips", "warm", "conn");
    for (const Ligacao &l : kLigacoes)
        std::printf(" %18s |", qPrintable(QStringLiteral("%1: cold, warm").arg(janelasNomeLigacao(l))));
    std::printf(" %5s | %s\n", "load", "target");
}

// What a row is held to at the targets' link: its milliseconds cold and warm, and, where it has
// one, at most that many new connections and round trips (cold, or warm for a save).
struct Alvo
{
    double friaMs;
    double quenteMs;
    int ligacoes = -1;
    int idasVoltas = -1;
    bool quenteConta = false; // the round trips counted are the warm ones
    double lentaMs = -1;      // cold over the small office's bandwidth, where the row has one
};
constexpr Alvo kAlvoArranque{2000, 500, 2, 25};
constexpr Alvo kAlvoJanela{1000, 500};
constexpr Alvo kAlvoGravacao{-1, -1, -1, 3, true};
// The link of the small office's bandwidth, at the targets' round trip.
constexpr std::size_t kLigacaoLenta = 3;

QString janelasVeAlvo(const std::vector<std::pair<Medida, Medida>> &linha, const Alvo &a)
{
    const Medida &f = linha.front().first, &q = linha.front().second;
    // A save whose editor had nothing to type it on (a firm without suppliers) saved nothing.
    if (!f.aberta || !q.aberta)
        return a.quenteConta ? QStringLiteral("SAVED NOTHING: nothing to type it on") : QStringLiteral("OPENED NOTHING");
    const Medida &fa = linha[kLigacaoAlvo].first, &qa = linha[kLigacaoAlvo].second;
    QStringList falta;
    if (a.friaMs > 0 && !(fa.ms >= 0 && fa.ms <= a.friaMs))
        falta << QStringLiteral("cold %1 ms").arg(a.friaMs);
    if (a.quenteMs > 0 && !(qa.ms >= 0 && qa.ms <= a.quenteMs))
        falta << QStringLiteral("warm %1 ms").arg(a.quenteMs);
    if (a.ligacoes >= 0 && f.ligacoes > quint64(a.ligacoes))
        falta << QStringLiteral("%1 connections").arg(a.ligacoes);
    if (a.idasVoltas >= 0 && (a.quenteConta ? q : f).idasVoltas > quint64(a.idasVoltas))
        falta << QStringLiteral("%1 round trips").arg(a.idasVoltas);
    if (a.lentaMs > 0 && !(linha[kLigacaoLenta].first.ms >= 0 && linha[kLigacaoLenta].first.ms <= a.lentaMs))
        falta << QStringLiteral("cold %1 ms at %2").arg(a.lentaMs).arg(janelasNomeLigacao(kLigacoes[kLigacaoLenta]));
    return falta.isEmpty() ? QStringLiteral("met") : QStringLiteral("NOT MET: ") + falta.join(QStringLiteral(", "));
}

// One row of the table: the statements, round trips and new connections over the first link,
// then the milliseconds cold and warm over each, the machine's load, and the row's target.
void janelasImprime(const char *nome, const std::vector<std::pair<Medida, Medida>> &porLigacao, const Alvo &alvo)
{
    const Medida &f = porLigacao.front().first, &q = porLigacao.front().second;
    if (!f.falha.isEmpty()) {
        std::printf("%-36s not measured: %s | %5s\n", nome, qPrintable(f.falha), qPrintable(janelasCarga()));
        std::fflush(stdout);
        return;
    }
    const auto n = [](const Medida &m, quint64 v) { return m.ms < 0 ? QStringLiteral("-") : QString::number(v); };
    std::printf("%-36s %6s %6s %6s %6s %4s |", nome, qPrintable(n(f, f.instrucoes)), qPrintable(n(q, q.instrucoes)),
                qPrintable(n(f, f.idasVoltas)), qPrintable(n(q, q.idasVoltas)), qPrintable(n(f, f.ligacoes)));
    for (const auto &[fria, quente] : porLigacao)
        std::printf(" %9s %8s |", qPrintable(janelasCelula(fria)), qPrintable(janelasCelula(quente)));
    std::printf(" %5s | %s\n", qPrintable(janelasCarga()), qPrintable(janelasVeAlvo(porLigacao, alvo)));
    std::fflush(stdout);
}

// A measure over a longer link than one that took too long: its round trips added.
Medida janelasEstima(const Medida &m, const Ligacao &antes, const Ligacao &depois)
{
    if (m.ms < 0)
        return m;
    Medida e = m;
    e.ms = m.ms + double(m.idasVoltas) * (depois.idaVolta - antes.idaVolta);
    e.estimada = true;
    return e;
}

// The measures of one row over every link, cold then warm (mede gives both); every one
// estimated after a cold one over the ceiling, and none after a row that could not be measured.
std::vector<std::pair<Medida, Medida>> janelasLinha(Retransmissor &rede, const std::function<std::pair<Medida, Medida>()> &mede)
{
    std::vector<std::pair<Medida, Medida>> linha;
    for (std::size_t i = 0; i < std::size(kLigacoes); ++i) {
        if (i > 0 && (!linha.front().first.falha.isEmpty() || linha.back().first.ms > kTectoMs || linha.back().first.estimada)) {
            linha.push_back({janelasEstima(linha.back().first, kLigacoes[i - 1], kLigacoes[i]),
                             janelasEstima(linha.back().second, kLigacoes[i - 1], kLigacoes[i])});
            continue;
        }
        rede.defineIdaVolta(kLigacoes[i].idaVolta);
        rede.defineLargura(kLigacoes[i].megabits);
        linha.push_back(mede());
    }
    rede.defineIdaVolta(0);
    rede.defineLargura(0);
    return linha;
}

// The rows a run measures: every one, or those whose names hold a text given after --janela (as
// many as given), to measure again quickly the few a change is about.
bool janelasPedida(const QStringList &pedidas, const char *nome)
{
    if (pedidas.isEmpty())
        return true;
    return std::any_of(pedidas.begin(), pedidas.end(),
                       [nome](const QString &p) { return QString::fromLatin1(nome).contains(p, Qt::CaseInsensitive); });
}

// A fresh process started, comando timed in it twice (cold: the first after its start; warm: the
// second, its windows closed between), and ended.
std::pair<Medida, Medida> janelasMedePassos(Processos &processos, const QByteArray &comando, bool copia)
{
    Medida arranque;
    Processos::Processo p = processos.arranca({}, arranque);
    if (!arranque.falha.isEmpty())
        return {arranque, {}};
    const Medida fria = processos.passo(p, comando, copia);
    const Medida quente = fria.falha.isEmpty() && fria.ms <= kTectoMs ? processos.passo(p, comando, copia) : Medida{};
    processos.termina(p);
    return {fria, quente};
}

// The start, each a fresh process to its main window shown and its start done: cold, the first
// after the one before; warm, another at once.
void janelasMedeArranque(Processos &processos, Retransmissor &rede)
{
    janelasCabecalho("start (ms)");
    janelasImprime("the program's start",
                   janelasLinha(rede,
                                [&] {
                                    std::pair<Medida, Medida> par;
                                    for (Medida *m : {&par.first, &par.second}) {
                                        Processos::Processo p = processos.arranca({}, *m);
                                        processos.termina(p);
                                    }
                                    return par;
                                }),
                   kAlvoArranque);
}

void janelasMedeTodas(Processos &processos, Retransmissor &rede, const QStringList &pedidas)
{
    janelasCabecalho("window (ms)");
    for (const Janela &j : kJanelas)
        if (janelasPedida(pedidas, j.nome))
            janelasImprime(j.nome, janelasLinha(rede, [&] { return janelasMedePassos(processos, QByteArray("abre ") + j.linha, j.copia); }),
                           kAlvoJanela);
}

// The windows a works register's row opens, the register already open.
struct ComandoObra
{
    const char *nome;
    const char *metodo;
};
const ComandoObra kComandosObra[] = {
    {"a work's record, from a row", "editarDados"},
    {"monthly analysis, from a row", "analiseMensal"},
};

void janelasMedeObras(Processos &processos, Retransmissor &rede, const QStringList &pedidas)
{
    for (const ComandoObra &c : kComandosObra)
        if (janelasPedida(pedidas, c.nome))
            janelasImprime(c.nome, janelasLinha(rede, [&] { return janelasMedePassos(processos, QByteArray("obra ") + c.metodo, false); }),
                           kAlvoJanela);
}

// Each editor opened on a record (the first three), and saved as its OK button saves it, unchanged
// or with one field changed: its opening timed, and then its save alone.
void janelasMedeGravacoes(Processos &processos, Retransmissor &rede, const QStringList &pedidas)
{
    for (int n = 0; n < ProcessoPrograma::NumeroEditores(); ++n) {
        const QByteArray aberta = QByteArray("open: ") + ProcessoPrograma::NomeEditor(n);
        const QByteArray gravada = QByteArray("save: ") + ProcessoPrograma::NomeEditor(n);
        const QByteArray numero = QByteArray::number(n);
        if (n < 3 && janelasPedida(pedidas, aberta.constData()))
            janelasImprime(aberta.constData(),
                           janelasLinha(rede, [&] { return janelasMedePassos(processos, "editor " + numero + " abre", false); }),
                           kAlvoJanela);
        if (janelasPedida(pedidas, gravada.constData()))
            janelasImprime(gravada.constData(),
                           janelasLinha(rede, [&] { return janelasMedePassos(processos, "editor " + numero + " grava", false); }),
                           kAlvoGravacao);
    }
}

// Each step in a long list once it is open, timed alone (the list opened untimed before it), beside
// its target: a filter key within half a second warm and two seconds over the small office's
// bandwidth, those still to pay as a long list opens, a sort within a second.
void janelasMedeListas(Processos &processos, Retransmissor &rede, const QStringList &pedidas)
{
    constexpr Alvo kAlvoFiltro{-1, 500, -1, -1, false, 2000};
    constexpr Alvo kAlvoPorPagar{1000, 500, -1, -1, false, 2000};
    constexpr Alvo kAlvoOrdem{1000, 1000};
    for (int n = 0; n < ProcessoPrograma::NumeroPassosLista(); ++n) {
        const char *nome = ProcessoPrograma::NomePassoLista(n);
        if (!janelasPedida(pedidas, nome))
            continue;
        const QString texto = QString::fromLatin1(nome);
        const Alvo &alvo = texto.endsWith(QLatin1String("sort")) ? kAlvoOrdem : texto.contains(QLatin1String("filter")) ? kAlvoFiltro : kAlvoPorPagar;
        janelasImprime(nome, janelasLinha(rede, [&] { return janelasMedePassos(processos, "lista " + QByteArray::number(n), false); }), alvo);
    }
}

// The wait notice as the user meets it, the password in a keyring that answers queued: an opening
// whose round trips wait past half a second in all shows it once, and one that waits less shows
// nothing, over a city's link and one twice as far. Each cell: the times it showed, and the
// waits its round trips make at the link's round trip.
void janelasMedeAviso(Processos &processos, Retransmissor &rede, const QStringList &pedidas)
{
    struct Abertura
    {
        const char *nome;
        QByteArray comando;
    };
    const Abertura aberturas[] = {{"wait notice: labour register", "abre mnuregistomoeq"},
                                  {"wait notice: a work's record", "obra editarDados"}};
    constexpr double kIdasVoltas[] = {30, 60};
    for (const Abertura &a : aberturas) {
        if (!janelasPedida(pedidas, a.nome))
            continue;
        std::printf("%-36s", a.nome);
        bool cumpre = true;
        for (const double idaVolta : kIdasVoltas) {
            rede.defineIdaVolta(idaVolta);
            const std::pair<Medida, Medida> par = janelasMedePassos(processos, a.comando, false);
            for (const Medida *m : {&par.first, &par.second}) {
                if (m->ms < 0) {
                    std::printf(" | %2.0f ms: -", idaVolta);
                    cumpre = false;
                    continue;
                }
                const double esperas = double(m->idasVoltas) * idaVolta;
                std::printf(" | %2.0f ms: shown %d (%llu trips, %.0f ms)", idaVolta, m->avisos, static_cast<unsigned long long>(m->idasVoltas),
                            esperas);
                // Where the waits come near half a second, either answer holds.
                const bool devia = esperas > db::kServerWaitNoticeMs;
                if (m->avisos > 1 || (std::abs(esperas - db::kServerWaitNoticeMs) > 60 && (m->avisos == 1) != devia))
                    cumpre = false;
            }
        }
        rede.defineIdaVolta(0);
        std::printf(" | %5s | %s\n", qPrintable(janelasCarga()),
                    cumpre ? "met: once past half a second of waits, else never" : "NOT MET: once past half a second of waits, else never");
        std::fflush(stdout);
    }
}

// The cores a list such as "9-10,12" names; none for an empty text, nullopt for a text of
// another form.
std::optional<std::vector<int>> janelasNucleos(const QString &lista)
{
    std::vector<int> nucleos;
    for (const QString &parte : lista.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList limites = parte.trimmed().split(QLatin1Char('-'));
        bool ok1 = false, ok2 = limites.size() == 1;
        const int de = limites[0].toInt(&ok1);
        const int ate = limites.size() == 2 ? limites[1].toInt(&ok2) : de;
        if (!ok1 || !ok2 || limites.size() > 2 || de < 0 || ate < de || ate >= CPU_SETSIZE)
            return std::nullopt;
        for (int n = de; n <= ate; ++n)
            nucleos.push_back(n);
    }
    return nucleos;
}

// The firm in use, made by a first start in files and grown when gerada; answers its control folder.
QString janelasFazFirmaFicheiros(Programa &p, bool gerada, const DadosServidor::Tamanho &t)
{
    janelasArranca(p);
    janelasTermina(p);
    const QString pasta = janelasPastaControlo();
    if (gerada) {
        std::printf("Growing the example firm to %d works and %d supplier documents with their payments...\n", t.obras, t.documentos);
        std::fflush(stdout);
        DadosServidor::CresceObras(BaseControlo::CaminhoFicheiro(pasta), t.obras);
        db::Database base = db::Database::open(BaseControlo::CaminhoFicheiro(pasta));
        DadosServidor::JuntaRazao(base, t);
    }
    return pasta;
}

// The program's own move of the firm's databases from its folder to the server, through the relay
// at a round trip, and its copy back from there to a new folder, each as its command runs it: the
// rows, the seconds, the statements, the exchanges and the relay's round trips, beside its target.
int janelasMedeMudancas(Programa &p, bool gerada, const DadosServidor::Tamanho &t, const db::ServerAddress &servidor,
                        const QString &loopback, const std::vector<int> &nucleos)
{
    const QString pasta = janelasFazFirmaFicheiros(p, gerada, t);
    if (gerada) {
        std::printf("Adding %d employees with five years of days...\n", DadosServidor::Funcionarios);
        std::fflush(stdout);
        const QString pessoal = EsquemaRecursosHumanos::CaminhoFicheiro(pasta);
        QFile::remove(pessoal);
        DadosServidor::Pessoal(pessoal);
    }
    Retransmissor rede(db::ServerAddress::fromText(loopback).port, nucleos);
    db::ServerAddress longe = db::ServerAddress::fromText(loopback);
    longe.port = rede.porta();
    longe.database = servidor.database;
    longe.unencryptedAllowed = true;
    // The example firm over a city's link, the generated one over the same machine's.
    const double idaVolta = gerada ? 0 : 10;
    const double alvoS = gerada ? 60 : 3;
    rede.defineIdaVolta(idaVolta);
    const int activa = EmpresasGrupo::IndicePorNome(EmpresasGrupo::EmpresaActiva());
    std::printf("\n%-44s %9s %8s %8s %8s %8s | %s\n", "the firm's databases", "rows", "s", "stmts", "exch.", "trips", "target");
    // The move has its target; the copy back none of its own.
    const auto imprime = [&](const char *nome, const MudancaServidor::Resultado &r, const Medida &m, bool comAlvo) {
        const QString linha = QStringLiteral("%1 at %2 ms").arg(QString::fromLatin1(nome)).arg(idaVolta);
        if (!r.feito) {
            std::printf("%-44s not done: %s\n", qPrintable(linha), qPrintable(r.erro));
            return;
        }
        const QString alvo = comAlvo ? QStringLiteral("<= %1 s %2").arg(alvoS).arg(m.ms <= alvoS * 1000 ? QStringLiteral("met") : QStringLiteral("NOT MET"))
                                     : QStringLiteral("-");
        std::printf("%-44s %9lld %8.1f %8llu %8llu %8llu | %s\n", qPrintable(linha), static_cast<long long>(r.linhas), m.ms / 1000,
                    static_cast<unsigned long long>(m.instrucoes), static_cast<unsigned long long>(m.trocas),
                    static_cast<unsigned long long>(m.idasVoltas), qPrintable(alvo));
    };
    MudancaServidor::Resultado mudada;
    const Medida ida = janelasMede(rede, true, [&] { mudada = MudancaServidor::MudaParaServidor(activa, longe); });
    imprime(gerada ? "moved to the server, generated firm" : "moved to the server, example firm", mudada, ida, true);
    const QString volta = QDir(QFileInfo(pasta).absolutePath()).filePath(QStringLiteral("CopiaDoServidor"));
    QDir().mkpath(volta);
    MudancaServidor::Resultado copiada;
    const Medida copia = janelasMede(rede, true, [&] { copiada = MudancaServidor::CopiaParaPasta(longe, volta); });
    imprime(gerada ? "copied back to a folder, generated firm" : "copied back to a folder, example firm", copiada, copia, false);
    std::fflush(stdout);
    BasesFirma::GuardaLugarEmpresa(activa, {});
    db::closeIdleServerConnections(0);
    return mudada.feito && copiada.feito ? 0 : 1;
}

// The firm in use made on the server through the relay by a first start of the program, as a
// user's first start makes it with --servidor-exemplo, and grown there when gerada.
bool janelasFazFirmaServidor(Processos &processos, bool gerada, const DadosServidor::Tamanho &t, const db::ServerAddress &longe)
{
    std::printf("The program's first start, making the example firm on the server (--servidor-exemplo)...\n");
    std::fflush(stdout);
    Medida primeiro;
    Processos::Processo p = processos.arranca({QStringLiteral("--servidor-exemplo"), longe.toText()}, primeiro);
    processos.termina(p);
    if (!primeiro.falha.isEmpty()) {
        std::printf("The first start did not end: %s\n", qPrintable(primeiro.falha));
        return false;
    }
    std::printf("The first start: %.1f s, %llu new connections, %llu round trips, %llu statements\n", primeiro.ms / 1000,
                static_cast<unsigned long long>(primeiro.ligacoes), static_cast<unsigned long long>(primeiro.idasVoltas),
                static_cast<unsigned long long>(primeiro.instrucoes));
    // The settings the first start wrote name the firm and its server.
    Module1::ConstantesProcesso();
    const QString pasta = janelasPastaControlo();
    if (!BasesFirma::LugarEmpresa(EmpresasGrupo::IndicePorNome(EmpresasGrupo::EmpresaActiva())).servidor) {
        // The program asks the server for TLS: a server without it is refused.
        std::printf("The first start made the example firm in files, not on the server (a server that takes no TLS is refused: "
                    "bench/servidor/run starts one that does)\n");
        return false;
    }
    if (gerada) {
        std::printf("Growing it on the server to %d works, %d supplier documents with their payments and %d employees with five years "
                    "of days...\n",
                    t.obras, t.documentos, DadosServidor::Funcionarios);
        std::fflush(stdout);
        DadosServidor::CresceObras(BaseControlo::CaminhoFicheiro(pasta), t.obras);
        {
            db::Database base = db::Database::open(BaseControlo::CaminhoFicheiro(pasta));
            DadosServidor::JuntaRazao(base, t);
        }
        db::Database pessoal = db::Database::open(EsquemaRecursosHumanos::CaminhoFicheiro(pasta));
        DadosServidor::JuntaPessoal(pessoal);
    }
    db::closeIdleServerConnections(0);
    return true;
}

// Whether a workstation's connection to the server over the relay is TLS, as the server sees it.
QString janelasTls(const db::ServerAddress &longe)
{
    try {
        db::Database base = db::Database::openServer(longe);
        const bool tls = base.scalar(QStringLiteral("SELECT ssl FROM pg_stat_ssl WHERE pid = pg_backend_pid()")).toBool();
        return tls ? QStringLiteral("TLS on") : QStringLiteral("NO TLS");
    } catch (const std::exception &erro) {
        return QStringLiteral("TLS not known: %1").arg(QString::fromUtf8(erro.what()));
    }
}

} // namespace

int Corre(const QStringList &args, const QString &pastaDados)
{
    const bool mudanca = args.contains(QStringLiteral("--mudanca"));
    const qsizetype i = args.indexOf(mudanca ? QStringLiteral("--mudanca") : QStringLiteral("--janelas"));
    const QString firma = i + 1 < args.size() ? args[i + 1] : QString();
    const bool gerada = firma == QLatin1String("gerada");
    if (!gerada && firma != QLatin1String("exemplo")) {
        std::fprintf(stderr, "usage: bench_servidor --janelas exemplo|gerada [--pequena] [--janela TEXT]...\n"
                             "       bench_servidor --mudanca exemplo|gerada [--pequena]\n");
        return 2;
    }
    const QString socket = qEnvironmentVariable("BREVANTIX_TEST_DB_SERVER");
    const QString loopback = qEnvironmentVariable("BREVANTIX_TEST_DB_LOOPBACK");
    const QString senha = qEnvironmentVariable("BREVANTIX_TEST_DB_PASSWORD");
    if (socket.isEmpty() || loopback.isEmpty()) {
        std::printf("windows: not measured (no server: bench/servidor/run starts one)\n");
        return 0;
    }
    // The relay's thread runs on cores of its own where BENCH_RELAY_CORES names some.
    const QString nucleosRede = qEnvironmentVariable("BENCH_RELAY_CORES");
    const std::optional<std::vector<int>> nucleos = janelasNucleos(nucleosRede);
    if (!nucleos) {
        std::fprintf(stderr, "BENCH_RELAY_CORES: a list of cores such as 9-10,12, not \"%s\"\n", qPrintable(nucleosRede));
        return 2;
    }
    db::setServerPasswordPrompt([senha](const db::ServerAddress &) { return std::optional<QString>(senha); });
    QDir().mkpath(pastaDados);
    DefinicoesPrograma::setPastaDados(pastaDados);
    Module1::setLinhaComando(QString());
    Module1::ConstantesProcesso();
    registerProgramWindows();
    // A window that would start another copy of the program, or another program, starts nothing.
    ServicosExternos::DefineSubstitutos({[](const QString &, const QStringList &) { return true; }, [](const QString &) { return true; },
                                         [](const QUrl &) { return true; }});

    // The firm's databases go to a database of their own on the server, reached through the relay.
    const DadosServidor::Tamanho tamanho = args.contains(QStringLiteral("--pequena")) ? DadosServidor::Pequena : DadosServidor::Completa;
    db::ServerAddress servidor = CopiaServidor::Esquema(db::ServerAddress::fromText(socket), QString());
    servidor.database = QStringLiteral("bench_janelas_%1").arg(firma);
    db::makeServerDatabaseForTests(db::ServerAddress::fromText(socket), servidor.database);
    Programa p;
    if (mudanca)
        return janelasMedeMudancas(p, gerada, tamanho, servidor, loopback, *nucleos);
    Retransmissor rede(db::ServerAddress::fromText(loopback).port, *nucleos);
    // The server as a workstation reaches it: over the relay, TLS required, as an address without a
    // CA file has it.
    db::ServerAddress longe = db::ServerAddress::fromText(loopback);
    longe.port = rede.porta();
    longe.database = servidor.database;
    longe.unencryptedAllowed = false;
    // What the program's processes write goes to the run's folder, or where BENCH_SERVIDOR_REGISTO
    // says, to be read after the run.
    const QString registo = qEnvironmentVariableIsEmpty("BENCH_SERVIDOR_REGISTO")
                                ? QDir(QFileInfo(pastaDados).absolutePath()).filePath(QStringLiteral("programa.log"))
                                : qEnvironmentVariable("BENCH_SERVIDOR_REGISTO");
    Processos processos(rede, pastaDados, longe, registo);
    if (!janelasFazFirmaServidor(processos, gerada, tamanho, longe))
        return 1;
    std::printf("\nThe %s firm (%s), made on the server by the program's first start, behind a relay on the loopback address "
                "(%s; each new connection pays its handshake): every row a fresh process of the program, started as the "
                "user starts it. The statements, round trips (through the relay, handshakes counted) and new connections over the "
                "first link, cold and warm, then the milliseconds cold (the first after the start; for the start, a fresh process) "
                "and warm (again in the same process; for the start, another fresh process) over each link; ~ is an estimate "
                "from the round trips once a cold one took over %.0f s; the load is the machine's over the last minute, at the "
                "row's end; the targets are over %s. The relay's thread runs %s.\n",
                gerada ? "generated" : "example",
                gerada ? qPrintable(QStringLiteral("%1 works, %2 supplier documents, %3 more employees")
                                        .arg(tamanho.obras)
                                        .arg(tamanho.documentos)
                                        .arg(DadosServidor::Funcionarios))
                       : "1 work",
                qPrintable(janelasTls(longe)), kTectoMs / 1000, qPrintable(janelasNomeLigacao(kLigacoes[kLigacaoAlvo])),
                rede.nucleos().empty() ? "on the program's own cores"
                                       : qPrintable(QStringLiteral("on %1 %2")
                                                        .arg(rede.nucleos().size() == 1 ? QStringLiteral("core") : QStringLiteral("cores"),
                                                             nucleosRede.trimmed())));
    std::fflush(stdout);
    QStringList pedidas;
    for (qsizetype a = args.indexOf(QStringLiteral("--janela")); a >= 0 && a + 1 < args.size();
         a = args.indexOf(QStringLiteral("--janela"), a + 2))
        pedidas << args[a + 1];
    if (janelasPedida(pedidas, "the program's start"))
        janelasMedeArranque(processos, rede);
    janelasMedeTodas(processos, rede, pedidas);
    janelasMedeObras(processos, rede, pedidas);
    janelasMedeListas(processos, rede, pedidas);
    janelasMedeGravacoes(processos, rede, pedidas);
    janelasMedeAviso(processos, rede, pedidas);
    db::closeIdleServerConnections(0);
    return 0;
}

} // namespace JanelasServidor
