// The database server's client library is mapped only by a connection to a server: a firm whose
// databases are files never loads it, and a firm whose setting names a server, on a computer
// without it, is told which file is missing.

#include "firm/BaseConfiguracao.h"
#include "firm/BasesFirma.h"
#include "firm/EmpresasGrupo.h"
#include "platform/db/RowReader.h"
#include "platform/fs/StoredPath.h"
#include "support/Fixture.h"
#include "support/ServidorBaseDados.h"

#include "FixtureFirma.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>

namespace {

using namespace db;

class BibliotecaServidorTest : public FixtureFirma
{
protected:
    void SetUp() override
    {
        FixtureFirma::SetUp();
        controlo = dados.path(QStringLiteral("controlo"));
        ASSERT_TRUE(QDir().mkpath(controlo));
        settings::SaveSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"),
                              EmpresasGrupo::ChavePastaEmpresa("NomePastaDadosControlo", 0), controlo);
    }

    void TearDown() override
    {
        setServerLibraryForTests({});
        BasesFirma::GuardaLugarEmpresa(0, {});
        FixtureFirma::TearDown();
    }

    QString controlo;
};

TEST_F(BibliotecaServidorTest, AFirmOnFilesNeverMapsTheServersClientLibrary)
{
    // An earlier test of this process reached a server: the case runs again in a process of its own.
    if (processMaps("/libpq.so")) {
        const auto *info = ::testing::UnitTest::GetInstance()->current_test_info();
        QProcess proprio;
        proprio.setProcessChannelMode(QProcess::MergedChannels);
        proprio.start(QCoreApplication::applicationFilePath(),
                      {QStringLiteral("--gtest_filter=%1.%2").arg(QString::fromLatin1(info->test_suite_name()),
                                                                 QString::fromLatin1(info->name()))});
        ASSERT_TRUE(proprio.waitForFinished(120000));
        EXPECT_EQ(proprio.exitCode(), 0) << proprio.readAll().toStdString();
        return;
    }
    BaseConfiguracao::CriaFicheiro(fs::joinPath(controlo, QStringLiteral("carvelo.configur")));
    Database::createFile(fs::joinPath(controlo, QStringLiteral("BREVANTIX.CCUSTOS")), [](Database &d) {
        d.createTable({QStringLiteral("Obras"), {FieldDef::counter(QStringLiteral("ID")), FieldDef::text(QStringLiteral("Obra"), 20)}, {}});
        d.execute(fixtureDoor(), QStringLiteral("INSERT INTO Obras (Obra) VALUES (?)"), {QStringLiteral("OB-1")});
    });

    for (const char *nome : {"BREVANTIX.CCUSTOS", "carvelo.configur"}) {
        const QString caminho = BasesFirma::Base(controlo, QString::fromLatin1(nome));
        ASSERT_FALSE(BasesFirma::NoServidor(caminho)) << caminho.toStdString();
        Database base = Database::open(caminho, BasesFirma::ModoAbertura(caminho));
        EXPECT_FALSE(base.tableNames().isEmpty()) << caminho.toStdString();
    }
    Database custos = Database::open(BasesFirma::Base(controlo, QStringLiteral("BREVANTIX.CCUSTOS")));
    EXPECT_EQ(custos.scalar(QStringLiteral("SELECT Obra FROM Obras")).toText(), QStringLiteral("OB-1"));
    EXPECT_FALSE(processMaps("/libpq.so"));

    // The first connection to a server loads it.
    if (!servidorteste::endereco())
        return;
    Database servidor = Database::openServer(*servidorteste::endereco());
    EXPECT_EQ(servidor.scalar(QStringLiteral("SELECT 1")).toLong(), 1);
    EXPECT_TRUE(processMaps("/libpq.so"));
}

// The library missing fails the open before anything is sent, whatever the server: the user reads
// the server and the file, not a file that cannot be opened nor a password refused.
TEST_F(BibliotecaServidorTest, AFirmOnAServerWithoutTheLibraryIsToldWhichFileIsMissing)
{
    ServerAddress a;
    a.host = QStringLiteral("db.firma.example");
    a.port = 5433;
    a.database = QStringLiteral("carvelo");
    a.user = QStringLiteral("obra");
    ASSERT_TRUE(BasesFirma::GuardaLugarEmpresa(0, {a}));
    const QString caminho = BasesFirma::Base(controlo, QStringLiteral("BREVANTIX.CCUSTOS"));
    ASSERT_TRUE(BasesFirma::NoServidor(caminho)) << caminho.toStdString();
    setServerLibraryForTests(QStringLiteral("libbvx-ausente.so.5"));

    for (const int idioma : {1, 2}) {
        IdiomaActual = idioma;
        Linguagens2::CarregaTextos();
        try {
            Database::open(caminho, BasesFirma::ModoAbertura(caminho));
            ADD_FAILURE() << "opened without the client library";
        } catch (const DbError &e) {
            EXPECT_EQ(e.code(), ErrorCode::CantOpen);
            const std::optional<QString> texto = Linguagens2::TextoEntradaRecusada(e);
            ASSERT_TRUE(texto);
            EXPECT_TRUE(texto->contains(QStringLiteral("db.firma.example:5433/carvelo"))) << texto->toStdString();
            EXPECT_TRUE(texto->contains(QStringLiteral("(libbvx-ausente.so.5)"))) << texto->toStdString();
            EXPECT_TRUE(Linguagens2::CausaTraduzida(e).contains(QStringLiteral("(libbvx-ausente.so.5)")))
                << Linguagens2::CausaTraduzida(e).toStdString();
            if (idioma == 2) {
                EXPECT_TRUE(texto->startsWith(QStringLiteral("The program cannot connect to the database server"))) << texto->toStdString();
            }
        }
    }
}

} // namespace
