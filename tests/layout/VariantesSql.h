#pragma once

#include <QRegularExpression>
#include <QString>
#include <QStringList>

// The statements a body's texts may make, for the walks that put them to an engine: each text that
// begins as inicio says, alone or joined with the next texts (juntas in all), its QString::arg places filled
// in every way a walk tries: a place where a table goes with each of the probe's tables, any other
// with each short text of the same body and with a spare field (bvx_1 … bvx_<sobra>); with sobra 0,
// only the fillings that leave no place to a spare field.
QStringList variantesSql(const QRegularExpression &inicio, const QStringList &sondaTabelas, const QStringList &textos, int i,
                         int sobra, int juntas = 3);
