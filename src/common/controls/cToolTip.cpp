#include "common/controls/cToolTip.h"

#include "common/Cores.h"

#include <QCursor>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QToolTip>
#include <QVBoxLayout>
#include <QWidget>

// The tip window: a title line with its icon over the text, on the tip's colours.
class cToolTipJanela final : public QWidget
{
public:
    cToolTipJanela(QWidget *host, const cToolTip::Janela &dados)
        : QWidget(host, Qt::ToolTip | Qt::FramelessWindowHint)
    {
        setAttribute(Qt::WA_TranslucentBackground);
        setAttribute(Qt::WA_ShowWithoutActivating);
        auto *titulo = new QHBoxLayout;
        titulo->setSpacing(6);
        m_icone = new QLabel(this);
        m_titulo = new QLabel(this);
        QFont negrito = m_titulo->font();
        negrito.setBold(true);
        m_titulo->setFont(negrito);
        titulo->addWidget(m_icone);
        titulo->addWidget(m_titulo, 1);
        m_texto = new QLabel(this);
        m_texto->setTextFormat(Qt::PlainText);
        m_titulo->setTextFormat(Qt::PlainText);
        m_texto->setWordWrap(true);
        m_texto->setMaximumWidth(400);
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(8, 6, 8, 6);
        layout->setSpacing(4);
        layout->addLayout(titulo);
        layout->addWidget(m_texto);
        actualiza(dados);
    }

    // Puts the tip's settings on screen.
    void actualiza(const cToolTip::Janela &dados)
    {
        m_dados = dados;
        QStyle::StandardPixmap pixmap = QStyle::SP_CustomBase;
        switch (m_dados.icon) {
        case 1: pixmap = QStyle::SP_MessageBoxInformation; break;
        case 2: pixmap = QStyle::SP_MessageBoxWarning; break;
        case 3: pixmap = QStyle::SP_MessageBoxCritical; break;
        default: break;
        }
        m_icone->setVisible(pixmap != QStyle::SP_CustomBase);
        if (pixmap != QStyle::SP_CustomBase)
            m_icone->setPixmap(style()->standardIcon(pixmap).pixmap(16, 16));
        m_titulo->setText(m_dados.title);
        m_titulo->setVisible(!m_dados.title.isEmpty());
        m_texto->setText(m_dados.text);
        QPalette p = QToolTip::palette();
        if (m_dados.foreColor)
            p.setColor(QPalette::WindowText, toQColor(*m_dados.foreColor));
        else
            p.setColor(QPalette::WindowText, p.color(QPalette::ToolTipText));
        if (m_dados.backColor)
            p.setColor(QPalette::Window, toQColor(*m_dados.backColor));
        else
            p.setColor(QPalette::Window, p.color(QPalette::ToolTipBase));
        setPalette(p);
        adjustSize();
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath forma;
        const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        if (m_dados.style == 1)
            forma.addRoundedRect(r, 8, 8);
        else
            forma.addRect(r);
        painter.fillPath(forma, palette().color(QPalette::Window));
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawPath(forma);
    }

private:
    cToolTip::Janela m_dados; // what it shows, for its shape
    QLabel *m_icone = nullptr;
    QLabel *m_titulo = nullptr;
    QLabel *m_texto = nullptr;
};

cToolTip::cToolTip(QObject *parent) : QObject(parent)
{
    m_espera.setSingleShot(true);
    m_duracao.setSingleShot(true);
    connect(&m_espera, &ui::Timer::timeout, this, &cToolTip::mostra);
    connect(&m_duracao, &ui::Timer::timeout, this, &cToolTip::esconde);
}

cToolTip::~cToolTip()
{
    Destroy();
    if (m_host)
        m_host->removeEventFilter(this);
}

void cToolTip::Create(QWidget *host)
{
    // A new tip replaces the old one; a pointer already resting on the same host keeps its
    // count towards the delay, so a tip rebuilt on every move still shows once the pointer stops.
    delete m_janela.data();
    m_dados.reset();
    m_duracao.stop();
    if (m_host != host) {
        m_espera.stop();
        if (m_host)
            m_host->removeEventFilter(this);
        m_host = host;
        if (host)
            host->installEventFilter(this);
    }
    if (!host)
        return;

    Janela dados;
    dados.style = m_style;
    dados.centered = m_centered;
    dados.text = m_tipText;
    if (!m_title.isEmpty() || m_icon != 0) {
        dados.title = m_title;
        dados.icon = m_icon;
    }
    if (m_foreColor != 0)
        dados.foreColor = m_foreColor;
    if (m_backColor != 0)
        dados.backColor = m_backColor;
    dados.visibleTime = m_visibleTime;
    dados.delayTime = m_delayTime;
    // The window is laid out the first time the tip shows: most tips of a window that opens are
    // never seen, and each would lay out its labels and read its icon as the window opens.
    m_dados = dados;
}

void cToolTip::Destroy()
{
    m_espera.stop();
    m_duracao.stop();
    delete m_janela.data();
    m_dados.reset();
}

// What the live tip holds, on its window too once it has one.
void cToolTip::actualizaJanela()
{
    if (!m_janela || !m_dados)
        return;
    m_janela->actualiza(*m_dados);
}

void cToolTip::setIcon(int icon)
{
    m_icon = icon;
    enviaTitulo();
}

void cToolTip::setTitle(const QString &title)
{
    m_title = title;
    enviaTitulo();
}

// A live tip takes a title only together with an icon.
void cToolTip::enviaTitulo()
{
    if (!m_dados || m_title.isEmpty() || m_icon == 0)
        return;
    m_dados->title = m_title;
    m_dados->icon = m_icon;
    actualizaJanela();
}

void cToolTip::setForeColor(int colour)
{
    m_foreColor = colour;
    if (m_dados) {
        m_dados->foreColor = colour;
        actualizaJanela();
    }
}

void cToolTip::setBackColor(int colour)
{
    m_backColor = colour;
    if (m_dados) {
        m_dados->backColor = colour;
        actualizaJanela();
    }
}

void cToolTip::setTipText(const QString &text)
{
    m_tipText = text;
    if (m_dados) {
        m_dados->text = text;
        actualizaJanela();
    }
}

std::optional<cToolTip::Janela> cToolTip::janela() const
{
    return m_dados;
}

bool cToolTip::visivel() const
{
    return m_janela && m_janela->isVisible();
}

bool cToolTip::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_host && m_dados) {
        switch (event->type()) {
        case QEvent::Enter:
        case QEvent::MouseMove:
        case QEvent::HoverMove:
            if (!visivel())
                m_espera.start(qMax(0, m_dados->delayTime));
            break;
        case QEvent::Leave:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::Hide:
        case QEvent::EnabledChange:
            esconde();
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

void cToolTip::mostra()
{
    if (!m_dados || !m_host || !m_host->isVisible() || !m_host->isEnabled())
        return;
    const Janela &dados = *m_dados;
    // A tip is its text: a title or an icon alone is a box that says nothing over what the user
    // reads (a button's tip repeats its caption as the title of what its text explains).
    if (dados.text.trimmed().isEmpty())
        return;
    if (!m_janela)
        m_janela = new cToolTipJanela(m_host, dados);
    m_janela->adjustSize();
    QPoint onde = QCursor::pos() + QPoint(0, 20);
    if (dados.centered)
        onde = m_host->mapToGlobal(QPoint((m_host->width() - m_janela->width()) / 2, m_host->height()));
    m_janela->move(onde);
    m_janela->show();
    m_duracao.start(qMax(0, dados.visibleTime));
}

void cToolTip::esconde()
{
    m_espera.stop();
    m_duracao.stop();
    if (m_janela)
        m_janela->hide();
}
