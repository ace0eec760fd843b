#pragma once

#include <QDateTime>
#include <QString>

// The firm's purchase change log: one text file, "log.txt" in the control folder, shared by every
// work, purchase and user. Each change is one line, "(dd/mm/yyyy hh:mm) work/purchase/what (user)",
// in the Windows code page and ended by CR LF, appended in one write so that users writing at the
// same time never interleave within a line.
namespace RegistoCompras {

// The line of one event, "(dd/mm/yyyy hh:mm) texto (user)"; control characters of the texts (a
// line end typed into a name or a note) become blanks, so that an event never spans two lines.
QString Linha(const QDateTime &quando, const QString &texto, const QString &utilizador);
// The line of one change of a purchase: its texto is "work/purchase/what".
QString Linha(const QDateTime &quando, const QString &obra, const QString &compra, const QString &alteracao,
              const QString &utilizador);

// The control folder's log; empty when the folder is not set.
QString Ficheiro(const QString &pastaControlo);

// Appends one line (created when missing); false when it could not be written.
bool Acrescenta(const QString &pastaControlo, const QString &linha);

} // namespace RegistoCompras
