#pragma once

#include "common/ChildWindow.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>
#include <utility>

class QMdiArea;

// Tells who listens when a window is registered (the menus enable its commands).
class WindowRegistryNotifier : public QObject
{
    Q_OBJECT

Q_SIGNALS:
    void windowRegistered(const QString &formName);
};

// Windows are opened by form name through here, so that no area includes another's window
// headers. Each area registers its windows at start-up; a form nobody registered cannot be
// opened, and the commands that would open it stay disabled.
class WindowRegistry
{
public:
    // Shared: one instance, brought forward when open. Reloaded: the open instance is closed and
    // a new one made, so that it recomputes in the current mode. New: a new instance per use.
    enum class Policy { Shared, Reloaded, New };
    using Factory = std::function<ChildWindow *()>;
    // Child: a window of the work area. Modal: a dialog its openers run through the dialog host,
    // which the user accepts or cancels (Esc cancels it).
    // TopLevel: a window of its own above the main window, never put into the work area.
    enum class Presentation { Child, Modal, TopLevel };

    // A second registration of a form replaces the first.
    static void registerWindow(const QString &formName, const QString &kind, Policy policy,
                               Factory factory, Presentation presentation = Presentation::Child);
    static bool isRegistered(const QString &formName);
    static bool isModal(const QString &formName);
    static QStringList registeredForms();
    // The kind the form was registered with; empty for a form not registered.
    static QString kind(const QString &formName);
    static std::optional<Policy> policy(const QString &formName);

    // The instance the policy asks for, not yet shown, so that the caller can set its members
    // first; null for a form not registered, or when an open instance refused to close.
    static ChildWindow *create(const QString &formName);
    // The same under the policy this opener asks for in place of the registered one (a list that
    // opens a new window each time a form others share).
    static ChildWindow *create(const QString &formName, Policy policy);
    // Shows a window in the main window's work area (on its own where there is none) and makes
    // it the active one.
    static void show(ChildWindow *window);
    // create and show.
    static ChildWindow *open(const QString &formName);

    // The loaded instance of a form (the newest when there are several); null when none.
    static ChildWindow *find(const QString &formName);
    // The loaded instance of a form whose property of that name holds value (a window kept one per
    // key, such as one editor per reference); null when none.
    static ChildWindow *find(const QString &formName, const char *property, const QVariant &value);
    // The loaded instances of a form, oldest first; of every form when the name is empty.
    static QList<ChildWindow *> loaded(const QString &formName = {});

    // How a window was opened: its form, and its members as they stood when it was first shown
    // (its own writable ones and those its opener added), so that it can be opened again as it
    // was. attached: a member pointed at another window, which opens it again itself.
    struct Opening
    {
        QString formName;
        QList<std::pair<QByteArray, QVariant>> members;
        bool attached = false;
    };
    // The opening of a window shown through show(); nothing for any other.
    static std::optional<Opening> opening(const ChildWindow *window);
    // Makes the window of an opening again, with its members, and shows it (the open instance of
    // a shared form is only brought forward); null when its form is not registered or the window
    // could not be made.
    static ChildWindow *reopen(const Opening &opening);

    // The main window hands its work area here; null (in tests) shows windows on their own.
    static void setMdiArea(QMdiArea *area);
    static QMdiArea *mdiArea();

    static WindowRegistryNotifier *notifier();
    // Forgets every registration (tests).
    static void clear();
};
