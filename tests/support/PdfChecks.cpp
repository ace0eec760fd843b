#include "support/PdfChecks.h"

#include <QJsonDocument>
#include <QProcess>
#include <QXmlStreamReader>

namespace pdfcheck {

ToolRun run(const QString &program, const QStringList &arguments)
{
    ToolRun result;
    QProcess process;
    process.start(program, arguments);
    // Only a guard against a reader that hangs: the programs answer in well under a second.
    if (!process.waitForStarted() || !process.waitForFinished(120000)) {
        result.err = (program + QStringLiteral(": ") + process.errorString()).toUtf8();
        process.kill();
        process.waitForFinished();
        return result;
    }
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    return result;
}

::testing::AssertionResult isValid(const QString &path)
{
    const ToolRun check = run(QStringLiteral("qpdf"), {QStringLiteral("--check"), path});
    if (check.exitCode != 0)
        return ::testing::AssertionFailure() << "qpdf --check exit code " << check.exitCode << "\n"
                                             << check.out.toStdString() << check.err.toStdString();
    const ToolRun pdfinfo = run(QStringLiteral("pdfinfo"), {path});
    if (pdfinfo.exitCode != 0 || !pdfinfo.err.isEmpty())
        return ::testing::AssertionFailure() << "pdfinfo: " << pdfinfo.exitCode << " " << pdfinfo.err.toStdString();
    const ToolRun pdftotext = run(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    if (pdftotext.exitCode != 0 || !pdftotext.err.isEmpty())
        return ::testing::AssertionFailure() << "pdftotext: " << pdftotext.exitCode << " " << pdftotext.err.toStdString();
    return ::testing::AssertionSuccess();
}

QMap<QString, QString> info(const QString &path)
{
    QMap<QString, QString> fields;
    const ToolRun pdfinfo = run(QStringLiteral("pdfinfo"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path});
    for (const QString &line : QString::fromUtf8(pdfinfo.out).split(QLatin1Char('\n'))) {
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        if (colon > 0)
            fields.insert(line.left(colon).trimmed(), line.mid(colon + 1).trimmed());
    }
    return fields;
}

QByteArray metadata(const QString &path)
{
    return run(QStringLiteral("pdfinfo"), {QStringLiteral("-meta"), path}).out;
}

QString text(const QString &path)
{
    return QString::fromUtf8(
        run(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")}).out);
}

QList<Word> words(const QString &path)
{
    QList<Word> lista;
    const ToolRun r = run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    int pagina = 0;
    QXmlStreamReader xml(r.out);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("page")) {
            ++pagina;
        } else if (xml.name() == QLatin1String("word")) {
            const QXmlStreamAttributes a = xml.attributes();
            Word w;
            w.page = pagina;
            w.xMin = a.value(QLatin1String("xMin")).toDouble();
            w.yMin = a.value(QLatin1String("yMin")).toDouble();
            w.xMax = a.value(QLatin1String("xMax")).toDouble();
            w.yMax = a.value(QLatin1String("yMax")).toDouble();
            w.text = xml.readElementText();
            lista.push_back(w);
        }
    }
    return lista;
}

QJsonObject json(const QString &path)
{
    const ToolRun qpdf = run(QStringLiteral("qpdf"), {QStringLiteral("--json=2"), path});
    return QJsonDocument::fromJson(qpdf.out).object();
}

QByteArray uncompressed(const QString &path)
{
    return run(QStringLiteral("qpdf"), {QStringLiteral("--stream-data=uncompress"), path, QStringLiteral("-")}).out;
}

QStringList xref(const QString &path)
{
    const ToolRun qpdf = run(QStringLiteral("qpdf"), {QStringLiteral("--show-xref"), path});
    return QString::fromUtf8(qpdf.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace pdfcheck
