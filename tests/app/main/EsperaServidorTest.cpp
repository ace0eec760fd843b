// Waits for the database server that hold the program past half a second in all, in one wait or
// in many short ones, show that the program works: the wait cursor, and the status strip naming
// the server as the firm's settings name it, in place of the window's details (the splash too,
// during the start-up), once; both go when the work is done (the event loop about to wait for the
// user), whether the waits were answered or the link given up as lost, and a cursor some window
// set before stays. The link runs through a relay of the tests' own, which
// moves the layer's clock on as it passes an answer.

#include "app/FixturePrincipal.h"
#include "app/startup/frmSplash.h"
#include "common/Linguagens2.h"
#include "firm/BasesFirma.h"
#include "hr/JanelasRecursosHumanos.h"
#include "platform/db/Database.h"
#include "platform/secrets/SecretStore.h"
#include "support/ChaveiroEmFila.h"
#include "support/Retransmissor.h"
#include "support/ServidorBaseDados.h"

#include <QAbstractEventDispatcher>
#include <QEventLoop>
#include <QGuiApplication>
#include <QLabel>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <optional>
#include <vector>

namespace {

// What the user sees at a moment of the wait.
struct Visto
{
    int cursor; // the override cursor's shape, -1 for none
    bool linha; // the wait's line shows
    QString texto;
    bool detalhe; // the window's details show
};

Visto vistoEm(const frmMain &m)
{
    const QCursor *c = QGuiApplication::overrideCursor();
    return {c ? int(c->shape()) : -1, !m.LabelEspera->isHidden(), m.LabelEspera->text(), !m.LabelPicS2->isHidden()};
}

// The main window's own notice of waits, watched as it is told and before it is told the end.
struct Observa final : db::ServerWaitObserver
{
    db::ServerWaitObserver *principal = nullptr;
    const frmMain *m = nullptr;
    std::vector<Visto> aoComecar, antesDoFim;

    void serverWaitBegins(const db::ServerAddress &s) noexcept override
    {
        principal->serverWaitBegins(s);
        aoComecar.push_back(vistoEm(*m));
    }
    void serverWaitEnds(const db::ServerAddress &s) noexcept override
    {
        antesDoFim.push_back(vistoEm(*m));
        principal->serverWaitEnds(s);
    }
};

class EsperaServidor : public FixturePrincipal
{
protected:
    void SetUp() override
    {
        BVX_PRECISA_SERVIDOR();
        FixturePrincipal::SetUp();
        const db::ServerAddress esquema = servidorteste::esquemaProprio(QStringLiteral("espera_servidor"));
        db::Database direto = db::Database::openServer(esquema);
        db::TableDef t;
        t.name = QStringLiteral("Obras");
        t.fields = {db::FieldDef::counter(QStringLiteral("ID")), db::FieldDef::text(QStringLiteral("Nome"), 20)};
        t.indexes = {{QStringLiteral("ID"), {QStringLiteral("ID")}, true, true}};
        direto.createTable(t);
        direto.execute(db::NewRecord(), QStringLiteral("INSERT INTO Obras (Nome) VALUES ('Escola')"));
        // A short bound, so that the lost link is given up at once.
        db::setServerSilenceForTests(400);
        retransmissor.emplace(servidorteste::enderecoLoopback()->port);
        endereco = retransmissor->endereco(esquema);

        frmMain &m = arranca();
        m.LabelPicS2->setText(QStringLiteral("12 artigos"));
        observa.principal = db::serverWaitObserverInstalled();
        observa.m = &m;
        ASSERT_TRUE(observa.principal) << "the main window tells the user of no wait";
        db::setServerWaitObserver(&observa);
        db::setServerWaitClockForTests([this] {
            if (principal)
                amostras.push_back(vistoEm(*principal));
            return agora.load();
        });
        // A window's own busy cursor, which the wait's must leave as it found it.
        QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
        linha = Linguagens2::Traduz(16475).arg(QStringLiteral("%1:%2/%3").arg(endereco.host).arg(endereco.port).arg(endereco.database));
    }
    void TearDown() override
    {
        if (observa.principal) {
            QGuiApplication::restoreOverrideCursor();
            db::setServerWaitObserver(observa.principal);
        }
        db::setServerWaitClockForTests({});
        db::closeIdleServerConnections(0);
        retransmissor.reset();
        db::setServerSilenceForTests(20000);
        FixturePrincipal::TearDown();
    }

    void esperaDesfeita()
    {
        const Visto depois = vistoEm(*principal);
        EXPECT_EQ(depois.cursor, int(Qt::ArrowCursor)) << "the wait's cursor given back once, the window's kept";
        EXPECT_FALSE(depois.linha);
        EXPECT_TRUE(depois.detalhe);
        EXPECT_EQ(principal->LabelPicS2->text(), QStringLiteral("12 artigos"));
    }

    std::optional<servidorteste::Retransmissor> retransmissor;
    db::ServerAddress endereco;
    Observa observa;
    std::atomic<qint64> agora{0};
    std::vector<Visto> amostras; // what showed at each reading of the clock
    QString linha;
};

// What the thread's waits add to, case by case: the notice shows once the waits since the work
// began pass half a second in all, however many make it up, and stays, without going and coming
// back, until the work is done; short openings show nothing.
TEST_F(EsperaServidor, WaitsAddingToMoreThanHalfASecondShowTheNoticeOnceUntilTheWorkIsDone)
{
    struct Caso
    {
        const char *nome;
        std::vector<qint64> esperas; // each statement's wait, in ms
        bool mostra;
    };
    const qint64 meio = db::kServerWaitNoticeMs;
    const Caso casos[] = {
        {"one wait just short of half a second", {meio - 1}, false},
        {"a short opening of a few quick waits", {30, 30, 30, 30, 30}, false},
        {"one wait past half a second", {meio + 100}, true},
        {"many short waits adding to more", {30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30}, true},
        {"short waits, then a long one", {100, 100, 100, 400, 100}, true},
    };
    db::Database a = db::Database::openServer(endereco);
    ASSERT_EQ(a.scalar(QStringLiteral("SELECT count(*) FROM Obras")).toLong(), 1);
    db::serverWorkDone();
    int n = 0;
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        observa.aoComecar.clear();
        observa.antesDoFim.clear();
        std::vector<bool> mostrada; // the notice after each statement
        qint64 soma = 0;
        for (const qint64 espera : caso.esperas) {
            soma += espera;
            amostras.clear();
            retransmissor->antesDaProximaResposta([this, espera] { agora += espera; });
            const QString sql = QStringLiteral("SELECT Nome FROM Obras WHERE %1 = %1").arg(++n);
            EXPECT_EQ(a.scalar(sql).toText(), QStringLiteral("Escola"));
            if (soma < meio)
                for (const Visto &v : amostras) {
                    EXPECT_EQ(v.cursor, int(Qt::ArrowCursor)) << "shown before the half second";
                    EXPECT_FALSE(v.linha);
                }
            mostrada.push_back(vistoEm(*principal).linha);
        }
        ASSERT_EQ(observa.aoComecar.size(), caso.mostra ? 1u : 0u);
        EXPECT_TRUE(observa.antesDoFim.empty()) << "ended before the work was done";
        // Once shown it stays over every wait after: nothing flickers.
        const auto primeira = std::find(mostrada.begin(), mostrada.end(), true);
        EXPECT_EQ(std::count(primeira, mostrada.end(), false), 0);
        if (caso.mostra) {
            const Visto v = observa.aoComecar[0];
            EXPECT_EQ(v.cursor, int(Qt::WaitCursor));
            EXPECT_TRUE(v.linha);
            EXPECT_EQ(v.texto, linha);
            EXPECT_FALSE(v.detalhe) << "the wait's line stands in place of the details";
            EXPECT_EQ(vistoEm(*principal).cursor, int(Qt::WaitCursor));
        }

        // The event loop about to wait for the user again: the work is done.
        Q_EMIT QAbstractEventDispatcher::instance()->aboutToBlock();
        EXPECT_EQ(observa.antesDoFim.size(), caso.mostra ? 1u : 0u);
        esperaDesfeita();
    }
}

// During the start-up the splash says what it waits for, naming the server.
TEST_F(EsperaServidor, TheSplashNamesTheServerTheStartUpWaitsFor)
{
    ASSERT_TRUE(principal->Splash);
    principal->Splash->show();
    db::Database a = db::Database::openServer(endereco);
    db::serverWorkDone();
    retransmissor->antesDaProximaResposta([this] { agora += db::kServerWaitNoticeMs + 1; });
    EXPECT_EQ(a.scalar(QStringLiteral("SELECT Nome FROM Obras WHERE 7 = 7")).toText(), QStringLiteral("Escola"));
    ASSERT_FALSE(principal->Splash->fechado());
    EXPECT_TRUE(principal->Splash->Espera->isVisibleTo(principal->Splash.get()));
    EXPECT_EQ(principal->Splash->Espera->text(), linha);
    Q_EMIT QAbstractEventDispatcher::instance()->aboutToBlock();
    EXPECT_TRUE(principal->Splash->Espera->isHidden());
    esperaDesfeita();
}

TEST_F(EsperaServidor, AWaitOnALostLinkEndsAsTheLinkIsGivenUpAndShowsNothingAfter)
{
    db::Database a = db::Database::openServer(endereco);
    ASSERT_EQ(a.scalar(QStringLiteral("SELECT count(*) FROM Obras")).toLong(), 1);
    // Every reading of the clock finds the wait longer than half a second: shown before the poll.
    db::setServerWaitClockForTests([this] { return agora += db::kServerWaitNoticeMs; });
    retransmissor->silencia(true);
    try {
        a.scalar(QStringLiteral("SELECT Nome FROM Obras"));
        ADD_FAILURE() << "answered over a silent link";
    } catch (const db::DbError &e) {
        EXPECT_EQ(e.code(), db::ErrorCode::ConnectionLost) << e.text().toStdString();
    }
    ASSERT_EQ(observa.aoComecar.size(), 1u);
    EXPECT_EQ(observa.aoComecar[0].cursor, int(Qt::WaitCursor));
    EXPECT_EQ(observa.aoComecar[0].texto, linha);
    // The failure told, the work is done.
    Q_EMIT QAbstractEventDispatcher::instance()->aboutToBlock();
    ASSERT_EQ(observa.antesDoFim.size(), 1u);
    esperaDesfeita();

    // The link speaks again: the next action connects anew, and quickly answered shows nothing.
    retransmissor->silencia(false);
    db::setServerWaitClockForTests([this] { return agora.load(); });
    EXPECT_EQ(a.scalar(QStringLiteral("SELECT Nome FROM Obras")).toText(), QStringLiteral("Escola"));
    EXPECT_EQ(observa.aoComecar.size(), 1u);
    esperaDesfeita();
}

// The example firm made on the server by a first start, reached over a relay each of whose round
// trips moves the layer's clock on by a branch office's link, the password in a keyring that
// answers as the system's does (queued): every session the pool lends asks it, in a loop of its own.
class EsperaServidorFirma : public FixturePrincipal
{
protected:
    static constexpr qint64 kIdaVoltaMs = 60;

    void SetUp() override
    {
        BVX_PRECISA_SERVIDOR();
        FixturePrincipal::SetUp();
        const std::optional<db::ServerAddress> base = servidorteste::baseDadosPropria(QStringLiteral("espera_firma"));
        ASSERT_TRUE(base);
        FicheirosPrograma::DefineServidorExemplo(base->toText());
        FicheirosPrograma::CriaFicheirosExemplo();
        FicheirosPrograma::CriaEmpresaExemplo();
        FicheirosPrograma::DefineServidorExemplo(QString());
        ASSERT_TRUE(BasesFirma::LugarEmpresa(0).noServidor()) << "the example firm was not made on the server";
        db::closeIdleServerConnections(0);
        rede.emplace(servidorteste::enderecoLoopback()->port);
        db::ServerAddress longe = *servidorteste::enderecoLoopback();
        longe.port = rede->porta();
        longe.database = base->database;
        longe.schema.clear();
        auto proprio = std::make_unique<ChaveiroEmFila>();
        chaveiro = proprio.get();
        secrets::setSecretStore(std::move(proprio));
        ASSERT_TRUE(secrets::secretStore().write(longe.secretKey(), servidorteste::palavraPasse()));
        ASSERT_TRUE(BasesFirma::GuardaLugarEmpresa(0, {longe}));
    }
    void TearDown() override
    {
        if (observa.principal)
            db::setServerWaitObserver(observa.principal);
        db::setServerWaitClockForTests({});
        fecha();
        db::closeIdleServerConnections(0);
        secrets::setSecretStore(std::make_unique<secrets::MemorySecretStore>());
        rede.reset();
        FixturePrincipal::TearDown();
    }

    std::optional<servidorteste::Retransmissor> rede;
    ChaveiroEmFila *chaveiro = nullptr;
    Observa observa;
};

// The labour register opened by a click, its reads waiting past half a second in all over many
// round trips: the notice shows once, while the keyring's loops run inside the opening, and goes
// once the event loop waits for the user again.
TEST_F(EsperaServidorFirma, AnOpeningOverManyRoundTripsShowsTheNoticeOnceWithAKeyringThatAnswersQueued)
{
    registerHrWindows();
    frmMain &m = arranca();
    m.MostraArranque();
    observa.principal = db::serverWaitObserverInstalled();
    observa.m = &m;
    ASSERT_TRUE(observa.principal);
    db::setServerWaitObserver(&observa);
    db::setServerWaitClockForTests([this] { return qint64(rede->idasVoltas()) * kIdaVoltaMs; });

    const std::uint64_t voltas = rede->idasVoltas();
    const int respostas = chaveiro->respostas();
    int aninhadas = 0; // waits of loops run inside the opening
    bool aberta = false;
    std::size_t ditosNaAbertura = 0, fimNaAbertura = 0;
    QEventLoop ciclo;
    // Connected after the main window's own: the program has acted when this one looks.
    const QMetaObject::Connection espera = QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
                                                            &ciclo, [&] {
                                                                if (QThread::currentThread()->loopLevel() > 1)
                                                                    ++aninhadas;
                                                                else if (aberta)
                                                                    ciclo.quit();
                                                            });
    ChildWindow *registo = nullptr;
    QMetaObject::invokeMethod(
        &ciclo,
        [&] {
            registo = WindowRegistry::open(QStringLiteral("frmACRegistos"));
            ditosNaAbertura = observa.aoComecar.size();
            fimNaAbertura = observa.antesDoFim.size();
            aberta = true;
        },
        Qt::QueuedConnection);
    ciclo.exec();
    QObject::disconnect(espera);

    ASSERT_NE(registo, nullptr);
    ASSERT_GT(chaveiro->respostas(), respostas) << "the opening asked no keyring";
    EXPECT_GT(aninhadas, 0) << "the keyring's loops never waited";
    ASSERT_GT(qint64(rede->idasVoltas() - voltas) * kIdaVoltaMs, db::kServerWaitNoticeMs) << "the opening waited too little to tell";
    ASSERT_EQ(ditosNaAbertura, 1u) << "the opening's waits, each counted from nothing after a keyring's loop, showed nothing";
    EXPECT_EQ(observa.aoComecar[0].cursor, int(Qt::WaitCursor));
    EXPECT_TRUE(observa.aoComecar[0].linha);
    EXPECT_EQ(fimNaAbertura, 0u) << "a keyring's loop ended the opening's notice";
    EXPECT_EQ(observa.antesDoFim.size(), 1u) << "the notice stayed once the loop waited for the user";
    EXPECT_EQ(observa.aoComecar.size(), 1u);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(m.LabelEspera->isHidden());
}

} // namespace
