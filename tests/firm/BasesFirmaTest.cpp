#include "FixtureFirma.h"

#include "firm/BasesFirma.h"
#include "firm/EmpresasGrupo.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

namespace {

class BasesFirmaTest : public FixtureFirma
{
protected:
    static void pasta(int empresa, const QString &caminho)
    {
        settings::SaveSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"),
                              EmpresasGrupo::ChavePastaEmpresa("NomePastaDadosControlo", empresa), caminho);
    }
    static void activa(const char *nome)
    {
        settings::SaveSetting(QStringLiteral("VidAdud"), QStringLiteral("Autorizacoes"), QStringLiteral("CarveloTornevia"),
                              QString::fromLatin1(nome));
    }
    static db::ServerAddress servidor(const QString &baseDados)
    {
        db::ServerAddress a;
        a.host = QStringLiteral("db.firma.example");
        a.port = 5433;
        a.database = baseDados;
        a.user = QStringLiteral("obra");
        return a;
    }
};

// A firm that names no server keeps its databases in its folder, found as before; the one that
// names one gets the server with each database in its own schema, and a side file that is a
// document of the folder (a picture, a plan) stays a file even so.
TEST_F(BasesFirmaTest, EachDatabaseLivesWhereTheFirmThatKeepsTheFolderSays)
{
    QTemporaryDir carvelo, tornevia;
    QFile ficheiro(QDir(carvelo.path()).filePath(QStringLiteral("brevantix.ccustos")));
    ASSERT_TRUE(ficheiro.open(QIODevice::WriteOnly));
    ficheiro.close();
    pasta(0, carvelo.path());
    pasta(1, tornevia.path() + QLatin1Char('/'));
    activa("Carvelo");

    EXPECT_EQ(BasesFirma::Base(carvelo.path(), QStringLiteral("BREVANTIX.CCUSTOS")), ficheiro.fileName());
    EXPECT_EQ(BasesFirma::Base(carvelo.path(), QStringLiteral("carvelo.aval")), QDir(carvelo.path()).filePath(QStringLiteral("carvelo.aval")));
    EXPECT_EQ(BasesFirma::ModoAbertura(ficheiro.fileName()), db::Database::Mode::ReadWrite);
    EXPECT_EQ(BasesFirma::Base(QString(), QStringLiteral("carvelo.aval")), QString());

    ASSERT_TRUE(BasesFirma::GuardaLugarEmpresa(1, {servidor(QStringLiteral("tornevia"))}));
    EXPECT_FALSE(BasesFirma::LugarDaPasta(carvelo.path()).noServidor());
    const QString ccustos = BasesFirma::Base(tornevia.path(), QStringLiteral("BREVANTIX.CCUSTOS"));
    ASSERT_TRUE(BasesFirma::NoServidor(ccustos)) << ccustos.toStdString();
    const db::ServerAddress lido = db::ServerAddress::fromText(ccustos);
    EXPECT_EQ(lido.host, QStringLiteral("db.firma.example"));
    EXPECT_EQ(lido.port, 5433);
    EXPECT_EQ(lido.database, QStringLiteral("tornevia"));
    EXPECT_EQ(lido.user, QStringLiteral("obra"));
    EXPECT_EQ(lido.schema, QStringLiteral("brevantix_ccustos"));
    EXPECT_EQ(db::ServerAddress::fromText(BasesFirma::Base(tornevia.path(), QStringLiteral("Carvelo.AjudasCusto"))).schema,
              QStringLiteral("carvelo_ajudascusto"));
    EXPECT_TRUE(BasesFirma::Existe(ccustos));
    EXPECT_EQ(BasesFirma::ModoAbertura(ccustos), db::Database::Mode::ReadWrite);
    EXPECT_FALSE(BasesFirma::NoServidor(BasesFirma::Base(tornevia.path(), QStringLiteral("carvelo.bmp"))));

    // Back to the folder: the setting goes, and the files are found again.
    ASSERT_TRUE(BasesFirma::GuardaLugarEmpresa(1, {}));
    EXPECT_FALSE(BasesFirma::NoServidor(BasesFirma::Base(tornevia.path(), QStringLiteral("BREVANTIX.CCUSTOS"))));
}

// Every database named is one the firm shares, and each gets a schema of its own.
TEST_F(BasesFirmaTest, EveryDatabaseTheFirmSharesHasASchemaOfItsOwn)
{
    QSet<QString> esquemas;
    for (const char *nome : BasesFirma::NomesBases()) {
        const QString esquema = BasesFirma::EsquemaDe(QString::fromLatin1(nome));
        esquemas.insert(esquema);
        EXPECT_TRUE(esquema.contains(QRegularExpression(QStringLiteral("^[a-z0-9_]+$")))) << esquema.toStdString();
        EXPECT_TRUE(BasesFirma::EBaseFirma(QString::fromLatin1(nome).toUpper()));
    }
    EXPECT_EQ(esquemas.size(), qsizetype(BasesFirma::NomesBases().size()));
}

} // namespace
