#pragma once

// The PDF reader and its decoder fed raw bytes. The reader either reads a file within its bounds
// or records one error, and never crashes, reads out of bounds or loops for ever; the decoder
// gives back what zlib gives back for every stream zlib reads whole. The fuzz targets and the
// corpus replay test share these entries.
#include "pdf/filters/PdfInflate.h"
#include "pdf/writer/clsPDFCreator.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <zlib.h>

namespace fuzzpdf {

// Bytes written to a file of this process, then every reading operation on it, and each page
// imported into a document.
inline int fuzzLeitorPdf(const std::uint8_t *data, std::size_t size)
{
    const QString base = QDir::tempPath() + QStringLiteral("/brevantix-fuzz-%1").arg(QCoreApplication::applicationPid());
    const QString input = base + QStringLiteral(".pdf");
    {
        QFile f(input);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    clsPDFCreator pdf;
    QString title, subject, author;
    bool encrypted = false, pdfa = false;
    int version = 0;
    const int pages = pdf.GetInfo(input, title, subject, author, encrypted, pdfa, version);
    pdf.BeginDoc(base + QStringLiteral("-out.pdf"));
    for (int page = 0; page <= pages + 1 && page <= 40; ++page) {
        float w = 0, h = 0;
        qint16 r = 0;
        pdf.GetInfoPage(input, page, w, h, r);
        pdf.GetContentPage(input, page);
        pdf.ImportPage(input, page, 10, 10, 100, 0);
    }
    pdf.EndDoc();
    QFile::remove(base + QStringLiteral("-out.pdf"));
    QFile::remove(input);
    return 0;
}

// Our decoder beside zlib's raw inflate. Where zlib reads the stream whole, ours gives the same
// bytes; where zlib refuses it, ours may decode it (distance codes 30 and 31, a stored length
// whose complement is wrong, a reserved block) or stop with an error, but never crash.
inline int fuzzInflate(const std::uint8_t *data, std::size_t size)
{
    QByteArray ours(reinterpret_cast<const char *>(data), qsizetype(size));
    const int result = pdf::Inflate(ours);

    z_stream z{};
    if (inflateInit2(&z, -15) != Z_OK)
        return 0;
    QByteArray theirs;
    z.next_in = const_cast<Bytef *>(data);
    z.avail_in = uInt(size);
    int status = Z_OK;
    char buffer[65536];
    while (status == Z_OK) {
        z.next_out = reinterpret_cast<Bytef *>(buffer);
        z.avail_out = sizeof buffer;
        status = inflate(&z, Z_NO_FLUSH);
        theirs.append(buffer, qsizetype(sizeof buffer - z.avail_out));
        if (theirs.size() > pdf::InflateLimit)
            break;
        if (status == Z_BUF_ERROR && z.avail_in == 0)
            break;
    }
    inflateEnd(&z);
    if (status == Z_STREAM_END && theirs.size() <= pdf::InflateLimit) {
        if (result != pdf::InflateOk || ours != theirs)
            __builtin_trap();
    }
    return 0;
}

} // namespace fuzzpdf
