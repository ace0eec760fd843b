#pragma once

#include "common/Linguagens2.h"
#include "pdf/pictures/PdfImagens.h"

#include <QColor>

#include <gtest/gtest.h>

using PdfDescodificador = void (*)(pdf::ImageDecoding &);

// The colour of pixel (x, y from the top) of decoded samples stored bottom row first: RGB
// triples without a palette, else packed indices into it.
inline QRgb imagemCorDecodificada(const pdf::ImageObject &image, int x, int y)
{
    const int row = image.height - 1 - y;
    if (image.palette.isEmpty()) {
        const char *p = image.samples.constData() + 3 * (row * image.width + x);
        return qRgb(uchar(p[0]), uchar(p[1]), uchar(p[2]));
    }
    const int rowBytes = (image.width * image.bits + 7) / 8;
    const int bit = x * image.bits;
    const int v = (uchar(image.samples[row * rowBytes + bit / 8]) >> (8 - image.bits - bit % 8)) & ((1 << image.bits) - 1);
    return qRgb(uchar(image.palette[3 * v]), uchar(image.palette[3 * v + 1]), uchar(image.palette[3 * v + 2]));
}

// The decoder refuses bytes with error number and the text of textNumber, and fills nothing.
inline void imagemRecusada(PdfDescodificador decoder, const QByteArray &bytes, int number, int textNumber, int frame = 1)
{
    pdf::ImageDecoding d;
    d.bytes = bytes;
    d.frameNumber = qint16(frame);
    try {
        decoder(d);
        ADD_FAILURE() << "decoded";
    } catch (const pdf::PdfError &e) {
        EXPECT_EQ(e.number(), number);
        EXPECT_EQ(e.description(), Linguagens2::Traduz(textNumber));
    }
    EXPECT_FALSE(d.image);
}
