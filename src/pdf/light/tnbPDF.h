#pragma once

#include "common/MensagensUtilizador.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace fs {
class WholeFileWriter;
}

// The light PDF writer: one object writes one PDF 1.5 document as it is drawn, page after page,
// with the standard Helvetica fonts measured from AFM files, text, cells, lines and shapes, links,
// bookmarks and JPEG pictures. Nothing is compressed or embedded; every object goes to the file
// as soon as it is complete, so memory holds only the page being drawn.
//
// Positions are in user units (points, millimetres or centimetres), measured from the page's top
// left corner downwards. A caller sets the options, names the file, calls DocBegin, draws, breaks
// pages with PDFEndPage followed by PDFNewPage, and finishes with PDFEndDoc.
//
// A writer that cannot go on (no font metrics, a file that cannot be written, a page drawn with no
// document open) says so once and then ignores every later member; PDFEndDoc then reports false
// and leaves any earlier file of that name as it was.
//
// What the writer has to tell the user (an option set wrongly, a file it cannot write) goes, as it
// happens, to the avisos its caller gives, which the caller's window shows.
class tnbPDF
{
public:
    using Avisos = std::function<void(const MensagensUtilizador::Mensagem &mensagem)>;
    explicit tnbPDF(Avisos avisos = {});
    ~tnbPDF();
    tnbPDF(const tnbPDF &) = delete;
    tnbPDF &operator=(const tnbPDF &) = delete;

    // The folder holding the program's "Fonts" folder of AFM files.
    static QString PastaFontes();

    // Lifecycle --------------------------------------------------------------------------------

    void PDFInit();
    // Names the output and prepares it; the file itself changes only when PDFEndDoc succeeds.
    void PDFFileName(const QString &str_FileName);
    QString PDFGetFileName() const { return m_fileName; }
    void DocBegin();
    void PDFEndPage();
    void PDFNewPage();
    // Writes the rest of the document and puts the file in place; false when no file was made.
    bool PDFEndDoc();
    // Whether the writer is still able to produce its document.
    bool PDFOk() const { return !m_failed; }
    int PDFPageNumber() const { return m_pageNumber; }
    int PDFNbPage() const;
    void PDFWatermark(const QString &sWatermark);
    // Opens a finished file in the PDF viewer; false when it could not be opened.
    bool OpenPDF(const QString &psFilePDF);
    void PDFView(bool boView) { m_view = boView; }
    void PDFConfirm(bool boConfirm) { m_confirm = boConfirm; }

    // Page geometry, units and document options ---------------------------------------------------

    void PDFSetUnit(int str_Unite);
    QString PDFGetUnit() const;
    // A format code 0..4 (A4, A3, A5, Letter, Legal), or a list of two reals (width, height in
    // points).
    void PDFFormatPage(const QVariant &str_FormatPage);
    // 1 portrait, 0 (or 2) landscape; a 2 comes back as 0.
    void PageOrientation(int &str_Orientation);
    void PDFPageWidth(double in_PageWidth);
    void PDFPageHeight(double in_PageHeight);
    double PDFGetPageWidth() const;
    double PDFGetPageHeight() const;
    double PageWidth() const { return PDFGetPageWidth(); }
    double PageHeight() const { return PDFGetPageHeight(); }
    void PDFSetLeftMargin(double in_left);
    void PDFSetTopMargin(double in_top);
    void PDFSetRightMargin(double in_right);
    void PDFSetBottomMargin(double in_bottom);
    void PDFSetCellMargin(double in_cell);
    double PDFGetLeftMargin() const { return m_leftMargin; }
    double PDFGetTopMargin() const { return m_topMargin; }
    double PDFGetRightMargin() const { return m_rightMargin; }
    double PDFGetBottomMargin() const { return m_bottomMargin; }
    double PDFGetCellMargin() const { return m_cellMargin; }
    // A right (bottom) margin of -1 takes the left (top) one, also in the caller's variable.
    void PDFSetMargins(int in_left, int in_top, int &in_right, int &in_bottom);
    int PDFGetX() const;
    int PDFGetY() const;
    void PDFSetLineStyle(int pLineStyle);
    void PDFSetLineWidth(double pLineWidth) { m_lineWidth = pLineWidth; }
    void PDFSetDrawMode(int pDrawMode);
    void PDFSetZoomMode(int pZoomMode) { m_zoomMode = pZoomMode; }
    int PDFGetZoomMode() const { return m_zoomMode; }
    void PDFSetLayoutMode(int pLayoutMode);
    int PDFGetLayoutMode() const { return m_layoutMode; }
    void PDFSetViewerPreferences(int pViewerPref);
    void PDFUseThumbs(bool boThumbs) { m_useThumbs = boThumbs; }
    void PDFUseOutlines(bool boOutlines) { m_useOutlines = boOutlines; }
    void PDFProducer(const QString &text) { m_producer = text; }
    void PDFSubject(const QString &text) { m_subject = text; }
    void PDFKeywords(const QString &text) { m_keywords = text; }
    void PDFCreator(const QString &text) { m_creator = text; }
    void PDFAuthor(const QString &text) { m_author = text; }
    void WindowTitle(const QString &text) { m_title = text; }

    // Fonts and measuring -----------------------------------------------------------------------

    void PDFPathConfiguration(const QString &sPathConfig) { m_fontRoot = sPathConfig; }
    // Lists the AFM files of sPathAFM's "Fonts" folder as the document's fonts.
    void PDFLoadAfm(const QString &sPathAFM);
    QStringList FontNames() const { return m_fontNames; }
    // The family is always Helvetica: the face comes back as "0", the size (tenths of a point) as
    // whole points; style 4 is bold.
    void SetFont(QString &str_Fontname, int &in_FontSize, int str_Style, int nada = 0);
    // Width in points of text in font str_FName (the current one when empty) at size in_FSize.
    double PDFGetStringWidth(const QString &text, QString &str_FName, int in_FSize);
    void GetTextExtent(const QString &text, int &width, int &height);

    // Colours, alignment and text -----------------------------------------------------------------

    // A colour number 0xBBGGRR, a text "#RRGGBB" or a list of three numbers red, green, blue.
    void PDFSetTextColor(const QVariant &value);
    void PDFSetLineColor(const QVariant &value);
    void PDFSetDrawColor(const QVariant &value);
    QString PDFGetTextColor() const { return QString::fromLatin1(m_textColor); }
    QString PDFGetLineColor() const { return QString::fromLatin1(m_lineColor); }
    QString PDFGetDrawColor() const { return QString::fromLatin1(m_drawColor); }
    void TextAlign(float code);
    void TextAlign2(float code);
    QString PDFGetAlignement() const;
    double PDFTextHeight() const { return m_fontSize * m_scaleFactor; }
    void PDFSetRotation(double angle) { m_rotation = -angle; }
    // A zero x or y is the current position, which then comes back in the caller's variable.
    void PDFTextOut(const QString &text, double &x, double &y);
    void TextOut(double x, double y, const QString &text);

    // Drawing ----------------------------------------------------------------------------------

    void PDFDrawLine(double x1, double y1, double x2, double y2);
    void PDFDrawLineHor(double x, double y, double w);
    void PDFDrawLineVer(double x, double y, double h);
    void PDFDrawRectangle(double x, double y, double w, double h, const QString &link = {});
    void PDFDrawPolygon(const QList<double> &coordinates);
    // ry 0 draws a circle: ry then takes rx, also in the caller's variable.
    void PDFDrawEllipse(double x, double y, double rx, double &ry, const QString &link = {});

    // Cells ------------------------------------------------------------------------------------

    void PDFSetBorder(int code);
    void PDFSetFill(bool fill) { m_cellFill = fill; }
    void BackColor(const QVariant &value);
    void PDFCell(const QString &text, double x, double y, double w, double h, const QString &link = {});

    // Links and bookmarks ----------------------------------------------------------------------

    // An empty link becomes the text, also in the caller's variable.
    void PDFLink(double &x, double &y, const QString &text, QString &link);
    // A y of -1 is the current position, also in the caller's variable.
    void PDFSetBookmark(const QString &title, int iLevel, double &y);

    // Pictures ---------------------------------------------------------------------------------

    // A zero w or h follows from the picture's proportions and comes back in the caller's variable.
    void PDFImage(const QString &path, double x, double y, double &w, double &h, const QString &link = {});
    double PDFImageWidth(const QString &path);
    double PDFImageHeight(const QString &path);

    // The names of the print surface ----------------------------------------------------------

    void WindowOwner(quintptr) {}
    void MoveTo(double x, double y);
    void LineTo(double x, double y);
    void Page(float p);
    float Page() const { return float(m_pageNumber); }
    void PlaceImage(int imageId, double x1, double y1, double x2, double y2, int mode);
    // Ends the document and opens it; false (with a message) when no file was made.
    bool DoPrintPreview();
    void SetPen(int, int, int) {}
    void ForeColor(int) {}
    void SetBrush(int, int) {}
    void rectangle(double, double, double, double) {}
    void Elipse(double, double, double, double) {}

    // What has been drawn on the current page, for checks.
    const QByteArray &PageContent() const { return m_pageContent; }

private:
    struct LinkRecord
    {
        double x = 0, y = 0, w = 0, h = 0;
        QString target;
    };
    struct Outline
    {
        QString title;
        int level = 0;
        double y = 0;
        int page = 0;
        int parent = -1, first = -1, last = -1, prev = -1, next = -1;
    };
    struct JpegImage
    {
        int width = 0, height = 0;
        QString colourSpace;
        int bitsPerComponent = 0;
        QString densityUnit;
        QByteArray data;
    };
    using Widths = std::array<qint16, 256>;

    // Halves to the even neighbour, as every rounding of this writer.
    static double RoundEven(double value);
    void FillLikeLine();
    void AppendModeColours();

    // Writing.
    static void AppendLine(QByteArray &buffer, const QByteArray &line);
    static void AppendLine(QByteArray &buffer, const char *line) { AppendLine(buffer, QByteArray(line)); }
    static QByteArray NumberText(double value, int decimals = 2);
    static QByteArray BoxNumber(double value);
    static QByteArray LiteralText(const QString &text);
    static QByteArray CodePageBytes(const QString &text);
    int NewObject(QByteArray &buffer);
    void Write(const QByteArray &text);
    bool WritingAllowed();
    void Fail();
    void ShowMessage(const QString &text, const QString &topic = {});

    void WriteInfo();
    void BeginContentStream();
    void CloseContentStream(bool last);
    void WriteFonts();
    void WritePages();
    void WriteResources();
    void WritePage(int page);
    void WriteOutlines();
    void WriteCatalog();
    void WriteXref();
    void DrawWatermark();
    void GrowPages();
    double CurrentHeight() const;

    // Fonts.
    const Widths *WidthsOf(const QString &fontName);
    double StringWidth(const QString &text);
    int FontNumber() const;
    QByteArray UnderlineRect(bool cell, const QString &text, double x, double y);

    // Colours and text.
    QByteArray ColorOperator(const QVariant &value, const char *op, const QString &topic, const QString &message);
    QByteArray Point(double x, double y) const;
    void CellLine(const QString &text, double x, double y, double w, double h);
    void ObjectLink(const QString &link, const char *kind, double x, double y);
    void AddLinkRecord(double x, double y, double w, double h, const QString &link);
    bool CheckImageName(const QString &path);
    bool ReadJpegInfo(const QString &path, JpegImage &image);

    // Output.
    QString m_fileName;
    QString m_outputPath;
    std::unique_ptr<fs::WholeFileWriter> m_output;
    qint64 m_bytesWritten = 0;
    std::vector<qint64> m_objectOffsets;
    int m_objectCount = 0;
    int m_pendingObject = 0;          // allocated, its offset known once its buffer is written
    qsizetype m_pendingPosition = 0;  // where its "n 0 obj" line starts in that buffer
    QByteArray m_objectText;
    QByteArray m_pageContent;
    bool m_docBegun = false;
    bool m_docEnded = false;
    bool m_failed = false;
    Avisos m_avisos;
    bool m_view = true;
    bool m_confirm = false;

    // Pages.
    int m_pageNumber = 0;
    int m_currentPageIndex = 1;
    std::vector<double> m_pageWidths, m_pageHeights;
    std::vector<char> m_pageOrientations;
    std::vector<double> m_mediaWidths, m_mediaHeights;
    std::vector<int> m_contentObjects;
    std::vector<int> m_pageObjects;
    int m_pagesObject = 0, m_resourcesObject = 0, m_catalogObject = 0;

    // Fonts.
    QString m_fontRoot;
    QStringList m_fontNames;
    std::vector<int> m_fontObjects;
    QHash<QString, Widths> m_widths;
    QString m_fontName;
    int m_fontSize = 0;

    // Geometry and options.
    double m_scaleFactor = 72.0 / 2.54;
    double m_currentX = 0, m_currentY = 0;
    int m_leftMargin = 0, m_topMargin = 0, m_rightMargin = 0, m_bottomMargin = 0, m_cellMargin = 0;
    double m_lineWidth = 0.567;
    QByteArray m_lineStyle;
    QByteArray m_drawMode;
    int m_zoomMode = 0, m_layoutMode = 0;
    int m_viewerPreferences = 0;
    bool m_viewerPreferencesSet = false;
    bool m_useThumbs = false, m_useOutlines = false;
    QString m_title, m_author, m_creator, m_keywords, m_subject, m_producer;
    QString m_watermark;
    bool m_watermarkOn = false;
    bool m_watermarkOnPage = false; // the open page's content carries it already

    // Colours, text and cells.
    QByteArray m_textColor = "0 g", m_lineColor = "0 G", m_drawColor = "0 g";
    QByteArray m_alignment;
    double m_rotation = 0;
    bool m_linkTextFlag = false;
    QByteArray m_cellBorder;
    bool m_cellFill = false;
    double m_wordSpacing = 0;

    // Links, bookmarks and pictures.
    bool m_imageLinkFlag = false;
    QByteArray m_linkObjectKind;
    QString m_linkObjectText;
    int m_linkRectWidth = 0;
    double m_lastImageWidth = 0, m_lastImageHeight = 0;
    std::vector<std::vector<LinkRecord>> m_annotations;   // by page number
    std::vector<Outline> m_outlines;
    int m_outlineRootObject = 0;
    std::vector<JpegImage> m_images;

    double m_penX = 0, m_penY = 0;
};
