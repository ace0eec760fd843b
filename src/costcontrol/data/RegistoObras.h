#pragma once

// What the works register does to a work beyond listing it: the reference columns a user types
// into and the one field each of them stores, the site director of a work, the order of the list
// by a header click, and an old work's folder in the archive, by its reference. No widget: the
// register asks, then shows.

#include "costcontrol/data/ModeloObras.h"
#include "platform/db/Database.h"
#include "platform/db/LoadedRecord.h"

#include <QString>

#include <optional>
#include <vector>

namespace RegistoObras {

// The field of Obras a column of the works list is saved to ("ref", "nobra", "rp1", "rp2",
// "rp3" for columns 29 to 33); empty for a column the user cannot type into.
QString CampoColuna(int coluna);

enum class Estado {
    Gravado,    // the field holds the typed value
    Vazio,      // an emptied cell: the stored value stays, nothing written
    NaoInteiro, // ref or nobra typed as anything but a whole number: nothing written
    SemRegisto, // the work has no record in Obras: nothing written
    Recusado,   // another user changed the field since the list showed it: nothing written
};

struct Gravacao
{
    Estado estado = Estado::Vazio;
    // The cell as the list shows the field now (after a refusal, the stored value).
    ModeloObras::Celula celula;
    // Gone for SemRegisto, Conflict (the field and its stored value) for Recusado.
    db::SaveResult resultado;
};

// Stores the text typed in a reference column of the work obra into that column's field of the
// work's record (its first row) and nothing else, while the field still shows as mostrado, the
// cell's text when the list was loaded. A number typed into rp1 or rp2 is stored in the form
// every machine reads alike, any other text as typed. Throws the layer's error when the file
// refuses the write, the record then as it was.
Gravacao GravaReferencia(db::Database &base, const QString &obra, int coluna, const QString &mostrado, const QString &texto);

// The site director (donoobra) of the work's record; empty when it has none. Only reads.
QString DiretorObra(db::Database &base, const QString &obra);

// Orders the list by a column as a header click does: cells that read as numbers (in the
// regional form, grouped or not, or grouped with "." as Portuguese users type them) by value,
// before the other texts, which compare ignoring case. Stable: equal cells keep their order.
void Ordena(std::vector<ModeloObras::Linha> &linhas, int coluna, bool descendente);
// The number a cell's text shows, for the order; nothing for other text.
std::optional<double> NumeroCelula(const QString &texto);

// An old work's folder in the archive: the first second-level folder (name order) whose path
// below the archive has a part that is the reference, or starts with it and then a non-digit
// ("12 - Casa" for 12, never "123"). Empty for an empty archive setting or reference.
QString PastaArquivo(const QString &arquivo, const QString &referencia);

// The first document (name order) directly in the procedures folder whose path, lower case,
// holds the text after its first character; only documents are offered, never programs or
// scripts. Empty when none does; nothing when the folder cannot be listed.
std::optional<QString> DocumentoProcedimento(const QString &pasta, const QString &texto);

} // namespace RegistoObras
