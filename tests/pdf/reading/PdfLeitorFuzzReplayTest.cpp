#include "FuzzLeitor.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

// Every committed corpus input of the reader's and the decoder's fuzz targets goes through the
// same entry as the target; under the sanitizer build a fault there fails the test.
TEST(PdfLeitorFuzz, TheReaderAndDecoderCorporaReplayCleanly)
{
    for (const char *target : {"reader", "inflate"}) {
        const QDir folder(QStringLiteral(BREVANTIX_FUZZ_CORPUS "/") + QLatin1String(target));
        const QStringList files = folder.entryList(QDir::Files);
        EXPECT_FALSE(files.isEmpty()) << target;
        for (const QString &name : files) {
            SCOPED_TRACE(name.toStdString());
            QFile f(folder.filePath(name));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            const QByteArray bytes = f.readAll();
            const auto *data = reinterpret_cast<const std::uint8_t *>(bytes.constData());
            if (QLatin1String(target) == QLatin1String("reader"))
                EXPECT_EQ(fuzzpdf::fuzzLeitorPdf(data, std::size_t(bytes.size())), 0);
            else
                EXPECT_EQ(fuzzpdf::fuzzInflate(data, std::size_t(bytes.size())), 0);
        }
    }
}
