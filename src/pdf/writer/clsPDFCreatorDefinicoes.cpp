#include "pdf/writer/clsPDFCreator.h"

void clsPDFCreator::SetDocProperty(const QString &title, const QString &subject, const QString &author,
                                   const QString &creator, const QString &producer, const QString &keywords)
{
    m_docTitle = title;
    m_docSubject = subject;
    m_docKeywords = keywords;
    if (!author.isEmpty())
        m_docAuthor = author;
    if (!creator.isEmpty())
        m_docCreator = creator;
    if (!producer.isEmpty())
        m_docProducer = producer;
    m_rootBookmark = title;
}

void clsPDFCreator::SetViewerPreferences(qint32 value)
{
    m_viewerPreferences = value;
}

void clsPDFCreator::SetPageView(int rotation)
{
    (m_pageOpen ? m_pageView : m_defaultPageView) = rotation;
}

void clsPDFCreator::SetPageTransition(int style, float displayTime, float duration)
{
    static const char *const styles[] = {
        "",
        "/S /Split /Dm /H /M /I >> ",
        "/S /Split /Dm /V /M /I >> ",
        "/S /Split /Dm /H /M /O >> ",
        "/S /Split /Dm /V /M /O >> ",
        "/S /Wipe /Di 180 >> ",
        "/S /Wipe /Di 0 >> ",
        "/S /Wipe /Di 270 >> ",
        "/S /Wipe /Di 90 >> ",
        "/S /Box /M /I >> ",
        "/S /Box /M /O >> ",
        "/S /Blinds /Dm /H >> ",
        "/S /Blinds /Dm /V >> ",
        "/S /Dissolve >> ",
        "/S /Glitter /Di 0 >> ",
        "/S /Glitter /Di 270 >> ",
        "/S /Glitter /Di 315 >> ",
        "/S /R >> ",
    };
    // A style outside the table would leave the dictionary unclosed.
    if (style < 0 || style > 17)
        return;
    const QByteArray text = style == 0 ? QByteArray()
                                       : "<< /Type /Trans /D " + NumberToText(duration) + ' ' + styles[style];
    if (m_pageOpen) {
        m_pageTransition = text;
        m_pageTransitionTime = displayTime;
    } else {
        m_defaultTransition = text;
        m_defaultTransitionTime = displayTime;
    }
}

void clsPDFCreator::SetLabel(int style, const QString &prefix, int firstNumber)
{
    static const char *const styles[] = {"", " /S /D", " /S /R", " /S /r", " /S /A", " /S /a"};
    if (style < 1 || style > 5)
        return;
    PageLabel label;
    label.pageIndex = m_pageOpen ? m_currentPage - 1 : m_currentPage;
    label.style = styles[style];
    label.prefix = prefix;
    label.firstNumber = firstNumber;
    m_pageLabels.push_back(label);
}

void clsPDFCreator::SwapPages(int first, int second)
{
    // The open page would store itself at its old position when it ends, undoing the exchange.
    if (m_pageOpen)
        EndPage();
    if (first < 1 || second < 1 || first > m_pageCount || second > m_pageCount || first == second)
        return;
    std::swap(m_pageOrder[first - 1], m_pageOrder[second - 1]);
    SwapNavigationPages(first, second);
}
