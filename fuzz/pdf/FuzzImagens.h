#pragma once

// The picture decoders and drawing importers of the PDF writer fed raw bytes: each either reads a
// picture within its caps or refuses it with one error, and never crashes, reads out of bounds or
// loops for ever. The fuzz targets and the corpus replay test share this entry.
#include "pdf/pictures/PdfImagens.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace fuzzpdf {

// Numbers written plainly, content only counted: the importers' own work is what is tested.
class ContagemConteudo final : public pdf::DrawingContentSink
{
public:
    void writeContent(const QByteArray &line) override { bytes += line.size() + 1; }
    QByteArray number(float value) const override { return QByteArray::number(value); }
    QByteArray scaled(float value) const override { return QByteArray::number(value); }
    QByteArray colourByte(int value) const override { return QByteArray::number(value); }
    float scaleFactor() const override { return 1; }
    qint64 bytes = 0;
};

// format: "jpeg", "png", "bmp", "gif", "tga", "wmf" or "eps". A GIF's frame and a BMP's mask
// come from the first byte, so both paths are explored.
inline int fuzzImagem(const char *format, const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    try {
        if (std::strcmp(format, "wmf") == 0 || std::strcmp(format, "eps") == 0) {
            ContagemConteudo sink;
            if (std::strcmp(format, "wmf") == 0)
                pdf::importWmf(bytes, 0, 0, 0, 0, sink);
            else
                pdf::importEps(bytes, 0, 0, 100, 0, sink);
            return 0;
        }
        pdf::ImageDecoding decoding;
        decoding.bytes = bytes;
        decoding.frameNumber = qint16(size > 0 ? 1 + data[0] % 3 : 1);
        if (size > 0 && data[0] % 2)
            decoding.colourMask = QStringLiteral("#1 1 1");
        if (std::strcmp(format, "jpeg") == 0)
            pdf::LoadJpeg(decoding);
        else if (std::strcmp(format, "png") == 0)
            pdf::LoadPng(decoding);
        else if (std::strcmp(format, "bmp") == 0)
            pdf::LoadBmp(decoding);
        else if (std::strcmp(format, "gif") == 0)
            pdf::LoadGif(decoding);
        else if (std::strcmp(format, "tga") == 0)
            pdf::LoadTga(decoding);
        // A decoded picture holds the samples its size says.
        if (decoding.image && decoding.image->samples.isEmpty())
            __builtin_trap();
    } catch (const pdf::PdfError &) {
    }
    return 0;
}

} // namespace fuzzpdf
