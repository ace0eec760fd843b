/*
 * Extends the cost-control fixture with the firm's indicator files, a fixed clock and a fresh
 * window registry, and offers helpers that insert rows. SetUp changes process-wide state, which
 * TearDown puts back before the base fixture ends.
 */
#pragma once

#include "common/Relogio.h"
#include "common/WindowRegistry.h"
#include "costcontrol/FixtureControlo.h"
#include "indicators/JanelasIndicadores.h"

#include <optional>

// A firm's control folder with empty indicator files made by their creators; today is Monday
// 10/02/2025 and PastaControlo is the folder.
class FixtureIndicadores : public FixtureControlo
{
protected:
    using Base = EsquemaControloCustos::Base;

    void SetUp() override
    {
        // Saved before the base can skip: googletest runs TearDown even after a skipped SetUp, and
        // the value is restored from here.
        pastaAntes = PastaControlo;
        FixtureControlo::SetUp();
        if (IsSkipped())
            return;
        for (const Base b : {Base::Outros, Base::Metas, Base::ListaEq})
            EsquemaControloCustos::CriaFicheiroFirma(b, ficheiro(b));
        PastaControlo = pasta;
        Relogio::DefineAgora(QDateTime(QDate(2025, 2, 10), QTime(9, 0)));
        // Emptied first, so that only the indicator windows are registered.
        WindowRegistry::clear();
        registerIndicatorsWindows();
    }

    void TearDown() override
    {
        WindowRegistry::clear();
        Relogio::DefineAgora(std::nullopt);
        PastaControlo = pastaAntes;
        FixtureControlo::TearDown();
    }

    QString ficheiro(Base b) const { return base(EsquemaControloCustos::NomeFicheiro(b)); }

    qint64 linha(Base b, const QString &tabela, const Campos &campos)
    {
        // The call below is qualified because the inherited member insere would hide the free
        // function.
        db::Database f = db::Database::open(ficheiro(b));
        return ::insere(f, tabela, campos);
    }

    qint64 meta(const QString &area, int coluna, int ano, db::Value valor, db::Value minimo, int casas = 0,
                const QString &tipo = {})
    {
        // Weight and perspective are the same for every goal; tests vary only the parameters.
        return linha(Base::Metas, QStringLiteral("metas"),
                     {{"area", area}, {"coluna", coluna}, {"ano", ano}, {"meta", valor}, {"Minimo", minimo},
                      {"casasdecimais", casas}, {"ponderacao", 3}, {"perspetivabsc", QStringLiteral("p1")}, {"tipometa", tipo}});
    }

    QString pastaAntes;
};
