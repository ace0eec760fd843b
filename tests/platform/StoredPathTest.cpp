#include "platform/fs/StoredPath.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

TEST(StoredPath, WindowsPathsFindTheirFilesWhateverTheCase)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("Obras/2024 Casa")));
    QFile f(dir.filePath(QStringLiteral("Obras/2024 Casa/orçamento.bvx")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();

    QString stored = dir.path();
    stored.replace(QLatin1Char('/'), QLatin1Char('\\'));
    const QString expected = dir.filePath(QStringLiteral("Obras/2024 Casa/orçamento.bvx"));
    EXPECT_EQ(fs::localPath(stored + QStringLiteral("\\OBRAS\\2024 casa\\ORÇAMENTO.bvx")), expected);
    // A part that is not on disk is kept as written, after the part that is.
    EXPECT_EQ(fs::localPath(stored + QStringLiteral("\\obras\\Novo\\a.bvx")), dir.filePath(QStringLiteral("Obras/Novo/a.bvx")));
    // A folder setting keeps its trailing separator.
    EXPECT_EQ(fs::localPath(stored + QStringLiteral("\\obras\\")), dir.filePath(QStringLiteral("Obras")) + QLatin1Char('/'));
#if !defined(Q_OS_WIN)
    EXPECT_EQ(fs::localPath(QStringLiteral("P:") + stored + QStringLiteral("\\Obras")), dir.filePath(QStringLiteral("Obras")));
#endif
    EXPECT_EQ(fs::findInFolder(dir.filePath(QStringLiteral("OBRAS/2024 Casa")), QStringLiteral("x.bvx")), QString());
}

TEST(StoredPath, JoinsWithOneSeparator)
{
    EXPECT_EQ(fs::joinPath(QStringLiteral("/tmp/nothing-here-x"), QStringLiteral("carvelo.configur")),
              QStringLiteral("/tmp/nothing-here-x/carvelo.configur"));
    EXPECT_EQ(fs::joinPath(QStringLiteral("/tmp/nothing-here-x/"), QStringLiteral("carvelo.configur")),
              QStringLiteral("/tmp/nothing-here-x/carvelo.configur"));
    EXPECT_EQ(fs::joinPath(QString(), QStringLiteral("a")), QStringLiteral("a"));
}

// A stored path of a million parts, as a damaged or hostile file may hold one, is made local in
// time and memory that grow with its length: the parts past the disk are kept as written.
TEST(StoredPath, APathOfManyPartsIsMadeLocalInTimeThatGrowsWithItsLength)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("Obras")));
    QString stored = dir.path() + QStringLiteral("\\OBRAS");
    QString expected = dir.filePath(QStringLiteral("Obras"));
    stored.reserve(5 << 20);
    expected.reserve(5 << 20);
    for (int i = 0; stored.size() < (5 << 20); ++i) {
        const QString part = i % 3 == 0 ? QStringLiteral("..") : i % 3 == 1 ? QStringLiteral(".") : QStringLiteral("Parte");
        stored += QLatin1Char('\\') + part;
        expected += QLatin1Char('/') + part;
    }
    EXPECT_EQ(runWithinBounds(qint64(400) << 20, 10, [&] { return fs::localPath(stored) == expected; }), BoundedRun::Done);
}

} // namespace
