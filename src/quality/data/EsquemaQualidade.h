#pragma once

// The firm's two task files in the control folder: "carvelo.tarefas" holds the task definitions
// (table tarefas for the quality system's own tasks, tarefasobras for the site-direction tasks
// every work repeats) and "carvelo.tarefasutil" the done marks of each task and year (and work).
// The files come with the firm: opening never makes them; the creators serve new firms and tests.
//
// Two more files hold the quality system's action records, one table Acoes each: "carvelo.acoes"
// the action plan (corrective "AC", preventive "AP" and improvement "AM" actions, with the field
// origem that older files lack) and "carvelo.acoesmelhoria" the non-conformities.
//
// "carvelo.rclm" holds the clients' complaints, one row of table Rclm each (quality/data/Reclamacoes).
//
// Older files name their month flags freely and are read by position: the nine fields of a
// definition (or the key fields of a mark) come first, then the twelve months from January. The
// names are resolved once when a file is opened and checked, so every statement after that names
// its fields; a table laid out otherwise is refused with a message naming file and table.

#include "common/Linguagens2.h"
#include "platform/db/Database.h"
#include "platform/db/LoadedRecord.h"
#include "platform/db/Schema.h"

#include <QString>

#include <array>
#include <utility>
#include <stdexcept>
#include <vector>

namespace EsquemaQualidade {

enum class Ficheiro { Tarefas, TarefasUtil, Acoes, AcoesMelhoria, Reclamacoes };

// The two tables of each file: the system's own tasks and the site-direction ones.
enum class Vista { Sistema, Obras };

QString NomeFicheiro(Ficheiro ficheiro);
QString NomeTabela(Vista vista);

// The file of a control folder (its name found ignoring case).
QString Caminho(Ficheiro ficheiro, const QString &pastaControlo);

// The one table of both action files.
QString TabelaAcoes();
// The one table of the complaints file.
QString TabelaReclamacoes();

// The tables as this program makes them.
const std::vector<db::TableDef> &Tabelas(Ficheiro ficheiro);
// A new, empty file at caminho.
void CriaFicheiro(Ficheiro ficheiro, const QString &caminho);

// A table whose layout is not the one read here, with its translated message.
class FormatoInvalido : public Linguagens2::FalhaTraduzida
{
public:
    using Linguagens2::FalhaTraduzida::FalhaTraduzida;
};

using CamposMeses = std::array<QString, 12>; // January first

// Opens the file to write, or only to read where it cannot be written; the layer's error when it
// cannot be opened.
db::Database Abre(Ficheiro ficheiro, const QString &pastaControlo);

// A row's fields by name with their values, in the table's order.
using Campos = std::vector<std::pair<QString, db::Value>>;

// One INSERT of every field given, values bound; answers the Id the file gave the row.
qint64 InsereLinha(db::Database &ficheiro, const QString &tabela, const Campos &campos);
// Writes the fields whose value differs between antes (the row as its editor read it) and depois
// (the same fields in the same order) to row Id, only while each still holds what was read:
// Conflict otherwise, Gone when the row is no longer there, and nothing written either way.
db::SaveResult ActualizaLinha(db::Database &ficheiro, const QString &tabela, qint64 id, const Campos &antes, const Campos &depois);

// The names of the month flags of a table of an open file; FormatoInvalido for another layout.
CamposMeses Meses(db::Database &ficheiro, Ficheiro qual, Vista vista);

} // namespace EsquemaQualidade
