/*
 * Lays a painted chevron over the arrow of an editable combo box. The constructor makes the two as
 * siblings and puts the combo box alone in the layout, so the overlay is placed by hand.
 * colocaBotao does that at construction and again after a resize, asking the current style where
 * the arrow is.
 */
#include "common/controls/BrevantixCombo.h"

#include <QComboBox>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QVBoxLayout>

namespace {

// The overlay: Line4 and Line5 meet at the bottom of a chevron. The mouse goes through it to
// the combo box's own button underneath.
class BrevantixComboBotao final : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), palette().color(QPalette::Button));
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(palette().color(QPalette::ButtonText), 1.5));
        // A 20 by 20 overlay has its centre at (10, 12), so the strokes run from (6, 8) down to
        // (10, 12) and up to (14, 8).
        const QPointF centro(width() / 2.0, height() / 2.0 + 2);
        p.drawLine(QPointF(centro.x() - 4, centro.y() - 4), centro); // Line4
        p.drawLine(centro, QPointF(centro.x() + 4, centro.y() - 4)); // Line5
    }
};

} // namespace

BrevantixCombo::BrevantixCombo(QWidget *parent) : QWidget(parent)
{
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setEditable(true);
    Combo1->setEditText(QStringLiteral("Combo1"));
    Picture1 = new BrevantixComboBotao(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Combo1);
    Picture1->raise();
    colocaBotao();
}

void BrevantixCombo::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    colocaBotao();
}

// Over the combo box's own arrow button, at its top.
void BrevantixCombo::colocaBotao()
{
    QStyleOptionComboBox opcao;
    opcao.initFrom(Combo1);
    opcao.editable = Combo1->isEditable();
    opcao.rect = QRect(QPoint(0, 0), Combo1->size());
    QRect seta = Combo1->style()->subControlRect(QStyle::CC_ComboBox, &opcao, QStyle::SC_ComboBoxArrow, Combo1);
    // With no usable arrow rectangle from the style, a square at the right end stands in: a 120 by
    // 24 box gives x 96 and a side of 24.
    if (!seta.isValid() || seta.isEmpty())
        seta = QRect(Combo1->width() - Combo1->height(), 0, Combo1->height(), Combo1->height());
    // The style answers in Combo1's coordinates, while Picture1 is placed in those of the parent.
    Picture1->setGeometry(seta.translated(Combo1->pos()));
    Picture1->move(Picture1->x(), Combo1->y());
}
