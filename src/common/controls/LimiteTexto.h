#pragma once

#include <QString>

class QLineEdit;

namespace db {
class Database;
struct TableDef;
} // namespace db

// How a text box or grid cell knows the length of the field it is saved to: the limit read from
// a table's description (the file's own, or the one its creator writes from), a box that stops
// the typing there, and the refusal that names the limit while the text stays on screen.
// Lengths are counted in characters, as the file counts them.
namespace LimiteTexto {

// The longest text the field takes; 0 for a field without a limit (Memo, numbers, dates) and
// for a table or field the description lacks.
int DoCampo(const db::TableDef &tabela, const QString &campo);
int DoCampo(const db::Database &base, const QString &tabela, const QString &campo);

// The characters of a text as the file counts them.
int Comprimento(const QString &texto);

// The box stops the typing at limite characters (0: no limit), never splitting one: what is typed
// or pasted past it is cut at a character's edge. A text the program puts in the box, or one the
// user only shortens, is kept whole beyond the limit, for the save to refuse with its message,
// never cut short without a word. Called again, the box takes the new limit.
void Para(QLineEdit &caixa, int limite);
// The limit Para gave the box; 0 for none.
int DaCaixa(const QLineEdit &caixa);

// Para, and the box's tip, when it has none, names the limit.
void Limita(QLineEdit &caixa, int limite);

// Whether texto fits limite (0 always fits). When it does not, tells the user that the text of
// nome has so many characters and the field only takes limite, and answers false: the caller
// writes nothing and keeps the text where the user typed it.
bool Cabe(const QString &texto, int limite, const QString &nome);

} // namespace LimiteTexto
