/*
 * Checks the register of proposals: how it is created, named, listed, copied and removed, and how
 * it behaves on a locked budget. Tests make proposals either through Propostas::Cria, which adds
 * blank lines, or by direct SQL through the helpers proposta and artigo, which gives them exact
 * contents. They then call the Propostas function under test and read the outcome from
 * Propostas::Lista or from counts on the tables. Both ways work on the global DbOrcamento. Report
 * tables are made by hand, named Autos followed by the proposal's ID plus 1000.
 */
#include "budget/FixtureOrcamento.h"

#include "common/Globais.h"
#include "extraworks/Propostas.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "storage/BasesDeDados.h"
#include "support/Fixture.h"

#include <functional>

#include <gtest/gtest.h>

namespace {

using Propostas::Marca;

// Each test gets its own FixtureOrcamento, and with it the register, before its body runs.
// Expected totals over whole tables, such as the counts after a copy, depend on no other test's
// rows being there.
class PropostasTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Propostas::CriaTabela();
    }

    qint64 conta(const QString &sql, const db::Params &p = {})
    {
        return DbOrcamento.scalar(sql, p).toLong();
    }

    // A proposal row written as the article list leaves it, without lines.
    qint64 proposta(const QString &nome, bool adjudicado = false)
    {
        // Pasta is not among the columns, so the folder stays NULL unless a test sets it.
        DbOrcamento.execute(fixtureDoor(), QStringLiteral("INSERT INTO TrabalhosAMais (Ref, Nome, Adjudicado, Arquivado) VALUES ('', ?, ?, 0)"),
                            {nome, adjudicado});
        return DbOrcamento.lastInsertId();
    }

    // Number and quantity follow from ordem, so lines differ and a mixed-up copy shows: ordem 2
    // gives Art 1.2 and quantity 5.
    qint64 artigo(qint64 tm, int ordem, const QString &descricao)
    {
        DbOrcamento.execute(fixtureDoor(), QStringLiteral("INSERT INTO TMArtigos (Ordem, Art, Descricao, Unidade, Quantidade, Margem, "
                                           "Capitulo, TMID) VALUES (?, ?, ?, 'm2', ?, 1.2, 1, ?)"),
                            {ordem, QStringLiteral("1.%1").arg(ordem), descricao, 2.5 * ordem, tm});
        return DbOrcamento.lastInsertId();
    }

    // The result refers into lista, so it must not be kept longer than the list; a caller that
    // passes a temporary list has to copy the proposal or use it within the same expression.
    const Propostas::Proposta &listada(const std::vector<Propostas::Proposta> &lista, qint64 id)
    {
        for (const auto &p : lista)
            if (p.id == id)
                return p;
        // Static, so that the reference returned for a missing id stays valid. The failure is
        // recorded and the test goes on with an empty proposal.
        static Propostas::Proposta nenhuma;
        ADD_FAILURE() << "proposal " << id << " not listed";
        return nenhuma;
    }

    FixtureOrcamento f;
};

// A plain TEST rather than PropostasTest, whose SetUp would already have made the register.
TEST(PropostasTabelaTest, TheRegisterIsMadeWithTheExtraWorksTablesOnlyWhenMissing)
{
    // A budget of an older version, without the register or the extra-works tables.
    FixtureOrcamento f;
    for (const char *t : {"TrabalhosAMais", "TMArtigos", "TMArtgActividades", "TMArtgRecursos"})
        DbOrcamento.dropTable(QString::fromLatin1(t));
    EXPECT_FALSE(Propostas::TabelaExiste());
    // Listing must cope with the missing table and give an empty list, not an error.
    EXPECT_TRUE(Propostas::Lista(true).empty());
    Propostas::CriaTabela();
    for (const char *t : {"TrabalhosAMais", "TMArtigos", "TMArtgActividades", "TMArtgRecursos"})
        EXPECT_TRUE(DbOrcamento.hasTable(QString::fromLatin1(t))) << t;
    const auto def = DbOrcamento.tableDef(QStringLiteral("TrabalhosAMais"));
    ASSERT_TRUE(def);
    EXPECT_EQ(def->field(QStringLiteral("Ref"))->size, 100);
    EXPECT_EQ(def->field(QStringLiteral("Nome"))->size, 255);

    // An older file that has the extra-works tables but not the register gets the register alone.
    FixtureOrcamento g;
    DbOrcamento.dropTable(QStringLiteral("TrabalhosAMais"));
    // This row is a marker: if CriaTabela made TMArtigos anew, the count below would be 0 instead
    // of 1.
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("INSERT INTO TMArtigos (TMID, Ordem) VALUES (9, 1)"));
    Propostas::CriaTabela();
    EXPECT_TRUE(Propostas::TabelaExiste());
    EXPECT_EQ(DbOrcamento.scalar(QStringLiteral("SELECT COUNT(*) FROM TMArtigos")).toLong(), 1);
}

TEST_F(PropostasTest, NewProposalsAreNumberedAndStartWithFortyBlankLines)
{
    const qint64 a = Propostas::Cria();
    const qint64 b = Propostas::Cria();
    const qint64 c = Propostas::Cria();
    const auto lista = Propostas::Lista(false);
    EXPECT_EQ(listada(lista, a).nome, QStringLiteral("novo TM"));
    EXPECT_EQ(listada(lista, b).nome, QStringLiteral("novo TM (2)"));
    EXPECT_EQ(listada(lista, c).nome, QStringLiteral("novo TM (3)"));
    for (qint64 id : {a, b, c}) {
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM TMArtigos WHERE TMID = ?"), {id}), 40);
        // Packs both ends of the order into one number: first 1 and last 40 give 1 * 100 + 40 =
        // 140.
        EXPECT_EQ(conta(QStringLiteral("SELECT MIN(Ordem) * 100 + MAX(Ordem) FROM TMArtigos WHERE TMID = ?"), {id}), 140);
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM TMArtigos WHERE TMID = ? AND Capitulo = 0 AND Margem = 1 "
                                       "AND Descricao = ' ' AND Art = ' '"),
                        {id}),
                  40);
        EXPECT_EQ(listada(lista, id).ref, QString());
        EXPECT_TRUE(listada(lista, id).pasta.isNull());
    }
    // A renamed proposal no longer counts.
    Propostas::Renomeia({b}, Propostas::Campo::Nome, QStringLiteral("Muro"));
    // Two names still match, those of a and c, so the next number is 2 + 1 = 3. The number comes
    // from how many names match, not from the gap left at 2.
    EXPECT_EQ(Propostas::NomeNovo(), QStringLiteral("novo TM (3)"));
    // Names are compared with their case.
    Propostas::Renomeia({a}, Propostas::Campo::Nome, QStringLiteral("Novo TM"));
    // Only c still matches, since a now starts with a capital, so the number is 1 + 1 = 2.
    EXPECT_EQ(Propostas::NomeNovo(), QStringLiteral("novo TM (2)"));
}

TEST_F(PropostasTest, MarksFollowLinesAwardFolderAndFirstReport)
{
    const qint64 semLinhas = proposta(QStringLiteral("a"));
    const qint64 comLinhas = proposta(QStringLiteral("b"));
    artigo(comLinhas, 1, QStringLiteral("x"));
    const qint64 adjudicada = proposta(QStringLiteral("c"), true);
    artigo(adjudicada, 1, QStringLiteral("y"));
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE TrabalhosAMais SET Pasta = '' WHERE ID = ?"), {comLinhas});
    // Report tables: none for the first, an empty first report for the second, 5 for the third.
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("CREATE TABLE Autos%1 (ID INTEGER PRIMARY KEY, auto1 DOUBLE)").arg(comLinhas + 1000));
    // The table has rows but no amount in auto1, only zero and NULL, which must give the clock and
    // not the tick.
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("INSERT INTO Autos%1 (auto1) VALUES (0), (NULL)").arg(comLinhas + 1000));
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("CREATE TABLE Autos%1 (ID INTEGER PRIMARY KEY, auto1 DOUBLE)").arg(adjudicada + 1000));
    // The amounts add up to 2 + 3 = 5, so the first report counts as filled in.
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("INSERT INTO Autos%1 (auto1) VALUES (2), (3)").arg(adjudicada + 1000));

    const auto lista = Propostas::Lista(false);
    // Lines give a cross when there are none, a clock when present but not awarded, and a tick
    // once awarded. Reports give a cross without a table, a clock while the first is empty, and a
    // tick when it has amounts. The awarded proposal never had its folder set, so that mark stays
    // a cross.
    const struct
    {
        qint64 id;
        Marca pasta, artigos, autos;
    } casos[] = {
        {semLinhas, Marca::Cruz, Marca::Cruz, Marca::Cruz},
        {comLinhas, Marca::Visto, Marca::Relogio, Marca::Relogio},
        {adjudicada, Marca::Cruz, Marca::Visto, Marca::Visto},
    };
    for (const auto &c : casos) {
        const auto &p = listada(lista, c.id);
        EXPECT_EQ(p.marcaPasta, c.pasta) << c.id;
        EXPECT_EQ(p.marcaArtigos, c.artigos) << c.id;
        EXPECT_EQ(p.marcaAutos, c.autos) << c.id;
    }
}

TEST_F(PropostasTest, ArchivedProposalsAreListedLastAndOnlyWhenAsked)
{
    const qint64 b = proposta(QStringLiteral("b"));
    const qint64 a = proposta(QStringLiteral("a"));
    // The name 0 sorts before a and b, so its last place in the full list can come only from being
    // archived. Likewise b is inserted before a, so that order of creation cannot pass for order
    // of name.
    const qint64 arquivada = proposta(QStringLiteral("0"));
    // proposta leaves the reference the same in every row; copying the name into it makes an order
    // by reference and one by name agree.
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE TrabalhosAMais SET Ref = Nome"));
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE TrabalhosAMais SET Arquivado = 1 WHERE ID = ?"), {arquivada});
    std::vector<qint64> ids;
    for (const auto &p : Propostas::Lista(false))
        ids.push_back(p.id);
    EXPECT_EQ(ids, (std::vector<qint64>{a, b}));
    ids.clear();
    for (const auto &p : Propostas::Lista(true))
        ids.push_back(p.id);
    EXPECT_EQ(ids, (std::vector<qint64>{a, b, arquivada}));
}

TEST_F(PropostasTest, ACopyHasTheLinesAndCompositionsButNotTheFolderFlagsOrReports)
{
    // The source is awarded, archived, and has a reference, a folder and a report table, so each
    // blank value checked on the copy proves that something was left behind.
    const qint64 origem = proposta(QStringLiteral("Obra Norte"), true);
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE TrabalhosAMais SET Ref = 'R1', Pasta = 'P:\\obra', Arquivado = 1 WHERE ID = ?"),
                        {origem});
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("CREATE TABLE Autos%1 (ID INTEGER PRIMARY KEY, auto1 DOUBLE)").arg(origem + 1000));
    for (int i = 1; i <= 2; ++i) {
        const qint64 art = artigo(origem, i, QStringLiteral("artigo %1").arg(i));
        // Two activities and one resource per article, with quantities that grow with i: the
        // second article has 3 of A, 4 of B and 6 of R1. Links attached to the wrong article would
        // therefore change the comparison below.
        DbOrcamento.execute(fixtureDoor(), QStringLiteral("INSERT INTO TMArtgActividades (Artigo, Actividade, QuantidadeActividade) VALUES (?, ?, ?), (?, ?, ?)"),
                            {art, f.A, 1.5 * i, art, f.B, 2.0 * i});
        DbOrcamento.execute(fixtureDoor(), QStringLiteral("INSERT INTO TMArtgRecursos (Artigo, Recurso, QuantidadeRecurso) VALUES (?, ?, ?)"),
                            {art, f.R1, 3.0 * i});
    }
    const qint64 copia = Propostas::Copia(origem, QStringLiteral("Obra Norte (cópia)"));

    // Taken by value, because the list is a temporary that is gone after this statement.
    const auto p = listada(Propostas::Lista(true), copia);
    EXPECT_EQ(p.nome, QStringLiteral("Obra Norte (cópia)"));
    EXPECT_EQ(p.ref, QString());
    EXPECT_FALSE(p.adjudicado);
    EXPECT_FALSE(p.arquivado);
    EXPECT_TRUE(p.pasta.isNull());
    EXPECT_EQ(p.marcaAutos, Marca::Cruz);
    // Field for field but keys and links.
    const QString artigos = QStringLiteral(
        "SELECT Ordem, Art, Descricao, Unidade, Quantidade, Margem, Capitulo FROM TMArtigos WHERE TMID = ? ORDER BY Ordem");
    // IDs differ between source and copy, so composition rows are matched by their article's Ordem
    // instead.
    const QString composicao = QStringLiteral(
        "SELECT a.Ordem, c.Actividade, c.QuantidadeActividade FROM TMArtgActividades c JOIN TMArtigos a ON a.ID = c.Artigo "
        "WHERE a.TMID = ? ORDER BY a.Ordem, c.Actividade");
    const QString recursos = QStringLiteral(
        "SELECT a.Ordem, c.Recurso, c.QuantidadeRecurso FROM TMArtgRecursos c JOIN TMArtigos a ON a.ID = c.Artigo "
        "WHERE a.TMID = ? ORDER BY a.Ordem, c.Recurso");
    for (const QString &sql : {artigos, composicao, recursos}) {
        auto linhas = [&](qint64 tm) {
            QStringList out;
            for (db::Recordset rs = DbOrcamento.openRecordset(sql, {tm}); !rs.eof(); rs.moveNext()) {
                QStringList campos;
                // Seven is the width of the widest query, the one on articles; the other two stop
                // at their three fields.
                for (int i = 0; i < 7 && i < rs.fieldCount(); ++i)
                    campos << rs.value(i).toText();
                out << campos.join(QLatin1Char('|'));
            }
            return out;
        };
        EXPECT_EQ(linhas(copia), linhas(origem)) << sql.toStdString();
        // Two empty results would also compare equal, so the copy must have rows as well.
        EXPECT_FALSE(linhas(copia).isEmpty());
    }
    // The copy's composition rows name the copied articles, never the source ones.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM TMArtgActividades c JOIN TMArtigos a ON a.ID = c.Artigo WHERE a.TMID = ?"),
                    {copia}),
              4);
    // Two proposals of two articles with two activities each make 8, and with one resource each
    // make 4. A higher count would mean stray links, a lower one links moved away from the source.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM TMArtgActividades")), 8);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM TMArtgRecursos")), 4);
}

TEST_F(PropostasTest, ACopyThatFailsHalfWayLeavesNothing)
{
    const qint64 origem = proposta(QStringLiteral("Obra"));
    artigo(origem, 1, QStringLiteral("um"));
    artigo(origem, 2, QStringLiteral("dois"));
    // The second article of any new copy is refused by the file.
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("CREATE TRIGGER falha BEFORE INSERT ON TMArtigos WHEN NEW.TMID <> %1 AND "
                                       "(SELECT COUNT(*) FROM TMArtigos WHERE TMID = NEW.TMID) >= 1 "
                                       "BEGIN SELECT RAISE(ABORT, 'falha'); END")
                            .arg(origem));
    // Counted after the trigger is in place and before the copy, so the later comparison shows
    // whether the new register row was undone too.
    const qint64 propostas = conta(QStringLiteral("SELECT COUNT(*) FROM TrabalhosAMais"));
    // The first copied line goes in, as the new proposal has none yet; the second finds one and is
    // aborted. The copy thus fails with work already written, and that work has to be rolled back.
    EXPECT_ANY_THROW(Propostas::Copia(origem, QStringLiteral("Obra (cópia)")));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM TrabalhosAMais")), propostas);
    // Just the two source lines: the copied line that had been accepted must be gone as well.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM TMArtigos")), 2);
}

TEST_F(PropostasTest, RemovalLeavesTheLinesAndANewProposalNeverInheritsThem)
{
    const qint64 id = Propostas::Cria();
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("CREATE TABLE Autos%1 (ID INTEGER PRIMARY KEY, auto1 DOUBLE)").arg(id + 1000));
    // Takes only the row of the register. The forty lines and the report table stay behind under
    // the old ID, as the next checks show.
    Propostas::Remove(id);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM TrabalhosAMais")), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM TMArtigos WHERE TMID = ?"), {id}), 40);
    EXPECT_FALSE(Propostas::TabelaAutos(id).isEmpty());

    const qint64 nova = Propostas::Cria();
    // The old ID must not be given out again. If it were, the new proposal would find the removed
    // one's lines and report table under its own ID, with 80 lines instead of 40.
    EXPECT_NE(nova, id);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM TMArtigos WHERE TMID = ?"), {nova}), 40);
    EXPECT_TRUE(Propostas::TabelaAutos(nova).isEmpty());
    EXPECT_EQ(listada(Propostas::Lista(false), nova).marcaAutos, Marca::Cruz);
}

TEST_F(PropostasTest, ALockedBudgetRefusesEveryWriteAndKeepsItsBytes)
{
    // Created while the budget can still be written, so that the rename, copy, removal and folder
    // change have a real proposal to be refused on.
    const qint64 id = Propostas::Cria();
    f.reabre(true);
    // Read after the reopening, so that only the attempted writes can account for a difference.
    const QByteArray antes = f.conteudo();
    const std::function<void()> escritas[] = {
        [] { Propostas::Cria(); },
        [id] { Propostas::Renomeia({id}, Propostas::Campo::Nome, QStringLiteral("x")); },
        [id] { Propostas::Copia(id, QStringLiteral("x")); },
        [id] { Propostas::Remove(id); },
        [id] { Propostas::GuardaPasta(id, QStringLiteral("/tmp")); },
    };
    for (const auto &escrita : escritas) {
        // Each write is tried on its own, so one that gets through is reported and the rest still
        // run. Only a DbError is caught; an exception of another type ends the test as a failure.
        try {
            escrita();
            ADD_FAILURE() << "a write went through";
        } catch (const db::DbError &e) {
            EXPECT_EQ(e.code(), db::ErrorCode::ReadOnly);
        }
    }
    // The error code alone would not show a partial write before the refusal; comparing the
    // contents does.
    EXPECT_EQ(f.conteudo(), antes);
    f.reabre(false);
}

} // namespace
