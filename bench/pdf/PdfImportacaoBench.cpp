// The PDF reader's speed: its decoder beside zlib's on 10 MB of page content (target: at least
// a third of zlib's speed); GetInfo on a file of 1,000 pages and 50,000 objects packed in object
// streams (target: under 0.5 s); ImportPage of every page of a 200-page file (target: at least
// 200 pages a second). zlib is only the yardstick; qpdf packs the object streams.

#include "pdf/filters/PdfInflate.h"
#include "pdf/writer/clsPDFCreator.h"

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <zlib.h>

namespace {

// Rows are added until the size is reached and the last is cut wherever it falls, which is enough
// for text that is only compressed. The numbers repeat after 1000 and 800 rows, so the whole text
// repeats every 4000.
QByteArray pageContent(qsizetype size)
{
    QByteArray page;
    for (int row = 0; page.size() < size; ++row)
        page += "0.9 0.9 0.9 rg\r34.016 " + QByteArray::number(700 - (row % 1000) * 0.55, 'f', 3)
                + " 493.228 14.173 re\rf\rBT /F1 9 Tf 40 " + QByteArray::number(row % 800) + " Td (Artigo "
                + QByteArray::number(row * 7 % 1000) + ") Tj ET\r";
    return page.left(size);
}

QByteArray rawDeflate(const QByteArray &input)
{
    // compressBound gives room for the worst case; compress2 then sets size to the bytes really
    // written, and the resize drops the rest.
    uLongf size = compressBound(uLong(input.size()));
    QByteArray out(qsizetype(size), 0);
    compress2(reinterpret_cast<Bytef *>(out.data()), &size, reinterpret_cast<const Bytef *>(input.constData()),
              uLong(input.size()), 6);
    out.resize(qsizetype(size));
    // Skips the two-byte zlib header so that raw deflate data comes first. The four-byte checksum
    // stays at the end, after the final block.
    return out.mid(2);
}

// Built on the first call and kept, so both decoders work on the same bytes.
const QByteArray &content10()
{
    static const QByteArray c = pageContent(10 << 20);
    return c;
}

void BM_InflateOurs(benchmark::State &state)
{
    const QByteArray packed = rawDeflate(content10());
    for (auto _ : state) {
        // A fresh copy each round keeps packed unchanged. QByteArray shares its bytes until one
        // side writes, so the copy itself costs little.
        QByteArray data = packed;
        benchmark::DoNotOptimize(pdf::Inflate(data));
    }
    // Counts the unpacked bytes, as the zlib benchmark does; the two rates can be compared only
    // while both count the same thing.
    state.SetBytesProcessed(state.iterations() * content10().size());
}
BENCHMARK(BM_InflateOurs)->Unit(benchmark::kMillisecond);

void BM_InflateZlib(benchmark::State &state)
{
    const QByteArray packed = rawDeflate(content10());
    // Allocated once outside the loop at exactly the unpacked size, so a single inflate call with
    // Z_FINISH can complete the stream.
    QByteArray out(content10().size(), 0);
    for (auto _ : state) {
        z_stream z{};
        // Negative window bits mean raw deflate with a 32 KB window. With 15, zlib would look for
        // the header that rawDeflate has removed.
        inflateInit2(&z, -15);
        z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(packed.constData()));
        z.avail_in = uInt(packed.size());
        z.next_out = reinterpret_cast<Bytef *>(out.data());
        z.avail_out = uInt(out.size());
        benchmark::DoNotOptimize(inflate(&z, Z_FINISH));
        // Frees the state inflateInit2 allocated in this round; setting up and releasing are part
        // of the time measured.
        inflateEnd(&z);
    }
    state.SetBytesProcessed(state.iterations() * content10().size());
}
BENCHMARK(BM_InflateZlib)->Unit(benchmark::kMillisecond);

// A classic file of pages pages, each with its content and enough small objects to make
// objects in all, packed into object streams by qpdf when pack is set.
QString manyObjects(const QTemporaryDir &dir, int pages, int objects, bool pack)
{
    QByteArray out = "%PDF-1.5\n";
    // Entry 0 stands for the free object 0, so an index is also an object number and
    // offsets.size() is the number the next object will get.
    std::vector<qint64> offsets(1, 0);
    const auto add = [&](const QByteArray &body) {
        // The offset must be taken before the object is appended, as the xref table points to its
        // first byte.
        offsets.push_back(out.size());
        out += QByteArray::number(qint64(offsets.size() - 1)) + " 0 obj\n" + body + "\nendobj\n";
    };
    // Each page has its own object and its content besides the extra ones. 50000 objects over 1000
    // pages give 48 extras, and 50,003 objects in all with the catalog, page tree and font.
    const int extra = std::max(0, objects / pages - 2);
    add("<< /Type /Catalog /Pages 2 0 R >>");
    QByteArray kids;
    // The page tree is written before the pages, so their numbers are worked out ahead. With 48
    // extras the pages are 4, 54, 104 and so on; adding an object before or between them must
    // change this formula.
    for (int p = 0; p < pages; ++p)
        kids += QByteArray::number(4 + p * (2 + extra)) + " 0 R ";
    add("<< /Type /Pages /Kids [" + kids + "] /Count " + QByteArray::number(pages) + " /MediaBox [0 0 595 842] >>");
    add("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
    for (int p = 0; p < pages; ++p) {
        // The number this page is about to get. Its content must follow as self + 1 and its extras
        // from self + 2, so the order of the add calls below is fixed.
        const qint64 self = qint64(offsets.size());
        QByteArray list;
        for (int e = 0; e < extra; ++e)
            list += QByteArray::number(self + 2 + e) + " 0 R ";
        const QByteArray text = "BT /F1 12 Tf 72 700 Td (Page " + QByteArray::number(p + 1) + ") Tj ET";
        add("<< /Type /Page /Parent 2 0 R /Contents " + QByteArray::number(self + 1)
            + " 0 R /Resources << /Font << /F1 3 0 R >> >> /Extra [" + list + "] >>");
        add("<< /Length " + QByteArray::number(text.size()) + " >>\nstream\n" + text + "\nendstream");
        for (int e = 0; e < extra; ++e)
            add("<< /N " + QByteArray::number(e) + " >>");
    }
    const qint64 xref = out.size();
    out += "xref\n0 " + QByteArray::number(qint64(offsets.size())) + "\n0000000000 65535 f \n";
    // Each entry must be exactly 20 bytes, including the space before the line end, because
    // readers find an entry by multiplying its number by 20.
    for (std::size_t n = 1; n < offsets.size(); ++n)
        out += QByteArray::number(offsets[n]).rightJustified(10, '0') + " 00000 n \n";
    out += "trailer\n<< /Size " + QByteArray::number(qint64(offsets.size())) + " /Root 1 0 R >>\nstartxref\n"
           + QByteArray::number(xref) + "\n%%EOF\n";
    const QString plain = dir.filePath(QStringLiteral("plain%1.pdf").arg(pages));
    QFile f(plain);
    f.open(QIODevice::WriteOnly);
    f.write(out);
    f.close();
    if (!pack)
        return plain;
    const QString packed = dir.filePath(QStringLiteral("packed%1.pdf").arg(pages));
    // Waits for qpdf to end before the path is returned. qpdf must be found on the search path,
    // but only when pack is set.
    QProcess::execute(QStringLiteral("qpdf"), {QStringLiteral("--object-streams=generate"), plain, packed});
    return packed;
}

void BM_GetInfo1000Pages50000Objects(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = manyObjects(dir, 1000, 50000, true);
    for (auto _ : state) {
        clsPDFCreator pdf; // a new writer reads the file anew
        QString t, s, a;
        bool e = false, p = false;
        int v = 0;
        // The page count is checked every round, so a failed read is not reported as a fast one.
        // SkipWithError does not leave the loop, hence the break.
        if (pdf.GetInfo(path, t, s, a, e, p, v) != 1000) {
            state.SkipWithError(("the file was not read: " + pdf.ErrDescription().toStdString()).c_str());
            break;
        }
    }
}
BENCHMARK(BM_GetInfo1000Pages50000Objects)->Unit(benchmark::kMillisecond);

void BM_ImportEveryPageOf200(benchmark::State &state)
{
    QTemporaryDir dir;
    // 600 objects over 200 pages leave one extra object a page, and the file keeps its plain xref
    // table.
    const QString path = manyObjects(dir, 200, 600, false);
    for (auto _ : state) {
        // One writer imports all 200 pages of a round, and the time includes BeginDoc and EndDoc.
        clsPDFCreator pdf;
        pdf.BeginDoc(dir.filePath(QStringLiteral("out.pdf")));
        for (int page = 1; page <= 200; ++page) {
            pdf.BeginPage();
            pdf.ImportPage(path, page, 0, 0);
        }
        pdf.EndDoc();
        if (pdf.ErrNumber() != 0) {
            state.SkipWithError(("the import failed: " + pdf.ErrDescription().toStdString()).c_str());
            break;
        }
    }
    // kIsRate divides the total by the measured time: 200 pages a round, so the target of 200
    // pages a second allows one second a round.
    state.counters["pages/s"] = benchmark::Counter(200.0 * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ImportEveryPageOf200)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
