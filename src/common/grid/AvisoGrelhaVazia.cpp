/*
 * Lays a notice over the view of a grid that has nothing to show. The first empty load makes the
 * label, later calls find it again by its object name and refill or hide it, and the view owns it
 * as its parent. The label filters the view's events to place itself again on a resize, so callers
 * act only when rows or text change.
 */
#include "common/grid/AvisoGrelhaVazia.h"

#include "platform/ui/FlexGrid.h"

#include <QEvent>
#include <QLabel>

namespace FuncoesPublicas {

namespace {

// The notice, a child of the grid's view, kept in the view's middle as the grid changes size.
class AvisoVazio final : public QLabel
{
public:
    explicit AvisoVazio(QWidget *vista) : QLabel(vista)
    {
        setObjectName(QStringLiteral("AvisoGrelhaVazia"));
        setWordWrap(true);
        setAlignment(Qt::AlignCenter);
        // Clicks and the wheel go through to the grid beneath.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        // A light card over the grid's grey, so that the notice reads.
        QPalette p = palette();
        p.setColor(QPalette::Window, QColor(250, 250, 250));
        p.setColor(QPalette::WindowText, QColor(40, 40, 40));
        setPalette(p);
        setAutoFillBackground(true);
        setFrameShape(QFrame::StyledPanel);
        setMargin(12);
        vista->installEventFilter(this);
    }

    void coloca()
    {
        const QWidget *vista = parentWidget();
        // At least 40 pixels stay free across and 520 is the most it takes: a view 400 wide allows
        // 360, one 1000 wide allows 520. A view under 40 gives 0, not a negative width.
        const int largura = std::max(0, std::min(vista->width() - 40, std::min(520, sizeHint().width())));
        const int altura = std::min(heightForWidth(largura), std::max(0, vista->height() - 40));
        // A third of the spare height goes above: a notice 60 high in a view of 300 starts at 80,
        // and never higher than 20.
        setGeometry((vista->width() - largura) / 2, std::max(20, (vista->height() - altura) / 3), largura, altura);
    }

protected:
    bool eventFilter(QObject *objecto, QEvent *evento) override
    {
        if (objecto == parentWidget() && evento->type() == QEvent::Resize)
            coloca();
        return QLabel::eventFilter(objecto, evento);
    }
};

} // namespace

void AvisoGrelhaVazia(ui::FlexGrid &grelha, const QString &texto)
{
    // With no rows beyond the fixed ones, only headings are left.
    AvisoGrelhaVazia(grelha, texto, grelha.Rows() <= grelha.FixedRows());
}

void AvisoGrelhaVazia(ui::FlexGrid &grelha, const QString &texto, bool semNada)
{
    QWidget *vista = grelha.viewport();
    auto *aviso = vista->findChild<AvisoVazio *>(QStringLiteral("AvisoGrelhaVazia"), Qt::FindDirectChildrenOnly);
    const bool vazia = semNada && !texto.isEmpty();
    if (!vazia) {
        if (aviso)
            aviso->hide();
        return;
    }
    if (!aviso)
        aviso = new AvisoVazio(vista);
    // Font and text must be set before coloca, which sizes the label from them.
    aviso->setFont(grelha.font());
    aviso->setText(texto);
    aviso->coloca();
    aviso->show();
}

} // namespace FuncoesPublicas
