#pragma once

#include "PdfTeste.h"

// A probe that puts a line of text on a page in a standard font, enough for pdftotext, under
// rows of shaded bands a listing would draw.
class PdfEscrita : public PdfProbe
{
public:
    using clsPDFCreator::LiteralString;

    void writeListingPage(const QByteArray &text, int rows = 700)
    {
        if (m_fontEntries.isEmpty()) {
            const int font = BeginObj(0);
            WriteLine("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>");
            EndObj();
            m_fontEntries += "/F1 " + QByteArray::number(font) + " 0 R\r";
        }
        BeginPage();
        for (int row = 0; row < rows; ++row)
            WriteContent("0.9 0.9 0.9 rg 34.016 " + NumberToText(800 - row * 1.1f) + " 493.228 1 re f");
        WriteContent("BT /F1 12 Tf 72 700 Td (" + text + ") Tj ET");
        EndPage();
    }
};
