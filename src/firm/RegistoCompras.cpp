#include "firm/RegistoCompras.h"

#include "platform/fs/StoredPath.h"

#include <QFile>

namespace RegistoCompras {

QString Linha(const QDateTime &quando, const QString &texto, const QString &utilizador)
{
    const auto umaLinha = [](QString t) {
        t.replace(QLatin1String("\r\n"), QLatin1String(" "));
        t.replace(QLatin1Char('\r'), QLatin1Char(' '));
        t.replace(QLatin1Char('\n'), QLatin1Char(' '));
        return t;
    };
    return QLatin1Char('(') + quando.toString(QStringLiteral("dd/MM/yyyy hh:mm")) + QStringLiteral(") ") + umaLinha(texto)
           + QStringLiteral(" (") + umaLinha(utilizador) + QLatin1Char(')');
}

QString Ficheiro(const QString &pastaControlo)
{
    return fs::pathInFolder(pastaControlo, QStringLiteral("log.txt"));
}

bool Regista(const QString &pastaControlo, const QString &linha)
{
    const QString caminho = Ficheiro(pastaControlo);
    if (caminho.isEmpty())
        return false;
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    const QByteArray bytes = (linha + QStringLiteral("\r\n")).toUtf8();
    return f.write(bytes) == bytes.size();
}

} // namespace RegistoCompras
