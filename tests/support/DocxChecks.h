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

// A task text as a word processor saves one, at path: the paragraphs "<label> com estilo" (in a
// style of its own based on another, with a footnote "Nota de <label>" and the word processor's
// last-edit bookmark), "Primeiro passo" and "Segundo passo" (a numbered list), a picture (the
// same PNG in every text), a link to a web page, and a final page set-up with a header; its
// default characters are 12 points of its theme's body font, Cambria.
void writeTaskText(const QString &path, const QString &label);

// What would keep a word processor from opening the package: XML parts that do not parse, parts
// with no content type, relationships to parts that are not there, drawing ids used twice.
QStringList packageProblems(const QString &path);

} // namespace docxcheck
