#pragma once

// The open budget written as a FIEBDC-3/2020 exchange file: ~V (the program, today's date, the
// encoding), ~K (the decimals each figure is written with, and the currency), the root concept (the
// works), the chapter headings (#) and the articles with their breakdowns (~D, the quantities as
// yields), long texts (~T) and measurement sheets (~M), and every activity and resource the
// articles are made of (~C with their own breakdowns, an activity's long text as its ~T). Prices
// are in the display currency: an article's is its unit sale price as the list shows it, a
// chapter's and the root's the totals of the summary, and a reader that works every price out from
// the lines, under the decimals ~K declares, comes to each of them to the cent. What the format
// has no place for goes in the breakdowns as lines of its own where it changes a price (a direct
// price as a concept of one currency unit, a margin as a percentage line, the rounding of a price
// whose lines at nine decimals stand by a half cent as a line of one currency unit) and is said.

#include "platform/db/Database.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace ExportacaoBc3 {

enum class Codificacao { Ansi, Utf8 };

struct Exportacao
{
    QByteArray bytes;
    // What the file cannot hold as the budget holds it, each a translated line, to be said
    // before writing.
    QStringList semLugar;
};

// The budget open in orcamento, read from its own tables (never the re-budgeting copies). The
// layer's error goes to the caller.
Exportacao Exporta(db::Database &orcamento, Codificacao codificacao);

// Writes the bytes whole at caminho: beside it first, then in its place. Answers the translated
// reason when it could not, empty when the file is whole on disk.
QString GravaFicheiro(const QString &caminho, const QByteArray &bytes);

} // namespace ExportacaoBc3
