/*
 * Lists the folder afresh on each call, turns file names into document numbers with a
 * main-or-further flag, and lets the public calls filter, order or collect that list. Nothing is
 * cached, so asking for the files of many documents lists the folder once for each; Numeros
 * answers for all of them in one pass.
 */
#include "commercial/data/DocumentosPdf.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace DocumentosPdf {

namespace {

struct FicheiroPdf
{
    qint64 numero;
    bool principal;
    QString nome;
    QString caminho;
};

// Every file of the folder that follows the rule.
std::vector<FicheiroPdf> pdfLista(const QString &pasta)
{
    // Eighteen digits fit in a qint64, so the conversion below cannot overflow. "12-anexo.PDF"
    // gives 12 and "-anexo", while "12a.pdf" does not match.
    static const QRegularExpression regra(QStringLiteral("^([0-9]{1,18})(-.*)?\\.pdf$"), QRegularExpression::CaseInsensitiveOption);
    std::vector<FicheiroPdf> lista;
    const QDir dir(pasta);
    const QString raiz = QFileInfo(pasta).canonicalFilePath();
    // The canonical path is empty when the folder does not exist, which yields no files instead of
    // an error.
    if (raiz.isEmpty())
        return lista;
    for (const QFileInfo &f : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name)) {
        const QRegularExpressionMatch m = regra.match(f.fileName());
        if (!m.hasMatch())
            continue;
        // A link that leads out of the folder is no document's file.
        const QFileInfo real(f.canonicalFilePath());
        if (!real.isFile() || real.absolutePath() != raiz)
            continue;
        lista.push_back({m.captured(1).toLongLong(), !m.hasCaptured(2) || m.captured(2).isEmpty(), f.fileName(), real.absoluteFilePath()});
    }
    return lista;
}

} // namespace

QString Pasta(const QString &pastaControlo)
{
    return QDir(pastaControlo).filePath(QStringLiteral("FF"));
}

QStringList Ficheiros(const QString &pasta, qint64 numero)
{
    std::vector<FicheiroPdf> seus;
    for (FicheiroPdf &f : pdfLista(pasta))
        if (f.numero == numero)
            seus.push_back(std::move(f));
    // "0012.pdf" and "12.pdf" are both main files of document 12; the name then puts "0012.pdf"
    // first.
    std::stable_sort(seus.begin(), seus.end(), [](const FicheiroPdf &a, const FicheiroPdf &b) {
        if (a.principal != b.principal)
            return a.principal;
        return a.nome < b.nome;
    });
    QStringList caminhos;
    for (const FicheiroPdf &f : seus)
        caminhos << f.caminho;
    return caminhos;
}

QSet<qint64> Numeros(const QString &pasta)
{
    QSet<qint64> numeros;
    for (const FicheiroPdf &f : pdfLista(pasta))
        numeros.insert(f.numero);
    return numeros;
}

} // namespace DocumentosPdf
