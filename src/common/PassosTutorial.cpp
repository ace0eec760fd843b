/*
 * Moves the tutorial's step and has the tutorial window show its message. The Form functions write
 * the shared PassoTutorial first and then send it on, while Escolha only looks a step up and
 * changes nothing.
 */
#include "common/PassosTutorial.h"

#include "common/ChildWindow.h"
#include "common/Globais.h"
#include "common/WindowRegistry.h"

#include <array>
#include <utility>

namespace PassosTutorial {

namespace {

struct TransicaoTutorial
{
    int passo;
    int primeira;
    int segunda;
};

// A row that repeats its own step stays where it is: from 4, choice 1 leads to 5 and choice 2
// remains at 4.
constexpr std::array<TransicaoTutorial, 12> transicoesTutorial{{
    {1, 2, 3},
    {2, 2, 1},
    {3, 3, 1},
    {4, 5, 4},
    {5, 6, 5},
    {6, 2, 6},
    {7, 8, 1},
    {8, 9, 8},
    {9, 10, 9},
    {10, 1000, 9},
    {1000, 1001, 10},
    {1001, 1001, 1000},
}};

void tutorialMostraPasso()
{
    CarregaMensagem(PassoTutorial);
}

} // namespace

int Escolha(int passo, int escolha)
{
    for (const TransicaoTutorial &t : transicoesTutorial)
        if (t.passo == passo)
            return escolha == 1 ? t.primeira : escolha == 2 ? t.segunda : passo;
    return passo;
}

void FormArtgActvRec()
{
    PassoTutorial = (PassoTutorial == 11 || PassoTutorial == 12 || PassoTutorial == 13) ? 7 : 11;
    tutorialMostraPasso();
}

void FormInserirRec()
{
    // Opening and closing make the same call, so calls must come in pairs: from 11 the first gives
    // 111, the next 12.
    PassoTutorial = PassoTutorial == 111 ? 12 : 111;
    tutorialMostraPasso();
}

void FormInserirActv()
{
    PassoTutorial = PassoTutorial == 121 ? 13 : 121;
    tutorialMostraPasso();
}

void FormNovoOrcamento()
{
    PassoTutorial = 3;
    tutorialMostraPasso();
}

void CarregaMensagem(int n)
{
    ChamaOperacao(WindowRegistry::find(QStringLiteral("Tutorial")), "CarregaMensagem", Q_ARG(int, n));
}

} // namespace PassosTutorial
