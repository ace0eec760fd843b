#pragma once

// The works register's runs over its flagged works: the production report of every work under
// planning control, last week's analyses, the detailed and five-week plans and the purchase plans
// (one document for the run, or one per work), and the weekly production report mailed to each
// site director. The flagged works are the register's visible rows under planning control, in
// grid order; the drawing belongs to the site planning (ImpressoesObras), reached by name.
//
// Every run shows its progress on the main window's bar and the hourglass, and takes both away
// however it ends; a work that fails is named to the user, a one-document run is then discarded
// whole and a run of one document per work goes on with the next work.

#include "common/registos/ImpressoesObras.h"
#include "costcontrol/data/ModeloObras.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace ExecucoesRegisto {

// One row of the works grid as the runs read it.
struct LinhaGrelha
{
    bool visivel = true;             // its height is above zero
    QString obra;                    // column 1 as shown
    QString controlePlaneamento;     // column 22 as shown
};

// The codes (trailing blanks dropped) of the visible rows whose column 22 reads true, in order.
QStringList Assinaladas(const std::vector<LinhaGrelha> &linhas);
// The same over a list as a load leaves it (every row visible).
QStringList Assinaladas(const std::vector<ModeloObras::Linha> &linhas);
// The flagged works of a register loaded afresh in its default mode (the outside program's
// postings, works in execution only), when none is open; nothing when it failed, the user told why.
std::optional<QStringList> AssinaladasSemRegisto();

// The production report of obras, straight to the printer. Refused, with a message, without the
// right "Obras-verrelatorio". False when nothing was printed.
bool ImprimeRelatorioOKR(const QStringList &obras);
// The menu's run: the open register's flagged works as it shows them, or a fresh load's.
bool ImprimeRelatorioOKRMenu();

// Whether a kind prints the whole run as one document.
bool UmDocumento(ImpressoesObras::Tipo tipo);
// The printout of tipo over obras; false when it printed nothing or stopped.
bool ImprimeObras(ImpressoesObras::Tipo tipo, const QStringList &obras);

// Mails each site director (Responsaveis in ID order) the production report of his own works in
// execution under planning control; one without such works gets nothing. A director without an
// address gets no mail: the sending says why, and the others still get theirs. The number of mails
// sent.
int EnviaRelatoriosDiretores(const QString &pastaControlo);

// The surface each document is drawn on: the preview target (which also prints straight to the
// printer) unless a test sets another, which may keep it past the run; an empty function restores
// the preview.
using FabricaSuperficie = std::function<std::shared_ptr<print::PrintSurface>()>;
void DefineSuperficies(FabricaSuperficie fabrica);

} // namespace ExecucoesRegisto
