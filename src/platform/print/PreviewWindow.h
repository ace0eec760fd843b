#pragma once

#include "platform/print/PrintDocument.h"

#include <QPrinter>
#include <QWidget>

class QLabel;
class QPrintPreviewWidget;
class QPushButton;

namespace print {

// The preview of a finished document: its pages, stepped one at a time with the page shown and
// the number of pages, zoom, printing and closing. Modeless, owned by the window it is given (the
// main window), so the user goes on working beside it; it needs no printer installed to show the
// pages.
class PreviewWindow final : public QWidget
{
    Q_OBJECT

public:
    explicit PreviewWindow(PreviewRequest request, QWidget *parent = nullptr);

    const PrintDocument &document() const { return *m_request.document; }
    QPrintPreviewWidget *view() const { return m_view; }

    QPushButton *printButton = nullptr;
    QPushButton *zoomInButton = nullptr;
    QPushButton *zoomOutButton = nullptr;
    QPushButton *previousButton = nullptr;
    QPushButton *nextButton = nullptr;
    QLabel *pageLabel = nullptr;
    QPushButton *closeButton = nullptr;

    // Asks the print dialog and prints the document there.
    void printClicked();
    // Shows the page before or after the one in view; nothing past the first or the last.
    void stepPage(int step);

signals:
    void printed();

private:
    void paintRequested(QPrinter *printer);
    // The page counter and the stepping buttons after the view moved or was laid out again.
    void showPagePosition();

    PreviewRequest m_request;
    // Only lays out and draws the pages shown; no printer needs to exist for it.
    QPrinter m_layoutPrinter;
    QPrintPreviewWidget *m_view = nullptr;
};

} // namespace print
