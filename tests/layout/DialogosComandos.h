#pragma once

#include "layout/TextosPorTraduzir.h"

#include <QString>
#include <QStringList>

class frmMain;

// The windows and questions the main window's own commands open, which the registry's walk never
// reaches: the file dialogs' titles, the Font window, Advanced Settings behind the administrator's
// code and the windows its buttons open (the users' and the firm's settings, the paste tool: each
// lies whole in its window), the tutorial, the versions map a command names, and the questions a
// handler asks (the re-budgeting reset and its typed confirmation). Each command is run as a user
// runs it, every modal window and question is read and then cancelled, and what the command leaves
// open is read and closed. The texts go into lidos under "command <name> …", in idioma; a label of
// those windows that cuts its text is a failure, and so is a command that opened nothing and asked
// nothing.
namespace DialogosComandos {

void le(frmMain &principal, int idioma, TextosJanelas &lidos, QStringList &falhas);

// The commands le runs, by name.
QStringList comandos();

} // namespace DialogosComandos
