#include "FuzzTabela.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

// Every committed corpus input of the DBF fuzz target goes through the same entry as the target;
// under the sanitizer build a fault there fails the test.
TEST(XbaseFuzz, TheCorpusReplaysCleanly)
{
    const QDir folder(QStringLiteral(BREVANTIX_XBASE_CORPUS));
    const QStringList files = folder.entryList(QDir::Files);
    EXPECT_FALSE(files.isEmpty());
    for (const QString &name : files) {
        SCOPED_TRACE(name.toStdString());
        QFile f(folder.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        EXPECT_EQ(fuzzxbase::fuzzTabela(reinterpret_cast<const std::uint8_t *>(bytes.constData()), std::size_t(bytes.size())), 0);
    }
}
