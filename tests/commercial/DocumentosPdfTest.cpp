/*
 * Checks how a document's PDF files are found by name in a folder, and which document numbers a
 * folder holds, against real files in a temporary directory.
 */
#include "commercial/data/DocumentosPdf.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(DocumentosPdfTest, ADocumentsFilesAreItsMainFileThenItsHyphenFiles)
{
    QTemporaryDir raiz;
    const QString pasta = raiz.filePath(QStringLiteral("FF"));
    ASSERT_TRUE(QDir().mkpath(pasta));
    ASSERT_TRUE(QDir().mkpath(raiz.filePath(QStringLiteral("fora"))));
    // Only 12.PDF, 12-a.pdf and 12-b.pdf belong to 12: 123 and 12x merely start alike. 7 has no
    // main file, yet its hyphen file makes it count as a number.
    for (const char *nome : {"12-b.pdf", "12.PDF", "123.pdf", "12-a.pdf", "12x.pdf", "7-a.pdf", "notas.pdf"}) {
        QFile f(QDir(pasta).filePath(QString::fromLatin1(nome)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QFile fora(raiz.filePath(QStringLiteral("fora/x.pdf")));
    ASSERT_TRUE(fora.open(QIODevice::WriteOnly));
    fora.close();
    // A link out of the folder and a folder named like a file are nobody's file.
    ASSERT_TRUE(QFile::link(raiz.filePath(QStringLiteral("fora/x.pdf")), QDir(pasta).filePath(QStringLiteral("12-c.pdf"))));
    ASSERT_TRUE(QDir().mkpath(QDir(pasta).filePath(QStringLiteral("12-d.pdf"))));

    QStringList nomes;
    for (const QString &c : DocumentosPdf::Ficheiros(pasta, 12))
        nomes << QFileInfo(c).fileName();
    EXPECT_EQ(nomes, (QStringList{"12.PDF", "12-a.pdf", "12-b.pdf"}));
    EXPECT_EQ(DocumentosPdf::Numeros(pasta), (QSet<qint64>{7, 12, 123}));
    // 1 begins both 12 and 123 but owns nothing; a missing folder gives an empty set.
    EXPECT_TRUE(DocumentosPdf::Ficheiros(pasta, 1).isEmpty());
    EXPECT_TRUE(DocumentosPdf::Numeros(raiz.filePath(QStringLiteral("nenhuma"))).isEmpty());
}
