#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

// What the main window's commands ask of the desktop outside the program: another copy of the
// program, a folder in the file manager, a web page or a new e-mail in the user's own programs.
// Everything goes through here so that tests can see what would have been started without
// starting it.
namespace ServicosExternos {

// Starts another copy of this program with that argument list (never through a shell); false
// when it could not be started.
bool IniciaCopia(const QStringList &argumentos);
// Shows a local folder in the file manager.
bool AbrePasta(const QString &pasta);
// Opens a web page (http, https), a new e-mail (mailto) or a remote folder (ftp, sftp) with the
// desktop's program for it; other kinds of address are refused.
bool AbreEndereco(const QUrl &endereco);

// Tests: what each service does instead; an empty function restores the real one.
struct Substitutos
{
    std::function<bool(const QString &programa, const QStringList &argumentos)> iniciaCopia;
    std::function<bool(const QString &pasta)> abrePasta;
    std::function<bool(const QUrl &endereco)> abreEndereco;
};
void DefineSubstitutos(Substitutos substitutos);

} // namespace ServicosExternos
