#pragma once

#include "budget/FixtureOrcamento.h"

#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/Relogio.h"
#include "common/WindowRegistry.h"
#include "planning/JanelasPlaneamento.h"
#include "planning/weeklyplan/RegrasSemana.h"
#include "planning/weeklyplan/RegistoPlanoSemanal.h"
#include "planning/weeklyplan/windows/QuadroSemanal.h"
#include "planning/weeklyplan/windows/frmPlanoSemanalObra.h"
#include "platform/settings/Settings.h"
#include "platform/ui/FlexGrid.h"
#include "support/Fixture.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

using Campos = std::vector<std::pair<QString, db::Value>>;

// The small budget of the budget tests, made by the program's creators, with today pinned to
// Wednesday 5 March 2025: the week under planning is Monday 10 March, the week of the 3rd is the
// last one under review. No "NSemanas" setting; the windows of the area registered.
class FixturePlanoSemanal : public ::testing::Test
{
protected:
    static QDate dia(int d, int m = 3) { return QDate(2025, m, d); }

    void SetUp() override
    {
        orcamento = std::make_unique<FixtureOrcamento>();
        IdiomaActual = 1;
        Linguagens2::CarregaTextos();
        hoje(dia(5));
        settings::DeleteSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("NSemanas"));
        registerPlanningWindows();
    }

    void TearDown() override
    {
        for (ChildWindow *j : WindowRegistry::loaded(QStringLiteral("frmPlanoSemanalObra")))
            delete j;
        Relogio::DefineAgora(std::nullopt);
        IdiomaActual = 1;
        orcamento.reset();
    }

    static void hoje(const QDate &d) { Relogio::DefineAgora(QDateTime(d, QTime(9, 0))); }

    // The budget with the weekly plan's tables and no rows in them.
    void comTabelas()
    {
        planosemanal::RegistoPlanoSemanal(DbOrcamento, std::nullopt, planosemanal::RegistoPlanoSemanal::PoliticaEsquema::TabelasDoOrcamento)
            .criaTabelasEmFalta();
    }

    // A stored row of the week of monday, written as another program would.
    qint64 insere(const QString &tabela, const QDate &monday, qint64 ordem, const Campos &campos = {})
    {
        QStringList nomes{QStringLiteral("Data"), QStringLiteral("Ordem")};
        db::Params valores{planosemanal::chaveSemana(monday), ordem};
        for (const auto &[nome, valor] : campos) {
            nomes << nome;
            valores.push_back(valor);
        }
        QStringList marcas;
        for (int i = 0; i < nomes.size(); ++i)
            marcas << QStringLiteral("?");
        DbOrcamento.execute(fixtureDoor(), QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(tabela, nomes.join(QLatin1Char(',')), marcas.join(QLatin1Char(','))),
                            valores);
        return DbOrcamento.lastInsertId();
    }
    qint64 linhaA(const QDate &monday, qint64 ordem, const Campos &campos = {})
    {
        return insere(QStringLiteral("PlanoSemanasA"), monday, ordem, campos);
    }
    qint64 linhaB(const QDate &monday, qint64 ordem, const Campos &campos = {})
    {
        return insere(QStringLiteral("PlanoSemanaB"), monday, ordem, campos);
    }

    static qint64 conta(const QString &tabela)
    {
        return DbOrcamento.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + tabela).toLong();
    }
    static db::Value campo(const QString &tabela, qint64 id, const QString &nome)
    {
        return DbOrcamento.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE ID = ?").arg(nome, tabela), {id});
    }

    static frmPlanoSemanalObra *abre()
    {
        return qobject_cast<frmPlanoSemanalObra *>(WindowRegistry::open(QStringLiteral("frmPlanoSemanalObra")));
    }

    static QString nsemanasGuardado()
    {
        return settings::GetSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("NSemanas"));
    }

    std::unique_ptr<FixtureOrcamento> orcamento;
};
