#include "JanelasServidor.h"

#include "CopiaServidor.h"
#include "DadosServidor.h"
#include "Retransmissor.h"

#include "JanelasPrograma.h"
#include "app/main/MenuPrincipal.h"
#include "app/main/ServicosExternos.h"
#include "app/main/frmMain.h"
#include "app/startup/Module1.h"
#include "commercial/suppliers/frmFDadosFornecedor.h"
#include "common/ChildWindow.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/WindowRegistry.h"
#include "costcontrol/data/BaseControlo.h"
#include "costcontrol/works/frmControleObras.h"
#include "firm/BasesFirma.h"
#include "firm/DefinicoesPrograma.h"
#include "firm/EmpresaExemplo.h"
#include "firm/EmpresasGrupo.h"
#include "firm/MudancaServidor.h"
#include "guarantees/windows/frmGarantiasEditar.h"
#include "hr/data/EsquemaRecursosHumanos.h"
#include "platform/db/Database.h"
#include "platform/settings/Settings.h"
#include "platform/ui/ScriptedDialogHost.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMdiArea>

#include <sched.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <vector>

namespace JanelasServidor {

namespace {

// The round trips of the link, in milliseconds: the same machine, a building's network, a city's
// link and a country-wide private network.
constexpr double kIdasVoltas[] = {0, 0.5, 10, 30};
// A window that takes longer than this is not opened again, warm or at a longer round trip: its
// time there is estimated from its round trips (marked ~), to keep the run's length bounded.
constexpr double kTectoMs = 30000;

struct Medida
{
    double ms = -1;
    quint64 instrucoes = 0;
    quint64 trocas = 0;
    quint64 idasVoltas = 0;
    quint64 ligacoes = 0;
    bool estimada = false;
};

// What the firm's windows are opened through: the main window, and the relay its server sits behind.
struct Programa
{
    std::unique_ptr<frmMain> principal;
    Retransmissor *rede = nullptr;
};

QString janelasPastaControlo()
{
    return EmpresasGrupo::PastaControloEmpresa(EmpresasGrupo::IndicePorNome(EmpresasGrupo::EmpresaActiva()));
}

void janelasFechaTodas(frmMain &m)
{
    m.MDIArea->closeAllSubWindows();
    for (QWidget *w : QApplication::topLevelWidgets())
        if (qobject_cast<ChildWindow *>(w) && w->isVisible())
            w->close();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// What faz costs: cold, every idle connection is closed first, so that it opens new ones.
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

// A window as the menus open it: the menu row's command where the menus have the row, else the
// form by its name through the registry.
struct Janela
{
    const char *nome;
    const char *linha; // the menu row, or the form's name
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
    {"tenders", "mnuORCAM"},
    {"labour register", "mnuregistomoeq"},
    {"employees", "mnuAc"},
    {"guarantees", "mnulistagemgarantias"},
    {"guarantees by work", "mnulistagemobras"},
    {"quality tasks", "mnutarefas"},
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

// The administrator's code of an installation that has stored none, which the rights window asks
// for first; the rights window itself is then closed by Cancel.
const QString kCodigoAdministrador = QStringLiteral("00000000");

void janelasAbre(frmMain &m, const char *linha)
{
    auto *perguntas = dynamic_cast<ui::ScriptedDialogHost *>(&ui::dialogHost());
    if (perguntas && qstrcmp(linha, "mnuConfigurar") == 0)
        perguntas->expectModal([](QWidget &caixa) {
            if (auto *codigo = caixa.findChild<QLineEdit *>(QStringLiteral("TXT")))
                codigo->setText(kCodigoAdministrador);
            return int(QDialog::Accepted);
        });
    if (QAction *a = m.Menus ? m.Menus->accao(QString::fromLatin1(linha)) : nullptr) {
        a->setEnabled(true);
        a->trigger();
    } else {
        WindowRegistry::open(QString::fromLatin1(linha));
    }
    QCoreApplication::processEvents();
    // An answer the window did not ask for is not left for the next one.
    if (perguntas && !perguntas->drained())
        perguntas->reset();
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
    janelasFechaTodas(*p.principal);
    p.principal->MDIForm_Unload();
    p.principal.reset();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QString janelasCelula(const Medida &m)
{
    if (m.ms < 0)
        return QStringLiteral("-");
    return (m.estimada ? QStringLiteral("~") : QString()) + QString::number(m.ms, 'f', m.ms < 100 ? 1 : 0);
}

void janelasCabecalho(const char *titulo)
{
    std::printf("\n%-28s %6s %6s %6s %6s %4s |", titulo, "stmts", "warm", "trips", "warm", "conn");
    for (const double rtt : kIdasVoltas)
        std::printf(" %18s |", qPrintable(QStringLiteral("%1 ms: cold, warm").arg(rtt)));
    std::printf("\n");
}

// One row of the table: the statements, round trips and new connections at the first round trip,
// then the milliseconds cold and warm at each.
void janelasImprime(const char *nome, const std::vector<std::pair<Medida, Medida>> &porIdaVolta)
{
    const Medida &f = porIdaVolta.front().first, &q = porIdaVolta.front().second;
    const auto n = [](const Medida &m, quint64 v) { return m.ms < 0 ? QStringLiteral("-") : QString::number(v); };
    std::printf("%-28s %6s %6s %6s %6s %4s |", nome, qPrintable(n(f, f.instrucoes)), qPrintable(n(q, q.instrucoes)),
                qPrintable(n(f, f.idasVoltas)), qPrintable(n(q, q.idasVoltas)), qPrintable(n(f, f.ligacoes)));
    for (const auto &[fria, quente] : porIdaVolta)
        std::printf(" %9s %8s |", qPrintable(janelasCelula(fria)), qPrintable(janelasCelula(quente)));
    std::printf("\n");
    std::fflush(stdout);
}

// A measure at a longer round trip than one that took too long: its round trips added.
Medida janelasEstima(const Medida &m, double rttAntes, double rtt)
{
    if (m.ms < 0)
        return m;
    Medida e = m;
    e.ms = m.ms + double(m.idasVoltas) * (rtt - rttAntes);
    e.estimada = true;
    return e;
}

// The measures of one row at every round trip, cold then warm; the warm one skipped after a cold
// one over the ceiling, and every one estimated after it.
std::vector<std::pair<Medida, Medida>> janelasLinha(Programa &p, const std::function<Medida(bool fria)> &mede)
{
    std::vector<std::pair<Medida, Medida>> linha;
    for (std::size_t i = 0; i < std::size(kIdasVoltas); ++i) {
        if (i > 0 && (linha.back().first.ms > kTectoMs || linha.back().first.estimada)) {
            const Medida fria = janelasEstima(linha.back().first, kIdasVoltas[i - 1], kIdasVoltas[i]);
            linha.push_back({fria, janelasEstima(linha.back().second, kIdasVoltas[i - 1], kIdasVoltas[i])});
            continue;
        }
        p.rede->defineIdaVolta(kIdasVoltas[i]);
        const Medida fria = mede(true);
        linha.push_back({fria, fria.ms <= kTectoMs ? mede(false) : Medida{}});
    }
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

void janelasMedeTodas(Programa &p, const QStringList &pedidas)
{
    janelasCabecalho("window (ms)");
    for (const Janela &j : kJanelas)
        if (janelasPedida(pedidas, j.nome))
            janelasImprime(j.nome, janelasLinha(p, [&](bool fria) {
                           const Medida m = janelasMede(*p.rede, fria, [&] { janelasAbre(*p.principal, j.linha); });
                           janelasFechaTodas(*p.principal);
                           return m;
                       }));
}

// An editor opened on a record, and saved as its OK button saves it, unchanged or with one field
// changed: its opening is timed, and then its save alone.
struct Editor
{
    const char *nome;
    const char *forma;
    std::function<bool(ChildWindow &)> prepara; // sets the record; false when the firm has none
    std::function<void(ChildWindow &)> grava;
    // The save of a change, in an editor whose opening another row times already.
    bool mudanca = false;
};

qint64 janelasPrimeiro(const QString &sql)
{
    db::Database base = db::Database::open(BaseControlo::CaminhoFicheiro(janelasPastaControlo()), db::Database::Mode::ReadOnly);
    return base.scalar(sql).toLong();
}

bool janelasPreparaFornecedor(ChildWindow &j)
{
    const qint64 n = janelasPrimeiro(QStringLiteral("SELECT min(fornecedor) FROM Fornecedores"));
    j.setProperty("NFornecedor", n);
    j.setProperty("PesquisaDesligada", true);
    return n > 0;
}

bool janelasPreparaGarantia(ChildWindow &j)
{
    const qint64 n = janelasPrimeiro(QStringLiteral("SELECT min(ID) FROM garantias"));
    j.setProperty("Id", n);
    return n > 0;
}

std::vector<Editor> janelasEditores()
{
    return {
        {"save: a work's record", "frmControleObras",
         [](ChildWindow &j) {
             j.setProperty("CODIGOOBRA", EmpresaExemplo::CodigoObra);
             return true;
         },
         [](ChildWindow &j) { static_cast<frmControleObras &>(j).Ok_Click(); }},
        {"save: a supplier's record", "frmFDadosFornecedor", janelasPreparaFornecedor,
         [](ChildWindow &j) { static_cast<frmFDadosFornecedor &>(j).Ok_Click(); }},
        {"save: a guarantee", "frmGarantiasEditar", janelasPreparaGarantia,
         [](ChildWindow &j) { static_cast<frmGarantiasEditar &>(j).Ok_Click(); }},
        // Each run saves another value than the one it found, so that every save writes.
        {"save: a supplier's address", "frmFDadosFornecedor", janelasPreparaFornecedor,
         [](ChildWindow &j) {
             auto &f = static_cast<frmFDadosFornecedor &>(j);
             const QString morada = QStringLiteral("Rua do Ensaio 1");
             f.Text2->setText(f.Text2->text() == morada ? QStringLiteral("Rua do Ensaio 2") : morada);
             f.Ok_Click();
         },
         true},
        {"save: a guarantee's amount", "frmGarantiasEditar", janelasPreparaGarantia,
         [](ChildWindow &j) {
             // The initial value: the guarantee and its year's change are written.
             auto &g = static_cast<frmGarantiasEditar &>(j);
             g.Text5->setText(FuncoesPublicas::FormataNumero(FuncoesPublicas::LeNumero(g.Text5->text().trimmed()).value_or(0) + 1, 2));
             g.Ok_Click();
         },
         true},
    };
}

// The editor's opening on its record (abertura), or its save alone in an editor opened on new
// connections (cold) or on kept ones (warm).
Medida janelasMedeEditor(Programa &p, const Editor &e, bool fria, bool abertura)
{
    if (fria)
        db::closeIdleServerConnections(0);
    ChildWindow *janela = WindowRegistry::create(QString::fromLatin1(e.forma));
    if (!janela)
        return {};
    if (!e.prepara(*janela)) {
        delete janela;
        return {};
    }
    const auto mostra = [janela] {
        WindowRegistry::show(janela);
        QCoreApplication::processEvents();
    };
    Medida m;
    if (abertura) {
        m = janelasMede(*p.rede, false, mostra);
    } else {
        mostra();
        m = janelasMede(*p.rede, false, [&] {
            e.grava(*janela);
            QCoreApplication::processEvents();
        });
    }
    janelasFechaTodas(*p.principal);
    return m;
}

void janelasMedeGravacoes(Programa &p, const QStringList &pedidas)
{
    for (const Editor &e : janelasEditores()) {
        const QByteArray aberta = QByteArray(e.nome).replace("save:", "open:");
        if (!e.mudanca && janelasPedida(pedidas, aberta.constData()))
            janelasImprime(aberta.constData(), janelasLinha(p, [&](bool fria) { return janelasMedeEditor(p, e, fria, true); }));
        if (janelasPedida(pedidas, e.nome))
            janelasImprime(e.nome, janelasLinha(p, [&](bool fria) { return janelasMedeEditor(p, e, fria, false); }));
    }
}

// The start with the firm on the server, to its main window shown: cold, and again on the
// connections the last start left.
void janelasMedeArranque(Programa &p)
{
    janelasCabecalho("start (ms)");
    janelasImprime("the program's start", janelasLinha(p, [&](bool fria) {
                       janelasTermina(p);
                       return janelasMede(*p.rede, fria, [&] { janelasArranca(p); });
                   }));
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

// The same, copied to a database of its own on the server (through its socket).
QString janelasFazFirma(Programa &p, bool gerada, const DadosServidor::Tamanho &t, const db::ServerAddress &servidor)
{
    const QString pasta = janelasFazFirmaFicheiros(p, gerada, t);
    std::printf("Copying the firm to the server...\n");
    std::fflush(stdout);
    for (const char *nome : BasesFirma::NomesBases()) {
        const QString ficheiro = BasesFirma::Base(BasesFirma::Lugar{}, pasta, QString::fromLatin1(nome));
        if (QFileInfo(ficheiro).isFile())
            CopiaServidor::Copia(ficheiro, servidor, BasesFirma::EsquemaDe(QString::fromLatin1(nome)));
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
    const QString pastaFicheiros = janelasFazFirma(p, gerada, tamanho, servidor);
    Retransmissor rede(db::ServerAddress::fromText(loopback).port, *nucleos);
    db::ServerAddress longe = db::ServerAddress::fromText(loopback);
    longe.port = rede.porta();
    longe.database = servidor.database;
    longe.unencryptedAllowed = true;
    const QString pastaServidor = QDir(QFileInfo(pastaFicheiros).absolutePath()).filePath(QStringLiteral("ControloServidor"));
    QDir().mkpath(pastaServidor);
    const int activa = EmpresasGrupo::IndicePorNome(EmpresasGrupo::EmpresaActiva());
    settings::SaveSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"),
                          EmpresasGrupo::ChavePastaEmpresa("NomePastaDadosControlo", activa), pastaServidor);
    BasesFirma::GuardaLugarEmpresa(activa, {longe});
    p.rede = &rede;
    std::printf("\nThe %s firm (%s) on the server behind a relay on the loopback address: the statements, round trips "
                "(through the relay) and new connections at 0 ms, cold and warm, then the milliseconds cold (on new "
                "connections) and warm at each round trip; ~ is an estimate from the round trips once a cold one took over "
                "%.0f s. The relay's thread runs %s.\n",
                gerada ? "generated" : "example",
                gerada ? qPrintable(QStringLiteral("%1 works, %2 supplier documents").arg(tamanho.obras).arg(tamanho.documentos))
                       : "1 work",
                kTectoMs / 1000,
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
        janelasMedeArranque(p);
    if (!p.principal)
        janelasArranca(p);
    janelasMedeTodas(p, pedidas);
    janelasMedeGravacoes(p, pedidas);
    janelasTermina(p);
    db::closeIdleServerConnections(0);
    return 0;
}

} // namespace JanelasServidor
