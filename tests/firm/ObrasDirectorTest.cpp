/*
 * Exercises the loading of the current account's active works from a small cost-control database
 * that SetUp builds in a temporary folder for each test. The rights store lies in the same folder,
 * so one value of PastaControlo reaches both. CarregaObrasDirector reads the two files and answers
 * in three ways: true with the director and ListaObrasDirector replaced, false with both untouched
 * when the right is missing, or a DbError when the database is gone. PastaControlo and
 * ListaObrasDirector are globals, so SetUp keeps their values and TearDown puts them back.
 */
#include "firm/FixtureFirma.h"

#include "common/FuncoesPublicasAutorizacoes.h"
#include "firm/BaseConfiguracao.h"
#include "firm/ObrasDirector.h"
#include "platform/db/Recordset.h"
#include "support/Fixture.h"

// A cost-control database with its works and directors, and the rights store of the first firm,
// both in one control folder.
class ObrasDirectorTest : public FixtureFirma
{
protected:
    void SetUp() override
    {
        FixtureFirma::SetUp();
        // Closed before the folder changes and again in TearDown, so that a settings file opened
        // for one folder is not carried into another.
        FuncoesPublicas::FechaConfiguracao();
        pastaAntes = PastaControlo;
        listaAntes = ListaObrasDirector;
        PastaControlo = pasta.path() + QLatin1Char('/');
        defineDefinicao(QStringLiteral("NomePastaDadosControlo-Carvelo"), PastaControlo);
        BaseConfiguracao::CriaFicheiro(pasta.path(QStringLiteral("carvelo.configur")));
        // Comes after CriaFicheiro because it opens the file that call makes. The right is granted
        // by default; a test that needs it withheld writes 0 over it.
        defineDireitoObras(QStringLiteral("1"));

        db::Database controlo = db::Database::create(pasta.path(QStringLiteral("BREVANTIX.CCUSTOS")));
        db::TableDef obras;
        obras.name = QStringLiteral("obras");
        obras.fields = {db::FieldDef::counter(QStringLiteral("ID")), db::FieldDef::text(QStringLiteral("obra"), 50),
                        db::FieldDef::text(QStringLiteral("donoobra"), 100), db::FieldDef::boolean(QStringLiteral("estado"))};
        controlo.createTable(obras);
        db::TableDef responsaveis;
        responsaveis.name = QStringLiteral("responsaveis");
        responsaveis.fields = {db::FieldDef::counter(QStringLiteral("ID")), db::FieldDef::text(QStringLiteral("nome"), 100),
                               db::FieldDef::text(QStringLiteral("email"), 100),
                               db::FieldDef::text(QStringLiteral("computador"), 100)};
        controlo.createTable(responsaveis);
        // Two of the six rows qualify, A and O'C. The others each miss one condition: the code
        // that is only the heading word, an inactive work, an empty code, and a work of the other
        // director.
        const std::tuple<const char *, const char *, bool> linhas[] = {
            {"Obra", "Rui Matos", true}, {"A", "Rui Matos", true},  {"B", "Rui Matos", false},
            {"", "Rui Matos", true},     {"X", "Ana Lobo", true},   {"O'C", "Rui Matos", true},
        };
        for (const auto &[obra, dono, estado] : linhas)
            controlo.execute(fixtureDoor(), QStringLiteral("INSERT INTO obras (obra, donoobra, estado) VALUES (?, ?, ?)"),
                             {QString::fromLatin1(obra), QString::fromLatin1(dono), estado});
        // This director is tied to another account, so a match by typed name instead of by account
        // would pick the wrong row.
        controlo.execute(fixtureDoor(), QStringLiteral("INSERT INTO responsaveis (nome, email, computador) VALUES (?, ?, ?)"),
                         {QStringLiteral("Ana Lobo"), QStringLiteral("ana@carvelo.pt"), QStringLiteral("ana.lobo")});
        // The account running the tests is stored in computador, and this is what links it to its
        // director.
        controlo.execute(fixtureDoor(), QStringLiteral("INSERT INTO responsaveis (nome, email, computador) VALUES (?, ?, ?)"),
                         {QStringLiteral("Rui Matos"), QStringLiteral("rui@carvelo.pt"), FuncoesPublicas::UtilizadorActual()});
    }
    void TearDown() override
    {
        FuncoesPublicas::FechaConfiguracao();
        PastaControlo = pastaAntes;
        ListaObrasDirector = listaAntes;
        FixtureFirma::TearDown();
    }

    // Opens the store on a handle of its own that closes on return, so a test can change the right
    // between two loads.
    void defineDireitoObras(const QString &valor)
    {
        db::Database c = db::Database::open(pasta.path(QStringLiteral("carvelo.configur")));
        FuncoesPublicas::GravaValorUtilizador(c, FuncoesPublicas::UtilizadorActual(), QStringLiteral("Obras-acesso"), valor);
    }

    TempDir pasta;
    QString pastaAntes;
    QStringList listaAntes;
};

TEST_F(ObrasDirectorTest, TheAccountsDirectorGetsTheActiveWorksWhateverNameTheUserTyped)
{
    // The typed user name points at the other director, whose only work is X; the result below
    // must still follow the account.
    defineDefinicao(QStringLiteral("Utilizador"), QStringLiteral("Ana Lobo"));
    QString director;
    ASSERT_TRUE(ObrasDirector::CarregaObrasDirector(director));
    EXPECT_EQ(director, QStringLiteral("Rui Matos"));
    EXPECT_EQ(ListaObrasDirector, (QStringList{QStringLiteral("A"), QStringLiteral("O'C")}))
        << "inactive works, empty codes and the heading row are left out";

    // The codes are bound, a quote in one included.
    db::Params params;
    // The function writes one placeholder for each code and fills params in step, so the same
    // params must go with the condition into the query.
    const QString condicao = ObrasDirector::CondicaoObras(QStringLiteral("obra"), ListaObrasDirector, params);
    EXPECT_EQ(condicao, QStringLiteral("obra IN (?, ?)"));
    db::Database controlo = db::Database::open(pasta.path(QStringLiteral("BREVANTIX.CCUSTOS")), db::Database::Mode::ReadOnly);
    EXPECT_EQ(controlo.scalar(QStringLiteral("SELECT COUNT(*) FROM obras WHERE ") + condicao, params).toLong(), 2);
    db::Params nenhum;
    // An empty list has to give a condition that is still valid SQL and matches no row. A
    // condition left out would count all six works.
    EXPECT_EQ(controlo.scalar(QStringLiteral("SELECT COUNT(*) FROM obras WHERE ") +
                                  ObrasDirector::CondicaoObras(QStringLiteral("obra"), {}, nenhum),
                              nenhum)
                  .toLong(),
              0);
}

TEST_F(ObrasDirectorTest, AnAccountWithoutADirectorHasNoWorksAndWithoutTheRightNothingChanges)
{
    {
        // The block closes the writing handle before the load opens the database.
        db::Database controlo = db::Database::open(pasta.path(QStringLiteral("BREVANTIX.CCUSTOS")));
        controlo.execute(fixtureDoor(), QStringLiteral("DELETE FROM responsaveis WHERE nome = 'Rui Matos'"));
    }
    // A value left from before shows that the load really empties the director: an account without
    // one is a successful load of nothing, not a refusal.
    QString director = QStringLiteral("anterior");
    ASSERT_TRUE(ObrasDirector::CarregaObrasDirector(director));
    EXPECT_EQ(director, QString());
    EXPECT_TRUE(ListaObrasDirector.isEmpty());

    // Marker values again, this time to show that a refusal for lack of the right writes to
    // neither the list nor the director.
    ListaObrasDirector = QStringList{QStringLiteral("Z")};
    director = QStringLiteral("anterior");
    defineDireitoObras(QStringLiteral("0"));
    EXPECT_FALSE(ObrasDirector::CarregaObrasDirector(director));
    EXPECT_EQ(director, QStringLiteral("anterior"));
    EXPECT_EQ(ListaObrasDirector, QStringList{QStringLiteral("Z")});
}

TEST_F(ObrasDirectorTest, AMissingCostControlDatabaseIsAnErrorThatLeavesTheListAsItWas)
{
    QFile::remove(pasta.path(QStringLiteral("BREVANTIX.CCUSTOS")));
    ListaObrasDirector = QStringList{QStringLiteral("Z")};
    QString director;
    // The load has to fail before it touches the list, so Z is still there afterwards.
    EXPECT_THROW(ObrasDirector::CarregaObrasDirector(director), db::DbError);
    EXPECT_EQ(ListaObrasDirector, QStringList{QStringLiteral("Z")});
    // Opening for the load must not create an empty database in place of the missing one, which
    // would turn the error into an empty list on the next try.
    EXPECT_FALSE(QFile::exists(pasta.path(QStringLiteral("BREVANTIX.CCUSTOS"))));
}
