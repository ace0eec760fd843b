#pragma once

// Opening a measurement file (.aut) for its editor: what a file is judged by before anything is
// written to it, the one field older files lack, and the budget's record of which file holds the
// reports of a reference (FicheirosAutos).

#include "platform/db/Database.h"

#include <QString>

#include <optional>

namespace FicheiroAutosMedicao {

enum class Estado {
    Valido,      // Propriedades, and Artigos with the reports' and print marks' fields
    NaoExiste,   // no file at the path
    NaoEFicheiro // a file, but no measurement file (another database, or no database at all)
};

struct Verificacao
{
    Estado estado = Estado::NaoExiste;
    bool temObs = false;   // Artigos keeps the lines' observations
    bool gravavel = false; // the file can be written and is not marked read-only
};

// Looks at the file through a read-only connection: nothing is written, whatever it holds.
Verificacao Verifica(const QString &caminho);

// Opens a file Verifica found valid: for writing when it can be written, adding Obs when it lacks
// it; read-only otherwise, and then without Obs.
db::Database Abre(const QString &caminho, const Verificacao &verificacao);

// Appends the observation field (Memo, empty text allowed) to Artigos.
void AdicionarCampoObs(db::Database &ficheiro);

// The file the budget names for that reference: nothing when it has no row, else the stored path
// (empty when the user declined to choose one), as a path of this machine.
std::optional<QString> FicheiroRegistado(db::Database &orcamento, qint64 referencia);
// Writes the reference's file into its row, adding the row when it has none.
void RegistaFicheiro(db::Database &orcamento, qint64 referencia, const QString &ficheiro);

} // namespace FicheiroAutosMedicao
