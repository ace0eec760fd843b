#include "common/FuncoesPublicasAutorizacoes.h"
#include "platform/db/Database.h"
#include "platform/settings/Settings.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

constexpr const char *kSaidaPasta = "BREVANTIX_SAIDA_PASTA";

} // namespace

// Run only as the child of the test below: the firm's rights are read first of anything, and the
// run ends leaving the configuration database as the program held it, open until the end.
TEST(SaidaTest, DISABLED_LeDireitosEAcaba)
{
    const QString pasta = qEnvironmentVariable(kSaidaPasta);
    ASSERT_FALSE(pasta.isEmpty());
    settings::SaveSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("NomePastaDadosControlo-Carvelo"),
                          pasta);
    EXPECT_EQ(FuncoesPublicas::LerAutorizacao(QStringLiteral("VidAdud"), QStringLiteral("Autorizacoes"),
                                              QStringLiteral("Acoes"), QStringLiteral("0")),
              QStringLiteral("1"));
}

// The database held for the whole run is still closed as the process ends, however late.
TEST(SaidaTest, AProcessThatReadTheFirmsRightsEndsCleanly)
{
    TempDir controlo;
    {
        db::Database c = db::Database::create(controlo.path(QStringLiteral("carvelo.configur")));
        FuncoesPublicas::CriaTabelaConfUtilizadores(c);
        FuncoesPublicas::GravaValorUtilizador(c, FuncoesPublicas::UtilizadorActual(), QStringLiteral("Acoes"), QStringLiteral("1"));
        c.close();
    }
    QProcess filho;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QString::fromLatin1(kSaidaPasta), controlo.path());
    filho.setProcessEnvironment(ambiente);
    filho.setProcessChannelMode(QProcess::MergedChannels);
    filho.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=SaidaTest.DISABLED_LeDireitosEAcaba"), QStringLiteral("--gtest_also_run_disabled_tests")});
    ASSERT_TRUE(filho.waitForFinished(120000));
    const std::string saida = filho.readAll().toStdString();
    EXPECT_EQ(filho.exitStatus(), QProcess::NormalExit) << saida;
    EXPECT_EQ(filho.exitCode(), 0) << saida;
    EXPECT_NE(saida.find("[  PASSED  ] 1 test"), std::string::npos) << saida;
}
