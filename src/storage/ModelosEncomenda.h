#pragma once

// The clause templates that a new order note or subcontract contract starts from: the one row of
// table Layout in the price database. Suffix _1 holds the texts of a supply, _2 those of a
// subcontract; a text of several lines has them joined by CR LF.

#include "platform/db/Database.h"
#include "platform/db/LoadedRecord.h"

#include <QString>

#include <optional>

namespace ModelosEncomenda {

struct Modelos
{
    QString text1_1, text3_1, text5_1, text6_1, text7_1;
    QString text1_2, text3_2, text5_2, text6_2, text7_2;

    bool operator==(const Modelos &) const = default;
};

// The texts a new price database is given, in the language in force: a file's maker writes them
// in the maker's language, and a file without them reads them in its reader's. Their placeholders
// (XXXXX, €€€€€, dd/mmm/aaaa …) are for the user to replace; nothing fills them in.
Modelos PorOmissao();

// Adds the table with its default row to a price database that lacks it, or the row to a table
// left without one, in one transaction. A read-only file is left as it is. True when it wrote.
bool Completar(db::Database &baseDados);

// The texts of the table's first row; the defaults, held in memory only, when the file has no
// table or no row. A Null field reads as the empty text.
Modelos Ler(db::Database &baseDados);

// Writes every text into the first row (adding the table or the row where missing), in one
// transaction: on an error nothing is written.
void Gravar(db::Database &baseDados, const Modelos &modelos);

// The same table kept in another file, as that file describes it: only the fields tabela holds
// are written (the cost-control database keeps no award-value texts). Completar gives a missing
// table or row the texts omissao; Ler falls back to them.
bool Completar(db::Database &base, const db::TableDef &tabela, const Modelos &omissao);
Modelos Ler(db::Database &base, const Modelos &omissao);
void Gravar(db::Database &base, const db::TableDef &tabela, const Modelos &modelos);

// The templates as an editor read them: the texts and the row they came from (none when the file
// had no row and the texts are the defaults).
struct Lidos
{
    std::optional<qint64> id;
    Modelos modelos;
};
// Ler's texts with their row, read in one read transaction.
Lidos LerLidos(db::Database &base, const Modelos &omissao);
// What an editor saves: the texts that differ from lidos, only while each still holds what was
// read, in one transaction; only the fields tabela holds. An editor that read no row adds it
// (and the table) where it is still missing, and compares with the row another user made
// meanwhile. The row deleted meanwhile is Gone; a text another user changed meanwhile is a
// Conflict: nothing is written.
db::SaveResult GravarLidos(db::Database &base, const db::TableDef &tabela, const Lidos &lidos, const Modelos &modelos);

// The texts a firm's cost-control database is given, in the language in force as PorOmissao's,
// naming empresa (the active firm's name in upper case at that moment) where the price database
// names the contracting party.
Modelos PorOmissaoControlo(const QString &empresa);

} // namespace ModelosEncomenda
