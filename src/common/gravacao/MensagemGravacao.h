#pragma once

// The one message every editor gives when a save of a record it loaded was not done (see
// platform/db/LoadedRecord.h): another user changed a field meanwhile, the record was deleted,
// or a balance no longer holds. Every editor says it alike, then shows the stored record again.

#include "platform/db/LoadedRecord.h"

#include <QString>

#include <exception>

#include <functional>
#include <utility>
#include <vector>

class QWidget;

namespace MensagemGravacao {

// How a window shows one field it saves: the caption its user reads beside the box, and how
// the box shows a stored value (when not given: the stored text, a tick as yes or no).
struct Campo
{
    QString campo; // the field, as the table spells it (case-blind)
    QString rotulo;
    std::function<QString(const db::Value &)> mostra;
};

// The caption the user reads beside a box: the label of its row in a form layout, the label in
// the cell before it in a grid, a label whose buddy it is, or a check box's own text; without
// its closing colon. Empty when the box has none.
QString RotuloDaCaixa(const QWidget &caixa);
// A caption as a message names it: without its closing colon.
QString RotuloSemDoisPontos(const QString &legenda);
// The fields a window saves, each named by the caption beside the box that shows it.
std::vector<Campo> CamposDasCaixas(const std::vector<std::pair<QString, const QWidget *>> &caixas);

// The translated text for a save that was not done; empty when it was saved. A field changed
// meanwhile is named by its caption in campos; one that campos does not name is never named by
// its column: the text then speaks of the record.
QString Texto(const db::SaveResult &resultado, const std::vector<Campo> &campos);

// Tells the user, through the message box, why a save was not done; true when it was saved,
// and then nothing is said. campos are the fields the window saves, as its user reads them.
bool Avisa(const db::SaveResult &resultado, const std::vector<Campo> &campos);

// A row a batch command (over the rows of a list) found changed since its window read them: how
// its user knows the row (its code, else its number in the list) and the value now stored, as the
// window shows it.
struct LinhaAlterada
{
    QString linha;
    QString guardado;
};
// The translated text for a batch command that wrote nothing because another user changed the
// field its user reads as rotulo in these rows meanwhile.
QString TextoLinhasAlteradas(const QString &rotulo, const std::vector<LinhaAlterada> &linhas);
void AvisaLinhasAlteradas(const QString &rotulo, const std::vector<LinhaAlterada> &linhas);
// The translated text for a write that failed: a database file the system refused to write (a
// full disk), named with why, as FalhaEscrita says it; another user kept the file locked past the
// wait, so nothing was saved; the user's rights could not be read, so nothing was refused; the server
// turned the login away, that server and user named; for any other failure, outra when given,
// else that the operation could not be done. Every window's failed save says the first in these words.
QString TextoFalha(const std::exception &erro, const QString &outra = {});
// The same for a copy of a database that could not be made at caminho: the file named and why,
// as the system said it (a full disk, a folder that cannot be written); without the system's
// word, TextoFalha's.
QString TextoCopiaFalhou(const std::exception &erro, const QString &caminho);

// The one text for a record another user deleted after the window read it, whether the window
// finds it gone as it saves or as it loads what its list showed; what Avisa says when it is Gone.
QString TextoEliminado();
void AvisaEliminado();

// The same for a file a window saves against what it read (a task's text), named by its path:
// another user removed or renamed it since; or wrote it, and it now holds guardado, as the window
// shows it. Nothing was saved.
QString TextoFicheiroEliminado(const QString &caminho);
QString TextoFicheiroAlterado(const QString &caminho, const QString &guardado);

// The translated warning that a shared file was opened read-only because another program keeps
// it in a journal that is not safe on a shared folder; empty when it opened as asked.
QString TextoSoLeituraPorDiario(const db::Database &base);
// Tells the user, once for each, of the files opened read-only since the last time for another
// program's journal that nobody told of yet, of the settings files too large to be read and of
// the settings saves that failed: what a window's opening says.
void AvisaFicheirosSoLeitura();
// Tells the user TextoSoLeituraPorDiario's warning; true when it was said.
bool AvisaSoLeituraPorDiario(const db::Database &base);

} // namespace MensagemGravacao
