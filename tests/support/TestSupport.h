#pragma once

#include "platform/ui/ScriptedDialogHost.h"

#include <QString>
#include <QTemporaryDir>

// The dialog host every test talks to. It starts each test empty; an expectation still queued
// when a test ends fails that test. Tests use it and never install another host.
ui::ScriptedDialogHost &scriptedHost();

// Installs the scripted host as the program's dialog host; the test main does it once.
void installScriptedHostForTests();
// Sends the scripted host's complaints to the running test as failures.
void reportDialogFailuresToTest();

// A temporary folder removed with the object.
class TempDir
{
public:
    TempDir() = default;

    bool isValid() const { return m_dir.isValid(); }
    QString path() const { return m_dir.path(); }
    // The path of an entry inside the folder.
    QString path(const QString &name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
};
