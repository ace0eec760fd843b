#pragma once

// The register of critical purchases (Registocomprascriticas of the cost-control file): one row
// per work and purchase name with its critical and process marks, critical date, observation,
// consultations mark and award day, which the site tasks windows list. The second purchase plan
// writes it; a rename carries the row along. The map of a renamed purchase follows it in the
// work's budget. No widget.

#include "platform/db/Database.h"
#include "platform/db/LoadedRecord.h"

#include <QDate>
#include <QString>

#include <optional>

namespace planocompras {

// "16/dez/2026": the critical date as the register stores it, months in Portuguese whatever the
// regional language, so that every reader converts it back.
QString TextoDataCritica(const QDate &data);
// A critical date as stored or typed, the month's name in any of the four languages; nothing for
// any other text.
std::optional<QDate> LeDataCritica(const QString &texto);
// "16/12/2026": the award day as the register stores it.
QString TextoDataConclusao(const QDate &data);

// One purchase's row as a store leaves it. The critical fields are written only while the
// purchase is critical; a purchase that is not keeps its stored date, observation and mark.
struct RegistoCritico
{
    QString obra;
    QString compra;      // the name stored under
    QString nomeAntigo;  // the name it had when shown: a rename moves its row
    bool estadocritico = false;
    bool processo = false;
    QString datacompracritica; // critical only
    QString obscompracritica;  // critical only
    bool consultas = false;    // critical only
    std::optional<QDate> dataConclusao; // the award day, when awarded
};

// The row of (obra, compra), found ignoring case, as an editor reads it before its user edits the
// purchase; nothing when the register has none.
std::optional<db::LoadedRecord> LeLinhaCritica(db::Database &base, const QString &obra, const QString &compra);

// Stores in the row of (obra, compra), found ignoring case, what the user changed: the fields of
// `registo` that differ from `mostrado` (the purchase as its editor showed it), each only while
// the row still holds what `lida` (the row as the editor read it) held; adds the row, whole, when
// there is none. A renamed purchase takes its old row along, merged into the row of the new name
// when there is one. Conflict when another user changed a field meanwhile, Gone when the row the
// editor read was deleted: nothing written then. Runs inside the caller's transaction; throws
// the layer's error.
db::SaveResult GravaRegistoCritico(db::Database &base, const RegistoCritico &mostrado, const RegistoCritico &registo,
                                   const std::optional<db::LoadedRecord> &lida);

// The stored row of (obra, compra); nothing when there is none.
std::optional<RegistoCritico> LeRegistoCritico(db::Database &base, const QString &obra, const QString &compra);

// How renaming a purchase's comparison map ended.
enum class RenomeioMapa {
    Renomeado,
    SemMapa,        // no map of that name: nothing to rename
    SemPastaObras,  // the works folder is not set
    SemPastaObra,   // no folder holds the work's ".custos" file
    SemOrcamento,   // the work folder has no "orçamento.bvx"
    Bloqueado,      // the budget is locked: not written
    Falhou          // the budget could not be opened or written
};
struct ResultadoMapa
{
    RenomeioMapa resultado = RenomeioMapa::SemMapa;
    QString pastaObra; // the work folder, when found
};
// Renames the comparison map registered under nomeAntigo (leading blanks aside) in the budget
// "orçamento.bvx" of the work's folder, found one or two levels under pastaObras.
ResultadoMapa RenomeiaMapaComparativo(const QString &pastaObras, const QString &obra, const QString &nomeAntigo,
                                      const QString &nomeNovo);

} // namespace planocompras
