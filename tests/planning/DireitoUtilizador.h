#pragma once

// A right of the user, written in the firm's rights table of a configuration folder the test owns.

#include "common/FuncoesPublicasAutorizacoes.h"
#include "platform/db/Database.h"
#include "platform/settings/Settings.h"

#include <QFile>
#include <QString>

namespace planeamento_teste {

inline void gravaDireito(const QString &pastaConfiguracao, const QString &direito, const QString &valor)
{
    settings::SaveSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("NomePastaDadosControlo-Carvelo"),
                          pastaConfiguracao);
    FuncoesPublicas::FechaConfiguracao();
    const QString ficheiro = pastaConfiguracao + QStringLiteral("/carvelo.configur");
    if (!QFile::exists(ficheiro)) {
        db::Database c = db::Database::create(ficheiro);
        FuncoesPublicas::CriaTabelaConfUtilizadores(c);
    }
    FuncoesPublicas::GravarAutorizacao(QStringLiteral("VidAdud"), QStringLiteral("Autorizacoes"), direito, valor);
}

// Leaves the settings pointing at no configuration folder again.
inline void esqueceConfiguracao()
{
    settings::DeleteSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("NomePastaDadosControlo-Carvelo"));
    FuncoesPublicas::FechaConfiguracao();
}

} // namespace planeamento_teste
