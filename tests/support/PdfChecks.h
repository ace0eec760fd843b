#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

// Checks of a written PDF file by the readers users have: qpdf and poppler, run as programs.
namespace pdfcheck {

struct ToolRun
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Runs program with arguments (no shell) and collects its exit code and output; a program that
// cannot start gives exit code -1 and the reason in err.
ToolRun run(const QString &program, const QStringList &arguments);
inline ToolRun tool(const char *program, const QStringList &arguments)
{
    return run(QLatin1String(program), arguments);
}

// The file passes `qpdf --check` with exit code 0 (warnings count as failure), and pdfinfo and
// pdftotext read it leaving nothing on stderr.
::testing::AssertionResult isValid(const QString &path);

// pdfinfo's fields ("Title", "Pages", "Page size", "PDF version", ...), values trimmed.
QMap<QString, QString> info(const QString &path);
// pdfinfo -meta: the XMP packet as stored.
QByteArray metadata(const QString &path);
// pdftotext of the whole file, in UTF-8.
QString text(const QString &path);
// A word as pdftotext -bbox places it: its page (from 1), its box in points from the page's top
// left, and its text.
struct Word
{
    int page = 0;
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    QString text;
    // The size of the word's page, in points.
    double pageWidth = 0, pageHeight = 0;
};
// Every word of the file, page by page in reading order.
QList<Word> words(const QString &path);
// The same, and into sizes each page's size in points, every page's whether it holds a word or
// not.
QList<Word> words(const QString &path, QList<QSizeF> *sizes);
// A straight rule as it shows on the rendered page: horizontal or vertical, its ends and its
// middle line in points from the page's top left, as words() places words.
struct Rule
{
    int page = 0;
    bool horizontal = true;
    // Along the rule: x for a horizontal one, y for a vertical one.
    double from = 0, to = 0;
    // Across it: the y of a horizontal rule's middle, the x of a vertical one's.
    double at = 0;
    double thickness = 0;
};
// Every horizontal and vertical run of dark ink at least minimum points long on the pages as
// pdftoppm renders them (no anti-aliasing, so the thinnest line shows): the rules a reader sees,
// whichever writer drew them and however. A filled dark box shows as a thick rule.
QList<Rule> rules(const QString &path, double minimum = 20);
// rules() for each of minima, from one rendering of the pages.
QList<QList<Rule>> rules(const QString &path, const QList<double> &minima);
// Whether the rule's middle line runs through the word's box (a tolerance inside its edges), on
// its page.
bool strikes(const Rule &rule, const Word &word, double tolerance = 0.5);
// "word" struck by "rule" for each such pair, empty when no rule runs through a word.
QStringList struckWords(const QList<Word> &words, const QList<Rule> &rules, double tolerance = 0.5);

// "word" page n (box) by a light rule at x for each word a light grey vertical rule, solid or
// dotted, runs through on the rendered page: the grey week rules the dark rules of rules() leave
// out. A word on a light band (a title on grey) is not taken for one. Only the pages the words
// are on are rendered.
QStringList lightRulesThrough(const QString &path, const QList<Word> &words);

// "word" page n (box) for each word outside the part of its page a printer reaches (the
// printer's margin in from every edge); empty when every word is inside.
QStringList outsidePrintableArea(const QList<Word> &words, double tolerance = 0.3);

// The horizontal scalings under 100 % the file's texts are drawn with, in per cent, in the order
// the pages draw them: how far each narrowed text was narrowed.
QList<double> narrowings(const QString &path);

// qpdf --json (version 2) of the file.
QJsonObject json(const QString &path);
// The file as qpdf writes it back with every stream uncompressed: what the streams say, for
// files whose writer compresses them.
QByteArray uncompressed(const QString &path);
// qpdf --show-xref, one line per object.
QStringList xref(const QString &path);

} // namespace pdfcheck
