#pragma once

#include "platform/print/FileTarget.h"

#include "platform/print/PreviewSurface.h"

#include <QFont>
#include <QPageSize>

#include <map>
#include <memory>
#include <optional>

class clsPDFCreator;

namespace pdf {

class PdfSurfaceWriter;

// The print surface as a PDF file: each call of a report becomes drawing of the program's own
// PDF writer, in centimetres, so that the file shows what the preview shows. Operations a PDF
// cannot do are declared; a call anyway stores an error and the file is not written.
class PdfSurface final : public print::PrintSurface, public print::FileTarget
{
public:
    explicit PdfSurface(QObject *parent = nullptr);
    ~PdfSurface() override;

    // Begins a new document for path on paper, turned when landscape. False when the file
    // cannot be begun, with the reason in lastError().
    bool BeginFile(const QString &path, const QPageSize &paper, bool landscape);
    // Drops the document begun: no file is written.
    void AbortFile();
    // Why the last BeginFile or DoPrintPreview failed; empty when they did not.
    QString lastError() const { return m_lastError; }
    // The surface's operations a PDF cannot do, by name.
    QStringList unsupportedOperations() const;

    // The print dialog's side of a file target.
    bool beginFile(const QString &path, const QPageSize &paper, long orientation) override
    {
        return BeginFile(path, paper, orientation == print::Landscape);
    }
    void abortFile() override { AbortFile(); }
    bool fileWritten() const override { return m_fileWritten; }
    QString fileError() const override { return m_lastError; }
    bool offers(const QString &operation) const override { return !unsupportedOperations().contains(operation); }

    void DocBegin() override;
    void WindowOwner(QWidget *owner) override;
    void WindowTitle(const QString &title) override;
    void PageOrientation(long orientation) override;
    void TextAlign(long alignment) override;
    void SetFont(const QString &face, double size, long style, long reserved = 0) override;
    long Page() const override;
    void Page(long number) override;
    double PageWidth() const override;
    double PageHeight() const override;
    void GetTextExtent(const QString &text, long &width, long &height) override;
    void TextOut(double x, double y, const QString &text) override;
    void TextOutFitted(double x, double y, const QString &text, double width) override;
    void BackColor(long colour) override;
    void ForeColor(long colour) override;
    void MoveTo(double x, double y) override;
    void LineTo(double x, double y) override;
    void SetPen(long kind, double width, long colour) override;
    void SetBrush(long kind, long colour) override;
    void rectangle(double x1, double y1, double x2, double y2) override;
    void Ellipse(double x1, double y1, double x2, double y2) override;
    void FillSolidRect(double x1, double y1, double x2, double y2, long colour) override;
    void LoadImage(const QString &path, long &id) override;
    void PlaceImage(long id, double x1, double y1, double x2, double y2, long mode) override;
    void GetImageDetails(long id, long &depth, long &width, long &height) override;
    void DoPrintPreview() override;
    void DoPrintDirect() override;
    void DoPrint() override;

    // The writer underneath, for the dispatcher's document settings and for tests.
    clsPDFCreator &writer();

private:
    class TwinScope;
    // The font entry of the current face's twin for any script; -1 when the face has none.
    int unicodeTwin();
    // The current font's line as the preview measures it: texts stand on it and rows are laid
    // out by it, whatever the writer's own fonts say of their height.
    const print::LineMeasure &line();
    // GetTextExtent in the face already chosen for the text.
    void extentInFace(const QString &text, long &width, long &height);
    void applyPaper();
    void refuse(const char *operation);

    std::unique_ptr<PdfSurfaceWriter> m_writer;
    QPageSize m_paper{QPageSize::A4};
    bool m_landscape = false;
    float m_textAlign = 0;
    // The back colour as the writer reads a fill colour: white as no shade ("%0").
    QString m_backColourText = QStringLiteral("%0");
    long m_backColour = print::White; // the colour m_backColourText was made from
    // The back colour before it, and its text.
    std::optional<long> m_previousBackColour;
    QString m_previousBackColourText;
    QString m_brush; // the fill colour SetBrush chose, empty before any
    // The text colour and the pen last chosen: a page gone back to is drawn on with them again.
    long m_foreColour = 0;
    long m_penKind = 0;
    double m_penWidth = 0;
    long m_penColour = 0;
    QString m_face = QStringLiteral("Arial");
    // The face is one the writer's own fonts only stand in for with other widths: its texts are
    // set in the preview's face, so both measure them alike.
    bool m_faceOwnMetrics = false;
    QFont m_font = print::defaultSurfaceFont();
    std::optional<print::LineMeasure> m_line;
    // The point LineTo draws from: where the last MoveTo or LineTo left the pen.
    double m_penX = 0;
    double m_penY = 0;
    bool m_logoWarningShown = false;
    std::map<long, QString> m_imagePaths;
    std::map<QString, int> m_unicodeTwins; // by face and style, for the document begun
    long m_nextImageId = 1;
    QString m_lastError;
    bool m_fileWritten = false;
};

// Makes the PDF file a target of printouts; the program calls it once at start-up.
void registerPdfTarget();

} // namespace pdf
