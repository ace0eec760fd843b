#include "hr/data/RotuloObra.h"

namespace RotuloObra {

QString Sigla(const QString &obra)
{
    const QString s = obra.trimmed();
    const qsizetype p = s.indexOf(u' ');
    const qsizetype q = s.lastIndexOf(u' ');
    QString sigla;
    if (p > 0 && p < q)
        sigla = QString(s.at(0)) + s.at(p + 1) + s.at(q + 1);
    else if (p > 0)
        sigla = s.left(2) + s.at(p + 1);
    else
        sigla = s.left(3);
    return sigla.toUpper();
}

QString Codifica(const QString &obra)
{
    const QString codigo = obra.trimmed();
    return Sigla(codigo) + QLatin1Char('-') + codigo;
}

std::optional<Partes> Descodifica(const QString &rotulo)
{
    // An abbreviation has one to three characters; the splits cannot both fit, since a code
    // shorter than three characters is the only one with a shorter abbreviation.
    for (qsizetype n = 3; n >= 1; --n) {
        if (rotulo.size() <= n + 1 || rotulo.at(n) != u'-')
            continue;
        const QString codigo = rotulo.mid(n + 1);
        if (codigo.trimmed() == codigo && Sigla(codigo) == rotulo.left(n))
            return Partes{rotulo.left(n), codigo};
    }
    return std::nullopt;
}

} // namespace RotuloObra
