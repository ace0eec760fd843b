#pragma once

// The firm's vehicles and equipment month by month (table listaeq of "carvelo.listaeq"): the rows
// of one month, read by their month whatever machine wrote it, and the writes of the list, each
// addressing its rows by Id.

#include "platform/db/LoadedRecord.h"
#include "platform/db/Schema.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace ListaEquipamentos {

enum Coluna { ColId = 0, ColData = 1, ColTipo = 2, ColNome = 3, ColDataFb = 4, ColEstado = 5, ColObs = 6, NumColunas = 7 };

struct Linha
{
    qint64 id = 0;
    QString tipo, nome, datafb, estado, obs;
};

// The file of a control folder (its name found ignoring case).
QString Caminho(const QString &pastaControlo);

// The rows of the month of mes, by type then by the stored manufacture date as text; a row whose
// month cannot be read belongs to no month. Throws the layer's error when the file cannot be read.
std::vector<Linha> Carrega(const QString &pastaControlo, const QDate &mes);

// The description of the file's table, for the lengths its text fields take; nothing when the
// file or the table cannot be read.
std::optional<db::TableDef> Tabela(const QString &pastaControlo);

// The field a grid column stores; empty for the columns nothing is stored from.
QString Campo(int coluna);
// The condition class as stored: the text when it reads as 2, 3 or 4, else empty.
QString Estado(const QString &texto);

// Stores texto into the field of coluna of each row as the list showed it, in one transaction,
// through the shared save (Estado applied to the class): only while the field still holds what
// was shown, a row deleted meanwhile never written again; anything but a save writes nothing.
// Throws the layer's error and writes nothing then.
db::SaveResult Grava(const QString &pastaControlo, const std::vector<Linha> &linhas, int coluna, const QString &texto);
// A new empty row of the month labelled rotulo; its Id.
qint64 Insere(const QString &pastaControlo, const QString &rotulo);
// Adds to the month of mes (labelled rotulo) a copy of every row of the month before, in one
// transaction; the rows already there stay. Answers how many were copied.
int CopiaMesAnterior(const QString &pastaControlo, const QDate &mes, const QString &rotulo);
// Removes the row; answers whether it was still there.
bool Elimina(const QString &pastaControlo, qint64 id);

} // namespace ListaEquipamentos
