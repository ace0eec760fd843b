#include "platform/office/DocxMerge.h"
#include "platform/office/DocxPackage.h"
#include "platform/office/DocxTextBridge.h"
#include "platform/office/ProjectPlan.h"
#include "platform/office/WordDocument.h"
#include "platform/office/Workbook.h"

#include "support/DocxChecks.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QFileInfo>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <functional>

#include <sys/stat.h>

namespace {

QString pedeWorkbook(const QString &caminho)
{
    office::WorkbookWriter w;
    w.setText(1, 1, QStringLiteral("Betão"));
    w.setNumber(2, 1, 12.5);
    w.save(caminho);
    return caminho;
}

// A package's part with a document type declared in front of its root.
QByteArray comDocumentType(const QByteArray &xml)
{
    QByteArray r = xml;
    const qsizetype fimDeclaracao = r.startsWith("<?xml") ? r.indexOf("?>") + 2 : 0;
    r.insert(fimDeclaracao, "<!DOCTYPE d [<!ENTITY xxe \"injectado\">]>");
    return r;
}

} // namespace

// Every office writer saves in one piece through the same routine: the file it replaces keeps its
// permissions, a new one gets the umask's, never the owner-only ones of a temporary file.
TEST(OfficeFile, EveryWriterKeepsAReplacedFilesPermissionsAndGivesANewOneTheUmasks)
{
    TempDir dir;
    struct Escritor
    {
        const char *nome;
        std::function<bool(const QString &)> grava;
    };
    const Escritor escritores[] = {
        {"texto.docx",
         [](const QString &c) {
             office::WordDocument d;
             d.typeText(QStringLiteral("Betão armado"));
             return d.save(c);
         }},
        {"livro.xlsx",
         [](const QString &c) {
             pedeWorkbook(c);
             return true;
         }},
        {"plano.xml",
         [](const QString &c) {
             office::ProjectPlan p;
             p.createNew();
             return p.saveAs(c);
         }},
        {"pacote.docx",
         [](const QString &c) {
             office::DocxPackage p;
             p.setPart(QStringLiteral("word/document.xml"), QByteArray("<w:document/>"));
             return p.save(c);
         }},
    };
    const mode_t mascara = umask(0002);
    for (const Escritor &e : escritores) {
        SCOPED_TRACE(e.nome);
        const QString novo = dir.path(QStringLiteral("novo-") + QLatin1String(e.nome));
        ASSERT_TRUE(e.grava(novo));
        struct stat s{};
        ASSERT_EQ(stat(QFile::encodeName(novo).constData(), &s), 0);
        EXPECT_EQ(s.st_mode & 0777, 0664u);

        const QString partilhado = dir.path(QStringLiteral("partilhado-") + QLatin1String(e.nome));
        ASSERT_TRUE(e.grava(partilhado));
        ASSERT_EQ(chmod(QFile::encodeName(partilhado).constData(), 0640), 0);
        ASSERT_TRUE(e.grava(partilhado));
        ASSERT_EQ(stat(QFile::encodeName(partilhado).constData(), &s), 0);
        EXPECT_EQ(s.st_mode & 0777, 0640u);
    }
    umask(mascara);
}

// A package of a few hundred bytes whose four parts each state 250 MB is refused from what it
// states, before a byte is inflated, and the reader never takes memory for what was only stated.
TEST(OfficeFile, APackageStatingMoreThanItMayHoldIsRefusedBeforeAnythingIsInflated)
{
    TempDir dir;
    constexpr quint32 declarado = 250u * 1000 * 1000;

    office::DocxPackage p;
    for (int i = 0; i < 4; ++i)
        p.setPart(QStringLiteral("word/p%1.xml").arg(i), QByteArray("<w:p/>"));
    const QString texto = dir.path(QStringLiteral("texto.docx"));
    ASSERT_TRUE(p.save(texto));
    for (int i = 0; i < 4; ++i)
        declaraTamanhoNoZip(texto, QByteArray("word/p") + QByteArray::number(i) + ".xml", declarado);
    EXPECT_LT(QFileInfo(texto).size(), 1000);

    const QString livro = pedeWorkbook(dir.path(QStringLiteral("livro.xlsx")));
    for (const char *parte : {"xl/workbook.xml", "xl/sharedStrings.xml", "xl/styles.xml", "xl/worksheets/sheet1.xml"})
        declaraTamanhoNoZip(livro, parte, declarado);

    const BoundedRun saida = runWithinBounds(qint64(300) << 20, 60, [&] {
        QString erro;
        if (office::DocxPackage::open(texto, &erro) || !erro.contains(QLatin1String("too large")))
            return false;
        try {
            office::readFirstSheet(livro);
        } catch (const office::WorkbookError &e) {
            return e.kind() == office::WorkbookError::Kind::TooLarge;
        }
        return false;
    });
    EXPECT_EQ(saida, BoundedRun::Done);
}

// Whatever a part is called, a document type in any XML part of a text refuses the text in the
// editor, its save and the merge, naming the part; a workbook is refused for any part it reads,
// and reads as before when the part is one it never reads.
TEST(OfficeFile, ADocumentTypeInAnyXmlPartIsRefusedWhateverThePartsName)
{
    TempDir dir;
    const QString origem = dir.path(QStringLiteral("tarefa.docx"));
    docxcheck::writeTaskText(origem, QStringLiteral("Cofragem"));
    auto pacote = office::DocxPackage::open(origem);
    ASSERT_TRUE(pacote);
    // The main part under a name that does not end in ".xml", as the package's relationships allow.
    pacote->setPart(QStringLiteral("word/texto.principal"), pacote->part(QStringLiteral("word/document.xml")));
    pacote->setPart(QStringLiteral("word/_rels/texto.principal.rels"), pacote->part(QStringLiteral("word/_rels/document.xml.rels")));
    pacote->removePart(QStringLiteral("word/document.xml"));
    pacote->removePart(QStringLiteral("word/_rels/document.xml.rels"));
    QByteArray rels = pacote->part(QStringLiteral("_rels/.rels"));
    rels.replace("word/document.xml", "word/texto.principal");
    pacote->setPart(QStringLiteral("_rels/.rels"), rels);
    const QString base = dir.path(QStringLiteral("base.docx"));
    ASSERT_TRUE(pacote->save(base));
    {
        QTextDocument d;
        ASSERT_TRUE(office::DocxTextBridge::load(base, d).ok);
        EXPECT_TRUE(d.toPlainText().contains(QLatin1String("Cofragem com estilo")));
    }

    int xml = 0;
    for (const QString &parte : pacote->parts()) {
        const QByteArray bytes = pacote->part(parte);
        if (!bytes.startsWith("<?xml") && !bytes.startsWith('<'))
            continue;
        ++xml;
        SCOPED_TRACE(parte.toStdString());
        office::DocxPackage tocado = *pacote;
        tocado.setPart(parte, comDocumentType(bytes));
        const QString caminho = dir.path(QStringLiteral("tocado.docx"));
        ASSERT_TRUE(tocado.save(caminho));

        QTextDocument d;
        const office::DocxTextLoad lido = office::DocxTextBridge::load(caminho, d);
        EXPECT_FALSE(lido.ok);
        EXPECT_TRUE(lido.error.contains(parte)) << lido.error.toStdString();
        QString erro;
        EXPECT_FALSE(office::DocxTextBridge::save(d, caminho, dir.path(QStringLiteral("gravado.docx")), &erro));
        EXPECT_TRUE(erro.contains(parte)) << erro.toStdString();
        office::WordDocument destino;
        erro.clear();
        EXPECT_FALSE(office::DocxMerge::insertFile(destino, caminho, &erro));
        EXPECT_TRUE(erro.contains(parte)) << erro.toStdString();
    }
    EXPECT_GE(xml, 8);

    // An alternative chunk's HTML part, declared of its own type, opens with its own document
    // type: the text opens, saying the chunk is not shown, and a save keeps the part as it was.
    const QByteArray html = "<!DOCTYPE html>\n<html><body><p>Ol\xC3\xA1</p></body></html>";
    for (const bool porExtensao : {false, true}) {
        SCOPED_TRACE(porExtensao ? "declared by its extension" : "declared by its name");
        office::DocxPackage comHtml = *office::DocxPackage::open(origem);
        comHtml.setPart(QStringLiteral("word/afchunk.htm"), html);
        QByteArray tipos = comHtml.part(QStringLiteral("[Content_Types].xml"));
        tipos.replace("</Types>", porExtensao ? "<Default Extension=\"htm\" ContentType=\"text/html\"/></Types>"
                                              : "<Override PartName=\"/word/afchunk.htm\" ContentType=\"text/html\"/></Types>");
        comHtml.setPart(QStringLiteral("[Content_Types].xml"), tipos);
        QByteArray relacoes = comHtml.part(QStringLiteral("word/_rels/document.xml.rels"));
        relacoes.replace("</Relationships>", "<Relationship Id=\"rIdHtml\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/aFChunk\" Target=\"afchunk.htm\"/></Relationships>");
        comHtml.setPart(QStringLiteral("word/_rels/document.xml.rels"), relacoes);
        QByteArray corpo = comHtml.part(QStringLiteral("word/document.xml"));
        corpo.replace("<w:sectPr", "<w:altChunk r:id=\"rIdHtml\"/><w:sectPr");
        comHtml.setPart(QStringLiteral("word/document.xml"), corpo);
        const QString caminho = dir.path(QStringLiteral("html.docx"));
        ASSERT_TRUE(comHtml.save(caminho));
        QTextDocument d;
        const office::DocxTextLoad lido = office::DocxTextBridge::load(caminho, d);
        ASSERT_TRUE(lido.ok) << lido.error.toStdString();
        EXPECT_TRUE(d.toPlainText().contains(QLatin1String("Cofragem com estilo")));
        EXPECT_TRUE(lido.notKept.contains(office::DocxLoss::EmbeddedObjects));
        const QString gravado = dir.path(QStringLiteral("html gravado.docx"));
        ASSERT_TRUE(office::DocxTextBridge::save(d, caminho, gravado));
        EXPECT_EQ(docxcheck::part(gravado, "word/afchunk.htm"), html);
    }
    // The same bytes in a part the package declares XML are refused.
    {
        office::DocxPackage comoXml = *office::DocxPackage::open(origem);
        comoXml.setPart(QStringLiteral("word/afchunk.xml"), html);
        const QString caminho = dir.path(QStringLiteral("como xml.docx"));
        ASSERT_TRUE(comoXml.save(caminho));
        QTextDocument d;
        EXPECT_FALSE(office::DocxTextBridge::load(caminho, d).ok);
    }

    // The parts of a workbook the reader never opens, each with why.
    const QStringList naoLidas{
        QStringLiteral("[Content_Types].xml"), // the reader finds its parts by their relationships
        QStringLiteral("docProps/app.xml"),    // the document's properties are no cells
        QStringLiteral("docProps/core.xml"),
        QStringLiteral("xl/theme/theme1.xml"), // colours are not read
    };
    const QString livro = pedeWorkbook(dir.path(QStringLiteral("livro.xlsx")));
    const auto pacoteLivro = office::DocxPackage::open(livro);
    ASSERT_TRUE(pacoteLivro);
    const office::Sheet antes = office::readFirstSheet(livro);
    for (const QString &parte : pacoteLivro->parts()) {
        SCOPED_TRACE(parte.toStdString());
        office::DocxPackage tocado = *pacoteLivro;
        tocado.setPart(parte, comDocumentType(pacoteLivro->part(parte)));
        const QString caminho = dir.path(QStringLiteral("tocado.xlsx"));
        ASSERT_TRUE(tocado.save(caminho));
        if (naoLidas.contains(parte)) {
            EXPECT_EQ(office::readFirstSheet(caminho).cell(1, 1).text, antes.cell(1, 1).text);
            continue;
        }
        try {
            office::readFirstSheet(caminho);
            ADD_FAILURE() << "read";
        } catch (const office::WorkbookError &e) {
            EXPECT_TRUE(e.detail().contains(parte)) << e.detail().toStdString();
        }
    }
}
