#pragma once

namespace FuncoesPublicas {

// Sets the reports, the weekly mail, the delay summary and the e-mails the other areas start, as
// their windows use them: what the management reports and mails have to say is shown here, and
// the question before each director's mail asked here.
void RegistaRelatoriosGestao();

} // namespace FuncoesPublicas
