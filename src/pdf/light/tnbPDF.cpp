#include "pdf/light/tnbPDF.h"

#include "common/gravacao/FalhaEscrita.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/Relogio.h"
#include "pdf/writer/clsPDFCreator.h"
#include "platform/codepage/Windows1252.h"
#include "platform/fs/StoredPath.h"
#include "platform/fs/WholeFile.h"
#include "platform/shell/Shell.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <cmath>

namespace {

const QString Versao = QStringLiteral("tnbPDF 1.0");

struct Formato
{
    double width, height;
};
constexpr Formato Formatos[] = {
    {595.28, 841.89}, // A4
    {841.89, 1190.55}, // A3
    {420.94, 595.28}, // A5
    {612, 792}, // Letter
    {612, 1008}, // Legal
};

// A PDF name: the characters a name cannot hold as they are go in their #xx form.
QByteArray nameText(const QString &name)
{
    QByteArray out;
    for (char c : codepage::toWindows1252(name)) {
        const auto u = uchar(c);
        if (u < 0x21 || u > 0x7E || QByteArrayView("#()<>[]{}/%").contains(c))
            out += '#' + QByteArray::number(u, 16).rightJustified(2, '0').toUpper();
        else
            out += c;
    }
    return out;
}

} // namespace

double tnbPDF::RoundEven(double value)
{
    return std::nearbyint(value);
}

tnbPDF::tnbPDF(Avisos avisos) : m_avisos(std::move(avisos))
{
    PDFInit();
}

tnbPDF::~tnbPDF()
{
    if (m_output)
        m_output->cancel();
}

QString tnbPDF::PastaFontes()
{
    // Beside the program when it runs from its build folder, in its data folder once installed.
    const QString programa = QCoreApplication::applicationDirPath();
    for (const QString &pasta : {programa, QString(programa + QStringLiteral("/../share/brevantix"))}) {
        if (QFileInfo(pasta + QStringLiteral("/Fonts")).isDir())
            return QDir::cleanPath(pasta);
    }
    return programa;
}

void tnbPDF::ShowMessage(const QString &text, const QString &topic)
{
    const MensagensUtilizador::Mensagem mensagem = topic.isEmpty() ? MensagensUtilizador::Mensagem{text, MensagensUtilizador::Ok, {}}
                                                              : MensagensUtilizador::Mensagem{text, MensagensUtilizador::Critico, topic + Versao};
    if (m_avisos)
        m_avisos(mensagem);
    else
        qWarning() << "The PDF writer had no one to tell:" << text;
}

void tnbPDF::Fail()
{
    m_failed = true;
    if (m_output) {
        m_output->cancel();
        m_output.reset();
    }
}

bool tnbPDF::WritingAllowed()
{
    if (m_failed)
        return false;
    if (!m_output || !m_docBegun || m_docEnded) {
        // Drawing a document that was never begun, or after its end, has nowhere to go.
        Fail();
        return false;
    }
    return true;
}

// Lifecycle ------------------------------------------------------------------------------------

void tnbPDF::PDFInit()
{
    if (m_fontRoot.isEmpty())
        m_fontRoot = PastaFontes();
    // Quietly: a program without its fonts only fails when a text has to be measured.
    const QDir pasta(m_fontRoot + QStringLiteral("/Fonts/"));
    if (pasta.exists())
        PDFLoadAfm(m_fontRoot);

    m_objectOffsets.clear();
    m_contentObjects.clear();
    m_mediaWidths.clear();
    m_mediaHeights.clear();
    m_annotations.clear();
    m_fontObjects.clear();
    m_scaleFactor = 72.0 / 2.54;
    m_currentPageIndex = 1;
    m_linkTextFlag = false;

    const int margem = int(RoundEven(m_scaleFactor / 28.35));
    int direita = -1, fundo = -1;
    PDFSetMargins(margem, margem, direita, fundo);
    m_cellMargin = int(RoundEven(margem / 10.0 * m_scaleFactor));
    m_lineWidth = 0.567;
    m_currentX = m_leftMargin;
    m_currentY = m_topMargin;

    m_objectText.clear();
    m_pageContent.clear();
    m_lineColor = "0 G";
    m_drawColor = "0 g";
    m_textColor = "0 g";

    m_pageWidths.assign(2, 0);
    m_pageHeights.assign(2, 0);
    m_pageOrientations.assign(2, 'p');
    m_pageWidths[1] = Formatos[0].width;
    m_pageHeights[1] = Formatos[0].height;

    m_producer.clear();
    m_author.clear();
    m_creator.clear();
    m_keywords.clear();
    m_subject.clear();
}

void tnbPDF::PDFFileName(const QString &str_FileName)
{
    m_fileName = str_FileName;
    if (m_failed || str_FileName.isEmpty())
        return;
    if (m_output) {
        m_output->cancel();
        m_output.reset();
    }

    // The folder part keeps its trailing separator, as the message shows it.
    const qsizetype corte = std::max(str_FileName.lastIndexOf(QLatin1Char('\\')),
                                     str_FileName.lastIndexOf(QLatin1Char('/')));
    const QString pastaEscrita = str_FileName.left(corte + 1);
    const QString ficheiro = str_FileName.mid(corte + 1);
    const QString pasta = pastaEscrita.isEmpty() ? QString() : fs::localPath(pastaEscrita);
    m_outputPath = pasta.isEmpty() ? ficheiro : fs::joinPath(pasta, ficheiro);

    if (!pasta.isEmpty() && !QFileInfo(pasta).isDir()) {
        ShowMessage(Linguagens2::Traduz(6073).arg(pastaEscrita));
        Fail();
        return;
    }
    // The file is written beside its final place and replaces it only when the document is
    // complete, so a failure never leaves half a file where a good one was.
    auto saida = std::make_unique<fs::WholeFileWriter>(m_outputPath);
    if (ficheiro.isEmpty() || QFileInfo(m_outputPath).isDir() || !saida->open()) {
        ShowMessage(saida->result() ? Linguagens2::Traduz(6074).arg(m_outputPath) : FalhaEscrita::Texto(saida->result()));
        Fail();
        return;
    }
    m_output = std::move(saida);
}

void tnbPDF::DocBegin()
{
    if (m_failed)
        return;
    if (!m_output || m_docBegun) {
        Fail();
        return;
    }
    PDFSetLayoutMode(0);
    PDFFormatPage(0);
    int orientacao = OrientacaoPagina == 0 ? 1 : 0;
    PageOrientation(orientacao);
    PDFSetUnit(0);
    PDFSetZoomMode(0);
    QString face;
    int tamanho = 100;
    SetFont(face, tamanho, 0);
    PDFSetTextColor(0);

    m_pageNumber = 1;
    m_images.clear();
    m_objectCount = 0;
    m_bytesWritten = 0;
    m_fontObjects.clear();
    m_objectOffsets.assign(2, 0);
    m_contentObjects.assign(2, 0);
    m_mediaWidths.assign(2, 0);
    m_mediaHeights.assign(2, 0);
    m_objectText.clear();
    m_docBegun = true;

    Write("%PDF-1.5");
    WriteInfo();
    BeginContentStream();
}

int tnbPDF::PDFNbPage() const
{
    if (!m_docBegun)
        return -1;
    return m_docEnded ? m_pageNumber : 1;
}

void tnbPDF::PDFWatermark(const QString &sWatermark)
{
    m_watermark = sWatermark;
    m_watermarkOn = true;
}

void tnbPDF::GrowPages()
{
    const auto tamanho = size_t(m_currentPageIndex) + 1;
    if (m_pageWidths.size() < tamanho) {
        m_pageWidths.resize(tamanho, 0);
        m_pageHeights.resize(tamanho, 0);
        m_pageOrientations.resize(tamanho, 0);
    }
}

double tnbPDF::CurrentHeight() const
{
    return m_pageHeights[m_currentPageIndex];
}

void tnbPDF::PDFEndPage()
{
    if (m_failed)
        return;
    ++m_currentPageIndex;
    GrowPages();
    const int i = m_currentPageIndex;
    if (m_pageWidths[i] == 0 && m_pageHeights[i] == 0) {
        m_pageWidths[i] = m_pageWidths[i - 1];
        m_pageHeights[i] = m_pageHeights[i - 1];
        m_pageOrientations[i] = m_pageOrientations[i - 1];
    }
    DrawWatermark();
}

void tnbPDF::PDFNewPage()
{
    if (!WritingAllowed())
        return;
    m_currentX = m_leftMargin;
    m_currentY = m_topMargin;
    ++m_pageNumber;
    CloseContentStream(false);
    BeginContentStream();
    DrawWatermark();
}

bool tnbPDF::PDFEndDoc()
{
    if (!WritingAllowed())
        return false;
    DrawWatermark();
    if (m_failed)
        return false;
    CloseContentStream(true);
    WriteFonts();
    WritePages();
    WriteResources();
    for (size_t i = 0; i < m_images.size(); ++i) {
        const JpegImage &imagem = m_images[i];
        QByteArray texto;
        NewObject(texto);
        AppendLine(texto, "<</Type /XObject");
        AppendLine(texto, "/Subtype /Image");
        AppendLine(texto, "/Filter [/DCTDecode ]");
        AppendLine(texto, "/Width " + QByteArray::number(imagem.width));
        AppendLine(texto, "/Height " + QByteArray::number(imagem.height));
        AppendLine(texto, "/ColorSpace /" + imagem.colourSpace.toLatin1());
        AppendLine(texto, "/BitsPerComponent " + QByteArray::number(imagem.bitsPerComponent));
        AppendLine(texto, "/Length " + QByteArray::number(imagem.data.size()));
        AppendLine(texto, "/Name /ImgJPEG" + QByteArray::number(i + 1) + ">>");
        AppendLine(texto, "stream");
        AppendLine(texto, imagem.data);
        AppendLine(texto, "endstream");
        AppendLine(texto, "endobj");
        Write(texto);
    }
    for (int p = 1; p <= m_pageNumber; ++p)
        WritePage(p);
    WriteOutlines();
    WriteCatalog();
    WriteXref();
    Write("%%EOF");
    m_docEnded = true;
    m_images.clear();
    if (m_failed)
        return false;

    const bool gravado = m_output->commit();
    const fs::WriteResult escrito = m_output->result();
    m_output.reset();
    if (!gravado) {
        ShowMessage(FalhaEscrita::Texto(escrito));
        m_failed = true;
    }
    return gravado;
}

bool tnbPDF::OpenPDF(const QString &psFilePDF)
{
    // This writer's own file opens only once it is complete.
    if (psFilePDF == m_fileName && (!m_docEnded || m_failed))
        return false;
    return shell::openDocument(fs::localPath(psFilePDF));
}

// Writing --------------------------------------------------------------------------------------

void tnbPDF::AppendLine(QByteArray &buffer, const QByteArray &line)
{
    buffer += line;
    buffer += "\r\n";
}

QByteArray tnbPDF::NumberText(double value, int decimals)
{
    QByteArray texto = QByteArray::number(value, 'f', decimals);
    if (texto.startsWith('-') && texto.count('0') + texto.count('.') == texto.size() - 1)
        texto.remove(0, 1);
    return texto;
}

QByteArray tnbPDF::BoxNumber(double value)
{
    if (value == std::floor(value) && std::abs(value) < 1e15)
        return QByteArray::number(qint64(value));
    return QByteArray::number(value, 'g', QLocale::FloatingPointShortest);
}

QByteArray tnbPDF::CodePageBytes(const QString &text)
{
    return codepage::toWindows1252(text);
}

QByteArray tnbPDF::LiteralText(const QString &text)
{
    return '(' + clsPDFCreator::EscapeString(clsPDFCreator::TextStringBytes(text)) + ')';
}

int tnbPDF::NewObject(QByteArray &buffer)
{
    const int numero = ++m_objectCount;
    if (m_objectOffsets.size() <= size_t(numero))
        m_objectOffsets.resize(size_t(numero) + 1, 0);
    // The offset is where the "n 0 obj" line will stand once this buffer is written.
    m_pendingObject = numero;
    m_pendingPosition = buffer.size();
    AppendLine(buffer, QByteArray::number(numero) + " 0 obj");
    return numero;
}

void tnbPDF::Write(const QByteArray &text)
{
    if (!m_output)
        return;
    if (m_pendingObject > 0) {
        m_objectOffsets[m_pendingObject] = m_bytesWritten + m_pendingPosition;
        m_pendingObject = 0;
    }
    const QByteArray linha = text + "\r\n";
    if (m_output->write(linha) != linha.size()) {
        // A full disk: the document cannot be finished.
        ShowMessage(FalhaEscrita::Texto(m_output->result()));
        Fail();
        return;
    }
    m_bytesWritten += linha.size();
}

void tnbPDF::WriteInfo()
{
    QByteArray texto;
    NewObject(texto);
    const QDateTime agora = Relogio::Agora();
    const int desvio = agora.offsetFromUtc();
    const int minutos = std::abs(desvio) / 60;
    const QByteArray fuso = (desvio < 0 ? "-" : "+") + QByteArray::number(minutos / 60).rightJustified(2, '0') + '\''
                            + QByteArray::number(minutos % 60).rightJustified(2, '0') + '\'';
    AppendLine(texto, "<<");
    AppendLine(texto, "/Producer " + LiteralText(m_producer));
    AppendLine(texto, "/Author " + LiteralText(m_author));
    AppendLine(texto, "/CreationDate (D:" + agora.toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() + fuso + ')');
    AppendLine(texto, "/Creator " + LiteralText(m_creator));
    AppendLine(texto, "/Keywords " + LiteralText(m_keywords));
    AppendLine(texto, "/Subject " + LiteralText(m_subject));
    AppendLine(texto, "/Title " + LiteralText(m_title));
    AppendLine(texto, "/ModDate ()");
    AppendLine(texto, ">>");
    AppendLine(texto, "endobj");
    Write(texto);
}

void tnbPDF::BeginContentStream()
{
    m_objectText.clear();
    const int numero = NewObject(m_objectText);
    AppendLine(m_objectText, "<< /Length " + QByteArray::number(numero + 1) + " 0 R");
    AppendLine(m_objectText, " >>");
    AppendLine(m_objectText, "stream");
    m_pageContent.clear();
    m_watermarkOnPage = false;
    // Every page after the first opens with the object marker, inside its stream.
    if (numero > 2)
        AppendLine(m_pageContent, "%DEBUT_OBJ/%");
}

void tnbPDF::CloseContentStream(bool last)
{
    const qsizetype comprimento = m_pageContent.size();
    m_objectText += m_pageContent;
    m_pageContent.clear();
    AppendLine(m_objectText, "endstream");
    AppendLine(m_objectText, "endobj");
    if (!last)
        AppendLine(m_objectText, "%FIN_OBJ/%");
    Write(m_objectText);
    m_objectText.clear();

    QByteArray texto;
    if (!last)
        AppendLine(texto, "%DEBUT_OBJ/%");
    NewObject(texto);
    AppendLine(texto, QByteArray::number(comprimento));
    AppendLine(texto, "endobj");
    if (!last)
        AppendLine(texto, "%FIN_OBJ/%");
    Write(texto);
}

void tnbPDF::WriteFonts()
{
    m_fontObjects.assign(1, 0);
    for (const QString &nome : std::as_const(m_fontNames)) {
        QByteArray texto;
        const int numero = NewObject(texto);
        m_fontObjects.push_back(numero);
        AppendLine(texto, "<< /Type /Font");
        AppendLine(texto, "/Subtype /Type1");
        AppendLine(texto, "/Name /F" + QByteArray::number(qsizetype(m_fontObjects.size()) - 1));
        AppendLine(texto, "/BaseFont /" + nameText(nome));
        AppendLine(texto, "/Encoding /WinAnsiEncoding");
        AppendLine(texto, ">>");
        AppendLine(texto, "endobj");
        Write(texto);
    }
}

void tnbPDF::WritePages()
{
    QByteArray texto;
    AppendLine(texto, "%DEBUT_OBJ/%");
    m_pagesObject = NewObject(texto);
    AppendLine(texto, "<< /Type /Pages");
    AppendLine(texto, "/Kids [");
    const auto paginas = size_t(m_pageNumber) + 1;
    m_contentObjects.resize(paginas, 0);
    m_mediaWidths.resize(paginas, 0);
    m_mediaHeights.resize(paginas, 0);
    if (m_pageWidths.size() < paginas) {
        // Pages made without their size record take the last size recorded.
        m_pageWidths.resize(paginas, m_pageWidths.back());
        m_pageHeights.resize(paginas, m_pageHeights.back());
        m_pageOrientations.resize(paginas, m_pageOrientations.back());
    }
    const auto imagens = qint64(m_images.size());
    for (int i = 1; i <= m_pageNumber; ++i) {
        AppendLine(texto, QByteArray::number(m_pagesObject + 1 + imagens + i) + " 0 R");
        m_contentObjects[i] = 2 * i;
        m_mediaWidths[i] = m_pageWidths[i];
        m_mediaHeights[i] = m_pageHeights[i];
    }
    AppendLine(texto, "]");
    AppendLine(texto, "/Count " + QByteArray::number(m_pageNumber));
    AppendLine(texto, ">>");
    AppendLine(texto, "endobj");
    Write(texto);
}

void tnbPDF::WriteResources()
{
    QByteArray texto;
    m_resourcesObject = NewObject(texto);
    AppendLine(texto, "<< /ProcSet [ /PDF /Text /ImageC]");
    AppendLine(texto, "/XObject << ");
    for (size_t i = 1; i <= m_images.size(); ++i)
        AppendLine(texto, "/ImgJPEG" + QByteArray::number(i) + ' ' + QByteArray::number(m_resourcesObject + qint64(i)) + " 0 R");
    AppendLine(texto, ">>");
    AppendLine(texto, "/Font << ");
    for (size_t i = 1; i < m_fontObjects.size(); ++i)
        AppendLine(texto, "/F" + QByteArray::number(i) + ' ' + QByteArray::number(m_fontObjects[i]) + " 0 R ");
    AppendLine(texto, ">>");
    AppendLine(texto, ">>");
    AppendLine(texto, "endobj");
    Write(texto);
}

void tnbPDF::WritePage(int page)
{
    QByteArray texto;
    const int numero = NewObject(texto);
    if (m_pageObjects.size() <= size_t(page))
        m_pageObjects.resize(size_t(page) + 1, 0);
    m_pageObjects[page] = numero;
    AppendLine(texto, "<< /Type /Page");
    AppendLine(texto, "/Parent " + QByteArray::number(m_pagesObject) + " 0 R");
    AppendLine(texto, "/MediaBox [ 0 0 " + BoxNumber(m_mediaWidths[page]) + ' ' + BoxNumber(m_mediaHeights[page]) + ']');
    AppendLine(texto, "/Resources " + QByteArray::number(m_resourcesObject) + " 0 R");
    if (size_t(page) < m_annotations.size() && !m_annotations[page].empty()) {
        QByteArray anotacoes = "/Annots [";
        for (const LinkRecord &r : m_annotations[page]) {
            anotacoes += "<</Type /Annot /Subtype /Link /Rect [" + BoxNumber(r.x) + ' ' + BoxNumber(r.y) + ' '
                         + BoxNumber(r.x + r.w) + ' ' + BoxNumber(r.y - r.h) + "] /Border [0 0 0] ";
            if (r.target.isEmpty())
                anotacoes += ">>";
            else
                anotacoes += "/A <</S /URI /URI (" + clsPDFCreator::EscapeString(CodePageBytes(r.target)) + ")>>>>\r\n";
        }
        anotacoes += ']';
        AppendLine(texto, anotacoes);
    }
    AppendLine(texto, "/Contents " + QByteArray::number(m_contentObjects[page]) + " 0 R");
    AppendLine(texto, ">>");
    AppendLine(texto, "endobj");
    AppendLine(texto, "%FIN_OBJ/%");
    Write(texto);
}

void tnbPDF::WriteCatalog()
{
    QByteArray texto;
    m_catalogObject = NewObject(texto);
    AppendLine(texto, "<<");
    AppendLine(texto, "/Type /Catalog");
    AppendLine(texto, "/Pages " + QByteArray::number(m_pagesObject) + " 0 R");
    const QByteArray primeira = QByteArray::number(m_pageObjects.size() > 1 ? m_pageObjects[1] : 0);
    switch (m_zoomMode) {
    case 0:
        AppendLine(texto, "/OpenAction [" + primeira + " 0 R /Fit]");
        break;
    case 1:
        AppendLine(texto, "/OpenAction [" + primeira + " 0 R /FitH null]");
        break;
    case 2:
        AppendLine(texto, "/OpenAction [" + primeira + " 0 R /XYZ null null 1]");
        break;
    default:
        AppendLine(texto, "/OpenAction [" + primeira + " 0 R /XYZ null null " + NumberText(m_zoomMode / 100.0, 2) + ']');
    }
    switch (m_layoutMode) {
    case 0:
        AppendLine(texto, "/PageLayout /SinglePage");
        break;
    case 1:
        AppendLine(texto, "/PageLayout /OneColumn");
        break;
    case 2:
        AppendLine(texto, "/PageLayout /TwoColumnLeft");
        break;
    default:
        break;
    }
    if (m_useThumbs)
        AppendLine(texto, "/PageMode /UseThumbs");
    if (m_useOutlines) {
        // Without a bookmark there is no outline to name.
        if (!m_outlines.empty())
            AppendLine(texto, "/Outlines " + QByteArray::number(m_outlineRootObject) + " 0 R");
        AppendLine(texto, "/PageMode /UseOutlines");
    }
    if (m_viewerPreferencesSet) {
        const QByteArray digitos = QByteArray::number(m_viewerPreferences);
        AppendLine(texto, "/ViewerPreferences<<");
        const std::pair<char, const char *> preferencias[] = {
            {'2', "/HideMenubar true"},  {'1', "/HideToolbar true"}, {'3', "/HideWindowUI true"},
            {'6', "/DisplayDocTitle true"}, {'5', "/CenterWindow true"}, {'4', "/FitWindow true"},
        };
        for (const auto &[digito, linha] : preferencias) {
            if (digitos.contains(digito))
                AppendLine(texto, linha);
        }
        AppendLine(texto, ">>");
    }
    AppendLine(texto, ">>");
    AppendLine(texto, "endobj");
    Write(texto);
}

void tnbPDF::WriteXref()
{
    const qint64 inicio = m_bytesWritten;
    const int entradas = m_objectCount + 1;
    QByteArray texto;
    AppendLine(texto, "xref");
    AppendLine(texto, "0 " + QByteArray::number(entradas));
    AppendLine(texto, "0000000000 65535 f");
    for (int i = 1; i < entradas; ++i)
        AppendLine(texto, QByteArray::number(m_objectOffsets[i]).rightJustified(10, '0') + " 00000 n");
    AppendLine(texto, "trailer");
    AppendLine(texto, "<< /Size " + QByteArray::number(entradas));
    AppendLine(texto, "/Root " + QByteArray::number(m_catalogObject) + " 0 R");
    AppendLine(texto, "/Info 1 0 R");
    AppendLine(texto, ">>");
    AppendLine(texto, "startxref");
    AppendLine(texto, QByteArray::number(inicio));
    Write(texto);
}

void tnbPDF::WriteOutlines()
{
    const int total = int(m_outlines.size());
    if (total == 0)
        return;
    // Last record seen at each level of the branch being walked.
    std::vector<int> ultimos;
    for (int i = 0; i < total; ++i) {
        Outline &o = m_outlines[i];
        // A bookmark deeper than one level below the one before, or a first one above the top,
        // hangs under the nearest shallower bookmark (or the root).
        const int nivel = std::clamp(o.level, 0, int(ultimos.size()));
        if (nivel > 0) {
            Outline &pai = m_outlines[ultimos[nivel - 1]];
            o.parent = ultimos[nivel - 1];
            pai.last = i;
            if (pai.first < 0)
                pai.first = i;
        } else {
            o.parent = total;
        }
        if (int(ultimos.size()) > nivel) {
            m_outlines[ultimos[nivel]].next = i;
            o.prev = ultimos[nivel];
        }
        ultimos.resize(nivel);
        ultimos.push_back(i);
    }

    const int primeiro = m_objectCount + 1;
    for (int i = 0; i < total; ++i) {
        const Outline &o = m_outlines[i];
        QByteArray texto;
        NewObject(texto);
        AppendLine(texto, "<</Title " + LiteralText(o.title));
        AppendLine(texto, "/Parent " + QByteArray::number(primeiro + o.parent) + " 0 R");
        if (o.prev >= 0)
            AppendLine(texto, "/Prev " + QByteArray::number(primeiro + o.prev) + " 0 R");
        if (o.next >= 0)
            AppendLine(texto, "/Next " + QByteArray::number(primeiro + o.next) + " 0 R");
        if (o.first >= 0)
            AppendLine(texto, "/First " + QByteArray::number(primeiro + o.first) + " 0 R");
        if (o.last >= 0)
            AppendLine(texto, "/Last " + QByteArray::number(primeiro + o.last) + " 0 R");
        const int pagina = std::clamp(o.page, 1, m_pageNumber);
        AppendLine(texto, "/Dest [" + QByteArray::number(m_pageObjects[pagina]) + " 0 R /XYZ 0 "
                              + NumberText(m_pageHeights[pagina] - o.y * m_scaleFactor, 2) + " null]");
        AppendLine(texto, "/Count 0>>");
        AppendLine(texto, "endobj");
        Write(texto);
    }
    QByteArray texto;
    m_outlineRootObject = NewObject(texto);
    AppendLine(texto, "<</Type /Outlines /First " + QByteArray::number(primeiro) + " 0 R");
    AppendLine(texto, "/Last " + QByteArray::number(primeiro + ultimos.front()) + " 0 R>>");
    AppendLine(texto, "endobj");
    Write(texto);
}

void tnbPDF::DrawWatermark()
{
    // Once per page: a page break draws it on the page that ends and again on the page that
    // begins, and the end of the document on the last page; drawn twice, a mark is darker.
    if (!m_watermarkOn || m_failed || m_watermarkOnPage)
        return;
    m_watermarkOnPage = true;
    QString face;
    int tamanho = 50;
    SetFont(face, tamanho, 2);
    PDFSetTextColor(QVariantList{255, 192, 203});
    QString fonte = m_fontName;
    const double largura = PDFGetStringWidth(m_watermark, fonte, 50);
    // The angle goes in as 45 radians, which is where the mark has always been drawn.
    double y = (std::sin(45.0) * largura + CurrentHeight()) / 2.15;
    double x = (m_pageWidths[m_currentPageIndex] - std::cos(45.0) * largura) / 2.75;
    PDFSetRotation(45);
    PDFTextOut(m_watermark, x, y);
    PDFSetRotation(0);
}

// Page geometry, units and document options ----------------------------------------------------

void tnbPDF::PDFSetUnit(int str_Unite)
{
    switch (str_Unite) {
    case 0:
        m_scaleFactor = 1;
        break;
    case 1:
        m_scaleFactor = 72 / 25.4;
        break;
    case 2:
        m_scaleFactor = 72 / 2.54;
        break;
    default:
        ShowMessage(QStringLiteral("Incorrect Unit of Measure : %1.\r\nUsing centimeter ").arg(str_Unite),
                    QStringLiteral("Error in measurement unit - "));
        m_scaleFactor = 72 / 2.54;
    }
}

QString tnbPDF::PDFGetUnit() const
{
    if (m_scaleFactor == 1)
        return QStringLiteral("pt");
    if (m_scaleFactor == 72 / 25.4)
        return QStringLiteral("mm");
    if (m_scaleFactor == 72 / 2.54)
        return QStringLiteral("cm");
    return {};
}

void tnbPDF::PDFFormatPage(const QVariant &str_FormatPage)
{
    GrowPages();
    const int i = m_currentPageIndex;
    const auto aplica = [&](const Formato &f) {
        m_pageWidths[i] = f.width;
        m_pageHeights[i] = f.height;
    };
    const int tipo = str_FormatPage.typeId();
    if (tipo == QMetaType::Int || tipo == QMetaType::LongLong) {
        const qint64 codigo = str_FormatPage.toLongLong();
        if (codigo >= 0 && codigo <= 4) {
            aplica(Formatos[codigo]);
        } else {
            ShowMessage(QStringLiteral("Format page set incorrectly : %1.\r\nFormat page set to A4.").arg(codigo),
                        QStringLiteral("Format Page - "));
            aplica(Formatos[0]);
        }
        return;
    }
    if (tipo == QMetaType::QVariantList && str_FormatPage.toList().size() >= 2) {
        const QVariantList par = str_FormatPage.toList();
        m_pageWidths[i] = par[0].toDouble();
        m_pageHeights[i] = par[1].toDouble();
        return;
    }
    ShowMessage(QStringLiteral("Format page set incorrectly : %1.\r\nFormat page set to A4").arg(str_FormatPage.toString()),
                QStringLiteral("Format Page - "));
    aplica(Formatos[0]);
}

void tnbPDF::PageOrientation(int &str_Orientation)
{
    if (str_Orientation == 2)
        str_Orientation = 0;
    GrowPages();
    const int i = m_currentPageIndex;
    const double largura = RoundEven(m_pageWidths[i]);
    const double altura = RoundEven(m_pageHeights[i]);
    if (str_Orientation == 0) {
        m_pageWidths[i] = altura;
        m_pageHeights[i] = largura;
        m_pageOrientations[i] = 'l';
        return;
    }
    if (str_Orientation != 1)
        ShowMessage(QStringLiteral("Orientation set incorrectly: %1.\r\nOrientation set to portrait.").arg(str_Orientation),
                    QStringLiteral("Error in orientation - "));
    m_pageWidths[i] = largura;
    m_pageHeights[i] = altura;
    m_pageOrientations[i] = 'p';
}

void tnbPDF::PDFPageWidth(double in_PageWidth)
{
    GrowPages();
    m_pageWidths[m_currentPageIndex] = in_PageWidth;
}

void tnbPDF::PDFPageHeight(double in_PageHeight)
{
    GrowPages();
    m_pageHeights[m_currentPageIndex] = in_PageHeight;
}

double tnbPDF::PDFGetPageWidth() const
{
    return size_t(m_currentPageIndex) < m_pageWidths.size() ? m_pageWidths[m_currentPageIndex] : 0;
}

double tnbPDF::PDFGetPageHeight() const
{
    return size_t(m_currentPageIndex) < m_pageHeights.size() ? m_pageHeights[m_currentPageIndex] : 0;
}

void tnbPDF::PDFSetLeftMargin(double in_left)
{
    m_leftMargin = int(RoundEven(in_left));
}

void tnbPDF::PDFSetTopMargin(double in_top)
{
    m_topMargin = int(RoundEven(in_top));
}

void tnbPDF::PDFSetRightMargin(double in_right)
{
    m_rightMargin = int(RoundEven(in_right));
}

void tnbPDF::PDFSetBottomMargin(double in_bottom)
{
    m_bottomMargin = int(RoundEven(in_bottom));
}

void tnbPDF::PDFSetCellMargin(double in_cell)
{
    m_cellMargin = int(RoundEven(in_cell));
}

void tnbPDF::PDFSetMargins(int in_left, int in_top, int &in_right, int &in_bottom)
{
    m_leftMargin = in_left;
    m_topMargin = in_top;
    if (in_right == -1)
        in_right = in_left;
    if (in_bottom == -1)
        in_bottom = in_top;
    m_rightMargin = in_right;
    m_bottomMargin = in_bottom;
}

int tnbPDF::PDFGetX() const
{
    return int(RoundEven(m_currentX));
}

int tnbPDF::PDFGetY() const
{
    return int(RoundEven(m_currentY));
}

void tnbPDF::PDFSetLineStyle(int pLineStyle)
{
    const double k = m_scaleFactor;
    const auto n = [k](double factor) { return QByteArray::number(qint64(std::trunc(factor * k))); };
    switch (pLineStyle) {
    case 0:
        m_lineStyle = "[] 0 d";
        break;
    case 1:
        m_lineStyle = "[" + n(16) + ' ' + n(8) + " ] 0 d";
        break;
    case 2:
        m_lineStyle = "[" + n(8) + ' ' + n(7) + ' ' + n(2) + ' ' + n(7) + " ] 0 d";
        break;
    case 3:
        m_lineStyle = "[" + n(8) + ' ' + n(4) + ' ' + n(2) + ' ' + n(4) + ' ' + n(2) + ' ' + n(4) + " ] 0 d";
        break;
    default:
        ShowMessage(QStringLiteral("Line style set incorrectly : %1.\r\nLine style set to solid.").arg(pLineStyle),
                    QStringLiteral("Line Style - "));
        m_lineStyle = "[] 0 d";
    }
}

void tnbPDF::PDFSetDrawMode(int pDrawMode)
{
    switch (pDrawMode) {
    case 0:
        m_drawMode.clear();
        break;
    case 1:
        m_drawMode = "D";
        break;
    case 2:
        m_drawMode = "DB";
        break;
    default:
        ShowMessage(QStringLiteral("Draw Mode set incorrectly : %1.\r\nDraw mode set to normal").arg(pDrawMode),
                    QStringLiteral("Object Rectangle - "));
        m_drawMode.clear();
    }
}

void tnbPDF::PDFSetLayoutMode(int pLayoutMode)
{
    if (pLayoutMode >= 0 && pLayoutMode <= 3) {
        m_layoutMode = pLayoutMode;
        return;
    }
    ShowMessage(QStringLiteral("Layout incorrect : %1.\r\nLayout will be set to simple single page.").arg(pLayoutMode),
                QStringLiteral("Layout Mode - "));
    m_layoutMode = 0;
}

void tnbPDF::PDFSetViewerPreferences(int pViewerPref)
{
    m_viewerPreferences = pViewerPref;
    m_viewerPreferencesSet = true;
}

// Fonts and measuring --------------------------------------------------------------------------

void tnbPDF::PDFLoadAfm(const QString &sPathAFM)
{
    const QString pasta = fs::localPath(sPathAFM) + QStringLiteral("/Fonts/");
    const QDir dir(pasta);
    if (!dir.exists()) {
        ShowMessage(Linguagens2::Traduz(6072));
        Fail();
        return;
    }
    QStringList nomes;
    // Sorted by name, so that /F1 is Helvetica and /F2 Helvetica-Bold whatever the disk says.
    const QFileInfoList ficheiros = dir.entryInfoList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QFileInfo &f : ficheiros) {
        if (f.filePath().toLower().contains(QStringLiteral(".afm")))
            nomes.append(f.fileName().chopped(4));
    }
    nomes.sort();
    if (nomes.isEmpty())
        return;
    m_fontNames = nomes;
    m_fontRoot = sPathAFM;
}

void tnbPDF::SetFont(QString &str_Fontname, int &in_FontSize, int str_Style, int)
{
    str_Fontname = QStringLiteral("0");
    in_FontSize = int(RoundEven(in_FontSize / 10.0));
    m_fontName = str_Style == 4 ? QStringLiteral("Helvetica-Bold") : QStringLiteral("Helvetica");
    m_fontSize = in_FontSize;
}

const tnbPDF::Widths *tnbPDF::WidthsOf(const QString &fontName)
{
    if (const auto it = m_widths.constFind(fontName); it != m_widths.cend())
        return &*it;
    if (m_failed)
        return nullptr;

    const QString pasta = fs::localPath(m_fontRoot) + QStringLiteral("/Fonts");
    const QString nome = fs::findInFolder(pasta, fontName + QStringLiteral(".afm"));
    QFile ficheiro(nome.isEmpty() ? QString() : fs::joinPath(pasta, nome));
    if (nome.isEmpty() || !ficheiro.open(QIODevice::ReadOnly | QIODevice::Text)) {
        ShowMessage(Linguagens2::Traduz(6072));
        Fail();
        return nullptr;
    }

    Widths larguras{};
    int primeiro = 0, ultimo = 0, codigoAnterior = 0;
    bool metricas = false, fim = false;
    while (!ficheiro.atEnd()) {
        const QByteArray linha = ficheiro.readLine();
        if (!metricas) {
            metricas = linha.contains("StartCharMetrics");
            continue;
        }
        if (linha.contains("EndCharMetrics") || linha.contains("-1 ;")) {
            ultimo = codigoAnterior;
            fim = true;
            break;
        }
        const QList<QByteArray> campos = linha.split(';');
        const QList<QByteArray> codigo = campos.value(0).simplified().split(' ');
        const QList<QByteArray> largura = campos.value(1).simplified().split(' ');
        bool ok1 = false, ok2 = false;
        const int c = codigo.value(1).toInt(&ok1);
        const double w = largura.value(1).toDouble(&ok2);
        // A line that is not a metric this writer can use is passed over.
        if (!ok1 || !ok2 || c < 0 || c > 255)
            continue;
        larguras[c] = qint16(std::trunc(w));
        if (primeiro == 0 && c != 0)
            primeiro = c;
        codigoAnterior = c;
    }
    if (!fim)
        ultimo = 0;
    for (int c = 1; c <= 255; ++c) {
        if (c < primeiro || c > ultimo)
            larguras[c] = 0;
    }
    return &*m_widths.insert(fontName, larguras);
}

double tnbPDF::PDFGetStringWidth(const QString &text, QString &str_FName, int in_FSize)
{
    if (str_FName.isEmpty())
        str_FName = m_fontName;
    const Widths *larguras = WidthsOf(str_FName);
    if (!larguras)
        return 0;
    qint64 soma = 0;
    for (char c : CodePageBytes(text))
        soma += (*larguras)[uchar(c)];
    return double(soma * in_FSize) / 1000;
}

double tnbPDF::StringWidth(const QString &text)
{
    QString fonte = m_fontName;
    return PDFGetStringWidth(text, fonte, m_fontSize);
}

void tnbPDF::GetTextExtent(const QString &text, int &width, int &height)
{
    width = int(RoundEven(StringWidth(text)));
    height = int(RoundEven(m_fontSize * m_scaleFactor + 1.5));
}

int tnbPDF::FontNumber() const
{
    if (m_fontName.isEmpty())
        return 1;
    return int(m_fontNames.indexOf(m_fontName)) + 1;
}

QByteArray tnbPDF::UnderlineRect(bool cell, const QString &text, double x, double y)
{
    const double u = RoundEven(StringWidth(QStringLiteral("up")));
    const auto brancos = double(text.count(QLatin1Char(' ')));
    const double espaco = StringWidth(QStringLiteral(" "));
    double largura = brancos * espaco + StringWidth(text) + brancos * m_wordSpacing;
    if (m_wordSpacing != 0)
        largura -= (brancos + 1) * m_cellMargin;
    const double altura = largura * (-2.0 / 1000);
    if (cell)
        return NumberText(x) + ' ' + NumberText(y - 3) + ' ' + NumberText(largura - m_cellMargin) + ' '
               + NumberText(altura) + " re f";
    const double X = RoundEven(m_leftMargin * m_scaleFactor + x);
    const double Y = CurrentHeight() - (y - u / 1000 * m_fontSize) - 2;
    return NumberText(X) + ' ' + NumberText(Y) + ' ' + NumberText(largura) + ' ' + NumberText(altura) + " re f";
}
