/*
 * Starts a copy of the program, shows a folder or opens an address, each call trying its entry in
 * one shared set of substitutes before the real service.
 */
#include "app/main/ServicosExternos.h"

#include "platform/shell/Shell.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QProcess>

namespace ServicosExternos {

namespace {

Substitutos &servicosExternosSubstitutos()
{
    // Built at the first call, so it is ready even for a caller running during static
    // initialisation.
    static Substitutos substitutos;
    return substitutos;
}

} // namespace

void DefineSubstitutos(Substitutos substitutos)
{
    // The whole set is replaced, not merged: an entry left empty loses its earlier substitute.
    servicosExternosSubstitutos() = std::move(substitutos);
}

bool IniciaCopia(const QStringList &argumentos)
{
    const QString programa = QCoreApplication::applicationFilePath();
    if (const auto &f = servicosExternosSubstitutos().iniciaCopia)
        return f(programa, argumentos);
    // True says only that the copy started; it runs on after this process ends.
    return QProcess::startDetached(programa, argumentos);
}

bool AbrePasta(const QString &pasta)
{
    if (const auto &f = servicosExternosSubstitutos().abrePasta)
        return f(pasta);
    return shell::openFolder(pasta);
}

bool AbreEndereco(const QUrl &endereco)
{
    const QString esquema = endereco.scheme().toLower();
    // A password never travels inside an address handed to another program.
    if (!endereco.isValid() || !endereco.password().isEmpty())
        return false;
    const bool pagina = esquema == QLatin1String("http") || esquema == QLatin1String("https");
    // A mailto address has no host, its recipient is the path: "mailto:?subject=x" is refused.
    const bool correio = esquema == QLatin1String("mailto") && !endereco.path().trimmed().isEmpty();
    const bool remota = (esquema == QLatin1String("ftp") || esquema == QLatin1String("ftps")
                         || esquema == QLatin1String("sftp"))
                        && !endereco.host().isEmpty();
    if (!pagina && !correio && !remota)
        return false;
    if (const auto &f = servicosExternosSubstitutos().abreEndereco)
        return f(endereco);
    return pagina ? shell::openWebPage(endereco) : QDesktopServices::openUrl(endereco);
}

} // namespace ServicosExternos
