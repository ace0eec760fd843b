/*
 * Finds the folder of a work by looking for its costs file, the work's code followed by ".custos",
 * in the folders one and two levels below a root. The walk goes in name order ignoring case and
 * stops at the first match.
 */
#include "app/PastaObra.h"

#include "app/LinhaComandos.h"
#include "platform/fs/StoredPath.h"

#include <QDir>
#include <QFileInfo>

namespace PastaObra {

namespace {

bool pastaObraTemCustos(const QString &pasta, const QString &nomeCustos)
{
    // Ficheiro answers an empty text when nothing matches, and a folder bearing the name fails
    // isFile, so both count as no costs file.
    return QFileInfo(Ficheiro(pasta, nomeCustos)).isFile();
}

QStringList pastaObraSubpastas(const QString &pasta)
{
    QStringList caminhos;
    const QDir dir(pasta);
    for (const QString &nome : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase))
        caminhos << dir.filePath(nome);
    return caminhos;
}

} // namespace

QString Ficheiro(const QString &pasta, const QString &nome)
{
    const QString encontrado = fs::findInFolder(pasta, nome);
    return encontrado.isEmpty() ? QString() : QFileInfo(encontrado).absoluteFilePath();
}

LocalizacaoObra Procura(const QString &raiz, const QString &codigo)
{
    if (!LinhaComandos::CodigoObraValido(codigo) || raiz.isEmpty())
        return {};
    const QString nomeCustos = codigo + QStringLiteral(".custos");
    for (const QString &primeira : pastaObraSubpastas(fs::localPath(raiz))) {
        if (pastaObraTemCustos(primeira, nomeCustos))
            return {QString(), primeira};
        // A match inside the first folder comes before the second folder itself is tested.
        for (const QString &segunda : pastaObraSubpastas(primeira))
            if (pastaObraTemCustos(segunda, nomeCustos))
                return {primeira, segunda};
    }
    return {};
}

} // namespace PastaObra
