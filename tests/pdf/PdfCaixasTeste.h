#pragma once

#include "PdfFontesTeste.h"

#include <QRegularExpression>

// A writer with an open page whose text lines and rectangles a test reads back.
class CaixaProbe : public FontProbe
{
public:
    struct Escrito
    {
        float x = 0;
        float y = 0;
        QByteArray text;     // the string as written, escapes kept
        QByteArray before;   // the operator in front of the string ("" or "... Tw ")
        QByteArray font;     // the Tf line
    };

    CaixaProbe()
    {
        BeginPage();
        linhas();
    }

    // Every string written since the last call, with the position of its text matrix.
    std::vector<Escrito> escritos()
    {
        std::vector<Escrito> result;
        static const QRegularExpression tm(QStringLiteral("^1 0 0 -1 (\\S+) (\\S+) Tm$"));
        static const QRegularExpression tj(QStringLiteral("^(.*)\\((.*)\\) Tj.*$"));
        QByteArray font;
        Escrito current;
        for (const QByteArray &line : linhas()) {
            if (line.endsWith(" Tf "))
                font = line;
            const auto m = tm.match(QString::fromLatin1(line));
            if (m.hasMatch()) {
                current.x = m.captured(1).toFloat();
                current.y = m.captured(2).toFloat();
                continue;
            }
            const auto j = tj.match(QString::fromLatin1(line));
            if (j.hasMatch()) {
                current.before = j.captured(1).toLatin1();
                current.text = j.captured(2).toLatin1();
                current.font = font;
                result.push_back(current);
            }
        }
        return result;
    }

    // The content lines written since the last call, "<P>" for the resource prefix.
    QList<QByteArray> linhas() { return pageLinesSince(m_read); }

    float currentX() const { return m_currentX; }
    float currentY() const { return m_currentY; }

private:
    qsizetype m_read = 0;
};
