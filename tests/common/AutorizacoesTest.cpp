#include "common/FuncoesPublicasAutorizacoes.h"
#include "common/Globais.h"
#include "platform/db/Recordset.h"
#include "platform/settings/Settings.h"
#include "support/Fixture.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

const QString autorizacoesApp = QStringLiteral("VidAdud");
const QString autorizacoesDireitos = QStringLiteral("Autorizacoes");

} // namespace

// A firm's control folder with its configuration database, named by the folder setting.
class AutorizacoesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FuncoesPublicas::FechaConfiguracao();
        ASSERT_FALSE(utilizador.isEmpty());
        settings::SaveSetting(autorizacoesApp, QStringLiteral("Settings"),
                              QStringLiteral("NomePastaDadosControlo-Carvelo"), pasta.path());
    }
    void TearDown() override
    {
        FuncoesPublicas::FechaConfiguracao();
        for (const char *chave : {"Obras-acesso", "ModoRevisao", "PTMD", "Compras"})
            settings::DeleteSetting(autorizacoesApp, autorizacoesDireitos, QString::fromLatin1(chave));
        for (const char *chave : {"NomePastaDadosControlo-Carvelo", "Utilizador", "pastaPessoal", "ModoRevisao", "Obras-acesso"})
            settings::DeleteSetting(autorizacoesApp, QStringLiteral("Settings"), QString::fromLatin1(chave));
    }

    db::Database criaConfiguracao()
    {
        db::Database c = db::Database::create(pasta.path(QStringLiteral("carvelo.configur")));
        FuncoesPublicas::CriaTabelaConfUtilizadores(c);
        return c;
    }
    static qint64 linhas(db::Database &c, const QString &onde = QStringLiteral("1 = 1"), const db::Params &p = {})
    {
        return c.scalar(QStringLiteral("SELECT COUNT(*) FROM ConfUtilizadores WHERE ") + onde, p).toLong();
    }

    TempDir pasta;
    const QString utilizador = FuncoesPublicas::UtilizadorActual();
};

TEST_F(AutorizacoesTest, WithoutAFolderOrADatabaseNothingIsReadOrWritten)
{
    settings::SaveSetting(autorizacoesApp, autorizacoesDireitos, QStringLiteral("Obras-acesso"), QStringLiteral("1"));

    settings::SaveSetting(autorizacoesApp, QStringLiteral("Settings"), QStringLiteral("NomePastaDadosControlo-Carvelo"), QString());
    EXPECT_EQ(FuncoesPublicas::LerAutorizacao(autorizacoesApp, autorizacoesDireitos, QStringLiteral("Obras-acesso"), QStringLiteral("0")), QString());
    EXPECT_FALSE(FuncoesPublicas::GravarAutorizacao(autorizacoesApp, autorizacoesDireitos, QStringLiteral("Obras-acesso"), QStringLiteral("0")));

    settings::SaveSetting(autorizacoesApp, QStringLiteral("Settings"), QStringLiteral("NomePastaDadosControlo-Carvelo"), pasta.path());
    EXPECT_EQ(FuncoesPublicas::LerAutorizacao(autorizacoesApp, autorizacoesDireitos, QStringLiteral("Obras-acesso"), QStringLiteral("0")), QString());
    EXPECT_FALSE(FuncoesPublicas::GravarAutorizacao(autorizacoesApp, autorizacoesDireitos, QStringLiteral("Obras-acesso"), QStringLiteral("0")));
    EXPECT_FALSE(QFile::exists(pasta.path(QStringLiteral("carvelo.configur"))));
    EXPECT_EQ(settings::GetSetting(autorizacoesApp, autorizacoesDireitos, QStringLiteral("Obras-acesso")), QStringLiteral("1"));
}

TEST_F(AutorizacoesTest, ARightWithoutARowIsNotGrantedWhateverTheSettingsFileSays)
{
    criaConfiguracao();
    settings::SaveSetting(autorizacoesApp, autorizacoesDireitos, QStringLiteral("ModoRevisao"), QStringLiteral("1"));
    EXPECT_EQ(FuncoesPublicas::LerAutorizacao(autorizacoesApp, autorizacoesDireitos, QStringLiteral("ModoRevisao"), QStringLiteral("1")),
              QStringLiteral("0"));
    // A right is a right under whatever section a caller names.
    for (const char *chave : {"ModoRevisao", "Obras-acesso"}) {
        settings::SaveSetting(autorizacoesApp, QStringLiteral("Settings"), QString::fromLatin1(chave), QStringLiteral("1"));
        EXPECT_EQ(FuncoesPublicas::LerAutorizacao(autorizacoesApp, QStringLiteral("Settings"), QString::fromLatin1(chave).toLower(),
                                                  QStringLiteral("1")),
                  QStringLiteral("0"))
            << chave;
    }

    // A personal setting still falls back to the settings store, then to the default.
    settings::SaveSetting(autorizacoesApp, QStringLiteral("Settings"), QStringLiteral("Utilizador"), QStringLiteral("Ana Lopes"));
    EXPECT_EQ(FuncoesPublicas::LerAutorizacao(autorizacoesApp, QStringLiteral("Settings"), QStringLiteral("Utilizador"), QString()),
              QStringLiteral("Ana Lopes"));
    EXPECT_EQ(FuncoesPublicas::LerAutorizacao(autorizacoesApp, QStringLiteral("Settings"), QStringLiteral("UtilizadorEmail"), QStringLiteral("sem")),
              QStringLiteral("sem"));
}

TEST_F(AutorizacoesTest, FirstWriteAddsTheUsersDefaultRowsOnceAndThenTheValue)
{
    db::Database c = criaConfiguracao();
    ASSERT_TRUE(FuncoesPublicas::GravarAutorizacao(autorizacoesApp, autorizacoesDireitos, QStringLiteral("Obras-acesso"), QStringLiteral("0")));
    EXPECT_EQ(linhas(c, QStringLiteral("utilizador = ?"), {utilizador}), 29);
    db::Recordset rs = c.openRecordset(QStringLiteral("SELECT campo, valor FROM ConfUtilizadores ORDER BY ID"));
    EXPECT_EQ(rs.value(QStringLiteral("campo")).toText(), QStringLiteral("Obras-acesso"));
    EXPECT_EQ(rs.value(QStringLiteral("valor")).toText(), QStringLiteral("0"));
    rs.moveLast();
    EXPECT_EQ(rs.value(QStringLiteral("campo")).toText(), QStringLiteral("UtilizadorEmail"));
    EXPECT_EQ(rs.value(QStringLiteral("valor")).toText(), QStringLiteral("email do utilizador"));
    EXPECT_EQ(settings::GetSetting(autorizacoesApp, autorizacoesDireitos, QStringLiteral("Obras-acesso")), QStringLiteral("0"));

    // The defaults are read back as stored; later writes add no defaults again.
    EXPECT_EQ(FuncoesPublicas::LerAutorizacao(autorizacoesApp, autorizacoesDireitos, QStringLiteral("AcessoCarvelo"), QStringLiteral("0")),
              QStringLiteral("1"));
    ASSERT_TRUE(FuncoesPublicas::GravarAutorizacao(autorizacoesApp, autorizacoesDireitos, QStringLiteral("PTMD"), QStringLiteral("1")));
    ASSERT_TRUE(FuncoesPublicas::GravarAutorizacao(autorizacoesApp, QStringLiteral("Settings"), QStringLiteral("pastaPessoal"), QStringLiteral("/obras")));
    EXPECT_EQ(linhas(c), 30);
    // Keys match whatever their case, and under any section.
    EXPECT_EQ(FuncoesPublicas::LerAutorizacao(autorizacoesApp, QStringLiteral("Settings"), QStringLiteral("ptmd"), QString()),
              QStringLiteral("1"));
}

TEST_F(AutorizacoesTest, TwoWritesOfOneKeyLeaveOneRowAlsoFromTwoPrograms)
{
    db::Database c = criaConfiguracao();
    ASSERT_TRUE(FuncoesPublicas::GravarAutorizacao(autorizacoesApp, autorizacoesDireitos, QStringLiteral("Compras"), QStringLiteral("1")));
    FuncoesPublicas::FechaConfiguracao(); // as another run of the program
    ASSERT_TRUE(FuncoesPublicas::GravarAutorizacao(autorizacoesApp, autorizacoesDireitos, QStringLiteral("COMPRAS"), QStringLiteral("0")));
    EXPECT_EQ(linhas(c, QStringLiteral("campo = ?"), {QStringLiteral("Compras")}), 1);
    EXPECT_EQ(linhas(c), 29);

    // Two programs writing a new user's rights at the same moment.
    const QString novo = QStringLiteral("utilizador.com.um.nome.bem.comprido");
    auto escreve = [&](const QString &campo) {
        db::Database propria = db::Database::open(c.path());
        for (int i = 0; i < 10; ++i)
            FuncoesPublicas::GravaValorUtilizador(propria, novo, campo, QString::number(i));
    };
    std::thread a(escreve, QStringLiteral("Tarefas"));
    std::thread b(escreve, QStringLiteral("Marketing"));
    a.join();
    b.join();
    EXPECT_EQ(linhas(c, QStringLiteral("utilizador = ?"), {novo}), 29);
    EXPECT_EQ(FuncoesPublicas::LeValorUtilizador(c, novo, QStringLiteral("Tarefas")), QStringLiteral("9"));

    // The table itself refuses a second row for a user's key.
    EXPECT_THROW(c.execute(fixtureDoor(), QStringLiteral("INSERT INTO ConfUtilizadores (utilizador, campo, valor) VALUES (?, ?, '1')"),
                           {novo, QStringLiteral("tarefas")}),
                 db::DbError);
}

TEST_F(AutorizacoesTest, TheStoreStaysWithTheFileFirstOpened)
{
    db::Database c = criaConfiguracao();
    FuncoesPublicas::GravaValorUtilizador(c, utilizador, QStringLiteral("Acoes"), QStringLiteral("1"));
    EXPECT_EQ(FuncoesPublicas::LerAutorizacao(autorizacoesApp, autorizacoesDireitos, QStringLiteral("Acoes"), QStringLiteral("0")),
              QStringLiteral("1"));
    TempDir outra;
    settings::SaveSetting(autorizacoesApp, QStringLiteral("Settings"), QStringLiteral("NomePastaDadosControlo-Carvelo"), outra.path());
    EXPECT_EQ(FuncoesPublicas::LerAutorizacao(autorizacoesApp, autorizacoesDireitos, QStringLiteral("Acoes"), QStringLiteral("0")),
              QStringLiteral("1"));
}

TEST_F(AutorizacoesTest, WorkNameIsLookedUpByItsCode)
{
    db::Database controlo = db::Database::create(pasta.path(QStringLiteral("BREVANTIX.CCUSTOS")));
    db::TableDef obras;
    obras.name = QStringLiteral("obras");
    obras.fields = {db::FieldDef::counter(QStringLiteral("ID")), db::FieldDef::text(QStringLiteral("obra"), 50),
                    db::FieldDef::text(QStringLiteral("NomeObra"))};
    controlo.createTable(obras);
    controlo.execute(fixtureDoor(), QStringLiteral("INSERT INTO obras (obra, NomeObra) VALUES ('O-101', 'Escola de Alvalade')"));
    controlo.execute(fixtureDoor(), QStringLiteral("INSERT INTO obras (obra, NomeObra) VALUES ('O-102', NULL)"));

    const QString pastaAntes = PastaControlo;
    PastaControlo = pasta.path();
    NomeObraActual = QStringLiteral("anterior");
    EXPECT_FALSE(FuncoesPublicas::LerNomeObra(QStringLiteral("O-999")));
    EXPECT_EQ(NomeObraActual, QStringLiteral("anterior"));
    EXPECT_TRUE(FuncoesPublicas::LerNomeObra(QStringLiteral("O-101")));
    EXPECT_EQ(NomeObraActual, QStringLiteral("Escola de Alvalade"));
    EXPECT_TRUE(FuncoesPublicas::LerNomeObra(QStringLiteral("O-102")));
    EXPECT_EQ(NomeObraActual, QString());
    PastaControlo = pastaAntes;
    NomeObraActual.clear();
}

// Inside a reading scope the user's rows are read once for every right; a write has them read
// again, and once the scope ends each read asks the store as it stands.
TEST_F(AutorizacoesTest, AReadingScopeReadsTheUsersRowsOnceAndAWriteReadsThemAgain)
{
    db::Database c = criaConfiguracao();
    FuncoesPublicas::CriaAutorizacoesUtilizador(c, utilizador);
    const auto le = [](const char *chave) {
        return FuncoesPublicas::LerAutorizacao(autorizacoesApp, autorizacoesDireitos, QString::fromLatin1(chave), QStringLiteral("0"));
    };
    EXPECT_EQ(le("Obras-acesso"), QStringLiteral("1")); // the store opened once for the run
    {
        FuncoesPublicas::LeituraAutorizacoes leitura;
        EXPECT_EQ(le("obras-ACESSO"), QStringLiteral("1")) << "keys compare as the table compares them";
        const quint64 antes = db::statementsPrepared();
        EXPECT_EQ(le("PTMD"), QStringLiteral("0"));
        EXPECT_EQ(le("SemLinha"), QStringLiteral("0")) << "a right without a row is refused";
        EXPECT_EQ(db::statementsPrepared(), antes) << "the rows read by the first read answer the others";
        // Another program's change is not seen inside the scope; this program's own write is.
        c.execute(fixtureDoor(), QStringLiteral("UPDATE ConfUtilizadores SET valor = '1' WHERE campo = 'Compras'"));
        EXPECT_EQ(le("Compras"), QStringLiteral("0"));
        ASSERT_TRUE(FuncoesPublicas::GravarAutorizacao(autorizacoesApp, autorizacoesDireitos, QStringLiteral("PTMD"), QStringLiteral("1")));
        EXPECT_EQ(le("PTMD"), QStringLiteral("1"));
        EXPECT_EQ(le("Compras"), QStringLiteral("1"));
    }
    c.execute(fixtureDoor(), QStringLiteral("UPDATE ConfUtilizadores SET valor = '0' WHERE campo = 'Compras'"));
    EXPECT_EQ(le("Compras"), QStringLiteral("0"));
}
