#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

ui::ScriptedDialogHost *testSupportHost = nullptr;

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
