#include "common/OpcoesCodigoAcesso.h"

#include "common/AutorizacoesPedeSegredo.h"
#include "common/Linguagens2.h"
#include "platform/secrets/SecretHash.h"
#include "platform/settings/Settings.h"

namespace OpcoesCodigoAcesso {

const QString ChaveCodigo = QStringLiteral("CodigoAdministrador");

namespace {

// The code of an installation that has not stored its own.
const QString codigoAcessoPredefinido = QStringLiteral("00000000");

} // namespace

bool CodigoCorrecto(const QString &codigo)
{
    const QString guardado = settings::GetSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), ChaveCodigo);
    if (guardado.isEmpty())
        return codigo == codigoAcessoPredefinido;
    // A stored value that is not a hash of ours opens nothing.
    return secrets::matchesHash(codigo, guardado);
}

bool PedeCodigoAdministrador()
{
    const std::optional<QString> codigo = AutorizacoesSegredo::PedeSegredo(Linguagens2::Traduz(16767));
    return codigo && !codigo->isEmpty() && CodigoCorrecto(*codigo);
}

} // namespace OpcoesCodigoAcesso
