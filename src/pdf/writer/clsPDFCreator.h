#pragma once

// The program's own PDF writer. One writer writes one file at a time, object by object, in one
// forward pass: only the open page's content and the short texts of the document-level objects
// are held in memory. The file is written beside its target and replaces it only when EndDoc
// finishes, so an aborted or failed document never damages a file that was there before.
//
// Geometry is kept in points (1/72 inch); public operations take user units of ScaleFactor
// points. Drawing positions are measured from the top-left corner of the margin rectangle, y
// downwards. Every number in the file is written with "." whatever the locale.
//
// No exception leaves a public operation: a failure is stored in the error store (ErrNumber,
// ErrSource "Folidex." and the operation's name, ErrDescription) and the caller reads it there.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace fs {
class WholeFileWriter;
}

namespace pdf {

// What went wrong, as ErrNumber reports it.
enum ErrorNumber {
    NoError = 0,
    CantCreateFile = 1,   // the target's folder cannot take the file
    CantWriteFile = 2,    // a write or the final replacement of the target failed
    NoDocument = 3,       // no document is open for writing
    MissingObjects = 4,   // numbers reserved but never written: left as free entries
    BadValue = 5,         // a colour or a number the writer cannot read
    Refused = 6,          // a setting that cannot be combined with what was done or set before
    NothingOpen = 7,      // an end with nothing of its kind begun
    FileNotFound = 53,    // a picture file that is missing or holds no data
    BadFileFormat = 321,  // a picture its decoder refuses: nothing of it is written
};

class StandardSecurity;
class PdfReader;
class FonteUnicode;

// The writer's one error type: its internal routines throw it, the public operation that called
// them stores it.
class PdfError : public std::runtime_error
{
public:
    PdfError(int number, const QString &description)
        : std::runtime_error(description.toStdString()), m_number(number), m_description(description) {}

    int number() const { return m_number; }
    const QString &description() const { return m_description; }

private:
    int m_number;
    QString m_description;
};

} // namespace pdf

class clsPDFCreator
{
public:
    // The local date and time stamped on a document.
    using Clock = std::function<QDateTime()>;
    // 32 random bits: resource prefixes, default file names and the file identifier.
    using RandomSource = std::function<quint32()>;

    // Empty arguments take the system clock and generator; tests give their own.
    explicit clsPDFCreator(Clock clock = {}, RandomSource random = {});
    // An unfinished document is discarded, never finished.
    ~clsPDFCreator();

    clsPDFCreator(const clsPDFCreator &) = delete;
    clsPDFCreator &operator=(const clsPDFCreator &) = delete;

    // Document lifecycle ------------------------------------------------------------------------

    // Discards any unfinished document and resets the writer to a new one's state, with a new
    // resource prefix, creation date and file identifier. The last error's source and
    // description, the line width, the box style and the default transition are kept.
    void Abort();
    // Opens strFilename (the temporary folder gets "~" + six hex digits + ".pdf" when it is
    // empty) and writes the header. Returns the path used; a failure is in ErrNumber. After an
    // earlier document, finished or failed, it starts clean: only the settings (geometry,
    // precision, information, viewer preferences, encodings, PDF/A and protection) stay.
    QString BeginDoc(const QString &strFilename = QString());
    // Ends the open page (or begins one in an empty document), writes the document-level
    // objects, the cross-reference table and the trailer, and puts the file in place.
    void EndDoc();
    // Opens the finished file in the user's PDF viewer without waiting; false when nothing could.
    bool OpenDoc();

    void SetScale(int ScaleMode, float UserFactor = 0);
    void SetPaperSize(int PaperSize, float UserWidth = 0, float UserHeight = 0);
    void SetMargins(float Left = 0, float Right = 0, float Top = 0, float Bottom = 0, bool ClipPage = false);
    void SetPrecision(int w);
    // Accepted for callers that set it; the writer's tables grow as they need.
    void SetMemoryUsage(int Value);
    float GetPageWidth(bool KeepMargins = false) const;
    float GetPageHeight(bool KeepMargins = false) const;

    int ErrNumber() const { return m_lastErrorNumber; }
    QString ErrSource() const { return m_lastErrorSource; }
    QString ErrDescription() const { return m_lastErrorDescription; }
    static QString Version();
    // The length of the file being written; with none open, that of the file last finished.
    qint64 FileSize() const;
    // The path of the document being written or last finished.
    QString OutputPath() const { return m_outputPath; }

    // Pages -----------------------------------------------------------------------------------

    // Ends an open page and opens a new one at position PageNumber (the end for 0, and for a
    // position past the end); returns the position.
    int BeginPage(int PageNumber = 0);
    void EndPage();
    int GetPage() const { return m_currentPage; }
    int GetPages() const { return m_pageCount; }

    // Document information, viewer preferences and page settings ---------------------------------

    // Title, subject and keywords are always replaced; author, creator and producer only by a
    // text that is not empty.
    void SetDocProperty(const QString &title, const QString &subject = QString(), const QString &author = QString(),
                        const QString &creator = QString(), const QString &producer = QString(),
                        const QString &keywords = QString());
    void SetViewerPreferences(qint32 value);
    // Rotation 0 none, 1 270°, 2 180°, 3 90°: of the open page, else of the pages begun later.
    void SetPageView(int rotation);
    // Style 1..17, 0 to remove; of the open page, else of the pages begun later.
    void SetPageTransition(int style, float displayTime, float duration);
    // A label range from the open page (or the next one): style 1..5, a prefix, a first number
    // (-1 for none).
    void SetLabel(int style, const QString &prefix = QString(), int firstNumber = -1);
    // Exchanges the positions of two pages; an open page is ended first.
    void SwapPages(int first, int second);

    // Numbers and strings every drawing operation shares ------------------------------------------

    int Precision() const { return m_precision; }
    float ScaleFactor() const { return m_scaleFactor; }
    // Half away from zero to Precision decimals.
    float RoundToPrecision(float value) const;
    // The PDF text of a number: rounded to Precision, at most seven significant digits, "." as
    // the decimal point, no exponent, never "-0", "nan" or "inf".
    QByteArray NumberToText(float value) const;
    // A length in user units as points.
    QByteArray ScaleToText(float value) const;
    // The same texts appended to out, for content written a number at a time.
    void AppendNumber(QByteArray &out, float value) const;
    void AppendScaled(QByteArray &out, float value) const;
    // Replaces at most count occurrences of find from position start (1-based), left to right,
    // never overlapping; the text before start stays.
    static QString ReplaceText(const QString &text, const QString &find, const QString &replacement,
                               int start = 1, int count = 2147483647);
    // Cuts at every separator, empty parts kept; an empty text or separator gives the text alone.
    static QStringList SplitText(const QString &text, const QString &separator);
    // Backslash, both parentheses, CR and LF in their backslash forms, for a literal string.
    static QByteArray EscapeString(const QByteArray &text);
    // The same of the bytes [from, end) at to, which has room for two a byte; returns the end.
    static char *PutEscaped(const char *from, const char *end, char *to);
    // The bytes of a text string: PDFDocEncoding when every character has a code there, else
    // UTF-16BE with its mark.
    static QByteArray TextStringBytes(const QString &text);

    // Fonts and text measuring ------------------------------------------------------------------

    // Selects the font of the text that follows: Arial (also "Helvetica" and "Arial Narrow"),
    // Times New Roman, Courier New, Symbol or ZapfDingbats, any other name measuring as Arial. The
    // first request for a family, style and charset registers the font and writes its object.
    // Size in tenths of a point, 0 keeping the current size; style bits 1 bold, 2 italic, with
    // 4, 8 and 16 taken as the print surface's bold, italic and underline.
    void SetFont(const QString &FontFamily, float Size, int Style = 0, int Encoding = 0);
    // The advance of Phrase in the current font and size, with the current spacing and scaling,
    // in user units; 0 with no font selected.
    float GetTextWidth(const QString &Phrase) const;
    // The current font's line height in user units; 0 with no font selected.
    float GetTextHeight() const;
    // How far the current font's glyphs rise above their baseline, in user units.
    float GetTextAscent() const;

    // Drawing state ------------------------------------------------------------------------------

    // Colours in any form ParseColor reads; an empty colour leaves the stored one and marks no
    // fill (no stroke, no text colour). The text colour is applied by the text operations.
    void SetColorFill(const QString &Color = QString());
    void SetColorLine(const QString &Color = QString());
    void SetColorText(const QString &Color = QString());
    // Opacity in percent (clamped to 0..100) of fill and stroke, fill only, stroke only; a blend
    // mode 0..15. Each value is one graphics-state object per document; nothing in PDF/A mode.
    void SetAlpha(qint16 Value);
    void SetAlphaFill(qint16 Value);
    void SetAlphaLine(qint16 Value);
    void SetBlend(qint32 mode);
    // "SOLID" (or empty), "DASH", "DOT", "DASHDOT", "DASHDOTDOT" or lengths separated by ";", in
    // user units.
    void SetDash(const QString &Pattern = QString(), float Phase = 0);
    // Cap in bits 32/64, join in bits 2/4; a miter limit below 1 is not written.
    void SetLineStyle(qint32 Style, float MiterLimit = 0);
    // User units; a negative width is ignored, 0 is the thinnest line.
    void SetLineWidth(float Width);
    // What the text boxes use; a negative line spacing keeps the current one.
    void SetBoxStyle(float LineSpacing = -1, float Indentation = 0, float PaddingLeft = 0, float PaddingTop = 0,
                     float PaddingRight = 0, float PaddingBottom = 0, qint32 BoxBorder = 15, float Ray = 0);
    // Transforms of the coordinates drawn from now on, until the content's end or a restore.
    void AxisRotation(float Angle);
    void AxisScaling(float ScaleX, float ScaleY);
    void AxisSkewing(float AngleX, float AngleY);
    void AxisTranslation(float TranslateX, float TranslateY);

    // Paths ------------------------------------------------------------------------------------

    // In the print surface's units: x 1000 and y 920 a user unit.
    void MoveTo(float X, float Y);
    // options: 1 leave the path open (with 4: fill only), 2 close, 4 fill even-odd, 128 clip.
    void DrawLine(float X1, float Y1, float X2, float Y2, qint32 options = 0);
    void DrawLineTo(float X, float Y, qint32 options = 0);
    // Border: sides 1 left, 2 right, 4 top, 8 bottom; rounded corners 16, 32, 64, 128 (with Ray).
    void DrawRect(float X, float Y, float xDim, float YDim, qint32 options = 0, qint32 Border = 15, float Ray = 0);
    // A polyline from StartAngle to EndAngle every Quality degrees; Quality 0 draws nothing.
    void DrawArc(float X, float Y, float Ray, float StartAngle = 0, float EndAngle = 360, float Ratio = 1,
                 bool Pie = false, qint16 Quality = 5, qint32 options = 0);
    void DrawEllipse(float X, float Y, float XRay, float YRay, qint32 options = 0);
    void DrawCircle(float X, float Y, float Ray, qint32 options = 0);
    // 1 cubic with both control points, 2 the first at the current point, 3 the second at the end.
    void DrawCurve(qint16 CurveType, float X1, float Y1, float X2, float Y2, float X3 = 0, float y3 = 0,
                   qint32 options = 0);
    // A regular polygon, always closed; 0 sides draws nothing.
    void DrawPolygon(float X, float Y, float Ray, qint16 Sides, qint32 options = 0);
    // x, y pairs; an empty list or one with a coordinate left over draws nothing.
    void DrawPolyline(const std::vector<float> &Points, qint32 options = 0);

    // Text -------------------------------------------------------------------------------------

    void SetFontSize(float Points);
    void SetCharSpacing(float w);
    void SetWordSpacing(float w);
    void SetTextHorizontalScaling(float Percent);
    void SetTextMode(qint32 mode);
    void SetXY(float X, float Y);
    float GetX() const;
    float GetY() const;
    // One line with its baseline at Y: Align 2 ends it at X, 4 centres it on X, else it starts
    // at X. Text with no font selected is set in Arial, and the error store says so.
    void DrawText(float X, float Y, const QString &Text, qint32 Align = 1);
    // At the cursor; TextStyle 1 raised, 2 lowered, 3 small on the baseline, at PercenteSize %.
    void WriteText(const QString &Text, qint32 TextStyle = 0, float PercenteSize = 66);
    // At the cursor, then to the left margin one line lower.
    void WriteTextLn(const QString &Text);

    // Images -----------------------------------------------------------------------------------

    // A raster file (decoded once per name and frame, whatever the letter case) or a WMF, EPS or
    // AI drawing (read anew at every placement), with its top-left corner at (DestX, DestY); a
    // size of 0 follows the image's proportions. A file no decoder reads, or one its decoder
    // refuses, is drawn as nothing, and the error store says why.
    void DrawImage(const QString &fileName, float DestX, float DestY, float ImgWidth = 0, float ImgHeight = 0,
                   qint16 FrameNumber = 1, const QString &ColorMask = QString(), bool MantainRatio = false);
    // An image from a file's bytes under Alias, whose ending chooses the decoder; "" when none can.
    QString AddImage(const QString &Alias, const QByteArray &ImgSample, qint16 FrameNumber = 1,
                     const QString &ColorMask = QString());
    // Raw samples, top row first: RGB triples without a palette, else 1, 4 or 8 bits an index
    // into 2, 16 or other counts of RGB triples.
    QString AddImagePattern(const QString &Alias, qint32 ImgWidth, qint32 ImgHeight, const QByteArray &ImgSample,
                            const QByteArray &ImgPalette, const QString &ColorMask = QString());
    // Whether a file of this name's ending can be drawn: a decoder for it is registered, or it is
    // a WMF, EPS or AI drawing.
    static bool CanDrawImage(const QString &fileName);

    // Patterns, form objects, overlays and drawing spaces -------------------------------------------

    // An axial (Style other than 1) or radial (Style 1) shading under Alias, usable as a colour by
    // its name; coordinates from the paper's top-left corner. Ends of different colour models are
    // both drawn in RGB; a pattern or an empty colour as an end writes nothing.
    void AddGradient(const QString &Alias, qint32 Style, const QString &StartColor, const QString &EndColor,
                     float XStart, float YStart, float XEnd, float YEnd, float RStart = 0, float REnd = 0,
                     bool ExtendBefore = false, bool ExtendAfter = false);
    // Records the drawing until EndTiling as the cell of a tiling pattern named Alias; Style 0
    // coloured, any other value uncoloured (its colour given with the name, after "|").
    void BeginTiling(const QString &Alias, float Xmin, float YMin, float Xmax, float Ymax, float XStep, float YStep,
                     qint32 Style = 0);
    void EndTiling();
    // Records the drawing until EndObject once, under Alias (letter case counts); options place it
    // by itself: 1 first page, 2 even, 4 odd, 8 never the first, 16 over the content.
    void BeginObject(const QString &Alias, qint32 options = 0);
    void EndObject();
    // Draws an object here, also one defined later in the document.
    void DrawObject(const QString &name);
    // Adds a layer of drawing to page PageNumber (1..GetPages()) that has already ended.
    void BeginOnPage(qint32 PageNumber);
    void EndOnPage();
    // Draws until EndSpace with its origin at (NewX, NewY), scaled and turned by Angle degrees;
    // EndSpace gives back the colours, line width, position and font in force before.
    void BeginSpace(float NewX = 0, float NewY = 0, float ScaleX = 1, float ScaleY = 1, float Angle = 0);
    void EndSpace();

    // Tables and circular text -------------------------------------------------------------------

    // Opens a grid at (X, Y) with a column per width; tables nest, the innermost answering.
    // EndTable gives back the drawing settings in force at BeginTable.
    void BeginTable(float X, float Y, float RowsHeight, const std::vector<float> &ColsWidth);
    // Draws a cell (spans cut at the last column, rows added as needed) and returns its x, y,
    // width and height; four zeros with no table open or a row below 1.
    std::array<float, 4> TableCell(qint32 Row, qint32 col, qint32 RowSpan = 1, qint32 ColSpan = 1,
                                   qint32 options = 1, qint32 BoxBorder = 15, float Ray = 0);
    // The height of the rows created from now on.
    void TableRowHeight(float Value);
    void EndTable();
    // Text along a circle of radius Ray centred on (X, Y), each character upright to it; angles
    // in degrees clockwise from the right, Align 1 starting, 2 ending, 4 centred at StartAngle.
    void DrawTextCircular(float X, float Y, float Ray, const QString &Text, float StartAngle = 0, qint32 Align = 1);

    // Text boxes and rich text -------------------------------------------------------------------

    // Wraps Text into the box at (X, Y): Align 1 left, 2 right, 4 centre, 64 justify (the last
    // line of a paragraph left), 128 shrink and 256 fit each paragraph to one line, 512 one line
    // per paragraph ending in an ellipsis; vertically 8 top, 16 bottom, 32 middle. Width 0 reaches
    // the right margin, Height 0 makes the box as high as the text; options other than 1 draw the
    // box with that paint mode. Returns what did not fit, which a further box continues.
    QString DrawTextBox(float X, float Y, float Width, float Height, const QString &Text, qint32 Align = 9,
                        qint32 options = 1);
    // Defines (or replaces) the style of the inline tag <TagName>...</TagName>; an unset field
    // (empty text, size 0, style -1) takes the enclosing style's. An empty name removes every tag.
    void SetTextTag(const QString &TagName = QString(), const QString &FontFamily = QString(), float FontSize = 0,
                    qint32 FontStyle = -1, qint32 Encoding = 0, const QString &FontColor = QString(),
                    const QString &BackColor = QString());
    // Text with inline tags laid out in a box as DrawTextBox lays it out (Align 2, 4, 64, 16, 32);
    // returns what did not fit, beginning with the character 255, which a further call continues.
    QString DrawTextRich(float X, float Y, float Width, float Height, const QString &Text, qint32 Align = 9,
                         qint32 options = 1);

    // Barcodes and TrueType fonts ------------------------------------------------------------------

    // Draws a barcode with its top-left quiet zone at (X, Y): 0 EAN-13, 1 Code 39, 2 Interleaved
    // 2 of 5, 3 POSTNET, 4 Code 128, 5 EAN-8. ZoomFactor is kept within 0.8..2; Height (bars and
    // text together) 0 takes the symbology's own. Returns the width taken with the quiet zones, in
    // user units; 0, with the error stored, for a code the symbology cannot encode as written.
    float DrawBarCode(qint32 BarCodeType, const QString &code, float X, float Y, bool ShowCode = true,
                      float ZoomFactor = 1, float Height = 0, bool AddCheck = false);
    // Reads a TrueType file's metrics for one charset, registers it as a font SetFont selects by
    // the returned name, and embeds the file when embed is set (always in PDF/A mode). Returns
    // an empty name, with the error stored, for a file that is missing or cannot be read.
    QString AddFont(const QString &fileName, const QString &fontName = QString(), bool embed = true,
                    qint32 charset = 0);
    // Registers a TrueType font, given as its file's bytes, for text in any script under
    // fontName, which SetFont then selects: its glyphs are addressed by number, the glyphs the
    // document uses are embedded, and a Unicode map lets readers give the text back. Returns
    // fontName; empty, with the error stored, for bytes that are no TrueType font with outlines.
    QString AddFontUnicode(const QByteArray &fontFile, const QString &fontName);

    // Stream encodings, PDF/A and protection -----------------------------------------------------

    // Per kind of stream (page contents and other streams, images, embedded files and fonts):
    // the encodings in bits 0..7 (1 run-length, 2 Flate, 4 LZW, 8 ASCII85, 16 ASCIIHex) and the
    // compressors' effort in bits 8..11, Flate 0..5 and LZW 0..3; higher levels count as the
    // highest.
    void SetCompression(qint32 content, qint32 images = 0, qint32 embedded = 0);
    // PDF/A-1b: an sRGB output intent, the identification in the metadata and no LZW. Switched on
    // first, before anything else is set; refused for a protected document.
    void SetPDFa(bool on);
    // Protects the document with AES-256 (standard security handler, revision 6): the owner
    // password opens it with every right, the user password with permissions (4 print, 8 modify,
    // 16 copy, 32 annotate, 256 fill in forms, 512 extract for accessibility, 1024 assemble, 2048
    // print at full quality). An owner password of only spaces gives way to the user password.
    // Refused once a string or stream has been written, and in PDF/A mode.
    void SetProtection(qint32 permissions, const QString &ownerPassword, const QString &userPassword);
    static QByteArray BoolToText(bool value);
    // A colour byte 0..255 as a fraction of 1.
    QByteArray ColorByteToText(int value) const;

    // Bookmarks, named destinations and links ------------------------------------------------------

    // A bookmark on the current page (page 1 before the first): Level -1 one below the previous
    // bookmark, 0 beside it, a positive level at most one below it. Kinds 0..4 a view of the page
    // (a, b, c, d as x, y, width or zoom, height), 5 the action of Link ("http:", "https:",
    // "mailto:", "file:", "script:"). Colour in any form ParseColor reads, Style 1 bold, 2 italic.
    // Returns "@" and its number for a "bookmark:" link; "" when the level reaches 255.
    QString AddBookmark(const QString &Caption, qint16 Level = 0, qint32 Kind = 0, float a = 0, float b = 0,
                        float c = 0, float d = 0, const QString &Link = QString(), const QString &Color = QString(),
                        qint32 Style = 0);
    // Names a view of the current page that "ref:" links lead to, also links made before it;
    // X and Y 0 take the cursor.
    void DefineRef(const QString &Name, qint32 Kind = 0, float X = 0, float Y = 0, float W = 0, float H = 0,
                   float Zoom = 0);
    // A link over the last drawn element to "http:", "https:", "mailto:", "file:", "script:",
    // "layer:ON(..)OFF(..)TOGGLE(..)", "ref:" a name, "page:" a number, "#FIRST", "#LAST",
    // "#NEXT", "#PREV", "+n" or "-n", or "bookmark:@n". Border width in points, Highlight 0..3.
    void LinkTo(const QString &Link, qint16 Border = 0, qint32 Highlight = 0, qint32 Kind = 0, float X = 0,
                float Y = 0, float W = 0, float H = 0, float Zoom = 0);

    // Notes, stamps and attachments ------------------------------------------------------------------

    // A free-text note in the box: Alignment 2 right, 4 centre; border style 0 solid, 1 dashed
    // (Dash, Gap in points), 2 beveled, 3 inset, 4 underline; Flags the annotation flags.
    void DrawNote(const QString &Text, float X, float Y, float W, float H, qint32 Alignment = 1,
                  qint32 BorderStyle = 0, float Dash = 0, float Gap = 0, qint32 Flags = 4);
    // A note icon (kinds 0..255, 270..511), a stamp (256..269) or a file-attachment icon (512 and
    // above, Content a path and optionally "|" and a description, cut back to the path).
    void DrawPlaceHolder(QString &Content, qint32 Kind, float X, float Y, float W = 0, float H = 0,
                         qint32 Flags = 4);
    // Embeds a file in the document's attachment list; an empty FileName becomes the path's last
    // part. False, with the error stored, when the file cannot be read, and in PDF/A mode.
    bool AddAttach(const QString &FilePath, QString &FileName, const QString &Description = QString());

    // Layers ------------------------------------------------------------------------------------

    // Marks what follows as a layer's content; the first call of a name (letter case aside)
    // makes the layer. "SCREEN" is shown and not printed, "PRINTER" printed and not shown.
    void BeginLayer(const QString &Name, bool Visible = true, bool ShowInList = true,
                    const QString &Parent = QString());
    void EndLayer();
    // Content shown by the states of the layers named in Layers (separated by ","): Policy 0 any
    // on, 1 any off, 2 all on, 3 all off.
    void BeginConditionalLayer(const QString &Layers, qint16 Policy = 0);
    void EndConditionalLayer();

    // Form fields and scripts ----------------------------------------------------------------------

    // A field on the open page: Kind 0 text, 1 check box, 2 list, 3 combo, 4 radio, 5 push button.
    // Extra is a text field's maximum length, a list's selected option (from 1) or a push
    // button's script.
    void DrawField(const QString &Name, qint32 Kind, float X, float Y, float W, float H,
                   const QString &Value = QString(), const QString &Extra = QString(),
                   const QString &Tooltip = QString(), qint32 Flags = 0);
    // A script on an event (0 up, 1 down, 2 enter, 3 exit, 4 focus, 5 blur, 6 keystroke,
    // 7 validate, 8 calculate, 9 format) of the open page's fields named Name or "Name.".
    void OnFieldEvent(qint32 Event, const QString &Name, const QString &Script);
    // A script on the open page's opening (0) or closing (1), the document's opening (2), will
    // close (3), will print (4), will save (5), did print (6), did save (7), or a global script (8).
    void OnDocEvent(qint32 Event, const QString &Script, bool Replace = false);

    // Reading existing PDF files ------------------------------------------------------------------

    // Reads a PDF file once per document (found again by its name in any letter case) and gives
    // its page count, information and minor version; 0, with the error stored, for a missing (53),
    // encrypted or unreadable (321) file, and then the out arguments stay as they were.
    int GetInfo(const QString &FileName, QString &Title, QString &Subject, QString &Author, bool &Encrypted,
                bool &PdfA, int &Version);
    // A page's size in user units (cut to one decimal) and rotation; false, leaving them, when
    // the page cannot be read.
    bool GetInfoPage(const QString &FileName, int Page, float &Width, float &Height, qint16 &Rotation);
    // A page's content operators, one character per byte, inflated where compressed; "" when
    // the page cannot be read.
    QString GetContentPage(const QString &FileName, int Page);
    // Draws a page of a PDF file with its top-left corner at (X, Y), written once per document as
    // a form object; a size of 0 follows the page's proportions, both 0 its own size.
    void ImportPage(const QString &FileName, int Page, float X, float Y, float Width = 0, float Height = 0);

protected:
    // The building blocks the writer's operations are made of ----------------------------------

    // A 2- or 4-byte integer at position (0 for any other size); throws when a 4-byte value does
    // not fit 32 signed bits or the bytes run out.
    static qint32 ReadBigEndian(const QByteArray &bytes, int position, int size, bool isUnsigned);
    static qint32 ReadLittleEndian(const QByteArray &bytes, int position, int size);

    // Normalises a colour text (Windows colour number, "#RRGGBB", "%gray", "@c;m;y;k",
    // "@r;g;b", one of 35 names, or a pattern name with "|" and the colour of an uncoloured
    // pattern) into its canonical text; a pattern's second colour goes to alternate. Throws for
    // a "#" colour that is not hexadecimal, which the public operation that asked stores.
    void ParseColor(QString &colour, QString &alternate) const;
    // The three components of a "#RRGGBB" text as fractions.
    QString HexColorToText(const QString &text) const;

    struct FormObjectEntry
    {
        QString Alias;
        QByteArray Annotations;
        qint32 Options = 0;
    };

    // Saves the drawing settings the writer keeps (position, scale, colours, line width, font);
    // PopState brings the last saved back and writes its colours, width and font again. A pop
    // with nothing saved does nothing.
    void PushState();
    void PopState();
    // Lists annotation object number in the open form object, or else on the page being drawn.
    void ListAnnotation(int objectNumber);
    // Replaces the placeholders of ended form objects in annots by their annotation references;
    // dropAll removes those of objects never ended too.
    void ResolvePlaceholders(QByteArray &annots, bool dropAll) const;
    // Selects a font by family, style and charset at a size in points, kept as it stands.
    void SelectFont(const QString &family, float points, int style, int charset);

    // One line to the file, followed by LF. Nothing is written without an open, sound file.
    void WriteLine(const QByteArray &text);
    // Starts object number (0: the next free one) at the current offset; returns its number.
    int BeginObj(int number = 0);
    void EndObj();
    // Raises the version the header states to 1.(3 + level); levels above 4 count as 4.
    void RequireVersion(int level);
    // Finishes a stream whose dictionary the caller has opened: /Filter, /Length1, /Length,
    // the data and "endstream". Kind 0 content and text, 1 images, 2 embedded files and fonts.
    // A preset filter "none" keeps the stream unfiltered and without /Filter.
    void WriteStream(QByteArray &data, int objectNumber = 0, const QByteArray &presetFilter = QByteArray(),
                     int length1 = 0, int kind = 0);
    // A new object whose stream is text, after the dictionary's opening and own keys; returns
    // its number.
    int WriteTextStream(const QByteArray &text, const QByteArray &dictionary = "<<");
    // Appends CR and the line to the open content: form object, tiling pattern or page, the
    // first one open; with none open the line is dropped.
    void WriteContent(const QByteArray &line);
    // The open content (form object, pattern or page) with a new line begun, for a caller that
    // appends the line itself; nothing when no content is open.
    QByteArray *ContentLine();
    // The open content as it stands, for a caller that writes the line's CR itself; nothing
    // when no content is open.
    QByteArray *ContentBuffer();

    // Content is written in place: room for at most `most` bytes is made at the end of out, the
    // caller writes from the pointer BeginBytes gives, and EndBytes keeps what it wrote up to
    // end. QByteArray's own appends go through its general insertion, several times the copy
    // on the short pieces a page is made of.
    static char *BeginBytes(QByteArray &out, qsizetype most)
    {
        const qsizetype at = out.size();
        out.resize(at + most);
        return out.data() + at;
    }
    static void EndBytes(QByteArray &out, const char *end) { out.resize(end - out.constData()); }
    static void AppendBytes(QByteArray &out, const char *bytes, qsizetype count)
    {
        std::memcpy(BeginBytes(out, count), bytes, std::size_t(count));
    }
    // A line of the point (X, Y) in user units and a two-character operator (" m", " l").
    void WritePoint(float X, float Y, const char (&op)[3]);
    // The most bytes PutNumber writes.
    static constexpr qsizetype numberRoom = 48;
    // NumberToText's text of value at to; returns the end of what it wrote.
    char *PutNumber(char *to, float value) const;
    // The bytes of text in codePage, as codepage::fromUnicode gives them, at to (room for one a
    // character); returns their end.
    static char *PutCodePageBytes(int codePage, QStringView text, char *to);

    // The fill (stroke) operator of a canonical colour into the content; an empty colour only
    // marks no fill (no stroke).
    void WriteColorFill(const QString &colour, const QString &alternate);
    void WriteColorLine(const QString &colour, const QString &alternate);
    // The operator that ends a path: bits 1 no outline, 2 close, 4 fill even-odd, 128 clip.
    void PaintPath(int paintCode);
    // Places the objects defined for repetition whose options choose the current page, at its
    // start (atEnd false) or its end.
    void PlaceRepeatedObjects(bool atEnd);
    // Whether options choose page p at its start or its end: 1 first page, 2 even, 4 odd,
    // 8 never the first, 16 in front (at the end).
    static bool RepeatedObjectOnPage(qint32 options, int page, bool atEnd);
    // The rectangle of the last drawn element, in points from the paper's bottom-left corner.
    void StoreLastRect(float x1, float y1, float x2, float y2);

    // "(" + escaped bytes + ")", the bytes encrypted first in a protected document.
    QByteArray LiteralString(const QByteArray &bytes) const;
    // A text string for the document's own texts (information, bookmarks, annotations): in
    // PDFDocEncoding when every character has a code there, else UTF-16BE with its mark.
    QByteArray TextString(const QString &text) const;
    // Two upper-case hexadecimal digits per byte.
    static QByteArray ASCIIHexEncode(const QByteArray &data);
    // The XMP metadata packet every document carries, in UTF-8.
    QByteArray XmpPacket() const;

    // Stores a failure of operation in the error store.
    void StoreError(const char *operation, const pdf::PdfError &error);

    // One line of text at (X, Y) in a box BoxWidth wide: Flags 2 right, 4 centre, 64 justify
    // (Text loses its double and trailing spaces), 128 shrink to fit, 256 fit; Offset moves it.
    void EmitTextLine(float X, float Y, float BoxWidth, QString &Text, float Offset, qint32 Flags, bool NewLine);

    // The text area of a box at (X, Y) inside its paddings, in user units: Width 0 becomes the
    // width to the right margin, Height 0 leaves the height to the page's bottom margin.
    struct TextArea
    {
        float left = 0, width = 0, top = 0, height = 0, indentation = 0;
    };
    TextArea BoxTextArea(float X, float Y, float &Width, float Height) const;
    // Text is measured and written in a font: with none chosen, the default one, and operation
    // reports it.
    void EnsureTextFont(const char *operation);

    // One image of the image table; Kind 0 and 2 store rows top first, 1, 3 and 4 bottom first.
    struct ImageEntry
    {
        QString Name;
        qint32 PixelWidth = 0;
        qint32 PixelHeight = 0;
        qint16 FrameNumber = 1;
        quint8 Kind = 0;
        bool Written = false;   // its object is in the file: only then may a page name it
    };
    // Writes an image object named "/" + prefix + "IMG_" + index and lists it in the resources;
    // returns its object number. Kind 2 without a filter: 24 bits RGB, fewer bits an indexed
    // colour space whose palette is the next object.
    int WriteImageObject(quint8 kind, QByteArray samples, QByteArray palette, qint32 width, qint32 height,
                         quint8 bits, const QByteArray &name, const QByteArray &colourSpace,
                         const QByteArray &filter, const QByteArray &mask);

    // One registered font. Widths are thousandths of the font size by byte code of the font's
    // code page; Height and Descent (negative) likewise.
    struct FontEntry
    {
        QString Key;                // the upper-cased name the font is found again by
        bool IsTrueType = false;
        QByteArray BaseFont;        // the /BaseFont name, with its style suffix
        std::array<qint16, 256> Widths{};
        qint16 Height = 0;
        qint32 Descent = 0;
        qint32 Charset = 0;
        QByteArray Differences;     // the /Differences array of the charset, or empty
        QByteArray ResourceName;    // as registered, without the document prefix
        int ObjectNumber = 0;       // of its font dictionary; 0 until written
        // A TrueType font's descriptor entries, and its file while it waits to be embedded.
        QByteArray Descriptor;
        QByteArray FontFile;
        // A font for any script: two bytes a glyph number. Its descendant font, descriptor, file
        // and Unicode map wait for the end of the document under the four numbers after its own.
        std::shared_ptr<pdf::FonteUnicode> Unicode;
    };

    // What a rich text's runs are set in; Size in points.
    struct RichStyle
    {
        QString FontName;
        qint32 FontStyle = 0;
        qint32 FontIndex = 0;
        float Size = 0;
        qint32 Charset = 0;
        QString TextColor;
        QString FillColor;
    };

    struct RichRun
    {
        QString Text;
        float Width = 0;            // user units
        QString FontName;
        qint32 FontStyle = 0;
        qint32 Charset = 0;
        qint32 FontIndex = 0;
        float Size = 0;
        QString TextColor;
        QString FillColor;
        float SpaceWidth = 0;       // of its trailing space, 0 without one
        bool EndsWithSpace = false;
    };

    struct RichLine
    {
        float Width = 0;            // the sum of its runs, user units
        float Top = 0;              // from the line's top to its baseline
        float Descent = 0;          // not positive
        std::vector<RichRun> Runs;
        int SpaceCount = 0;         // runs that end with a space: what justification widens
        bool ParagraphEnd = false;
        bool FirstLine = false;     // indented
        QString RestartPrefix;      // 255 and the tags open after the line
        qsizetype RestartAt = 0;    // where in the coded text the next line starts
    };

    // A style of DrawTextRich's inline tags; empty texts, size 0 and style -1 are inherited.
    struct TextTag
    {
        QString Name;
        QString FontFamily;
        qint32 FontStyle = -1;
        float FontSize = 0;
        qint32 Encoding = 0;
        QString FontColor;
        QString BackColor;
    };

    // Adds an entry to the font list, growing it in steps, and returns its index (FontCount).
    int AddFontEntry();
    // The loaders fill entry FontCount for their family; style and 3 picks the face.
    void LoadArialWidths(int style);
    void LoadTimesWidths(int style);
    void LoadCourierNewWidths(int style);
    void LoadSymbolWidths();
    void LoadZapfDingbatsWidths();
    // Writes the font dictionary of entry fontIndex as the next object, lists it in the page
    // resources under its resource name and returns its object number.
    int WriteFontObjects(int fontIndex);
    // A font's resource name for entry index: as given, unless an earlier entry holds it.
    QByteArray UniqueFontResource(const QByteArray &resource, int index) const;
    // The objects of a font for any script that depend on the glyphs the document used.
    void WriteUnicodeFontObjects(const FontEntry &entry);
    // A name as PDF name text: bytes outside printable ASCII, delimiters and "#" as "#" and hex.
    static QByteArray PdfName(const QString &name);
    // The /Differences array that re-encodes WinAnsiEncoding's upper half to charset's code page.
    static QByteArray EncodingDifferences(int charset);
    // The Unicode value of each byte in charset's code page, -1 where the byte is undefined.
    static std::array<int, 256> CharsetToUnicode(int charset);
    // The advance of text in font entry fontIndex at size points, in user units: every character
    // counts by its byte in the font's code page, "?" for a character the code page lacks.
    float TextWidth(const QString &text, int fontIndex, float size) const;
    // The advance of the bytes [bytes, end) of a text in font, at size points, as TextWidth
    // measures the text.
    float BytesWidth(const FontEntry &font, const char *bytes, const char *end, float size) const;
    // Stores text as run `run` of rich line `line` (0 the first), measured in styles[styleIndex],
    // and raises the line's top and descent when the run stands taller; the run's height (lines
    // after the first spaced by the line spacing) and descent come back in user units.
    void AddRichRun(int line, int run, const QString &text, const std::vector<RichStyle> &styles, int styleIndex,
                    float &height, float &descent);

    struct PageRecord
    {
        int objectNumber = 0;      // page dictionary; its content stream is the next number
        QByteArray dictionary;     // from "/Parent" to the closing ">>"
        QByteArray extraContents;  // further content streams drawn on the page later
        QByteArray annotations;    // "n 0 R " of each annotation
        bool placeholder = false;  // annotations hold "##" until a form object ends
    };

    // What PushState keeps; sizes and widths in points.
    struct SavedState
    {
        float scale = 1;
        float x = 0;
        float y = 0;
        QString fillColor, fillColorAlt, lineColor, lineColorAlt, textColor, textColorAlt;
        bool noFill = false, noStroke = false, noText = false;
        bool fillColorChosen = false; // goes back with the fill colour it belongs to
        QString fontName;
        int fontIndex = 0;
        int fontStyle = 0;
        float fontSize = 0;
        int fontCharset = 0;
        float lineWidth = 0;
        bool space = false; // saved by BeginSpace, which wrote the "q" EndSpace closes
    };

    struct TableRecord
    {
        float rowHeight = 0;          // user units, for the rows created from now on
        std::vector<float> columns;   // column positions: 0 the left edge, i after column i
        std::vector<float> rows;      // row positions: 0 the top edge, i below row i
        qint32 currentRow = 0, currentColumn = 0, currentRowSpan = 0, currentColumnSpan = 0;
    };

    struct PageLabel
    {
        int pageIndex = 0;
        QByteArray style;
        QString prefix;
        int firstNumber = -1;
    };

    // Output
    std::unique_ptr<fs::WholeFileWriter> m_output;
    bool m_outputFailed = false;
    qint64 m_offset = 0;
    QString m_outputPath;
    qint64 m_finalFileSize = 0;
    int m_objectCount = 0;
    std::vector<qint64> m_xrefOffsets; // by object number; -1 for a number not begun
    int m_currentObject = 0;
    int m_versionLevel = 0;
    QByteArray m_resourcePrefix;
    QByteArray m_documentId;

    // Geometry and numbers
    float m_scaleFactor = 1;
    float m_paperWidth = 596;
    float m_paperHeight = 842;
    float m_marginLeft = 0;
    float m_marginRight = 0;
    float m_marginTop = 0;
    float m_marginBottom = 0;
    bool m_clipToMargins = false;
    int m_precision = 3;
    int m_memoryUsage = 1;

    // Document information
    QString m_docTitle;
    QString m_docSubject;
    QString m_docKeywords;
    QString m_docAuthor;
    QString m_docCreator;
    QString m_docProducer;
    QDateTime m_creationTime;
    QByteArray m_creationDate;

    // Error store
    int m_lastErrorNumber = 0;
    QString m_lastErrorSource;
    QString m_lastErrorDescription;

    // Pages and content
    bool m_pageOpen = false;
    bool m_formObjectOpen = false;
    bool m_tilingOpen = false;
    bool m_colorsSuspended = false;
    struct ColourRead
    {
        QString argument, colour, alternate;
    };
    std::array<ColourRead, 4> m_coloursRead;
    // Whether two colour texts are equal; a text kept and handed on again is the same data.
    static bool SameText(const QString &a, const QString &b)
    {
        return a.size() == b.size() && (a.constData() == b.constData() || a == b);
    }
    std::size_t m_nextColourRead = 0;
    struct ColourOperator
    {
        QString colour, alternate;
        bool stroke = false;
        QByteArray text;
    };
    std::array<ColourOperator, 4> m_colourOperators;
    std::size_t m_nextColourOperator = 0;
    int m_pageCount = 0;
    int m_currentPage = 0;
    std::vector<PageRecord> m_pageRecords; // by the order pages ended
    std::vector<int> m_pageOrder;          // position - 1 to index in m_pageRecords, -1 for none
    QByteArray m_pageBuffer;
    QByteArray m_pageStartColours; // the open page's colours as it began
    QByteArray m_formObjectBuffer;
    QByteArray m_tilingBuffer;
    QByteArray m_pageAnnots;
    int m_defaultPageView = 0;
    int m_pageView = 0;
    QByteArray m_defaultTransition;
    float m_defaultTransitionTime = 0;
    QByteArray m_pageTransition;
    float m_pageTransitionTime = 0;
    std::vector<FormObjectEntry> m_formObjects;
    QStringList m_undefinedObjects;   // drawn before any object of their alias began
    bool m_overlayOpen = false;       // the open page is a layer over an ended one
    bool m_overlayRefused = false;    // a layer over no page: its drawing is dropped until EndOnPage
    QString m_tilingName;
    QByteArray m_tilingDictionary;
    std::vector<SavedState> m_savedStates;
    std::vector<TableRecord> m_tables;
    float m_lastRect[4] = {0, 0, 0, 0};

    // Drawing state
    QString m_fillColor;
    QString m_fillColorAlt;
    QString m_lineColor;
    QString m_lineColorAlt;
    QString m_textColor;
    QString m_textColorAlt;
    bool m_noFill = false;
    bool m_fillColorChosen = false; // set by the caller, not the white the writer starts with
    bool m_noStroke = false;
    bool m_noText = false;
    float m_lineWidth = 0;
    float m_currentX = 0;
    float m_currentY = 0;
    float m_charSpacing = 0;
    float m_wordSpacing = 0;
    float m_horizontalScaling = 100;
    float m_lineSpacing = 1;
    int m_boxBorder = 15;

    // Fonts: entries 1..m_fontCount of m_fonts are used, entry 0 never
    std::vector<FontEntry> m_fonts;
    int m_fontCount = 0;
    int m_currentFont = 0;
    QByteArray m_currentFontResource;
    QString m_fontName;
    int m_fontStyle = 0;
    int m_fontCharset = 0;
    float m_fontSize = 0;
    std::vector<RichLine> m_richLines;
    std::vector<TextTag> m_textTags; // tag number - 1

    // Drawing state of the box style and the graphics-state objects written once per document
    float m_indentation = 0;
    float m_padding[4] = {0, 0, 0, 0}; // left, top, right, bottom, in points
    float m_boxRay = 0;
    std::array<bool, 101> m_alphaWritten{};
    std::array<bool, 101> m_alphaFillWritten{};
    std::array<bool, 101> m_alphaLineWritten{};
    std::array<bool, 16> m_blendWritten{};

    // Images: entries 1..m_images.size(), by index - 1
    std::vector<ImageEntry> m_images;

    // Document-level texts gathered while drawing
    QByteArray m_fontEntries;
    QByteArray m_xObjectEntries;
    QByteArray m_extGStateEntries;
    QByteArray m_patternEntries;
    std::vector<PageLabel> m_pageLabels;

    // Stream encodings, PDF/A and protection
    struct StreamFilter
    {
        int flags = 0;
        int level = 0;
    };
    StreamFilter m_streamFilters[3];
    bool m_pdfaMode = false;
    std::unique_ptr<pdf::StandardSecurity> m_security; // present while the document is protected
    mutable bool m_encryptableWritten = false;        // a string or a stream has gone to the file
    int m_outputIntentObject = 0;
    int m_encryptObject = 0;
    qint32 m_viewerPreferences = 8192;
    QString m_rootBookmark; // the outline's root caption: the title
    int m_bookmarkCount = 1;
    // The existing PDF files read since the document began, and the copying of their objects.
    std::shared_ptr<pdf::PdfReader> m_pdfReader;
    pdf::PdfReader &PdfFiles();
    // Writes every object text refers to (and all they reach) once per file into the document and
    // turns the references into the copies' numbers.
    void CopyReferencedObjects(QByteArray &text);


    // Navigation, annotations, layers and fields -------------------------------------------------

    struct BookmarkEntry
    {
        qint32 TypeOfBookmark = 0;   // 0..4 a view of PageNumber, 5 an action
        QString Caption;
        qint16 Level = 1;
        qint32 PageNumber = 1;
        QString Color;               // three fractions, or empty
        qint16 FontStyle = 0;        // 1 italic, 2 bold
        QByteArray Destination;      // the view's operands, or the whole action entry
        int ObjectNumber = 0, ParentObject = 0, FirstChild = 0, LastChild = 0, NextSibling = 0, PrevSibling = 0;
        int Children = 0;
    };
    struct NamedDestination
    {
        qint32 Page = 1;
        QByteArray Destination;      // the view's operands
        QByteArray Name;             // "/" and the name
        QString RelativePage;        // "#" and a word, "+n", "-n", or empty
    };
    struct LayerEntry
    {
        QString Name;
        bool StartState = true;
        bool ShowInList = true;
        int ObjectNumber = 0;
        QString Parent;
        QByteArray OrderText;
    };
    struct ConditionalLayerEntry
    {
        qint16 Policy = 0;
        QString Layers;
    };
    struct EmbeddedFileEntry
    {
        QString Name;
        int Object = 0;
    };
    struct FieldRecord
    {
        QString Name;
        QByteArray Dictionary;
        QByteArray Action;
        QByteArray AdditionalActions;
        bool Calculated = false;
        QString Caption;
        QByteArray DefaultAppearance;
        QByteArray Characteristics;
        QString Tooltip;
        QString Value;
        qint16 SelectedOption = 0;
        qint32 Kind = 0;
    };

    // Completes an annotation dictionary with /T, /Contents, /DA and a link action (target a URI
    // or "file:" and a path) or, with attach, the file of target embedded; writes it and lists it
    // on the page or in the open form object. An attachment whose file cannot be read is not
    // written, and the error stored under operation.
    void WriteAnnotation(const char *operation, QByteArray dictionary, const QString &contents,
                         const QString &title, const QByteArray &appearance, const QString &target, bool attach);
    // A script as its own object; returns its number.
    int WriteTextObject(const QString &text);
    // A URI's bytes: ASCII as it stands, any other character percent-encoded as UTF-8.
    static QByteArray UriBytes(const QString &uri);
    // A parsed colour annotations and fields can name: RGB, CMYK or gray, not a pattern.
    static bool IsPlainColour(const QString &colour);
    // The view operands of a destination kind, the lengths in points from the paper's top-left.
    QByteArray FitText(qint32 kind, float left, float top, float width, float height, float zoom) const;
    // The outline's objects; its root's number, 0 with only the title bookmark.
    int WriteOutlines();
    // The named destinations' object; 0 with none.
    int WriteDestinations();
    // The layers' and conditional layers' objects and resource properties; the catalog's entry.
    QByteArray WriteLayers();
    QByteArray LayerOrder(const QString &parent, std::vector<bool> &listed);
    // The document scripts' objects; the catalog's entries for them.
    QByteArray WriteDocumentScripts(QByteArray &javaScriptNames);
    // The fields and scripts of the page that ended as page record index.
    void WritePageFields(std::size_t index);
    // Page positions a and b exchanged in the bookmarks and named destinations.
    void SwapNavigationPages(int a, int b);
    // The default appearance of notes and fields: the current font and a colour's operator.
    QByteArray DefaultAppearance(const char *operation, float size, const QString &colour, bool colourSet);
    // Writes the outline, destinations, scripts and layers; returns the catalog's entries for them.
    QByteArray WriteNavigation();

    std::vector<BookmarkEntry> m_bookmarks;        // bookmarks 2..m_bookmarkCount, by number - 2
    std::vector<NamedDestination> m_destinations;
    std::vector<LayerEntry> m_layers;
    std::vector<ConditionalLayerEntry> m_conditionalLayers;
    std::vector<EmbeddedFileEntry> m_embeddedFiles;
    std::vector<FieldRecord> m_pageFields;
    QByteArray m_layerProperties;
    QByteArray m_formFieldRefs;
    QByteArray m_calcOrderRefs;
    QString m_pageOpenScript;
    QString m_pageCloseScript;
    std::array<QString, 9> m_documentScripts;      // by OnDocEvent's event; 0 and 1 unused
    QByteArray m_catalogNavigation;

private:
    Clock m_clock;
    RandomSource m_random;

    void ResetDocument();
    void ResetDocumentKeepingSettings();
    void WriteGraphicsState(const char *kind, std::array<bool, 101> &written, qint16 value, const QByteArray &keys);
    // A colour argument in its canonical form; false, with the error stored, when unreadable.
    bool ReadColorArgument(const char *operation, const QString &Color, QString &colour, QString &alternate);
    // Runs the decoder of name's ending for the entry last appended; false when none exists.
    bool DecodeImage(int index, const QString &path, const QByteArray &bytes, const QString &colourMask);
    // Draws a WMF, EPS or AI file's paths with its window or bounding box at (x, y), w x h.
    void DrawVectorFile(const QString &fileName, float x, float y, float w, float h);
    // A mask colour in any form ParseColor reads, as "#" and red, green and blue fractions.
    QString MaskColourFractions(const QString &colourMask) const;
    void WriteColor(const QString &colour, const QString &alternate, bool stroke);
    void AppendNumberSlow(QByteArray &out, float rounded) const;
    // The operators that set the fill and stroke colours the writer holds where they are not
    // the reader's own, each ended by CR: how a page's content starts.
    QByteArray PageColours() const;
    QByteArray PageContent() const;
    QByteArray PageDictionary() const;
    void FinishDocument();
    void WriteResources();
    void WriteCatalog(int metadata);
    void WriteOutputIntent();
    void WriteEncryption();
    QByteArray EncodeStream(QByteArray &data, const QByteArray &presetFilter, int kind) const;
    int WriteInformation();
    void WriteXrefAndTrailer(int catalog, int info);
    void CommitOutput();
    void DiscardOutput();
    QByteArray PdfDate() const;
    QByteArray XmpDate() const;
};
