#include "platform/ui/CellTextLayouts.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRect>

#include <gtest/gtest.h>

#include <iterator>

namespace {

using ui::CellTextLayouts;

// A text and the size of its box.
struct CellTextLayoutsCaso
{
    const char16_t *texto;
    int largura;
    int altura;
};

QImage cellTextLayoutsFundo()
{
    QImage imagem(260, 90, QImage::Format_ARGB32_Premultiplied);
    imagem.fill(Qt::white);
    return imagem;
}

// Each text drawn by QPainter::drawText and by the kept layouts, each into a picture of its own,
// at two places: the second drawing is of the layout made at the first place.
TEST(CellTextLayoutsTest, KeptLayoutsDrawWhatDrawTextDrawsWhereverTheBoxIs)
{
    const CellTextLayoutsCaso casos[] = {
        {u"1 234,56", 80, 16},
        {u"1 234 567 890,12", 40, 16},
        {u"Betão armado C25/30 em sapatas, incluindo cofragem e descofragem", 120, 48},
        {u"Betão armado C25/30 em sapatas, incluindo cofragem e descofragem", 120, 16},
        {u"Primeira linha\r\nsegunda linha\nterceira", 150, 60},
        {u"com\ttabulação", 120, 16},
        {u"  espaços à volta  ", 120, 16},
        {u"m2", 0, 16},
        {u"uma palavra-muito-comprida-sem-espaços", 50, 30},
        {u"עברית and English", 120, 16},
        {u"English and עברית", 120, 16},
        {u"x", 30, 3},
    };
    const int alinhamentos[] = {Qt::AlignLeft | Qt::AlignTop,     Qt::AlignLeft | Qt::AlignVCenter,
                                Qt::AlignLeft | Qt::AlignBottom,  Qt::AlignHCenter | Qt::AlignTop,
                                Qt::AlignHCenter | Qt::AlignVCenter, Qt::AlignRight | Qt::AlignVCenter,
                                Qt::AlignRight | Qt::AlignBottom};
    QFont normal;
    QFont negrito = normal;
    negrito.setBold(true);
    negrito.setPointSizeF(11.5);
    // Unhinted, a font's metrics are fractions of a pixel, and its lines are placed on whole ones.
    QFont semHinting(QStringLiteral("DejaVu Serif"), 9);
    semHinting.setHintingPreference(QFont::PreferNoHinting);
    QFont italico(QStringLiteral("Liberation Sans"), 8);
    italico.setItalic(true);
    // Underlined, a text is left to drawText itself.
    QFont sublinhado = normal;
    sublinhado.setUnderline(true);
    const QFont fontes[] = {normal, negrito, semHinting, italico, sublinhado};

    // A widget's painter writes in the widget's direction; an image's in each text's own.
    const Qt::LayoutDirection sentidos[] = {Qt::LeftToRight, Qt::LayoutDirectionAuto};

    CellTextLayouts layouts;
    const auto compara = [&layouts](Qt::LayoutDirection sentido, const QFont &fonte, int numero,
                                    const CellTextLayoutsCaso &caso, int flags) {
        const QString texto = QString::fromUtf16(caso.texto);
        const QRect primeira(5, 7, caso.largura, caso.altura), segunda(131, 40, caso.largura, caso.altura);
        QImage esperada = cellTextLayoutsFundo();
        QImage obtida = cellTextLayoutsFundo();
        {
            QPainter p(&esperada);
            p.setLayoutDirection(sentido);
            p.setFont(fonte);
            p.setPen(QColor(20, 40, 160));
            p.drawText(primeira, flags, texto);
            p.drawText(segunda, flags, texto);
        }
        {
            QPainter p(&obtida);
            p.setLayoutDirection(sentido);
            layouts.setFont(p, fonte, numero);
            p.setPen(QColor(20, 40, 160));
            layouts.draw(p, primeira, flags, texto);
            layouts.draw(p, segunda, flags, texto);
        }
        EXPECT_EQ(obtida, esperada) << "direction " << int(sentido) << ", font " << numero << ", flags " << flags
                                    << ": " << texto.toStdString() << " in " << caso.largura << "x" << caso.altura;
    };
    for (const Qt::LayoutDirection sentido : sentidos)
        for (int f = 0; f < int(std::size(fontes)); ++f)
            for (const CellTextLayoutsCaso &caso : casos)
                for (const int alinhamento : alinhamentos)
                    for (const int quebra : {int(Qt::TextSingleLine), int(Qt::TextWordWrap), 0})
                        compara(sentido, fontes[f], f, caso, alinhamento | quebra);
}

// A number given another font forgets the layouts made in the one before.
TEST(CellTextLayoutsTest, AnotherFontUnderTheSameNumberIsLaidOutAgain)
{
    CellTextLayouts layouts;
    const QString texto = QStringLiteral("Alvenaria de tijolo");
    const QRect caixa(4, 4, 150, 20);
    QFont grande;
    grande.setPointSize(14);
    for (const QFont &fonte : {QFont(), grande}) {
        QImage esperada = cellTextLayoutsFundo();
        QImage obtida = cellTextLayoutsFundo();
        {
            QPainter p(&esperada);
            p.setFont(fonte);
            p.drawText(caixa, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, texto);
        }
        {
            QPainter p(&obtida);
            layouts.setFont(p, fonte, 0);
            layouts.draw(p, caixa, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, texto);
        }
        EXPECT_EQ(obtida, esperada) << "point size " << fonte.pointSize();
    }
}

} // namespace
