#pragma once

#include <QDateTime>
#include <QString>

// The firm's purchase log: "log.txt" directly in the control folder, one event a line, shared by
// every user and every purchase window; lines are only ever appended.
namespace RegistoCompras {

// "(dd/mm/yyyy hh:mm) texto (utilizador)", the line ends typed into the texts turned to spaces, so
// that one event is one line.
QString Linha(const QDateTime &quando, const QString &texto, const QString &utilizador);
// The log of a control folder (a stored path accepted); empty when the folder is empty.
QString Ficheiro(const QString &pastaControlo);
// Appends the line, ended by CR LF, creating the file when missing; false when it could not be
// written.
bool Regista(const QString &pastaControlo, const QString &linha);

} // namespace RegistoCompras
