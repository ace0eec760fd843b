// Workstations of one firm saving on the server while another firm moves its databases to the same
// server, both on the server as its administrator leaves it: every save passes, none told saved is
// lost, and the move is done.

#include "firm/BasesFirma.h"
#include "firm/EmpresasGrupo.h"
#include "firm/MudancaServidor.h"
#include "platform/db/LoadedRecord.h"
#include "platform/db/RowWriter.h"
#include "platform/fs/StoredPath.h"
#include "platform/settings/Settings.h"
#include "support/Fixture.h"
#include "support/ServidorBaseDados.h"

#include "FixtureFirma.h"

#include <QDir>
#include <QTemporaryDir>

#include <atomic>
#include <thread>
#include <vector>

namespace {

using namespace db;

constexpr int kEscritores = 16;
constexpr int kMinimo = 20;   // a writer's saves at least, the move done or not
constexpr int kMaximo = 3000; // and at most, however long the move takes
constexpr int kTabelas = 30;
constexpr int kLinhas = 5000; // a table's: many batches of the move's each

class GravacoesDuranteMudanca : public FixtureFirma
{
protected:
    void SetUp() override
    {
        FixtureFirma::SetUp();
        BVX_PRECISA_SERVIDOR();
        ASSERT_TRUE(pasta.isValid());
        const QString controlo = pasta.filePath(QStringLiteral("controlo"));
        ASSERT_TRUE(QDir().mkpath(controlo));
        settings::SaveSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"),
                              EmpresasGrupo::ChavePastaEmpresa("NomePastaDadosControlo", 0), controlo);
        // The firm that moves: its cost-control database, whose tables fill the move's batches many
        // times, each read back and compared inside the move's transaction.
        Database::createFile(fs::joinPath(controlo, QStringLiteral("BREVANTIX.CCUSTOS")), [](Database &d) {
            for (int t = 0; t < kTabelas; ++t) {
                TableDef def;
                def.name = QStringLiteral("Lancamentos%1").arg(t);
                def.fields = {FieldDef::counter(QStringLiteral("ID")), FieldDef::text(QStringLiteral("Obra"), 20),
                              FieldDef::doubleField(QStringLiteral("Valor"))};
                def.indexes = {{QStringLiteral("ID"), {QStringLiteral("ID")}, true, true}};
                d.createTable(def);
                RowWriter w(d, fixtureDoor(), def.name, {QStringLiteral("Obra"), QStringLiteral("Valor")});
                for (int i = 0; i < kLinhas; ++i)
                    w.insert({QStringLiteral("OB-%1").arg(i % 97), Value(i * 0.25)});
            }
        });
        // The firm at work: a record for each workstation, and the day rows a save of it writes along.
        trabalho = servidorteste::esquemaProprio(QStringLiteral("durantemudanca"));
        Database base = Database::openServer(trabalho);
        primeiro = servidorteste::tabelasDeEscritores(base, kEscritores, {QStringLiteral("Contagem"), QStringLiteral("Visitas")});
    }

    void TearDown() override
    {
        BasesFirma::GuardaLugarEmpresa(0, {});
        FixtureFirma::TearDown();
    }

    QTemporaryDir pasta;
    ServerAddress trabalho;
    qint64 primeiro = 0;
};

// Each workstation saves its own record in turn with the day row that goes with it (a save in one
// transaction of several statements) and with one field alone (the shared save of that field).
TEST_F(GravacoesDuranteMudanca, SavesOfSixteenWorkstationsAllPassWhileAnotherFirmMovesAndTheMoveIsDone)
{
    const std::optional<ServerAddress> destino = servidorteste::baseDadosPropria(QStringLiteral("durantemudanca"));
    ASSERT_TRUE(destino);
    std::vector<Database> ligacoes;
    for (int w = 0; w < kEscritores; ++w)
        ligacoes.push_back(Database::openServer(trabalho));
    std::atomic<bool> mudada{false};
    std::atomic<int> comDia{0}, sozinhas{0}, ocupadas{0}, outras{0};
    std::vector<QString> recusas(kEscritores);
    std::vector<std::thread> fios;
    for (int w = 0; w < kEscritores; ++w)
        fios.emplace_back([&, w] {
            Database &minha = ligacoes[std::size_t(w)];
            for (int k = 0; k < kMaximo && (k < kMinimo || !mudada); ++k) {
                try {
                    const QString campo = k % 2 ? QStringLiteral("Visitas") : QStringLiteral("Contagem");
                    std::optional<LoadedRecord> r = LoadedRecord::load(minha, QStringLiteral("Obras"), QStringLiteral("ID"), primeiro + w, {campo});
                    r->set(campo, r->loaded(campo).toLong() + 1);
                    const LoadedRecord::AlsoWrite dia = [&](Database &db, const Value &) {
                        if (db.scalar(QStringLiteral("SELECT ID FROM Dias WHERE Funcionario = ? AND Dia = ?"), {w, k}).isNull())
                            db.execute(NewRecord(), QStringLiteral("INSERT INTO Dias (Funcionario, Dia) VALUES (?, ?)"), {w, k});
                    };
                    if (!r->save(minha, {}, k % 2 ? LoadedRecord::AlsoWrite() : dia).saved())
                        ++outras;
                    else
                        ++(k % 2 ? sozinhas : comDia);
                } catch (const DbError &e) {
                    ++(e.code() == ErrorCode::Busy ? ocupadas : outras);
                    recusas[std::size_t(w)] = e.text();
                }
            }
        });
    const MudancaServidor::Resultado r = MudancaServidor::MudaParaServidor(0, *destino, {});
    mudada = true;
    for (std::thread &f : fios)
        f.join();
    QString recusa;
    for (const QString &t : recusas)
        if (!t.isEmpty())
            recusa = t;
    EXPECT_TRUE(r.feito) << r.erro.toStdString();
    EXPECT_EQ(r.linhas, kTabelas * kLinhas);
    EXPECT_EQ(ocupadas.load(), 0) << "refused as busy: " << recusa.toStdString();
    EXPECT_EQ(outras.load(), 0) << recusa.toStdString();
    Database base = Database::openServer(trabalho);
    EXPECT_EQ(base.scalar(QStringLiteral("SELECT sum(Contagem) FROM Obras")).toLong(), comDia.load()) << "told saved and not stored";
    EXPECT_EQ(base.scalar(QStringLiteral("SELECT sum(Visitas) FROM Obras")).toLong(), sozinhas.load()) << "told saved and not stored";
    EXPECT_EQ(base.scalar(QStringLiteral("SELECT count(*) FROM Dias")).toLong(), comDia.load());
}

} // namespace
