#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The switches of the program's command line: the ones it answers on the console before any
// window is made (its help and its version), the ones that take a value, and the way an option it
// does not know is told apart from a file or a keyword.
namespace OpcoesLinhaComandos {

inline const QString Ajuda = QStringLiteral("--help");
inline const QString AjudaCurta = QStringLiteral("-h");
inline const QString Versao = QStringLiteral("--version");
// Followed by a database server's address: a first start's example firm is made there.
inline const QString ServidorExemplo = QStringLiteral("--servidor-exemplo");
// Followed by a folder: the installed program's check (VerificacaoInstalacao).
inline const QString VerificarInstalacao = QStringLiteral("--verificar-instalacao");

// The arguments (the program's path excluded) ask for the help or the version: what is printed
// on the standard output, in the user's language; nothing for any other command line. The
// QCoreApplication, if any, exists.
std::optional<QString> Resposta(const QStringList &argumentos);

// Answers the help or the version on the standard output before anything else is made (no
// display is needed for it); the process's exit code then, nothing when the command line asks
// neither and the program is to start.
std::optional<int> Responde(int argc, char *argv[]);

// The help: how to start the program, its options, the files it opens and its keywords, in the
// language in force.
QString TextoAjuda();

// An argument written as an option ("-x", "--something") that is none of the program's.
bool Desconhecida(const QString &argumento);

} // namespace OpcoesLinhaComandos
