#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class ChildWindow;

// What the windows need from their openers when the layout check opens them: the records the
// example budget lacks (a proposal of extra works, a comparison map, a measurement file, a plan)
// made through the program's own code, and the members each opener sets before it shows a
// window. A form not named here opens as the registry makes it.
namespace PreparacaoJanelas {

// Makes, in the open example budget and the data folder, what the windows below read.
void preparaExemplo(const QString &pastaDados);
// Lets go of what preparaExemplo made outside the budget (the open plan, the measurement file).
void terminaExemplo();
// The names preparaExemplo gives the records it makes (the comparison map's, its bidders'):
// data, which a window shows as stored in every language.
QStringList nomesGuardados();

// Sets what the form's opener sets before it makes the window: the files and settings a window
// reads as it is made.
void preparaAntes(const QString &forma, std::vector<std::function<void()>> &depois);
// Sets what the form's opener sets. Windows it opens alongside (an editor a selection reads) and
// settings it changes are undone by the functions it adds to depois, once the window is closed.
void prepara(const QString &forma, ChildWindow &janela, std::vector<std::function<void()>> &depois);

// The forms opened in more than one way, each way named: the register of comparison maps opens
// for the budget and, as the purchase control, for the works. The way named "exemplo", which no
// form lists, opens the site windows on the example's own work.
QStringList variantes(const QString &forma);
void preparaVariante(const QString &variante, std::vector<std::function<void()>> &depois);

// Why a form cannot be opened on its own, for the few that cannot; empty for the others.
QString razaoNaoAbreSozinha(const QString &forma);

} // namespace PreparacaoJanelas
