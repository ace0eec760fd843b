/*
 * Sets up the plan's tables and start date, then leaves each test to add its rows before abre()
 * builds and shows the window over them.
 */
#pragma once

// The chapter-plan window over a new budget open in DbOrcamento, its project starting on
// 4 March 2024.

#include "FixturePlano.h"

#include "planning/chapterplan/frmPlanoCapitulos.h"
#include "planning/schedule/DatasProjecto.h"

#include <memory>

class GraficoPlanoTest : public FixturePlano
{
protected:
    void SetUp() override
    {
        FixturePlano::SetUp();
        preparaPlano();
        DbOrcamento = orcamento;
        planning::escreveInicioProjecto(orcamento, 0, QDate(2024, 3, 4));
    }

    void TearDown() override
    {
        // The window goes first, while the database it was opened over is still open.
        janela.reset();
        DbOrcamento = db::Database();
        FixturePlano::TearDown();
    }

    frmPlanoCapitulos &abre()
    {
        // A second call destroys the earlier window, so references to it dangle.
        janela = std::make_unique<frmPlanoCapitulos>();
        janela->setPlaneamentoID(0);
        janela->resize(1400, 800);
        janela->show();
        return *janela;
    }

    int ligacoes() { return int(orcamento.scalar(QStringLiteral("SELECT COUNT(*) FROM Sucessoras")).toLong()); }

    std::unique_ptr<frmPlanoCapitulos> janela;
};
