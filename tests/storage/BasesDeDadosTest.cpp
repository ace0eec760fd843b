/*
 * Creates budgets and price databases in a scratch folder and checks their starting rows, the
 * rules the engine enforces on them, and the upgrades that bring older files to the current
 * layout. The commands work mainly on globals: CaminhoOrcamento and CaminhoBaseDados say where to
 * create, DbOrcamento is the budget that upgrades and table sets change, and OrcamentoBloqueado
 * forbids changes. BasesDeDadosTest starts with no files, so each test creates what it needs, the
 * price database before the budget. OrcamentoAntigoTest builds an old-layout budget first.
 * Expected layouts come from EsquemaFicheiros, and failures are compared by error code.
 */
#include "FicheirosTeste.h"

#include "common/Globais.h"
#include "platform/db/Recordset.h"
#include "storage/BasesDeDados.h"
#include "storage/EsquemaFicheiros.h"
#include "support/Fixture.h"

#include <QDir>

#include <algorithm>

namespace {

class BasesDeDadosTest : public FicheirosTeste
{
protected:
    QStringList ficheirosDaPasta() const
    {
        // Hidden and system entries are included so that a temporary file left by a failed
        // creation shows up in the list.
        return QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    }
};

TEST_F(BasesDeDadosTest, NewBudgetStartsWithItsDefaultRows)
{
    criarBaseDados({QStringLiteral("Betões"), QStringLiteral("Alvenarias")});
    BasesDeDados::CriarOrcamento();
    // Creating a budget writes the file but does not open it in the global handle; the test opens
    // it by its path.
    EXPECT_FALSE(DbOrcamento.isOpen());

    db::Database orcamento = db::Database::open(CaminhoOrcamento);
    db::Recordset directos = orcamento.openRecordset(QStringLiteral("SELECT ID, Nome FROM PrecosDirectos"));
    ASSERT_EQ(directos.recordCount(), 1);
    EXPECT_EQ(directos.value("ID").toLong(), 1);
    EXPECT_EQ(directos.value("Nome").toText(), QStringLiteral("direct price #1"));

    db::Recordset propriedades = orcamento.openRecordset(QStringLiteral("SELECT Dados FROM Propriedades ORDER BY ID"));
    // ASSERT rather than EXPECT: with another number of rows the checks below would say little.
    ASSERT_EQ(propriedades.recordCount(), 16);
    for (; !propriedades.eof(); propriedades.moveNext())
        EXPECT_EQ(propriedades.value("Dados"), db::Value(QStringLiteral("")));

    db::Recordset grupos = orcamento.openRecordset(QStringLiteral("SELECT ID, Nome FROM Grupos ORDER BY ID"));
    QStringList nomes;
    // The counter advances with the cursor, so the IDs have to be 1, 2, 3 with no gap: the general
    // group first, then the two named when the price database was made.
    for (qint64 id = 1; !grupos.eof(); grupos.moveNext(), ++id) {
        EXPECT_EQ(grupos.value("ID").toLong(), id);
        nomes << grupos.value("Nome").toText();
    }
    EXPECT_EQ(nomes, (QStringList{QStringLiteral("general"), QStringLiteral("Betões"), QStringLiteral("Alvenarias")}));
    // The printout notes start as the price database's.
    EXPECT_EQ(orcamento.scalar(QStringLiteral("SELECT Cabecalho FROM Notas")).toText(), EsquemaFicheiros::CabecalhoNotasPorOmissao());
    EXPECT_EQ(orcamento.integrityCheck(), QStringList());
    EXPECT_EQ(orcamento.foreignKeyCheck(), QStringList());
}

TEST_F(BasesDeDadosTest, PriceDatabaseWithoutGroupsGivesABudgetWithoutGroups)
{
    // The default price database comes with one group, which has to be deleted for this case. The
    // inner block closes the file again before the budget is created from it.
    criarBaseDados();
    {
        db::Database precos = db::Database::open(CaminhoBaseDados);
        precos.execute(fixtureDoor(), QStringLiteral("DELETE FROM Grupos"));
    }
    BasesDeDados::CriarOrcamento();
    db::Database orcamento = db::Database::open(CaminhoOrcamento);
    // A budget copies the groups it finds and does not add one of its own when there are none.
    EXPECT_EQ(contarLinhas(orcamento, QStringLiteral("Grupos")), 0);
}

TEST_F(BasesDeDadosTest, NewPriceDatabaseHoldsOneGroupNamedInTheLanguageInForce)
{
    // The language is a number held as a float, as IdiomaActual takes it. The texts are UTF-8 and
    // use the line ends \r\n, which are part of the comparison.
    const struct { float idioma; const char *nome; const char *rodape; } casos[] = {
        {1, "geral", "Notas:\r\nValidade da proposta: 60 dias.\r\nCondições de pagamento: a definir.\r\nPrazo de Execução: a definir."},
        {2, "general", "Notes:\r\nValidity of the proposal: 60 days.\r\nTerms of payment: to be agreed.\r\nCompletion time: to be agreed."},
        {4, "général", "Remarques :\r\nValidité de la proposition : 60 jours.\r\nConditions de paiement : à définir.\r\nDélai d'exécution : à définir."}};
    for (const auto &caso : casos) {
        IdiomaActual = caso.idioma;
        // One file for each language (precos1.bdd, precos2.bdd, precos4.bdd), since creating a
        // price database on an existing path is refused.
        CaminhoBaseDados = pasta.path(QStringLiteral("precos%1.bdd").arg(caso.idioma));
        BasesDeDados::CriarBaseDados();
        db::Database precos = db::Database::open(CaminhoBaseDados);
        db::Recordset grupos = precos.openRecordset(QStringLiteral("SELECT Nome FROM Grupos"));
        ASSERT_EQ(grupos.recordCount(), 1);
        EXPECT_EQ(grupos.value("Nome").toText(), QString::fromUtf8(caso.nome));
        // Besides its group, a new price database holds only its order clause templates and its
        // printout notes.
        EXPECT_EQ(contarLinhas(precos, QStringLiteral("Layout")), 1);
        // Its printout notes too are in the language of its maker.
        EXPECT_EQ(precos.scalar(QStringLiteral("SELECT Rodape FROM Notas")).toText(), QString::fromUtf8(caso.rodape));
        // Goes through whatever tables the file has, so a table added to the layout is checked
        // without touching this test. One that starts with rows of its own has to be added to the
        // exceptions.
        for (const QString &t : precos.tableNames()) {
            if (t != QLatin1String("Grupos") && t != QLatin1String("Layout") && t != QLatin1String("Notas")) {
                EXPECT_EQ(contarLinhas(precos, t), 0) << t.toStdString();
            }
        }
    }
}

// A creator that fails at any step leaves no file, and one that meets a file never touches it.
TEST_F(BasesDeDadosTest, FailedCreationLeavesNothingAndExistingFilesAlone)
{
    // The price database cannot be opened: the budget's defaults cannot be read.
    CaminhoBaseDados = pasta.path(QStringLiteral("nao-existe.bdd"));
    // The missing file has to surface as an error from the creator; no empty price database may
    // appear in its place, as the empty folder listing confirms.
    EXPECT_EQ(codigoDoErro([] { BasesDeDados::CriarOrcamento(); }), db::ErrorCode::CantOpen);
    EXPECT_EQ(ficheirosDaPasta(), QStringList());

    // A price database that is no database.
    CaminhoBaseDados = pasta.path(QStringLiteral("texto.bdd"));
    {
        // The inner block closes the file, so its text is on disk before the creator reads it.
        QFile f(CaminhoBaseDados);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a database");
    }
    // A different code from the missing file above: this one can be opened, but its content is
    // refused.
    EXPECT_EQ(codigoDoErro([] { BasesDeDados::CriarOrcamento(); }), db::ErrorCode::NotADatabase);
    EXPECT_EQ(ficheirosDaPasta(), QStringList{QStringLiteral("texto.bdd")});
    // Removed so that the exact folder listing at the end of the next step holds just the two
    // databases.
    QFile::remove(CaminhoBaseDados);

    // Existing paths are refused and kept byte for byte.
    CaminhoBaseDados = pasta.path(QStringLiteral("precos.bdd"));
    criarBaseDados();
    BasesDeDados::CriarOrcamento();
    const QByteArray orcamento = conteudoDoFicheiro(CaminhoOrcamento);
    const QByteArray precos = conteudoDoFicheiro(CaminhoBaseDados);
    // The refusal is checked for both creators, and the bytes read beforehand show that neither
    // truncated or rewrote the file it met.
    EXPECT_EQ(codigoDoErro([] { BasesDeDados::CriarOrcamento(); }), db::ErrorCode::Duplicate);
    EXPECT_EQ(codigoDoErro([] { BasesDeDados::CriarBaseDados(); }), db::ErrorCode::Duplicate);
    EXPECT_EQ(conteudoDoFicheiro(CaminhoOrcamento), orcamento);
    EXPECT_EQ(conteudoDoFicheiro(CaminhoBaseDados), precos);
    // Neither database is open here, so there are no -lock files in the list.
    EXPECT_EQ(ficheirosDaPasta(), (QStringList{QStringLiteral("obra.bvx"), QStringLiteral("precos.bdd")}));

    // A folder that does not exist.
    CaminhoBaseDados = pasta.path(QStringLiteral("falta/precos.bdd"));
    EXPECT_EQ(codigoDoErro([] { BasesDeDados::CriarBaseDados(); }), db::ErrorCode::CantOpen);
    // The creator does not make the missing folder either.
    EXPECT_FALSE(QFileInfo::exists(pasta.path(QStringLiteral("falta"))));
}

TEST_F(BasesDeDadosTest, DeletesCascadeAlongTheRelations)
{
    criarBaseDados();
    criarOrcamentoComoNovo();
    preencherOrcamento(DbOrcamento);

    // Each case deletes one row from a fresh copy of the filled budget and counts what is left.
    const struct
    {
        // In the first case article 31 depends on direct price 2, so it goes, and its ArtgRecursos
        // row goes with it, leaving two articles and one composition row. Deletion runs from
        // parent to child only: removing article 32 leaves both activities in place.
        const char *apagar;
        std::vector<std::pair<const char *, qint64>> restam; // table (with condition), rows left
    } casos[] = {
        {"DELETE FROM PrecosDirectos WHERE ID = 2", {{"Artigos", 2}, {"ArtgRecursos", 1}, {"Artigos WHERE ID = 31", 0}}},
        {"DELETE FROM Actividades WHERE ID = 20",
         {{"ActvActv", 0}, {"ActvRecursos", 1}, {"ArtgActividades", 0}, {"Actividades", 1}}},
        {"DELETE FROM Actividades WHERE ID = 21", {{"ActvActv", 0}, {"ActvRecursos", 1}, {"ArtgActividades", 1}}},
        {"DELETE FROM Recursos WHERE ID = 11", {{"ArtgRecursos", 1}, {"ActvRecursos", 1}}},
        {"DELETE FROM Artigos WHERE ID = 32", {{"ArtgActividades", 0}, {"ArtgRecursos", 1}, {"Actividades", 2}}},
        {"DELETE FROM Artigos WHERE ID = 31", {{"ArtgRecursos", 1}, {"PrecosDirectos", 2}}},
    };
    // Closed so that the file on disk is complete and nobody holds it while it is copied.
    DbOrcamento.close();
    int n = 0;
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.apagar);
        // QFile::copy does not overwrite, so each case needs a name of its own: copia0.bvx,
        // copia1.bvx and so on.
        const QString copia = pasta.path(QStringLiteral("copia%1.bvx").arg(n++));
        ASSERT_TRUE(QFile::copy(CaminhoOrcamento, copia));
        db::Database orcamento = db::Database::open(copia);
        orcamento.execute(fixtureDoor(), QString::fromUtf8(caso.apagar));
        for (const auto &[onde, linhas] : caso.restam) {
            const QString o = QString::fromUtf8(onde);
            // Splits the text into table and condition: "Artigos WHERE ID = 31" gives "Artigos"
            // and "ID = 31". Without a WHERE the second part is empty and the whole table is
            // counted.
            EXPECT_EQ(contarLinhas(orcamento, o.section(QLatin1Char(' '), 0, 0), o.section(QStringLiteral(" WHERE "), 1)), linhas) << onde;
        }
        EXPECT_EQ(orcamento.foreignKeyCheck(), QStringList());
    }
}

TEST_F(BasesDeDadosTest, EngineRefusesWhatTheLayoutForbids)
{
    criarBaseDados();
    criarOrcamentoComoNovo();
    preencherOrcamento(DbOrcamento);
    // ROArtigos is not part of a new budget, and some of the cases below insert into it.
    BasesDeDados::CriarTabelasReorcamentacao();

    const QString longo31 = QString(31, QLatin1Char('x'));
    // The cases run in this order on one budget, and accepted ones leave their effect. Group 1 is
    // first held by a resource; the second case deletes the resources; the third shows that an
    // activity alone still holds it. Moving these three around would change what they prove.
    const struct
    {
        const char *caso;
        // Some links are enforced and some are not: a composition row needs an existing resource,
        // while a comparison-map price may name article 999 and an extra-works composition any
        // numbers at all. A Null category is accepted because it refers to no parent.
        QString sql;
        db::Params valores;
        // The code tells apart refusals that look alike: text over its length (31 characters in
        // Art, the six of "metros" in Unidade), empty text where the field forbids it, and a
        // number outside its type, such as 256 in a byte, which ends at 255.
        std::optional<db::ErrorCode> erro; // nothing: accepted
    } casos[] = {
        {"group used by a resource", QStringLiteral("DELETE FROM Grupos WHERE ID = 1"), {}, db::ErrorCode::RelatedRecords},
        {"group used by an activity only", QStringLiteral("DELETE FROM Recursos"), {}, std::nullopt},
        {"group still used by an activity", QStringLiteral("DELETE FROM Grupos WHERE ID = 1"), {}, db::ErrorCode::RelatedRecords},
        {"composition of a missing resource",
         QStringLiteral("INSERT INTO ArtgRecursos (Artigo, Recurso) VALUES (32, 999)"), {}, db::ErrorCode::MissingParent},
        {"article without direct-price category",
         QStringLiteral("INSERT INTO Artigos (Ordem, TipoPrecoDirecto) VALUES (9, NULL)"), {}, std::nullopt},
        {"article code of 31", QStringLiteral("INSERT INTO Artigos (Art) VALUES (?)"), {longo31}, db::ErrorCode::TextTooLong},
        {"unit of 6", QStringLiteral("INSERT INTO Artigos (Unidade) VALUES ('metros')"), {}, db::ErrorCode::TextTooLong},
        {"empty article code", QStringLiteral("INSERT INTO Artigos (Art) VALUES ('')"), {}, db::ErrorCode::ZeroLength},
        {"empty property", QStringLiteral("INSERT INTO Propriedades (Dados) VALUES ('')"), {}, std::nullopt},
        {"map price of no article",
         QStringLiteral("INSERT INTO PrecosMapaComparativo (MapaComparativoID, ArtigoID, Empresa) VALUES (77, 999, 'A')"), {},
         std::nullopt},
        {"empty company", QStringLiteral("INSERT INTO EmpresasMapaComparativo (Empresa) VALUES ('')"), {}, db::ErrorCode::ZeroLength},
        {"empty map name", QStringLiteral("INSERT INTO MapasComparativos (MapaComparativo) VALUES ('')"), {}, db::ErrorCode::ZeroLength},
        {"map without a name", QStringLiteral("INSERT INTO MapasComparativos (MapaComparativo, Concluido) VALUES (NULL, 0)"), {},
         std::nullopt},
        {"extra-works composition of anything",
         QStringLiteral("INSERT INTO TMArtgActividades (Artigo, Actividade) VALUES (-5, 123456)"), {}, std::nullopt},
        {"rebudget checker empty", QStringLiteral("INSERT INTO ROArtigos (verificadopor) VALUES ('')"), {}, std::nullopt},
        {"rebudget last user empty", QStringLiteral("INSERT INTO ROArtigos (ultimoutilizador) VALUES ('')"), {},
         db::ErrorCode::ZeroLength},
        {"extra-works checker empty", QStringLiteral("INSERT INTO TMArtigos (verificadopor, TMID) VALUES ('', 1)"), {}, std::nullopt},
        {"resource type beyond a byte", QStringLiteral("INSERT INTO Recursos (Tipo) VALUES (256)"), {}, db::ErrorCode::WrongType},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.caso);
        // A refused statement must throw exactly the expected code; an accepted one must not throw
        // at all.
        if (caso.erro)
            EXPECT_EQ(codigoDoErro([&] { DbOrcamento.execute(fixtureDoor(), caso.sql, caso.valores); }), *caso.erro);
        else
            EXPECT_NO_THROW(DbOrcamento.execute(fixtureDoor(), caso.sql, caso.valores));
    }
    // The group outlived both attempts to delete it.
    EXPECT_EQ(contarLinhas(DbOrcamento, QStringLiteral("Grupos")), 1);
}

TEST_F(BasesDeDadosTest, PriceDatabaseCascadesAndRefusals)
{
    criarBaseDados();
    DbBaseDados = db::Database::open(CaminhoBaseDados);
    // A shorter name for the global handle, not a second connection.
    db::Database &p = DbBaseDados;
    p.execute(fixtureDoor(), QStringLiteral("INSERT INTO Recursos (ID, Grupo, Nome) VALUES (1, 1, 'Areia'), (2, 1, 'Brita')"));
    p.execute(fixtureDoor(), QStringLiteral("INSERT INTO Actividades (ID, Grupo, Nome) VALUES (1, 1, 'Betão'), (2, 1, 'Argamassa'), (3, 1, 'Reboco')"));
    p.execute(fixtureDoor(), QStringLiteral("INSERT INTO ActvRecursos (Actividade, Recurso) VALUES (1, 1), (1, 2), (2, 1), (3, 2)"));
    // The three links form a ring, 1 to 2 to 3 and back to 1. The engine accepts it, and deleting
    // from it below still comes to an end.
    p.execute(fixtureDoor(), QStringLiteral("INSERT INTO ActvActv (Actividade1, Actividade2) VALUES (1, 2), (2, 3), (3, 1)"));

    EXPECT_EQ(codigoDoErro([&] { p.execute(fixtureDoor(), QStringLiteral("DELETE FROM Grupos WHERE ID = 1")); }), db::ErrorCode::RelatedRecords);
    EXPECT_EQ(codigoDoErro([&] { p.execute(fixtureDoor(), QStringLiteral("INSERT INTO Recursos (Nome) VALUES (?)"), {QString(101, QLatin1Char('r'))}); }),
              db::ErrorCode::TextTooLong);
    EXPECT_EQ(codigoDoErro([&] { p.execute(fixtureDoor(), QStringLiteral("INSERT INTO Actividades (Nome) VALUES (?)"), {QString(101, QLatin1Char('a'))}); }),
              db::ErrorCode::TextTooLong);
    // Together with the refusal of 101 characters above, this fixes the limit of an activity's
    // name at exactly 100.
    EXPECT_NO_THROW(p.execute(fixtureDoor(), QStringLiteral("INSERT INTO Actividades (Nome) VALUES (?)"), {QString(100, QLatin1Char('a'))}));

    // Activity 2 stands on the right in link (1, 2) and on the left in (2, 3). Both links go,
    // which shows that the cascade follows either column.
    p.execute(fixtureDoor(), QStringLiteral("DELETE FROM Actividades WHERE ID = 2"));
    EXPECT_EQ(contarLinhas(p, QStringLiteral("ActvActv")), 1); // (3, 1) is left
    EXPECT_EQ(contarLinhas(p, QStringLiteral("ActvRecursos"), QStringLiteral("Actividade = 2")), 0);
    // ActvRecursos still holds (1, 1), (1, 2) and (3, 2) at this point. Deleting resource 2 takes
    // the last two and leaves one row.
    p.execute(fixtureDoor(), QStringLiteral("DELETE FROM Recursos WHERE ID = 2"));
    EXPECT_EQ(contarLinhas(p, QStringLiteral("ActvRecursos")), 1);
    EXPECT_EQ(p.foreignKeyCheck(), QStringList());
}

// A table as older files have it: Actividades without the fields added to it since.
db::TableDef semCamposAcrescentados(db::TableDef t)
{
    // Matches Actividades and ROActividades but not ArtgActividades, whose rows link articles to
    // activities. Other tables come back as they were given.
    if (t.name.endsWith(QLatin1String("Actividades")) && !t.name.contains(QLatin1String("Artg")))
        std::erase_if(t.fields, [](const db::FieldDef &f) {
            // Fields are dropped by name from the list the upgrade itself relies on, so a field
            // added to that list later is missing from these older tables too.
            return std::ranges::count(EsquemaFicheiros::CamposAcrescentadosActividades(), f.name) > 0;
        });
    return t;
}

// An older budget: Artigos with its first eleven fields and the review mark, which reached some
// files before the rest; Propriedades with five rows; Favoritos with its paths as short text.
class OrcamentoAntigoTest : public FicheirosTeste
{
protected:
    void SetUp() override
    {
        // The base class goes first, since the paths used below come from it.
        FicheirosTeste::SetUp();
        // The added fields come in groups, one for each upgrade step; they are put into a single
        // list for the lookup by name below.
        QStringList acrescentados;
        for (const QStringList &grupo : EsquemaFicheiros::CamposAcrescentadosArtigos())
            acrescentados += grupo;
        // Taken off the list of fields to remove, so that the old Artigos keeps it. This is what
        // makes adding it again a duplicate later on.
        acrescentados.removeAll(QStringLiteral("Revisao"));
        db::Database::createFile(CaminhoOrcamento, [&](db::Database &antigo) {
            for (db::TableDef t : EsquemaFicheiros::TabelasOrcamento()) {
                if (t.name == QLatin1String("Artigos"))
                    std::erase_if(t.fields, [&](const db::FieldDef &f) { return acrescentados.contains(f.name); });
                antigo.createTable(semCamposAcrescentados(t));
            }
            // Relations are added once the tables they join are there, and before any row, so the
            // rows below have to respect them: the group and the direct price are inserted ahead
            // of the articles.
            for (const db::RelationDef &r : EsquemaFicheiros::RelacoesOrcamento())
                antigo.createRelation(r);
            // Written out by hand because the current layout holds the path as a memo, and these
            // two text fields stop at 250 characters.
            db::TableDef favoritos{QStringLiteral("Favoritos"),
                                   {db::FieldDef::counter(QStringLiteral("ID")), db::FieldDef::text(QStringLiteral("caminho"), 250),
                                    db::FieldDef::text(QStringLiteral("ficheiro"), 250), db::FieldDef::longField(QStringLiteral("indice"))},
                                   {}};
            antigo.createTable(favoritos);
            antigo.execute(fixtureDoor(), QStringLiteral("INSERT INTO Grupos (ID, Nome) VALUES (1, 'geral')"));
            antigo.execute(fixtureDoor(), QStringLiteral("INSERT INTO PrecosDirectos (ID, Nome) VALUES (1, 'preço direto 1')"));
            // Leaves five rows, "p1" to "p5".
            for (int i = 0; i < 5; ++i)
                antigo.execute(fixtureDoor(), QStringLiteral("INSERT INTO Propriedades (Dados) VALUES (?)"), {QStringLiteral("p%1").arg(i + 1)});
            // The IDs 5 and 9 leave gaps, so a copy that numbered rows afresh would be noticed.
            // The second row has a fraction and two Nulls, which must come through an upgrade
            // unchanged.
            antigo.execute(fixtureDoor(), QStringLiteral("INSERT INTO Artigos (ID, Ordem, Art, Descricao, Quantidade, TipoPrecoDirecto, Revisao) VALUES "
                                          "(5, 1, 'A', 'Movimento de terras', 100, 1, 1), (9, 2, 'B', 'Aterro', 2.5, NULL, NULL)"));
            // Row 7 has an empty file name, which the old layout accepts. It is the row that tests
            // the change to Null when the table is converted.
            antigo.execute(fixtureDoor(), QStringLiteral("INSERT INTO Favoritos (ID, caminho, ficheiro, indice) VALUES "
                                          "(3, 'C:\\Obras\\Ponte', 'caderno.pdf', 1), (7, 'C:\\Obras', '', 2)"));
        });
        DbOrcamento = db::Database::open(CaminhoOrcamento);
    }

    QStringList campos(const QString &tabela)
    {
        // Names come in the table's own order, which the tests depend on. The table must exist, as
        // its definition is used without a check.
        QStringList out;
        const auto def = DbOrcamento.tableDef(tabela);
        for (const db::FieldDef &f : def->fields)
            out << f.name;
        return out;
    }
};

TEST_F(OrcamentoAntigoTest, UpgradesAddExactlyTheMissingFieldsAndKeepEveryRow)
{
    const QStringList antes = campos(QStringLiteral("Artigos"));
    // Read before the upgrade and compared with the table after it; being const, it is copied
    // where its cursor has to move.
    const db::Recordset artigosAntes = DbOrcamento.openRecordset(QStringLiteral("SELECT * FROM Artigos ORDER BY ID"));

    // What the structure check finds missing, in its order.
    BasesDeDados::CriarTabelaMedicoes();
    // The table is there already, in its old form, so the next call converts it instead of
    // creating one.
    ASSERT_TRUE(BasesDeDados::FavoritosFormatoAntigo(DbOrcamento));
    BasesDeDados::CriarTabelaFavoritos();
    BasesDeDados::AdicionarCamposQuantidadeEO();
    BasesDeDados::AdicionarCampoObservacoes();
    BasesDeDados::AdicionarCamposPlano();
    BasesDeDados::AdicionarCampoPlanoIdArt();

    const QStringList depois = campos(QStringLiteral("Artigos"));
    // The old fields keep their places at the front, and the new ones are appended in the order of
    // the upgrade calls.
    EXPECT_EQ(depois.mid(0, antes.size()), antes);
    EXPECT_EQ(depois.mid(antes.size()),
              (QStringList{"QuantidadeEO", "QuantidadeReal", "Observacoes", "PlanoNome", "PlanoDataInicio", "PlanoDuração",
                           "PlanoRecursos", "PlanoPredecessores", "PlanoID", "PlanoUniqueID", "PlanoSucessores", "PlanoSub",
                           "PlanoIdArt"}));
    // Every field as a new file defines it, whatever its place.
    const db::TableDef &novo = EsquemaFicheiros::Tabela(EsquemaFicheiros::TabelasOrcamento(), QStringLiteral("Artigos"));
    const auto lido = DbOrcamento.tableDef(QStringLiteral("Artigos"));
    // Equal counts, plus each new-layout name being found, mean that the two field sets match with
    // nothing left over.
    EXPECT_EQ(lido->fields.size(), novo.fields.size());
    for (const db::FieldDef &f : novo.fields) {
        // Stops the test before the null pointer would be used in the two checks that follow.
        ASSERT_NE(lido->field(f.name), nullptr) << f.name.toStdString();
        EXPECT_EQ(lido->field(f.name)->type, f.type) << f.name.toStdString();
        EXPECT_EQ(lido->field(f.name)->effectiveSize(), f.effectiveSize()) << f.name.toStdString();
    }

    db::Recordset artigosDepois = DbOrcamento.openRecordset(QStringLiteral("SELECT * FROM Artigos ORDER BY ID"));
    db::Recordset a = artigosAntes;
    // The loop tests only one cursor for its end, so both sets must have the same number of rows.
    ASSERT_EQ(artigosDepois.recordCount(), a.recordCount());
    for (; !a.eof(); a.moveNext(), artigosDepois.moveNext()) {
        for (const QString &c : antes)
            EXPECT_EQ(artigosDepois.value(c), a.value(c)) << c.toStdString();
        // Rows that were there before an upgrade get Null in the fields it adds.
        EXPECT_TRUE(artigosDepois.value("PlanoIdArt").isNull());
    }

    // Favourites kept, in the current layout; an empty file name that the layout refuses is Null.
    EXPECT_FALSE(BasesDeDados::FavoritosFormatoAntigo(DbOrcamento));
    EXPECT_EQ(DbOrcamento.tableDef(QStringLiteral("Favoritos"))->field(QStringLiteral("caminho"))->type, db::FieldType::Memo);
    db::Recordset favoritos = DbOrcamento.openRecordset(QStringLiteral("SELECT ID, caminho, ficheiro, indice FROM Favoritos ORDER BY ID"));
    ASSERT_EQ(favoritos.recordCount(), 2);
    // IDs 3 and 7 are kept through the conversion, not given out again from 1.
    EXPECT_EQ(favoritos.value("ID").toLong(), 3);
    EXPECT_EQ(favoritos.value("caminho").toText(), QStringLiteral("C:\\Obras\\Ponte"));
    EXPECT_EQ(favoritos.value("ficheiro").toText(), QStringLiteral("caderno.pdf"));
    favoritos.moveNext();
    EXPECT_EQ(favoritos.value("ID").toLong(), 7);
    EXPECT_TRUE(favoritos.value("ficheiro").isNull());
    EXPECT_EQ(favoritos.value("indice").toLong(), 2);
    // The filter finds any table with this word in its name, so a helper table left by the
    // conversion would show up as a second entry.
    EXPECT_EQ(DbOrcamento.tableNames().filter(QStringLiteral("Favoritos")), QStringList{QStringLiteral("Favoritos")});
    // Paths of any length.
    EXPECT_NO_THROW(DbOrcamento.execute(fixtureDoor(), QStringLiteral("INSERT INTO Favoritos (caminho) VALUES (?)"), {QString(400, QLatin1Char('p'))}));

    EXPECT_EQ(DbOrcamento.integrityCheck(), QStringList());
    EXPECT_EQ(DbOrcamento.foreignKeyCheck(), QStringList());
}

TEST_F(OrcamentoAntigoTest, UpgradeOfWhatIsThereIsRefusedAndChangesNothing)
{
    const QStringList antes = campos(QStringLiteral("Artigos"));
    EXPECT_EQ(codigoDoErro([] { BasesDeDados::AdicionarCampoRevisao(); }), db::ErrorCode::Duplicate);
    // The plan fields go in together or not at all.
    DbOrcamento.addField(QStringLiteral("Artigos"), db::FieldDef::longField(QStringLiteral("PlanoSub")));
    // PlanoSub comes last among the plan fields, so the clash is met at the end of the group. The
    // list of fields below shows that none of those before it stayed.
    EXPECT_EQ(codigoDoErro([] { BasesDeDados::AdicionarCamposPlano(); }), db::ErrorCode::Duplicate);
    EXPECT_EQ(campos(QStringLiteral("Artigos")), antes + QStringList{QStringLiteral("PlanoSub")});

    BasesDeDados::CriarTabelaMedicoes();
    // The same call succeeds once and is refused the second time, because the table is now there.
    EXPECT_EQ(codigoDoErro([] { BasesDeDados::CriarTabelaMedicoes(); }), db::ErrorCode::Duplicate);
    // This first call converts the old table. The second one finds the current form and is
    // refused, and the two favourites are still counted afterwards.
    BasesDeDados::CriarTabelaFavoritos();
    EXPECT_EQ(codigoDoErro([] { BasesDeDados::CriarTabelaFavoritos(); }), db::ErrorCode::Duplicate);
    EXPECT_EQ(contarLinhas(DbOrcamento, QStringLiteral("Favoritos")), 2);

    // A read-only budget takes no upgrade.
    DbOrcamento.close();
    DbOrcamento = db::Database::open(CaminhoOrcamento, db::Database::Mode::ReadOnly);
    // PlanoIdArt is still missing from this budget, so the refusal can come only from the
    // read-only mode and not from a duplicate.
    EXPECT_EQ(codigoDoErro([] { BasesDeDados::AdicionarCampoPlanoIdArt(); }), db::ErrorCode::ReadOnly);
}

// Files upgraded in place have Artigos' fields in another order: the copy goes by name.
TEST_F(OrcamentoAntigoTest, RebudgetingCopiesRowsByFieldName)
{
    // These upgrades append their fields at the end of Artigos, after Revisao, while a table
    // created from the layout has them in the layout's order.
    BasesDeDados::AdicionarCamposQuantidadeEO();
    BasesDeDados::AdicionarCampoObservacoes();
    BasesDeDados::AdicionarCamposPlano();
    BasesDeDados::AdicionarCampoPlanoIdArt();
    // Puts values into fields that were appended. A copy by position would land them in the wrong
    // columns.
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE Artigos SET Observacoes = 'ver projecto', PlanoIdArt = 44, QuantidadeReal = 3 WHERE ID = 5"));
    // The composition row below refers to this resource, so it has to exist first.
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("INSERT INTO Recursos (ID, Grupo, Nome) VALUES (4, 1, 'Gasóleo')"));
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("INSERT INTO ArtgRecursos (Artigo, Recurso, QuantidadeRecurso) VALUES (5, 4, 0.25)"));

    BasesDeDados::CriarTabelasReorcamentacao();
    BasesDeDados::CopiarDadosReorcamentacao();

    // Each pair names a budget table and its re-budgeting copy; a pair added to the list is
    // checked here with no change to the test.
    for (const auto &[origem, destino] : EsquemaFicheiros::CopiasReorcamentacao()) {
        SCOPED_TRACE(destino.toStdString());
        db::Recordset core = DbOrcamento.openRecordset(QStringLiteral("SELECT * FROM %1 ORDER BY ID").arg(DbOrcamento.quotedTable(origem)));
        db::Recordset ro = DbOrcamento.openRecordset(QStringLiteral("SELECT * FROM %1 ORDER BY ID").arg(DbOrcamento.quotedTable(destino)));
        ASSERT_EQ(ro.recordCount(), core.recordCount());
        // Goes through the fields of the source table alone, because the copy may have more of
        // them, such as pvenda, with nothing to compare against.
        for (; !core.eof(); core.moveNext(), ro.moveNext())
            for (int i = 0; i < core.fieldCount(); ++i)
                EXPECT_EQ(ro.value(core.fieldName(i)), core.value(i)) << core.fieldName(i).toStdString();
    }
    EXPECT_TRUE(DbOrcamento.hasField(QStringLiteral("ROArtigos"), QStringLiteral("pvenda")));
    EXPECT_EQ(DbOrcamento.foreignKeyCheck(), QStringList());

    // Starting again finds the set there: creating it is refused and its rows stay.
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE ROArtigos SET pvenda = 12 WHERE ID = 5"));
    EXPECT_EQ(codigoDoErro([] { BasesDeDados::CriarTabelasReorcamentacao(); }), db::ErrorCode::Duplicate);
    // The value written after the copy is still 12, so the refused call neither recreated nor
    // refilled the table.
    EXPECT_EQ(DbOrcamento.scalar(QStringLiteral("SELECT pvenda FROM ROArtigos WHERE ID = 5")).toDouble(), 12.0);

    // The RO articles cascade to their compositions, the extra-works ones do not.
    BasesDeDados::CriarTabelasTrabalhosAMais();
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("INSERT INTO TMArtigos (ID, TMID) VALUES (1, 1)"));
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("INSERT INTO TMArtgActividades (Artigo, Actividade) VALUES (1, 1)"));
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("INSERT INTO TMArtgRecursos (Artigo, Recurso) VALUES (1, 4)"));
    // The two composition rows, one in each table, stay behind without their article; the sum of 2
    // below counts them.
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("DELETE FROM TMArtigos"));
    EXPECT_EQ(contarLinhas(DbOrcamento, QStringLiteral("TMArtgActividades")) + contarLinhas(DbOrcamento, QStringLiteral("TMArtgRecursos")), 2);
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("DELETE FROM ROArtigos WHERE ID = 5"));
    EXPECT_EQ(contarLinhas(DbOrcamento, QStringLiteral("ROArtgRecursos")), 0);
    // The budget's own composition row for article 5 is still there: deleting from the copy does
    // not reach the table it was copied from.
    EXPECT_EQ(contarLinhas(DbOrcamento, QStringLiteral("ArtgRecursos")), 1);
}

// The activities' long text reaches an older budget's Actividades and its re-budgeting copy, and an
// older price database's Actividades as it opens, every row kept; a read-only one is left as it is.
TEST_F(OrcamentoAntigoTest, OlderActivitiesTakeTheirLongTextInABudgetAndInAPriceDatabase)
{
    const QString texto = QStringLiteral("TextoLongo");
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("INSERT INTO Actividades (ID, Grupo, Nome) VALUES (3, 1, 'Cofragem')"));
    // A new re-budgeting table would already have the field, so an old-form one is created to give
    // the upgrade two tables to complete.
    DbOrcamento.createTable(semCamposAcrescentados(EsquemaFicheiros::Tabela(EsquemaFicheiros::TabelasReorcamentacao(), QStringLiteral("ROActividades"))));
    // Checked before and after the call, so the test shows that it is the upgrade that changes the
    // answer.
    ASSERT_TRUE(BasesDeDados::FaltamCamposActividades(DbOrcamento));
    BasesDeDados::AdicionarCamposActividades(DbOrcamento);
    EXPECT_FALSE(BasesDeDados::FaltamCamposActividades(DbOrcamento));
    for (const QString &tabela : {QStringLiteral("Actividades"), QStringLiteral("ROActividades")}) {
        SCOPED_TRACE(tabela.toStdString());
        ASSERT_TRUE(DbOrcamento.hasField(tabela, texto));
        // An added field goes to the end, which is why the last one is inspected.
        EXPECT_EQ(DbOrcamento.tableDef(tabela)->fields.back().type, db::FieldType::Memo);
    }
    EXPECT_EQ(DbOrcamento.scalar(QStringLiteral("SELECT Nome FROM Actividades WHERE ID = 3")).toText(), QStringLiteral("Cofragem"));
    // Text of 5000 characters shows that the field has no short limit.
    EXPECT_NO_THROW(DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE Actividades SET TextoLongo = ? WHERE ID = 3"), {QString(5000, QLatin1Char('t'))}));

    // A price database of an older layout.
    CaminhoBaseDados = pasta.path(QStringLiteral("antiga.bdd"));
    // Built straight from the layout minus the added fields, since CriarBaseDados would produce a
    // current file with nothing to complete.
    db::Database::createFile(CaminhoBaseDados, [](db::Database &antiga) {
        for (const db::TableDef &t : EsquemaFicheiros::TabelasBaseDados())
            antiga.createTable(semCamposAcrescentados(t));
        antiga.execute(fixtureDoor(), QStringLiteral("INSERT INTO Grupos (ID, Nome) VALUES (1, 'geral')"));
        antiga.execute(fixtureDoor(), QStringLiteral("INSERT INTO Actividades (ID, Grupo, Nome) VALUES (8, 1, 'Reboco')"));
    });
    // Taken while the file is closed, as the state that the read-only pass must leave untouched.
    const QByteArray antes = conteudoDoFicheiro(CaminhoBaseDados);
    {
        db::Database soLeitura = db::Database::open(CaminhoBaseDados, db::Database::Mode::ReadOnly);
        // On a read-only database the call returns without an error and leaves the field missing,
        // so such a file can still be used.
        BasesDeDados::CompletaBaseDados(soLeitura);
        EXPECT_FALSE(soLeitura.hasField(QStringLiteral("Actividades"), texto));
    }
    EXPECT_EQ(conteudoDoFicheiro(CaminhoBaseDados), antes);
    db::Database bd = db::Database::open(CaminhoBaseDados);
    // The same call on the same file, now writable, adds the field. The database is passed in, so
    // the global handle is not involved.
    BasesDeDados::CompletaBaseDados(bd);
    EXPECT_TRUE(bd.hasField(QStringLiteral("Actividades"), texto));
    EXPECT_FALSE(BasesDeDados::FaltamCamposActividades(bd));
    EXPECT_EQ(bd.scalar(QStringLiteral("SELECT Nome FROM Actividades WHERE ID = 8")).toText(), QStringLiteral("Reboco"));
    EXPECT_EQ(bd.foreignKeyCheck(), QStringList());
}

TEST_F(BasesDeDadosTest, TableSetsAreAllOrNothing)
{
    criarBaseDados();
    criarOrcamentoComoNovo();

    // The comparison maps again: refused at the first table, nothing added.
    const QStringList tabelas = DbOrcamento.tableNames();
    // A new budget already includes these tables, so asking for them again fails.
    EXPECT_EQ(codigoDoErro([] { BasesDeDados::CriarTabelasMapasComparativos(); }), db::ErrorCode::Duplicate);
    EXPECT_EQ(DbOrcamento.tableNames(), tabelas);

    // A file with some RO tables but not the first cannot be given the set, and keeps what it had.
    DbOrcamento.createTable(EsquemaFicheiros::Tabela(EsquemaFicheiros::TabelasReorcamentacao(), QStringLiteral("ROGrupos")));
    // ROGrupos is not the first table of the set, so the clash comes after others have been
    // created. Those must be undone, which the comparison of table names checks.
    EXPECT_EQ(codigoDoErro([] { BasesDeDados::CriarTabelasReorcamentacao(); }), db::ErrorCode::Duplicate);
    QStringList esperadas = tabelas + QStringList{QStringLiteral("ROGrupos")};
    QStringList lidas = DbOrcamento.tableNames();
    // Both lists are sorted because the test is about which tables exist, not the order in which
    // the engine names them.
    esperadas.sort();
    lidas.sort();
    EXPECT_EQ(lidas, esperadas);

    // A locked budget gets no table set.
    OrcamentoBloqueado = true;
    // The handle itself is still writable, so the flag alone causes this refusal. It also comes
    // before the look at existing tables: ROGrupos is still there, yet the code is ReadOnly and
    // not Duplicate.
    EXPECT_EQ(codigoDoErro([] { BasesDeDados::CriarTabelasReorcamentacao(); }), db::ErrorCode::ReadOnly);
    EXPECT_FALSE(DbOrcamento.hasTable(QStringLiteral("ROArtigos")));
}

} // namespace
