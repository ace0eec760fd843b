#pragma once

#include "app/FixturePrincipal.h"

#include <QList>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>
#include <vector>

class ChildWindow;
class QMdiSubWindow;

// The program as a newcomer starts it, in one language: the example budget and test price
// database made and opened by the first start, the main window at a screen's size, every window
// of every area registered. A window is opened as its openers open it: a child window in the
// work area, a modal one on its own over the main window.
class FixtureJanelas : public FixturePrincipal
{
protected:
    struct Janela
    {
        QPointer<ChildWindow> janela;
        QPointer<QMdiSubWindow> moldura; // null for a window on its own
        bool modal = false;
        QStringList perguntas; // the questions it asked while opening, answered as cancelled
        std::vector<std::function<void()>> depois; // what its preparation undoes once it is closed

        // What the user sees as the window: its frame in the work area, or the window itself.
        QWidget *visivel() const;
    };

    // Starts the program in idioma (1 Portuguese, 2 English, 3 Spanish, 4 French) with every
    // window registered and no window open.
    void arrancaEm(int idioma);
    // Closes the program started in a language, so that another can start.
    void termina();
    void TearDown() override;
    // The main window at a screen's size (the work area follows).
    void ecra(const QSize &tamanho);
    // Opens a registered form as its openers do, with what it needs set first; a form opened in
    // more than one way is opened the way variante names (see PreparacaoJanelas::variantes).
    Janela abre(const QString &forma, const QString &variante = {});
    void maximiza(const Janela &j);
    // Closes the window, and takes it down when it refuses (a question it asked was cancelled).
    void fecha(Janela &j);
    // The work area's rectangle in the coordinates of the window's parent (the area itself for a
    // child window, the screen for one on its own).
    QRect areaTrabalho(const Janela &j) const;

    // The forms to check: every registered one but those that cannot be opened on their own,
    // each with the ways it is opened in.
    static QList<std::pair<QString, QString>> formasVerificadas();
    // A form and its way of opening, as a failure names it.
    static QString nomeForma(const QString &forma, const QString &variante);
    // Why a form cannot be opened on its own; empty when it can.
    static QString razaoNaoAbreSozinha(const QString &forma);

    // Questions asked while a window opens or works are noted, not failed: the check looks at
    // the windows, and a window that had to ask still has to be usable.
    QStringList m_perguntas;
    // The screen the main window fills.
    QRect m_ecra;
};

// The four languages, as the tests name them.
QString nomeIdioma(int idioma);
