#include "FuzzImagens.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

// Every committed corpus input of the picture fuzz targets (the seeds made by the tests' writers
// and every input that ever failed) goes through the same entry as the fuzz target; under the
// sanitizer build a fault there fails the test.
TEST(PdfImagensFuzz, TheCorpusOfEveryFormatReplaysCleanly)
{
    for (const char *format : {"jpeg", "png", "bmp", "gif", "tga", "wmf", "eps"}) {
        const QDir folder(QStringLiteral(BREVANTIX_FUZZ_CORPUS "/") + QLatin1String(format));
        const QStringList files = folder.entryList(QDir::Files);
        EXPECT_FALSE(files.isEmpty()) << format;
        for (const QString &name : files) {
            SCOPED_TRACE(name.toStdString());
            QFile f(folder.filePath(name));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            const QByteArray bytes = f.readAll();
            EXPECT_EQ(fuzzpdf::fuzzImagem(format, reinterpret_cast<const std::uint8_t *>(bytes.constData()),
                                          std::size_t(bytes.size())),
                      0);
        }
    }
}
