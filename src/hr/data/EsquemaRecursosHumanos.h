#pragma once

// The firm's personnel database "carvelo.ajudascusto", written once as data: the employees and
// allowance tables the file comes with, and the steps that add to an older file the tables,
// fields and indexes the register and the allowances need, each with the line the log keeps of it.
// The fixture creator and the upgrade read the same description.

#include "platform/db/Database.h"
#include "platform/db/Schema.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace EsquemaRecursosHumanos {

// The file's name in the firm's control folder.
QString NomeFicheiro();
// The file in a control folder (a stored path accepted, the name matched ignoring case); empty
// when the folder is empty.
QString CaminhoFicheiro(const QString &pastaControlo);

// The tables the file holds before any upgrade: the program never makes them in a firm's file.
db::TableDef Funcionarios();
db::TableDef Ajudas();

enum class Tipo { Tabela, Campos, Indice };

// One upgrade step: a table whole, fields appended to a table (the first one stands for the set
// when looking up whether it is there), or an index.
struct Passo
{
    int numero = 0;
    Tipo tipo = Tipo::Tabela;
    QString tabela;
    std::vector<db::FieldDef> campos; // a table's fields, or the set appended
    std::vector<db::IndexDef> indices; // a table's key, or the one index
    QString mensagem; // what the log keeps of the step; empty: nothing
    QString nome() const; // "Registos", "funcionarios.vliquido", "Registos.FornIndex"
};

// Steps 1 to 10 in order: the labour register runs them all, the allowances window 8 and 9.
const std::vector<Passo> &Passos();

// A personnel database as a firm has one, for tests and benchmarks: the two original tables,
// then the steps up to ultimoPasso applied silently. Refuses a path that exists.
void CriaFicheiro(const QString &caminho, int ultimoPasso = 10);

// Whether a step's table, field set or index is there. A lookup that fails counts as missing.
bool PassoFeito(const db::Database &base, const Passo &passo);

struct Abertura
{
    std::optional<db::Database> base; // empty: the caller stays closed and tells the user erro
    QStringList acrescentados;        // what the upgrade added, in order (Passo::nome)
    QString erro;                     // translated: why base is empty, for the window to show as a warning
};

// Opens the personnel database of the control folder for the register and brings it up to the
// steps from primeiro to ultimo, each step in its own transaction and logged once it is
// committed. Never creates the file. Refused, with the reason in erro: an empty folder, a missing
// file or one that is not a database, a file without "funcionarios", a step the engine refuses
// (undone), and a file that may only be read while it lacks a table or field.
Abertura Abre(const QString &pastaControlo, int primeiro = 1, int ultimo = 10);

// Whether the user holds the HR right.
bool DireitoRH();

// The opening of an HR window: the HR right (without it erro is the text semDireito), the
// control folder read from the settings into PastaControlo, so that the upgrade and the window
// work on the same file, then Abre.
Abertura AbreJanela(int semDireito, int primeiro, int ultimo);

} // namespace EsquemaRecursosHumanos
