// The picture decoders on large pictures: 4000 x 3000 pixels in BMP 24-bit, GIF 8-bit and TGA
// run-length, each decoded and written into a PDF (target: under 0.5 s each), with QImage's read
// of the same file beside it. Then a 200-page report with an EPS and a WMF logo on every page:
// its time and file size.

#include "common/Linguagens2.h"
#include "pdf/pictures/PdfImagens.h"
#include "pdf/writer/clsPDFCreator.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr int benchLargura = 4000;
constexpr int benchAltura = 3000;

// With x up to 3999 and y up to 2999 each quotient stops at 99, so the sum is at most 198 and
// stays below 256, where GIF's control codes begin. The value is constant over 40 pixels of a row,
// which is what lets benchTga write exact runs.
int benchCor(int x, int y)
{
    return (x / 40 + y / 30) % 200;
}

QByteArray benchBmp()
{
    // BMP rows are padded to a multiple of 4 bytes. 4000 pixels take 12000 bytes, already a
    // multiple, but another width may need the padding.
    const int stride = (benchLargura * 3 + 3) / 4 * 4;
    QByteArray b(54, '\0');
    // Writes v little-endian, lowest byte first, as BMP header fields require whatever the
    // machine's byte order.
    const auto put = [&b](int at, qint64 v, int size) {
        for (int i = 0; i < size; ++i)
            b[at + i] = char((v >> (8 * i)) & 0xFF);
    };
    b[0] = 'B';
    b[1] = 'M';
    // The pixels start after the 14-byte file header and the 40-byte info header: 14 + 40 = 54,
    // also the size of b.
    put(10, 54, 4);
    put(14, 40, 4);
    put(18, benchLargura, 4);
    put(22, benchAltura, 4);
    put(26, 1, 2);
    put(28, 24, 2);
    QByteArray pixels(qsizetype(stride) * benchAltura, '\0');
    for (int y = 0; y < benchAltura; ++y)
        for (int x = 0; x < benchLargura; ++x) {
            char *p = pixels.data() + qsizetype(y) * stride + 3 * x;
            // The bytes of a pixel go in the order blue, green, red. The last two wrap at 256
            // through the cast to char.
            p[0] = char(benchCor(x, y));
            p[1] = char(x);
            p[2] = char(y);
        }
    return b + pixels;
}

QByteArray benchTga()
{
    QByteArray b(18, '\0');
    b[2] = 10;
    b[12] = char(benchLargura & 0xFF);
    b[13] = char(benchLargura >> 8);
    b[14] = char(benchAltura & 0xFF);
    b[15] = char(benchAltura >> 8);
    b[16] = 24;
    for (int y = 0; y < benchAltura; ++y)
        for (int x = 0; x < benchLargura; x += 40) {
            // The high bit marks a run and the low seven bits hold its length less one: 127 + 40 =
            // 167 = 128 + 39, so 40 pixels. The width must stay a multiple of 40, or the last run
            // would pass the end of the row.
            b += char(127 + 40);
            // The QByteArray in the middle makes these additions join bytes; three plain chars
            // would be summed as integers.
            b += char(benchCor(x, y)) + QByteArray(1, char(x / 40)) + char(y / 30);
        }
    return b;
}

// Codes written as literals, a clear code before the table would widen them, as simple encoders do.
QByteArray benchGif()
{
    QByteArray b("GIF89a");
    b += char(benchLargura & 0xFF) + QByteArray(1, char(benchLargura >> 8)) + char(benchAltura & 0xFF)
         + QByteArray(1, char(benchAltura >> 8));
    // The explicit length keeps the two zero bytes, at which a plain C string would end. 0xF7
    // announces a global table of 256 colours, so exactly 768 palette bytes must follow.
    b += QByteArray("\xF7\0\0", 3);
    for (int i = 0; i < 256; ++i)
        b += char(i) + QByteArray(1, char(255 - i)) + char(i / 2);
    b += ',' + QByteArray(4, '\0') + char(benchLargura & 0xFF) + QByteArray(1, char(benchLargura >> 8))
         + char(benchAltura & 0xFF) + QByteArray(1, char(benchAltura >> 8)) + '\0' + '\x08';
    QByteArray codes;
    quint32 buffer = 0;
    int held = 0;
    // Packs 9-bit codes from the lowest bit up. At most 7 bits are left over between calls, so
    // buffer never holds more than 16. The first code, 256, writes byte 0x00 and leaves one set
    // bit; colour 0 after it makes that byte 0x01 and leaves 2 bits.
    const auto emitCode = [&](int code) {
        buffer |= quint32(code) << held;
        held += 9;
        for (; held >= 8; held -= 8, buffer >>= 8)
            codes += char(buffer & 0xFF);
    };
    emitCode(256);
    int since = 0;
    for (int y = 0; y < benchAltura; ++y)
        for (int x = 0; x < benchLargura; ++x) {
            emitCode(benchCor(x, y));
            // A decoder adds one entry for each code after the first, from 258 on. 254 literals
            // fill 258 to 510, so the clear code is still read at 9 bits; one more literal would
            // fill 511 and widen the next code to 10.
            if (++since == 254) {
                emitCode(256);
                since = 0;
            }
        }
    emitCode(257);
    if (held > 0)
        codes += char(buffer & 0xFF);
    // Image data goes in blocks of up to 255 bytes, each after its length in one byte. The zero
    // added at the return is the empty block that ends them.
    for (qsizetype i = 0; i < codes.size(); i += 255) {
        const QByteArray block = codes.mid(i, 255);
        b += char(block.size()) + block;
    }
    return b + '\0' + ';';
}

// The bytes are built and stored before the clock starts, so the first time covers only the
// writer, from its construction to EndDoc. An error is printed beside the time and does not stop
// the run.
void benchImagem(const QTemporaryDir &dir, const char *name, const QByteArray &bytes)
{
    const QString path = dir.filePath(QLatin1String(name));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    f.close();
    QElapsedTimer timer;
    timer.start();
    clsPDFCreator pdf;
    pdf.BeginDoc(dir.filePath(QStringLiteral("imagem.pdf")));
    pdf.BeginPage();
    pdf.DrawImage(path, 0, 0, 500, 375);
    pdf.EndDoc();
    const qint64 ours = timer.elapsed();
    timer.restart();
    const QImage image(path);
    const qint64 qt = timer.elapsed();
    std::printf("%-8s decoded and written %6lld ms (target 500)   QImage read %6lld ms%s   error %d\n", name,
                static_cast<long long>(ours), static_cast<long long>(qt), image.isNull() ? " (cannot read)" : "",
                pdf.ErrNumber());
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    Linguagens2::CarregaTextos();
    QTemporaryDir dir;
    benchImagem(dir, "big.bmp", benchBmp());
    benchImagem(dir, "big.gif", benchGif());
    benchImagem(dir, "big.tga", benchTga());

    QFile eps(dir.filePath(QStringLiteral("logo.eps")));
    eps.open(QIODevice::WriteOnly);
    QByteArray drawing = "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 200 100\n%%EndSetup\n";
    for (int i = 0; i < 200; ++i)
        drawing += QByteArray::number(i) + " 0 m\n" + QByteArray::number(i) + " 100 l\n0.2 g\nS\n";
    eps.write(drawing + "showpage\n");
    eps.close();
    QFile wmf(dir.filePath(QStringLiteral("logo.wmf")));
    wmf.open(QIODevice::WriteOnly);
    QByteArray meta(18, '\0');
    // Appends one WMF record: its size in 16-bit words, the function number, then the parameters.
    // The size counts 3 words of header, so a triangle with 7 parameters gives 10. Only its low
    // byte is written, which limits a record to 252 parameters.
    const auto record = [&meta](int function, const QList<int> &words) {
        const int size = 3 + int(words.size());
        meta += char(size) + QByteArray(3, '\0') + char(function & 0xFF) + char(function >> 8);
        for (int w : words)
            meta += char(w & 0xFF) + QByteArray(1, char((w >> 8) & 0xFF));
    };
    record(0x020B, {0, 0});
    // Height comes before width here, so the window is 1000 wide and 500 high, the same 2:1 shape
    // as the EPS box.
    record(0x020C, {500, 1000});
    record(0x02FA, {0, 10, 0, 0, 0});
    record(0x02FC, {0, 0xFF, 0, 0});
    // Objects are numbered in the order they are created: the pen is 0 and the brush 1. Both must
    // be selected before the polygons that use them.
    record(0x012D, {1});
    record(0x012D, {0});
    for (int i = 0; i < 100; ++i)
        record(0x0324, {3, 0, 0, 1000, i, 500, 500});
    record(0, {});
    wmf.write(meta);
    wmf.close();

    QElapsedTimer timer;
    timer.start();
    clsPDFCreator pdf;
    const QString out = pdf.BeginDoc(dir.filePath(QStringLiteral("relatorio.pdf")));
    for (int page = 0; page < 200; ++page) {
        pdf.BeginPage();
        pdf.DrawImage(dir.filePath(QStringLiteral("logo.eps")), 20, 20, 100, 0);
        pdf.DrawImage(dir.filePath(QStringLiteral("logo.wmf")), 400, 20, 100, 0);
    }
    pdf.EndDoc();
    // The size is read after EndDoc, when the document has been finished, from the path BeginDoc
    // returned.
    std::printf("200 pages with an EPS and a WMF logo: %lld ms, %lld bytes, error %d\n",
                static_cast<long long>(timer.elapsed()), static_cast<long long>(QFileInfo(out).size()), pdf.ErrNumber());
    return 0;
}
