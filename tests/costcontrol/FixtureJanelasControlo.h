/*
 * Puts the cost-control windows in a state where tests can drive them like a user: SetUp points
 * the global control folder and the matching setting at the test's folder, grants the current user
 * the right and registers the windows. Tests then reach the stores through small helpers and send
 * real Qt mouse and key events to the widgets. TearDown undoes this in reverse, destroying windows
 * while the folder they work on still exists. A skipped base SetUp leaves the globals and the
 * registry untouched.
 */
#pragma once

#include "costcontrol/FixtureControlo.h"
#include "costcontrol/JanelasControloCustos.h"

#include "common/FuncoesPublicasAutorizacoes.h"
#include "common/WindowRegistry.h"
#include "platform/ui/FlexGrid.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

// The cost-control windows over a firm whose control folder holds the creator's files, the
// user holding the firm's right, the windows registered as the program registers them.
class FixtureJanelasControlo : public FixtureControlo
{
protected:
    void SetUp() override
    {
        FixtureControlo::SetUp();
        if (IsSkipped())
            return;
        pastaAntes = PastaControlo;
        PastaControlo = pasta;
        defineDefinicao(QStringLiteral("NomePastaDadosControlo-Carvelo"), pasta);
        concede(QStringLiteral("Empresa"), QStringLiteral("1"));
        WindowRegistry::clear();
        registerCostControlWindows();
    }

    void TearDown() override
    {
        for (ChildWindow *w : WindowRegistry::loaded())
            delete w;
        // Outside an event loop processEvents does not run deleteLater, so pending deletions are
        // forced here, before the folder goes.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        WindowRegistry::clear();
        // Gives back write access in case a test made the base read-only, ahead of the base
        // fixture's own cleanup.
        QFile::setPermissions(caminho(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        PastaControlo = pastaAntes;
        FixtureControlo::TearDown();
    }

    // One value of the rights store for an account.
    void defineValor(const QString &conta, const QString &chave, const QString &valor)
    {
        FuncoesPublicas::FechaConfiguracao();
        db::Database c = db::Database::open(configuracao());
        FuncoesPublicas::GravaValorUtilizador(c, conta, chave, valor);
    }
    void concede(const QString &chave, const QString &valor) { defineValor(FuncoesPublicas::UtilizadorActual(), chave, valor); }
    QString valor(const QString &conta, const QString &chave)
    {
        db::Database c = db::Database::open(configuracao(), db::Database::Mode::ReadOnly);
        return FuncoesPublicas::LeValorUtilizador(c, conta, chave).value_or(QStringLiteral("<none>"));
    }

    db::Database controlo() { return db::Database::open(caminho()); }

    // A press and release of the left button at the centre of a cell; with duas, a double-click.
    static void clica(ui::FlexGrid &g, int linha, int coluna, bool duas = false)
    {
        // The cell's rectangle is relative to the grid, while the events go to its viewport, hence
        // the subtraction.
        const QPoint ponto = g.cellRect(linha, coluna).center() - g.viewport()->geometry().topLeft();
        const QPointF global = g.viewport()->mapToGlobal(QPointF(ponto));
        const auto envia = [&](QEvent::Type tipo, Qt::MouseButtons botoes) {
            QMouseEvent e(tipo, QPointF(ponto), global, Qt::LeftButton, botoes, Qt::NoModifier);
            QApplication::sendEvent(g.viewport(), &e);
        };
        envia(QEvent::MouseButtonPress, Qt::LeftButton);
        envia(QEvent::MouseButtonRelease, Qt::NoButton);
        // Qt delivers a double-click as press, release, double-click, release, so the second press
        // is not sent.
        if (duas) {
            envia(QEvent::MouseButtonDblClick, Qt::LeftButton);
            envia(QEvent::MouseButtonRelease, Qt::NoButton);
        }
        QApplication::processEvents();
    }

    static void tecla(QWidget *alvo, Qt::Key k, const QString &texto = {})
    {
        QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier, texto);
        QApplication::sendEvent(alvo, &e);
        // Several rounds let work queued by the key's handler, and whatever that queues in turn,
        // finish before the test looks.
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
    }

    QString pastaAntes;
};
