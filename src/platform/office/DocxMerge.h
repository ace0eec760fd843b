#pragma once

#include <QString>

// A word-processing text put into the document being written at its insertion point, as a word
// processor inserts a file there: the text's body without its final page set-up; the pictures,
// notes and other parts it reaches copied under fresh names and ids (a picture met again is
// stored once); the styles the document lacks added, those it has keeping the document's look;
// its lists given ids of their own, so that they neither clash with the document's nor run on
// from another text; drawing ids unique in the whole document.
namespace office {

class DocxPackage;
class WordDocument;

class DocxMerge
{
public:
    // false, with the document as it was and *error set, when the package holds no readable text.
    static bool insert(WordDocument &target, const DocxPackage &text, QString *error = nullptr);
    // The text of the file at path, read within the package's bounds.
    static bool insertFile(WordDocument &target, const QString &path, QString *error = nullptr);

private:
    class Fusao;
};

} // namespace office
