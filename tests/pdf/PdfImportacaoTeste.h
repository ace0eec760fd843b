#pragma once

#include <QByteArray>

#include <map>
#include <vector>

// A PDF file put together by hand, object by object, with a classic cross-reference table whose
// offsets are measured as it is built: the reader's tests shape every byte of what they read.
struct PdfMontado
{
    QByteArray header = "%PDF-1.4\n";
    std::vector<std::pair<int, QByteArray>> objects; // number and the object's full text
    QByteArray trailer;                              // keys besides /Size
    std::map<int, qint64> offsets;
    qint64 xrefAt = 0;

    void add(int number, const QByteArray &body)
    {
        objects.emplace_back(number, QByteArray::number(number) + " 0 obj\n" + body + "\nendobj\n");
    }

    QByteArray build()
    {
        QByteArray out = header;
        int last = 0;
        for (const auto &[number, text] : objects) {
            offsets[number] = out.size();
            out += text;
            last = std::max(last, number);
        }
        xrefAt = out.size();
        out += "xref\n0 " + QByteArray::number(last + 1) + "\n0000000000 65535 f \n";
        for (int n = 1; n <= last; ++n)
            out += offsets.count(n) ? QByteArray::number(offsets[n]).rightJustified(10, '0') + " 00000 n \n"
                                    : QByteArray("0000000000 65535 f \n");
        out += "trailer\n<< /Size " + QByteArray::number(last + 1) + ' ' + trailer + " >>\nstartxref\n"
               + QByteArray::number(xrefAt) + "\n%%EOF\n";
        return out;
    }

    // A one-page document: catalog 1, pages 2, page 3 with content 4, information 5.
    static PdfMontado onePage(const QByteArray &info = "<< /Title (Report) >>",
                              const QByteArray &content = "BT /F1 12 Tf 72 700 Td (Hello) Tj ET")
    {
        PdfMontado pdf;
        pdf.add(1, "<< /Type /Catalog /Pages 2 0 R >>");
        pdf.add(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 /MediaBox [0 0 595.28 841.89] >>");
        pdf.add(3, "<< /Type /Page /Parent 2 0 R /Contents 4 0 R /Resources << /Font << /F1 6 0 R >> >> >>");
        pdf.add(4, "<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content + "\nendstream");
        pdf.add(5, info);
        pdf.add(6, "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
        pdf.trailer = "/Root 1 0 R /Info 5 0 R";
        return pdf;
    }
};
