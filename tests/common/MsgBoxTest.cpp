/*
 * Checks the message window in two ways: loaded without being shown, to read which buttons a style
 * gives, and run through Mostra with a scripted modal handler that plays the user, to read the
 * code each choice returns. The first choice is driven by the keyboard and the other two, which
 * are labels, by the mouse.
 */
#include "common/CommandB.h"
#include "common/frmMsgBox.h"

#include "support/TestSupport.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The buttons a user sees, left to right.
QStringList msgBoxBotoesVisiveis(const frmMsgBox &janela)
{
    // Command1 is listed without a check, as it has a caption in every set. The labels are asked
    // isHidden, not isVisible, which would be false for all of them while the window itself is not
    // shown.
    QStringList legendas{janela.Command1->Caption()};
    for (const QLabel *etiqueta : {janela.Label2, janela.Label3})
        if (!etiqueta->isHidden())
            legendas << etiqueta->text();
    return legendas;
}

// Sends only the release, at the centre and so inside the label.
void msgBoxClica(QWidget &alvo)
{
    const QPointF meio = QRectF(alvo.rect()).center();
    QMouseEvent larga(QEvent::MouseButtonRelease, meio, alvo.mapToGlobal(meio), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&alvo, &larga);
}

// Both halves are sent, since a button clicks on the release of Space.
void msgBoxPrime(QWidget &alvo, Qt::Key tecla)
{
    QKeyEvent prime(QEvent::KeyPress, tecla, Qt::NoModifier);
    QApplication::sendEvent(&alvo, &prime);
    QKeyEvent larga(QEvent::KeyRelease, tecla, Qt::NoModifier);
    QApplication::sendEvent(&alvo, &larga);
}

TEST(MsgBoxTest, TheStyleValueLessItsIconChoosesTheButtons)
{
    const struct
    {
        int estilo;
        QStringList botoes;
    } casos[] = {
        {0, {"Sair"}},
        {1, {"Aceitar", "Cancelar"}},
        {3, {"Sim", "Não", "Cancelar"}},
        {4, {"Sim", "Não"}},
        {4 + 32, {"Sim", "Não"}},
        {3 + 48, {"Sim", "Não", "Cancelar"}},
        {1 + 64, {"Aceitar", "Cancelar"}},
        {16, {"Sair"}},
        // sets the window does not offer still leave a way out
        {2, {"Sair"}},
        {4 + 256, {"Sair"}},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.estilo);
        frmMsgBox janela;
        janela.texto = QStringLiteral("Gravar as alterações?");
        janela.Buttons = caso.estilo;
        // texto and Buttons are set before this call, which fills the window from them.
        janela.Form_Load();
        EXPECT_EQ(janela.Label1->text(), QStringLiteral("Gravar as alterações?"));
        EXPECT_EQ(msgBoxBotoesVisiveis(janela), caso.botoes);
    }
}

TEST(MsgBoxTest, EachButtonAnswersItsClassicCodeAndClosingWithoutAChoiceTheMostHarmless)
{
    using Accao = std::function<void(frmMsgBox &)>;
    const Accao primeiro = [](frmMsgBox &j) { msgBoxPrime(*j.Command1, Qt::Key_Space); };
    const Accao segundo = [](frmMsgBox &j) { msgBoxClica(*j.Label2); };
    const Accao terceiro = [](frmMsgBox &j) { msgBoxClica(*j.Label3); };
    // Sent to the window itself: Esc gives 2 where Cancelar is offered, 7 for Sim and Não, and 1
    // when Sair is the only button.
    const Accao esc = [](frmMsgBox &j) { msgBoxPrime(j, Qt::Key_Escape); };
    const struct
    {
        const char *nome;
        int estilo;
        Accao accao;
        int codigo;
    } casos[] = {
        {"Sair", 0, primeiro, 1},        {"Aceitar", 1, primeiro, 1}, {"Cancelar", 1, segundo, 2},
        {"Sim", 3 + 32, primeiro, 6},    {"Não", 3, segundo, 7},      {"third Cancelar", 3, terceiro, 2},
        {"Sim of two", 4, primeiro, 6},  {"Não of two", 4, segundo, 7},
        {"Esc with Cancelar", 3, esc, 2}, {"Esc on Sim and Não", 4, esc, 7}, {"Esc on Sair", 0, esc, 1},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nome);
        scriptedHost().reset();
        // Queued before Mostra, which runs it in place of the user's turn and returns the code of
        // the choice made there.
        scriptedHost().expectModal(
            [&caso](QWidget &w) {
                auto &janela = static_cast<frmMsgBox &>(w);
                caso.accao(janela);
                EXPECT_FALSE(janela.isVisible()) << "a choice closes the window";
                return janela.result();
            },
            QStringLiteral("frmMsgBox"));
        EXPECT_EQ(frmMsgBox::Mostra(QStringLiteral("Continuar?"), caso.estilo), caso.codigo);
        EXPECT_TRUE(scriptedHost().drained());
    }
}

} // namespace
