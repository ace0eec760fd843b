/*
 * Checks that DocxPackage turns a zip file into named parts, lets them be changed in memory and
 * writes them back. The tests of the limits save a package first, open that file again under given
 * bounds, and look at the parts or at the reason for the refusal. The files live in a TempDir of
 * each test, so a listing of that folder also shows whether a save left something behind.
 */
#include "platform/office/DocxPackage.h"
#include "platform/office/WordDocument.h"

#include "support/DocxChecks.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// One repeated byte compresses to almost nothing, so a file that is small on disk can unpack to
// megabytes.
QByteArray pacoteRepetido(qsizetype tamanho)
{
    return QByteArray(tamanho, 'a');
}

} // namespace

TEST(DocxPackage, ReadsAWrittenDocumentWholeAndWritesItsChangesBack)
{
    TempDir dir;
    office::WordDocument d;
    d.typeText(QStringLiteral("Betão armado"));
    const QString caminho = dir.path(QStringLiteral("texto.docx"));
    ASSERT_TRUE(d.save(caminho));

    QString erro;
    auto pacote = office::DocxPackage::open(caminho, &erro);
    ASSERT_TRUE(pacote) << erro.toStdString();
    EXPECT_EQ(pacote->parts(), docxcheck::partNames(caminho));
    EXPECT_TRUE(pacote->has(QStringLiteral("word/document.xml")));
    // Part names are found whatever their case, while an absent part gives empty bytes and no
    // failure.
    EXPECT_TRUE(pacote->has(QStringLiteral("WORD/Document.xml")));
    EXPECT_EQ(pacote->part(QStringLiteral("word/styles.xml")), docxcheck::part(caminho, "word/styles.xml"));
    EXPECT_TRUE(pacote->part(QStringLiteral("word/absent.xml")).isEmpty());

    QByteArray corpo = pacote->part(QStringLiteral("word/document.xml"));
    corpo.replace("Betão armado", "Alvenaria");
    pacote->setPart(QStringLiteral("word/document.xml"), corpo);
    // The length is given so that the array is exactly four bytes: 0x89, P, N and G.
    pacote->setPart(QStringLiteral("word/media/extra.png"), QByteArray("\x89PNG", 4));
    pacote->removePart(QStringLiteral("word/numbering.xml"));
    ASSERT_TRUE(pacote->save(caminho, &erro)) << erro.toStdString();

    EXPECT_EQ(docxcheck::text(caminho), QStringLiteral("Alvenaria"));
    const QStringList nomes = docxcheck::partNames(caminho);
    EXPECT_EQ(nomes.first(), QStringLiteral("[Content_Types].xml"));
    EXPECT_TRUE(nomes.contains(QStringLiteral("word/media/extra.png")));
    EXPECT_FALSE(nomes.contains(QStringLiteral("word/numbering.xml")));
    // Hidden files are listed too, so a temporary file left by saving over the package's own
    // source would show here.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("texto.docx")});
}

TEST(DocxPackage, RefusesWhatGoesOverItsBoundsWithAReason)
{
    TempDir dir;
    struct Caso
    {
        const char *nome;
        int partes;
        qsizetype tamanho;
        office::DocxPackage::Limits limites;
        const char *razao; // empty: read
    };
    // Each refused row breaks one limit: 4 parts against 3, 1,001 bytes against 1,000, and 3 x
    // 1,000 = 3,000 against 2,999. The first row sits exactly on all three limits and must be
    // read, so the bounds are inclusive.
    const Caso casos[] = {
        {"dentro.docx", 3, 1000, {3, 1000, 3000}, ""},
        {"entradas.docx", 4, 10, {3, 1000, 3000}, "too many parts"},
        {"parte.docx", 1, 1001, {3, 1000, 3000}, "too large"},
        {"total.docx", 3, 1000, {3, 1000, 2999}, "package too large"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        office::DocxPackage p;
        for (int i = 0; i < c.partes; ++i)
            p.setPart(QStringLiteral("word/p%1.xml").arg(i), pacoteRepetido(c.tamanho));
        const QString caminho = dir.path(QString::fromLatin1(c.nome));
        ASSERT_TRUE(p.save(caminho));
        QString erro;
        const auto lido = office::DocxPackage::open(caminho, c.limites, &erro);
        if (*c.razao == 0) {
            ASSERT_TRUE(lido) << erro.toStdString();
            EXPECT_EQ(lido->unpackedSize(), c.partes * c.tamanho);
        } else {
            EXPECT_FALSE(lido);
            EXPECT_TRUE(erro.contains(QString::fromLatin1(c.razao))) << erro.toStdString();
        }
    }
}

TEST(DocxPackage, StopsAPartThatUnpacksBeyondTheSizeItStates)
{
    TempDir dir;
    office::DocxPackage p;
    p.setPart(QStringLiteral("word/document.xml"), pacoteRepetido(4 << 20));
    const QString caminho = dir.path(QStringLiteral("mente.docx"));
    ASSERT_TRUE(p.save(caminho));
    // The part holds 4 MiB and the cap below is 1 MiB, but the file now states 100 bytes, which
    // every limit allows. The refusal therefore has to come from what really unpacks.
    declaraTamanhoNoZip(caminho, "word/document.xml", 100);
    QString erro;
    EXPECT_FALSE(office::DocxPackage::open(caminho, {10, 1 << 20, 1 << 20}, &erro));
    EXPECT_FALSE(erro.isEmpty());
}

TEST(DocxPackage, RefusesWhatIsNoPackageAndLeavesTheFileAsItWasWhenItCannotWrite)
{
    TempDir dir;
    QString erro;
    EXPECT_FALSE(office::DocxPackage::open(dir.path(QStringLiteral("nada.docx")), &erro));
    EXPECT_FALSE(erro.isEmpty());

    const QString texto = dir.path(QStringLiteral("texto.docx"));
    QFile f(texto);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a zip");
    f.close();
    erro.clear();
    EXPECT_FALSE(office::DocxPackage::open(texto, &erro));
    EXPECT_FALSE(erro.isEmpty());

    // A folder stands where the file would go: the rename fails and nothing is left behind.
    const QString pasta = dir.path(QStringLiteral("pasta.docx"));
    // The folder has a subfolder in it, so a rename cannot take its place as it might with an
    // empty one.
    ASSERT_TRUE(QDir().mkpath(pasta + QStringLiteral("/dentro")));
    office::DocxPackage p;
    p.setPart(QStringLiteral("word/document.xml"), QByteArray("<w:document/>"));
    erro.clear();
    EXPECT_FALSE(p.save(pasta, &erro));
    EXPECT_FALSE(erro.isEmpty());
    EXPECT_TRUE(QFileInfo(pasta).isDir());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{QStringLiteral("pasta.docx"), QStringLiteral("texto.docx")}));
    EXPECT_FALSE(p.save(dir.path(QStringLiteral("falta/novo.docx"))));
}

TEST(DocxPackage, APartThatUnderstatesItsSizeIsHeldWithinTheCapAsItArrives)
{
    // Stated as 1,000 bytes, the part unpacks to just under the cap: it is read, and the memory it
    // took never went past the cap on the way.
    TempDir dir;
    office::DocxPackage p;
    const qsizetype cap = 3 << 20;
    // The part is 3,145,728 - 1,000 = 3,144,728 bytes. The total limit below is twice the cap, so
    // the limit for one part is the one under test.
    p.setPart(QStringLiteral("word/document.xml"), pacoteRepetido(cap - 1000));
    const QString caminho = dir.path(QStringLiteral("mente.docx"));
    ASSERT_TRUE(p.save(caminho));
    declaraTamanhoNoZip(caminho, "word/document.xml", 1000);
    QString erro;
    const auto lido = office::DocxPackage::open(caminho, {10, cap, qint64(cap) * 2}, &erro);
    ASSERT_TRUE(lido) << erro.toStdString();
    const QByteArray parte = lido->part(QStringLiteral("word/document.xml"));
    EXPECT_EQ(parte.size(), cap - 1000);
    // A buffer doubled from the stated 1,000 bytes would step from 2,048,000 to 4,096,000, past
    // the cap of 3,145,728, so its growth has to be held at the cap.
    EXPECT_LE(parte.capacity(), cap);
}
