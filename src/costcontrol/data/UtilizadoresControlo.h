#pragma once

// The users of cost control: the people of table responsaveis of the cost-control database, each
// known by the account they log on with ("computador"), and their five cost-control rights, which
// live in the firm's rights store under that account, one key each. The program recognises its
// user by the account, so no two people may share one, whatever its letter case.

#include "platform/db/Database.h"
#include "platform/db/LoadedRecord.h"

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace UtilizadoresControlo {

struct Utilizador
{
    qint64 id = 0;
    QString computador; // a Null field reads as the empty text
    QString nome;
    QString email;
    int corR = 0, corG = 0, corB = 0; // the colour that marks the person's tasks
};

// The fields a user edits in place.
enum class Campo { Computador, Nome, Email, CorR, CorG, CorB };

// Every person, in the table's order.
std::vector<Utilizador> Lista(db::Database &controlo);
// Lista's read as it makes it, for a caller that says it ahead (a login's first reads).
db::AheadRead LeituraLista();

// Adds a person with empty texts and the light grey 220, 220, 220 as colour; answers its ID.
qint64 Insere(db::Database &controlo);

// Deletes the person of that ID; false when another user deleted it first.
bool Elimina(db::Database &controlo, qint64 id);

// Why a write was refused: nothing was written.
enum class Recusa {
    Nenhuma,
    ContaRepetida, // the account is another person's, or would be several people's at once
    TextoLongo,    // longer than the field takes (limite)
    RegistoEmFalta, // one of the people was deleted meanwhile
    CorInvalida,    // a colour component that is not a whole number from 0 to 255
    Alterado        // another user changed the field of one of the people since they were read
};

struct Resultado
{
    Recusa recusa = Recusa::Nenhuma;
    int limite = 0;           // TextoLongo: the field's length
    db::SaveResult gravacao; // RegistoEmFalta and Alterado: the save's own answer
};

// Writes texto into that one field of every person of lidos (as the window read them), in one
// transaction, while each still holds the value read: all of them or, with a refusal or an
// error of the layer, none.
Resultado GravaCampo(db::Database &controlo, const std::vector<Utilizador> &lidos, Campo campo, const QString &texto);
// The same on the cost-control database of a control folder. Throws the layer's error when the
// file cannot be opened or written, nothing then written.
Resultado GravaCampoPessoas(const QString &pastaControlo, const std::vector<Utilizador> &lidos, Campo campo, const QString &texto);
// The translated text that tells why a write of texto was refused, the field named by titulo,
// its column's title; empty when nothing was refused.
QString TextoRecusa(const Resultado &resultado, const QString &texto, const QString &titulo);

// ---- Rights -----------------------------------------------------------------------------------

constexpr int NumeroDireitos = 5;
using Direitos = std::array<bool, NumeroDireitos>;

// The keys of the five rights in the rights store, in the order the users window shows them:
// clients' entries, suppliers' entries, indicators, all works, site director.
const QStringList &ChavesDireitos();

// A person's rights as stored: granted where the value is the whole number 1.
Direitos LeDireitos(db::Database &configuracao, const QString &computador);

// What pressing a right makes of them: a refused right is granted together with those it
// includes (the indicators include all works and site director, all works includes site director);
// a granted one is refused alone.
Direitos Alterna(const Direitos &actuais, int direito);

// Stores the rights that differ from antes, in one transaction.
void GravaDireitos(db::Database &configuracao, const QString &computador, const Direitos &antes, const Direitos &depois);

} // namespace UtilizadoresControlo
