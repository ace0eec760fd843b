#pragma once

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
    // What a package may hold before it is refused: a hostile or broken file that would unpack
    // into more than this is stopped while it is read, never held in memory.
    struct Limits
    {
        int entries = 4096;
        qint64 partBytes = qint64(256) << 20;
        qint64 totalBytes = qint64(1) << 30;
    };

    DocxPackage() = default;

    // Reads every part of the package at path, bounded (entry count, each part's size and the
    // total unpacked size, refusing what goes over with a reason); nothing on failure, *error set.
    static std::optional<DocxPackage> open(const QString &path, QString *error = nullptr);
    static std::optional<DocxPackage> open(const QString &path, const Limits &limits, QString *error = nullptr);

    QStringList parts() const; // part names as stored, e.g. "word/document.xml"
    bool has(const QString &name) const;
    QByteArray part(const QString &name) const; // empty when absent
    // Replaces the part of that name (names compare case-blind, as the package's own do) or adds
    // it after the others.
    void setPart(const QString &name, const QByteArray &bytes);
    void removePart(const QString &name);

    // Writes the package over path in one piece, keeping the permissions of the file it replaces;
    // false, with path as it was, on failure.
    bool save(const QString &path, QString *error = nullptr) const;

    // The sum of the parts' sizes.
    qint64 unpackedSize() const;

private:
    int indice(const QString &name) const;

    std::vector<std::pair<QString, QByteArray>> m_partes;
};

} // namespace office
