/*
 * Wraps Qt's print preview widget in a window that replays a recorded document page by page. When
 * the view needs pages it emits paintRequested, and the handler draws the document onto the
 * printer object it passes. Each move or new layout of the view leads to showPagePosition, which
 * derives the counter and the stepping buttons from the view's current state. Printing for real
 * takes another route: printWithDialog builds its own job, so the layout printer here is never
 * sent to paper.
 */
#include "platform/print/PreviewWindow.h"

#include "platform/print/PrintTexts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace print {

PreviewWindow::PreviewWindow(PreviewRequest request, QWidget *parent)
    : QWidget(parent, Qt::Window), m_request(std::move(request)), m_layoutPrinter(QPrinter::HighResolution)
{
    // document() dereferences this pointer unchecked, so a request without a document gets an
    // empty one.
    if (!m_request.document)
        m_request.document = std::make_shared<const PrintDocument>();
    setObjectName(QStringLiteral("PreviewWindow"));
    setWindowTitle(m_request.title.isEmpty() ? text(Text::PreviewTitle) : m_request.title);

    m_layoutPrinter.setOutputFormat(QPrinter::PdfFormat);
    m_layoutPrinter.setFullPage(true);
    // An empty document has no front page to read, so the printer then keeps its default layout.
    if (!document().pages.empty())
        m_layoutPrinter.setPageLayout(document().pages.front().layout);

    m_view = new QPrintPreviewWidget(&m_layoutPrinter, this);
    m_view->setObjectName(QStringLiteral("view"));
    connect(m_view, &QPrintPreviewWidget::paintRequested, this, &PreviewWindow::paintRequested);

    auto button = [this](const QString &name, Text caption) {
        auto *b = new QPushButton(text(caption), this);
        b->setObjectName(name);
        return b;
    };
    printButton = button(QStringLiteral("printButton"), Text::Print);
    zoomInButton = button(QStringLiteral("zoomInButton"), Text::ZoomIn);
    zoomOutButton = button(QStringLiteral("zoomOutButton"), Text::ZoomOut);
    previousButton = button(QStringLiteral("previousButton"), Text::PreviousPage);
    nextButton = button(QStringLiteral("nextButton"), Text::NextPage);
    closeButton = button(QStringLiteral("closeButton"), Text::Close);
    pageLabel = new QLabel(this);
    pageLabel->setObjectName(QStringLiteral("pageLabel"));
    pageLabel->setAlignment(Qt::AlignCenter);
    connect(printButton, &QPushButton::clicked, this, &PreviewWindow::printClicked);
    connect(zoomInButton, &QPushButton::clicked, m_view, [this] { m_view->zoomIn(); });
    connect(zoomOutButton, &QPushButton::clicked, m_view, [this] { m_view->zoomOut(); });
    connect(previousButton, &QPushButton::clicked, this, [this] { stepPage(-1); });
    connect(nextButton, &QPushButton::clicked, this, [this] { stepPage(1); });
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
    // The view tells when it scrolled to another page as well as when it laid the pages out.
    connect(m_view, &QPrintPreviewWidget::previewChanged, this, &PreviewWindow::showPagePosition);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(printButton);
    buttons->addWidget(zoomInButton);
    buttons->addWidget(zoomOutButton);
    buttons->addSpacing(pageLabel->fontMetrics().averageCharWidth() * 2);
    buttons->addWidget(previousButton);
    buttons->addWidget(pageLabel);
    buttons->addWidget(nextButton);
    buttons->addStretch(1);
    buttons->addWidget(closeButton);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(m_view, 1);

    const QWidget *over = parent ? parent->window() : nullptr;
    resize(over ? over->size() * 0.9 : QSize(800, 900));
    // Fills in the counter and button states before the view has sent its first previewChanged.
    showPagePosition();
}

void PreviewWindow::stepPage(int step)
{
    // Pages count from 1: on page 1 of 3, a step of -1 gives 0 and is ignored.
    const int page = m_view->currentPage() + step;
    if (page < 1 || page > m_view->pageCount())
        return;
    m_view->setCurrentPage(page);
    showPagePosition();
}

void PreviewWindow::showPagePosition()
{
    // Until the view has laid the pages out it counts none: the document's own count stands in.
    const int pages = m_view->pageCount() > 0 ? m_view->pageCount() : int(document().pages.size());
    // std::clamp needs its lower bound not above its upper, so zero pages is handled apart: page 0
    // of 0, which disables both stepping buttons.
    const int page = pages > 0 ? std::clamp(m_view->currentPage(), 1, pages) : 0;
    // As wide as the widest counter of this document, so the buttons beside it do not move.
    pageLabel->setMinimumWidth(pageLabel->fontMetrics().horizontalAdvance(text(Text::PageOf).arg(pages).arg(pages)));
    pageLabel->setText(text(Text::PageOf).arg(page).arg(pages));
    previousButton->setEnabled(page > 1);
    nextButton->setEnabled(page < pages);
}

void PreviewWindow::paintRequested(QPrinter *printer)
{
    // The layout printer has no output file name, so printDocument paints straight onto it; with a
    // name set, it would write a PDF file instead.
    printDocument(document(), *printer);
}

void PreviewWindow::printClicked()
{
    // A cancelled or failed print notifies nobody; printWithDialog has already shown the message
    // for a failure.
    if (printWithDialog(document()) != PrintOutcome::Printed)
        return;
    // Calling an empty std::function throws, and the callback is optional.
    if (m_request.printed)
        m_request.printed();
    emit printed();
}

} // namespace print
