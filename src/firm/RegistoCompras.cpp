/*
 * Builds the lines of a shared text log and appends them to log.txt in the control folder. Both
 * Linha overloads pass their texts through umaLinha, and Acrescenta cleans the finished line once
 * more before adding CR LF, so a line put together elsewhere also stays on one line. Nothing is
 * remembered between calls: the path is worked out again at each append.
 */
#include "firm/RegistoCompras.h"

#include "platform/codepage/Windows1252.h"
#include "platform/fs/StoredPath.h"
#include "platform/fs/WholeFile.h"

#include <QFile>

namespace RegistoCompras {

namespace {

QString umaLinha(QString t)
{
    // CR LF is replaced as a pair first and becomes one blank; left to the loop below it would
    // become two.
    t.replace(QLatin1String("\r\n"), QLatin1String(" "));
    for (QChar &c : t)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = QLatin1Char(' ');
    return t;
}

} // namespace

QString Linha(const QDateTime &quando, const QString &texto, const QString &utilizador)
{
    return QLatin1Char('(') + quando.toString(QStringLiteral("dd/MM/yyyy hh:mm")) + QStringLiteral(") ") + umaLinha(texto)
           + QStringLiteral(" (") + umaLinha(utilizador) + QLatin1Char(')');
}

QString Linha(const QDateTime &quando, const QString &obra, const QString &compra, const QString &alteracao,
              const QString &utilizador)
{
    return Linha(quando, umaLinha(obra) + QLatin1Char('/') + umaLinha(compra) + QLatin1Char('/') + umaLinha(alteracao), utilizador);
}

QString Ficheiro(const QString &pastaControlo)
{
    if (pastaControlo.trimmed().isEmpty())
        return {};
    return fs::pathInFolder(pastaControlo, QStringLiteral("log.txt"));
}

bool Acrescenta(const QString &pastaControlo, const QString &linha)
{
    const QString caminho = Ficheiro(pastaControlo);
    if (caminho.isEmpty())
        return false;
    // Every line lands at the end, whoever else wrote since.
    return bool(fs::appendWhole(caminho, codepage::toWindows1252(QString(umaLinha(linha) + QStringLiteral("\r\n")))));
}

} // namespace RegistoCompras
