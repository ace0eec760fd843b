#pragma once

#include "support/PdfChecks.h"

#include <QList>
#include <QSizeF>
#include <QString>
#include <QStringList>

// A written PDF read back page by page, as a reader shows it: the words where pdftotext places
// them and the rules the pages' own drawing leaves visible. Positions are points from the page's
// top-left corner.
namespace pdfcheck {

// A straight horizontal or vertical stroke: a stroked line or a rectangle's side, or a filled
// box thin enough to read as a line. What a later opaque fill covers is taken off it.
struct Rule
{
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0; // x1 <= x2, y1 <= y2
    bool horizontal() const { return y2 - y1 <= x2 - x1; }
};

struct Page
{
    QSizeF size; // the media box, points
    QList<Word> words;
    QList<Rule> rules;
};

// Every page of the file; an empty list when qpdf or pdftotext cannot read it.
QList<Page> pages(const QString &path);

// The rules of one page's content streams, as drawn on a page of that height (the streams'
// y runs upwards from the bottom edge).
QList<Rule> rulesOf(const QByteArray &content, double pageHeight);

// What a printer would spoil on the pages, one line each naming the page and the texts: a text
// reaching into the margin a printer cannot print (margin points from each edge), a rule
// through a text's box, two texts whose boxes overlap, a page holding nothing or only its foot
// (every text in its lowest seventh, or, below the head it repeats from the page before, an empty
// stretch and then its new texts alone).
QStringList layoutFaults(const QList<Page> &pages, double margin);

// The margin office printers leave unprinted: a sixth of an inch.
inline constexpr double PrinterMargin = 12.0;

} // namespace pdfcheck
