#include "planning/weeklyplan/windows/QuadroSemanal.h"

#include <gtest/gtest.h>

namespace {

namespace Col = planosemanal::Coluna;
using planosemanal::largurasOrcamento;

struct LarguraCaso
{
    const char *nome;
    bool revisao;
    int semanas;
    int tarefa, requisitos, tarefaSemana, objetivo, ppc, justificacao;
};

// A board 20,855 twips wide leaves 14,000 to share. Each hidden week gives 307.5 to the task and
// to its requirements, rounded at every step, halves to even.
const LarguraCaso larguraCasos[] = {
    {"planning, 8 weeks", false, 8, 3500, 1820, 3500, 1540, 0, 0},
    {"review, 8 weeks", true, 8, 2100, 1820, 2800, 1120, 980, 1540},
    {"planning, 2 weeks", false, 2, 5348, 3668, 3500, 1540, 0, 0},
};

TEST(QuadroSemanal, BudgetBoardSharesItsFreeWidthByWeekAndState)
{
    EXPECT_EQ(planosemanal::larguraLivreOrcamento(20855), 14000);
    for (const LarguraCaso &c : larguraCasos) {
        SCOPED_TRACE(c.nome);
        const planosemanal::LargurasQuadro l = largurasOrcamento(20855, c.revisao, c.semanas);
        EXPECT_EQ(l[Col::Tarefa], c.tarefa);
        EXPECT_EQ(l[Col::Requisitos], c.requisitos);
        EXPECT_EQ(l[Col::TarefaSemana], c.tarefaSemana);
        EXPECT_EQ(l[Col::Objetivo], c.objetivo);
        EXPECT_EQ(l[Col::CalculoPpc], c.ppc);
        EXPECT_EQ(l[Col::Justificacao], c.justificacao);
        EXPECT_EQ(l[Col::Equipa], 1960);
        EXPECT_EQ(l[Col::RequisitosSemana], 1820);
        for (int k = 1; k <= 8; ++k) {
            EXPECT_EQ(l[std::size_t(Col::terco(k, 2))], k <= c.semanas ? 200 : 0) << "week " << k;
            EXPECT_EQ(l[std::size_t(Col::separador(k))], k <= c.semanas ? 15 : 0) << "week " << k;
        }
        for (int c0 : {Col::Id, 35, Col::OrdemAntecipacao, Col::OrdemSemana, Col::Bold1, Col::Bold2})
            EXPECT_EQ(l[std::size_t(c0)], 0) << c0;
    }
    // A board too narrow to share gives its shared columns the width they need to be read, and
    // scrolls sideways.
    const planosemanal::LargurasQuadro estreita = largurasOrcamento(12000, true, 8);
    const planosemanal::LargurasQuadro minima = largurasOrcamento(6855 + 8000, true, 8);
    EXPECT_EQ(estreita, minima);
    EXPECT_EQ(estreita[Col::Justificacao], 880);
    EXPECT_EQ(largurasOrcamento(1000, false, 8)[Col::Tarefa], 2000);
}

} // namespace
