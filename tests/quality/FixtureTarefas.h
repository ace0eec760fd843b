/*
 * Prepares a control folder with the two empty task files and a fixed clock, and offers short ways
 * to insert a task definition or a person. SetUp changes two process-wide values, PastaControlo
 * and the clock, and TearDown undoes both, so a derived fixture that overrides either method has
 * to call this one. The derived SetUp does its own work after that call, as it needs the folder
 * and the files.
 */
#pragma once

#include "common/Relogio.h"
#include "costcontrol/FixtureControlo.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"
#include "quality/data/EsquemaQualidade.h"
#include "quality/data/DadosTarefas.h"
#include "support/CabecalhosCortados.h"

#include <QStringList>

#include <optional>

// A firm's control folder with empty task files made by their creators; today is 10/05/2025 and
// PastaControlo is the folder.
class FixtureTarefas : public FixtureControlo
{
protected:
    using Ficheiro = EsquemaQualidade::Ficheiro;
    using Vista = EsquemaQualidade::Vista;

    void SetUp() override
    {
        // Saved before the base SetUp and the skip check, because TearDown also runs for a skipped
        // test and would otherwise restore an empty path.
        pastaAntes = PastaControlo;
        FixtureControlo::SetUp();
        if (IsSkipped())
            return;
        for (const Ficheiro f : {Ficheiro::Tarefas, Ficheiro::TarefasUtil})
            EsquemaQualidade::CriaFicheiro(f, ficheiro(f));
        PastaControlo = pasta;
        Relogio::DefineAgora(QDateTime(QDate(2025, 5, 10), QTime(9, 0)));
    }

    void TearDown() override
    {
        Relogio::DefineAgora(std::nullopt);
        PastaControlo = pastaAntes;
        FixtureControlo::TearDown();
    }

    QString ficheiro(Ficheiro f) const { return base(EsquemaQualidade::NomeFicheiro(f)); }

    // A definition with its months (1 to 12); answers its Id.
    qint64 tarefa(Vista vista, const QString &processo, int ordem, const QString &nome, std::initializer_list<int> meses,
                  const QString &responsavel = QStringLiteral("Gestor"))
    {
        DadosTarefas::Definicao d;
        d.processo = processo;
        d.ordem = ordem;
        d.nome = nome;
        d.responsavel = responsavel;
        d.acao = QStringLiteral("Ação %1.%2").arg(processo).arg(ordem);
        // Months 1 to 12 land on flags 0 to 11, so {2, 3} sets flags 1 and 2; a month 0 would fall
        // outside them.
        for (int m : meses)
            d.meses[size_t(m - 1)] = true;
        return DadosTarefas::Definicoes(pasta, vista).Insere(d);
    }

    // A person of the responsibles table with a colour; answers its ID.
    qint64 pessoa(const QString &computador, const QString &nome, const QString &email, int r = 10, int g = 20, int b = 30)
    {
        return insere(QStringLiteral("responsaveis"),
                      {{"computador", computador}, {"nome", nome}, {"email", email}, {"corR", r}, {"corG", g}, {"corB", b}});
    }

    QString pastaAntes;
};
