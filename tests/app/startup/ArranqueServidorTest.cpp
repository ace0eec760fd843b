// The start of a firm whose shared databases the program's own first start made on a server, as
// a fresh process meets it over a link: its logins and round trips are few, whatever the number
// of the firm's databases, as each round trip of an office link is a user's wait.

#include "app/FixtureApp.h"

#include "app/main/frmMain.h"
#include "app/startup/Module1.h"
#include "app/startup/frmSplash.h"
#include "common/Linguagens2.h"
#include "common/Globais.h"
#include "common/WindowRegistry.h"
#include "firm/BasesFirma.h"
#include "firm/EmpresaExemplo.h"
#include "hr/JanelasRecursosHumanos.h"
#include "platform/db/Database.h"
#include "platform/secrets/SecretStore.h"
#include "platform/settings/Settings.h"
#include "platform/ui/ScriptedDialogHost.h"
#include "quality/JanelasQualidade.h"
#include "tenders/JanelasPropostas.h"
#include "support/Retransmissor.h"
#include "support/ServidorBaseDados.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QProcess>
#include <QScopeGuard>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>

namespace {

// What a start may cost on the server: the logins and round trips a user at a branch office
// waits for (each new connection pays its login's round trips as well).
constexpr quint64 kArranqueLigacoes = 2;
constexpr quint64 kArranqueIdasVoltas = 25;
// Two logins over TLS take 12 of those round trips (the tests' server may ask no TLS); the start
// itself asks the server four times, each with its connection's check: the configuration's login
// the user's rows, for the rights and the firm's options, and the works register's whether the
// example firm's databases are there and the director with the works, each on its own thread while
// the other's goes on; then the program's thread the quality mark and the mails' computer, the
// only two it waits for.
constexpr quint64 kArranqueTrocas = 4;
constexpr quint64 kArranqueTrocasEsperadas = 2;

// A module's copy of the program opens its window in its start: what it asks the server is the
// start's, but for the mails a plain start reads after its windows, and its window's own reads
// (the quality tasks' first, the people, comes with the works register's login).
struct CopiaModulo
{
    const char *palavra;
    const char *janela;
    quint64 trocasJanela;
};
constexpr CopiaModulo kCopias[] = {
    {"SGQTarefas", "frmSGQTarefas", 2},
    {"SGQPropostas", "frmControleOrcam", 1},
};

const CopiaModulo *copiaModulo(const QString &linha)
{
    for (const CopiaModulo &c : kCopias)
        if (linha == QLatin1String(c.palavra))
            return &c;
    return nullptr;
}

class ArranqueServidor : public FixtureApp
{
};

// The example firm made on the server by a first start, then started as a fresh process with the
// command line given (a module's keyword: the copy of the program its menu row starts), vezes times.
void arrancaFilhos(const QString &nome, const QString &linha, int vezes, const QString &pastaDados)
{
    const std::optional<db::ServerAddress> base = servidorteste::baseDadosPropria(nome);
    ASSERT_TRUE(base);
    FicheirosPrograma::DefineServidorExemplo(base->toText());
    const auto semServidor = qScopeGuard([] { FicheirosPrograma::DefineServidorExemplo(QString()); });
    FicheirosPrograma::CriaFicheirosExemplo();
    FicheirosPrograma::CriaEmpresaExemplo();
    ASSERT_TRUE(BasesFirma::LugarEmpresa(0).noServidor()) << "the example firm was not made on the server";
    FicheirosPrograma::DefineServidorExemplo(QString());
    db::closeIdleServerConnections(0);

    // Every start reaches the server at one address, as a workstation's do: what one start found
    // of the firm's tables is the next one's.
    const int porta = servidorteste::Retransmissor(servidorteste::enderecoLoopback()->port).porta();
    ASSERT_GT(porta, 0);
    for (int vez = 1; vez <= vezes; ++vez) {
        SCOPED_TRACE(vez);
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("BREVANTIX_FILHO_PORTA"), QString::number(porta));
        ambiente.insert(QStringLiteral("BREVANTIX_FILHO_DADOS"), pastaDados);
        ambiente.insert(QStringLiteral("BREVANTIX_FILHO_DEFINICOES"), settings::configFolder());
        ambiente.insert(QStringLiteral("BREVANTIX_FILHO_BASE"), base->database);
        ambiente.insert(QStringLiteral("BREVANTIX_FILHO_LINHA"), linha);
        ambiente.insert(QStringLiteral("BREVANTIX_FILHO_VEZ"), QString::number(vez));
        EXPECT_EQ(failsInOwnProcess(QStringLiteral("ArranqueServidorFilho.*"), ambiente), std::string());
    }
}

// Its second and third starts each log in at most twice and wait for at most 25 round trips, and
// a window opened after is lent the start's sessions.
TEST_F(ArranqueServidor, AFreshStartOfTheExampleFirmMadeOnTheServerLogsInTwiceAtMostInFewRoundTrips)
{
    BVX_PRECISA_SERVIDOR();
    arrancaFilhos(QStringLiteral("arranque_servidor"), QString(), 2, dados.path());
}

// The copy of the program the quality tasks' menu row starts opens its calendar within the start's
// two logins: the people it colours the tasks by come with the works register's login, its two
// files are read one after the other on one session, each with its first look at its table, and
// its menu row's rights with the start's.
TEST_F(ArranqueServidor, TheQualityTasksCopyOpensItsCalendarWithinTheStartsTwoLogins)
{
    BVX_PRECISA_SERVIDOR();
    arrancaFilhos(QStringLiteral("arranque_servidor_tarefas"), QStringLiteral("SGQTarefas"), 2, dados.path());
}

// The tenders' copy asks for its menu row's rights in the start's one read of the user's rows.
TEST_F(ArranqueServidor, TheTendersCopyReadsItsRightsWithTheStartsAndItsListInOneExchange)
{
    BVX_PRECISA_SERVIDOR();
    arrancaFilhos(QStringLiteral("arranque_servidor_propostas"), QStringLiteral("SGQPropostas"), 2, dados.path());
}

// The firm's server out of reach at the start, its link gone silent as a network that is down: the
// start waits for its two logins once, within the link's bound, tells the user which server it
// could not reach and what can be done, tries that server for none of the firm's other databases,
// and its main window shows with no splash over it.
TEST_F(ArranqueServidor, AStartWithTheServerOutOfReachSaysWhichServerAndWhatToDoHavingWaitedOnce)
{
    BVX_PRECISA_SERVIDOR();
    const std::optional<db::ServerAddress> base = servidorteste::baseDadosPropria(QStringLiteral("arranque_inacessivel"));
    ASSERT_TRUE(base);
    FicheirosPrograma::DefineServidorExemplo(base->toText());
    const auto semServidor = qScopeGuard([] { FicheirosPrograma::DefineServidorExemplo(QString()); });
    FicheirosPrograma::CriaFicheirosExemplo();
    FicheirosPrograma::CriaEmpresaExemplo();
    FicheirosPrograma::DefineServidorExemplo(QString());
    ASSERT_TRUE(BasesFirma::LugarEmpresa(0).noServidor());
    db::closeIdleServerConnections(0);

    servidorteste::Retransmissor rede(servidorteste::enderecoLoopback()->port);
    db::ServerAddress longe = *servidorteste::enderecoLoopback();
    longe.port = rede.porta();
    longe.database = base->database;
    longe.schema.clear();
    ASSERT_TRUE(secrets::secretStore().write(longe.secretKey(), servidorteste::palavraPasse()));
    ASSERT_TRUE(BasesFirma::GuardaLugarEmpresa(0, {longe}));
    const auto repoe = qScopeGuard([&] {
        db::setServerSilenceForTests(20000);
        db::closeIdleServerConnections(0);
        secrets::secretStore().remove(longe.secretKey());
    });
    // A short bound: the login that hears nothing is given up at once.
    db::setServerSilenceForTests(400);
    rede.silencia(true);
    const QString onde = QStringLiteral("%1:%2/%3").arg(longe.host).arg(longe.port).arg(longe.database);
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, onde);
    {
        frmMain principal;
        principal.MDIForm_Load();
        EXPECT_EQ(rede.ligacoes(), 2u) << "the start tried the server again for each of the firm's databases";
        int ditas = 0;
        for (const ui::ScriptedDialogHost::Question &q : scriptedHost().asked())
            if (q.text.contains(onde)) {
                ++ditas;
                EXPECT_EQ(q.text, Linguagens2::Traduz(18250).arg(onde));
            }
        EXPECT_EQ(ditas, 1) << "the server out of reach was not told once";
        EXPECT_TRUE(scriptedHost().drained()) << scriptedHost().pending().join(QLatin1Char('\n')).toStdString();
        principal.MostraArranque();
        EXPECT_TRUE(principal.isVisible());
        ASSERT_TRUE(principal.Splash);
        EXPECT_FALSE(principal.Splash->isVisible()) << "the splash lies over the main window";
        principal.MDIForm_Unload();
    }
    scriptedHost().reset();
}

// The start as a process of its own, for the test above: the firm and the settings are that
// test's, its server reached through a relay that counts what crosses it.
TEST(ArranqueServidorFilho, DISABLED_ArrancaContando)
{
    settings::setConfigFolder(qEnvironmentVariable("BREVANTIX_FILHO_DEFINICOES"));
    DefinicoesPrograma::setPastaDados(qEnvironmentVariable("BREVANTIX_FILHO_DADOS"));
    // A module's copy opens its window in its start, as the command line asks.
    const QString linha = qEnvironmentVariable("BREVANTIX_FILHO_LINHA");
    Module1::setLinhaComando(linha);
    ModuloSGQ = Module1::EModuloSGQ(linha);
    Module1::ConstantesProcesso();
    WindowRegistry::clear();
    const CopiaModulo *copia = copiaModulo(linha);
    ASSERT_TRUE(linha.isEmpty() || copia) << linha.toStdString();
    if (copia) {
        registerQualityWindows();
        registerTendersWindows();
    }

    servidorteste::Retransmissor rede(servidorteste::enderecoLoopback()->port, qEnvironmentVariableIntValue("BREVANTIX_FILHO_PORTA"));
    ASSERT_GT(rede.porta(), 0);
    db::ServerAddress longe = *servidorteste::enderecoLoopback();
    longe.port = rede.porta();
    longe.database = qEnvironmentVariable("BREVANTIX_FILHO_BASE");
    longe.schema.clear();
    ASSERT_TRUE(secrets::secretStore().write(longe.secretKey(), servidorteste::palavraPasse()));
    ASSERT_TRUE(BasesFirma::GuardaLugarEmpresa(0, {longe}));
    // The second start runs on a machine so busy that each step of the start's takes seconds: what
    // the logins ahead read for it stands for the start however long it takes over it.
    std::atomic<qint64> relogio{0};
    if (qEnvironmentVariableIntValue("BREVANTIX_FILHO_VEZ") > 1)
        db::setServerRecentClockForTests([&relogio] { return relogio += 2000; });
    const auto relogioProprio = qScopeGuard([] { db::setServerRecentClockForTests({}); });

    const quint64 ligacoes = db::serverConnectionsMade(), trocas = db::serverExchanges();
    const quint64 esperadas = db::serverExchangesOnThisThread();
    const quint64 idasVoltas = rede.idasVoltas(), pelaRede = rede.ligacoes();
    {
        frmMain principal;
        principal.MDIForm_Load();
        principal.show();
        QCoreApplication::processEvents();
        const quint64 feitas = db::serverConnectionsMade() - ligacoes;
        const quint64 idas = rede.idasVoltas() - idasVoltas;
        const quint64 aqui = db::serverExchangesOnThisThread() - esperadas;
        std::printf("start: %llu new connections (%llu through the relay), %llu exchanges (%llu waited for), %llu round trips\n",
                    static_cast<unsigned long long>(feitas), static_cast<unsigned long long>(rede.ligacoes() - pelaRede),
                    static_cast<unsigned long long>(db::serverExchanges() - trocas), static_cast<unsigned long long>(aqui),
                    static_cast<unsigned long long>(idas));
        EXPECT_LE(feitas, kArranqueLigacoes);
        // A module's copy reads its window's records besides: its round trips are its window's too.
        if (!copia) {
            EXPECT_LE(idas, kArranqueIdasVoltas);
            EXPECT_LE(db::serverExchanges() - trocas, kArranqueTrocas);
            EXPECT_LE(aqui, kArranqueTrocasEsperadas);
        } else if (qEnvironmentVariableIntValue("BREVANTIX_FILHO_VEZ") > 1) {
            // From the workstation's second start on, as every day: the first reads the
            // descriptions of the window's tables besides, which the next starts find kept.
            EXPECT_LE(db::serverExchanges() - trocas, kArranqueTrocas - 1 + copia->trocasJanela);
            EXPECT_LE(aqui, kArranqueTrocasEsperadas - 1 + copia->trocasJanela);
        }
        EXPECT_TRUE(BasesFirma::NoServidor(BasesFirma::Base(PastaControlo, NomeBaseControlo))) << "the start read its firm from files";
        if (copia) {
            EXPECT_NE(WindowRegistry::find(QString::fromLatin1(copia->janela)), nullptr) << "the module's copy opened no window";
        }

        // A window opened after the start reads its firm's databases on the start's sessions.
        const quint64 antes = db::serverConnectionsMade();
        for (const char *nome : {"BREVANTIX.CCUSTOS", "carvelo.tarefas"}) {
            db::Database base = db::Database::open(BasesFirma::Base(PastaControlo, QString::fromLatin1(nome)), db::Database::Mode::ReadOnly);
            EXPECT_FALSE(base.tableNames().isEmpty()) << nome;
        }
        EXPECT_EQ(db::serverConnectionsMade(), antes) << "a window's opening logged in where the start's session could be lent";
        // So does the labour register, which reads the works and its personnel.
        if (linha.isEmpty()) {
            registerHrWindows();
            ChildWindow *registo = WindowRegistry::open(QStringLiteral("frmACRegistos"));
            ASSERT_NE(registo, nullptr);
            QCoreApplication::processEvents();
            EXPECT_EQ(db::serverConnectionsMade(), antes) << "the labour register logged in where the start's session could be lent";
            registo->close();
        }
        principal.MDIForm_Unload();
    }
    db::closeIdleServerConnections(0);
    secrets::secretStore().remove(longe.secretKey());
}

} // namespace
