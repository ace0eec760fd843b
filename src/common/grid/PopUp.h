#pragma once

#include <QPoint>
#include <QString>
#include <QStringList>

#include <functional>

class QAction;
class QMenu;
class QWidget;

// The right-click menu the budget and price-database grids share. Each context names the kind
// of grid and row clicked; its items are made afresh at every showing, with captions from the
// text table in the language in force, and each chosen item answers a fixed keyword that the
// calling window turns into one of its own commands.
namespace PopUp {

// Shows the menu of a context at the pointer; the keyword of the chosen item, or the empty
// text when the menu was dismissed or the context is not one of the menu's. The items whose
// keywords are in ocultas are hidden too, for a window that has no action for them.
QString MostraPoPup(const QString &menu_nome, const QStringList &ocultas = {});
// The same, with the items whose keyword the window cannot run yet greyed, with the "not
// available in this version" tip.
QString MostraPoPup(const QString &menu_nome, const std::function<bool(const QString &palavra)> &disponivel,
                    const QStringList &ocultas = {});

// Fills menu with the items of a context: every item of the context's table in order, those the
// context does not offer hidden (so the separators stay where the table puts them). Each item's
// data is its keyword and its objectName "smenu" + its number. False for an unknown context,
// which gets no item.
bool ConstroiMenu(const QString &menu_nome, QMenu &menu);

// How a built menu is shown and answered: by default it pops up at the pointer and returns the
// chosen item, or null. Tests install one that chooses; an empty function restores the default.
using ExecutorMenu = std::function<QAction *(QMenu &menu)>;
void DefineExecutorMenu(ExecutorMenu executor);
// Shows another window's own menu the same way (the installed executor in tests); the chosen
// item, or null.
QAction *Executa(QMenu &menu);
// The same at a place of the screen (a menu-bar item's foot, for a menu opened from the keyboard
// as well as by a click); a null place is the pointer's.
QAction *Executa(QMenu &menu, const QPoint &lugar);

} // namespace PopUp
