#pragma once

#include "support/PdfChecks.h"

#include <QList>
#include <QSizeF>
#include <QString>
#include <QStringList>

// A written PDF read back page by page, as a reader shows it: the words where pdftotext places
// them and the rules the rendered pages show. Positions are points from the page's top-left
// corner.
namespace pdfcheck {

struct Page
{
    QSizeF size; // the media box, points
    QList<Word> words;
    QList<Rule> rules;
    // The rules down to a shorter length, read from the same rendering when pages() is asked for
    // them.
    QList<Rule> shortRules;
};

// Every page of the file; an empty list when pdfinfo cannot read it. With shortRules, each page's
// rules of at least that many points are read too.
QList<Page> pages(const QString &path, double shortRules = 0);

// What a printer would spoil on the pages, one line each naming the page and the texts: a text
// reaching into the margin a printer cannot print, a rule through a text's box, two texts whose
// boxes overlap, a page holding nothing, only the head it repeats from the page before (over an
// empty frame), or only its foot (every text in its lowest seventh, or, below the head it repeats
// from the page before, an empty stretch and then its new texts alone).
QStringList layoutFaults(const QList<Page> &pages);

} // namespace pdfcheck
