#pragma once

#include <QString>

// Registers the help windows and small tools with the window registry; versaoPrograma is the
// program's own "major.minor.revision", against which the published version is compared.
void registerHelpWindows(const QString &versaoPrograma);
