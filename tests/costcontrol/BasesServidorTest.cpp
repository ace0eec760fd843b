// The cost-control area on a firm's database server: the file's upkeep checks nothing there and
// says nothing, and a workstation that loses the server is told so, loses nothing and works again.

#include "common/FuncoesPublicasAutorizacoes.h"
#include "common/Linguagens2.h"
#include "common/RegraCodigoObra.h"
#include "common/gravacao/MensagemGravacao.h"
#include "costcontrol/data/Adiantamentos.h"
#include "costcontrol/data/BaseControlo.h"
#include "costcontrol/data/EsquemaControloCustos.h"
#include "platform/db/DbError.h"
#include "platform/db/Doors.h"
#include "platform/db/Recordset.h"
#include "platform/db/RowReader.h"
#include "support/Fixture.h"
#include "support/ServidorBaseDados.h"

#include <gtest/gtest.h>

namespace {

class BasesServidorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        BVX_PRECISA_SERVIDOR();
        Linguagens2::CarregaTextos();
    }

    // A cost-control database made by its creator in its own schema of the server, with the
    // advances' and the client documents' tables, which come with the first import of the outside
    // program's.
    static db::Database comDocumentosClientes(const QString &esquema)
    {
        db::ServerAddress endereco = *servidorteste::baseDoProcesso();
        endereco.schema = esquema;
        servidorteste::esvaziaEsquemas({endereco.schema});
        BaseControlo::CriaBaseControlo(endereco.toText());
        db::Database base = db::Database::openServer(endereco);
        for (const char *t : {"adiantamentos", "FaturasClientes", "ListaFornecimentosClientes"})
            if (!base.hasTable(QString::fromLatin1(t)))
                base.createTable(EsquemaControloCustos::TabelaActual(QString::fromLatin1(t)));
        return base;
    }
};

// The move and the creators write every table in its current form: the upkeep, which brings a
// file's own tables up to date, has nothing to check on the server and tells nobody anything. A
// table a set's owner makes on its first use, which a firm that never opened that area has not,
// is made there whole, in its current form, and the log alone keeps it.
TEST_F(BasesServidorTest, TheUpkeepOnTheServerChecksNothingAndSaysNothing)
{
    db::ServerAddress endereco = *servidorteste::baseDoProcesso();
    endereco.schema = QStringLiteral("manutencao");
    servidorteste::esvaziaEsquemas({endereco.schema});
    BaseControlo::CriaBaseControlo(endereco.toText());
    db::Database base = db::Database::openServer(endereco);
    base.hasTable(QStringLiteral("Obras"));
    using C = EsquemaControloCustos::Conjunto;
    for (const C conjunto : {C::RegistoObras, C::FichaObra, C::Garantias, C::Comercial}) {
        const quint64 trocas = db::serverExchanges();
        const BaseControlo::Relatorio r = BaseControlo::AdicionaEmFalta(base, conjunto);
        // Each window checks its set as it opens: one that lacks nothing costs no round trip.
        if (conjunto != C::Comercial) {
            EXPECT_EQ(db::serverExchanges(), trocas) << "a set that lacks nothing";
        }
        EXPECT_TRUE(r.abre);
        EXPECT_TRUE(r.mensagens.empty()) << r.mensagens.front().texto.toStdString();
        EXPECT_TRUE(r.ignorados.empty());
        if (conjunto != C::Comercial) {
            EXPECT_TRUE(r.acrescentados.isEmpty()) << r.acrescentados.join(QStringLiteral(", ")).toStdString();
            continue;
        }
        EXPECT_EQ(r.acrescentados.join(QStringLiteral(", ")).toStdString(),
                  "ImportacoesIniciais, Pagamentos, ListaPagamentos, TaxasIVA, Clientes, DadosEmpresa");
        const std::optional<db::TableDef> pagamentos = base.tableDef(QStringLiteral("Pagamentos"));
        ASSERT_TRUE(pagamentos);
        EXPECT_EQ(pagamentos->fields.size(), EsquemaControloCustos::TabelaActual(QStringLiteral("Pagamentos")).fields.size());
    }
    const quint64 trocas = db::serverExchanges();
    EXPECT_TRUE(BaseControlo::AdicionaEmFalta(base, C::Comercial).acrescentados.isEmpty()) << "made once";
    EXPECT_EQ(db::serverExchanges(), trocas);
}

// The advances' sweep runs as the works register opens: a table in step with the documents is only
// read, each table once and each read one round trip, with no transaction that writes (whose reads
// cost three each); a document a line names as an advance is still recorded, once.
TEST_F(BasesServidorTest, TheAdvancesSweepOnlyReadsATableInStepAndRecordsANamedAdvance)
{
    db::Database base = comDocumentosClientes(QStringLiteral("adiantamentos"));
    const auto linhas = [&base] { return base.scalar(QStringLiteral("SELECT COUNT(*) FROM adiantamentos")).toLong(); };
    Adiantamentos::Regista(base);
    quint64 antes = db::serverExchanges();
    Adiantamentos::Regista(base);
    EXPECT_LE(db::serverExchanges() - antes, 2u) << "the sweep of a table in step: its rows and the lines that name advances";

    base.execute(db::NewRecord(), QStringLiteral("INSERT INTO FaturasClientes (nfatura, cliente, tipo, data, anulada) VALUES (?, ?, ?, ?, ?)"),
                 {qint64(12), QStringLiteral("7"), QStringLiteral("FT"), QDateTime(QDate(2024, 3, 4), QTime()), false});
    base.execute(db::NewRecord(),
                 QStringLiteral("INSERT INTO ListaFornecimentosClientes (nfornecimento, cliente, tipodocumento, data, valorsemiva, descricao, obra) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                 {qint64(12), QStringLiteral("7"), QStringLiteral("FT"), QDateTime(QDate(2024, 3, 4), QTime()), 250.0,
                  QStringLiteral("Adiantamento da obra"), QStringLiteral("OB1")});
    Adiantamentos::Regista(base);
    EXPECT_EQ(linhas(), 1);
    EXPECT_EQ(base.scalar(QStringLiteral("SELECT valor FROM adiantamentos WHERE fatura = 12")).toDouble(), 250.0);
    Adiantamentos::Regista(base);
    EXPECT_EQ(linhas(), 1) << "recorded twice";
    base.execute(fixtureDoor(), QStringLiteral("UPDATE FaturasClientes SET anulada = ? WHERE nfatura = 12"), {true});
    Adiantamentos::Regista(base);
    EXPECT_TRUE(base.scalar(QStringLiteral("SELECT anulada FROM adiantamentos WHERE fatura = 12")).toBool()) << "its document cancelled";
}

// A sweep of rows in step reads each row's document and lines in one read of the documents and one
// of their lines for all the rows: on three advances as on one, and each row still follows its own.
TEST_F(BasesServidorTest, TheAdvancesSweepReadsEveryRowsDocumentInOneRead)
{
    db::Database base = comDocumentosClientes(QStringLiteral("adiantamentos_varios"));
    // An advance of client 7 (its lines in two works), a document of another year under the same
    // number, and a line of another client under it too: none of them the advance's.
    const auto documento = [&base](qint64 numero, qint64 cliente, const QDate &dia, bool anulada) {
        base.execute(db::NewRecord(), QStringLiteral("INSERT INTO FaturasClientes (nfatura, cliente, tipo, data, anulada) VALUES (?, ?, ?, ?, ?)"),
                     {numero, cliente, QStringLiteral("FT"), QDateTime(dia, QTime()), anulada});
    };
    const auto linha = [&base](qint64 numero, qint64 cliente, const QDate &dia, double valor, const char *descricao, const char *obra) {
        base.execute(db::NewRecord(),
                     QStringLiteral("INSERT INTO ListaFornecimentosClientes (nfornecimento, cliente, tipodocumento, data, valorsemiva, descricao, obra) "
                                    "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                     {numero, cliente, QStringLiteral("ft"), QDateTime(dia, QTime()), valor, QString::fromLatin1(descricao), QString::fromLatin1(obra)});
    };
    const auto adiantamento = [&](qint64 numero) {
        documento(numero, 7, QDate(2024, 3, 4), false);
        documento(numero, 7, QDate(2023, 3, 4), false);
        linha(numero, 7, QDate(2024, 3, 4), 250.0 * double(numero), "Adiantamento", "OB1");
        linha(numero, 7, QDate(2024, 3, 4), 10.0, "Betão", "OB2");
        linha(numero, 8, QDate(2024, 3, 4), 999.0, "Outro cliente", "OB1");
        linha(numero, 7, QDate(2023, 3, 4), 999.0, "Outro ano", "OB1");
    };
    const auto varre = [&base] {
        Adiantamentos::Regista(base);
        const quint64 antes = db::serverExchanges();
        Adiantamentos::Regista(base);
        return db::serverExchanges() - antes;
    };
    adiantamento(1);
    const quint64 umaLinha = varre();
    EXPECT_LE(umaLinha, 4u) << "the rows, the lines naming advances, the documents and their lines";
    adiantamento(2);
    adiantamento(3);
    EXPECT_EQ(varre(), umaLinha) << "a read more for each advance";
    db::RowReader r(base, QStringLiteral("SELECT fatura, valor, obra, anulada FROM adiantamentos ORDER BY fatura"));
    QStringList lidos;
    while (r.next())
        lidos << QStringLiteral("%1 %2 %3 %4").arg(r.toLong(0)).arg(r.toDouble(1)).arg(r.toText(2), r.toBool(3) ? QStringLiteral("anulada") : QStringLiteral("em vigor"));
    EXPECT_EQ(lidos.join(u'|').toStdString(), "1 260 OB1 em vigor|2 510 OB1 em vigor|3 760 OB1 em vigor");

    // A row whose document is cancelled (in the year the row names) follows it, alone.
    base.execute(fixtureDoor(), QStringLiteral("UPDATE FaturasClientes SET anulada = ? WHERE nfatura = 2 AND data >= ?"),
                 {true, QDateTime(QDate(2024, 1, 1), QTime())});
    Adiantamentos::Regista(base);
    EXPECT_EQ(base.scalar(QStringLiteral("SELECT COUNT(*) FROM adiantamentos WHERE anulada = TRUE")).toLong(), 1);
    EXPECT_TRUE(base.scalar(QStringLiteral("SELECT anulada FROM adiantamentos WHERE fatura = 2")).toBool());
}

// The area's message for a lost server is the one that says nothing was saved and the next action
// connects again, never the bare "the operation failed"; and the next action does.
TEST_F(BasesServidorTest, AWorkstationThatLosesTheServerIsToldAndWorksAgain)
{
    const db::ServerAddress endereco = servidorteste::esquemaProprio(QStringLiteral("perdida"));
    db::Database a = db::Database::openServer(endereco);
    db::Database b = db::Database::openServer(endereco);
    db::TableDef t{QStringLiteral("Obras"),
                   {db::FieldDef::counter(QStringLiteral("ID")), db::FieldDef::text(QStringLiteral("Obra"), 20)},
                   {{QStringLiteral("ID"), {QStringLiteral("ID")}, true, true}}};
    a.createTable(t);
    a.execute(db::NewRecord(), QStringLiteral("INSERT INTO Obras (Obra) VALUES (?)"), {QStringLiteral("Escola")});
    const db::Value processo = a.scalar(QStringLiteral("SELECT pg_backend_pid()"));
    b.scalar(QStringLiteral("SELECT pg_terminate_backend(?)"), {processo});
    try {
        a.execute(db::NewRecord(), QStringLiteral("INSERT INTO Obras (Obra) VALUES (?)"), {QStringLiteral("Ponte")});
        ADD_FAILURE() << "wrote on a connection the server had closed";
    } catch (const db::DbError &e) {
        ASSERT_EQ(e.code(), db::ErrorCode::ConnectionLost) << e.text().toStdString();
        const BaseControlo::Mensagem m = BaseControlo::MensagemFalha(e, endereco.toText());
        EXPECT_EQ(m.texto, Linguagens2::Traduz(13001));
        EXPECT_EQ(m.estilo, MensagensUtilizador::Aviso);
    }
    EXPECT_EQ(b.scalar(QStringLiteral("SELECT count(*) FROM Obras")).toLong(), 1);
    EXPECT_EQ(a.scalar(QStringLiteral("SELECT Obra FROM Obras")).toText(), QStringLiteral("Escola"));
}

// Another user's save holding a row past the busy timeout: the area is told that someone saves
// to this database of the server, never to "this file"; nothing was saved.
TEST_F(BasesServidorTest, ABusyServerIsSaidAsTheServerNotAsAFile)
{
    db::setBusyTimeoutForTests(50);
    const db::ServerAddress endereco = servidorteste::esquemaProprio(QStringLiteral("ocupada"));
    db::Database a = db::Database::openServer(endereco);
    db::Database b = db::Database::openServer(endereco);
    a.createTable({QStringLiteral("Obras"),
                   {db::FieldDef::counter(QStringLiteral("ID")), db::FieldDef::text(QStringLiteral("Obra"), 20)},
                   {{QStringLiteral("ID"), {QStringLiteral("ID")}, true, true}}});
    a.execute(db::NewRecord(), QStringLiteral("INSERT INTO Obras (Obra) VALUES (?)"), {QStringLiteral("Escola")});
    db::Transaction t(a);
    a.execute(db::Replacement::batch("the test's other user"), QStringLiteral("UPDATE Obras SET Obra = ? WHERE ID = 1"), {QStringLiteral("Ponte")});
    try {
        b.execute(db::Replacement::batch("the test's user"), QStringLiteral("UPDATE Obras SET Obra = ? WHERE ID = 1"), {QStringLiteral("Rio")});
        ADD_FAILURE() << "wrote over another user's save";
    } catch (const db::DbError &e) {
        ASSERT_EQ(e.code(), db::ErrorCode::Busy) << e.text().toStdString();
        EXPECT_EQ(MensagemGravacao::TextoFalha(e), Linguagens2::Traduz(16403));
        EXPECT_EQ(BaseControlo::MensagemFalha(e, endereco.toText()).texto, Linguagens2::Traduz(16403));
        EXPECT_FALSE(Linguagens2::CausaTraduzida(e).contains(QStringLiteral("ficheiro")));
    }
    db::setBusyTimeoutForTests(5000);
}

// A user's rights are written and read on the server as in the file: the table made once, its
// index taken as the server holds it.
TEST_F(BasesServidorTest, AUsersRightsAreWrittenAndReadOnTheServer)
{
    db::Database base = db::Database::openServer(servidorteste::esquemaProprio(QStringLiteral("direitos")));
    FuncoesPublicas::GravaValorUtilizador(base, QStringLiteral("ana"), QStringLiteral("RecursosHumanos"), QStringLiteral("1"));
    FuncoesPublicas::GravaValorUtilizador(base, QStringLiteral("ana"), QStringLiteral("RecursosHumanos"), QStringLiteral("0"));
    EXPECT_EQ(FuncoesPublicas::LeValorUtilizador(base, QStringLiteral("ana"), QStringLiteral("RecursosHumanos")), QStringLiteral("0"));
    EXPECT_EQ(base.scalar(QStringLiteral("SELECT count(*) FROM ConfUtilizadores WHERE utilizador = ? AND campo = ?"),
                          {QStringLiteral("ana"), QStringLiteral("RecursosHumanos")})
                  .toLong(),
              1);
}

// What workstations share on a folder beside a file, the in-use marker and the rollback journal
// the file's engine is set to, is the server's own business: nothing of either is looked for,
// made or told.
TEST_F(BasesServidorTest, TheServerTakesNoInUseMarkerAndNoJournal)
{
    const db::ServerAddress endereco = servidorteste::esquemaProprio(QStringLiteral("marcas"));
    db::Database a = db::Database::openServer(endereco);
    db::Database b = db::Database::open(endereco.toText());
    EXPECT_TRUE(b.isOnServer());
    EXPECT_FALSE(b.isReadOnly());
    EXPECT_FALSE(b.isReadOnlyForJournal());
    EXPECT_TRUE(MensagemGravacao::TextoSoLeituraPorDiario(b).isEmpty());
    EXPECT_FALSE(db::Database::isInUseElsewhere(endereco.toText(), &a));
    EXPECT_TRUE(db::takeJournalRefusals().isEmpty());
}

// The server's plan of the rule's condition on a table, with its reading of whole tables put last
// of all, so that an index the condition can use is the plan whatever the table holds.
QString planoDaRegra(db::Database &base, const QString &tabela, const QString &condicao, const db::Params &valores)
{
    db::Transaction t(base);
    base.executeScript(db::Replacement::creator("the test's look at the server's plan"), QStringLiteral("SET LOCAL enable_seqscan = off"));
    QStringList linhas;
    for (db::RowReader r(base, QStringLiteral("EXPLAIN SELECT * FROM %1 WHERE %2").arg(base.quotedTable(tabela), condicao), valores); r.next();)
        linhas << r.value(0).toText();
    return linhas.join(QLatin1Char('\n'));
}

// A work's rows are found on the server through an index on the rule's own expression, on every
// table of the cost-control database and the side databases the schema describes with a work's
// code, as the creators make them there: without it each load of a work reads the whole table.
TEST_F(BasesServidorTest, EveryTableWithAWorksCodeFindsAWorkThroughAnIndexOnTheServer)
{
    const std::optional<db::ServerAddress> servidor = servidorteste::baseDadosPropria(QStringLiteral("indiceobra"));
    ASSERT_TRUE(servidor);
    using EsquemaControloCustos::Base;
    std::vector<std::pair<db::ServerAddress, QStringList>> bases;
    const auto endereco = [&](const char *esquema) {
        db::ServerAddress a = *servidor;
        a.schema = QLatin1String(esquema);
        return a;
    };
    QStringList controlo;
    for (const EsquemaControloCustos::Linha &l : EsquemaControloCustos::Linhas())
        if (l.tipo == EsquemaControloCustos::Tipo::Tabela && l.base == Base::Controlo
            && EsquemaControloCustos::TabelaActual(l.tabela).field(QStringLiteral("obra")))
            controlo << l.tabela;
    EXPECT_TRUE(controlo.contains(QStringLiteral("ListaFornecimentos"), Qt::CaseInsensitive));
    // The tables a firm fills from its outside program made as the example firm makes them, by the
    // creator's filling.
    BaseControlo::CriaBaseControlo(endereco("ccustos").toText(), [](db::Database &base) {
        for (const EsquemaControloCustos::Linha &l : EsquemaControloCustos::Linhas())
            if (l.tipo == EsquemaControloCustos::Tipo::Tabela && l.base == Base::Controlo
                && l.dono == EsquemaControloCustos::Dono::Declarada)
                base.createTable(EsquemaControloCustos::TabelaActual(l.tabela));
    });
    bases.emplace_back(endereco("ccustos"), controlo);
    for (const auto &[base, esquema] : {std::pair{Base::Avaliacao, "aval"}, std::pair{Base::Outros, "outros"}, std::pair{Base::Metas, "metas"},
                                        std::pair{Base::ListaEq, "listaeq"}, std::pair{Base::Okr, "okr"}}) {
        QStringList tabelas;
        for (const db::TableDef &t : EsquemaControloCustos::TabelasFirma(base))
            if (t.field(QStringLiteral("obra")))
                tabelas << t.name;
        EsquemaControloCustos::CriaFicheiroFirma(base, endereco(esquema).toText());
        bases.emplace_back(endereco(esquema), tabelas);
    }
    int vistas = 0;
    for (const auto &[a, tabelas] : bases) {
        db::Database base = db::Database::openServer(a);
        for (const QString &tabela : tabelas) {
            ++vistas;
            for (const auto &[condicao, valores] :
                 {std::pair{RegraCodigoObra::Sql(QStringLiteral("obra")), db::Params{QStringLiteral("W1")}},
                  std::pair{RegraCodigoObra::SqlEm(QStringLiteral("obra"), 2), db::Params{QStringLiteral("W1"), QStringLiteral("w2")}}}) {
                const QString plano = planoDaRegra(base, tabela, condicao, valores);
                EXPECT_TRUE(plano.contains(QStringLiteral("Index Scan")) && !plano.contains(QStringLiteral("Seq Scan")))
                    << a.schema.toStdString() << "." << tabela.toStdString() << ": " << plano.toStdString();
            }
        }
    }
    EXPECT_GT(vistas, 10);
}

} // namespace
