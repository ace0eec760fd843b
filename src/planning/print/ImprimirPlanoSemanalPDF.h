#pragma once

// The weekly plan's PDF: when a site's weekly plan window closes on its third tab, the site's
// look-ahead plan (its activities, their marks over the weeks shown and their requirements) is
// left as "<site code without blanks>.pdf" in the firm's planning folder, with the site's latest
// list of late purchases and preparations under it. Written without showing anything.

#include "planning/print/FotografiaPlanoSemanal.h"

#include <QString>

#include <functional>

class QWidget;

namespace print {
class PrintSurface;
}

namespace ImprimirPlanoSemanalPDF {

enum class Resultado {
    Escrito,
    SemPasta,       // the firm has no planning folder: nothing written, nothing said
    SemActividade,  // the plan has no activity: nothing written, nothing said
    CodigoInvalido, // the site code cannot name a file: the user was told
    Falhou          // nothing written; the user was told once (by the writer or by this run)
};

// Writes the PDF of the snapshot's look-ahead plan (its own rows down to the last one whose
// activity is filled; ultimaLinha is not read) over any earlier one, which is replaced only once
// the new file is complete. The firm's configuration and cost-control databases are those of the
// control folder. Texts are measured on medida when given (tests), else on a print preview
// that is never shown.
Resultado Imprimir(QWidget *dono, const planosemanal::FotografiaPlanoSemanal &plano, const QString &director,
                   print::PrintSurface *medida = nullptr);

// The file name of a site's PDF: the code with its blanks removed, then ".pdf"; empty for a code
// that cannot be a plain file name (a separator, a colon, a leading dot, a control character).
QString NomeFicheiro(const QString &obra);

// The pieces a list of names is written in: each no wider than largura as mede measures it,
// ending at the last ";" among them when there is one; the pieces joined are the list.
QStringList PartesLista(const QString &texto, double largura, const std::function<double(const QString &)> &mede);

} // namespace ImprimirPlanoSemanalPDF
