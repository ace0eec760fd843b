#include "platform/db/Database.h"
#include "platform/secrets/SecretStore.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Timer.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>

namespace {

// Every test starts with an empty script and ends with every expected question asked.
class DialogScriptListener final : public ::testing::EmptyTestEventListener
{
    void OnTestStart(const ::testing::TestInfo &) override
    {
        scriptedHost().reset();
        reportDialogFailuresToTest();
    }

    void OnTestEnd(const ::testing::TestInfo &) override
    {
        // A test is one act of a user's: what the database layer kept for its work (a server out
        // of reach, answers said ahead) is no next test's.
        db::serverWorkDone();
        ui::ScriptedDialogHost &host = scriptedHost();
        if (!host.drained())
            ADD_FAILURE() << "Questions expected but never asked:\n  "
                          << host.pending().join(QStringLiteral("\n  ")).toStdString();
        host.reset();
    }
};

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Standard locations point into a test area, never at the user's own files.
    QStandardPaths::setTestModeEnabled(true);

    ::testing::InitGoogleTest(&argc, argv);
    // Made before the application, so it outlives it: what the application's last routines keep
    // (the server catalogue's knowledge) goes into it and is removed with it.
    QTemporaryDir settingsFolder(QDir::tempPath() + QStringLiteral("/Brevantix-XXXXXX"));
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Brevantix"));
    QApplication::setOrganizationName(QStringLiteral("Brevantix"));

    if (!settingsFolder.isValid()) {
        fprintf(stderr, "Cannot create a temporary folder for the settings\n");
        return 1;
    }
    settings::setConfigFolder(settingsFolder.path());

    // Passwords go to a store in memory, never to the developer's own keyring.
    secrets::setSecretStore(std::make_unique<secrets::MemorySecretStore>());
    installScriptedHostForTests();
    // Tests tick the windows' timers by calling their handlers; the clock never does.
    ui::Timer::setRealTime(false);
    ::testing::UnitTest::GetInstance()->listeners().Append(new DialogScriptListener);

    const int result = RUN_ALL_TESTS();
    ui::setDialogHost(nullptr);
    return result;
}
