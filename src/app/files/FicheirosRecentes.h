#pragma once

// The list of the budget files opened last, as the File menu shows it and the per-user settings
// keep it (section "Recent Files", keys "RecentFile1" to "RecentFile7", the first the newest).
// The menu's captions are the list: element 0 is the separator shown while nothing is known,
// elements 1 to 10 hold one path each.

#include <QString>
#include <QStringList>

namespace FicheirosRecentes {

// The menu keeps up to this many entries up to date; a start-up may show more.
constexpr int kMaximoActualizado = 7;
constexpr int kMaximoMostrado = 10;

// The stored paths in their stored order, at most kMaximoMostrado; nothing when "RecentFile1" is
// missing or empty.
QStringList Ler();

// Each change works on the stored list as it is at that moment, in one save, so that another copy
// of the program that changed it since this one read it loses nothing; the captions (index 1
// onwards, index 0 untouched; grown to hold kMaximoActualizado + 1) then show what is stored.

// Puts a budget path first on the list and stores the positions down to the one it came from.
// Only budget files (".bvx", exactly) are listed: any other path leaves everything as it was, and
// the answer is false.
bool Adiciona(QStringList &legendas, const QString &caminho);

// Pushes a path onto the stored list without a check for duplicates.
void Guarda(const QString &caminho);

// Takes every entry equal to the path out of positions 1 to kMaximoActualizado (the ones below
// move up, the last becomes empty) and stores the seven positions.
void Remove(QStringList &legendas, const QString &caminho);

} // namespace FicheirosRecentes
