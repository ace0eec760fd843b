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
    Gravacao        // a person shown was changed or deleted meanwhile (gravacao says how)
};

struct Resultado
{
    Recusa recusa = Recusa::Nenhuma;
    int limite = 0; // TextoLongo: the field's length
    db::SaveResult gravacao{}; // Gravacao: the save that was not done
};

// A person's row as a grid showed it: the edited field's text, as shown.
struct Mostrado
{
    qint64 id = 0;
    QString texto;
};

// Writes texto into that one field of every person of ids, in one transaction: all of them or,
// with a refusal or an error of the layer, none.
Resultado GravaCampo(db::Database &controlo, const std::vector<qint64> &ids, Campo campo, const QString &texto);
// The same for people as a grid showed them: each written only while its field still reads as
// shown, and none when one was changed or deleted meanwhile.
Resultado GravaCampo(db::Database &controlo, const std::vector<Mostrado> &linhas, Campo campo, const QString &texto);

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
