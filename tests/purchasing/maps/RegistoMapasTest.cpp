// The comparison-map register: the maps listed with their states in purchase-control mode, the
// names of new maps, renames over a range, removal, the copy of a map, and the register window
// driven through its handlers.

#include "purchasing/FixtureMapa.h"

#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/WindowRegistry.h"
#include "platform/db/Recordset.h"
#include "platform/shell/Shell.h"
#include "platform/ui/FlexGrid.h"
#include "purchasing/maps/FonteAutosMapa.h"
#include "purchasing/maps/MarcadorMapa.h"
#include "purchasing/maps/RegistoMapasComparativos.h"
#include "purchasing/maps/frmMapasComparativos.h"
#include "support/Fixture.h"
#include "support/TestSupport.h"

#include <QCryptographicHash>
#include <QFile>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <memory>
#include <utility>

namespace {

namespace R = RegistoMapasComparativos;
using R::Estado;

// Inserts one map row and returns the ID the database gave it. The group defaults to 1; a caller
// that passes an empty db::Value stores Null instead, which is how SetUp makes a map that belongs
// to no group.
qint64 novoMapa(db::Database &o, const QString &nome, const db::Value &grupo = db::Value(qint64(1)), bool arquivado = false,
                bool concluido = false)
{
    o.execute(fixtureDoor(), QStringLiteral("INSERT INTO MapasComparativos (MapaComparativo, Grupo, Concluido, Arquivado) VALUES (?, ?, ?, ?)"),
              {nome, grupo, db::Value(concluido), db::Value(arquivado)});
    return o.lastInsertId();
}

// Counts the rows of any table that belong to one map. Table and column names cannot be bound as
// SQL parameters, so they are put into the text, while the map ID is bound. The key column is an
// argument because it differs by table: ID, MapaComparativoID, MapaComparativoAssociado or
// especialidade.
qint64 contaLinhas(db::Database &o, const QString &tabela, const QString &campo, qint64 mapa)
{
    return o.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(tabela, campo), {db::Value(mapa)}).toLong();
}

// Digests the whole content of a file with SHA-256, so that two calls around a series of actions
// tell whether any byte of it changed, whatever table was touched.
QByteArray hashFicheiro(const QString &caminho)
{
    QFile f(caminho);
    f.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// A budget with maps in every state of the purchase-control columns.
class RegistoMapasTest : public ::testing::Test
{
protected:
    // Builds the maps the tests compare. The IDs kept in the members are the tests' handles to
    // them, and many expected values below are sums or counts of the rows inserted here, so a
    // changed row here changes those expectations too.
    void SetUp() override
    {
        db::Database &o = DbOrcamento;
        // Groups 1 and 2 must exist under these IDs because the maps refer to them by number. NOT
        // EXISTS leaves a group that is already there as it is instead of failing on its key.
        for (const auto &[id, nome] : {std::pair{1, "Betões"}, std::pair{2, "Acabamentos"}})
            o.execute(fixtureDoor(), QStringLiteral("INSERT INTO Grupos (ID, Nome) SELECT ?, ? WHERE NOT EXISTS (SELECT 1 FROM Grupos WHERE ID = ?)"),
                      {db::Value(qint64(id)), QString::fromUtf8(nome), db::Value(qint64(id))});
        // Moves this map to group 2, which puts it behind the group 1 maps in the register order.
        // With TipoFoiDefinido set its order state is expected to be Feito, while the awarded map,
        // inserted without that column, is expected to show EmCurso.
        o.execute(fixtureDoor(), QStringLiteral("UPDATE MapasComparativos SET Grupo = 2, TipoFoiDefinido = 1 WHERE ID = ?"), {db::Value(f.mapa)});
        vazio = novoMapa(o, QStringLiteral("Vazio"));
        // A map with an article and a proposal that is not awarded: its map state is expected to
        // be EmCurso, and order and reports stay at Nada.
        emCurso = novoMapa(o, QStringLiteral("Em curso"));
        FixtureMapa::NovoArtigoMapa(o, emCurso, f.art1, 1, 0);
        FixtureMapa::NovaProposta(o, emCurso, QStringLiteral("A"), 1, true, false);
        // The awarded map: the last argument of NovaProposta is true here and false for the map in
        // progress. It has its own additional line, two invoices and a report table without
        // quantities.
        adjudicado = novoMapa(o, QStringLiteral("Adjudicado"));
        FixtureMapa::NovaLinhaAdicional(o, adjudicado, 0, 1, db::Value(), QStringLiteral("L"), 1, 1);
        FixtureMapa::NovaProposta(o, adjudicado, QStringLiteral("Fornecedor B"), 1, true, true);
        o.execute(fixtureDoor(), QStringLiteral("UPDATE MapasComparativos SET valoradjudicacao = 1000.5, valororcamentado = 900 WHERE ID = ?"),
                  {db::Value(adjudicado)});
        // A budgeted value on a map without an award. It is there to be left out: the window test
        // expects a budgeted total of 900, not 900 + 777 = 1677.
        o.execute(fixtureDoor(), QStringLiteral("UPDATE MapasComparativos SET valororcamentado = 777 WHERE ID = ?"), {db::Value(emCurso)});
        // Two names that differ in letter case alone. The register hides VERSOES and lists
        // Versoes, so the comparison that hides the first must be case-sensitive.
        versoes = novoMapa(o, QStringLiteral("VERSOES"));
        minusculas = novoMapa(o, QStringLiteral("Versoes"), db::Value());
        arquivado = novoMapa(o, QStringLiteral("Antigo"), db::Value(qint64(1)), true);
        // Four consultation rows here and a fifth with a Null supplier below. The register is
        // expected to count 3, so neither the empty nor the Null supplier is a consultation.
        for (const char *fornecedor : {"X", "Y", "Z", ""})
            o.execute(fixtureDoor(), QStringLiteral("INSERT INTO ControleConsultasObra (especialidade, fornecedor) VALUES (?, ?)"),
                      {db::Value(f.mapa), QString::fromLatin1(fornecedor)});
        o.execute(fixtureDoor(), QStringLiteral("INSERT INTO ControleConsultasObra (especialidade, fornecedor) VALUES (?, NULL)"), {db::Value(f.mapa)});
        // Two invoices on one map, 100 + 50.25, give the 150.25 expected both in its register row
        // and in the window's invoice total. They also make the map one that cannot be removed.
        o.execute(fixtureDoor(), QStringLiteral("INSERT INTO Faturas (MapaComparativoID, valor) VALUES (?, 100), (?, 50.25)"),
                  {db::Value(adjudicado), db::Value(adjudicado)});
        // Report tables: the awarded map measured nothing yet, the fixture's map measured.
        for (qint64 id : {adjudicado, f.mapa}) {
            // Each map's reports live in a table named after its ID, such as Autos7 for map 7. The
            // quantity 3.0 against 0.0 is what separates the expected report states Feito and
            // EmCurso, and a quantity above zero also counts as movement when the map is to be
            // removed.
            const QString t = QStringLiteral("Autos") + QString::number(id);
            o.execute(fixtureDoor(), QStringLiteral("CREATE TABLE %1 (ID INTEGER PRIMARY KEY, auto1 DOUBLE)").arg(t));
            o.execute(fixtureDoor(), QStringLiteral("INSERT INTO %1 (auto1) VALUES (?)").arg(t), {db::Value(id == f.mapa ? 3.0 : 0.0)});
        }
    }

    // Finds a register row by map ID, or returns nullptr when the map is not listed, which tests
    // use to check that a map is hidden. The pointer leads into the caller's vector, so that
    // vector must outlive it.
    const R::LinhaRegisto *linha(const std::vector<R::LinhaRegisto> &v, qint64 id)
    {
        for (const auto &l : v)
            if (l.id == id)
                return &l;
        return nullptr;
    }

    FixtureMapa f;
    // IDs of the maps made by SetUp; they are 0 until it has run.
    qint64 vazio = 0, emCurso = 0, adjudicado = 0, versoes = 0, minusculas = 0, arquivado = 0;
};

// Loads the register in purchase mode and checks the three states of four maps, the derived
// columns, which maps are hidden and the order of the rows. The second argument of Carrega asks
// for the archived maps as well.
TEST_F(RegistoMapasTest, PurchaseModeStatesCountsAndOrder)
{
    const auto v = R::Carrega(DbOrcamento, false, true);
    struct Caso
    {
        qint64 id;
        Estado mapa, encomenda, autos;
    };
    // The cases climb from a map with nothing in it to one finished in all three columns. The
    // awarded map shows that the columns move separately: its map state is Feito while order and
    // reports are still EmCurso.
    const Caso casos[] = {
        {vazio, Estado::Nada, Estado::Nada, Estado::Nada},
        {emCurso, Estado::EmCurso, Estado::Nada, Estado::Nada},
        {adjudicado, Estado::Feito, Estado::EmCurso, Estado::EmCurso},
        {f.mapa, Estado::Feito, Estado::Feito, Estado::Feito},
    };
    for (const Caso &c : casos) {
        const auto *l = linha(v, c.id);
        // Stops the test if the map is not listed, since the lines below follow the pointer. The
        // ID printed on failure tells which case it was.
        ASSERT_NE(l, nullptr) << c.id;
        EXPECT_EQ(l->estadoMapa(), c.mapa) << c.id;
        EXPECT_EQ(l->estadoEncomenda(), c.encomenda) << c.id;
        EXPECT_EQ(l->estadoAutos(), c.autos) << c.id;
    }
    EXPECT_EQ(linha(v, f.mapa)->consultas, 3);
    EXPECT_EQ(linha(v, f.mapa)->fornecedor, QStringLiteral("P2"));
    EXPECT_EQ(linha(v, adjudicado)->faturas, 150.25);
    // Names: the versions map hidden, its namesake in other letters listed; archived only on request.
    EXPECT_EQ(linha(v, versoes), nullptr);
    ASSERT_NE(linha(v, minusculas), nullptr);
    EXPECT_FALSE(linha(v, minusculas)->grupo.has_value());
    EXPECT_EQ(linha(v, arquivado), nullptr);
    // The archived map is in group 1, so ordering by group alone would put it before the map of
    // group 2. It is expected last, which means archived maps come after the groups.
    const auto todos = R::Carrega(DbOrcamento, true, true);
    EXPECT_EQ(todos.back().id, arquivado);
    // Group 1 before group 2, Null first; names in order within a group.
    EXPECT_EQ(v.front().id, minusculas);
    EXPECT_EQ(v.back().id, f.mapa);
    // Looking writes nothing: the Null group stays Null.
    EXPECT_TRUE(DbOrcamento.scalar(QStringLiteral("SELECT Grupo FROM MapasComparativos WHERE ID = ?"), {db::Value(minusculas)}).isNull());
}

// Gives map 1001 an explicit ID so that its report table can be named in advance. Although
// Autos1001 holds a quantity of 5, the report state must remain Nada.
TEST_F(RegistoMapasTest, ExtraWorksReferenceShowsNoReports)
{
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("INSERT INTO MapasComparativos (ID, MapaComparativo, Grupo) VALUES (1001, 'TM', 1)"));
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("CREATE TABLE Autos1001 (ID INTEGER PRIMARY KEY, auto1 DOUBLE)"));
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("INSERT INTO Autos1001 (auto1) VALUES (5)"));
    const auto v = R::Carrega(DbOrcamento, false, true);
    EXPECT_EQ(linha(v, 1001)->estadoAutos(), Estado::Nada);
}

// Runs with two base names because the base comes from the caller. The first map takes the plain
// base and numbering starts at 2, so there is never a name ending in (1).
TEST_F(RegistoMapasTest, NewMapNamesTakeTheLowestFreeNumber)
{
    for (const QString &base : {QStringLiteral("Novo Mapa"), QStringLiteral("New Bid Comp.")}) {
        QStringList nomes;
        for (int i = 0; i < 3; ++i) {
            // The map has to be created before the next name is asked for, because the free number
            // is found from the names already stored. Without the creation all three answers would
            // be the plain base.
            nomes << R::NomeNovoMapa(DbOrcamento, base);
            R::CriaMapa(DbOrcamento, nomes.back(), 1);
        }
        EXPECT_EQ(nomes, (QStringList{base, base + QStringLiteral(" (2)"), base + QStringLiteral(" (3)")}));
    }
    // Leaves a gap between the plain name and (3). The next name must fill it with (2) rather than
    // continue at (4).
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("DELETE FROM MapasComparativos WHERE MapaComparativo = 'Novo Mapa (2)'"));
    EXPECT_EQ(R::NomeNovoMapa(DbOrcamento, QStringLiteral("Novo Mapa")), QStringLiteral("Novo Mapa (2)"));
}

TEST_F(RegistoMapasTest, RangeRenameIsAllOrNothing)
{
    // Reads the register afresh on each call and copies out three rows, in the order map empty,
    // map in progress, awarded map. Renomeia is given these rows as read, so the moment lidos runs
    // decides which stored names the rename is checked against.
    const auto lidos = [&] {
        const std::vector<R::LinhaRegisto> todas = R::Carrega(DbOrcamento, false, true);
        return std::vector<R::LinhaRegisto>{*linha(todas, vazio), *linha(todas, emCurso), *linha(todas, adjudicado)};
    };
    const auto chamados = [](const QString &nome) {
        return DbOrcamento.scalar(QStringLiteral("SELECT COUNT(*) FROM MapasComparativos WHERE MapaComparativo = ?"), {nome}).toLong();
    };
    // One name may be given to several maps at once: the rename does not demand unique names, and
    // the count of 3 relies on that.
    EXPECT_TRUE(R::Renomeia(DbOrcamento, lidos(), QStringLiteral("Igual")).saved());
    EXPECT_EQ(chamados(QStringLiteral("Igual")), 3);

    // The last map renamed by another user after the register read it: none renamed, and the
    // answer names the field and what it holds now.
    std::vector<R::LinhaRegisto> antes = lidos();
    // Changes the name behind the rows held in antes, which still say Igual. The map is the last
    // of the three, so the two before it have no conflict of their own, and finding none called
    // Meu shows that they were not renamed either.
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE MapasComparativos SET MapaComparativo = 'Dele' WHERE ID = ?"), {db::Value(adjudicado)});
    const db::SaveResult r = R::Renomeia(DbOrcamento, antes, QStringLiteral("Meu"));
    EXPECT_EQ(r.outcome, db::SaveResult::Outcome::Conflict);
    EXPECT_EQ(r.field, QStringLiteral("MapaComparativo"));
    EXPECT_EQ(r.stored.toText(), QStringLiteral("Dele"));
    EXPECT_EQ(chamados(QStringLiteral("Meu")), 0);

    // A name the file refuses on the second map renames none.
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("CREATE TRIGGER falha BEFORE UPDATE ON MapasComparativos WHEN NEW.ID = %1 "
                                       "BEGIN SELECT RAISE(ABORT, 'forced'); END")
                            .arg(emCurso));
    // The rows are read again first, so they agree with the file and the failure can come from the
    // trigger alone, not from a name conflict. The trigger fires on the second map; the first must
    // be undone with it.
    EXPECT_ANY_THROW(R::Renomeia(DbOrcamento, lidos(), QStringLiteral("Outro")));
    EXPECT_EQ(chamados(QStringLiteral("Outro")), 0);
}

// Covers the three answers of Remove and the tables it has to empty. TemMovimento is the condition
// that forbids removal, and either an invoice or a measured quantity is enough for it.
TEST_F(RegistoMapasTest, RemovalTakesEveryTableOrIsRefused)
{
    db::Database &o = DbOrcamento;
    EXPECT_TRUE(R::TemMovimento(o, adjudicado));  // invoices
    EXPECT_TRUE(R::TemMovimento(o, f.mapa));      // measured quantities
    EXPECT_FALSE(R::TemMovimento(o, emCurso));

    const qint64 outro = emCurso;
    // Emptying the report table takes away the one movement this map had, so it can now be
    // removed. The table itself stays.
    o.execute(fixtureDoor(), QStringLiteral("DELETE FROM Autos%1").arg(f.mapa));
    // Associates the two maps in both directions, so that a row owned by the other map points at
    // the one being removed. That row has to go too, or it would refer to a map that no longer
    // exists.
    o.execute(fixtureDoor(), QStringLiteral("INSERT INTO AssociacaoAMapasComparativos (MapaComparativoID, MapaComparativoAssociado) VALUES (?, ?), (?, ?)"),
              {db::Value(f.mapa), db::Value(outro), db::Value(outro), db::Value(f.mapa)});
    // Taken before the removal so that the last check can show that the other map kept its
    // articles.
    const qint64 artigosOutro = contaLinhas(o, QStringLiteral("ArtigosMapaComparativo"), QStringLiteral("MapaComparativoID"), outro);
    ASSERT_FALSE(R::TemMovimento(o, f.mapa));
    // Looked at again as it removes: a map with invoices stays, one already gone is said so.
    EXPECT_EQ(R::Remove(o, adjudicado), R::Remocao::ComMovimento);
    EXPECT_EQ(contaLinhas(o, QStringLiteral("MapasComparativos"), QStringLiteral("ID"), adjudicado), 1);
    EXPECT_EQ(R::Remove(o, f.mapa), R::Remocao::Removido);
    // The second call for the same ID must answer Desaparecido instead of Removido, so a caller
    // can tell a map it removed from one that was already gone.
    EXPECT_EQ(R::Remove(o, f.mapa), R::Remocao::Desaparecido);
    // Pairs each table with the column that holds the map ID. In ControleConsultasObra that column
    // is especialidade, where SetUp stored five rows for this map, so the zero expected there is
    // not met by an empty table.
    const std::pair<const char *, const char *> tabelas[] = {
        {"MapasComparativos", "ID"}, {"ArtigosMapaComparativo", "MapaComparativoID"},
        {"LinhasAdicionaisMapaComparativo", "MapaComparativoID"}, {"EmpresasMapaComparativo", "MapaComparativoID"},
        {"PrecosMapaComparativo", "MapaComparativoID"}, {"PrecosLinhasAdicionais", "MapaComparativoID"},
        {"AssociacaoAMapasComparativos", "MapaComparativoAssociado"}, {"ControleConsultasObra", "especialidade"}};
    for (const auto &[t, c] : tabelas)
        EXPECT_EQ(contaLinhas(o, QString::fromLatin1(t), QString::fromLatin1(c), f.mapa), 0) << t;
    // The other map's one association pointed at the removed map, so none may be left under its
    // ID.
    EXPECT_EQ(contaLinhas(o, QStringLiteral("AssociacaoAMapasComparativos"), QStringLiteral("MapaComparativoID"), outro), 0);
    EXPECT_EQ(contaLinhas(o, QStringLiteral("ArtigosMapaComparativo"), QStringLiteral("MapaComparativoID"), outro), artigosOutro);
}

// Compares the copy with its source table by table, then forces a failure partway to show that a
// copy is stored whole or not at all.
TEST_F(RegistoMapasTest, CopyTakesContentsInOneTransaction)
{
    db::Database &o = DbOrcamento;
    // A second proposal that the file's collation counts as P0.
    FixtureMapa::NovaProposta(o, f.mapa, QStringLiteral("p0"), 4, true, false);
    const auto r = R::CopiarMapaComparativo(o, f.mapa, 2, QStringLiteral("Mapa M"), QStringLiteral(" (cópia) "));
    const db::Value novo(r.novoId);
    // The copy puts a blank of its own between name and suffix: Mapa M, then that blank, then a
    // suffix that already starts with one, gives two blanks before the bracket. The marker's file
    // name is built the same way.
    EXPECT_EQ(o.scalar(QStringLiteral("SELECT MapaComparativo FROM MapasComparativos WHERE ID = ?"), {novo}).toText(),
              QStringLiteral("Mapa M  (cópia) "));
    const std::pair<const char *, int> iguais[] = {{"ArtigosMapaComparativo", 0}, {"PrecosMapaComparativo", 0},
                                                   {"LinhasAdicionaisMapaComparativo", 0}, {"PrecosLinhasAdicionais", 0}};
    // For each table the copy must have as many rows as the source, and none with a MapaUnidoID
    // other than the source map. In SQL a Null is not unequal to anything, so a row with a Null
    // there would not be counted.
    for (const auto &[t, _] : iguais) {
        EXPECT_EQ(contaLinhas(o, QString::fromLatin1(t), QStringLiteral("MapaComparativoID"), r.novoId),
                  contaLinhas(o, QString::fromLatin1(t), QStringLiteral("MapaComparativoID"), f.mapa))
            << t;
        EXPECT_EQ(o.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE MapaComparativoID = ? AND MapaUnidoID <> ?")
                               .arg(QString::fromLatin1(t)),
                           {novo, db::Value(f.mapa)})
                      .toLong(),
                  0)
            << t;
    }
    // The p0 added above does not become a proposal of its own in the copy: its name equals P0
    // under the file's collation, so three proposals are expected.
    EXPECT_EQ(contaLinhas(o, QStringLiteral("EmpresasMapaComparativo"), QStringLiteral("MapaComparativoID"), r.novoId), 3);
    // An award belongs to the source map. The copy takes the proposals but starts with none of
    // them awarded.
    EXPECT_EQ(o.scalar(QStringLiteral("SELECT COUNT(*) FROM EmpresasMapaComparativo WHERE MapaComparativoID = ? AND Adjudicada <> 0"),
                       {novo})
                  .toLong(),
              0);
    // Line prices point at the copies of their lines.
    EXPECT_EQ(o.scalar(QStringLiteral("SELECT COUNT(*) FROM PrecosLinhasAdicionais p JOIN LinhasAdicionaisMapaComparativo l "
                                      "ON l.ID = p.LinhaadicionalID WHERE p.MapaComparativoID = ? AND l.MapaComparativoID = ?"),
                       {novo, novo})
                  .toLong(),
              2);

    // A failure after the articles leaves nothing behind.
    const qint64 mapas = o.scalar(QStringLiteral("SELECT COUNT(*) FROM MapasComparativos")).toLong();
    // Makes the insert of proposals fail, by which time the map row and its articles have been
    // written. The unchanged number of maps shows that the new map row was rolled back.
    o.execute(fixtureDoor(), QStringLiteral("CREATE TRIGGER falha BEFORE INSERT ON EmpresasMapaComparativo BEGIN SELECT RAISE(ABORT, 'x'); END"));
    EXPECT_ANY_THROW(R::CopiarMapaComparativo(o, f.mapa, 2, QStringLiteral("Mapa M"), QStringLiteral("b")));
    EXPECT_EQ(o.scalar(QStringLiteral("SELECT COUNT(*) FROM MapasComparativos")).toLong(), mapas);
}

// The marker is a file that lies beside the one the program was started from. Its fate is separate
// from that of the map: a marker that cannot be written is reported in marcadorFalhou and does not
// undo the copy in the database.
TEST_F(RegistoMapasTest, MarkerCopiedBesideTheStartingOneNeverOverAFile)
{
    TempDir pasta;
    const QString marcador = pasta.path(QStringLiteral("Mapa Comparativo.mcp"));
    // Opening for writing creates an empty file, and the temporary QFile closes it at the end of
    // the statement.
    QFile(marcador).open(QIODevice::WriteOnly);
    const auto r = R::CopiarMapaComparativo(DbOrcamento, f.mapa, 2, QStringLiteral("Mapa M"), QStringLiteral("(b)"), marcador, f.mapa);
    EXPECT_EQ(r.marcador, pasta.path(QStringLiteral("Mapa Comparativo (b).mcp")));
    // The copy of a marker an earlier version wrote empty is one the desktop knows by its name.
    QFile copia(r.marcador);
    ASSERT_TRUE(copia.open(QIODevice::ReadOnly));
    EXPECT_EQ(copia.readAll(), MarcadorMapa::Conteudo());
    // Same suffix again, so the marker name is already taken. The existing file must not be
    // overwritten.
    const auto outra = R::CopiarMapaComparativo(DbOrcamento, f.mapa, 2, QStringLiteral("Mapa M"), QStringLiteral("(b)"), marcador, f.mapa);
    EXPECT_TRUE(outra.marcadorFalhou);
    EXPECT_GT(outra.novoId, r.novoId); // the map itself was copied
    // The copied map is not the starting map given as the last argument, so no marker is due. That
    // is no failure: the path is simply empty and no file appears.
    const auto semMarca = R::CopiarMapaComparativo(DbOrcamento, vazio, 2, QStringLiteral("Vazio"), QStringLiteral("(c)"), marcador, f.mapa);
    EXPECT_TRUE(semMarca.marcador.isEmpty());
    EXPECT_FALSE(QFile::exists(pasta.path(QStringLiteral("Mapa Comparativo (c).mcp"))));

    // The suffix becomes part of a file name, so anything that could lead to another folder or
    // that a file name cannot hold is refused: separators, a colon, a question mark, a control
    // character and two dots. Blanks at the ends and accented letters are accepted.
    for (const char *s : {"../x", "a/b", "a\\b", "c:d", "x?", "a\tb", ".."})
        EXPECT_FALSE(R::SufixoValido(QString::fromLatin1(s))) << s;
    EXPECT_TRUE(R::SufixoValido(QStringLiteral(" (cópia) ")));
}

TEST_F(RegistoMapasTest, ReportSourceHeadsTheMapAndPricesTheAward)
{
    std::vector<TabelaAutos::LinhaFonte> linhas;
    // Fonte returns a function that hands its lines one by one to the callback it is given; the
    // test gathers them in a vector to look at their order.
    FonteAutosMapa::Fonte(DbOrcamento, f.mapa)([&](const TabelaAutos::LinhaFonte &l) { linhas.push_back(l); });
    // The checks below index the first lines directly, so the test must stop here if there are too
    // few.
    ASSERT_GT(linhas.size(), 3u);
    EXPECT_EQ(linhas[0].descricao.toText(), QStringLiteral("Fornecimento: MAPA M"));
    EXPECT_EQ(linhas[1].descricao.toText(), QStringLiteral("Fornecedor: P2"));
    // art1, priced 80 by the awarded P2, in escudos.
    bool encontrada = false;
    // Starts after the two heading lines. The price was stored as 80 and the source is expected to
    // give it multiplied by DivisorMoeda, so the comparison uses the same product.
    for (size_t i = 2; i < linhas.size(); ++i)
        if (!linhas[i].preco.isNull() && linhas[i].preco.toDouble() == 80.0 * DivisorMoeda)
            encontrada = true;
    EXPECT_TRUE(encontrada);
    // The order numbers start at 1 and run without gaps across headings and articles, so the line
    // at index 0 carries 1.
    for (size_t i = 0; i < linhas.size(); ++i)
        EXPECT_EQ(linhas[i].ordem.toLong(), qint64(i) + 1);
}

// The window, driven through its handlers.
class RegistoMapasJanelaTest : public RegistoMapasTest
{
protected:
    // The maps are made first, then the mode is set, because a window takes its mode from
    // ModoObras when it is created. The document opener is replaced by one that notes the path in
    // abertas and reports success, so nothing is opened on the desktop.
    void SetUp() override
    {
        RegistoMapasTest::SetUp();
        ModoObras = true;
        shell::setDocumentOpener([this](const QString &p) {
            abertas << p;
            return true;
        });
    }
    // Puts back state that outlives the test. The opener holds a pointer to this fixture and would
    // be left dangling once the fixture is destroyed, and the two flags would otherwise carry over
    // into the next test.
    void TearDown() override
    {
        shell::setDocumentOpener({});
        ModoObras = false;
        OrcamentoBloqueado = false;
    }
    // Opens a register window at a fixed size. A test that needs another mode must change
    // ModoObras before this call.
    std::unique_ptr<frmMapasComparativos> abre()
    {
        auto j = std::make_unique<frmMapasComparativos>();
        j->resize(1600, 600);
        j->show();
        return j;
    }
    // Turns a map ID into its grid row. Row 0 is the heading, so the entry at index 0 is in row 1;
    // -1 means the map is not listed. Rows move when the register is reloaded, so ask again after
    // each change.
    int linhaDe(const frmMapasComparativos &j, qint64 id)
    {
        for (size_t i = 0; i < j.Linhas().size(); ++i)
            if (j.Linhas()[i].id == id)
                return int(i) + 1;
        return -1;
    }
    // Selects a cell as a click would, since the handlers work on the current row and column. The
    // map must be listed, otherwise the row passed on is -1.
    void vaiPara(frmMapasComparativos &j, qint64 id, int coluna)
    {
        j.MSFG->setRow(linhaDe(j, id));
        j.MSFG->setCol(coluna);
    }
    // Middle of a column in the grid's own units, the ones the mouse handlers are given. With
    // meioLinha it makes a point inside one cell.
    double centro(const frmMapasComparativos &j, int c) { return j.MSFG->ColPos(c) + j.MSFG->ColWidth(c) / 2.0; }
    double meioLinha(const frmMapasComparativos &j, int r) { return j.MSFG->RowPos(r) + j.MSFG->RowHeight(r) / 2.0; }

    QStringList abertas;
};

TEST_F(RegistoMapasJanelaTest, ShowsMarksTotalsAndKeepsItsMode)
{
    // Opened while ModoObras is true, which the tag GO reflects. The reload after the flag is
    // cleared must still fill the consultations column.
    auto j = abre();
    EXPECT_EQ(j->Tag(), QStringLiteral("GO"));
    ModoObras = false; // a later change of the global does not change an open register
    j->Actualizar();
    const int r = linhaDe(*j, f.mapa);
    EXPECT_EQ(j->MSFG->TextMatrix(r, frmMapasComparativos::colConsultas), QStringLiteral("( 3 )"));
    EXPECT_FALSE(j->MSFG->TextMatrix(r, frmMapasComparativos::colMapa).isEmpty());
    // The empty map has neither content nor folder, so both columns are expected to show the same
    // mark.
    EXPECT_EQ(j->MSFG->TextMatrix(linhaDe(*j, vazio), frmMapasComparativos::colMapa),
              j->MSFG->TextMatrix(linhaDe(*j, vazio), frmMapasComparativos::colPasta));
    EXPECT_EQ(j->MSFG->Row(), 1);
    EXPECT_EQ(j->TotalFaturas, 150.25);
    EXPECT_EQ(j->TotalAdjudicacoes, 1000.5);
    EXPECT_EQ(j->TotalOrcamentado, 900); // the budgeted value of a map without award does not count
}

// An empty register says what is missing and which command makes it, for the works (the
// purchase control) and for the budget.
TEST_F(RegistoMapasJanelaTest, AnEmptyRegisterSaysHowToStart)
{
    // Each pass pairs a mode with the number of its notice. The maps are deleted before the window
    // opens, and the second pass has to delete again because Inserir_Click in the first one made a
    // map.
    for (const auto &[obras, texto] : {std::pair{true, 6932}, std::pair{false, 6933}}) {
        SCOPED_TRACE(obras);
        DbOrcamento.execute(fixtureDoor(), QStringLiteral("DELETE FROM MapasComparativos"));
        ModoObras = obras;
        auto j = abre();
        // One row means the heading alone, which is the state in which the notice appears.
        ASSERT_EQ(j->MSFG->Rows(), 1);
        auto *aviso = j->MSFG->viewport()->findChild<QLabel *>(QStringLiteral("AvisoGrelhaVazia"));
        ASSERT_TRUE(aviso);
        EXPECT_TRUE(aviso->isVisible());
        EXPECT_EQ(aviso->text(), Linguagens2::Traduz(texto).arg(Linguagens2::Traduz(364)));
        j->Inserir_Click();
        EXPECT_FALSE(aviso->isVisible());
    }
}

TEST_F(RegistoMapasJanelaTest, LockedBudgetRefusesEveryWrite)
{
    // The window is opened and the file hashed before the lock is set, so that anything written by
    // opening falls outside the comparison.
    auto j = abre();
    const QString caminho = DbOrcamento.path();
    const QByteArray antes = hashFicheiro(caminho);
    OrcamentoBloqueado = true;
    const QString bloqueado = Linguagens2::Traduz(506);

    scriptedHost().expectMessage(ui::MsgAnswer::Ok, bloqueado);
    j->Inserir_Click();
    vaiPara(*j, vazio, frmMapasComparativos::colNome);
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, bloqueado);
    j->Remover_Click();
    // Copying asks for confirmation before it reports the lock, so two messages are queued, in the
    // order they appear. Inserting and removing go straight to the refusal.
    scriptedHost().expectMessage(ui::MsgAnswer::Yes, Linguagens2::Traduz(377));
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, bloqueado);
    j->CopiarMC_Click();
    // Rename through the edit box.
    j->TXT->setText(QStringLiteral("Novo nome"));
    // EdicaoCancelada is a global that tells TXT_LostFocus to drop the text. It must be false
    // here, or nothing would be attempted and the refusal would not be tested.
    EdicaoCancelada = false;
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, bloqueado);
    int f2 = 113;
    j->MSFG_KeyDown(f2, 0); // F2 opens the box over the name
    j->TXT->setText(QStringLiteral("Novo nome"));
    j->TXT_LostFocus();
    // Group through the combo.
    vaiPara(*j, vazio, frmMapasComparativos::colGrupo);
    j->Combo1->setCurrentIndex(1);
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, bloqueado);
    j->Combo1_Click();
    // No expected message may be left over: each command must really have reached its refusal. The
    // hash that follows shows that the file did not change either.
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_EQ(hashFicheiro(caminho), antes);
}

TEST_F(RegistoMapasJanelaTest, RenameEscAndOverlongName)
{
    auto j = abre();
    j->MSFG->setRow(1);
    j->MSFG->setCol(frmMapasComparativos::colNome);
    int f2 = 113;
    // Extends the selection from row 1 to row 3, so one edit renames three maps, which is the
    // count checked below.
    j->MSFG->setRowSel(3);
    j->MSFG_KeyDown(f2, 0);
    j->TXT->setText(QStringLiteral("Tres"));
    EdicaoCancelada = false;
    j->TXT_LostFocus();
    EXPECT_EQ(DbOrcamento.scalar(QStringLiteral("SELECT COUNT(*) FROM MapasComparativos WHERE MapaComparativo = 'Tres'")).toLong(), 3);

    // Esc: nothing written.
    j->MSFG->setRowSel(j->MSFG->Row());
    j->TXT->setText(QStringLiteral("Nunca"));
    // Stands for the Esc key: leaving the box with this flag set drops the text. The test clears
    // it afterwards so that the later edits are not taken as cancelled.
    EdicaoCancelada = true;
    j->TXT_LostFocus();
    EdicaoCancelada = false;
    EXPECT_EQ(DbOrcamento.scalar(QStringLiteral("SELECT COUNT(*) FROM MapasComparativos WHERE MapaComparativo = 'Nunca'")).toLong(), 0);

    // 251 characters: a message, the old name shown.
    vaiPara(*j, f.mapa, frmMapasComparativos::colNome);
    j->MSFG_KeyDown(f2, 0);
    // One character over the limit of 250 that the message names. Nothing is cut to fit; the name
    // stays as it was.
    j->TXT->setText(QString(251, QLatin1Char('x')));
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, QStringLiteral("250"));
    j->TXT_LostFocus();
    EXPECT_EQ(j->MSFG->TextMatrix(linhaDe(*j, f.mapa), frmMapasComparativos::colNome), QStringLiteral("Mapa M"));

    // Blanks only: refused with a message that says why, the old name kept; outer blanks go.
    vaiPara(*j, f.mapa, frmMapasComparativos::colNome);
    j->MSFG_KeyDown(f2, 0);
    j->TXT->setText(QStringLiteral("   "));
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, Linguagens2::Traduz(6902));
    j->TXT_LostFocus();
    EXPECT_EQ(j->MSFG->TextMatrix(linhaDe(*j, f.mapa), frmMapasComparativos::colNome), QStringLiteral("Mapa M"));
    vaiPara(*j, f.mapa, frmMapasComparativos::colNome);
    j->MSFG_KeyDown(f2, 0);
    // Outer blanks are removed before saving, so the stored name is Mapa N without them.
    j->TXT->setText(QStringLiteral(" Mapa N "));
    j->TXT_LostFocus();
    EXPECT_EQ(DbOrcamento.scalar(QStringLiteral("SELECT MapaComparativo FROM MapasComparativos WHERE ID = ?"), {db::Value(f.mapa)}).toText(),
              QStringLiteral("Mapa N"));
}

TEST_F(RegistoMapasJanelaTest, IconColumnsUnderTheMouse)
{
    auto j = abre();
    // Icon columns wide enough for the bands whatever the screen the test runs on.
    for (int c = frmMapasComparativos::colPasta; c <= frmMapasComparativos::colOrcamentado; ++c)
        j->MSFG->setColWidth(c, c == frmMapasComparativos::colArquivado ? 0 : 1200);
    // The editor is not part of this version: no hand, only the tip, and a press does nothing.
    ASSERT_FALSE(WindowRegistry::isRegistered(QStringLiteral("frmMapaCompEmpresas")));
    const int r = linhaDe(*j, f.mapa);
    vaiPara(*j, f.mapa, frmMapasComparativos::colMapa);
    j->MSFG_MouseMove(0, 0, centro(*j, frmMapasComparativos::colMapa), meioLinha(*j, r));
    EXPECT_EQ(j->MSFG->toolTip(), Linguagens2::Traduz(5099));
    j->MSFG_MouseDown(1, 0, centro(*j, frmMapasComparativos::colMapa), meioLinha(*j, r));

    // The folder column: 150 twips from the centre asks for the folder, 250 only shows the hand.
    TempDir pasta;
    vaiPara(*j, vazio, frmMapasComparativos::colPasta);
    const int rv = j->MSFG->Row();
    // The column is 1200 wide, 600 to each side of its centre, so 250 and 150 both hit it. Only
    // the nearer press lies in the band that acts, and the first must ask nothing.
    j->MSFG_MouseDown(1, 0, centro(*j, frmMapasComparativos::colPasta) + 250, meioLinha(*j, rv));
    EXPECT_TRUE(scriptedHost().asked().isEmpty());
    scriptedHost().expectFolder(pasta.path(), Linguagens2::Traduz(380));
    // Inside the band the folder dialog appears; the chosen path is stored with the map and then
    // opened, which is the one entry expected in abertas.
    j->MSFG_MouseDown(1, 0, centro(*j, frmMapasComparativos::colPasta) + 150, meioLinha(*j, rv));
    EXPECT_EQ(DbOrcamento.scalar(QStringLiteral("SELECT Pasta FROM MapasComparativos WHERE ID = ?"), {db::Value(vazio)}).toText(),
              pasta.path());
    EXPECT_EQ(abertas.size(), 1);

    // A stored folder that names a regular file: 381/382, then the dialog.
    const QString ficheiro = pasta.path(QStringLiteral("ficheiro.txt"));
    QFile(ficheiro).open(QIODevice::WriteOnly);
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE MapasComparativos SET Pasta = ? WHERE ID = ?"), {ficheiro, db::Value(vazio)});
    // The folder was changed directly in the database, so the window has to reload before its
    // command can see it.
    j->Actualizar();
    vaiPara(*j, vazio, frmMapasComparativos::colPasta);
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, Linguagens2::Traduz(381));
    // No folder is chosen this time, so the dialog counts as cancelled and abertas must stay at
    // one entry.
    scriptedHost().expectFolder(std::nullopt, Linguagens2::Traduz(380));
    j->ComandoColuna(frmMapasComparativos::colPasta);
    EXPECT_EQ(abertas.size(), 1);

    // Reports of an extra-works reference are refused.
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("INSERT INTO MapasComparativos (ID, MapaComparativo, Grupo) VALUES (1001, 'TM', 1)"));
    // Gives map 1001 an article and an awarded proposal, so that the refusal below comes from the
    // reference itself and not from a missing award.
    FixtureMapa::NovoArtigoMapa(DbOrcamento, 1001, f.art1, 1, 0);
    FixtureMapa::NovaProposta(DbOrcamento, 1001, QStringLiteral("S"), 1, true, true);
    j->Actualizar();
    vaiPara(*j, 1001, frmMapasComparativos::colAutos);
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, Linguagens2::Traduz(5820));
    j->ComandoColuna(frmMapasComparativos::colAutos);
    // Not awarded: 379.
    vaiPara(*j, emCurso, frmMapasComparativos::colEncomenda);
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, Linguagens2::Traduz(379));
    j->ComandoColuna(frmMapasComparativos::colEncomenda);
}

TEST_F(RegistoMapasJanelaTest, RemoveAndNewFromTheButtons)
{
    auto j = abre();
    vaiPara(*j, adjudicado, frmMapasComparativos::colNome);
    // The question comes first and the refusal after the user has said yes, because movement is
    // looked at when the removal is carried out.
    scriptedHost().expectMessage(ui::MsgAnswer::Yes, Linguagens2::Traduz(385));
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, Linguagens2::Traduz(5817));
    j->Remover_Click();
    EXPECT_EQ(contaLinhas(DbOrcamento, QStringLiteral("MapasComparativos"), QStringLiteral("ID"), adjudicado), 1);

    vaiPara(*j, emCurso, frmMapasComparativos::colNome);
    scriptedHost().expectMessage(ui::MsgAnswer::Yes, Linguagens2::Traduz(385));
    j->Remover_Click();
    EXPECT_EQ(contaLinhas(DbOrcamento, QStringLiteral("MapasComparativos"), QStringLiteral("ID"), emCurso), 0);
    EXPECT_EQ(linhaDe(*j, emCurso), -1);

    j->Inserir_Click();
    // After an insertion the new map is the current row; subtracting the heading row gives its
    // index. It has the plain base name, as no other map bears it, and falls into group 1.
    const auto &l = j->Linhas()[size_t(j->MSFG->Row() - 1)];
    EXPECT_EQ(l.nome, Linguagens2::Traduz(384));
    EXPECT_EQ(l.grupo, std::optional<qint64>(1));
}

// Another user removed a map after the registers listed it: copying it or removing it says the
// map is gone and adds or removes nothing.
TEST_F(RegistoMapasJanelaTest, CopyOrRemovalOfAMapDeletedMeanwhileSaysItIsGone)
{
    // Both windows load before the maps are deleted, so each still lists them. The second is not
    // reloaded in between, which is why it can still select the other deleted map.
    auto copia = abre(), remocao = abre();
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("DELETE FROM MapasComparativos WHERE ID IN (?, ?)"), {db::Value(vazio), db::Value(minusculas)});
    // Counted after the deletion, so the same number at the end means that neither command added
    // or removed a map.
    const qint64 mapas = DbOrcamento.scalar(QStringLiteral("SELECT COUNT(*) FROM MapasComparativos")).toLong();

    vaiPara(*copia, vazio, frmMapasComparativos::colNome);
    scriptedHost().expectMessage(ui::MsgAnswer::Yes, Linguagens2::Traduz(377));
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, Linguagens2::Traduz(7401));
    copia->CopiarMC_Click();
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_EQ(linhaDe(*copia, vazio), -1) << "shows the stored register";

    vaiPara(*remocao, minusculas, frmMapasComparativos::colNome);
    scriptedHost().expectMessage(ui::MsgAnswer::Yes, Linguagens2::Traduz(385));
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, Linguagens2::Traduz(7401));
    remocao->Remover_Click();
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_EQ(DbOrcamento.scalar(QStringLiteral("SELECT COUNT(*) FROM MapasComparativos")).toLong(), mapas);
}

// Two registers choosing different groups for one map: the second is told, by its name, of the
// group the first chose and shows it; the first goes on changing the group it now holds.
TEST_F(RegistoMapasJanelaTest, TwoRegistersChoosingAGroupKeepTheFirstByItsName)
{
    // Must precede the opening of the windows, so that their group lists contain the third group.
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("INSERT INTO Grupos (ID, Nome) VALUES (3, 'Pinturas')"));
    auto um = abre(), dois = abre();
    // Chooses a group as a user would: selects the cell, sets the combo to the entry with that
    // text and calls its click handler, which does the saving.
    const auto escolhe = [&](frmMapasComparativos &j, const QString &grupo) {
        vaiPara(j, vazio, frmMapasComparativos::colGrupo);
        j.Combo1->setCurrentIndex(j.Combo1->findText(grupo));
        j.Combo1_Click();
    };
    const auto grupo = [&] {
        return DbOrcamento.scalar(QStringLiteral("SELECT Grupo FROM MapasComparativos WHERE ID = ?"), {db::Value(vazio)}).toLong();
    };
    escolhe(*um, QStringLiteral("Acabamentos"));
    // Queued for the second window. The message names the field and the stored group by its name,
    // Acabamentos, not by its number 2.
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, Linguagens2::Traduz(7400).arg(Linguagens2::Traduz(3007), QStringLiteral("Acabamentos")));
    escolhe(*dois, QStringLiteral("Pinturas"));
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_EQ(grupo(), 2);
    EXPECT_EQ(dois->MSFG->TextMatrix(linhaDe(*dois, vazio), frmMapasComparativos::colGrupo), QStringLiteral("Acabamentos"));

    scriptedHost().reset();
    // The first window now holds group 2 from its own save, which matches the file, so this change
    // meets no conflict and needs no message.
    escolhe(*um, QStringLiteral("Pinturas"));
    EXPECT_TRUE(scriptedHost().asked().isEmpty());
    EXPECT_EQ(grupo(), 3);
}

TEST_F(RegistoMapasJanelaTest, FindLooksAtTheGroupsOnly)
{
    auto j = abre();
    // The main window reaches the search by name.
    scriptedHost().expectInput(QStringLiteral("acab"), QStringLiteral("Texto a Localizar:"));
    scriptedHost().expectMessage(ui::MsgAnswer::Yes, Linguagens2::Traduz(1039));
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, Linguagens2::Traduz(494));
    // invokeMethod finds the method by its text name at run time and returns false if there is
    // none, so the assertion also guards the name the main window relies on.
    ASSERT_TRUE(QMetaObject::invokeMethod(j.get(), "Procurar"));
    const int r = j->MSFG->Row();
    ASSERT_GE(r, 1);
    // The typed acab matches Acabamentos, group 2: part of the name is enough and letter case does
    // not matter.
    EXPECT_EQ(j->Linhas()[size_t(r - 1)].grupo, std::optional<qint64>(2));
    EXPECT_EQ(j->MSFG->ColSel(), j->MSFG->Cols() - 1);

    // A map's name is not among what is searched.
    scriptedHost().expectInput(QStringLiteral("Adjudicado"));
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, Linguagens2::Traduz(495));
    j->Procurar();
    EXPECT_TRUE(scriptedHost().drained());
}

TEST_F(RegistoMapasJanelaTest, CopyButtonGivesTheStartingMapItsOwnMarker)
{
    TempDir pasta;
    const QString marcador = pasta.path(QStringLiteral("Mapa Comparativo.mcp"));
    QFile(marcador).open(QIODevice::WriteOnly);
    // These three globals describe the marker the program was started from: its path, the map it
    // names and the budget that map is in. All three take part in deciding whether a copy gets a
    // marker.
    FicheiroMapaComparativo = marcador;
    MapaComparativoInicial = f.mapa;
    OrcamentoMapaComparativo = DbOrcamento.path();
    // Clears the globals in a destructor, so they are reset even when a failed assertion leaves
    // the test early.
    struct Reposicao
    {
        ~Reposicao()
        {
            FicheiroMapaComparativo.clear();
            MapaComparativoInicial = 0;
            OrcamentoMapaComparativo.clear();
        }
    } reposicao;
    const QString copia = pasta.path(QStringLiteral("Mapa Comparativo  (cópia) .mcp"));
    auto j = abre();
    // Copies a map through the button and returns the row that is current afterwards, which is the
    // new map. It is returned by value because the list may be reloaded by the next command.
    auto copiaDe = [&](qint64 id) {
        vaiPara(*j, id, frmMapasComparativos::colNome);
        scriptedHost().expectMessage(ui::MsgAnswer::Yes, Linguagens2::Traduz(377));
        j->CopiarMC_Click();
        return j->Linhas()[size_t(j->MSFG->Row() - 1)];
    };

    // Another map than the starting one: copied, no marker.
    EXPECT_EQ(copiaDe(vazio).nome, QStringLiteral("Vazio  (cópia) "));
    EXPECT_FALSE(QFile::exists(copia));

    // The starting map: the copy is selected and its marker lies beside the starting one.
    const auto nova = copiaDe(f.mapa);
    EXPECT_EQ(nova.nome, QStringLiteral("Mapa M  (cópia) "));
    EXPECT_EQ(nova.grupo, std::optional<qint64>(2));
    EXPECT_TRUE(QFile::exists(copia));

    // A marker already there is kept, the user told apart; the map is still copied.
    const qint64 mapas = DbOrcamento.scalar(QStringLiteral("SELECT COUNT(*) FROM MapasComparativos")).toLong();
    vaiPara(*j, f.mapa, frmMapasComparativos::colNome);
    scriptedHost().expectMessage(ui::MsgAnswer::Yes, Linguagens2::Traduz(377));
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, Linguagens2::Traduz(5819));
    j->CopiarMC_Click();
    EXPECT_EQ(DbOrcamento.scalar(QStringLiteral("SELECT COUNT(*) FROM MapasComparativos")).toLong(), mapas + 1);

    // Started from another budget's marker: a map of the same ID here gets none.
    QFile::remove(copia);
    OrcamentoMapaComparativo = pasta.path(QStringLiteral("outro.bvx"));
    copiaDe(f.mapa);
    EXPECT_FALSE(QFile::exists(copia));
    EXPECT_TRUE(scriptedHost().drained());
}

} // namespace
