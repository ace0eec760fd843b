#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

// Written word-processing documents read back the plain way: the package opened with libzip, its
// parts parsed with pugixml.
namespace docxcheck {

// The bytes of one part of the package ("word/document.xml"); empty when it is not there.
QByteArray part(const QString &path, const char *name);
// The names of the package's parts, in the order they were stored.
QStringList partNames(const QString &path);

struct Paragraph
{
    QString text;        // the runs' text, pictures left out
    bool numbered = false;
    bool justified = false;
    int lineAtLeast = 0; // twentieths of a point; 0 when the paragraph sets none
    int pictures = 0;
    QString boldText;    // the text of the bold runs
    QString underlinedText;
    // The level of the built-in heading style the paragraph takes, as a word processor finds it:
    // a style named "heading N" with outline level N - 1. 0 for body text.
    int heading = 0;
};
std::vector<Paragraph> paragraphs(const QString &path);
// Every paragraph's text joined with "\n".
QString text(const QString &path);
// The inline pictures' sizes in points, in document order.
std::vector<std::pair<double, double>> pictureSizes(const QString &path);

} // namespace docxcheck
