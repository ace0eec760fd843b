#pragma once

#include "PdfTeste.h"

#include "support/PdfChecks.h"

#include <QRegularExpression>

// Reading back the objects of a written file as they stand in it (object dictionaries are never
// compressed), and running the readers on it.
namespace navegacao {

// Every "n 0 obj" ... "endobj" of the file, by number.
inline QMap<int, QByteArray> objects(const QString &path)
{
    QMap<int, QByteArray> result;
    const QByteArray file = pdfBytes(path);
    static const QRegularExpression object(QStringLiteral("(?:^|\\n)(\\d+) 0 obj\\n"));
    qsizetype from = 0;
    const QString text = QString::fromLatin1(file);
    for (auto it = object.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        from = m.capturedEnd();
        const qsizetype end = file.indexOf("\nendobj", from);
        result.insert(m.captured(1).toInt(), file.mid(from, end - from));
    }
    return result;
}

// The annotation dictionaries of the file, in the order they were written.
inline QList<QByteArray> annotations(const QString &path)
{
    QList<QByteArray> result;
    for (const QByteArray &o : objects(path))
        if (o.contains("/Type /Annot"))
            result << o;
    return result;
}

inline QString tool(const char *program, const QStringList &arguments)
{
    return QString::fromUtf8(pdfcheck::run(QString::fromLatin1(program), arguments).out);
}

} // namespace navegacao
