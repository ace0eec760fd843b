#include "platform/print/PreviewWindow.h"

#include "platform/print/PrintTexts.h"

#include <QHBoxLayout>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace print {

PreviewWindow::PreviewWindow(PreviewRequest request, QWidget *parent)
    : QWidget(parent, Qt::Window), m_request(std::move(request)), m_layoutPrinter(QPrinter::HighResolution)
{
    if (!m_request.document)
        m_request.document = std::make_shared<const PrintDocument>();
    setObjectName(QStringLiteral("PreviewWindow"));
    setWindowTitle(m_request.title.isEmpty() ? text(Text::PreviewTitle) : m_request.title);

    m_layoutPrinter.setOutputFormat(QPrinter::PdfFormat);
    m_layoutPrinter.setFullPage(true);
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
    closeButton = button(QStringLiteral("closeButton"), Text::Close);
    connect(printButton, &QPushButton::clicked, this, &PreviewWindow::printClicked);
    connect(zoomInButton, &QPushButton::clicked, m_view, [this] { m_view->zoomIn(); });
    connect(zoomOutButton, &QPushButton::clicked, m_view, [this] { m_view->zoomOut(); });
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(printButton);
    buttons->addWidget(zoomInButton);
    buttons->addWidget(zoomOutButton);
    buttons->addStretch(1);
    buttons->addWidget(closeButton);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(m_view, 1);

    const QWidget *over = parent ? parent->window() : nullptr;
    resize(over ? over->size() * 0.9 : QSize(800, 900));
}

void PreviewWindow::paintRequested(QPrinter *printer)
{
    printDocument(document(), *printer);
}

void PreviewWindow::printClicked()
{
    if (printWithDialog(document()) != PrintOutcome::Printed)
        return;
    if (m_request.printed)
        m_request.printed();
    emit printed();
}

} // namespace print
