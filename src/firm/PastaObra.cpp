/*
 * Finds a work's folder by walking at most two levels of folders below a root and testing each for
 * the work's cost file. Procura drives the search: it checks the code, lists folders through
 * Subpastas and stops at the first match. Nothing is cached, so each call reads the disk again.
 */
#include "firm/PastaObra.h"

#include "platform/fs/StoredPath.h"

#include <QDir>
#include <QFileInfo>

namespace PastaObra {

const QString NomeOrcamento = QStringLiteral("orçamento.bvx");

namespace {

bool pastaObraTemCustos(const QString &pasta, const QString &nomeCustos)
{
    if (QFileInfo(Ficheiro(pasta, nomeCustos)).isFile())
        return true;
    // The lookup above may miss a name stored in decomposed Unicode, so the entries are compared
    // again through MesmoNome, hidden and system files included.
    const QDir dir(pasta);
    for (const QString &nome : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (MesmoNome(nome, nomeCustos))
            return true;
    return false;
}

} // namespace

QStringList Subpastas(const QString &pasta)
{
    QStringList caminhos;
    const QDir dir(pasta);
    for (const QString &nome : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase))
        caminhos << dir.filePath(nome);
    return caminhos;
}

bool CodigoObraValido(const QString &codigo)
{
    // Spaces are trimmed only to test for emptiness; ".." is refused anywhere, so "A..1" fails
    // too.
    return !codigo.trimmed().isEmpty() && codigo != QLatin1String(".") && !codigo.contains(QLatin1Char('/'))
           && !codigo.contains(QLatin1Char('\\')) && !codigo.contains(QLatin1String(".."));
}

QString Ficheiro(const QString &pasta, const QString &nome)
{
    const QString encontrado = fs::findInFolder(pasta, nome);
    return encontrado.isEmpty() ? QString() : QFileInfo(encontrado).absoluteFilePath();
}

bool MesmoNome(const QString &a, const QString &b)
{
    return a.normalized(QString::NormalizationForm_C).compare(b.normalized(QString::NormalizationForm_C), Qt::CaseInsensitive) == 0;
}

LocalizacaoObra Procura(const QString &raiz, const QString &codigo)
{
    // An empty root must stop here, since QDir takes an empty path as the working directory.
    if (!CodigoObraValido(codigo) || raiz.isEmpty())
        return {};
    const QString nomeCustos = codigo + QStringLiteral(".custos");
    for (const QString &primeira : Subpastas(fs::localPath(raiz))) {
        if (QFileInfo(primeira).fileName().contains(QLatin1String("RECYCLE.BIN"), Qt::CaseInsensitive))
            continue;
        if (pastaObraTemCustos(primeira, nomeCustos))
            return {QString(), primeira};
        // Each folder's sub-folders are tried before the next first-level folder: for code "12",
        // A/B/12.custos wins over C/12.custos.
        for (const QString &segunda : Subpastas(primeira))
            if (pastaObraTemCustos(segunda, nomeCustos))
                return {primeira, segunda};
    }
    return {};
}

} // namespace PastaObra
