#pragma once

#include "costcontrol/FixtureControlo.h"

#include "common/Globais.h"
#include "common/Relogio.h"
#include "support/Fixture.h"

#include <array>
#include <optional>

// A control folder whose evaluation file holds the grading's whole table, PastaControlo pointing
// at it and today fixed on 10/05/2024.
class FixtureAvaliacoes : public FixtureControlo
{
protected:
    using Criterios = std::array<std::optional<int>, 5>;
    // The criterion codes: "Bom", "Suficiente", "Não Aceite".
    static constexpr int B = 3, S = 2, N = 1;

    void SetUp() override
    {
        pastaAntes = PastaControlo;
        FixtureControlo::SetUp();
        if (IsSkipped())
            return;
        PastaControlo = pasta;
        Relogio::DefineAgora(QDateTime(hoje(), QTime(9, 0)));
        criaAvaliacoes(avaliacao());
    }

    void TearDown() override
    {
        Relogio::DefineAgora(std::nullopt);
        PastaControlo = pastaAntes;
        FixtureControlo::TearDown();
    }

    static QDate hoje() { return QDate(2024, 5, 10); }

    // The evaluations table as the grading writes it, in a new database at caminho; dataTexto: as
    // files from before the date field keep it, "dd/mm/yyyy" in a text.
    static void criaAvaliacoes(const QString &caminho, bool dataTexto = false)
    {
        db::TableDef t{QStringLiteral("Avaliacao"),
                       {db::FieldDef::counter(QStringLiteral("ID")), db::FieldDef::longField(QStringLiteral("fornecedor")),
                        db::FieldDef::text(QStringLiteral("obra"), 255, true), dataTexto ? db::FieldDef::text(QStringLiteral("data"), 255, true)
                                  : db::FieldDef::make(QStringLiteral("data"), db::FieldType::Date)},
                       {{QStringLiteral("ID"), {QStringLiteral("ID")}, true, true}}};
        for (int k = 1; k <= 5; ++k)
            t.fields.push_back(db::FieldDef::longField(QStringLiteral("criterio%1").arg(k)));
        t.fields.push_back(db::FieldDef::text(QStringLiteral("Obs"), 255, true));
        t.fields.push_back(db::FieldDef::boolean(QStringLiteral("atrasonacompra")));
        t.fields.push_back(db::FieldDef::boolean(QStringLiteral("atrasonaexecucao")));
        MotorFirma::recria(caminho, [&t](db::Database &aval) { aval.createTable(t); });
    }

    // One evaluation; data a date, a migrated text, or Null.
    void avalia(qint64 fornecedor, const db::Value &data, const Criterios &criterios, const QString &obra = QStringLiteral("OB1"),
                const db::Value &obs = db::Value(), const QString &ficheiro = {})
    {
        db::Database aval = db::Database::open(ficheiro.isEmpty() ? avaliacao() : ficheiro);
        db::Params p = {fornecedor, obra, data};
        for (const std::optional<int> &c : criterios)
            p.push_back(c ? db::Value(*c) : db::Value());
        p.push_back(obs);
        aval.execute(fixtureDoor(), QStringLiteral("INSERT INTO Avaliacao (fornecedor, obra, data, criterio1, criterio2, criterio3, criterio4, "
                                    "criterio5, Obs) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     p);
    }

    void avalia(qint64 fornecedor, const Criterios &criterios) { avalia(fornecedor, db::Value(hoje().addDays(-30)), criterios); }

    QString pastaAntes;
};
