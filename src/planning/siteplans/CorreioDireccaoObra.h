#pragma once

// What the site dashboard gives the management e-mails: each work's purchase and planning
// figures, worked out from its plan file without a window (the week's delay row stored as the
// dashboard stores it), and the sending of the works register's report dialogs, which the
// management indicators provide.

#include "common/registos/EmailsGestao.h"

namespace relatoriosobra {

// The figures of one work on hoje, from the plan named by its register row in PastaObras; the
// no-plan figures when the file cannot be read; the week's delay warning, when there is one, in
// aviso for the sending to show. The plan file itself is never written.
RelatorioObrasEmail::Figuras FigurasEmailObra(const RelatorioObrasEmail::Obra &obra, const QDate &hoje);

// Sets the figures for the e-mails and, when the indicators have set theirs, the sending of the
// report dialogs.
void RegistaEmailsGestao();

} // namespace relatoriosobra
