/*
 * Judges the user's rights from their stored text: LeDireito fetches and trims a value, and the
 * two tests read it, one strictly and one loosely. Concede turns a passed strict test into a
 * token, and CumpreDireitos applies both tests across an expression.
 */
#include "firm/Direitos.h"

#include "common/FuncoesPublicasAutorizacoes.h"

#include <QStringList>

namespace Direitos {

QString LeDireito(const QString &campo)
{
    return FuncoesPublicas::LerAutorizacao(QStringLiteral("VidAdud"), QStringLiteral("Autorizacoes"), campo,
                                           QStringLiteral("0"))
        .trimmed();
}

bool TemAutorizacao(const QString &campo)
{
    bool numero = false;
    const double valor = LeDireito(campo).toDouble(&numero);
    // The whole text must parse as a number equal to 1, so "1" and "1.0" grant, while "2", "True"
    // and an empty value refuse.
    return numero && valor == 1.0;
}

std::optional<Concedido> Concede(const QString &campo)
{
    return TemAutorizacao(campo) ? std::optional<Concedido>(Concedido(campo)) : std::nullopt;
}

bool TemAutorizacaoBooleana(const QString &campo)
{
    const QString valor = LeDireito(campo);
    if (valor.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    bool numero = false;
    const double n = valor.toDouble(&numero);
    return numero && n != 0.0;
}

bool CumpreDireitos(const QString &expressao)
{
    // Every right the expression names is answered from the user's rows, read in one statement.
    FuncoesPublicas::LeituraAutorizacoes leitura;
    // "A|B,?C" needs A or B, and also the flag right C. Empty parts are dropped, so an empty
    // expression has no group to fail and is granted.
    const QStringList grupos = expressao.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString &grupo : grupos) {
        bool algum = false;
        for (const QString &direito : grupo.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
            algum = direito.startsWith(QLatin1Char('?')) ? TemAutorizacaoBooleana(direito.mid(1))
                                                         : TemAutorizacao(direito);
            if (algum)
                break;
        }
        if (!algum)
            return false;
    }
    return true;
}

} // namespace Direitos
