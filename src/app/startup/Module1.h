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
// The arguments of this process, the program's own path and the marker argument excluded; the
// command-line modes read these. Setting them sets the command line to match; setting the command
// line sets them to its one argument, quotes removed, and clears the marker.
QStringList Argumentos();
void setArgumentos(const QStringList &argumentos);
// The arguments written as options that the program does not know, left out of Argumentos: the
// start says each, and goes on without it.
QStringList OpcoesDesconhecidas();

// Whether the process was given the marker argument "MMMM", an argument of its own with which the
// works panel starts a copy for a work's budget. Only a whole argument is the marker: a path that
// holds those letters is a path.
bool MarcadorMoverJanela();
QString MarcadorMoverJanelaArgumento();

// The whole command line is one of the nine module keywords (exact, case included).
bool EModuloSGQ(const QString &linhaComando);

// Makes the database layer ask the user, hiding what is typed, for a firm server's password that
// a computer without a keyring could not keep from the last run; Main installs it.
void InstalaPedidoPalavraPasseServidor();

// The program's style, once, before the first window: the platform's, with the program's own
// pictures for the toolbar's overflow arrows and the work area's window buttons, so that no
// window of the start reads a picture file; Main installs it.
void InstalaEstilo();

} // namespace Module1
