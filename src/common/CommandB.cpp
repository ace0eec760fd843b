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

CommandB *CommandB::Novo(const QString &caption, const char *nome, QWidget *parent, bool faceEstilo)
{
    Propriedades p;
    p.Caption = caption;
    p.FaceEstilo = faceEstilo;
    auto *botao = new CommandB(p, parent);
    botao->setObjectName(QString::fromLatin1(nome));
    return botao;
}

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
    // A push button keeps its height in a row of taller controls and widens only for its caption.
    if (m_p.FaceEstilo)
        setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    // 1215 x 375 twips, the size of a new button.
    resize(sizeHint());

    // The caption is part of the face: the pointer and the mouse go through it to the button.
    m_lblCaption = new QLabel(this);
    m_lblCaption->setObjectName(QStringLiteral("LblCAPTION"));
    m_lblCaption->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_lblCaption->setAlignment(m_p.FaceEstilo ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignTop);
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
    const QSize plano(ui::twips::toPixelsX(1215), ui::twips::toPixelsY(375));
    if (!m_p.FaceEstilo || !m_lblCaption)
        return plano;
    // The style's button around the whole caption, never smaller than the flat button's size.
    QStyleOptionButton opcao;
    opcao.initFrom(this);
    opcao.text = m_lblCaption->text();
    const QSize texto = m_lblCaption->fontMetrics().size(Qt::TextSingleLine, opcao.text);
    return style()->sizeFromContents(QStyle::CT_PushButton, &opcao, texto, this).expandedTo(plano);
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
    if (m_p.FaceEstilo && (flags & (FlagLegenda | FlagFonte)))
        updateGeometry();
    update();
}

void CommandB::colocaLegenda()
{
    if (m_p.FaceEstilo) {
        m_lblCaption->setGeometry(rect());
        return;
    }
    m_lblCaption->setGeometry(3, height() / 2 - m_alturaLegenda / 2, width() - 1, m_alturaLegenda);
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
    pintaLegenda(QColor(Qt::white));
    // A flat face wraps its caption from the first time it is lit, the lines below the first cut
    // off; the style's button is as wide as its caption and keeps it on one line.
    if (!m_p.FaceEstilo)
        m_lblCaption->setWordWrap(true);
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
    pintaLegenda(QColor(Qt::white));
    update();
}

void CommandB::largar()
{
    EfeitoPremir(0);
    if (ponteiroSobreBotao() || m_p.AlwaysHighlighted) {
        m_isHighlighted = true;
        m_corFace = toQColor(HoverColor());
        pintaLegenda(QColor(Qt::white));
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
    QPainter painter(this);
    if (!m_p.FaceEstilo) {
        painter.fillRect(rect(), m_corFace);
        return;
    }
    QStyleOptionButton opcao;
    opcao.initFrom(this);
    opcao.palette.setColor(QPalette::Button, m_corFace);
    if (m_premido)
        opcao.state |= QStyle::State_Sunken;
    else
        opcao.state |= QStyle::State_Raised;
    if (!m_p.FocusRect)
        opcao.state &= ~QStyle::State_HasFocus;
    style()->drawControl(QStyle::CE_PushButtonBevel, &opcao, &painter, this);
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
