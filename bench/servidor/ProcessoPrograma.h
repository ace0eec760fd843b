#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

class QLocalSocket;

// The program as the user starts it, in a process of its own: the server benchmark starts itself
// again with BENCH_SERVIDOR_CANAL naming the local socket it listens on, and the process runs the
// program's own start (Module1::Main) with the program's arguments, on the run's own settings and
// data folders. Once its window is shown and its start is done it says so on the socket and does
// what the benchmark asks there, one command at a time, saying when each is done:
//
//   process -> bench   "arrancou STATEMENTS EXCHANGES"   (its start is done, its window shown)
//   bench -> process   "fim" | "abre ROW" | "obra COMMAND" | "editor N abre" | "editor N grava" | "lista N"
//   process -> bench   "marca"                           (ready: what it does next is timed)
//   bench -> process   "vai"
//   process -> bench   "feito OPENED STATEMENTS EXCHANGES"
//
// A window run modally ends its step once it is shown and painted (it is then closed by Cancel);
// what its caller does after it, before the next command is read, is no part of any step.
//
// A copy of the program that a menu row starts (as the menu starts it, through the program's own
// service) says "arrancou" on the same socket and ends at "fim". The benchmark times each step
// from its side and counts the relay's round trips and connections between the lines.
namespace ProcessoPrograma {

inline constexpr const char *VariavelCanal = "BENCH_SERVIDOR_CANAL";
inline constexpr const char *VariavelDefinicoes = "BENCH_SERVIDOR_DEFINICOES";
inline constexpr const char *VariavelDados = "BENCH_SERVIDOR_DADOS";
// The firm's server address as the program reaches it, whose password the process's keyring holds.
inline constexpr const char *VariavelEndereco = "BENCH_SERVIDOR_ENDERECO";

// Whether this process is one the benchmark started as the program.
bool EPrograma();
// Runs the program; answers its exit code.
int Corre(int argc, char **argv);

// A line from the socket, waiting at most ms; nothing when none came or the peer is gone.
std::optional<QByteArray> LeLinha(QLocalSocket &socket, int ms);
void EscreveLinha(QLocalSocket &socket, const QByteArray &linha);

// The menu rows and editors a process opens when asked: the row's command where the menus have
// it, else the form by its name through the registry; a command of the works register's
// (editarDados, analiseMensal) on its first work's row, the register opened first; editors are
// numbered as NomeEditor names them.
int NumeroEditores();
// The steps in a long list once it is open (a filter key, those still to pay, a sort), timed alone.
int NumeroPassosLista();
const char *NomePassoLista(int n);
// Closes every window of the program but the main one, and lets them go.
void FechaJanelas();
const char *NomeEditor(int n);

} // namespace ProcessoPrograma
