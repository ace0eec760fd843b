// A firm's databases moved from its control folder to the tests' own database server and copied
// back to a folder: whole or not at all, every table counted and compared, the folder left as it
// was, and a server that cannot take them said, naming it, with nothing changed.

#include "common/Linguagens2.h"
#include "firm/BaseConfiguracao.h"
#include "firm/BasesFirma.h"
#include "firm/EmpresasGrupo.h"
#include "firm/MudancaServidor.h"
#include "platform/db/RowReader.h"
#include "platform/db/RowWriter.h"
#include "platform/fs/WholeFile.h"
#include "platform/fs/StoredPath.h"
#include "platform/settings/Settings.h"
#include "platform/secrets/SecretStore.h"
#include "support/Fixture.h"
#include "support/ServidorBaseDados.h"

#include "FixtureFirma.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrlQuery>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>

namespace {

using namespace db;

using servidorteste::baseDadosPropria;

QByteArray bytesDe(const QString &caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// A database's tables, fields and indexes as their names are spelled, one line each, with what
// the server adds to a table (its key) left out.
QStringList nomesDaBase(const QString &caminho, const QString &nomeBase)
{
    Database base = Database::open(caminho, Database::Mode::ReadOnly);
    QStringList linhas;
    for (const QString &t : base.tableNames()) {
        const std::optional<TableDef> def = base.tableDef(t);
        if (!def)
            continue;
        QString acrescentado;
        for (const MudancaServidor::ChaveAcrescentada &c : MudancaServidor::ChavesAcrescentadas())
            if (nomeBase.compare(QLatin1String(c.base), Qt::CaseInsensitive) == 0 && t.compare(QLatin1String(c.tabela), Qt::CaseInsensitive) == 0)
                acrescentado = QString::fromLatin1(c.campo);
        linhas << def->name;
        for (const FieldDef &f : def->fields)
            if (f.name != acrescentado)
                linhas << def->name + QLatin1Char('.') + f.name;
        QStringList indices;
        for (const IndexDef &i : def->indexes)
            indices << QStringLiteral("%1 index %2 (%3)%4").arg(def->name, i.name, i.fields.join(QStringLiteral(", ")),
                                                                 i.primary ? QStringLiteral(" primary") : QString());
        indices.sort();
        linhas << indices;
    }
    return linhas;
}

// Every row of a database's table, in the order of its first field, each as its fields' types and
// texts: what must come back from a server as it went.
QStringList linhasDaTabela(const QString &caminho, const QString &tabela)
{
    Database base = Database::open(caminho, Database::Mode::ReadOnly);
    const std::optional<TableDef> def = base.tableDef(tabela);
    if (!def)
        return {QStringLiteral("no table ") + tabela};
    QStringList campos;
    for (const FieldDef &f : def->fields)
        campos << base.quotedField(def->name, f.name);
    QStringList linhas;
    for (RowReader r(base, QStringLiteral("SELECT %1 FROM %2 ORDER BY 1").arg(campos.join(QStringLiteral(", ")), base.quotedTable(def->name)));
         r.next();) {
        QString linha;
        for (int i = 0; i < int(def->fields.size()); ++i) {
            const Value v = r.value(i);
            linha += QStringLiteral("|%1:%2").arg(int(v.type())).arg(v.isNull() ? QStringLiteral("<null>") : v.toText());
        }
        linhas << linha;
    }
    return linhas;
}

class MudancaServidorTest : public FixtureFirma
{
protected:
    void SetUp() override
    {
        FixtureFirma::SetUp();
        ASSERT_TRUE(pasta.isValid());
        controlo = pasta.filePath(QStringLiteral("controlo"));
        ASSERT_TRUE(QDir().mkpath(controlo));
        settings::SaveSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"),
                              EmpresasGrupo::ChavePastaEmpresa("NomePastaDadosControlo", 0), controlo);
        fazCustos();
        BaseConfiguracao::CriaFicheiro(fs::joinPath(controlo, QStringLiteral("carvelo.configur")));
        Database::createFile(fs::joinPath(controlo, QStringLiteral("carvelo.aval")), [](Database &d) {
            TableDef t;
            t.name = QStringLiteral("Avaliacao");
            t.fields = {FieldDef::counter(QStringLiteral("ID")), FieldDef::text(QStringLiteral("Fornecedor"), 60),
                        FieldDef::boolean(QStringLiteral("atrasonacompra"))};
            d.createTable(t);
            RowWriter w(d, fixtureDoor(), t.name, {QStringLiteral("Fornecedor"), QStringLiteral("atrasonacompra")});
            for (int i = 0; i < 1200; ++i)
                w.insert({QStringLiteral("Fornecedor %1").arg(i), Value(i % 3 == 0)});
        });
        // A budget beside them is a document: it stays a file and never moves.
        Database::createFile(fs::joinPath(controlo, QStringLiteral("obra.bvx")), [](Database &d) {
            d.createTable({QStringLiteral("Artigos"), {FieldDef::counter(QStringLiteral("ID"))}, {}});
        });
        for (const QString &n : QDir(controlo).entryList(QDir::Files))
            antes.insert(n, bytesDe(fs::joinPath(controlo, n)));
    }

    void TearDown() override
    {
        BasesFirma::GuardaLugarEmpresa(0, {});
        FixtureFirma::TearDown();
    }

    // The cost-control database with every type, a text of another alphabet, Nulls, a counter
    // that went past its last row, and the check rows the files number by their row.
    void fazCustos()
    {
        Database::createFile(fs::joinPath(controlo, QStringLiteral("BREVANTIX.CCUSTOS")), [](Database &d) {
            TableDef obras;
            obras.name = QStringLiteral("Obras");
            obras.fields = {FieldDef::counter(QStringLiteral("ID")), FieldDef::text(QStringLiteral("Obra"), 20, false),
                            FieldDef::memo(QStringLiteral("Notas")), FieldDef::boolean(QStringLiteral("Fechada")),
                            FieldDef::date(QStringLiteral("Inicio")), FieldDef::doubleField(QStringLiteral("Valor")),
                            FieldDef::single(QStringLiteral("Taxa")), FieldDef::byte(QStringLiteral("Cor")),
                            FieldDef::currency(QStringLiteral("Preco"))};
            obras.indexes = {{QStringLiteral("ID"), {QStringLiteral("ID")}, true, true},
                             {QStringLiteral("Obra"), {QStringLiteral("Obra")}, false, true}};
            d.createTable(obras);
            const QString sql = QStringLiteral("INSERT INTO Obras (Obra, Notas, Fechada, Inicio, Valor, Taxa, Cor, Preco) "
                                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
            d.execute(fixtureDoor(), sql, {QStringLiteral("OB-1"), QStringLiteral("Ação «Σ» 東京"), true,
                                           QDateTime(QDate(2024, 2, 29), QTime(8, 30, 15)), 0.1, 0.3, qint64(255), 12.3456});
            d.execute(fixtureDoor(), sql, {QStringLiteral("ob-2"), Value(), false, Value(), Value(), Value(), Value(), Value()});
            d.execute(fixtureDoor(), sql, {QStringLiteral("OB-3"), QString(), Value(), Value(), -1e300, Value(), qint64(0), 0.0});
            d.execute(fixtureDoor(), QStringLiteral("DELETE FROM Obras WHERE Obra = ?"), {QStringLiteral("OB-3")});
            TableDef conferencias;
            conferencias.name = QStringLiteral("Conferencias");
            conferencias.fields = {FieldDef::text(QStringLiteral("ID"), 20), FieldDef::text(QStringLiteral("tipodoc"), 2),
                                   FieldDef::longField(QStringLiteral("nrmov")), FieldDef::text(QStringLiteral("conferencia"), 15)};
            d.createTable(conferencias);
            for (const char *id : {"c", "a", "b"})
                d.execute(fixtureDoor(), QStringLiteral("INSERT INTO Conferencias (ID, tipodoc, nrmov, conferencia) VALUES (?, 'FT', 1, '')"),
                          {QString::fromLatin1(id)});
        });
    }

    QString controlo;
    QTemporaryDir pasta;
    QMap<QString, QByteArray> antes;
};

TEST_F(MudancaServidorTest, EveryDatabaseMovesWholeTheSettingsNameTheServerAndTheFolderStaysAsItWas)
{
    BVX_PRECISA_SERVIDOR();
    const std::optional<ServerAddress> servidor = baseDadosPropria(QStringLiteral("inteira"));
    ASSERT_TRUE(servidor);
    std::vector<std::pair<qint64, qint64>> passos;
    const quint64 trocasAntes = serverExchanges();
    const MudancaServidor::Resultado r =
        MudancaServidor::MudaParaServidor(0, *servidor, [&](qint64 feitas, qint64 total) { passos.emplace_back(feitas, total); });
    const quint64 trocas = serverExchanges() - trocasAntes;
    ASSERT_TRUE(r.feito) << r.erro.toStdString();
    // The rows go in batches of many rows a statement, with the progress after each: the 1,200
    // rows of one table take a few exchanges with the server, not one each.
    EXPECT_LT(trocas, quint64(r.linhas / 4)) << trocas << " exchanges for " << r.linhas << " rows";
    // Over a link each exchange is a wait: a database's tables are made together and a table's
    // last rows go with its counter, none of it asking the catalogue again table by table.
    EXPECT_LE(trocas, quint64(3 * r.tabelas.size() + 8 * std::size_t(r.bases.size())))
        << trocas << " exchanges for " << r.tabelas.size() << " tables of " << r.bases.size() << " databases";
    EXPECT_GE(passos.size(), 3u);
    EXPECT_TRUE(std::is_sorted(passos.begin(), passos.end()));
    EXPECT_EQ(r.bases, (QStringList{QStringLiteral("BREVANTIX.CCUSTOS"), QStringLiteral("carvelo.configur"), QStringLiteral("carvelo.aval")}));
    EXPECT_EQ(r.linhas, 2 + 3 + 1200 + Database::open(fs::joinPath(controlo, QStringLiteral("carvelo.configur")))
                                             .scalar(QStringLiteral("SELECT count(*) FROM configur")).toLong());
    ASSERT_FALSE(passos.empty());
    EXPECT_EQ(passos.back(), std::make_pair(r.linhas, r.linhas));
    const QString resumo = MudancaServidor::ResumoMudanca(r, *servidor);
    EXPECT_TRUE(resumo.contains(MudancaServidor::NomeServidor(*servidor))) << resumo.toStdString();
    EXPECT_TRUE(resumo.startsWith(QStringLiteral("Foram mudadas 3 bases de dados"))) << resumo.toStdString();

    // The folder is as it was, byte for byte.
    for (auto f = antes.cbegin(); f != antes.cend(); ++f)
        EXPECT_EQ(bytesDe(fs::joinPath(controlo, f.key())), f.value()) << f.key().toStdString();

    EXPECT_FALSE(BasesFirma::MudancaPorConfirmar(0)) << "a move done leaves no mark for the next start";
    // Every workstation now opens the server for the firm's databases, and a document stays a file.
    const QString custos = BasesFirma::Base(controlo, QStringLiteral("BREVANTIX.CCUSTOS"));
    ASSERT_TRUE(BasesFirma::NoServidor(custos)) << custos.toStdString();
    EXPECT_FALSE(BasesFirma::NoServidor(BasesFirma::Base(controlo, QStringLiteral("obra.bvx"))));
    Database s = Database::open(custos);
    {
        RowReader o(s, QStringLiteral("SELECT Obra, Notas, Fechada, Inicio, Valor, Cor, Preco FROM Obras ORDER BY ID"));
        ASSERT_TRUE(o.next());
        EXPECT_EQ(o.toText(0), QStringLiteral("OB-1"));
        EXPECT_EQ(o.toText(1), QStringLiteral("Ação «Σ» 東京"));
        EXPECT_TRUE(o.toBool(2));
        EXPECT_EQ(o.toDateTime(3), QDateTime(QDate(2024, 2, 29), QTime(8, 30, 15)));
        EXPECT_EQ(o.toDouble(4), 0.1);
        EXPECT_EQ(o.toLong(5), 255);
        EXPECT_DOUBLE_EQ(o.toDouble(6), 12.3456);
        ASSERT_TRUE(o.next());
        EXPECT_TRUE(o.isNull(1));
        EXPECT_TRUE(o.isNull(3));
        EXPECT_FALSE(o.next());
    }
    // A work's rows are found through an index on the rule's expression, which the file never had.
    EXPECT_EQ(s.scalar(QStringLiteral("SELECT count(*) FROM pg_catalog.pg_indexes WHERE schemaname = current_schema() AND indexname = ?"),
                       {QStringLiteral("obras.obra!brancos")})
                  .toLong(),
              1);
    // The counter goes on past the row deleted at its end, as it would have in the file.
    s.execute(NewRecord(), QStringLiteral("INSERT INTO Obras (Obra) VALUES (?)"), {QStringLiteral("OB-4")});
    EXPECT_EQ(s.lastInsertId(), 4);
    // The check rows have a key of their own, numbering them in the file's order.
    {
        RowReader c(s, QStringLiteral("SELECT Linha, ID FROM Conferencias ORDER BY Linha"));
        QStringList ordem;
        while (c.next())
            ordem << QStringLiteral("%1%2").arg(c.toLong(0)).arg(c.toText(1));
        EXPECT_EQ(ordem, (QStringList{QStringLiteral("1c"), QStringLiteral("2a"), QStringLiteral("3b")}));
    }
    Database aval = Database::open(BasesFirma::Base(controlo, QStringLiteral("carvelo.aval")));
    EXPECT_EQ(aval.scalar(QStringLiteral("SELECT count(*) FROM Avaliacao WHERE atrasonacompra")).toLong(), 400);
}

// A firm with a grown ledger: a table as wide as the firm's widest, of thousands of rows, fills many
// statements of the move and of the copy back, and another of long texts fills them by its bytes
// before its rows; both arrive, and come back, row for row, with the progress moving as they go.
TEST_F(MudancaServidorTest, TablesThatFillManyBatchesMoveAndComeBackRowForRow)
{
    BVX_PRECISA_SERVIDOR();
    const std::optional<ServerAddress> servidor = baseDadosPropria(QStringLiteral("lotes"));
    ASSERT_TRUE(servidor);
    const QString orcam = fs::joinPath(controlo, QStringLiteral("carvelo.orcam"));
    constexpr int kLinhas = 3000;
    constexpr int kTextosLongos = 40;
    Database::createFile(orcam, [](Database &d) {
        TableDef larga;
        larga.name = QStringLiteral("PlanoLargo");
        larga.fields = {FieldDef::counter(QStringLiteral("ID"))};
        for (int i = 0; i < 10; ++i)
            larga.fields.push_back(FieldDef::text(QStringLiteral("Texto%1").arg(i), 50));
        for (int i = 0; i < 4; ++i)
            larga.fields.push_back(FieldDef::memo(QStringLiteral("Nota%1").arg(i)));
        for (int i = 0; i < 9; ++i)
            larga.fields.push_back(FieldDef::longField(QStringLiteral("Numero%1").arg(i)));
        for (int i = 0; i < 9; ++i)
            larga.fields.push_back(FieldDef::doubleField(QStringLiteral("Valor%1").arg(i)));
        for (int i = 0; i < 4; ++i)
            larga.fields.push_back(FieldDef::boolean(QStringLiteral("Marca%1").arg(i)));
        for (int i = 0; i < 3; ++i)
            larga.fields.push_back(FieldDef::date(QStringLiteral("Data%1").arg(i)));
        larga.fields.push_back(FieldDef::byte(QStringLiteral("Cor")));
        larga.fields.push_back(FieldDef::currency(QStringLiteral("Preco")));
        d.createTable(larga);
        QStringList nomes;
        for (std::size_t f = 1; f < larga.fields.size(); ++f)
            nomes << larga.fields[f].name;
        RowWriter w(d, fixtureDoor(), larga.name, nomes);
        for (int l = 0; l < kLinhas; ++l) {
            Params v;
            for (int i = 0; i < 10; ++i)
                v.push_back(l % 7 == i ? Value() : Value(QStringLiteral("Linha %1 · campo %2 «ç»").arg(l).arg(i)));
            for (int i = 0; i < 4; ++i)
                v.push_back(QStringLiteral("Nota %1 ").arg(l).repeated(i + 1));
            for (int i = 0; i < 9; ++i)
                v.push_back(qint64(l) * 100003 - i);
            for (int i = 0; i < 9; ++i)
                v.push_back(l / 7.0 + i * 1e-9);
            for (int i = 0; i < 4; ++i)
                v.push_back(Value((l + i) % 3 == 0));
            for (int i = 0; i < 3; ++i)
                v.push_back(Value(QDateTime(QDate(2020, 1, 1).addDays(l + i), QTime(l % 24, i, 7))));
            v.push_back(qint64(l % 256));
            v.push_back(l * 0.0125);
            w.insert(v);
        }
        TableDef longos;
        longos.name = QStringLiteral("TextosLongos");
        longos.fields = {FieldDef::counter(QStringLiteral("ID")), FieldDef::memo(QStringLiteral("Texto"))};
        d.createTable(longos);
        RowWriter t(d, fixtureDoor(), longos.name, {QStringLiteral("Texto")});
        for (int l = 0; l < kTextosLongos; ++l)
            t.insert({QString(300000, QChar(u'a' + l % 26))});
    });
    qint64 passos = 0;
    const MudancaServidor::Resultado ida = MudancaServidor::MudaParaServidor(0, *servidor, [&](qint64, qint64) { ++passos; });
    ASSERT_TRUE(ida.feito) << ida.erro.toStdString();
    EXPECT_TRUE(ida.bases.contains(QStringLiteral("carvelo.orcam")));
    // Many statements each way, the progress told after each.
    EXPECT_GE(passos, 20);
    const QString destino = pasta.filePath(QStringLiteral("volta"));
    ASSERT_TRUE(QDir().mkpath(destino));
    passos = 0;
    const MudancaServidor::Resultado volta = MudancaServidor::CopiaParaPasta(*servidor, destino, [&](qint64, qint64) { ++passos; });
    ASSERT_TRUE(volta.feito) << volta.erro.toStdString();
    EXPECT_GE(passos, 20);
    for (const char *tabela : {"PlanoLargo", "TextosLongos"}) {
        const QStringList antesDaIda = linhasDaTabela(orcam, QString::fromLatin1(tabela));
        EXPECT_EQ(antesDaIda.size(), QLatin1String(tabela) == QLatin1String("PlanoLargo") ? kLinhas : kTextosLongos);
        const QStringList voltou = linhasDaTabela(fs::joinPath(destino, QStringLiteral("carvelo.orcam")), QString::fromLatin1(tabela));
        ASSERT_EQ(voltou.size(), antesDaIda.size()) << tabela;
        for (qsizetype i = 0; i < voltou.size(); ++i)
            ASSERT_EQ(voltou[i].toStdString(), antesDaIda[i].toStdString()) << tabela << " row " << i;
    }
}

// A move killed once the server committed it leaves the settings naming the folder and the server
// holding the firm: the next start finds it, asks, and the answer settles it; a mark whose server
// never took the move, or that the settings already follow, is forgotten unasked; one whose server
// cannot be asked now is told and stays.
TEST_F(MudancaServidorTest, AMoveKilledAfterTheServersCommitIsFoundAtTheNextStart)
{
    BVX_PRECISA_SERVIDOR();
    const std::optional<ServerAddress> servidor = baseDadosPropria(QStringLiteral("morta"));
    const std::optional<ServerAddress> vazio = baseDadosPropria(QStringLiteral("nunca"));
    ASSERT_TRUE(servidor && vazio);
    // The child logs in on connections of its own, never on this process's.
    closeIdleServerConnections(0);
    ASSERT_TRUE(killedAtStep("move-committed", [&] { MudancaServidor::MudaParaServidor(0, *servidor); }));
    EXPECT_FALSE(BasesFirma::LugarEmpresa(0).noServidor());
    ASSERT_TRUE(BasesFirma::MudancaPorConfirmar(0));
    {
        const std::vector<MudancaServidor::MudancaInterrompida> achadas = MudancaServidor::MudancasInterrompidas();
        ASSERT_EQ(achadas.size(), 1u);
        EXPECT_EQ(achadas[0].indice, 0);
        EXPECT_TRUE(achadas[0].aviso.isEmpty());
        EXPECT_TRUE(achadas[0].pergunta.contains(QStringLiteral("para o servidor %1 foi interrompida depois de o servidor as ter recebido")
                                                     .arg(MudancaServidor::NomeServidor(*servidor))))
            << achadas[0].pergunta.toStdString();
        EXPECT_TRUE(achadas[0].pergunta.contains(QDir::toNativeSeparators(controlo))) << achadas[0].pergunta.toStdString();
        // Asked again until answered.
        EXPECT_EQ(MudancaServidor::MudancasInterrompidas().size(), 1u);
        // The folder's copy: the settings stay, the mark goes, the server keeps its copy, marked
        // older, and the user is told so.
        const MudancaServidor::Resolucao feita = MudancaServidor::ResolveMudanca(achadas[0], false);
        ASSERT_TRUE(feita.feito);
        EXPECT_TRUE(feita.texto.contains(QStringLiteral("marcada como mais antiga"))) << feita.texto.toStdString();
        EXPECT_FALSE(BasesFirma::LugarEmpresa(0).noServidor());
        EXPECT_FALSE(BasesFirma::MudancaPorConfirmar(0));
        EXPECT_TRUE(MudancaServidor::MudancasInterrompidas().empty());
        EXPECT_TRUE(Database::openServer(*servidor).hasSchema(QStringLiteral("carvelo_aval")));
        const MudancaServidor::CopiaServidor copia = MudancaServidor::CopiaNoServidor(*servidor);
        EXPECT_EQ(copia.bases.size(), 3);
        ASSERT_TRUE(copia.deixadaEm);
        EXPECT_EQ(copia.continuouEm, QDir::toNativeSeparators(controlo));
    }
    // The server's copy: the settings name it and the firm works there.
    ASSERT_TRUE(BasesFirma::GuardaMudancaPorConfirmar(0, *servidor));
    {
        const std::vector<MudancaServidor::MudancaInterrompida> achadas = MudancaServidor::MudancasInterrompidas();
        ASSERT_EQ(achadas.size(), 1u);
        ASSERT_TRUE(MudancaServidor::ResolveMudanca(achadas[0], true).feito);
    }
    ASSERT_TRUE(BasesFirma::LugarEmpresa(0).noServidor());
    EXPECT_EQ(BasesFirma::LugarEmpresa(0).servidor->database, servidor->database);
    EXPECT_FALSE(BasesFirma::MudancaPorConfirmar(0));
    EXPECT_EQ(Database::open(BasesFirma::Base(controlo, QStringLiteral("carvelo.aval"))).scalar(QStringLiteral("SELECT count(*) FROM Avaliacao")).toLong(),
              1200);
    // A mark the settings follow already: killed after they named the server.
    ASSERT_TRUE(BasesFirma::GuardaMudancaPorConfirmar(0, *servidor));
    EXPECT_TRUE(MudancaServidor::MudancasInterrompidas().empty());
    EXPECT_FALSE(BasesFirma::MudancaPorConfirmar(0));
    BasesFirma::GuardaLugarEmpresa(0, {});
    // A mark whose server never took the move: killed before the commit came.
    ASSERT_TRUE(BasesFirma::GuardaMudancaPorConfirmar(0, *vazio));
    EXPECT_TRUE(MudancaServidor::MudancasInterrompidas().empty());
    EXPECT_FALSE(BasesFirma::MudancaPorConfirmar(0));
    // A server that cannot be asked now: told, and asked again at the next start.
    ServerAddress longe = *vazio;
    longe.database = QStringLiteral("nao_existe");
    ASSERT_TRUE(BasesFirma::GuardaMudancaPorConfirmar(0, longe));
    const std::vector<MudancaServidor::MudancaInterrompida> achadas = MudancaServidor::MudancasInterrompidas();
    ASSERT_EQ(achadas.size(), 1u);
    EXPECT_TRUE(achadas[0].pergunta.isEmpty());
    EXPECT_TRUE(achadas[0].aviso.contains(QStringLiteral("não é possível saber agora se o servidor as recebeu"))) << achadas[0].aviso.toStdString();
    EXPECT_TRUE(achadas[0].aviso.contains(QDir::toNativeSeparators(controlo))) << achadas[0].aviso.toStdString();
    EXPECT_TRUE(BasesFirma::MudancaPorConfirmar(0));
    BasesFirma::GuardaMudancaPorConfirmar(0, std::nullopt);
}

// After a move killed past the server's commit and the folder's copy kept, a move to that server
// says what it holds and replaces it only when asked: a replacement that fails leaves the server's
// copy whole, marked older as it was; one done puts the folder's databases in its place, the work
// done in the folder since included, and the mark goes with the old copy.
TEST_F(MudancaServidorTest, AMoveReplacesTheServersOlderCopyOnlyWhenAskedAndWholeOrNotAtAll)
{
    BVX_PRECISA_SERVIDOR();
    const std::optional<ServerAddress> servidor = baseDadosPropria(QStringLiteral("substitui"));
    ASSERT_TRUE(servidor);
    closeIdleServerConnections(0);
    ASSERT_TRUE(killedAtStep("move-committed", [&] { MudancaServidor::MudaParaServidor(0, *servidor); }));
    const std::vector<MudancaServidor::MudancaInterrompida> achadas = MudancaServidor::MudancasInterrompidas();
    ASSERT_EQ(achadas.size(), 1u);
    ASSERT_TRUE(MudancaServidor::ResolveMudanca(achadas[0], false).feito);
    ServerAddress aval = *servidor;
    aval.schema = BasesFirma::EsquemaDe(QStringLiteral("carvelo.aval"));
    const auto fornecedor = [&] { return Database::openServer(aval).scalar(QStringLiteral("SELECT Fornecedor FROM Avaliacao WHERE ID = 7")).toText(); };
    ASSERT_EQ(fornecedor(), QStringLiteral("Fornecedor 6"));

    // Work goes on in the folder.
    Database naPasta = Database::open(fs::joinPath(controlo, QStringLiteral("carvelo.aval")));
    naPasta.execute(fixtureDoor(), QStringLiteral("UPDATE Avaliacao SET Fornecedor = ? WHERE ID = 7"), {QStringLiteral("Feito na pasta")});

    const MudancaServidor::Resultado recusada = MudancaServidor::MudaParaServidor(0, *servidor);
    EXPECT_FALSE(recusada.feito);
    ASSERT_TRUE(recusada.jaTem);
    EXPECT_EQ(recusada.jaTem->bases.size(), 3);
    EXPECT_EQ(recusada.jaTem->linhas, 2 + 3 + 1200 + Database::open(fs::joinPath(controlo, QStringLiteral("carvelo.configur")))
                                                          .scalar(QStringLiteral("SELECT count(*) FROM configur")).toLong());
    EXPECT_TRUE(recusada.jaTem->deixadaEm);

    // A text the server cannot keep: the replacement fails after dropping the old copy in its
    // transaction, which puts it back whole.
    naPasta.execute(fixtureDoor(), QStringLiteral("UPDATE Avaliacao SET Fornecedor = ? WHERE ID = 1200"),
                    {QString(QStringLiteral("antes") + QChar(0) + QStringLiteral("depois"))});
    const MudancaServidor::Resultado falhada = MudancaServidor::MudaParaServidor(0, *servidor, {}, MudancaServidor::Existentes::Substitui);
    EXPECT_FALSE(falhada.feito);
    EXPECT_FALSE(BasesFirma::LugarEmpresa(0).noServidor());
    EXPECT_EQ(fornecedor(), QStringLiteral("Fornecedor 6"));
    const MudancaServidor::CopiaServidor inteira = MudancaServidor::CopiaNoServidor(*servidor);
    EXPECT_EQ(inteira.bases, recusada.jaTem->bases);
    EXPECT_EQ(inteira.linhas, recusada.jaTem->linhas);
    EXPECT_TRUE(inteira.deixadaEm);

    naPasta.execute(fixtureDoor(), QStringLiteral("UPDATE Avaliacao SET Fornecedor = ? WHERE ID = 1200"), {QStringLiteral("Fornecedor 1199")});
    const MudancaServidor::Resultado feita = MudancaServidor::MudaParaServidor(0, *servidor, {}, MudancaServidor::Existentes::Substitui);
    ASSERT_TRUE(feita.feito) << feita.erro.toStdString();
    ASSERT_TRUE(BasesFirma::LugarEmpresa(0).noServidor());
    EXPECT_EQ(fornecedor(), QStringLiteral("Feito na pasta"));
    EXPECT_FALSE(MudancaServidor::CopiaNoServidor(*servidor).deixadaEm);
    EXPECT_FALSE(BasesFirma::MudancaPorConfirmar(0));
}

// A firm that lives on one server moved to another takes what the first holds, the work done there
// since it left its folder, and the first stays as it was.
TEST_F(MudancaServidorTest, AFirmOnAServerMovedToAnotherTakesWhatTheFirstHolds)
{
    BVX_PRECISA_SERVIDOR();
    const std::optional<ServerAddress> a = baseDadosPropria(QStringLiteral("servidora"));
    const std::optional<ServerAddress> b = baseDadosPropria(QStringLiteral("servidorb"));
    ASSERT_TRUE(a && b);
    ASSERT_TRUE(MudancaServidor::MudaParaServidor(0, *a).feito);
    {
        Database aval = Database::open(BasesFirma::Base(controlo, QStringLiteral("carvelo.aval")));
        aval.execute(fixtureDoor(), QStringLiteral("UPDATE Avaliacao SET Fornecedor = ? WHERE ID = 7"), {QStringLiteral("Feito no servidor")});
        aval.execute(fixtureDoor(), QStringLiteral("INSERT INTO Avaliacao (Fornecedor) VALUES (?)"), {QStringLiteral("Novo no servidor")});
    }
    const MudancaServidor::Resultado r = MudancaServidor::MudaParaServidor(0, *b);
    ASSERT_TRUE(r.feito) << r.erro.toStdString();
    EXPECT_EQ(BasesFirma::LugarEmpresa(0).servidor->database, b->database);
    Database aval = Database::open(BasesFirma::Base(controlo, QStringLiteral("carvelo.aval")));
    EXPECT_EQ(aval.scalar(QStringLiteral("SELECT Fornecedor FROM Avaliacao WHERE ID = 7")).toText(), QStringLiteral("Feito no servidor"));
    EXPECT_EQ(aval.scalar(QStringLiteral("SELECT count(*) FROM Avaliacao")).toLong(), 1201);
    // The counter goes on from where the first server's was.
    aval.execute(NewRecord(), QStringLiteral("INSERT INTO Avaliacao (Fornecedor) VALUES (?)"), {QStringLiteral("Depois")});
    EXPECT_EQ(aval.lastInsertId(), 1202);
    ServerAddress naPrimeira = *a;
    naPrimeira.schema = BasesFirma::EsquemaDe(QStringLiteral("carvelo.aval"));
    EXPECT_EQ(Database::openServer(naPrimeira).scalar(QStringLiteral("SELECT count(*) FROM Avaliacao")).toLong(), 1201);
    // The folder is as it was, byte for byte.
    for (auto f = antes.cbegin(); f != antes.cend(); ++f)
        EXPECT_EQ(bytesDe(fs::joinPath(controlo, f.key())), f.value()) << f.key().toStdString();
}

TEST_F(MudancaServidorTest, ARoleHoldingOnlyCreateOnTheFirmsDatabaseMovesTheFirmAndWorksThere)
{
    BVX_PRECISA_SERVIDOR();
    const std::optional<ServerAddress> dono = baseDadosPropria(QStringLiteral("direito"));
    ASSERT_TRUE(dono);
    Database::openServer(*dono).executeScript(
        fixtureDoor(), QStringLiteral("GRANT CREATE ON DATABASE %1 TO %2").arg(dono->database, servidorteste::outroPapel()));
    ServerAddress papel = *dono;
    papel.user = servidorteste::outroPapel();
    const MudancaServidor::Resultado r = MudancaServidor::MudaParaServidor(0, papel);
    ASSERT_TRUE(r.feito) << r.erro.toStdString();
    // The firm's texts compare and match as on files, through what the move made in its schemas.
    Database aval = Database::open(BasesFirma::Base(controlo, QStringLiteral("carvelo.aval")));
    EXPECT_EQ(aval.scalar(QStringLiteral("SELECT current_user")).toText(), servidorteste::outroPapel());
    EXPECT_EQ(aval.scalar(QStringLiteral("SELECT count(*) FROM Avaliacao WHERE Fornecedor LIKE ?"), {QStringLiteral("FORNECEDOR 11__")}).toLong(), 100);
    EXPECT_EQ(aval.scalar(QStringLiteral("SELECT count(*) FROM Avaliacao WHERE Fornecedor NOT LIKE ?"), {QStringLiteral("fornecedor 1%")}).toLong(),
              1200 - 1 - 10 - 100 - 200);
    EXPECT_EQ(aval.scalar(QStringLiteral("SELECT count(*) FROM Avaliacao WHERE Fornecedor = ?"), {QStringLiteral("FORNECEDOR 7")}).toLong(), 1);
}

TEST_F(MudancaServidorTest, AServerThatCannotTakeTheDatabasesIsNamedAndNothingChanges)
{
    BVX_PRECISA_SERVIDOR();
    const std::optional<ServerAddress> servidor = baseDadosPropria(QStringLiteral("recusas"));
    ASSERT_TRUE(servidor);
    ServerAddress longe = *servidor;
    longe.database = QStringLiteral("nao_existe");
    ServerAddress desconhecido = *servidor;
    desconhecido.user = QStringLiteral("ninguem");
    // A user the server knows who may not make schemas in the firm's database.
    ServerAddress semDireito = *servidor;
    semDireito.user = servidorteste::outroPapel();
    // The right user over the network with a password the server does not take.
    ServerAddress senhaErrada = *servidorteste::enderecoLoopback();
    senhaErrada.database = servidor->database;
    // Another workstation making one of the firm's schemas meanwhile, which the move waits for.
    std::optional<Database> outro;
    std::optional<Transaction> aMeio;
    struct Caso
    {
        const char *nome;
        ServerAddress endereco;
        std::function<void()> antes;
        const char *diz;
    };
    const std::vector<Caso> casos = {
        {"a database the server does not have", longe, [] {}, "Não foi possível ligar ao servidor"},
        {"a user the server does not know", desconhecido, [] {}, "Não foi possível ligar ao servidor"},
        {"a user who may not make schemas there", semDireito, [] {}, "não tem o direito de criar esquemas na base de dados"},
        {"the firm's databases already there", *servidor,
         [&] {
             Database d = Database::openServer(*servidor);
             Transaction t(d);
             d.createSchema(QStringLiteral("carvelo_aval"));
             t.commit();
         },
         "já tem bases de dados desta empresa (carvelo.aval)"},
        {"a password the server does not take", senhaErrada,
         [&] { ASSERT_TRUE(secrets::secretStore().write(senhaErrada.secretKey(), QStringLiteral("errada"))); },
         "o servidor recusou o utilizador ou a palavra-passe"},
        {"another workstation making its schema meanwhile", *servidor,
         [&] {
             Database::openServer(*servidor).executeScript(fixtureDoor(), QStringLiteral("DROP SCHEMA carvelo_aval CASCADE"));
             outro.emplace(Database::openServer(*servidor));
             aMeio.emplace(*outro);
             outro->createSchema(QStringLiteral("brevantix_ccustos"));
             setBusyTimeoutForTests(50);
         },
         "outro utilizador está a gravar nesta base de dados do servidor"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        c.antes();
        const MudancaServidor::Resultado r = MudancaServidor::MudaParaServidor(0, c.endereco);
        EXPECT_FALSE(r.feito);
        EXPECT_TRUE(r.erro.contains(QString::fromUtf8(c.diz))) << r.erro.toStdString();
        EXPECT_TRUE(r.erro.contains(MudancaServidor::NomeServidor(c.endereco))) << r.erro.toStdString();
        EXPECT_FALSE(r.erro.contains(QLatin1String("SCHEMA")) || r.erro.contains(QLatin1String("pg_catalog"))) << r.erro.toStdString();
        aMeio.reset();
        setBusyTimeoutForTests(5000);
        if (c.endereco.user == semDireito.user) {
            EXPECT_TRUE(r.erro.contains(QStringLiteral("data/servidor/firma.sql"))) << r.erro.toStdString();
        }
        EXPECT_FALSE(BasesFirma::LugarEmpresa(0).noServidor());
        EXPECT_FALSE(BasesFirma::MudancaPorConfirmar(0)) << "a move refused leaves no mark for the next start";
        Database d = Database::openServer(*servidor);
        EXPECT_FALSE(d.hasSchema(QStringLiteral("brevantix_ccustos")));
    }
    for (auto f = antes.cbegin(); f != antes.cend(); ++f)
        EXPECT_EQ(bytesDe(fs::joinPath(controlo, f.key())), f.value()) << f.key().toStdString();
}

TEST_F(MudancaServidorTest, ATableThatWouldNotArriveAsItIsLeavesNoDatabaseOfTheFirmThere)
{
    BVX_PRECISA_SERVIDOR();
    const std::optional<ServerAddress> servidor = baseDadosPropria(QStringLiteral("meio"));
    ASSERT_TRUE(servidor);
    // A text holding a zero character, which a file keeps and a server's text cannot: the copy of
    // the last database differs from its file, after the others were made.
    {
        Database aval = Database::open(fs::joinPath(controlo, QStringLiteral("carvelo.aval")));
        aval.execute(fixtureDoor(), QStringLiteral("UPDATE Avaliacao SET Fornecedor = ? WHERE ID = 1200"),
                     {QString(QStringLiteral("antes") + QChar(0) + QStringLiteral("depois"))});
    }
    antes.insert(QStringLiteral("carvelo.aval"), bytesDe(fs::joinPath(controlo, QStringLiteral("carvelo.aval"))));
    const MudancaServidor::Resultado r = MudancaServidor::MudaParaServidor(0, *servidor);
    EXPECT_FALSE(r.feito);
    EXPECT_TRUE(r.erro.contains(QStringLiteral("não ficou igual ao original em carvelo.aval / Avaliacao"))) << r.erro.toStdString();
    Database d = Database::openServer(*servidor);
    for (const char *n : BasesFirma::NomesBases())
        EXPECT_FALSE(d.hasSchema(BasesFirma::EsquemaDe(QString::fromLatin1(n)))) << n;
    EXPECT_FALSE(BasesFirma::LugarEmpresa(0).noServidor());
    EXPECT_EQ(bytesDe(fs::joinPath(controlo, QStringLiteral("carvelo.aval"))), antes.value(QStringLiteral("carvelo.aval")));
}

TEST_F(MudancaServidorTest, TheCopyBackMakesTheFilesTheServerHoldsAndRefusesAFolderThatHasThem)
{
    BVX_PRECISA_SERVIDOR();
    const std::optional<ServerAddress> servidor = baseDadosPropria(QStringLiteral("volta"));
    ASSERT_TRUE(servidor);
    ASSERT_TRUE(MudancaServidor::MudaParaServidor(0, *servidor).feito);
    {
        // Work done on the server after the move comes back with the copy.
        Database s = Database::open(BasesFirma::Base(controlo, QStringLiteral("BREVANTIX.CCUSTOS")));
        s.execute(NewRecord(), QStringLiteral("INSERT INTO Obras (Obra, Fechada) VALUES (?, ?)"), {QStringLiteral("OB-5"), true});
    }
    const QString destino = pasta.filePath(QStringLiteral("copia"));
    ASSERT_TRUE(QDir().mkpath(destino));
    qint64 ultimo = 0;
    const MudancaServidor::Resultado r =
        MudancaServidor::CopiaParaPasta(*servidor, destino, [&](qint64 feitas, qint64) { ultimo = feitas; });
    ASSERT_TRUE(r.feito) << r.erro.toStdString();
    EXPECT_EQ(ultimo, r.linhas);
    EXPECT_EQ(r.bases.size(), 3);
    EXPECT_TRUE(MudancaServidor::ResumoCopia(r, *servidor, destino).contains(QDir::toNativeSeparators(destino)));
    Database custos = Database::open(fs::joinPath(destino, QStringLiteral("BREVANTIX.CCUSTOS")));
    EXPECT_EQ(custos.scalar(QStringLiteral("SELECT count(*) FROM Obras WHERE Fechada")).toLong(), 2);
    EXPECT_EQ(custos.scalar(QStringLiteral("SELECT Notas FROM Obras WHERE Obra = 'OB-1'")).toText(), QStringLiteral("Ação «Σ» 東京"));
    const std::optional<TableDef> obras = custos.tableDef(QStringLiteral("obras"));
    ASSERT_TRUE(obras);
    ASSERT_TRUE(obras->field(QStringLiteral("Obra")));
    EXPECT_EQ(obras->field(QStringLiteral("Obra"))->size, 20);
    EXPECT_TRUE(obras->index(QStringLiteral("Obra")) && obras->index(QStringLiteral("Obra"))->unique);
    // The counter goes on from the server's: OB-5 took 4 there, after the 3 the file had given.
    custos.execute(NewRecord(), QStringLiteral("INSERT INTO Obras (Obra) VALUES (?)"), {QStringLiteral("OB-6")});
    EXPECT_EQ(custos.lastInsertId(), 5);
    custos.close();

    // A second copy into the same folder is refused, naming what is there, and writes nothing.
    const QByteArray feito = bytesDe(fs::joinPath(destino, QStringLiteral("carvelo.aval")));
    const MudancaServidor::Resultado outra = MudancaServidor::CopiaParaPasta(*servidor, destino);
    EXPECT_FALSE(outra.feito);
    EXPECT_TRUE(outra.erro.contains(QStringLiteral("já tem BREVANTIX.CCUSTOS"))) << outra.erro.toStdString();
    EXPECT_EQ(bytesDe(fs::joinPath(destino, QStringLiteral("carvelo.aval"))), feito);

    // A server that holds none of the firm's databases says so.
    const std::optional<ServerAddress> vazio = baseDadosPropria(QStringLiteral("vazio"));
    ASSERT_TRUE(vazio);
    const MudancaServidor::Resultado nada = MudancaServidor::CopiaParaPasta(*vazio, pasta.filePath(QStringLiteral("controlo")));
    EXPECT_FALSE(nada.feito);
    EXPECT_TRUE(nada.erro.contains(QStringLiteral("não tem bases de dados desta empresa"))) << nada.erro.toStdString();
}


// What a firm's databases hold is named on the server in lower case; a copy back names it again
// as the databases' creators did, in the folder the firm left and with a field added since.
TEST_F(MudancaServidorTest, TheCopyBackSpellsTablesFieldsAndIndexesAsTheirCreatorsDo)
{
    BVX_PRECISA_SERVIDOR();
    const std::optional<ServerAddress> servidor = baseDadosPropria(QStringLiteral("grafia"));
    ASSERT_TRUE(servidor);
    ASSERT_TRUE(MudancaServidor::MudaParaServidor(0, *servidor).feito);
    {
        Database s = Database::open(BasesFirma::Base(controlo, QStringLiteral("carvelo.aval")));
        s.addField(QStringLiteral("avaliacao"), FieldDef::text(QStringLiteral("NotaFinal"), 10));
    }
    const QString destino = pasta.filePath(QStringLiteral("copia"));
    ASSERT_TRUE(QDir().mkpath(destino));
    const MudancaServidor::Resultado r = MudancaServidor::CopiaParaPasta(*servidor, destino);
    ASSERT_TRUE(r.feito) << r.erro.toStdString();
    ASSERT_EQ(r.bases.size(), 3);
    for (const QString &nome : r.bases) {
        QStringList esperados = nomesDaBase(fs::joinPath(controlo, nome), nome);
        if (nome == QLatin1String("carvelo.aval"))
            esperados.insert(esperados.indexOf(QStringLiteral("Avaliacao.atrasonacompra")) + 1, QStringLiteral("Avaliacao.NotaFinal"));
        EXPECT_EQ(nomesDaBase(fs::joinPath(destino, nome), nome).join(QLatin1Char('\n')).toStdString(),
                  esperados.join(QLatin1Char('\n')).toStdString())
            << nome.toStdString();
    }
}

// Before, a move that the server had committed and whose settings then met a full disk said
// "nothing was changed", while the server held the firm's databases. Now it says the server took
// them, that the firm goes on with its folder, and that the next start asks which copy to use.
TEST_F(MudancaServidorTest, AMoveCommittedWhoseSettingsMeetAFullDiskSaysTheServerTookTheDatabases)
{
    BVX_PRECISA_SERVIDOR();
    const std::optional<ServerAddress> servidor = baseDadosPropria(QStringLiteral("cheio"));
    ASSERT_TRUE(servidor);
    static std::atomic<bool> feita{false};
    feita = false;
    setStepHookForTests([](const char *passo) {
        if (std::strcmp(passo, "move-committed") == 0)
            feita = true;
    });
    fs::setWriteFaultHookForTests([](fs::WriteStep, const QString &alvo) {
        return feita && alvo.contains(QLatin1String("VidAdud")) ? fs::WriteFault{ENOSPC} : fs::WriteFault{};
    });
    const MudancaServidor::Resultado r = MudancaServidor::MudaParaServidor(0, *servidor);
    fs::setWriteFaultHookForTests({});
    setStepHookForTests(nullptr);
    EXPECT_FALSE(r.feito);
    EXPECT_EQ(r.erro, Linguagens2::Traduz(18420).arg(MudancaServidor::NomeServidor(*servidor), QDir::toNativeSeparators(controlo)));
    EXPECT_FALSE(r.erro.contains(QStringLiteral("nada foi mudado")));
    EXPECT_FALSE(BasesFirma::LugarEmpresa(0).noServidor());
    EXPECT_TRUE(BasesFirma::MudancaPorConfirmar(0)) << "the next start asks";
    EXPECT_TRUE(Database::openServer(*servidor).hasSchema(QStringLiteral("carvelo_aval")));
}

} // namespace
