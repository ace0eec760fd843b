/*
 * Draws a bar code into the page content and returns its width in user units. An encoder from
 * pdf::barras turns the code into a pattern string; the case for that symbology walks the pattern,
 * writes one shape per bar, and sets the width, baseline and texts. The texts are drawn last,
 * after the bars' own colour is undone. Unknown types and refused codes return 0 before anything
 * is written, so saved graphics states stay balanced.
 */
#include "pdf/writer/clsPDFCreator.h"

#include "common/Linguagens2.h"
#include "pdf/writer/CodigosBarras.h"

namespace {

namespace codbar = pdf::barras;

// Sizes of the symbologies in points at zoom 1.
constexpr float moduloEstreito = 0.72f;
constexpr float moduloEan = 0.936f;
constexpr float barraPostnet = 1.44f;
// Measured from the start of one bar to the start of the next: with bars of 1.44 the gap is 2.16.
constexpr float passoPostnet = 3.6f;
constexpr float alturaPostnet = 9.0f;
constexpr float meiaPostnet = 3.6f;
constexpr float faixaTexto = 4.68f;

// One piece of the readable code, with x in user units and align as DrawText takes it; 4 centres
// the text on x.
struct TextoBarras
{
    float x = 0;
    QString text;
    qint32 align = 4;
};

} // namespace

// The width returned includes the quiet zones on both sides. AddCheck matters only for types 1 and
// 2, and Height is ignored for type 3, whose bars have fixed heights.
float clsPDFCreator::DrawBarCode(qint32 BarCodeType, const QString &code, float X, float Y, bool ShowCode,
                                 float ZoomFactor, float Height, bool AddCheck)
{
    const float s = m_scaleFactor;
    const float zoom = std::clamp(ZoomFactor, 0.8f, 2.0f);
    const float u = zoom / s; // a point at this zoom, in user units
    const float band = ShowCode ? faixaTexto * u : 0;
    // A given Height includes the text band, the default does not. With u = 1 and the code shown,
    // Height 20 leaves bars of 15.32, while Height 4 would leave -0.68 and falls back to one
    // module.
    const auto barHeight = [&](float defaultPoints, float module) {
        const float h = Height != 0 ? Height - band : defaultPoints * u;
        return h > 0 ? h : module;
    };

    codbar::Codificacao c;
    switch (BarCodeType) {
    case 0: c = codbar::ean13(code); break;
    case 1: c = codbar::code39(code, AddCheck); break;
    case 2: c = codbar::interleaved2of5(code, AddCheck); break;
    case 3: c = codbar::postnet(code); break;
    case 4: c = codbar::code128(code); break;
    case 5: c = codbar::ean8(code); break;
    default: break;
    }
    // Tested before c.ok, so an unknown type is reported by its number instead of the code being
    // blamed.
    if (BarCodeType < 0 || BarCodeType > 5) {
        StoreError("DrawBarCode", pdf::PdfError(pdf::BadValue, Linguagens2::Traduz(6025) + QLatin1Char(' ')
                                                                   + QString::number(BarCodeType)));
        return 0;
    }
    if (!c.ok) {
        // Drawn as some other number, a code would scan as that number: nothing is drawn.
        StoreError("DrawBarCode", pdf::PdfError(pdf::BadValue, Linguagens2::Traduz(6024) + QStringLiteral(" \"")
                                                                   + code + QLatin1Char('"')));
        return 0;
    }

    // Bars of one symbol share their top, height and width: their texts are made once.
    const auto rect = [&](float x, const QByteArray &yhw) { WriteContent(ScaleToText(x) + ' ' + yhw + " re f*"); };
    const auto yhw = [&](float y, float w, float h) -> QByteArray {
        return ScaleToText(y) + ' ' + ScaleToText(w) + ' ' + ScaleToText(h);
    };
    std::vector<TextoBarras> texts;
    float width = 0;
    float baseline = 0;

    // Saved because SetFont below changes the current font; the PopState at the end brings the
    // caller's back.
    if (ShowCode)
        PushState();
    // Filled bars take the fill colour once the caller chose one; the white the writer starts
    // with would leave a code no scanner finds, so until then they are black.
    const bool barrasPretas = !m_fillColorChosen && BarCodeType != 1;
    // Matched by the "Q" after the switch; both must depend on the same flag. Code 39 is left out
    // because its bars are stroked, not filled.
    if (barrasPretas)
        WriteContent("q 0 g");
    switch (BarCodeType) {
    case 0:
    case 5: {
        const float m = moduloEan * u;
        const float H = barHeight(BarCodeType == 0 ? 64.8f : 48.96f, m);
        // Eleven blank modules go before the bars and seven after, which is the 18 added to the
        // width: 113 modules for EAN-13's 95.
        const float x0 = X + 11 * m;
        const qsizetype total = c.padrao.size();
        // For 95 modules the centre is 47, so modules 45 to 49 form the middle guard.
        const qsizetype centre = total / 2;
        const QByteArray bar = yhw(Y, m, H);
        const QByteArray guardBar = yhw(Y, m, H + band);
        for (qsizetype n = 0; n < total; ++n) {
            if (c.padrao.at(n) != '1')
                continue;
            // The guards reach down into the text band.
            const bool guard = n < 3 || n >= total - 3 || (n >= centre - 2 && n <= centre + 2);
            rect(x0 + float(n) * m, guard ? guardBar : bar);
        }
        width = float(total + 18) * m;
        baseline = Y + H + 1.6f * band;
        if (BarCodeType == 0) {
            // The first digit stands left of the bars. The left six digits cover modules 14 to 56,
            // centred on 35, and the right six cover 61 to 103, centred on 82.
            texts = {{X + 3 * m, c.digitos.left(1), 1}, {X + 35 * m, c.digitos.mid(1, 6), 4},
                     {X + 82 * m, c.digitos.mid(7), 4}};
        } else {
            // The same sum for two groups of four digits: modules 14 to 42 and 47 to 75, centred
            // on 28 and 61.
            texts = {{X + 28 * m, c.digitos.left(4), 4}, {X + 61 * m, c.digitos.mid(4), 4}};
        }
        break;
    }
    case 4: {
        const float m = moduloEstreito * u;
        const float H = barHeight(14.4f, m);
        float x = X + 10 * m;
        const QByteArray bar = yhw(Y, m, H);
        for (char module : c.padrao) {
            if (module == '1')
                rect(x, bar);
            x += m;
        }
        width = x + 9 * m - X;
        baseline = Y + H + 1.6f * band;
        texts = {{X + width / 2, code, 4}};
        break;
    }
    case 1:
    case 2: {
        const float m = moduloEstreito * u;
        const float H = barHeight(14.4f, m);
        const bool stroked = BarCodeType == 1;
        const float quiet = stroked ? 10 * m : 5 * m;
        float x = X + quiet;
        const QByteArray narrow = stroked ? QByteArray(ScaleToText(m) + " w") : yhw(Y, m, H);
        const QByteArray wide = stroked ? QByteArray(ScaleToText(3 * m) + " w") : yhw(Y, 3 * m, H);
        const QByteArray top = ' ' + ScaleToText(Y) + " m ";
        const QByteArray bottom = ' ' + ScaleToText(Y + H) + " l S";
        // Each letter is one element: 'b' and 'B' are bars, others are spaces, and capitals are
        // three modules wide. "bWB" draws bars at 0 to 1 and 4 to 7.
        for (char e : c.padrao) {
            const bool isWide = e == 'B' || e == 'W';
            const float w = isWide ? 3 * m : m;
            if (e == 'b' || e == 'B') {
                if (stroked) {
                    // Code 39's bars are lines in the stroke colour and dash.
                    const QByteArray centre = ScaleToText(x + w / 2);
                    // A stroke spreads equally to both sides of its path, hence the line at the
                    // bar's centre, with the width set first.
                    WriteContent(isWide ? wide : narrow);
                    WriteContent(centre + top + centre + bottom);
                } else {
                    rect(x, isWide ? wide : narrow);
                }
            }
            x += w;
        }
        // The bars changed the line width in the content but not m_lineWidth, so it is written
        // again to keep later strokes in step.
        if (stroked)
            WriteContent(NumberToText(m_lineWidth) + " w");
        width = x + (stroked ? 9 * m : 5 * m) - X;
        baseline = Y + H + 1.6f * band;
        texts = {{X + width / 2, code, 4}};
        break;
    }
    case 3: {
        const float w = barraPostnet * u;
        float x = X + 5 * w;
        const QByteArray full = yhw(Y, w, alturaPostnet * u);
        // Short bars start 5.4 lower and are 3.6 high, so they end at 9, level with the foot of
        // the tall ones.
        const QByteArray half = yhw(Y + (alturaPostnet - meiaPostnet) * u, w, meiaPostnet * u);
        for (char bar : c.padrao) {
            rect(x, bar == '1' ? full : half);
            x += passoPostnet * u;
        }
        width = x + 5 * w - X;
        baseline = Y + 14.4f * u + band;
        texts = {{X + width / 2, code, 4}};
        break;
    }
    default: break;
    }
    if (barrasPretas)
        WriteContent("Q");

    if (ShowCode) {
        SetFont(QStringLiteral("CourierNew"), 100.8f * zoom, 0, 0);
        for (const TextoBarras &t : texts)
            DrawText(t.x, baseline, t.text, t.align);
        PopState();
    }
    return width;
}
