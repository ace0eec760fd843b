/*
 * Adds Portuguese number formats and four document tables to the indicator fixture, both of which
 * the tests of the monthly windows rely on.
 */
#pragma once

#include "indicators/FixtureIndicadores.h"

#include "common/FuncoesPublicasNumeros.h"

// The firm's own client and supplier documents beside the cost-control database's tables,
// Portuguese regional settings.
class FixtureObrasMensais : public FixtureIndicadores
{
protected:
    void SetUp() override
    {
        FixtureIndicadores::SetUp();
        // A skipped base has not prepared the database opened below.
        if (IsSkipped())
            return;
        FuncoesPublicas::setRegionalSettings(QLocale(QLocale::Portuguese, QLocale::Portugal));
        db::Database base = db::Database::open(caminho());
        for (const char *t : {"Faturas", "ListaFornecimentos", "FaturasClientes", "ListaFornecimentosClientes"}) {
            const EsquemaControloCustos::Linha &l = EsquemaControloCustos::LinhaTabela(QString::fromLatin1(t));
            base.createTable({l.tabela, l.campos, l.indices});
        }
    }

    void TearDown() override
    {
        // The settings are global, so they are reset before the next test.
        FuncoesPublicas::setRegionalSettings(std::nullopt);
        FixtureIndicadores::TearDown();
    }
};
