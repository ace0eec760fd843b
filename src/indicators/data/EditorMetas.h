#pragma once

// The goals file as the goals editor reads and writes it: the indicators listed (one per area
// and column), the values of a year beside them, matched by (area, coluna), and the writes of an
// edit. Showing a year writes nothing; a year that has no rows shows the year before, and the
// first value stored into it writes that copy first, in the same transaction.

#include "platform/db/LoadedRecord.h"
#include "platform/db/Value.h"

#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace db {
class Database;
}

namespace EditorMetas {

struct Indicador
{
    QString area;
    int coluna = 0;
};

struct Valores
{
    qint64 id = 0; // 0: the year before's row, not stored in this year yet
    int ano = 0;
    QString perspetiva;
    QString tipo;
    db::Value meta; // Null reads as -1
    db::Value minimo;
    int casasDecimais = 0;
    int ponderacao = 0;
    // The editable fields as the file gave them, which a save compares with what is stored.
    std::vector<std::pair<QString, db::Value>> lidos;
};

struct Ano
{
    int ano = 0;
    int anoOrigem = 0; // the year the values come from: ano, or ano - 1 while ano has none
    std::vector<std::optional<Valores>> valores; // by indicator
    bool copia() const { return anoOrigem != ano; }
};

// The fields a grid column of the editor stores; empty for the others.
QString Campo(int coluna);

// Makes tipometas on a file that lacks it; answers whether it did.
bool CriaTipoMetasSeFaltar(db::Database &ficheiro);

// The indicators of the year, by area then column; while the year has none, those of the latest
// year before it that has some.
std::vector<Indicador> Indicadores(db::Database &ficheiro, int ano);

// The values of each indicator in a year (or, while it has none, in the year before), the goal
// type of tipometas taking the place of the row's own where it is set.
Ano CarregaAno(db::Database &ficheiro, const std::vector<Indicador> &indicadores, int ano);

// What a save did: semMetas when the year has nothing to write into (no rows shown and none to
// copy); otherwise the save's answer.
struct Gravacao
{
    bool semMetas = false;
    db::SaveResult resultado;
};

// Stores valor into the field of coluna for the indicators at linhas (positions in indicadores
// and ano.valores) in the year shown, in one transaction and through the shared save: each row
// only while its field still holds what was shown, a row deleted meanwhile never written again.
// A copied year is first written whole; a goal type goes to tipometas (a row added where there
// is none) and to the rows of that indicator in every year; a weight above 5 is stored as 5.
// Anything but a save writes nothing. Throws the layer's error and writes nothing then.
Gravacao Grava(db::Database &ficheiro, const Ano &ano, const std::vector<Indicador> &indicadores,
               const std::vector<std::size_t> &linhas, int coluna, const db::Value &valor);

} // namespace EditorMetas
