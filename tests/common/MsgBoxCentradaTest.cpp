/*
 * Runs the message and input boxes through the scripted host, which gives the queued answers in
 * order and records each box asked, and checks the box position as plain arithmetic on rectangles.
 * Message boxes take a numeric style and give back a numeric answer, so the tests compare both
 * with the host's own enums. After a box, PosicaoCaixa is expected at PosicaoPrimeiroPlano.
 */
#include "common/MsgBoxCentrada.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

using ui::MsgAnswer;

// The title goes by reference: an empty one is filled in for the box and for the caller's
// variable, a given one is kept.
TEST(MsgBoxCentradaTest, AnEmptyTitleBecomesTheProductNameAlsoForTheCaller)
{
    scriptedHost().expectMessage(MsgAnswer::Ok, "Gravado");
    scriptedHost().expectMessage(MsgAnswer::Ok, "Aviso");

    QString titulo;
    EXPECT_EQ(MsgBoxCentrada::MostraMensagem("Gravado.", MsgBoxCentrada::Ok, titulo), MsgBoxCentrada::RespostaOk);
    EXPECT_EQ(titulo, "Brevantix");
    EXPECT_EQ(MsgBoxCentrada::MostraMensagem("Aviso", MsgBoxCentrada::Ok, "Orçamento"), MsgBoxCentrada::RespostaOk);

    const auto &perguntas = scriptedHost().asked();
    ASSERT_EQ(perguntas.size(), 2);
    EXPECT_EQ(perguntas[0].title, "Brevantix");
    EXPECT_EQ(perguntas[1].title, "Orçamento");
}

TEST(MsgBoxCentradaTest, AnswersComeBackAsTheClassicButtonCodes)
{
    struct Caso
    {
        int estilo;
        MsgAnswer resposta;
        int codigo;
        ui::MsgButtons botoes;
        ui::MsgIcon icone;
    };
    // A style is a sum of a button set and an icon: 3 + 48 = 51 gives YesNoCancel with
    // Exclamation, and Cancel comes back as 2. Adding 256 changes neither buttons nor icon.
    const Caso casos[] = {
        {4 + 32, MsgAnswer::Yes, 6, ui::MsgButtons::YesNo, ui::MsgIcon::Question},
        {4 + 32 + 256, MsgAnswer::No, 7, ui::MsgButtons::YesNo, ui::MsgIcon::Question},
        {3 + 48, MsgAnswer::Cancel, 2, ui::MsgButtons::YesNoCancel, ui::MsgIcon::Exclamation},
        {1 + 16, MsgAnswer::Ok, 1, ui::MsgButtons::OkCancel, ui::MsgIcon::Critical},
        {2, MsgAnswer::Ignore, 5, ui::MsgButtons::AbortRetryIgnore, ui::MsgIcon::None},
        {5 + 64, MsgAnswer::Retry, 4, ui::MsgButtons::RetryCancel, ui::MsgIcon::Information},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.estilo);
        scriptedHost().reset();
        scriptedHost().expectMessage(caso.resposta);
        EXPECT_EQ(MsgBoxCentrada::MostraMensagem("Continuar?", caso.estilo), caso.codigo);
        ASSERT_EQ(scriptedHost().asked().size(), 1);
        EXPECT_EQ(scriptedHost().asked()[0].buttons, caso.botoes);
        EXPECT_EQ(scriptedHost().asked()[0].icon, caso.icone);
        EXPECT_EQ(MsgBoxCentrada::PosicaoCaixa, MsgBoxCentrada::PosicaoPrimeiroPlano);
    }
}

TEST(MsgBoxCentradaTest, PedeTextoGivesTheEmptyTextOnCancelAndTheOptionalFormTellsItApart)
{
    // The first three answers go to PedeTexto, which gives the same empty text for a cancel and
    // for an empty entry; the last two go to PedeTextoOuCancela, where a cancel is nullopt.
    scriptedHost().expectInput(QStringLiteral("Obra 12"), "Nome");
    scriptedHost().expectInput(std::nullopt, "Nome");
    scriptedHost().expectInput(QString(), "Nome");
    scriptedHost().expectInput(std::nullopt, "Nome");
    scriptedHost().expectInput(QString(), "Nome");

    EXPECT_EQ(MsgBoxCentrada::PedeTexto("Nome da obra", "", "Obra"), "Obra 12");
    EXPECT_EQ(MsgBoxCentrada::PedeTexto("Nome da obra", "", "Obra"), "");
    EXPECT_EQ(MsgBoxCentrada::PedeTexto("Nome da obra", "", "Obra"), "");
    EXPECT_EQ(MsgBoxCentrada::PedeTextoOuCancela("Nome da obra"), std::nullopt);
    EXPECT_EQ(MsgBoxCentrada::PedeTextoOuCancela("Nome da obra"), QString());

    // The prompt's title is passed as given, also when empty.
    EXPECT_EQ(scriptedHost().asked()[0].title, "");
    EXPECT_EQ(MsgBoxCentrada::PosicaoCaixa, MsgBoxCentrada::PosicaoPrimeiroPlano);
}

TEST(MsgBoxCentradaTest, PlacesTheBoxByModeRoundingHalvesToEven)
{
    struct Caso
    {
        int modo;
        QRect area;
        // The main window's rectangle, on which the mode 7 rows are centred; the other centred
        // rows use the work area.
        QRect frente;
        QSize caixa;
        QPoint esperado;
    };
    const QRect ecra(0, 0, 1920, 1040); // task bar at the bottom, 40 pixels
    const QRect maximizada(0, 0, 1920, 1040);
    const QSize caixa(300, 150);
    // Mode 6 gives (1920 - 300) / 2 = 810 and (1040 - 150) / 2 = 445. A width of 1001 gives 350.5,
    // which goes to 350, and 1003 gives 351.5, which goes to 352. In mode 7 the origin is added
    // before rounding: 1 + 0.5 = 1.5 becomes 2, where rounding the offset first would give 1.
    // Modes 9 and -1 land on 0, 0.
    const Caso casos[] = {
        {0, ecra, maximizada, caixa, {0, 0}},
        {1, ecra, maximizada, caixa, {1620, 0}},
        {2, ecra, maximizada, caixa, {810, 0}},
        {3, ecra, maximizada, caixa, {0, 890}},
        {4, ecra, maximizada, caixa, {1620, 890}}, // its bottom touches the task bar
        {5, ecra, maximizada, caixa, {810, 890}},
        {6, ecra, maximizada, caixa, {810, 445}},
        {7, ecra, maximizada, caixa, {810, 445}}, // centred on the maximised main window
        {7, ecra, QRect(100, 50, 400, 300), caixa, {150, 125}},
        {9, ecra, maximizada, caixa, {0, 0}},
        {-1, ecra, maximizada, caixa, {0, 0}},
        // halves go to the even integer
        {6, QRect(0, 0, 1001, 1003), maximizada, caixa, {350, 426}},
        {2, QRect(0, 0, 1003, 600), maximizada, caixa, {352, 0}},
        {7, ecra, QRect(0, 0, 101, 103), QSize(100, 100), {0, 2}},
        {7, ecra, QRect(1, 1, 101, 101), QSize(100, 100), {2, 2}},
        // task bar docked on the left, 40 wide: the centred x ignores the work area's left edge,
        // so the box sits a whole task-bar width left of the work area's centre
        {6, QRect(40, 0, 1880, 1080), maximizada, caixa, {790, 465}},
        {0, QRect(40, 0, 1880, 1080), maximizada, caixa, {40, 0}},
        {4, QRect(40, 0, 1880, 1080), maximizada, caixa, {1620, 930}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(testing::Message() << "mode " << caso.modo << " area " << caso.area.width() << "x"
                                        << caso.area.height());
        EXPECT_EQ(MsgBoxCentrada::PosicaoDaCaixa(caso.modo, caso.area, caso.frente, caso.caixa),
                  caso.esperado);
    }
}

// The size depends on the machine that runs the test, so only an empty area fails.
TEST(MsgBoxCentradaTest, TheWorkAreaLiesOnThePrimaryScreen)
{
    const QRect area = MsgBoxCentrada::ObtemAreaTrabalho();
    EXPECT_FALSE(area.isEmpty());
}

} // namespace
