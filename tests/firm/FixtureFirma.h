/*
 * Puts the process-wide state that the firm's services read (settings, rights store, regional
 * settings, language, open databases) at a known start before each test, and clears it afterwards
 * so that nothing passes to the next. A derived fixture calls this SetUp before its own steps,
 * which need dados and the emptied settings, and this TearDown after its own.
 */
#pragma once

#include "common/FuncoesPublicasAutorizacoes.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "firm/DefinicoesPrograma.h"
#include "firm/MoedaPrograma.h"
#include "platform/db/Database.h"
#include "platform/settings/Settings.h"
#include "support/TestSupport.h"

#include <QLocale>

#include <gtest/gtest.h>

// A first start as the firm's services see it: no settings, an empty data folder, Portuguese
// regional settings, the Portuguese texts, and nothing open.
class FixtureFirma : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dados.isValid());
        // The rights store of an earlier test is not this one's.
        FuncoesPublicas::FechaConfiguracao();
        DefinicoesPrograma::setPastaDados(dados.path());
        limpaDefinicoes();
        FuncoesPublicas::setRegionalSettings(QLocale(QLocale::Portuguese, QLocale::Portugal));
        MoedaPrograma::DefineCambios();
        // The language is set first because CarregaTextos takes no argument and loads the texts
        // for the current one.
        IdiomaActual = 1;
        Linguagens2::CarregaTextos();
        ModuloSGQ = false;
        JanelaModuloUnico = false;
        ModoVistaExpandida = false;
        OrcamentoBloqueado = false;
        CaminhoOrcamento.clear();
        CaminhoBaseDados.clear();
    }

    void TearDown() override
    {
        // Closed here because dados outlives TearDown and removes its folder only when the fixture
        // is destroyed.
        for (db::Database *base : {&DbOrcamento, &DbBaseDados, &DbAutos})
            if (base->isOpen())
                base->close();
        FuncoesPublicas::setRegionalSettings(std::nullopt);
        FuncoesPublicas::FechaConfiguracao();
        DefinicoesPrograma::setPastaDados(QString());
        limpaDefinicoes();
        IdiomaActual = 1;
        Linguagens2::CarregaTextos();
    }

    static void limpaDefinicoes()
    {
        // Only these three sections are emptied; a test that saves in another must clear it
        // itself.
        for (const char *seccao : {"Settings", "Recent Files", "Autorizacoes"})
            settings::DeleteSetting(QStringLiteral("VidAdud"), QString::fromLatin1(seccao));
    }

    // The default lets a test tell a key that is absent from one saved as an empty text.
    static QString definicao(const QString &chave, const QString &omissao = QStringLiteral("<none>"))
    {
        return settings::GetSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), chave, omissao);
    }

    static void defineDefinicao(const QString &chave, const QString &valor)
    {
        settings::SaveSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), chave, valor);
    }

    TempDir dados;
};
