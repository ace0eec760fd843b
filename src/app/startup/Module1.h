#pragma once

#include <QString>
#include <QStringList>

// The process entry: fixes the process-wide constants, notes whether the command line names a
// quality-system module, loads and shows the main window and runs it to its end.
namespace Module1 {

// Runs the program; the process's exit code. The QApplication and the dialog host exist.
int Main();

// The exchange constants and the grid colours of the price-database, re-budgeting and
// extra-works windows.
void ConstantesProcesso();

// The command line as the program's own open command writes it: the arguments joined by blanks,
// each one that names a file in double quotes (a bare word, such as a module keyword, as it is).
QString ComporLinhaComando(const QStringList &argumentos);
// The command line of this process; tests set another.
QString LinhaComando();
void setLinhaComando(const QString &linha);
// The arguments of this process, the program's own path excluded; the command-line modes read
// these. Setting them sets the command line to match; setting the command line sets them to
// its one argument, quotes removed.
QStringList Argumentos();
void setArgumentos(const QStringList &argumentos);

// The whole command line is one of the nine module keywords (exact, case included).
bool EModuloSGQ(const QString &linhaComando);

} // namespace Module1
