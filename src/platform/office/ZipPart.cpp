/*
 * Unpacks an open zip entry in 64 KB blocks, testing each against the cap before it is appended,
 * so bytes never holds more than the cap.
 */
#include "platform/office/ZipPart.h"

#include <algorithm>

namespace office {

ZipPartRead readZipPart(zip_file_t *entry, qint64 cap, QByteArray &bytes,
                        const std::function<qsizetype(const QByteArray &)> &cut)
{
    bytes.clear();
    char bloco[65536];
    for (;;) {
        const zip_int64_t lidos = zip_fread(entry, bloco, sizeof bloco);
        if (lidos < 0)
            return ZipPartRead::Damaged;
        if (lidos == 0)
            return ZipPartRead::Complete;
        const qint64 preciso = qint64(bytes.size()) + lidos;
        if (preciso > cap)
            return ZipPartRead::TooLarge;
        if (preciso > qint64(bytes.capacity()))
            bytes.reserve(qsizetype(std::min(cap, std::max(preciso, 2 * qint64(bytes.capacity())))));
        // cut is given everything gathered so far, not just this block, so its offset counts from
        // the start of bytes.
        bytes.append(bloco, qsizetype(lidos));
        if (cut)
            if (const qsizetype fim = cut(bytes); fim >= 0) {
                bytes.truncate(fim);
                return ZipPartRead::Complete;
            }
    }
}

} // namespace office
