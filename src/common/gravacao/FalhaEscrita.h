#pragma once

// What the user is told when a file could not be written, one text for each reason the writer of
// files gives, so that every window that saves a file says why alike.

#include "platform/fs/WholeFile.h"

#include <QString>

namespace FalhaEscrita {

// Why, in the user's language ("o disco está cheio"), as a clause to follow a colon; empty when
// the write was done.
QString Razao(const fs::WriteResult &r);
// The whole sentence: the file named once, why, and that it was left as it was.
QString Texto(const fs::WriteResult &r);
// A caller's own sentence of the failure (which names the file, or says what was not saved)
// followed by why.
QString ComRazao(const QString &texto, const fs::WriteResult &r);

} // namespace FalhaEscrita
