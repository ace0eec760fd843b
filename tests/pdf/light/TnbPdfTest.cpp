/*
 * Tests tnbPDF at two levels. Some tests call a writer with no document open and read the page
 * operators it collects in PageContent; others go from documento() to PDFEndDoc, then inspect the
 * saved file's bytes and hand it to external PDF tools. The fixture supplies a temporary folder,
 * font metrics and a fixed clock, so that offsets, dates and text widths come out the same on each
 * run. Messages are scripted on scriptedHost() before the call that raises them. Page setup and
 * the logo path are process-wide variables, so tests that change them depend on a reset.
 */
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "common/Relogio.h"
#include "pdf/light/tnbPDF.h"
#include "support/PdfChecks.h"
#include "support/TestSupport.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTimeZone>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace {

// The macro must expand to a string literal, because QStringLiteral accepts nothing else.
const QString PastaAfm = QStringLiteral(BREVANTIX_AFM_DIR);

// A file that cannot be opened reads as empty. A check that some text is absent would then pass,
// so such checks need another one beside them that the file exists and is valid.
QByteArray lerFicheiro(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The function returns void because ASSERT needs that. A failed ASSERT leaves this helper but not
// the test that called it.
void escreverFicheiro(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A folder whose "Fonts" holds the committed metrics, plus whatever a test adds.
class LightPdfTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Linguagens2::CarregaTextos();
        // The offset is 3600 seconds east of UTC, which the first test expects in the file as
        // +01'00' after 20260305143015.
        Relogio::DefineAgora(QDateTime(QDate(2026, 3, 5), QTime(14, 30, 15), QTimeZone(3600)));
        // A global that the catalog test sets to 1, so it is put back here before each test.
        OrientacaoPagina = 0;
        QDir().mkpath(raiz() + QStringLiteral("/Fonts"));
        for (const QString &nome : {QStringLiteral("Helvetica.afm"), QStringLiteral("Helvetica-Bold.afm")})
            QFile::copy(PastaAfm + QLatin1Char('/') + nome, raiz() + QStringLiteral("/Fonts/") + nome);
    }
    // The clock is shared by the whole process, so the fixed time is withdrawn for whatever test
    // runs next.
    void TearDown() override { Relogio::DefineAgora(std::nullopt); }

    // raiz() is what the writer is given as its metrics folder, and it looks for "Fonts" below it.
    // Documents go one level up through ficheiro(), so a test can count the files written there
    // without counting the metrics.
    QString raiz() const { return m_dir.path() + QStringLiteral("/raiz"); }
    QString ficheiro(const QString &nome = QStringLiteral("plano.pdf")) const { return m_dir.path() + QLatin1Char('/') + nome; }

    // A writer pointed at the committed metrics, its document begun on ficheiro().
    std::unique_ptr<tnbPDF> documento(const QString &nome = QStringLiteral("plano.pdf"))
    {
        // The order matters: metrics and file name are in place before DocBegin. The first page is
        // then open, so tests write to it at once. Callers keep the pointer in an inner block, so
        // the writer is destroyed before the file is read.
        auto pdf = std::make_unique<tnbPDF>(MsgBoxCentrada::Mostra);
        pdf->PDFLoadAfm(raiz());
        pdf->PDFFileName(ficheiro(nome));
        pdf->DocBegin();
        return pdf;
    }

    TempDir m_dir;
};

// Every xref entry is 20 bytes and points at its object's "n 0 obj" line; every stream's
// /Length (direct or through its length object) is the bytes between "stream" CR LF and
// "endstream".
void verificaEstrutura(const QByteArray &pdf)
{
    // The leading CR LF keeps this from matching "startxref", and adding 2 steps over it to the
    // "x". When nothing is found the result is -1 + 2 = 1, which the next line rejects.
    const qsizetype xref = pdf.lastIndexOf("\r\nxref\r\n") + 2;
    ASSERT_GT(xref, 2);
    const qsizetype startxref = pdf.lastIndexOf("startxref\r\n");
    // 11 is the length of "startxref" plus CR LF, so the number starts right after it.
    EXPECT_EQ(pdf.mid(startxref + 11).split('\r').first().toLongLong(), xref);
    const QList<QByteArray> linhas = pdf.mid(xref).split('\n');
    // The second line reads like "0 10": the first object number, then the count of entries, which
    // includes entry 0.
    const int total = linhas[1].trimmed().split(' ')[1].toInt();
    QHash<int, qsizetype> posicoes;
    // split() drops the line feeds, so one is added back for each line. With "xref" and "0 10",
    // each ending in CR, that is 6 + 6 = 12 bytes from the table's start to its first entry.
    qsizetype pos = xref + linhas[0].size() + 1 + linhas[1].size() + 1;
    for (int i = 0; i < total; ++i) {
        const QByteArray entrada = pdf.mid(pos, 20);
        EXPECT_TRUE(entrada.endsWith("\r\n")) << i;
        pos += 20;
        // Entry 0 heads the list of free objects and points at no object.
        if (i == 0)
            continue;
        // An entry starts with the offset as ten digits, padded with zeros. It is remembered so
        // that length objects can be looked up below.
        const qsizetype offset = entrada.left(10).toLongLong();
        posicoes[i] = offset;
        EXPECT_TRUE(pdf.mid(offset).startsWith(QByteArray(QByteArray::number(i) + " 0 obj\r\n"))) << "object " << i;
    }
    // Picks out the streams whose length is held in a separate object, and captures that object's
    // number.
    static const QRegularExpression comprimento(QStringLiteral("<< /Length (\\d+) 0 R\r\n >>\r\nstream\r\n"));
    // Latin-1 turns each byte into one character, so positions in the string are also byte offsets
    // in the file. UTF-8 would shift them after the first accented or binary byte.
    auto it = comprimento.globalMatch(QString::fromLatin1(pdf));
    while (it.hasNext()) {
        const auto m = it.next();
        const int objecto = m.captured(1).toInt();
        const qsizetype inicio = m.capturedEnd();
        // For an empty page "endstream" follows "stream" and its line end directly, so the
        // difference is 0, which is also what its length object must hold.
        const qsizetype fim = pdf.indexOf("endstream", inicio);
        // The value stands on the second line of the length object: "3 0 obj", then "0". It is
        // found through the offset read from the table, so a wrong offset fails here as well.
        const QByteArray corpo = pdf.mid(posicoes[objecto]).split('\n').value(1).trimmed();
        EXPECT_EQ(corpo.toLongLong(), fim - inicio) << "length object " << objecto;
    }
}

QByteArray conteudoDaPagina(const QByteArray &pdf, int pagina)
{
    // A page takes two objects, its content and that content's length, and object 1 is the
    // document information. Page 1 is therefore object 2, page 2 object 4 and page 3 object 6.
    // This holds while the pages are written before fonts and pictures.
    const QByteArray inicio = QByteArray::number(2 * pagina) + " 0 obj\r\n";
    // 8 is the length of "stream" plus CR LF. The search starts at the object, so its own "stream"
    // is met before the one inside "endstream".
    const qsizetype a = pdf.indexOf("stream\r\n", pdf.indexOf(inicio)) + 8;
    return pdf.mid(a, pdf.indexOf("endstream", a) - a);
}

// Encodes a plain picture in memory. 3780 dots per metre is about 96 per inch. Format_Grayscale8
// gives a JPEG with one colour component instead of three.
QByteArray jpeg(int largura, int altura, QImage::Format formato = QImage::Format_RGB32)
{
    QImage imagem(largura, altura, formato);
    imagem.fill(Qt::darkCyan);
    imagem.setDotsPerMeterX(3780);
    imagem.setDotsPerMeterY(3780);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    imagem.save(&buffer, "JPEG", 90);
    return bytes;
}


TEST_F(LightPdfTest, OneAndTwoPageDocumentsHaveExactOffsetsAndLengths)
{
    {
        auto pdf = documento(QStringLiteral("um.pdf"));
        // No page is ended by hand here: PDFEndDoc closes the one still open.
        ASSERT_TRUE(pdf->PDFEndDoc());
        EXPECT_EQ(pdf->PDFNbPage(), 1);
    }
    const QByteArray um = lerFicheiro(ficheiro(QStringLiteral("um.pdf")));
    EXPECT_TRUE(um.startsWith("%PDF-1.5\r\n1 0 obj\r\n<<\r\n/Producer ()\r\n"));
    EXPECT_TRUE(um.contains("/CreationDate (D:20260305143015+01'00')"));
    // The blank page has an empty stream, so its length object, number 3, holds 0.
    EXPECT_TRUE(um.contains("2 0 obj\r\n<< /Length 3 0 R\r\n >>\r\nstream\r\nendstream\r\nendobj\r\n\r\n3 0 obj\r\n0\r\nendobj"));
    // Two fonts, then the pages tree, the resources, one page and the catalog: /Size is 10.
    EXPECT_TRUE(um.contains("%DEBUT_OBJ/%\r\n6 0 obj\r\n<< /Type /Pages\r\n/Kids [\r\n8 0 R\r\n]\r\n/Count 1"));
    EXPECT_TRUE(um.contains("4 0 obj\r\n<< /Type /Font\r\n/Subtype /Type1\r\n/Name /F1\r\n/BaseFont /Helvetica\r\n"
                            "/Encoding /WinAnsiEncoding"));
    EXPECT_TRUE(um.contains("/BaseFont /Helvetica-Bold"));
    // /Size counts entry 0 as well: objects 1 to 9 make 10. The numbers run information 1, content
    // 2, length 3, fonts 4 and 5, pages tree 6, resources 7, page 8, catalog 9.
    EXPECT_TRUE(um.contains("<< /Size 10\r\n/Root 9 0 R\r\n/Info 1 0 R"));
    EXPECT_TRUE(um.endsWith("%%EOF\r\n"));
    verificaEstrutura(um);
    EXPECT_TRUE(pdfcheck::isValid(ficheiro(QStringLiteral("um.pdf"))));

    {
        auto pdf = documento(QStringLiteral("dois.pdf"));
        double x = 20, y = 30;
        pdf->PDFTextOut(QStringLiteral("primeira"), x, y);
        // Unlike the first document, this one ends its page and begins the next explicitly, which
        // must still give two pages and not three.
        pdf->PDFEndPage();
        pdf->PDFNewPage();
        EXPECT_EQ(pdf->PDFPageNumber(), 2);
        pdf->PDFTextOut(QStringLiteral("segunda"), x, y);
        ASSERT_TRUE(pdf->PDFEndDoc());
        EXPECT_EQ(pdf->PDFNbPage(), 2);
    }
    const QByteArray dois = lerFicheiro(ficheiro(QStringLiteral("dois.pdf")));
    EXPECT_TRUE(dois.contains("endstream\r\nendobj\r\n%FIN_OBJ/%\r\n\r\n%DEBUT_OBJ/%\r\n3 0 obj\r\n"));
    // The marker comes inside the stream from the second page on, while the first page starts
    // without it.
    EXPECT_TRUE(conteudoDaPagina(dois, 2).startsWith("%DEBUT_OBJ/%\r\n"));
    EXPECT_FALSE(conteudoDaPagina(dois, 1).startsWith("%DEBUT_OBJ/%"));
    verificaEstrutura(dois);
    EXPECT_TRUE(pdfcheck::isValid(ficheiro(QStringLiteral("dois.pdf"))));
    const QString texto = pdfcheck::text(ficheiro(QStringLiteral("dois.pdf")));
    EXPECT_TRUE(texto.contains(QStringLiteral("primeira")));
    EXPECT_TRUE(texto.contains(QStringLiteral("segunda")));
}

// The writer shows nothing itself: what it has to say goes to its caller as it happens, the
// title naming the topic and the writer's version.
TEST_F(LightPdfTest, WarningsGoToTheCallerNotToAMessageBox)
{
    MsgBoxCentrada::Mensagens vistas;
    tnbPDF pdf([&vistas](const MsgBoxCentrada::Mensagem &m) { vistas.push_back(m); });
    pdf.PDFSetUnit(7);
    pdf.PDFSetTextColor(-1);
    EXPECT_TRUE(scriptedHost().drained());
    // ASSERT, because the lines below index the list and would read past its end if a message were
    // missing.
    ASSERT_EQ(vistas.size(), 2u);
    EXPECT_TRUE(vistas[0].texto.startsWith(QStringLiteral("Incorrect Unit of Measure : 7."))) << vistas[0].texto.toStdString();
    EXPECT_EQ(vistas[1].estilo, MsgBoxCentrada::Critico);
    EXPECT_TRUE(vistas[1].titulo.startsWith(QStringLiteral("Text Color tnbPDF"))) << vistas[1].titulo.toStdString();
}

TEST_F(LightPdfTest, GeometryUnitsAndOptions)
{
    tnbPDF pdf(MsgBoxCentrada::Mostra);
    // The expected message is scripted before the call, since the call itself shows it.
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, QStringLiteral("Incorrect Unit of Measure : 7."));
    pdf.PDFSetUnit(7);
    // An unknown unit number ends up as centimetres.
    EXPECT_EQ(pdf.PDFGetUnit(), QStringLiteral("cm"));
    EXPECT_TRUE(scriptedHost().drained());

    pdf.PDFFormatPage(3);
    // The argument is in and out: 2 turns the 612 by 792 page on its side and comes back as 0.
    // Passing that 0 in again sets the page upright.
    int orientacao = 2;
    pdf.PageOrientation(orientacao);
    EXPECT_EQ(orientacao, 0);
    EXPECT_EQ(pdf.PDFGetPageWidth(), 792);
    EXPECT_EQ(pdf.PDFGetPageHeight(), 612);
    pdf.PageOrientation(orientacao);
    EXPECT_EQ(pdf.PDFGetPageWidth(), 612);
    EXPECT_EQ(pdf.PDFGetPageHeight(), 792);

    pdf.PDFFormatPage(0);
    orientacao = 1;
    pdf.PageOrientation(orientacao);
    EXPECT_EQ(pdf.PDFGetPageWidth(), 595);
    EXPECT_EQ(pdf.PDFGetPageHeight(), 842);

    // A list gives width and height directly, and the fractions are kept.
    pdf.PDFFormatPage(QVariantList{500.5, 700.25});
    EXPECT_EQ(pdf.PDFGetPageWidth(), 500.5);
    EXPECT_EQ(pdf.PDFGetPageHeight(), 700.25);
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, QStringLiteral("Format page set to A4"));
    pdf.PDFFormatPage(QVariant::fromValue<short>(1));
    // The number arrives as a short and is answered with the A4 message. The width is then 595.28,
    // not the whole 595 that format 0 gives above.
    EXPECT_EQ(pdf.PDFGetPageWidth(), 595.28);

    // Margins round to whole numbers with halves going to the even neighbour: 2.5 becomes 2 and
    // 3.5 becomes 4.
    pdf.PDFSetLeftMargin(2.5);
    EXPECT_EQ(pdf.PDFGetLeftMargin(), 2);
    pdf.PDFSetLeftMargin(3.5);
    EXPECT_EQ(pdf.PDFGetLeftMargin(), 4);
    // -1 asks for the opposite side's value, which is also handed back: right takes 10 from left,
    // and bottom takes 20 from top.
    int direita = -1, fundo = -1;
    pdf.PDFSetMargins(10, 20, direita, fundo);
    EXPECT_EQ(direita, 10);
    EXPECT_EQ(fundo, 20);
    EXPECT_EQ(pdf.PDFGetBottomMargin(), 20);

    // Dash patterns are fixed in points when chosen: 8, 7, 2, 7 millimetres' integer points.
    pdf.PDFSetUnit(1);
    // The points are cut, not rounded: 8 mm is 22.68 and gives 22, 7 mm is 19.84 and gives 19, 2
    // mm is 5.67 and gives 5.
    pdf.PDFSetLineStyle(2);
    pdf.PDFDrawLine(1, 1, 2, 2);
    EXPECT_TRUE(pdf.PageContent().contains("[22 19 5 19 ] 0 d\r\n"));
}

TEST_F(LightPdfTest, CatalogCarriesZoomLayoutAndViewerPreferences)
{
    {
        auto pdf = documento();
        // The zoom is a percentage, stored as a factor: 250 becomes 2.50. The 8 0 R in front of it
        // is the page object.
        pdf->PDFSetZoomMode(250);
        pdf->PDFSetLayoutMode(3);
        // One number carries several preferences; this one yields the four entries expected below.
        pdf->PDFSetViewerPreferences(1246);
        pdf->PDFUseThumbs(true);
        ASSERT_TRUE(pdf->PDFEndDoc());
    }
    const QByteArray bytes = lerFicheiro(ficheiro());
    EXPECT_TRUE(bytes.contains("/OpenAction [8 0 R /XYZ null null 2.50]\r\n/PageMode /UseThumbs\r\n"
                               "/ViewerPreferences<<\r\n/HideMenubar true\r\n/HideToolbar true\r\n"
                               "/DisplayDocTitle true\r\n/FitWindow true\r\n>>\r\n>>"));
    EXPECT_FALSE(bytes.contains("/PageLayout"));
    EXPECT_TRUE(bytes.contains("/MediaBox [ 0 0 595 842]"));
    EXPECT_TRUE(pdfcheck::isValid(ficheiro()));

    // The printouts' orientation setting turns the first page.
    OrientacaoPagina = 1;
    {
        // The setting is made before documento(), which opens the first page. The 595 by 842 sheet
        // then becomes 842 by 595.
        auto pdf = documento(QStringLiteral("deitado.pdf"));
        ASSERT_TRUE(pdf->PDFEndDoc());
    }
    EXPECT_TRUE(lerFicheiro(ficheiro(QStringLiteral("deitado.pdf"))).contains("/MediaBox [ 0 0 842 595]"));
}

TEST_F(LightPdfTest, FontsAreAlwaysHelveticaAndMeasuredByTheirOwnMetrics)
{
    tnbPDF pdf(MsgBoxCentrada::Mostra);
    pdf.PDFLoadAfm(raiz());
    EXPECT_EQ(pdf.FontNames(), (QStringList{QStringLiteral("Helvetica"), QStringLiteral("Helvetica-Bold")}));

    struct Caso
    {
        int tamanho, estilo, pontos;
    };
    // Sizes go in as tenths of a point and come back as whole points, halves to the even
    // neighbour: 85 is 8.5 and gives 8, 95 is 9.5 and gives 10, 9 is 0.9 and gives 1.
    for (const Caso c : {Caso{90, 0, 9}, Caso{85, 0, 8}, Caso{95, 0, 10}, Caso{9, 0, 1}}) {
        QString face = QStringLiteral("Arial Narrow");
        int tamanho = c.tamanho;
        pdf.SetFont(face, tamanho, c.estilo);
        // SetFont overwrites the name it was given, here with "0". Both arguments must therefore
        // be variables and need setting again before reuse.
        EXPECT_EQ(face, QStringLiteral("0"));
        EXPECT_EQ(tamanho, c.pontos) << c.tamanho;
    }

    // "Aé€": 667 + 556 + 556 regular; bold is measured with its own widths (722 + 556 + 556).
    QString regular = QStringLiteral("Helvetica"), negrito = QStringLiteral("Helvetica-Bold");
    // Widths are thousandths of the font size: 1834 at size 10 is 18.34, and the regular face's
    // 1779 is 17.79.
    EXPECT_DOUBLE_EQ(pdf.PDFGetStringWidth(QStringLiteral("Aé€"), negrito, 10), 18.34);
    EXPECT_DOUBLE_EQ(pdf.PDFGetStringWidth(QStringLiteral("Aé€"), regular, 10), 17.79);
    // The no-break space measures as a space, the soft hyphen as a hyphen.
    EXPECT_DOUBLE_EQ(pdf.PDFGetStringWidth(QStringLiteral("\u00A0\u00AD"), regular, 1000), 278 + 333);

    // A test metric file where A and B are 667: AB at 10 points is 13.34, extent 13 by 12.
    const QString teste = m_dir.path() + QStringLiteral("/teste");
    QDir().mkpath(teste + QStringLiteral("/Fonts"));
    // The C -1 entry is a glyph without a character code. Its width of 500 must not turn up in any
    // measurement.
    escreverFicheiro(teste + QStringLiteral("/Fonts/Helvetica.afm"),
                     "StartFontMetrics 4.1\nStartCharMetrics 3\nC 65 ; WX 667 ; N A ;\nC 66 ; WX 667 ; N B ;\n"
                     "C -1 ; WX 500 ; N fi ;\nEndCharMetrics\n");
    escreverFicheiro(teste + QStringLiteral("/Fonts/Courier.afm"), "StartCharMetrics 0\nEndCharMetrics\n");
    escreverFicheiro(teste + QStringLiteral("/Fonts/Helvetica-Bold.afm"), "StartCharMetrics 0\nEndCharMetrics\n");
    tnbPDF medida(MsgBoxCentrada::Mostra);
    medida.PDFLoadAfm(teste);
    EXPECT_EQ(medida.FontNames().size(), 3);
    QString face2, nada;
    int tamanho = 100;
    medida.SetFont(face2, tamanho, 0);
    // An empty font name is replaced by the one used for measuring and handed back. The sum is 667
    // + 667 = 1334 thousandths of 10 points.
    EXPECT_DOUBLE_EQ(medida.PDFGetStringWidth(QStringLiteral("AB"), nada, 10), 13.34);
    EXPECT_EQ(nada, QStringLiteral("Helvetica"));
    // Codes below the first listed and above the last listed measure 0.
    EXPECT_DOUBLE_EQ(medida.PDFGetStringWidth(QStringLiteral(" C"), nada, 10), 0);
    // Unit 0 keeps the extent in points, so the 13.34 measured above comes back as the whole
    // number 13.
    medida.PDFSetUnit(0);
    int largura = 0, altura = 0;
    medida.GetTextExtent(QStringLiteral("AB"), largura, altura);
    EXPECT_EQ(largura, 13);
    EXPECT_EQ(altura, 12);
}

TEST_F(LightPdfTest, ColoursAlignmentAndTextLines)
{
    tnbPDF pdf(MsgBoxCentrada::Mostra);
    pdf.PDFLoadAfm(raiz());
    pdf.PDFSetUnit(0);
    // Each byte is divided by 255: 0xE0 is 224, and 224 / 255 = 0.878.
    pdf.PDFSetDrawColor(0xE0E0E0);
    EXPECT_EQ(pdf.PDFGetDrawColor(), QStringLiteral("0.878 0.878 0.878 rg"));
    // In a number the low byte is red: 181 / 255 = 0.710, then 84 / 255 = 0.329 for green, and
    // blue stays 0.
    pdf.PDFSetTextColor(181 + 84 * 256);
    EXPECT_EQ(pdf.PDFGetTextColor(), QStringLiteral("0.710 0.329 0.000 rg"));
    // A "#" string is read with red first, the reverse of a number's byte order. RG sets the
    // colour of strokes, while rg sets that of fills and text.
    pdf.PDFSetLineColor(QStringLiteral("#FF0000"));
    EXPECT_EQ(pdf.PDFGetLineColor(), QStringLiteral("1.000 0.000 0.000 RG"));
    pdf.PDFSetTextColor(QVariantList{0, 0, 255});
    EXPECT_EQ(pdf.PDFGetTextColor(), QStringLiteral("0.000 0.000 1.000 rg"));

    // What cannot be a colour gives the setter's message and black.
    for (const QVariant &mau : {QVariant(QStringLiteral("red")), QVariant(QStringLiteral("#GG0000")), QVariant(0x1000000), QVariant(-1)}) {
        // Scripted once per value, so each bad colour must bring its own message. 0x1000000 is the
        // first number that no longer fits in three bytes.
        scriptedHost().expectMessage(ui::MsgAnswer::Ok, QStringLiteral("Text Color tnbPDF 1.0"));
        pdf.PDFSetTextColor(mau);
        EXPECT_EQ(pdf.PDFGetTextColor(), QStringLiteral("0.000 0.000 0.000 rg")) << mau.toString().toStdString();
        EXPECT_TRUE(scriptedHost().drained());
    }

    // The two setters treat bad values differently: TextAlign falls back to Left in silence, while
    // TextAlign2 also shows a message.
    pdf.TextAlign(5);
    EXPECT_EQ(pdf.PDFGetAlignement(), QStringLiteral("Left"));
    pdf.TextAlign(2);
    EXPECT_EQ(pdf.PDFGetAlignement(), QStringLiteral("Right"));
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, QStringLiteral("Invalid alignment set. : 5."));
    pdf.TextAlign2(5);
    EXPECT_EQ(pdf.PDFGetAlignement(), QStringLiteral("Left"));
    // 3 reads back as Left, yet it makes PDFCell spread the words, as the cell test shows.
    pdf.TextAlign2(3);
    EXPECT_EQ(pdf.PDFGetAlignement(), QStringLiteral("Left"));

    QString face;
    int tamanho = 100;
    pdf.SetFont(face, tamanho, 0);
    double x = 10, y = 20;
    pdf.PDFTextOut(QStringLiteral("a(b)c\\d"), x, y);
    // PDF counts y from the bottom: 841.89 - 20 = 821.89. The text starts 1 point right of x.
    // Brackets and backslashes are escaped, as they would otherwise end or alter the string.
    EXPECT_TRUE(pdf.PageContent().contains("BT\r\n11.00 821.89 Td\r\n/F1 10.00 Tf\r\n(a\\(b\\)c\\\\d) Tj\r\nET\r\n"));
    // A zero x continues after the text just written, and comes back to the caller.
    double x2 = 0, y2 = 20;
    pdf.PDFTextOut(QStringLiteral("z"), x2, y2);
    EXPECT_GT(x2, 10);
    // The print surface's text: its y is the top of the line, right alignment ends two spaces
    // before x, centring moves nothing.
    pdf.TextAlign(1);
    // Given the top of the line, the baseline lies 9 points lower at this size: 841.89 - 100 - 9 =
    // 732.89.
    pdf.TextOut(200, 100, QStringLiteral("c"));
    EXPECT_TRUE(pdf.PageContent().contains("201.00 732.89 Td\r\n/F1 10.00 Tf\r\n(c) Tj"));
    pdf.TextAlign(2);
    // The width including the two spaces is 16.68, so the text starts at 200 + 1 - 16.68 = 184.32.
    pdf.TextOut(200, 100, QStringLiteral("ab"));
    // "ab  " is 556 + 556 + 278 + 278 thousandths of 10 points.
    EXPECT_TRUE(pdf.PageContent().contains("184.32 732.89 Td\r\n/F1 10.00 Tf\r\n(ab) Tj"));
    // The rotation applies to the next text alone: "r" gets a matrix with the cosine and sine of
    // 30 degrees, and "s" is written without one, leaving a single Tm.
    pdf.PDFSetRotation(30);
    double x3 = 100, y3 = 100;
    pdf.PDFTextOut(QStringLiteral("r"), x3, y3);
    EXPECT_TRUE(pdf.PageContent().contains("0.86602 0.50000 -0.50000 0.86602 100.00 741.89 Tm"));
    pdf.PDFTextOut(QStringLiteral("s"), x3, y3);
    EXPECT_EQ(pdf.PageContent().count(" Tm\r\n"), 1);
}

TEST_F(LightPdfTest, TextsLandWhereTheyWereAskedAndFontsAreType1WinAnsi)
{
    {
        auto pdf = documento();
        // The left margin is added to x, which is why 100 is expected at 110 and 300 at 310.
        pdf->PDFSetLeftMargin(10);
        double x = 100, y = 200;
        pdf->PDFTextOut(QStringLiteral("Medição"), x, y);
        QString face;
        int tamanho = 120;
        pdf->SetFont(face, tamanho, 4);
        double x2 = 300, y2 = 400;
        pdf->PDFTextOut(QStringLiteral("Total €"), x2, y2);
        ASSERT_TRUE(pdf->PDFEndDoc());
    }
    const auto bbox = pdfcheck::run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), ficheiro(), QStringLiteral("-")});
    ASSERT_EQ(bbox.exitCode, 0);
    QXmlStreamReader xml(bbox.out);
    QMap<QString, QPair<double, double>> palavras;
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QStringLiteral("word")) {
            // Both attributes are read before readElementText(), which moves the reader on to the
            // closing tag, where they are gone.
            const double xMin = xml.attributes().value(QStringLiteral("xMin")).toDouble();
            const double yMax = xml.attributes().value(QStringLiteral("yMax")).toDouble();
            palavras[xml.readElementText()] = {xMin, yMax};
        }
    }
    // Checked first, because operator[] on a missing word would quietly insert one at 0, 0.
    ASSERT_TRUE(palavras.contains(QStringLiteral("Medição")));
    EXPECT_NEAR(palavras[QStringLiteral("Medição")].first, 110, 0.5);
    // pdftotext's box ends at the font's descent below the baseline, 0.207 of 10 points.
    EXPECT_NEAR(palavras[QStringLiteral("Medição")].second, 200 + 2.07, 0.5);
    EXPECT_NEAR(palavras[QStringLiteral("Total")].first, 310, 0.5);
    EXPECT_TRUE(palavras.contains(QStringLiteral("€")));

    const auto fontes = pdfcheck::run(QStringLiteral("pdffonts"), {ficheiro()});
    ASSERT_EQ(fontes.exitCode, 0);
    const QString lista = QString::fromUtf8(fontes.out);
    EXPECT_TRUE(lista.contains(QRegularExpression(QStringLiteral("Helvetica\\s+Type 1\\s+WinAnsi"))));
    EXPECT_TRUE(lista.contains(QRegularExpression(QStringLiteral("Helvetica-Bold\\s+Type 1\\s+WinAnsi"))));
}

TEST_F(LightPdfTest, DrawingPrimitives)
{
    tnbPDF pdf(MsgBoxCentrada::Mostra);
    pdf.PDFLoadAfm(raiz());
    pdf.PDFSetUnit(0);
    pdf.PDFDrawLine(10, 20, 110, 20);
    EXPECT_EQ(pdf.PageContent(), "%DEBUT_LN/%\r\n\r\n10.00 821.89 m\r\n110.00 821.89 l\r\n0 G\r\n0.57 w S\r\n%FIN_LN/%\r\n");
    // The current x ends where the line ended.
    EXPECT_EQ(pdf.PDFGetX(), 110);

    pdf.PDFSetLineColor(QStringLiteral("#FF0000"));
    // Drawing a line also copies its colour into the draw colour, so the rectangle further down is
    // filled with red.
    pdf.PDFDrawLineHor(0, 0, 10);
    EXPECT_EQ(pdf.PDFGetDrawColor(), QStringLiteral("1.000 0.000 0.000 rg"));

    const qsizetype antes = pdf.PageContent().size();
    // Five numbers do not form whole pairs of coordinates, so nothing is drawn.
    pdf.PDFDrawPolygon({1, 2, 3, 4, 5});
    EXPECT_EQ(pdf.PageContent().size(), antes);
    pdf.PDFDrawPolygon({10, 10, 20, 10, 15, 20});
    const QByteArray poligono = pdf.PageContent().mid(antes);
    EXPECT_EQ(poligono.count(" m\r\n"), 1);
    // Three corners give one move and three lines, the last one leading back to the start.
    EXPECT_EQ(poligono.count(" l\r\n"), 3);
    EXPECT_TRUE(poligono.contains("0.57 w s\r\n%FIN_POLY/%"));

    // A second radius of 0 takes the first one's value and hands it back, giving a circle made of
    // four curves.
    double ry = 0;
    pdf.PDFDrawEllipse(50, 50, 40, ry);
    EXPECT_EQ(ry, 40);
    EXPECT_EQ(pdf.PageContent().count(" c\r\n"), 4);

    pdf.PDFSetDrawMode(1);
    // Text is set to black first, so the white read afterwards can come only from the rectangle.
    pdf.PDFSetTextColor(0);
    pdf.PDFDrawRectangle(10, 10, 50, 20);
    EXPECT_TRUE(pdf.PageContent().contains("%DEBUT_RECT/%\r\n1.000 0.000 0.000 rg\r\n"));
    // The rectangle hangs from its top edge: 841.89 - 10 = 831.89, with a negative height going
    // down. Draw mode 1 makes it filled.
    EXPECT_TRUE(pdf.PageContent().contains("10.00 831.89 50.00 -20.00 re f\r\n0.57 w S\r\n%FIN_RECT/%"));
    // A rectangle leaves the text white until a colour is set again.
    EXPECT_EQ(pdf.PDFGetTextColor(), QStringLiteral("1.000 1.000 1.000 rg"));

    // The print surface's pen stays where MoveTo put it.
    const qsizetype caneta = pdf.PageContent().size();
    // Two lines must both start at 10, 10: LineTo does not move the pen to its own end point.
    pdf.MoveTo(10, 10);
    pdf.LineTo(100, 10);
    pdf.LineTo(100, 100);
    EXPECT_EQ(pdf.PageContent().mid(caneta).count("10.00 831.89 m\r\n"), 2);
    const qsizetype depois = pdf.PageContent().size();
    // These four calls are accepted but add nothing to the page.
    pdf.SetPen(1, 1, 1);
    pdf.SetBrush(1, 1);
    pdf.rectangle(1, 1, 2, 2);
    pdf.Elipse(1, 1, 2, 2);
    EXPECT_EQ(pdf.PageContent().size(), depois);
}

TEST_F(LightPdfTest, CellsBreakAtSpacesAndDrawTheirSides)
{
    tnbPDF pdf(MsgBoxCentrada::Mostra);
    pdf.PDFLoadAfm(raiz());
    pdf.PDFSetUnit(0);
    QString face;
    int tamanho = 100;
    pdf.SetFont(face, tamanho, 0);
    pdf.PDFSetCellMargin(3);
    // "aaa b" is 5 + 17 + 3 + 6 ... wide: a cell just wide enough for it.
    QString nome;
    // The cell needs this width plus a margin of 3 on each side, and 1 is added as slack. "aaa b"
    // fits but "aaa bb" does not, so the break falls back to the space, which is dropped.
    const double largura = pdf.PDFGetStringWidth(QStringLiteral("aaa b"), nome, 10);
    pdf.PDFSetBorder(1);
    pdf.PDFCell(QStringLiteral("aaa bbb"), 100, 100, largura + 6 + 1, 12);
    const QByteArray celula = pdf.PageContent();
    EXPECT_TRUE(celula.contains("(aaa) Tj"));
    EXPECT_TRUE(celula.contains("(bbb) Tj"));
    EXPECT_FALSE(celula.contains("(aaa ) Tj"));
    // Sides LRT on the first line and LRB on the last; the lines are written at x − the margin.
    EXPECT_EQ(celula.count(" l S\r"), 2);
    // The two patterns differ by a blank after S and together count 2 + 4 = 6 sides, three for
    // each of the two lines.
    EXPECT_EQ(celula.count(" l S \r"), 4);
    // Two lines of height 12 below 100 leave the position at 124.
    EXPECT_EQ(pdf.PDFGetY(), 124);

    tnbPDF fj(MsgBoxCentrada::Mostra);
    fj.PDFLoadAfm(raiz());
    fj.PDFSetUnit(0);
    fj.SetFont(face, tamanho, 0);
    fj.TextAlign2(3);
    fj.PDFSetBorder(1);
    fj.PDFSetFill(true);
    fj.PDFCell(QStringLiteral("a b c"), 10, 10, 200, 12);
    EXPECT_TRUE(fj.PageContent().contains(" re f\r"));
    EXPECT_TRUE(fj.PageContent().contains(" Tw\r\n"));
    // Word spacing stays in force for later text, so the cell must set it back to 0 before it
    // ends.
    EXPECT_TRUE(fj.PageContent().contains("0 Tw\r\n%FIN_CELL/%"));

    // An empty text writes nothing, not even its markers.
    const qsizetype antes = fj.PageContent().size();
    fj.PDFCell(QString(), 10, 10, 200, 12);
    EXPECT_EQ(fj.PageContent().size(), antes);

    // A word wider than the cell is cut where it overflows; no loop is endless.
    tnbPDF estreito(MsgBoxCentrada::Mostra);
    estreito.PDFLoadAfm(raiz());
    estreito.PDFSetUnit(0);
    estreito.SetFont(face, tamanho, 0);
    // No W fits into a width of 1, yet each line must take at least one letter, or the splitting
    // would never move forward. That gives four lines.
    estreito.PDFCell(QStringLiteral("WWWW"), 0, 0, 1, 10);
    EXPECT_EQ(estreito.PageContent().count("(W) Tj"), 4);
}

TEST_F(LightPdfTest, LinksBookmarksAndTheirObjects)
{
    {
        auto pdf = documento();
        double x = 100, y = 200;
        QString ligacao;
        // An empty address is filled with the text itself and handed back, so the link points at
        // "Site(1)".
        pdf->PDFLink(x, y, QStringLiteral("Site(1)"), ligacao);
        EXPECT_EQ(ligacao, QStringLiteral("Site(1)"));
        double x0 = 0, y0 = 300;
        QString outra = QStringLiteral("https://example.test/a");
        pdf->PDFLink(x0, y0, QStringLiteral("b"), outra);
        // As with plain text, an x of 0 continues after the text before, and the position used
        // comes back.
        EXPECT_GT(x0, 100);
        pdf->PDFDrawRectangle(10, 10, 20, 20);
        double topo = 0;
        pdf->PDFSetBookmark(QStringLiteral("Capítulo (1)"), 0, topo);
        pdf->PDFSetBookmark(QStringLiteral("a"), 1, topo);
        pdf->PDFSetBookmark(QStringLiteral("b"), 1, topo);
        // Page(1) stays on the page already open, while Page(2) begins a new one and adds a
        // bookmark of its own, titled "Page 2".
        pdf->Page(1);
        EXPECT_EQ(pdf->PDFPageNumber(), 1);
        pdf->Page(2);
        EXPECT_EQ(pdf->PDFPageNumber(), 2);
        // A level three below the one before hangs under the nearest shallower bookmark.
        pdf->PDFSetBookmark(QStringLiteral("fundo"), 3, topo);
        pdf->PDFUseOutlines(true);
        ASSERT_TRUE(pdf->PDFEndDoc());
    }
    const QByteArray bytes = lerFicheiro(ficheiro());
    verificaEstrutura(bytes);
    EXPECT_TRUE(pdfcheck::isValid(ficheiro()));
    EXPECT_TRUE(bytes.contains("/A <</S /URI /URI (Site\\(1\\))>>>>"));
    EXPECT_TRUE(bytes.contains("/A <</S /URI /URI (https://example.test/a)>>>>"));
    EXPECT_EQ(bytes.count("/Subtype /Link"), 2);
    EXPECT_TRUE(bytes.contains("/PageMode /UseOutlines"));

    const QJsonObject json = pdfcheck::json(ficheiro());
    const QString texto = QString::fromUtf8(QJsonDocument(json).toJson());
    EXPECT_TRUE(texto.contains(QStringLiteral("Capítulo (1)")));
    const auto contornos = pdfcheck::run(QStringLiteral("qpdf"), {QStringLiteral("--json"), QStringLiteral("--json-key=outlines"), ficheiro()});
    const QJsonArray raizes = QJsonDocument::fromJson(contornos.out).object().value(QStringLiteral("outlines")).toArray();
    // The roots are the chapter, with "a" and "b" below it, and "Page 2", with "fundo" below it
    // although its level 3 skips two.
    ASSERT_EQ(raizes.size(), 2);
    EXPECT_EQ(raizes[0].toObject().value(QStringLiteral("title")).toString(), QStringLiteral("Capítulo (1)"));
    EXPECT_EQ(raizes[0].toObject().value(QStringLiteral("kids")).toArray().size(), 2);
    const QJsonObject pagina2 = raizes[1].toObject();
    EXPECT_EQ(pagina2.value(QStringLiteral("title")).toString(), QStringLiteral("Page 2"));
    EXPECT_EQ(pagina2.value(QStringLiteral("kids")).toArray().size(), 1);
    EXPECT_EQ(pagina2.value(QStringLiteral("destpageposfrom1")).toInt(), 2);
}

TEST_F(LightPdfTest, OutlinesAreLeftOutWithoutBookmarks)
{
    {
        auto pdf = documento();
        pdf->PDFUseOutlines(true);
        ASSERT_TRUE(pdf->PDFEndDoc());
    }
    const QByteArray bytes = lerFicheiro(ficheiro());
    // The search cannot trip over a page mode of "/UseOutlines", which does not contain
    // "/Outlines" with its slash.
    EXPECT_FALSE(bytes.contains("/Outlines"));
    EXPECT_TRUE(pdfcheck::isValid(ficheiro()));
}

TEST_F(LightPdfTest, JpegPicturesAreSizedPlacedAndKeptWhole)
{
    // The extension is in capitals, which must be accepted as well.
    const QString foto = ficheiro(QStringLiteral("logo.JPG"));
    const QByteArray dados = jpeg(640, 480);
    escreverFicheiro(foto, dados);
    {
        auto pdf = documento();
        EXPECT_EQ(pdf->PDFImageWidth(foto), 640);
        EXPECT_EQ(pdf->PDFImageHeight(foto), 480);
        // A height of 0 is worked out from the picture's proportions: 100 * 480 / 640 = 75.
        double w = 100, h = 0;
        pdf->PDFImage(foto, 50, 50, w, h, QStringLiteral("https://example.test"));
        EXPECT_EQ(h, 75);
        // The lower edge is 842 - 50 - 75 = 717, as this document's page is 842 high.
        EXPECT_TRUE(pdf->PageContent().contains("q\r\n100.00 0 0 75.00 50.00 717.00 cm /ImgJPEG1 Do Q\r\n"));
        // A picture with a link leaves the text colour blue.
        EXPECT_EQ(pdf->PDFGetTextColor(), QStringLiteral("0.000 0.000 1.000 rg"));
        // With both sizes 0 the picture keeps its own, one unit per pixel.
        double w0 = 0, h0 = 0;
        pdf->PDFImage(foto, 0, 300, w0, h0);
        EXPECT_EQ(w0, 640);
        // The print surface places the firm's logo whatever picture it is asked for.
        CaminhoLogotipo = foto;
        // The last four coordinates are edges, not sizes: 110 - 10 = 100 wide and 85 - 10 = 75
        // high, placed at 842 - 10 - 75 = 757.
        pdf->PlaceImage(7, 10, 10, 110, 85, 0);
        EXPECT_TRUE(pdf->PageContent().contains("100.00 0 0 75.00 10.00 757.00 cm /ImgJPEG3 Do Q"));
        // The path is a global, so it is emptied before it can reach another test.
        CaminhoLogotipo.clear();
        ASSERT_TRUE(pdf->PDFEndDoc());
    }
    const QByteArray bytes = lerFicheiro(ficheiro());
    verificaEstrutura(bytes);
    EXPECT_TRUE(pdfcheck::isValid(ficheiro()));
    // The JPEG goes in byte for byte with its length written directly, so the whole file must
    // appear between "stream" and "endstream".
    EXPECT_TRUE(bytes.contains(QByteArray("/Width 640\r\n/Height 480\r\n/ColorSpace /DeviceRGB\r\n/BitsPerComponent 8\r\n/Length "
                               + QByteArray::number(dados.size()) + "\r\n/Name /ImgJPEG1>>\r\nstream\r\n" + dados + "\r\nendstream")));
    EXPECT_TRUE(bytes.contains("/ImgJPEG2 "));

    const QString cinza = ficheiro(QStringLiteral("cinza.jpeg"));
    escreverFicheiro(cinza, jpeg(64, 48, QImage::Format_Grayscale8));
    tnbPDF pdf(MsgBoxCentrada::Mostra);
    double w = 0, h = 0;
    pdf.PDFImage(cinza, 0, 0, w, h);
    EXPECT_EQ(pdf.PDFImageWidth(cinza), 64);

    // Refused files: each says why, draws nothing and reports 0.
    const QString depois = ficheiro(QStringLiteral("extra.jpg"));
    escreverFicheiro(depois, dados + "xx");
    const QString truncado = ficheiro(QStringLiteral("truncado.jpg"));
    // FF D9 is the JPEG end marker. The file therefore ends like a complete one although only its
    // first 300 bytes are there, and the reader has to notice the cut while going through the
    // headers.
    escreverFicheiro(truncado, dados.left(300) + "\xFF\xD9");
    const QString curto = ficheiro(QStringLiteral("curto.jpg"));
    escreverFicheiro(curto, dados.left(100));
    struct Caso
    {
        QString caminho, mensagem;
    };
    // The last two files are never created, so these messages show that the name is judged before
    // anything is opened.
    for (const Caso &c : {Caso{depois, QStringLiteral("Invalid JPEG marker")}, Caso{curto, QStringLiteral("non JPEG")},
                          Caso{ficheiro(QStringLiteral("semextensao")), QStringLiteral("does not have an extension")},
                          Caso{ficheiro(QStringLiteral("a.png")), QStringLiteral("Only JPEG images")}}) {
        scriptedHost().expectMessage(ui::MsgAnswer::Ok, c.mensagem);
        EXPECT_EQ(pdf.PDFImageWidth(c.caminho), 0) << c.caminho.toStdString();
        EXPECT_TRUE(scriptedHost().drained()) << c.caminho.toStdString();
    }
    // A file cut short inside its headers never reads past its end.
    scriptedHost().expectMessage(ui::MsgAnswer::Ok);
    // Which message comes is left open; what counts is that there is one and that the width is 0.
    EXPECT_EQ(pdf.PDFImageWidth(truncado), 0);
}

TEST_F(LightPdfTest, FailuresSaySoOnceAndLeaveTheEarlierFileAlone)
{
    // No metrics: the first text measured says so once; nothing is written and the program goes on.
    const QString anterior = ficheiro(QStringLiteral("anterior.pdf"));
    escreverFicheiro(anterior, "earlier file");
    {
        tnbPDF pdf(MsgBoxCentrada::Mostra);
        // Naming the folder this way reports nothing yet, unlike PDFLoadAfm in the next block.
        pdf.PDFPathConfiguration(m_dir.path() + QStringLiteral("/sem-fontes"));
        pdf.PDFFileName(anterior);
        pdf.DocBegin();
        // Scripted once for two texts: the second one must stay silent.
        scriptedHost().expectMessage(ui::MsgAnswer::Ok, QStringLiteral("fontes"));
        double x = 10, y = 10;
        pdf.PDFTextOut(QStringLiteral("x"), x, y);
        pdf.PDFTextOut(QStringLiteral("y"), x, y);
        pdf.PDFEndPage();
        pdf.PDFNewPage();
        EXPECT_FALSE(pdf.PDFEndDoc());
        EXPECT_FALSE(pdf.PDFOk());
    }
    // The failed document must neither replace nor empty the file already under that name.
    EXPECT_EQ(lerFicheiro(anterior), "earlier file");
    // A single file means that the failed run left no partial output beside it.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files).size(), 1);

    // A Fonts folder that is missing when asked for.
    {
        tnbPDF pdf(MsgBoxCentrada::Mostra);
        scriptedHost().expectMessage(ui::MsgAnswer::Ok, QStringLiteral("fontes"));
        pdf.PDFLoadAfm(m_dir.path() + QStringLiteral("/nada"));
        EXPECT_FALSE(pdf.PDFOk());
    }

    // A folder that does not exist: the folder message, with its trailing separator.
    {
        tnbPDF pdf(MsgBoxCentrada::Mostra);
        pdf.PDFLoadAfm(raiz());
        scriptedHost().expectMessage(ui::MsgAnswer::Ok, m_dir.path() + QStringLiteral("/falta/)"));
        pdf.PDFFileName(m_dir.path() + QStringLiteral("/falta/plano.pdf"));
        pdf.DocBegin();
        EXPECT_FALSE(pdf.PDFEndDoc());
    }

    // A folder nobody may write in.
    const QString fechada = m_dir.path() + QStringLiteral("/fechada");
    QDir().mkpath(fechada);
    QFile::setPermissions(fechada, QFile::ReadOwner | QFile::ExeOwner);
    // Some users, such as root, can write despite the permissions, and the failure could not be
    // provoked then, so the block is passed over.
    if (!QFileInfo(fechada).isWritable()) {
        tnbPDF pdf(MsgBoxCentrada::Mostra);
        pdf.PDFLoadAfm(raiz());
        scriptedHost().expectMessage(ui::MsgAnswer::Ok, QStringLiteral("plano.pdf"));
        pdf.PDFFileName(fechada + QStringLiteral("/plano.pdf"));
        pdf.DocBegin();
        EXPECT_FALSE(pdf.PDFEndDoc());
    }
    // Write permission is given back so that the temporary folder can be removed.
    QFile::setPermissions(fechada, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    // Drawing a page with no document open fails the writer instead of writing nowhere.
    {
        tnbPDF pdf(MsgBoxCentrada::Mostra);
        pdf.PDFLoadAfm(raiz());
        // Drawing calls alone work without a document, as other tests use them, but ending a page
        // has to write it somewhere.
        pdf.PDFEndPage();
        pdf.PDFNewPage();
        EXPECT_FALSE(pdf.PDFOk());
        EXPECT_FALSE(pdf.PDFEndDoc());
    }
}

// Drawn at every page break and at the end, the mark went twice on the pages after the first,
// darker there.
TEST_F(LightPdfTest, TheWatermarkIsDrawnOncePerPage)
{
    {
        auto pdf = documento();
        pdf->PDFWatermark(QStringLiteral("RASCUNHO"));
        // Two page breaks make three pages, the last of them closed by PDFEndDoc. This covers a
        // mark drawn at a break and one drawn at the end.
        for (int i = 0; i < 2; ++i) {
            pdf->PDFEndPage();
            pdf->PDFNewPage();
        }
        ASSERT_TRUE(pdf->PDFEndDoc());
    }
    const QByteArray bytes = lerFicheiro(ficheiro());
    EXPECT_EQ(conteudoDaPagina(bytes, 1).count("(RASCUNHO) Tj"), 1);
    EXPECT_EQ(conteudoDaPagina(bytes, 2).count("(RASCUNHO) Tj"), 1);
    EXPECT_EQ(conteudoDaPagina(bytes, 3).count("(RASCUNHO) Tj"), 1);
    // The colour is set after q, which saves the graphics state, so the mark's pink can be undone
    // before other content.
    EXPECT_TRUE(conteudoDaPagina(bytes, 2).contains("q 1.000 0.753 0.796 rg \r\n"));
    EXPECT_TRUE(pdfcheck::isValid(ficheiro()));
}

} // namespace
