#pragma once

#include "platform/print/PrintSurface.h"

#include <QString>

// A surface for the benchmarks of printouts: it draws nothing and counts the texts, pictures and
// direct prints it is given. Its metrics are fixed (every character 100 wide, every line 300 high
// on A4), so that a run's layout does not depend on the machine's fonts.
class SuperficieContada final : public print::PrintSurface
{
public:
    void DocBegin() override { m_pagina = 0; }
    void WindowOwner(QWidget *) override {}
    void WindowTitle(const QString &) override {}
    void PageOrientation(long) override {}
    void TextAlign(long) override {}
    void SetFont(const QString &, double, long, long) override {}
    long Page() const override { return m_pagina; }
    void Page(long n) override { m_pagina = n; }
    double PageWidth() const override { return 21000; }
    double PageHeight() const override { return 27324; }
    void GetTextExtent(const QString &t, long &w, long &h) override
    {
        w = long(t.size()) * 100;
        h = 300;
    }
    void TextOut(double, double, const QString &) override { ++textos; }
    void TextOutFitted(double, double, const QString &, double) override {}
    void BackColor(long) override {}
    void ForeColor(long) override {}
    void MoveTo(double, double) override {}
    void LineTo(double, double) override {}
    void SetPen(long, double, long) override {}
    void SetBrush(long, long) override {}
    void rectangle(double, double, double, double) override {}
    void Ellipse(double, double, double, double) override {}
    void FillSolidRect(double, double, double, double, long) override {}
    void LoadImage(const QString &, long &id) override { id = ++imagens; }
    void PlaceImage(long, double, double, double, double, long) override {}
    void GetImageDetails(long, long &, long &, long &) override {}
    void DoPrintPreview() override {}
    void DoPrintDirect() override { ++impressoes; }
    void DoPrint() override {}

    long imagens = 0;
    long textos = 0;
    long impressoes = 0;

private:
    long m_pagina = 0;
};
