/*
 * Writes three XML parts, held in memory, into a zip archive through libzip, with the caller's
 * rows placed unescaped inside the sheet's data.
 */
#include "support/LivroManual.h"

#include <QFile>

#include <zip.h>

QString LivroManual(const QString &caminho, const QByteArray &linhas)
{
    const QByteArray rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    const QByteArray ns = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
    // rId1 ties the parts together: the workbook's sheet names it and the relationships part
    // resolves it to a target relative to xl/.
    const std::pair<const char *, QByteArray> partes[] = {
        {"xl/workbook.xml", "<workbook xmlns=\"" + ns + "\" xmlns:r=\"" + rel + "\"><sheets><sheet name=\"Mapa\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
        {"xl/_rels/workbook.xml.rels", "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                                       "<Relationship Id=\"rId1\" Type=\"" + rel + "/worksheet\" Target=\"worksheets/sheet1.xml\"/></Relationships>"},
        {"xl/worksheets/sheet1.xml", "<worksheet xmlns=\"" + ns + "\"><sheetData>" + linhas + "</sheetData></worksheet>"},
    };
    int erro = 0;
    zip_t *z = zip_open(QFile::encodeName(caminho).constData(), ZIP_CREATE | ZIP_TRUNCATE, &erro);
    // The final 0 of zip_source_buffer leaves the bytes ours: libzip reads them at zip_close, so
    // partes must outlive that call.
    for (const auto &[nome, dados] : partes)
        zip_file_add(z, nome, zip_source_buffer(z, dados.constData(), zip_uint64_t(dados.size()), 0), 0);
    zip_close(z);
    return caminho;
}
