#pragma once

#include "platform/office/OfficeFile.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

// A word-processing file (.docx) as the zip package it is: its parts by name, read whole and
// within bounds, changed in memory and written back in one piece.
namespace office {

class DocxPackage
{
public:
    // What a package may hold before it is refused: one whose entries state more is refused
    // before anything is unpacked, and one that unpacks into more than it states is stopped as
    // it is read, so that no package makes the program hold much more than the total.
    struct Limits
    {
        int entries = 4096;
        qint64 partBytes = PackagePartLimit;
        qint64 totalBytes = PackageTotalLimit;
    };

    // Why a package is refused, for a message the user reads in his language; the detail
    // beside it names the part.
    enum class Refusal {
        None,
        NotFound,
        NotAPackage,  // not a zip, or one that cannot be read
        Damaged,      // an entry or a part that cannot be read or unpacked
        TooLarge,     // too many parts, a part or the whole past the bounds
        DocumentType, // an XML part declares a document type
        TooDeep,      // an XML part nests deeper than XmlDepthLimit
        TableTooLarge, // a text's table wider, or its tables larger, than a text's reader takes
    };

    DocxPackage() = default;

    // Reads every part of the package at path, bounded (entry count, each part's size and the
    // total unpacked size, refusing what goes over with a reason); nothing on failure, *error set
    // (and *refusal, its kind).
    static std::optional<DocxPackage> open(const QString &path, QString *error = nullptr);
    static std::optional<DocxPackage> open(const QString &path, const Limits &limits, QString *error = nullptr,
                                           Refusal *refusal = nullptr);

    QStringList parts() const; // part names as stored, e.g. "word/document.xml"
    bool has(const QString &name) const;
    QByteArray part(const QString &name) const; // empty when absent
    // Replaces the part of that name (names compare case-blind, as the package's own do) or adds
    // it after the others.
    void setPart(const QString &name, const QByteArray &bytes);
    void removePart(const QString &name);

    // Writes the package over path in one piece, keeping the permissions of the file it replaces;
    // false, with path as it was, on failure (*written: the writer's step and reason, when it was
    // the file that could not be written).
    bool save(const QString &path, QString *error = nullptr, fs::WriteResult *written = nullptr) const;

    // Why the package is refused for what its XML holds: the first part, whatever its name, that
    // is XML and declares a document type or nests deeper than XmlDepthLimit; empty when none
    // does. Every reader of a text asks before it reads a part.
    QString refusedXmlPart(Refusal *refusal = nullptr) const;

    // The sum of the parts' sizes.
    qint64 unpackedSize() const;

private:
    int indice(const QString &name) const;

    std::vector<std::pair<QString, QByteArray>> m_partes;
};

} // namespace office
