#include "support/TestSupport.h"

#include "platform/db/Database.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>

#if !defined(_WIN32)
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

ui::ScriptedDialogHost *testSupportHost = nullptr;
const char *testSupportKillStep = nullptr;

} // namespace

void installScriptedHostForTests()
{
    auto host = std::make_unique<ui::ScriptedDialogHost>();
    testSupportHost = host.get();
    ui::setDialogHost(std::move(host));
    reportDialogFailuresToTest();
}

ui::ScriptedDialogHost &scriptedHost()
{
    return *testSupportHost;
}

void reportDialogFailuresToTest()
{
    testSupportHost->setFailureHandler([](const QString &why) { ADD_FAILURE() << why.toStdString(); });
}

#if !defined(_WIN32)
void killHereIfAsked(const char *step)
{
    if (testSupportKillStep && std::strcmp(testSupportKillStep, step) == 0)
        ::kill(::getpid(), SIGKILL);
}

bool killedAtStep(const char *step, const std::function<void()> &work)
{
    const pid_t child = fork();
    if (child == 0) {
        testSupportKillStep = step;
        db::setStepHookForTests(&killHereIfAsked);
        try {
            work();
        } catch (...) {
        }
        ::_exit(0);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child)
        return false;
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}
#else
void killHereIfAsked(const char *)
{
}

bool killedAtStep(const char *, const std::function<void()> &)
{
    return false;
}
#endif
