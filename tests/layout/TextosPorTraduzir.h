#pragma once

#include "layout/InspeccaoJanela.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

// The texts each window showed, by window and language (1 Portuguese … 4 French).
using TextosJanelas = QMap<QString, QMap<int, QList<InspeccaoJanela::TextoMostrado>>>;

// A text of another language's window that is the Portuguese the table translates, or a caption
// whose words are shown there word for word as the Portuguese window shows them, was left
// untranslated; what the window shows of its data reads the same in every language.
QStringList textosPorTraduzir(const TextosJanelas &textos, const QStringList &nomesGuardados);

// Every text the files in pasta (and the folders below it) hold, its databases' and its plans':
// what a window shows of its data, the same in every language.
QStringList textosGuardados(const QString &pasta);

// A text the program writes into a window (a row's label, a cell's state or marker, a label, a
// total's word) that another language's window shows exactly as the Portuguese one, with a word
// of three letters or more, was left untranslated: unless the table gives it in that language,
// or it is data: a figure, a date, or words the firm's files hold.
QStringList escritosPorTraduzir(const TextosJanelas &textos, const QStringList &guardados);
