/*
 * Takes a document from reset to committed or discarded output, and keeps the page geometry, last
 * error and dates that go with it. The constructor and Abort put the state back to defaults,
 * BeginDoc opens the output and writes the header, and CommitOutput or DiscardOutput ends it. A
 * set m_output means that a file is being written. Paper size and margins are stored in points, so
 * the scale has to be chosen before the values that are converted with it.
 */
#include "pdf/writer/clsPDFCreator.h"

#include "pdf/filters/PdfSeguranca.h"

#include "common/gravacao/FalhaEscrita.h"
#include "common/Linguagens2.h"
#include "platform/fs/WholeFile.h"
#include "platform/shell/Shell.h"

#include <QDir>
#include <QRandomGenerator>

namespace {

const QByteArray producerText = QByteArrayLiteral("Folidex Library 2020.1");

// Width and height are in points of 1/72 inch: code 8 is 612 by 792, or 8.5 by 11 inches.
// SetPaperSize takes the first row whose code matches, so codes must stay unique.
struct Paper
{
    int code;
    float width;
    float height;
};

// Even codes portrait, the following odd code the same paper in landscape; negative codes the
// larger ISO sizes.
constexpr Paper papers[] = {
    {0, 596, 842},    {1, 842, 596},    {2, 421, 596},     {3, 596, 421},     {4, 298, 421},
    {5, 421, 298},    {6, 210, 298},    {7, 298, 210},     {8, 612, 792},     {9, 792, 612},
    {10, 792, 1224},  {11, 1224, 792},  {12, 612, 1008},   {13, 1008, 612},   {14, 396, 612},
    {15, 612, 396},   {16, 522, 756},   {17, 756, 522},    {-1, 1192, 842},   {-2, 842, 1192},
    {-3, 1685, 1192}, {-4, 1192, 1685}, {-5, 2384, 1685},  {-6, 1685, 2384},  {-7, 3371, 2384},
    {-8, 2384, 3371}};

QString systemReason(const QString &path, int texto, const QString &reason)
{
    QString description = path + QStringLiteral(" - ") + Linguagens2::Traduz(texto);
    if (!reason.isEmpty())
        description += QStringLiteral(" (") + reason + QLatin1Char(')');
    return description;
}

} // namespace

clsPDFCreator::clsPDFCreator(Clock clock, RandomSource random)
    : m_clock(std::move(clock)), m_random(std::move(random))
{
    // Both sources need a callable before Abort runs, because ResetDocument calls the clock once
    // and the random source five times.
    if (!m_clock)
        m_clock = [] { return QDateTime::currentDateTime(); };
    if (!m_random)
        m_random = [] { return QRandomGenerator::global()->generate(); };
    Abort();
}

clsPDFCreator::~clsPDFCreator()
{
    DiscardOutput();
}

void clsPDFCreator::Abort()
{
    DiscardOutput();
    ResetDocument();
}

void clsPDFCreator::ResetDocument()
{
    m_outputPath.clear();
    m_outputFailed = false;
    m_offset = 0;
    m_finalFileSize = 0;
    m_objectCount = 0;
    m_xrefOffsets.clear();
    m_currentObject = 0;
    m_versionLevel = 0;
    m_memoryUsage = 1;
    m_precision = 3;
    m_viewerPreferences = 8192;
    for (StreamFilter &filter : m_streamFilters)
        filter = StreamFilter();
    m_pdfaMode = false;
    m_security.reset();
    m_encryptableWritten = false;
    m_pdfReader.reset();
    m_outputIntentObject = 0;
    m_encryptObject = 0;

    m_docTitle = QStringLiteral("(senza titolo)");
    m_docSubject.clear();
    m_docKeywords.clear();
    m_docAuthor = QStringLiteral("Brevantix");
    m_docCreator.clear();
    m_docProducer = QString::fromLatin1(producerText);
    m_creationTime = m_clock();
    m_creationDate = PdfDate();
    // The file identifier only has to be unique; a date is not.
    m_documentId.clear();
    // Four draws of 32 bits give 16 bytes, low byte first: a draw of 0x01020304 appends 04 03 02
    // 01.
    for (int i = 0; i < 4; ++i) {
        const quint32 r = m_random();
        for (int b = 0; b < 4; ++b)
            m_documentId.append(char((r >> (8 * b)) & 0xFF));
    }

    // The scale goes back to 1 before SetMargins, which multiplies by it; in the other order the
    // last document's unit would distort the margins.
    SetScale(0);
    SetPaperSize(0);
    SetMargins();
    m_defaultPageView = 0;
    m_pageView = 0;
    m_pageOpen = m_formObjectOpen = m_tilingOpen = m_colorsSuspended = false;

    m_fillColor = QStringLiteral("#1 1 1");
    m_lineColor = QStringLiteral("#0 0 0");
    m_textColor = QStringLiteral("#0 0 0");
    m_noFill = m_noStroke = m_noText = false;
    m_fillColorChosen = false;
    m_currentX = m_currentY = 0;
    m_charSpacing = m_wordSpacing = 0;
    m_horizontalScaling = 100;
    m_lineSpacing = 1;
    m_boxBorder = 15;
    m_lastErrorNumber = 0;

    m_pageCount = 0;
    m_currentPage = 0;
    m_pageRecords.clear();
    m_pageOrder.clear();
    m_pageBuffer = QByteArray();
    m_formObjectBuffer = QByteArray();
    m_tilingBuffer = QByteArray();
    m_pageAnnots.clear();
    m_pageTransition.clear();
    m_pageTransitionTime = 0;
    m_formObjects.clear();
    m_undefinedObjects.clear();
    m_overlayOpen = m_overlayRefused = false;
    m_tilingName.clear();
    m_tilingDictionary.clear();
    m_savedStates.clear();
    m_tables.clear();
    m_fontEntries.clear();
    m_fonts.clear();
    m_fontCount = m_currentFont = m_fontStyle = m_fontCharset = 0;
    m_fontSize = 0;
    m_fontName.clear();
    m_currentFontResource.clear();
    m_richLines.clear();
    m_textTags.clear();
    m_xObjectEntries.clear();
    m_extGStateEntries.clear();
    // These flags and m_extGStateEntries must be cleared together. A flag left true would make
    // WriteGraphicsState or SetBlend skip the object and name a state that the new document does
    // not define.
    m_alphaWritten.fill(false);
    m_alphaFillWritten.fill(false);
    m_alphaLineWritten.fill(false);
    m_blendWritten.fill(false);
    m_images.clear();
    m_patternEntries.clear();
    m_pageLabels.clear();
    m_rootBookmark = m_docTitle;
    m_bookmarkCount = 1;
    m_bookmarks.clear();
    m_destinations.clear();
    m_layers.clear();
    m_conditionalLayers.clear();
    m_embeddedFiles.clear();
    m_pageFields.clear();
    m_layerProperties.clear();
    m_formFieldRefs.clear();
    m_calcOrderRefs.clear();
    m_pageOpenScript.clear();
    m_pageCloseScript.clear();
    m_documentScripts.fill(QString());
    m_catalogNavigation.clear();

    // Font and graphics state names are built from this prefix, so it must not change while a
    // document is being written. It has no leading zeros: 0xAB12 gives "AAB12+".
    m_resourcePrefix = "A" + QByteArray::number(m_random() & 0xFFFFFF, 16).toUpper() + "+";
}

// Saves chosen fields, runs the full reset and puts them back. Whatever is not saved here, such as
// fonts and colours, is lost, so a new lasting setting needs both a save and a restore line.
void clsPDFCreator::ResetDocumentKeepingSettings()
{
    // What the caller set up for the next document stays; what the last one drew, and its
    // error, go.
    const float scale = m_scaleFactor, paperWidth = m_paperWidth, paperHeight = m_paperHeight;
    const float margins[4] = {m_marginLeft, m_marginRight, m_marginTop, m_marginBottom};
    const bool clip = m_clipToMargins, pdfa = m_pdfaMode;
    const int precision = m_precision, memoryUsage = m_memoryUsage, pageView = m_defaultPageView;
    const qint32 viewer = m_viewerPreferences;
    const QString title = m_docTitle, subject = m_docSubject, keywords = m_docKeywords, author = m_docAuthor,
                  creator = m_docCreator, producer = m_docProducer;
    StreamFilter filters[3];
    std::copy(std::begin(m_streamFilters), std::end(m_streamFilters), filters);
    std::unique_ptr<pdf::StandardSecurity> security = std::move(m_security);

    ResetDocument();

    m_scaleFactor = scale;
    m_paperWidth = paperWidth;
    m_paperHeight = paperHeight;
    m_marginLeft = margins[0];
    m_marginRight = margins[1];
    m_marginTop = margins[2];
    m_marginBottom = margins[3];
    m_clipToMargins = clip;
    m_pdfaMode = pdfa;
    m_precision = precision;
    m_memoryUsage = memoryUsage;
    m_defaultPageView = m_pageView = pageView;
    m_viewerPreferences = viewer;
    SetDocProperty(title, subject, author, creator, producer, keywords);
    std::copy(std::begin(filters), std::end(filters), m_streamFilters);
    m_security = std::move(security);
}

QString clsPDFCreator::BeginDoc(const QString &strFilename)
{
    const quint32 r = m_random() & 0xFFFFFF;
    // A document still being written stays unfinished: its temporary file goes.
    DiscardOutput();
    // A document begun before, finished or failed, leaves none of its pages, objects or error
    // to this one.
    if (m_objectCount != 0)
        ResetDocumentKeepingSettings();

    QString path = strFilename;
    if (path.isEmpty()) {
        // Padding on the left and keeping the last six digits gives names of one length: 0x1A2B
        // becomes "~001A2B.pdf".
        const QString hex = QString(QStringLiteral("000000") + QString::number(r, 16).toUpper()).right(6);
        path = QDir(QDir::tempPath()).filePath(QLatin1Char('~') + hex + QStringLiteral(".pdf"));
    }
    m_outputPath = path;
    m_offset = 0;
    m_outputFailed = false;

    auto file = std::make_unique<fs::WholeFileWriter>(path);
    // Never write over the target in place: an earlier file must survive a failure.
    if (file->open()) {
        m_output = std::move(file);
    } else {
        m_outputFailed = true;
        StoreError("BeginDoc", pdf::PdfError(pdf::CantCreateFile, systemReason(path, 5690, FalhaEscrita::Razao(file->result()))));
    }

    try {
        WriteLine("%PDF-1.3\n%\xFF\xFF\xFF\xFF\n% " + producerText);
    } catch (const pdf::PdfError &e) {
        StoreError("BeginDoc", e);
    }
    // Object numbers 1 to 3 are taken at once. The offset table is indexed by object number, so it
    // has one entry more than the count. A count other than 0 also tells the next BeginDoc that
    // there is a document to clear away.
    m_objectCount = 3;
    m_xrefOffsets.assign(4, -1);
    return path;
}

// Does nothing without an open output, so Abort, BeginDoc and the destructor can call it in any
// state.
void clsPDFCreator::DiscardOutput()
{
    if (m_output) {
        m_output->cancel();
        m_output.reset();
    }
}

// Needs an open output. A failed commit is thrown to the caller, whereas BeginDoc stores the
// errors it meets.
void clsPDFCreator::CommitOutput()
{
    m_finalFileSize = m_offset;
    const bool committed = m_output->commit();
    // The reason is read while the writer still exists. The writer is then released before the
    // throw, so a failed commit leaves no open output behind.
    const QString reason = FalhaEscrita::Razao(m_output->result());
    m_output.reset();
    if (!committed) {
        m_finalFileSize = 0;
        throw pdf::PdfError(pdf::CantWriteFile, systemReason(m_outputPath, 5691, reason));
    }
}

// The factor is the number of points in one user unit: 72 for inches, about 2.83 for millimetres
// and 28.35 for centimetres. An unknown mode keeps the current factor. Paper and margins already
// stored in points do not change with it.
void clsPDFCreator::SetScale(int ScaleMode, float UserFactor)
{
    switch (ScaleMode) {
    case 0: m_scaleFactor = 1; break;
    case 1: m_scaleFactor = 72; break;
    case 2: m_scaleFactor = 2.8346455f; break;
    case 3: m_scaleFactor = 28.346456f; break;
    case 255:
        // Every conversion divides or multiplies by the factor: only a positive one makes sense.
        if (UserFactor > 0 && std::isfinite(UserFactor))
            m_scaleFactor = UserFactor;
        break;
    default: break;
    }
}

void clsPDFCreator::SetPaperSize(int PaperSize, float UserWidth, float UserHeight)
{
    if (PaperSize == 255) {
        m_paperWidth = UserWidth * m_scaleFactor;
        m_paperHeight = UserHeight * m_scaleFactor;
        return;
    }
    for (const Paper &p : papers)
        if (p.code == PaperSize) {
            m_paperWidth = p.width;
            m_paperHeight = p.height;
            return;
        }
}

void clsPDFCreator::SetMargins(float Left, float Right, float Top, float Bottom, bool ClipPage)
{
    m_marginLeft = Left * m_scaleFactor;
    m_marginRight = Right * m_scaleFactor;
    m_marginTop = Top * m_scaleFactor;
    m_marginBottom = Bottom * m_scaleFactor;
    m_clipToMargins = ClipPage;
}

void clsPDFCreator::SetPrecision(int w)
{
    if (w >= 0 && w <= 6)
        m_precision = w;
}

// A value out of range is ignored, not clamped. AddFontEntry sizes its first list from this: 1
// gives room for 10 fonts, 10 for 100.
void clsPDFCreator::SetMemoryUsage(int Value)
{
    if (Value >= 1 && Value <= 10)
        m_memoryUsage = Value;
}

// True takes the margins off. On paper 596 points wide with side margins of 28.35 points, the
// centimetre scale gives about 19 with true and about 21 with false.
float clsPDFCreator::GetPageWidth(bool KeepMargins) const
{
    return (m_paperWidth - (KeepMargins ? m_marginLeft + m_marginRight : 0.0f)) / m_scaleFactor;
}

float clsPDFCreator::GetPageHeight(bool KeepMargins) const
{
    return (m_paperHeight - (KeepMargins ? m_marginTop + m_marginBottom : 0.0f)) / m_scaleFactor;
}

QString clsPDFCreator::Version()
{
    return QStringLiteral("2020.1");
}

// Bytes written so far while the output is open, then the size kept by CommitOutput, which is 0
// after a failed commit.
qint64 clsPDFCreator::FileSize() const
{
    return m_output ? m_offset : m_finalFileSize;
}

bool clsPDFCreator::OpenDoc()
{
    return shell::openDocument(m_outputPath);
}

// Each call overwrites the one before, so only the newest error can be read; ResetDocument sets
// the number back to 0.
void clsPDFCreator::StoreError(const char *operation, const pdf::PdfError &error)
{
    m_lastErrorNumber = error.number();
    m_lastErrorSource = QStringLiteral("Folidex.") + QLatin1String(operation);
    m_lastErrorDescription = error.description();
}

namespace {

// "+01'00'" for PDF dates, "+01:00" for XMP: the offset the clock's time really has.
QString utcOffset(const QDateTime &t, const char *separator, const char *after)
{
    const int seconds = t.offsetFromUtc();
    // The sign comes from the seconds and the digits from the absolute value, so -12600 gives 210
    // minutes and "-03'30'" instead of two negative parts.
    const int minutes = std::abs(seconds) / 60;
    return QStringLiteral("%1%2%3%4%5")
        .arg(seconds < 0 ? QLatin1Char('-') : QLatin1Char('+'))
        .arg(minutes / 60, 2, 10, QLatin1Char('0'))
        .arg(QLatin1String(separator))
        .arg(minutes % 60, 2, 10, QLatin1Char('0'))
        .arg(QLatin1String(after));
}

} // namespace

// Uses the time taken by ResetDocument, not the present one, so that this and XmpDate state the
// same moment however late they are called.
QByteArray clsPDFCreator::PdfDate() const
{
    return "D:" + m_creationTime.toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1()
           + utcOffset(m_creationTime, "'", "'").toLatin1();
}

QByteArray clsPDFCreator::XmpDate() const
{
    return m_creationTime.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")).toLatin1()
           + utcOffset(m_creationTime, ":", "").toLatin1();
}
