/*
 * Shuts the main window down. A close request first empties the MDI area and is refused while a
 * child window remains. The unload then stops the timer, stores the settings, closes the
 * databases, hides the window and has the other forms closed. m_descarregada marks the unload as
 * done, so a later close event is accepted at once and a repeated unload does nothing.
 */
#include "app/main/frmMain.h"

#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "firm/DefinicoesPrograma.h"
#include "platform/ui/Twips.h"

#include <QCloseEvent>
#include <QDebug>
#include <QMdiArea>

#include <exception>

namespace tw = ui::twips;

void frmMain::closeEvent(QCloseEvent *event)
{
    if (m_descarregada) {
        event->accept();
        return;
    }
    // The child windows close first, each through its own closing logic; one that refuses keeps
    // the program running.
    MDIArea->closeAllSubWindows();
    if (!MDIArea->subWindowList().isEmpty()) {
        event->ignore();
        return;
    }
    MDIForm_Unload();
    event->accept();
}

void frmMain::GravaGeometria()
{
    // The expanded view keeps its own position and size, under MainLeftVExpandida beside MainLeft
    // for example, so neither view overwrites the other's. Values are stored in twips, not pixels.
    const QString sufixo = ModoVistaExpandida ? QStringLiteral("VExpandida") : QString();
    DefinicoesPrograma::GravaNumero(QStringLiteral("WindowState"), 0);
    DefinicoesPrograma::GravaNumero(QStringLiteral("MainLeft") + sufixo, tw::fromPixelsX(x()));
    DefinicoesPrograma::GravaNumero(QStringLiteral("MainTop") + sufixo, tw::fromPixelsY(y()));
    DefinicoesPrograma::GravaNumero(QStringLiteral("MainWidth") + sufixo, tw::fromPixelsX(width()));
    DefinicoesPrograma::GravaNumero(QStringLiteral("MainHeight") + sufixo, tw::fromPixelsY(height()));
    DefinicoesPrograma::GravaNumero(QStringLiteral("WindowState"), 0);
}

void frmMain::MDIForm_Unload()
{
    if (m_descarregada)
        return;
    m_descarregada = true;
    Timer1.stop();

    // A minimised, maximised or full-screen window does not have its normal size, so its geometry
    // is not stored.
    const bool estadoNormal = !(windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
    if (!ModuloSGQ && estadoNormal && !JanelaModuloUnico)
        GravaGeometria();
    if (!ModuloSGQ)
        DefinicoesPrograma::GravaDefinicoesGerais();

    // Each database has its own try block: one that fails to close is logged and the next is still
    // closed.
    for (db::Database *base : {&DbOrcamento, &DbBaseDados, &DbAutos}) {
        try {
            if (base->isOpen())
                base->close();
        } catch (const std::exception &erro) {
            qWarning() << "Closing a database at shutdown failed:" << erro.what();
        }
        *base = db::Database();
    }
    hide();
    FuncoesPublicas::FechaOutrosForms(objectName());
}
