#include "common/CommandB.h"

#include "common/Cores.h"
#include "common/CoresSistema.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcutEvent>
#include <algorithm>
#include <QStyle>
#include <QStyleOptionButton>


namespace {

constexpr int commandBCorVerde = RGB(80, 150, 50);
constexpr int commandBCorLaranja = RGB(190, 90, 0);
constexpr int commandBCorAzul = RGB(0, 160, 220);
constexpr int commandBCorTextoBotao = int(0x80000012);
// Twips the face loses on each side while pressed.
constexpr double commandBTwipsPremir = 500.0;

QWidget *commandBWidgetSobCursor()
{
    return QApplication::widgetAt(QCursor::pos());
}

QWidget *(*commandBJanelaSobCursor)() = &commandBWidgetSobCursor;

bool commandBTeclaPremir(int key)
{
    return key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

CommandB::CommandB(QWidget *parent) : CommandB(Propriedades(), parent) {}

CommandB::CommandB(const Propriedades &propriedades, QWidget *parent)
    : QWidget(parent), m_p(propriedades)
{
    inicia();
}

CommandB::~CommandB() = default;

void CommandB::inicia()
{
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    // 1215 x 375 twips, the size of a new button.
    resize(sizeHint());

    // The caption is part of the face: the pointer and the mouse go through it to the button.
    m_lblCaption = new QLabel(this);
    m_lblCaption->setObjectName(QStringLiteral("LblCAPTION"));
    m_lblCaption->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_lblCaption->setAlignment(Qt::AlignCenter);
    m_lblCaption->setTextFormat(Qt::PlainText);
    m_lblCaption->setAutoFillBackground(false);

    m_tmrHighlight.setInterval(50);
    connect(&m_tmrHighlight, &ui::Timer::timeout, this, &CommandB::TMRHIGHLIGHT_Timer);

    m_toolTip.setStyle(1);
    m_toolTip.setIcon(1);
    m_toolTip.Create(this);

    QWidget::setEnabled(m_p.Enabled);
    AtualizaAparencia(FlagTudo);
    pintaLegenda(CorParaQColor(commandBCorTextoBotao));
    if (!m_p.AlwaysHighlighted)
        m_tmrHighlight.start();
}

QSize CommandB::sizeHint() const
{
    // 1215 x 375 twips, or wider when the caption needs it.
    const int legenda = m_lblCaption ? m_lblCaption->fontMetrics().horizontalAdvance(m_lblCaption->text()) + 16 : 0;
    return QSize(std::max(ui::twips::toPixelsX(1215), legenda), ui::twips::toPixelsY(375));
}

void CommandB::setForeColor(int colour)
{
    m_p.ForeColor = colour;
    AtualizaAparencia(FlagTudo);
}

void CommandB::setBackColor(int colour)
{
    m_p.BackColor = colour;
    AtualizaAparencia(FlagCores);
}

void CommandB::setCaption(const QString &caption)
{
    m_p.Caption = caption;
    AtualizaAparencia(FlagLegenda);
}

void CommandB::settexto(const QString &text)
{
    m_p.texto = text;
    AtualizaAparencia(FlagTudo);
}

int CommandB::HoverColor() const
{
    return corRealce(m_lblCaption->text());
}

int CommandB::corRealce(const QString &caption)
{
    // Only the Portuguese captions match: a translated "Sair" lights blue.
    int cor = commandBCorAzul;
    if (caption == QLatin1String("Sair") || caption == QLatin1String("Aceitar"))
        cor = commandBCorVerde;
    if (caption.startsWith(QLatin1String("Eliminar")) || caption.startsWith(QLatin1String("Anular")))
        cor = commandBCorLaranja;
    return cor;
}

QChar CommandB::teclaAcesso(const QString &caption)
{
    for (qsizetype i = caption.size() - 1; i >= 0; --i) {
        if (caption[i] != u'&')
            continue;
        if (i > 0 && caption[i - 1] == u'&') {
            --i; // an escaped ampersand
            continue;
        }
        return i + 1 < caption.size() ? caption[i + 1] : QChar();
    }
    return QChar();
}

QString CommandB::textoVisivel(const QString &caption)
{
    QString out;
    out.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&') {
            if (i + 1 < caption.size() && caption[i + 1] == u'&') {
                out += u'&';
                ++i;
            }
            continue;
        }
        out += caption[i];
    }
    return out;
}

void CommandB::setJanelaSobCursor(QWidget *(*funcao)())
{
    commandBJanelaSobCursor = funcao ? funcao : &commandBWidgetSobCursor;
}

QColor CommandB::corFace() const
{
    return m_corFace;
}

QColor CommandB::corLegenda() const
{
    return m_corLegenda;
}

void CommandB::AtualizaAparencia(int flags)
{
    if (flags & FlagCores)
        m_corFace = CorParaQColor(m_p.BackColor);
    if (flags & FlagLegenda) {
        m_lblCaption->setText(textoVisivel(m_p.Caption));
        m_accessKey = teclaAcesso(m_p.Caption);
        if (m_atalho != 0) {
            releaseShortcut(m_atalho);
            m_atalho = 0;
        }
        if (!m_accessKey.isNull())
            m_atalho = grabShortcut(QKeySequence(Qt::ALT | Qt::Key(m_accessKey.toUpper().unicode())));
    }
    if (flags & FlagFonte) {
        m_lblCaption->setFont(font());
        m_alturaLegenda = m_lblCaption->fontMetrics().height();
        colocaLegenda();
    }
    update();
}

void CommandB::colocaLegenda()
{
    // Centred on the face, on one line.
    m_lblCaption->setGeometry(2, height() / 2 - m_alturaLegenda / 2, std::max(0, width() - 4), m_alturaLegenda);
}

void CommandB::pintaLegenda(const QColor &cor)
{
    m_corLegenda = cor;
    // A disabled caption keeps the palette's greyed text.
    QPalette p = m_lblCaption->palette();
    p.setColor(QPalette::Active, QPalette::WindowText, cor);
    p.setColor(QPalette::Inactive, QPalette::WindowText, cor);
    m_lblCaption->setPalette(p);
}

void CommandB::mostraRealce()
{
    m_corFace = toQColor(HoverColor());
    m_isHighlighted = true;
    update();
}

void CommandB::mostraNormal()
{
    m_corFace = CorParaQColor(m_p.BackColor);
    pintaLegenda(CorParaQColor(commandBCorTextoBotao));
    m_isHighlighted = false;
    update();
}

bool CommandB::ponteiroSobreBotao() const
{
    // A hidden or disabled button is never the one under the pointer.
    return isVisible() && isEnabled() && commandBJanelaSobCursor() == this;
}

void CommandB::TMRHIGHLIGHT_Timer()
{
    if (ponteiroSobreBotao()) {
        if (!m_isHighlighted)
            mostraRealce();
    } else if (m_isHighlighted) {
        mostraNormal();
    }
}

void CommandB::EfeitoPremir(double amount)
{
    const double twips = amount * commandBTwipsPremir;
    if (m_normalWidth == 0 && m_normalHeight == 0) {
        m_normalWidth = width();
        m_normalHeight = height();
    }
    const int dx = ui::twips::toPixelsX(2 * twips);
    const int dy = ui::twips::toPixelsY(2 * twips);
    resize(m_normalWidth - dx, m_normalHeight - dy);
}

void CommandB::premir()
{
    EfeitoPremir(0.025);
    m_tmrHighlight.stop();
    m_corFace = toQColor(HoverColor());
    update();
}

void CommandB::largar()
{
    EfeitoPremir(0);
    if (ponteiroSobreBotao() || m_p.AlwaysHighlighted) {
        m_isHighlighted = true;
        m_corFace = toQColor(HoverColor());
        update();
    } else {
        mostraNormal();
    }
    if (!m_p.AlwaysHighlighted)
        m_tmrHighlight.start();
}

bool CommandB::event(QEvent *event)
{
    if (event->type() == QEvent::Shortcut) {
        const auto *atalho = static_cast<QShortcutEvent *>(event);
        if (m_atalho != 0 && atalho->shortcutId() == m_atalho) {
            if (isEnabled() && isVisible())
                Q_EMIT Click(TeclaAcesso);
            return true;
        }
    }
    return QWidget::event(event);
}

void CommandB::paintEvent(QPaintEvent *)
{
    // The style's push button, so that it reads as one among the window's other buttons; while
    // lit, its caption's colour underlines the face.
    QPainter painter(this);
    QStyleOptionButton opcao;
    opcao.initFrom(this);
    opcao.state |= m_premido ? QStyle::State_Sunken : QStyle::State_Raised;
    if (m_isHighlighted)
        opcao.state |= QStyle::State_MouseOver;
    if (!m_p.FocusRect)
        opcao.state &= ~QStyle::State_HasFocus;
    style()->drawControl(QStyle::CE_PushButtonBevel, &opcao, &painter, this);
    if (m_isHighlighted && isEnabled())
        painter.fillRect(QRect(4, height() - 4, std::max(0, width() - 8), 2), m_corFace);
}

void CommandB::mousePressEvent(QMouseEvent *event)
{
    m_premido = true;
    premir();
    event->accept();
}

void CommandB::mouseReleaseEvent(QMouseEvent *event)
{
    const bool estavaPremido = m_premido;
    m_premido = false;
    largar();
    // A press dragged off the button and released elsewhere is no click.
    if (estavaPremido && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT Click(RatoClick);
    event->accept();
}

void CommandB::mouseMoveEvent(QMouseEvent *event)
{
    m_toolTip.setTitle(m_lblCaption->text());
    m_toolTip.setTipText(m_p.texto);
    m_toolTip.Create(this);
    event->accept();
}

void CommandB::keyPressEvent(QKeyEvent *event)
{
    if (!commandBTeclaPremir(event->key())) {
        QWidget::keyPressEvent(event);
        return;
    }
    // A held key repeats: the command runs once per press.
    if (!event->isAutoRepeat()) {
        premir();
        Q_EMIT Click(TeclaEnterEspaco);
    }
    event->accept();
}

void CommandB::keyReleaseEvent(QKeyEvent *event)
{
    if (!commandBTeclaPremir(event->key())) {
        QWidget::keyReleaseEvent(event);
        return;
    }
    if (!event->isAutoRepeat())
        largar();
    event->accept();
}

void CommandB::focusInEvent(QFocusEvent *event)
{
    // No focus mark is drawn; the face is only repainted.
    if (m_p.FocusRect)
        update();
    QWidget::focusInEvent(event);
}

void CommandB::resizeEvent(QResizeEvent *event)
{
    colocaLegenda();
    QWidget::resizeEvent(event);
}

void CommandB::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange && m_lblCaption)
        AtualizaAparencia(FlagFonte);
    else if (event->type() == QEvent::EnabledChange)
        update();
    QWidget::changeEvent(event);
}
