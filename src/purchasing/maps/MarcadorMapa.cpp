/*
 * Writes and repairs the marker through the whole-file writer, with Conteudo as the one source of
 * its bytes.
 */
#include "purchasing/maps/MarcadorMapa.h"

#include <QFileInfo>

namespace MarcadorMapa {

QByteArray Conteudo()
{
    return QByteArrayLiteral("BVXMCP1\n");
}

fs::WriteResult Cria(const QString &caminho)
{
    return fs::writeWhole(caminho, Conteudo(), fs::Previous::MustBeNew);
}

void Completa(const QString &caminho)
{
    const QFileInfo marcador(caminho);
    // Only an existing file of size 0 passes, so running this again on a completed marker changes
    // nothing.
    if (!marcador.isFile() || marcador.size() != 0)
        return;
    if (const fs::WriteResult escrito = fs::writeWhole(caminho, Conteudo()); !escrito)
        qWarning("The comparison-map marker %s keeps no line: %s", qPrintable(caminho), qPrintable(escrito.detail()));
}

} // namespace MarcadorMapa
