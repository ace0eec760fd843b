#pragma once

#include <QByteArray>

#include <zip.h>

#include <functional>

// One part of a zip package read as a stream, for every reader of the office packages.
namespace office {

enum class ZipPartRead {
    Complete,
    Damaged,  // the package's data cannot be unpacked
    TooLarge, // more bytes arrived than the cap
};

// Reads the open entry to its end into bytes, or with cut only as far as the offset cut finds in
// what has arrived (-1: read on). The cap counts the bytes themselves as they arrive, and the
// buffer grows with them, never with the size the package states for the entry and never past
// the cap: an entry that unpacks beyond the cap is stopped there with no more than the cap held.
ZipPartRead readZipPart(zip_file_t *entry, qint64 cap, QByteArray &bytes,
                        const std::function<qsizetype(const QByteArray &)> &cut = {});

} // namespace office
