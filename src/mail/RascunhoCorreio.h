#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

// A message prepared for the user to finish and send from his own mail program: the program
// writes it as an unsent message file and hands it to the desktop, and never sends it itself.
struct RascunhoCorreio
{
    QStringList para;
    QStringList copiaOculta;
    QString assunto;
    QString html;
    QStringList anexos; // full paths of files attached whole
};

namespace RascunhosCorreio {

// The message file: headers (Bcc kept, as a rascunho needs it; "X-Unsent: 1" so the mail program
// opens it for editing), the HTML text, and each attachment as a part of its own. An attachment
// that cannot be read throws std::runtime_error naming it.
QByteArray Compoe(const RascunhoCorreio &rascunho, const QDateTime &data);

// Writes the rascunho to a file of its own and has the desktop's mail program open it; false when
// the file could not be written or nothing opened it.
bool Abre(const RascunhoCorreio &rascunho);

// Where Abre hands drafts: the desktop unless a test records them; an empty one restores it.
using Destino = std::function<bool(const RascunhoCorreio &)>;
void DefineDestino(Destino destino);

} // namespace RascunhosCorreio
