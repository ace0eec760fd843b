/*
 * Builds a budget file in an older layout, upgrades it through the open DbOrcamento, and then
 * drives the main window's command that copies the budget's tables into a parallel set whose names
 * start with RO. The tests follow that set through its life: made once, left alone by a second
 * command, dropped by a confirmed reset, made again, and refused when a source is gone or the
 * budget is locked. DbOrcamento and the flags ModoReorcamentacao, GravarPVendaRO and
 * OrcamentoBloqueado are shared with the code under test, so they must be put back between tests.
 * The file has to be created and upgraded before the main window exists.
 */
#include "app/FixtureApp.h"

#include "app/files/Reorcamentacao.h"
#include "app/main/MenuPrincipal.h"
#include "app/main/frmMain.h"
#include "common/ChildWindow.h"
#include "common/WindowRegistry.h"
#include "platform/db/Recordset.h"
#include "storage/BasesDeDados.h"
#include "storage/EsquemaFicheiros.h"
#include "support/Fixture.h"

// A budget of an older layout brought up to date in place: the fields later versions added to
// Artigos sit at its end in the order they were added, not where a new file has them.
class ReorcamentacaoTest : public FixtureApp
{
protected:
    void SetUp() override
    {
        FixtureApp::SetUp();
        // Windows and flags left by an earlier test would otherwise decide the outcome:
        // GravarPVendaRO has to start false for a later true to come from the command.
        WindowRegistry::clear();
        ModoReorcamentacao = false;
        GravarPVendaRO = false;
        CaminhoOrcamento = pasta.path(QStringLiteral("obra.bvx"));
        QStringList acrescentados;
        // The names come in groups; flattened into one list, a single contains() decides which
        // fields the older file lacks.
        for (const QStringList &grupo : EsquemaFicheiros::CamposAcrescentadosArtigos())
            acrescentados += grupo;
        db::Database::createFile(CaminhoOrcamento, [&](db::Database &antigo) {
            for (db::TableDef t : EsquemaFicheiros::TabelasOrcamento()) {
                // The loop variable is a copy, so erasing fields here leaves the schema's own
                // definition whole.
                if (t.name == QLatin1String("Artigos"))
                    std::erase_if(t.fields, [&](const db::FieldDef &f) { return acrescentados.contains(f.name); });
                antigo.createTable(t);
            }
            // Relations join tables by name, so they wait until the whole set of tables has been
            // created.
            for (const db::RelationDef &r : EsquemaFicheiros::RelacoesOrcamento())
                antigo.createRelation(r);
            BasesDeDados::CriarLinhasPropriedades(antigo);
            antigo.execute(fixtureDoor(), QStringLiteral("INSERT INTO Grupos (ID, Nome) VALUES (1, 'geral'), (2, 'betões')"));
            antigo.execute(fixtureDoor(), QStringLiteral("INSERT INTO PrecosDirectos (ID, Nome) VALUES (1, 'preço direto 1')"));
            antigo.execute(fixtureDoor(), QStringLiteral("INSERT INTO Artigos (ID, Ordem, Art, Descricao, Quantidade) VALUES "
                                          "(5, 1, 'A', 'Movimento de terras', 100), (9, 2, 'B', 'Aterro', 2.5)"));
            antigo.execute(fixtureDoor(), QStringLiteral("INSERT INTO Recursos (ID, Grupo, Nome) VALUES (4, 1, 'Gasóleo')"));
            // Refers to article 5 and resource 4, inserted just above; the first test later
            // expects a foreign key check with no findings.
            antigo.execute(fixtureDoor(), QStringLiteral("INSERT INTO ArtgRecursos (Artigo, Recurso, QuantidadeRecurso) VALUES (5, 4, 0.25)"));
        });
        DbOrcamento = db::Database::open(CaminhoOrcamento);
        // These steps add fields to the file opened above, and the UPDATE after them writes into
        // such fields, so it cannot come earlier.
        BasesDeDados::AdicionarCamposQuantidadeEO();
        BasesDeDados::AdicionarCampoObservacoes();
        BasesDeDados::AdicionarCamposPlano();
        BasesDeDados::AdicionarCampoPlanoIdArt();
        BasesDeDados::AdicionarCampoRevisao();
        // Text, 44 and 3 are all different, so a value copied into a neighbouring field shows up
        // in the first test.
        DbOrcamento.execute(fixtureDoor(),
            QStringLiteral("UPDATE Artigos SET Observacoes = 'ver projecto', PlanoIdArt = 44, QuantidadeReal = 3 WHERE ID = 5"));
        principal = std::make_unique<frmMain>();
    }
    void TearDown() override
    {
        // The main window goes first, while the registry and the base fixture it was built on are
        // still there.
        principal.reset();
        WindowRegistry::clear();
        ModoReorcamentacao = false;
        GravarPVendaRO = false;
        FixtureApp::TearDown();
    }

    int linhas(const QString &tabela)
    {
        // A table name cannot be bound as a parameter, so it enters the statement quoted.
        return int(DbOrcamento.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(DbOrcamento.quotedTable(tabela))).toLong());
    }

    // Tells the states of the set apart: 0 for none, 9 for complete, anything between for an
    // incomplete one.
    int tabelasRO()
    {
        int n = 0;
        for (const QString &t : Reorcamentacao::Tabelas())
            n += DbOrcamento.hasTable(t) ? 1 : 0;
        return n;
    }

    TempDir pasta;
    std::unique_ptr<frmMain> principal;
};

// The steps build on each other: ROGrupos holds 2 rows after the first command, still 2 after the
// second, and 3 once the set has been dropped and made again.
TEST_F(ReorcamentacaoTest, TheFirstCommandCopiesEveryTableByFieldNameAndTheResetDropsThem)
{
    ASSERT_TRUE(principal->IniciarReorcamentacao());
    EXPECT_TRUE(GravarPVendaRO);
    EXPECT_EQ(tabelasRO(), 9);
    for (const auto &[origem, destino] : EsquemaFicheiros::CopiasReorcamentacao()) {
        SCOPED_TRACE(destino.toStdString());
        EXPECT_EQ(linhas(destino), linhas(origem));
    }
    // The values sit under their own field names, whatever position the upgraded file gave them.
    db::Recordset ro = DbOrcamento.openRecordset(QStringLiteral("SELECT * FROM ROArtigos WHERE ID = 5"));
    ASSERT_FALSE(ro.eof());
    EXPECT_EQ(ro.value(QStringLiteral("Observacoes")).toText(), QStringLiteral("ver projecto"));
    EXPECT_EQ(ro.value(QStringLiteral("PlanoIdArt")).toLong(), 44);
    EXPECT_DOUBLE_EQ(ro.value(QStringLiteral("QuantidadeReal")).toDouble(), 3.0);
    EXPECT_DOUBLE_EQ(ro.value(QStringLiteral("Quantidade")).toDouble(), 100.0);
    EXPECT_TRUE(ro.value(QStringLiteral("pvenda")).isNull());
    EXPECT_FALSE(DbOrcamento.hasField(QStringLiteral("RORecursos"), QStringLiteral("pvenda")));

    // A second command finds the set and copies nothing.
    GravarPVendaRO = false;
    // Grupos now has three rows; ROGrupos staying at 2 proves that the existing set was not
    // refilled.
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("INSERT INTO Grupos (ID, Nome) VALUES (3, 'novo')"));
    ASSERT_TRUE(principal->IniciarReorcamentacao());
    EXPECT_FALSE(GravarPVendaRO);
    EXPECT_EQ(linhas(QStringLiteral("ROGrupos")), 2);

    // The word must be typed exactly.
    ModoReorcamentacao = true;
    // The leading space makes the typed word differ, so no closing message is scripted and the
    // nine tables stay.
    scriptedHost().expectMessage(ui::MsgAnswer::Yes, QStringLiteral("Esta operação é irreversível"));
    scriptedHost().expectInput(QStringLiteral(" REINICIAR"), QStringLiteral("'REINICIAR'"));
    principal->ReiniciarReorcamentacao();
    EXPECT_EQ(tabelasRO(), 9);

    // With the exact word the dialogue goes one step further, to message 539, after the set is
    // dropped and the mode switched off.
    scriptedHost().expectMessage(ui::MsgAnswer::Yes, QStringLiteral("Esta operação é irreversível"));
    scriptedHost().expectInput(QStringLiteral("REINICIAR"), QStringLiteral("'REINICIAR'"));
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, Linguagens2::Traduz(539));
    principal->ReiniciarReorcamentacao();
    EXPECT_EQ(tabelasRO(), 0);
    EXPECT_FALSE(ModoReorcamentacao);
    EXPECT_EQ(DbOrcamento.foreignKeyCheck(), QStringList());

    // The next command makes the set again from the tables as they are now.
    ASSERT_TRUE(principal->IniciarReorcamentacao());
    EXPECT_EQ(linhas(QStringLiteral("ROGrupos")), 3);
}

TEST_F(ReorcamentacaoTest, AFailedCopyLeavesTheBudgetAsItWasAndAnIncompleteSetIsMadeAgain)
{
    // An incomplete set does not count as there.
    DbOrcamento.createTable(EsquemaFicheiros::Tabela(EsquemaFicheiros::TabelasReorcamentacao(), QStringLiteral("ROGrupos")));
    // One table out of nine is not enough for the set to count.
    EXPECT_FALSE(Reorcamentacao::ConjuntoPresente(DbOrcamento));

    // A source that refuses to be read: nothing of the set is kept, not even its new tables.
    DbOrcamento.dropTable(QStringLiteral("ActvRecursos"));
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, Linguagens2::Traduz(5136));
    EXPECT_FALSE(principal->IniciarReorcamentacao());
    // A failed copy must not leave the flag on, as nothing was copied.
    EXPECT_FALSE(GravarPVendaRO);
    EXPECT_EQ(tabelasRO(), 1) << "only the table that was there before";
    // Each scripted message answers one dialog, so the second attempt, made through the menu
    // handler, needs its own.
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, Linguagens2::Traduz(5136));
    principal->reorc_Click(1);
    EXPECT_FALSE(ModoReorcamentacao) << "the mode does not switch on without its tables";

    // The table comes back empty, which is enough: the copy needs it to be readable, not filled.
    DbOrcamento.createTable(EsquemaFicheiros::Tabela(EsquemaFicheiros::TabelasOrcamento(), QStringLiteral("ActvRecursos")));
    ASSERT_TRUE(principal->IniciarReorcamentacao());
    EXPECT_EQ(tabelasRO(), 9);
    // The ROGrupos created at the start was empty, so 2 rows mean it was filled from Grupos and
    // not kept as found.
    EXPECT_EQ(linhas(QStringLiteral("ROGrupos")), 2);
}

TEST_F(ReorcamentacaoTest, ALockedBudgetIsNotPrepared)
{
    DbOrcamento.close();
    DbOrcamento = db::Database::open(CaminhoOrcamento, db::Database::Mode::ReadOnly);
    // The flag is set by hand because the file is reopened here directly.
    OrcamentoBloqueado = true;
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, Linguagens2::Traduz(506));
    EXPECT_FALSE(principal->IniciarReorcamentacao());
    EXPECT_EQ(tabelasRO(), 0);

    // The submenu's items run the same preparation, and the mode stays off without it.
    WindowRegistry::registerWindow(QStringLiteral("frmRecursos"), QString(), WindowRegistry::Policy::Shared,
                                   [] { return new ChildWindow(QStringLiteral("frmRecursos")); });
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, Linguagens2::Traduz(506));
    // The command itself counts as run even though the preparation is refused; the mode flag is
    // what tells the refusal.
    EXPECT_TRUE(principal->Menus->executa(QStringLiteral("reorc(4)")));
    EXPECT_FALSE(ModoReorcamentacao);
    // This fixture's own SetUp and TearDown do not touch the flag, so the test puts it back.
    OrcamentoBloqueado = false;
}
