#include "pdf/PdfSurface.h"

#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "common/FuncoesPublicasJanelas.h"
#include "pdf/writer/PdfFonteUnicode.h"
#include "pdf/writer/clsPDFCreator.h"
#include "platform/fs/StoredPath.h"
#include "platform/print/PrintTargets.h"

#include "platform/codepage/WindowsCodePages.h"

#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QImageReader>
#include <QRawFont>

#include <utility>

namespace pdf {

// The writer with the two things only the surface needs of it: the text lines of a style, and
// a refusal kept in the error store.
class PdfSurfaceWriter final : public clsPDFCreator
{
public:
    void setLineStyles(int bits) { m_fontStyle = (m_fontStyle & 3) | bits; }
    void refuse(const char *operation)
    {
        StoreError(operation, PdfError(Refused, Linguagens2::Traduz(5613) + QLatin1Char(' ') + QLatin1String(operation)));
    }
    int faceBits() const { return m_fontStyle & 3; }
    int selectedFont() const { return m_currentFont; }
    int fontCount() const { return m_fontCount; }
    // Registers the twin for any script; a face that has none leaves the error store as it was,
    // and its texts keep what the code page holds.
    int addTwin(const QByteArray &file, const QString &name)
    {
        const int number = m_lastErrorNumber;
        const QString source = m_lastErrorSource, description = m_lastErrorDescription;
        if (!file.isEmpty() && !AddFontUnicode(file, name).isEmpty())
            return m_fontCount;
        m_lastErrorNumber = number;
        m_lastErrorSource = source;
        m_lastErrorDescription = description;
        return -1;
    }
    // Sets the text that follows in font entry index, size and lines kept.
    void selectFont(int index)
    {
        m_currentFont = index;
        m_currentFontResource = m_fonts[index].ResourceName;
    }
};

namespace {

constexpr double surfaceCmX = 1000.0;
constexpr double surfaceCmY = 920.0;
constexpr int surfaceScaleCentimetres = 3;
// Flate (bit 2) at effort 1: close to the best size on page contents at a fraction of the time.
constexpr qint32 surfaceFlate = 2 | 1 << 8;

const char *const surfaceNotOffered[] = {"DoPrint", "DoPrintDirect"};

// The surface's style bits (4 bold, 8 italic, 16 underline, 32 strike-out, added up) as the
// writer's (1 bold, 2 italic; 4 underline, 16 strike-through drawn as lines).
int surfaceFaceBits(long style)
{
    return ((style & print::StyleBold) ? 1 : 0) | ((style & print::StyleItalic) ? 2 : 0);
}

int surfaceLineBits(long style)
{
    return ((style & print::StyleUnderline) ? 4 : 0) | ((style & print::StyleStrikeOut) ? 16 : 0);
}

// Whether the text holds a character the Western code page of the surface's fonts lacks.
bool surfaceBeyondWestern(const QString &text)
{
    for (const QChar c : text)
        if (c.unicode() > 0x7F && codepage::fromUnicode(1252, c) == '?')
            return true;
    return false;
}

// Whether the writer would measure the face with the widths of a wider one: its narrow faces
// have no fonts of their own there.
bool surfaceNarrowedFace(const QString &face)
{
    return QString(face).remove(QLatin1Char(' ')).compare(QLatin1String("ArialNarrow"), Qt::CaseInsensitive) == 0;
}

// The TrueType file of the face as Qt draws it in the preview (after the substitutions that
// give missing faces their metric twins), put together from its tables; empty when the face
// has no TrueType outlines to embed.
QByteArray surfaceTrueTypeOfFace(const QString &face, int faceBits)
{
    FuncoesPublicas::RegistaSubstituicoesFontes();
    QFont font(face);
    font.setBold(faceBits & 1);
    font.setItalic(faceBits & 2);
    const QRawFont raw = QRawFont::fromFont(font);
    if (!raw.isValid())
        return QByteArray();
    std::map<QByteArray, QByteArray> tables;
    for (const char *tag : {"head", "hhea", "hmtx", "maxp", "loca", "glyf", "cmap", "OS/2", "post", "name", "cvt ", "fpgm", "prep"}) {
        const QByteArray table = raw.fontTable(tag);
        if (!table.isEmpty())
            tables[tag] = table;
    }
    return pdf::TrueTypeFromTables(tables);
}

} // namespace

// Sets a text in the twin of the current face for any script while it is measured or drawn,
// then gives the face back.
class PdfSurface::TwinScope
{
public:
    TwinScope(PdfSurface &surface, const QString &text) : m_writer(*surface.m_writer)
    {
        if (!surface.m_faceOwnMetrics && !surfaceBeyondWestern(text))
            return;
        const int twin = surface.unicodeTwin();
        if (twin <= 0)
            return;
        m_saved = m_writer.selectedFont();
        m_writer.selectFont(twin);
    }
    ~TwinScope()
    {
        if (m_saved > 0)
            m_writer.selectFont(m_saved);
    }
    TwinScope(const TwinScope &) = delete;
    TwinScope &operator=(const TwinScope &) = delete;

private:
    PdfSurfaceWriter &m_writer;
    int m_saved = 0;
};

int PdfSurface::unicodeTwin()
{
    const int bits = m_writer->faceBits();
    const QString key = m_face + QLatin1Char('|') + QString::number(bits);
    const auto known = m_unicodeTwins.find(key);
    if (known != m_unicodeTwins.end())
        return known->second;
    const QString name = QStringLiteral("Unicode") + QString(m_face).remove(QLatin1Char(' '))
                         + QLatin1String((bits & 1) ? "Bold" : "") + QLatin1String((bits & 2) ? "Italic" : "");
    const int index = m_writer->addTwin(surfaceTrueTypeOfFace(m_face, bits), name);
    m_unicodeTwins.emplace(key, index);
    return index;
}

PdfSurface::PdfSurface(QObject *parent) : PrintSurface(parent), m_writer(std::make_unique<PdfSurfaceWriter>()) {}

PdfSurface::~PdfSurface() = default;

clsPDFCreator &PdfSurface::writer()
{
    return *m_writer;
}

QStringList PdfSurface::unsupportedOperations() const
{
    QStringList names;
    for (const char *name : surfaceNotOffered)
        names << QLatin1String(name);
    return names;
}

const print::LineMeasure &PdfSurface::line()
{
    if (!m_line) {
        FuncoesPublicas::RegistaSubstituicoesFontes();
        m_line = print::lineMeasure(m_font);
    }
    return *m_line;
}

void PdfSurface::applyPaper()
{
    // Millimetres, not points: Qt gives a paper's points as whole numbers, a point off for A3.
    const QSizeF mm = m_paper.size(QPageSize::Millimeter);
    const double side1 = m_landscape ? mm.height() : mm.width();
    const double side2 = m_landscape ? mm.width() : mm.height();
    const double toUser = 72.0 / 25.4 / m_writer->ScaleFactor();
    m_writer->SetPaperSize(255, float(side1 * toUser), float(side2 * toUser));
}

bool PdfSurface::BeginFile(const QString &path, const QPageSize &paper, bool landscape)
{
    m_writer->Abort();
    m_unicodeTwins.clear();
    m_lastError.clear();
    m_fileWritten = false;
    if (paper.isValid())
        m_paper = paper;
    m_landscape = landscape;
    m_textAlign = 0;
    BackColor(print::White);
    m_foreColour = 0;
    m_penKind = m_penColour = 0;
    m_penWidth = 0;
    m_penX = m_penY = 0;
    // Page contents and embedded fonts compressed: a listing's pages repeat the same few
    // operators line after line.
    m_writer->SetCompression(surfaceFlate, 0, surfaceFlate);
    m_writer->SetScale(surfaceScaleCentimetres);
    m_writer->SetMargins(0, 0, 0, 0);
    m_writer->SetPageView(0);
    applyPaper();
    m_writer->BeginDoc(path);
    if (m_writer->ErrNumber() != 0) {
        m_lastError = m_writer->ErrDescription();
        m_writer->Abort();
        return false;
    }
    // The pen's 10 units are a tenth of a millimetre, as on the preview.
    m_writer->SetLineWidth(float(10 / surfaceCmX));
    m_face = QStringLiteral("Arial");
    m_faceOwnMetrics = false;
    m_font = print::defaultSurfaceFont();
    m_line.reset();
    m_writer->SetFont(m_face, 100, 0);
    return true;
}

void PdfSurface::AbortFile()
{
    m_writer->Abort();
}

void PdfSurface::DocBegin()
{
    // The document was begun with the file it goes to.
}

void PdfSurface::WindowOwner(QWidget *)
{
}

void PdfSurface::WindowTitle(const QString &title)
{
    m_writer->SetDocProperty(title, QString(), QString(), QString(), QString(), QString());
}

void PdfSurface::PageOrientation(long orientation)
{
    // The paper chosen for the job stays; only which way it is turned changes.
    if (orientation != print::Portrait && orientation != print::Landscape)
        return;
    m_landscape = orientation == print::Landscape;
    applyPaper();
}

void PdfSurface::TextAlign(long alignment)
{
    switch (alignment) {
    case 0: m_textAlign = 1; break;
    case 1: m_textAlign = 0; break;
    case 2: m_textAlign = 2; break;
    case 3: m_textAlign = 1; break;
    default: break;
    }
}

void PdfSurface::SetFont(const QString &face, double size, long style, long)
{
    if (!face.trimmed().isEmpty())
        m_face = face.trimmed();
    m_faceOwnMetrics = surfaceNarrowedFace(m_face);
    m_font = print::surfaceFont(m_font, m_face, size, style);
    m_line.reset();
    // The writer takes bold and italic as the face and the lines apart; a sum such as 12 is bold
    // italic, never read as one of the writer's own single values.
    m_writer->SetFont(m_face, float(size), surfaceFaceBits(style));
    m_writer->setLineStyles(surfaceLineBits(style));
}

long PdfSurface::Page() const
{
    return m_writer->GetPage();
}

void PdfSurface::Page(long number)
{
    // As on the preview: the page being drawn stays, a page already drawn is gone back to (drawn
    // on as a layer over what it holds, in the colours and pen in force), and any other number
    // begins the next page.
    const int paginas = m_writer->GetPages();
    if (number >= 1 && number <= paginas) {
        if (number == m_writer->GetPage())
            return;
        m_writer->BeginOnPage(qint32(number));
        m_writer->SetColorText(QString::number(m_foreColour));
        SetPen(m_penKind, m_penWidth, m_penColour);
        if (!m_brush.isEmpty())
            m_writer->SetColorFill(m_brush);
        return;
    }
    m_writer->BeginPage(0);
}

double PdfSurface::PageWidth() const
{
    return double(m_writer->GetPageWidth(false)) * surfaceCmX;
}

double PdfSurface::PageHeight() const
{
    return double(m_writer->GetPageHeight(false)) * surfaceCmY;
}

void PdfSurface::GetTextExtent(const QString &text, long &width, long &height)
{
    const TwinScope twin(*this, text);
    extentInFace(text, width, height);
}

void PdfSurface::extentInFace(const QString &text, long &width, long &height)
{
    width = print::roundHalfEven(double(m_writer->GetTextWidth(text)) * surfaceCmX);
    // The writer's fonts declare lines a tenth taller than the faces the preview measures: a
    // page laid out by them would break its rows elsewhere in the file than on the screen.
    height = print::roundHalfEven(line().height);
}

void PdfSurface::TextOut(double x, double y, const QString &text)
{
    const TwinScope twin(*this, text);
    long w = 0;
    long h = 0;
    extentInFace(text, w, h);
    if (m_textAlign == 2)
        w = -w;
    // The text's own background, as the preview paints it behind every text, blanks as well:
    // a run of blanks on a colour is a coloured mark.
    m_writer->SetColorFill(m_backColourText);
    // y is the top of the text, as on the preview: the baseline lies the font's ascent below it,
    // so a title just above a shaded row is not half under it in the file only.
    const double baseline = y + line().ascent;
    // Every text stands on its own band, so a rule drawn across the cell does not run through it.
    m_writer->DrawRect(float((x - 50) / surfaceCmX), float((baseline + 50) / surfaceCmY), float((w + 50) / surfaceCmX),
                       float((50 - h) / surfaceCmY), 5, 255, 0);
    m_writer->DrawText(float(x / surfaceCmX), float(baseline / surfaceCmY), text, qint32(m_textAlign));
}

void PdfSurface::TextOutFitted(double x, double y, const QString &text, double width)
{
    long w = 0;
    long h = 0;
    GetTextExtent(text, w, h);
    if (width <= 0 || w <= width) {
        TextOut(x, y, text);
        return;
    }
    const QString fitted = FittedText(text, width);
    if (fitted != text)
        GetTextExtent(fitted, w, h);
    if (w <= width) {
        TextOut(x, y, fitted);
        return;
    }
    // The writer's horizontal scaling narrows the glyphs and what it measures alike, so the
    // band and the alignment follow the narrowed text.
    m_writer->SetTextHorizontalScaling(float(width * 100 / double(w)));
    TextOut(x, y, fitted);
    m_writer->SetTextHorizontalScaling(100);
}

void PdfSurface::BackColor(long colour)
{
    // A report sets the back colour before every text, mostly to the one it has, or to the one
    // it had before: rows shaded in turn go back and forth between two.
    if (colour == m_backColour)
        return;
    if (m_previousBackColour == colour) {
        m_previousBackColour = std::exchange(m_backColour, colour);
        std::swap(m_backColourText, m_previousBackColourText);
        return;
    }
    m_previousBackColour = std::exchange(m_backColour, colour);
    m_previousBackColourText = m_backColourText;
    const long red = colour & 0xFF;
    if (colour == print::White) {
        m_backColourText = QStringLiteral("%0");
    } else if (colour >= 0 && colour <= 0xFFFFFF && red == ((colour >> 8) & 0xFF) && red == ((colour >> 16) & 0xFF)) {
        // A grey band is written as one grey component, not three equal ones: a listing shades
        // every other row, and those bytes are a good part of its file. The writer's grey is a
        // percentage of black; this one reads back as the very value the three would have.
        m_backColourText = QLatin1Char('%') + QString::number(100 - double(red) * 100 / 255, 'g', 17);
    } else {
        m_backColourText = QString::number(colour);
    }
}

void PdfSurface::ForeColor(long colour)
{
    m_foreColour = colour;
    m_writer->SetColorText(QString::number(colour));
}

void PdfSurface::MoveTo(double x, double y)
{
    m_penX = x;
    m_penY = y;
}

void PdfSurface::LineTo(double x, double y)
{
    // The width goes before the path: no reader takes a state change inside one. The move is
    // written with every line, so a line after another, or after a text, starts where the pen is.
    m_writer->SetLineWidth(0);
    m_writer->MoveTo(float(m_penX), float(m_penY));
    m_writer->DrawLineTo(float(x / surfaceCmX), float(y / surfaceCmY), 0);
    m_penX = x;
    m_penY = y;
}

void PdfSurface::SetPen(long kind, double width, long colour)
{
    m_penKind = kind;
    m_penWidth = width;
    m_penColour = colour;
    m_writer->SetDash(kind == 2 ? QStringLiteral("Dot") : QString(), 0);
    m_writer->SetLineWidth(float(std::max(width, 0.0) / surfaceCmX));
    m_writer->SetColorLine(QString::number(colour));
}

void PdfSurface::SetBrush(long kind, long colour)
{
    m_writer->SetDash(kind == 2 ? QStringLiteral("Dot") : QString(), 0);
    m_brush = QString::number(colour);
    m_writer->SetColorFill(m_brush);
}

void PdfSurface::rectangle(double x1, double y1, double x2, double y2)
{
    m_writer->DrawRect(float(x1 / surfaceCmX), float(y1 / surfaceCmY), float((x2 - x1) / surfaceCmX),
                       float((y2 - y1) / surfaceCmY), 4, 255, 0);
}

void PdfSurface::Ellipse(double x1, double y1, double x2, double y2)
{
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    m_writer->DrawEllipse(float((x1 + dx / 2) / surfaceCmX), float((y1 + dy / 2) / surfaceCmY),
                          float(dx / surfaceCmX / 2), float(dy / surfaceCmY / 2), 4);
}

void PdfSurface::FillSolidRect(double x1, double y1, double x2, double y2, long colour)
{
    // Filled without an outline; the brush's colour is given back for the shapes that follow.
    m_writer->SetColorFill(QString::number(colour));
    m_writer->DrawRect(float(std::min(x1, x2) / surfaceCmX), float(std::min(y1, y2) / surfaceCmY),
                       float(std::abs(x2 - x1) / surfaceCmX), float(std::abs(y2 - y1) / surfaceCmY), 5, 15, 0);
    if (!m_brush.isEmpty())
        m_writer->SetColorFill(m_brush);
}

void PdfSurface::LoadImage(const QString &path, long &id)
{
    if (path.trimmed().isEmpty() || !QFileInfo(fs::localPath(path)).isFile())
        return;
    for (const auto &[known, knownPath] : m_imagePaths)
        if (knownPath == path) {
            id = known;
            return;
        }
    id = m_nextImageId++;
    m_imagePaths.emplace(id, path);
}

void PdfSurface::PlaceImage(long id, double x1, double y1, double x2, double y2, long)
{
    const auto found = m_imagePaths.find(id);
    const QString stored = found != m_imagePaths.end() ? found->second : CaminhoLogotipo;
    if (stored.trimmed().isEmpty())
        return;
    const QString path = fs::localPath(stored);
    if (!clsPDFCreator::CanDrawImage(path)) {
        if (!m_logoWarningShown) {
            m_logoWarningShown = true;
            MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(5611).arg(path.right(3)) + QStringLiteral("\r\n")
                                               + Linguagens2::Traduz(5612),
                                           MsgBoxCentrada::Ok);
        }
        return;
    }
    m_writer->DrawImage(path, float(x1 / surfaceCmX), float(y1 / surfaceCmY), float((x2 - x1) / surfaceCmX),
                        float((y2 - y1) / surfaceCmY), 1, QString(), false);
}

void PdfSurface::GetImageDetails(long id, long &depth, long &width, long &height)
{
    const auto found = m_imagePaths.find(id);
    if (found == m_imagePaths.end())
        return;
    QImageReader leitor(fs::localPath(found->second));
    const QSize tamanho = leitor.size();
    if (!tamanho.isValid())
        return;
    width = tamanho.width();
    height = tamanho.height();
    // The depth needs the picture itself; its size is known from the header alone.
    const QImage imagem = leitor.read();
    if (!imagem.isNull())
        depth = imagem.depth();
}

void PdfSurface::DoPrintPreview()
{
    m_lastError.clear();
    // An operation that failed while the report drew leaves a file that is not what the preview
    // shows: it is not written, and an earlier file at the path stays.
    if (m_writer->ErrNumber() == 0) {
        m_writer->EndPage();
        m_writer->EndDoc();
    }
    if (m_writer->ErrNumber() != 0) {
        m_lastError = m_writer->ErrDescription();
        const QString file = QDir::toNativeSeparators(m_writer->OutputPath());
        m_writer->Abort();
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(5610).arg(file, m_lastError), MsgBoxCentrada::Critico);
        return;
    }
    m_fileWritten = true;
    m_writer->OpenDoc();
}

void PdfSurface::DoPrintDirect()
{
    refuse("DoPrintDirect");
}

void PdfSurface::DoPrint()
{
    refuse("DoPrint");
}

void PdfSurface::refuse(const char *operation)
{
    m_writer->refuse(operation);
}

void registerPdfTarget()
{
    print::registerTarget(print::TargetPdf, [] { return std::make_unique<PdfSurface>(); });
}

} // namespace pdf
