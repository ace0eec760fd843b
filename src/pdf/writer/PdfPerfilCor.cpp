/*
 * Builds a complete sRGB display profile in memory from constants, with the same bytes at every
 * call. The tag data is made first, then the tag table and the body grow together while a running
 * offset tracks positions, and the header comes last because it states the total size. Small
 * helpers append the numbers big-endian, as ICC profiles require.
 */
#include "pdf/writer/PdfPerfilCor.h"

#include <cmath>

namespace pdf {

namespace {

void putU32(QByteArray &out, quint32 v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.append(char((v >> shift) & 0xFF));
}

void putU16(QByteArray &out, quint16 v)
{
    out.append(char(v >> 8));
    out.append(char(v & 0xFF));
}

// Signed 16.16 fixed point, rounded to the nearest step: 0.9642 * 65536 gives 63190, written as
// 0000F6D6.
void putFixed(QByteArray &out, double v)
{
    putU32(out, quint32(qint32(std::lround(v * 65536))));
}

QByteArray xyz(double x, double y, double z)
{
    QByteArray tag = "XYZ ";
    putU32(tag, 0);
    putFixed(tag, x);
    putFixed(tag, y);
    putFixed(tag, z);
    return tag;
}

} // namespace

QByteArray SrgbProfile()
{
    // Version 2 tags, which every PDF/A-1 reader knows.
    const QByteArray name = "sRGB IEC61966-2.1";
    QByteArray desc = "desc";
    putU32(desc, 0);
    // The stated length includes the closing zero byte: 17 characters count as 18.
    putU32(desc, quint32(name.size() + 1));
    desc += name + '\0';
    putU32(desc, 0); // no Unicode description
    putU32(desc, 0);
    putU16(desc, 0); // no ScriptCode description
    desc.append(char(0));
    desc.append(QByteArray(67, '\0'));

    QByteArray cprt = "text";
    putU32(cprt, 0);
    cprt += QByteArray("No copyright, use freely") + '\0';

    // The sRGB transfer curve, sampled.
    QByteArray curve = "curv";
    putU32(curve, 0);
    constexpr int samples = 1024;
    putU32(curve, samples);
    for (int i = 0; i < samples; ++i) {
        // Dividing by samples - 1 makes the last sample exactly 1, so the curve runs from 0 to
        // 65535.
        const double v = double(i) / (samples - 1);
        const double linear = v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        putU16(curve, quint16(std::lround(linear * 65535)));
    }

    struct Tag
    {
        const char *signature;
        QByteArray data;
    };
    // Primaries adapted to the D50 connection space.
    const Tag tags[] = {
        {"desc", desc},
        {"cprt", cprt},
        {"wtpt", xyz(0.9642, 1.0, 0.8249)},
        {"rXYZ", xyz(0.4361, 0.2225, 0.0139)},
        {"gXYZ", xyz(0.3851, 0.7169, 0.0971)},
        {"bXYZ", xyz(0.1431, 0.0606, 0.7141)},
        {"rTRC", curve},
    };
    const int tagCount = int(std::size(tags)) + 2; // gTRC and bTRC share rTRC's data

    QByteArray table;
    QByteArray body;
    // Header, tag count and 12 bytes a table entry: nine tags put the first data at 240.
    int offset = 128 + 4 + 12 * tagCount;
    quint32 curveOffset = 0;
    for (const Tag &tag : tags) {
        table += tag.signature;
        putU32(table, quint32(offset));
        putU32(table, quint32(tag.data.size()));
        if (QByteArray(tag.signature) == "rTRC")
            curveOffset = quint32(offset);
        // Pads a copy, because the table states the unpadded size: the 33 bytes of "cprt" take 36
        // in the body.
        QByteArray data = tag.data;
        while (data.size() % 4)
            data.append('\0');
        body += data;
        offset += int(data.size());
    }
    // These entries point at the curve already stored, so the loop above must have met "rTRC"
    // first.
    for (const char *shared : {"gTRC", "bTRC"}) {
        table += shared;
        putU32(table, curveOffset);
        putU32(table, quint32(curve.size()));
    }

    QByteArray header;
    // After the loop, offset is the end of the last padded tag and so the whole profile's size.
    putU32(header, quint32(offset));
    putU32(header, 0);            // preferred module
    putU32(header, 0x02100000);   // version 2.1
    header += "mntrRGB XYZ ";
    for (quint16 part : {2026, 1, 1, 0, 0, 0})
        putU16(header, part);
    header += "acsp";
    putU32(header, 0);            // platform
    putU32(header, 0);            // flags
    putU32(header, 0);            // manufacturer
    putU32(header, 0);            // model
    header.append(QByteArray(8, '\0')); // attributes
    putU32(header, 0);            // perceptual intent
    putFixed(header, 0.9642);     // D50
    putFixed(header, 1.0);
    putFixed(header, 0.8249);
    putU32(header, 0);            // creator
    // The fields above take 84 bytes, so 44 zeros complete the 128 on which every tag offset is
    // based.
    header.append(QByteArray(128 - header.size(), '\0'));

    QByteArray profile = header;
    putU32(profile, quint32(tagCount));
    return profile + table + body;
}

} // namespace pdf
