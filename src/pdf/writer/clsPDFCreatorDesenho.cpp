#include "pdf/writer/clsPDFCreator.h"

#include <cmath>
#include <limits>

namespace {

constexpr double desenhoRadianos = 0.0174532925199433;
// The control-point distance of a quarter ellipse drawn as one cubic curve.
const float desenhoKappa = float((std::sqrt(2.0) - 1) * 4 / 3);

} // namespace

void clsPDFCreator::WritePoint(float X, float Y, const char (&op)[3])
{
    if (QByteArray *content = ContentBuffer()) {
        char *to = BeginBytes(*content, 2 * numberRoom + 4);
        *to++ = '\r';
        to = PutNumber(to, float(double(m_scaleFactor) * X));
        *to++ = ' ';
        to = PutNumber(to, float(double(m_scaleFactor) * Y));
        std::memcpy(to, op, 2);
        EndBytes(*content, to + 2);
    }
}

void clsPDFCreator::MoveTo(float X, float Y)
{
    const auto x = float(double(X) / 1000);
    const auto y = float(double(Y) / 920);
    WritePoint(x, y, " m");
    m_currentX = x * m_scaleFactor;
    m_currentY = y * m_scaleFactor;
}

void clsPDFCreator::DrawLine(float X1, float Y1, float X2, float Y2, qint32 options)
{
    WriteContent(ScaleToText(X1) + ' ' + ScaleToText(Y1) + " m " + ScaleToText(X2) + ' ' + ScaleToText(Y2) + " l");
    PaintPath(options);
    m_currentX = X2 * m_scaleFactor;
    m_currentY = Y2 * m_scaleFactor;
    // The line's own end as the lower edge, so a link over it covers the whole line.
    StoreLastRect(X1 * m_scaleFactor, m_paperHeight - Y1 * m_scaleFactor, X2 * m_scaleFactor,
                  m_paperHeight - Y2 * m_scaleFactor);
}

void clsPDFCreator::DrawLineTo(float X, float Y, qint32 options)
{
    WritePoint(X, Y, " l");
    PaintPath(options);
    m_currentX = X * m_scaleFactor;
    m_currentY = Y * m_scaleFactor;
}

void clsPDFCreator::DrawRect(float X, float Y, float xDim, float YDim, qint32 options, qint32 Border, float Ray)
{
    const float s = m_scaleFactor;
    if (Ray <= 0 && (Border & 15) == 15) {
        if (QByteArray *content = ContentBuffer()) {
            char *const start = BeginBytes(*content, 4 * (numberRoom + 1) + 3);
            char *to = start;
            *to++ = '\r';
            for (const float v : {X, Y, xDim}) {
                to = PutNumber(to, float(double(s) * v));
                *to++ = ' ';
            }
            to = PutNumber(to, float(double(s) * YDim));
            std::memcpy(to, " re", 3);
            EndBytes(*content, to + 3);
        }
        PaintPath(options);
    } else {
        float r = Ray;
        if (r > xDim / 2)
            r = xDim / 2;
        if (r > YDim / 2)
            r = YDim / 2;
        const float e = r * 0.55f;
        const float c16 = (Border & 16) ? 1 : 0;
        const float c32 = (Border & 32) ? 1 : 0;
        const float c64 = (Border & 64) ? 1 : 0;
        const float c128 = (Border & 128) ? 1 : 0;
        const float w = xDim;
        const float h = YDim;
        const auto p = [this](float a, float b) -> QByteArray { return ScaleToText(a) + ' ' + ScaleToText(b); };
        const bool allSides = (Border & 15) == 15;

        if (options != 0 || allSides) {
            QByteArrayList outline;
            outline << p(X + c16 * r, Y) + " m" << p(X + w - c32 * r, Y) + " l";
            if (Border & 32)
                outline << p(X + w - r + e, Y) + ' ' + p(X + w, Y + r - e) + ' ' + p(X + w, Y + r) + " c";
            outline << p(X + w, Y + h - c64 * r) + " l";
            if (Border & 64)
                outline << p(X + w, Y + h - r + e) + ' ' + p(X + w - r + e, Y + h) + ' ' + p(X + w - r, Y + h) + " c";
            outline << p(X + c128 * r, Y + h) + " l";
            if (Border & 128)
                outline << p(X + r - e, Y + h) + ' ' + p(X, Y + h - r + e) + ' ' + p(X, Y + h - r) + " c";
            outline << p(X, Y + c16 * r) + " l";
            if (Border & 16)
                outline << p(X, Y + r - e) + ' ' + p(X + r - e, Y) + ' ' + p(X + r, Y) + " c";
            WriteContent(outline.join('\r'));
        }
        if (allSides) {
            PaintPath(options);
        } else {
            // The outline is filled (or left for the next operation) without its stroke; only
            // the chosen sides and corners are stroked, each on its own.
            if (options != 0)
                PaintPath(options | 1);
            QByteArrayList pieces;
            if (Border & 4)
                pieces << p(X + c16 * r, Y) + " m" << p(X + w - c32 * r, Y) + " l S";
            if (Border & 32)
                pieces << p(X + w - r, Y) + " m"
                       << p(X + w - r + e, Y) + ' ' + p(X + w, Y + r - e) + ' ' + p(X + w, Y + r) + " c S";
            if (Border & 2)
                pieces << p(X + w, Y + c32 * r) + " m" << p(X + w, Y + h - c64 * r) + " l S";
            if (Border & 64)
                pieces << p(X + w, Y + h - r) + " m"
                       << p(X + w, Y + h - r + e) + ' ' + p(X + w - r + e, Y + h) + ' ' + p(X + w - r, Y + h) + " c S";
            if (Border & 8)
                pieces << p(X + w - c64 * r, Y + h) + " m" << p(X + c128 * r, Y + h) + " l S";
            if (Border & 128)
                pieces << p(X + r, Y + h) + " m"
                       << p(X + r - e, Y + h) + ' ' + p(X, Y + h - r + e) + ' ' + p(X, Y + h - r) + " c S";
            if (Border & 1)
                pieces << p(X, Y + h - c128 * r) + " m" << p(X, Y + c16 * r) + " l S";
            if (Border & 16)
                pieces << p(X, Y + r) + " m" << p(X, Y + r - e) + ' ' + p(X + r - e, Y) + ' ' + p(X + r, Y) + " c S";
            WriteContent(pieces.join('\r'));
        }
    }
    m_currentX = X * s;
    m_currentY = Y * s;
    StoreLastRect(X * s, m_paperHeight - Y * s, (X + xDim) * s, m_paperHeight - (Y + YDim) * s);
}

void clsPDFCreator::DrawArc(float X, float Y, float Ray, float StartAngle, float EndAngle, float Ratio, bool Pie,
                            qint16 Quality, qint32 options)
{
    // No step, no arc: a loop that never advances would not end.
    if (Quality == 0)
        return;
    const auto p = [this](float a, float b) -> QByteArray { return ScaleToText(a) + ' ' + ScaleToText(b); };
    WriteContent(p(X, Y) + " m");
    if (options & 4)
        Pie = true;
    const float step = Quality;
    for (float t = StartAngle; step > 0 ? t <= EndAngle : t >= EndAngle;) {
        const auto px = float(X + Ray * std::cos(t * desenhoRadianos));
        const auto py = float(Y + Ray * Ratio * std::sin(t * desenhoRadianos));
        if (t == StartAngle && !Pie)
            WriteContent(p(px, py) + " m");
        WriteContent(p(px, py) + " l");
        const float next = t + step;
        if (next == t)
            break;
        t = next;
    }
    if (Pie)
        WriteContent(p(X, Y) + " l");
    PaintPath(options);
    const float s = m_scaleFactor;
    m_currentX = X * s;
    m_currentY = Y * s;
    StoreLastRect((X - Ray) * s, m_paperHeight - (Y - Ray) * s, (X + Ray) * s, m_paperHeight - (Y + Ray) * s);
}

void clsPDFCreator::DrawEllipse(float X, float Y, float XRay, float YRay, qint32 options)
{
    const float kx = desenhoKappa * XRay;
    const float ky = desenhoKappa * YRay;
    const float rx = XRay;
    const float ry = YRay;
    const auto p = [this](float a, float b) -> QByteArray { return ScaleToText(a) + ' ' + ScaleToText(b); };
    QByteArrayList lines;
    lines << p(X + rx, Y) + " m" << p(X + rx, Y - ky) + ' ' + p(X + kx, Y - ry) + ' ' + p(X, Y - ry) + " c"
          << p(X - kx, Y - ry) + ' ' + p(X - rx, Y - ky) + ' ' + p(X - rx, Y) + " c"
          << p(X - rx, Y + ky) + ' ' + p(X - kx, Y + ry) + ' ' + p(X, Y + ry) + " c"
          << p(X + kx, Y + ry) + ' ' + p(X + rx, Y + ky) + ' ' + p(X + rx, Y) + " c";
    WriteContent(lines.join('\r'));
    PaintPath(options);
    const float s = m_scaleFactor;
    m_currentX = X * s;
    m_currentY = Y * s;
    StoreLastRect((X - rx) * s, m_paperHeight - (Y - ry) * s, (X + rx) * s, m_paperHeight - (Y + ry) * s);
}

void clsPDFCreator::DrawCircle(float X, float Y, float Ray, qint32 options)
{
    DrawEllipse(X, Y, Ray, Ray, options);
}

void clsPDFCreator::DrawCurve(qint16 CurveType, float X1, float Y1, float X2, float Y2, float X3, float y3,
                              qint32 options)
{
    const auto p = [this](float a, float b) -> QByteArray { return ScaleToText(a) + ' ' + ScaleToText(b); };
    switch (CurveType) {
    case 1:
        WriteContent(p(X1, Y1) + ' ' + p(X2, Y2) + ' ' + p(X3, y3) + " c");
        m_currentX = X3 * m_scaleFactor;
        m_currentY = y3 * m_scaleFactor;
        break;
    case 2:
    case 3:
        WriteContent(p(X1, Y1) + ' ' + p(X2, Y2) + (CurveType == 2 ? " v" : " y"));
        m_currentX = X2 * m_scaleFactor;
        m_currentY = Y2 * m_scaleFactor;
        break;
    default: break;
    }
    PaintPath(options);
}

void clsPDFCreator::DrawPolygon(float X, float Y, float Ray, qint16 Sides, qint32 options)
{
    if (Sides == 0)
        return;
    const float r = std::abs(Ray);
    const float step = 360.0f / Sides;
    const float g = step < 0 ? -1.0f : 1.0f;
    const auto p = [this](float a, float b) -> QByteArray { return ScaleToText(a) + ' ' + ScaleToText(b); };
    QByteArrayList lines;
    lines << p(X + g * r, Y) + " m";
    for (float a = step; std::abs(a) < 360; a += step)
        lines << p(float(X + g * r * std::cos(a * desenhoRadianos)), float(Y + r * std::sin(a * desenhoRadianos)))
                     + " l";
    WriteContent(lines.join('\r'));
    PaintPath(options | 2);
    const float s = m_scaleFactor;
    m_currentX = X * s;
    m_currentY = Y * s;
    StoreLastRect((X - r) * s, m_paperHeight - (Y - r) * s, (X + r) * s, m_paperHeight - (Y + r) * s);
}

void clsPDFCreator::DrawPolyline(const std::vector<float> &Points, qint32 options)
{
    // A coordinate without its partner would be read past the end of the list.
    if (Points.empty() || Points.size() % 2 != 0)
        return;
    const float s = m_scaleFactor;
    float minX = Points[0] * s;
    float maxX = minX;
    float minY = m_paperHeight - Points[1] * s;
    float maxY = minY;
    QByteArrayList lines;
    for (std::size_t i = 0; i < Points.size(); i += 2) {
        const float x = Points[i] * s;
        const float y = Points[i + 1] * s;
        lines << NumberToText(x) + ' ' + NumberToText(y) + (i == 0 ? " m" : " l");
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, m_paperHeight - y);
        maxY = std::max(maxY, m_paperHeight - y);
    }
    WriteContent(lines.join('\r'));
    PaintPath(options);
    StoreLastRect(minX, minY, maxX, maxY);
    const std::size_t last = (options & 2) ? 0 : Points.size() - 2;
    m_currentX = Points[last] * s;
    m_currentY = Points[last + 1] * s;
}
