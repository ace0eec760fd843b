/*
 * Reads the stored address, accepts only http or https, and hands it to the browser; either
 * failure shows its own message and returns false.
 */
#include "common/frmBrowser.h"

#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "platform/settings/Settings.h"
#include "platform/shell/Shell.h"

#include <QUrl>

bool frmBrowser::Form_Load()
{
    const QString endereco = settings::GetSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"),
                                                  QLatin1String(ChaveEndereco)).trimmed();
    const QUrl pagina(endereco, QUrl::StrictMode);
    const QString esquema = pagina.scheme().toLower();
    // Strict parsing repairs nothing, and text without a scheme, such as "exemplo.pt", has an
    // empty scheme and is refused here.
    if (endereco.isEmpty() || !pagina.isValid()
        || (esquema != QLatin1String("http") && esquema != QLatin1String("https"))) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(17719), MsgBoxCentrada::Ok, QString());
        return false;
    }
    if (!shell::openWebPage(pagina)) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(17720).arg(endereco), MsgBoxCentrada::Ok, QString());
        return false;
    }
    return true;
}
