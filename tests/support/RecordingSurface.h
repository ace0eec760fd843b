#pragma once

#include "platform/print/PrintSurface.h"

#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVariantList>

// A print surface for tests of printouts: it draws nothing and records every call, with the page
// it fell on and the drawing state in force. Its metrics are fixed, so that a test can work out
// by hand where a printout puts things: every character 100 units wide, every line 300 high.
// Pages are A4 (21000 x 27324 units, swapped in landscape).
class RecordingSurface final : public print::PrintSurface
{
    Q_OBJECT

public:
    static constexpr long CharWidth = 100;
    static constexpr long LineHeight = 300;

    struct Call
    {
        long page = 0; // 0 before the first page
        QString name;  // the operation, as it is called: "TextOut", "Page", ...
        QVariantList args;
        // The state the call was made in.
        bool rightAligned = false;
        QString fontFace;
        double fontSize = 0.0;
        long fontStyle = 0;
        long backColour = print::White;
        long foreColour = 0;

        // "TextOut(1000, 2000, Abc)", for failure messages and quick comparisons.
        QString toString() const;
    };

    using PrintSurface::PrintSurface;

    const QList<Call> &calls() const { return m_calls; }
    QList<Call> calls(const QString &name) const;
    // The names of the calls in order, optionally only those on one page.
    QStringList names(long page = 0) const;
    // The texts written with TextOut or TextOutFitted, optionally only those on one page.
    QStringList texts(long page = 0) const;
    long pageCount() const { return m_pageCount; }
    QString title() const { return m_title; }
    long orientation() const { return m_orientation; }

    void DocBegin() override;
    void WindowOwner(QWidget *owner) override;
    void WindowTitle(const QString &title) override;
    void PageOrientation(long orientation) override;
    void TextAlign(long alignment) override;
    void SetFont(const QString &face, double size, long style, long reserved = 0) override;
    long Page() const override { return m_page; }
    void Page(long number) override;
    double PageWidth() const override;
    double PageHeight() const override;
    void GetTextExtent(const QString &text, long &width, long &height) override;
    void TextOut(double x, double y, const QString &text) override;
    // Recorded as "TextOutFitted" with the width it was given.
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
    // A file that Qt can read as an image gets the next id; any other leaves id as it was.
    void LoadImage(const QString &path, long &id) override;
    // Recorded as "LoadPicture" with the picture's size; a null picture leaves id as it was.
    void LoadPicture(const QImage &picture, long &id) override;
    void PlaceImage(long id, double x1, double y1, double x2, double y2, long mode) override;
    void GetImageDetails(long id, long &depth, long &width, long &height) override;
    void DoPrintPreview() override;
    void DoPrintDirect() override;
    void DoPrint() override;

    // Whether a direct print reports itself done, as the printer target does once the job went out.
    bool printSucceeds = true;

signals:
    void printed();

private:
    void record(const QString &name, QVariantList args = {});

    QList<Call> m_calls;
    long m_page = 0;
    long m_pageCount = 0;
    long m_orientation = print::Portrait;
    QString m_title;
    bool m_rightAligned = false;
    QString m_fontFace = QStringLiteral("Arial");
    double m_fontSize = 100.0;
    long m_fontStyle = 0;
    long m_back = print::White;
    long m_fore = 0;
    QList<QSize> m_images;
};
