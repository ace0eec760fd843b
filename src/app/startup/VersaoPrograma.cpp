/*
 * Splits the build's version text at its dots and serves the parts as numbers or as one three-part
 * text.
 */
#include "app/startup/VersaoPrograma.h"

#include <QStringList>

// The build passes the project's version as BREVANTIX_VERSION ("major.minor[.revision]").
#ifndef BREVANTIX_VERSION
#define BREVANTIX_VERSION "0.1.0"
#endif

namespace VersaoPrograma {

namespace {

int versaoParte(int indice)
{
    const QStringList partes = QString::fromLatin1(BREVANTIX_VERSION).split(QLatin1Char('.'));
    // A missing part, or one toInt cannot read, counts as 0: "2.5" has revision 0.
    return indice < partes.size() ? partes.at(indice).toInt() : 0;
}

} // namespace

int Maior()
{
    return versaoParte(0);
}

int Menor()
{
    return versaoParte(1);
}

int Revisao()
{
    return versaoParte(2);
}

QString Texto()
{
    return QStringLiteral("%1.%2.%3").arg(Maior()).arg(Menor()).arg(Revisao());
}

} // namespace VersaoPrograma
